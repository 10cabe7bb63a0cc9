// A canvas that shows a tree whose rows are styled item lines: the owner
// builds it row by row through a cursor and hands it two scroll bars; the
// view draws the rows from its visible range, opens and closes directories,
// toggles check marks by a click on an icon, selects text across rows by
// dragging and copies it, saves and prints its rows as text, and, in caret
// mode only, moves a text caret by keys. The check list is built on it.
#pragma once

#include <wx/font.h>
#include <wx/window.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/drawing_objects.h"
#include "gui/text_metrics.h"
#include "gui/tree_model.h"

class wxScrollBar;

// Popup commands: a directory's, and Copy of the selected text.
enum { TREE_VIEW_CLOSE = 210, TREE_VIEW_CLOSE_ALL, TREE_VIEW_OPEN, TREE_VIEW_OPEN_ALL, TREE_VIEW_COPY = 113 };

struct TreeViewMenuItem {
  int id;  // 0 for a separator
  const char *label;
};
// The popup of a directory (none for a file or no node).
std::vector<TreeViewMenuItem> treeViewDirectoryMenu(const TreeNode *node);

// How a popup is shown: the items at a point of the view; the answer is the chosen id, 0 for none. Tests
// answer it; null puts the toolkit's popup menu back.
using TreeViewMenuFunc = int (*)(wxWindow *view, const std::vector<TreeViewMenuItem> &items, wxPoint at);
void guiTreeViewMenuSet(TreeViewMenuFunc show);

class TreeView : public wxWindow {
 public:
  TreeView(wxWindow *parent, int x, int y, int width, int height, long style);
  ~TreeView() override;

  // --- building through the cursor; a given node is taken only when the answer is not null ---
  // The node becomes the cursor's first child (the cursor must have none), or the root of an empty tree.
  TreeNode *addChild(const ItemToken *style, TreeNode *node = nullptr);
  TreeNode *addSibling(const ItemToken *style, TreeNode *node = nullptr);  // needs a cursor without a next
  void appendToken(ItemToken *token, int withStyle);  // owned; dropped without a cursor
  void appendTokens(const std::vector<std::unique_ptr<ItemToken>> &tokens, int withStyle);  // copies
  void lockCursor();
  void up();  // to the cursor's parent; none from a root
  TreeNode *cursor() const { return cursor_; }
  void openCursor();
  void cursorToNext();  // each only when that node exists
  void cursorToParent();
  void cursorToFirstChild();

  // --- display ---
  void setScrollBars(wxScrollBar *horizontal, wxScrollBar *vertical);
  void setFont(const wxFont &font);
  int setVisibleRange(int first, int last);  // 1 when it changed (and was redrawn)
  int setHorizontalPosition(int position);   // 1 when it changed
  int maxLineChars() const { return model_->maximumWidth; }
  void updateScrollbars();
  void redraw();
  std::optional<std::string> selectedText() const;
  void clearSelection();
  void selectRange(int rowA, int xA, int rowB, int xB);
  int saveAsText(const char *path, int mode);  // 1 when written; a message and 0 when not
  void print();                                // the rows through the printout seam; nothing when empty
  void replaceModel();                         // an empty model, no cursor, no selection

  // --- input ---
  void onPopupCommand(int id);
  void onMouse(wxMouseEvent &event);
  void onScroll(wxEventType type);  // the canvas's own line and page scroll events
  void onWheel(int notches, int linesPerNotch, bool pageScroll);
  void onKey(int keyCode);  // caret mode only
  static TreeView *current();
  int rowAtY(int y) const;

  TreeModel &model() { return *model_; }
  GuiTextMetrics *metrics() { return &metrics_; }
  wxScrollBar *verticalBar() const { return vertical_; }
  wxScrollBar *horizontalBar() const { return horizontal_; }
  TreeNode *popupNode() const { return popupNode_; }
  int firstRow() const { return firstRow_; }
  int lastRow() const { return lastRow_; }
  int horizontalPosition() const { return horizontalPosition_; }
  int redraws() const { return redraws_; }  // how often the view asked to be painted
  const wxFont &font() const { return font_; }
  int caretMode = 0;
  int anchorRow = -1, endRow = -1, anchorX = -1, endX = -1;

 private:
  TreeNode *newNode(const ItemToken *style, TreeNode *node);
  void setUpModel();
  void paint();
  void scrollTo(int value);  // the vertical bar's value, and the visible range following it
  void popup(const std::vector<TreeViewMenuItem> &items, wxPoint at);

  TreeNode *cursor_ = nullptr, *popupNode_ = nullptr;
  int firstRow_ = 1, lastRow_ = 1, horizontalPosition_ = 1, charHeight_ = 0, redraws_ = 0;
  wxFont font_;
  GuiPen clearPen_{"WHITE", 1, wxPENSTYLE_SOLID};
  GuiBrush clearBrush_{"WHITE", wxBRUSHSTYLE_SOLID};
  GuiColour textColour_{"BLACK"};
  wxScrollBar *horizontal_ = nullptr, *vertical_ = nullptr;
  GuiWindowMetrics metrics_;
  std::unique_ptr<TreeModel> model_;
};
