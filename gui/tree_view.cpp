// The item-line tree view. It measures through its own window (the font set
// on it), so the model's layout and hit tests agree with what the paint
// draws. Rows under the mouse count from the view's first row; selection
// positions stand 8 pixels left of the mouse. Popups go through one seam, so
// tests read their items and answer them without a menu on the screen.
#include "gui/tree_view.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>

#include <algorithm>
#include <cstdio>

#include "gui/clipboard.h"
#include "gui/dialog_keys.h"
#include "gui/message_box.h"
#include "gui/text_printout.h"
#include "gui/toolkit.h"

namespace {

// Connects window events to a TreeModel and keeps the two in step. Builder calls link nodes at the
// cursor; mouse, key and scroll handlers change the model and then ask for a repaint, which
// paint() carries out through the model's draw(). The visible range and horizontal position are
// held here and copied into the model, so they must change through their setters. After
// directories open or close, updateScrollbars() lays the rows out again before it sizes the bars.
// currentView is the view that last had a mouse event, and a popup's answer goes to it.
TreeView *currentView = nullptr;
constexpr int kScrollStep = 3;  // rows a line scroll moves
constexpr int kSelectionShift = 8;

int toolkitMenu(wxWindow *view, const std::vector<TreeViewMenuItem> &items, wxPoint at) {
  wxMenu menu;
  for (const TreeViewMenuItem &item : items) {
    if (item.id)
      menu.Append(item.id, item.label);
    else
      menu.AppendSeparator();
  }
  // Blocks until the menu closes and returns the chosen id directly, so no menu event handler is
  // needed.
  const int chosen = view->GetPopupMenuSelectionFromUser(menu, at);
  return chosen == wxID_NONE ? 0 : chosen;
}

TreeViewMenuFunc menuFunc = toolkitMenu;

}  // namespace

void guiTreeViewMenuSet(TreeViewMenuFunc show) { menuFunc = show ? show : toolkitMenu; }

std::vector<TreeViewMenuItem> treeViewDirectoryMenu(const TreeNode *node) {
  if (!node || !node->isDirectory()) return {};
  // The "All" commands appear only when there is a directory below: a closed directory holding
  // just files offers "Open" alone.
  const bool below = node->hasDirectoryChild();
  if (node->open) {
    if (!below) return {{TREE_VIEW_CLOSE, "Close"}};
    return {{TREE_VIEW_CLOSE, "Close"}, {TREE_VIEW_CLOSE_ALL, "Close All"}, {0, nullptr},
            {TREE_VIEW_OPEN_ALL, "Open All"}};
  }
  if (!below) return {{TREE_VIEW_OPEN, "Open"}};
  return {{TREE_VIEW_OPEN, "Open"}, {TREE_VIEW_OPEN_ALL, "Open All"}, {0, nullptr}, {TREE_VIEW_CLOSE_ALL, "Close All"}};
}

TreeView::TreeView(wxWindow *parent, int x, int y, int width, int height, long style)
    : wxWindow(parent, wxID_ANY, wxPoint(x, y), wxSize(width, height), style, "canvas"),
      font_(guiFont(10, GUI_FONT_MODERN, GUI_FONT_NORMAL, GUI_FONT_NORMAL)),
      metrics_(this) {
  // The toolkit then leaves the background alone, so paint() has to fill the whole client area
  // itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The font must be on the window before the height is read and the model measures, since both go
  // by the window's font.
  SetFont(font_);
  charHeight_ = GetCharHeight();
  setUpModel();
  Bind(wxEVT_PAINT, [this](wxPaintEvent &) { paint(); });
  for (const wxEventTypeTag<wxMouseEvent> &type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_MOTION})
    Bind(type, [this](wxMouseEvent &event) { onMouse(event); });
  Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent &event) {
    // A rotation of 240 with a delta of 120 is two notches; less than a full notch rounds to 0,
    // which onWheel() ignores. The max prevents a division by zero.
    onWheel(event.GetWheelRotation() / std::max(event.GetWheelDelta(), 1), event.GetLinesPerAction(),
            event.IsPageScroll());
  });
  // wxWidgets requires a window that captures the mouse to handle the loss of capture, even if
  // there is nothing to do.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent &) {});
  auto scrolled = [this](wxScrollWinEvent &event) { onScroll(event.GetEventType()); };
  for (const wxEventTypeTag<wxScrollWinEvent> &type :
       {wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_PAGEUP})
    Bind(type, scrolled);
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent &event) {
    switch (event.GetKeyCode()) {
      case WXK_HOME: case WXK_END: case WXK_LEFT: case WXK_RIGHT:
      case WXK_UP: case WXK_DOWN: case WXK_PAGEUP: case WXK_PAGEDOWN:
        if (caretMode) {
          onKey(event.GetKeyCode());
          return;
        }
        break;
      default: break;
    }
    // Keys not used here must go on to the default handling, or they would produce no character
    // events.
    event.Skip();
  });
}

TreeView::~TreeView() {
  // Keeps current() and a popup still waiting for its answer from reaching a destroyed view.
  if (currentView == this) currentView = nullptr;
}

TreeView *TreeView::current() { return currentView; }

void TreeView::setUpModel() {
  // Assigning frees the previous model with its nodes. The new one borrows metrics_, which is
  // declared before model_ and so outlives it.
  model_ = std::make_unique<TreeModel>(&metrics_);
  model_->leftMargin = 10;
  model_->font = &font_;
  // The view's position is carried over, so a replacement model starts at the same scroll place.
  model_->horizontalOffset = horizontalPosition_;
  model_->topRow = firstRow_;
  model_->visibleRows = lastRow_ - firstRow_ + 1;
  model_->setIcon(TREE_ICON_DIR_OPEN, "TREE_GENERIC_OPENED");
  model_->setIcon(TREE_ICON_DIR_CLOSED, "TREE_GENERIC_CLOSED");
  model_->measure();
}

void TreeView::replaceModel() {
  // Both point into the tree that setUpModel() is about to free.
  cursor_ = popupNode_ = nullptr;
  anchorRow = endRow = anchorX = endX = -1;
  setUpModel();
}

// --- building ---

TreeNode *TreeView::newNode(const ItemToken *style, TreeNode *node) {
  TreeNode *made = node ? node : new TreeNode;
  // A node passed in loses any item line it had; the new line measures through this view.
  made->itemLine = std::make_unique<ItemLine>(&metrics_);
  if (style) made->itemLine->defaultToken()->copyStyle(style);
  return made;
}

TreeNode *TreeView::addChild(const ItemToken *style, TreeNode *node) {
  // Refused before the node is touched, so on null the caller still owns it.
  if (cursor_ ? cursor_->firstChild != nullptr : model_->root() != nullptr) return nullptr;
  TreeNode *made = newNode(style, node);
  if (cursor_) {
    made->parent = cursor_;
    // From here on the cursor is a directory, so its open flag now says whether its children show.
    cursor_->firstChild = made;
    model_->relayout();
  } else {
    model_->adoptRoot(made);
  }
  cursor_ = made;
  return made;
}

TreeNode *TreeView::addSibling(const ItemToken *style, TreeNode *node) {
  if (!cursor_ || cursor_->next) return nullptr;
  TreeNode *made = newNode(style, node);
  // A sibling of a root gets a null parent and is thus a further root.
  made->parent = cursor_->parent;
  cursor_->next = made;
  cursor_ = made;
  model_->relayout();
  return made;
}

void TreeView::appendToken(ItemToken *token, int withStyle) {
  if (!cursor_ || !cursor_->itemLine) {
    // The token is owned from the call on, so it is freed when there is no line to take it.
    delete token;
    return;
  }
  cursor_->itemLine->append(token, withStyle);
}

void TreeView::appendTokens(const std::vector<std::unique_ptr<ItemToken>> &tokens, int withStyle) {
  for (const auto &token : tokens) appendToken(new ItemToken(*token), withStyle);
}

void TreeView::lockCursor() {
  if (cursor_) cursor_->locked = 1;
}

void TreeView::up() {
  // From a root this leaves no cursor, and addChild() then works only on an empty tree;
  // cursorToParent() stays on the root instead.
  if (cursor_) cursor_ = cursor_->parent;
}

void TreeView::openCursor() { model_->setOpen(cursor_, 1); }

void TreeView::cursorToNext() {
  if (cursor_ && cursor_->next) cursor_ = cursor_->next;
}

void TreeView::cursorToParent() {
  if (cursor_ && cursor_->parent) cursor_ = cursor_->parent;
}

void TreeView::cursorToFirstChild() {
  if (cursor_ && cursor_->firstChild) cursor_ = cursor_->firstChild;
}

// --- display ---

void TreeView::setScrollBars(wxScrollBar *horizontal, wxScrollBar *vertical) {
  horizontal_ = horizontal;
  vertical_ = vertical;
}

void TreeView::setFont(const wxFont &font) {
  font_ = font;
  SetFont(font_);
  model_->font = &font_;
  charHeight_ = GetCharHeight();
}

int TreeView::setVisibleRange(int first, int last) {
  // An unchanged range returns 0 without a repaint, which tells updateScrollbars() to redraw by
  // itself.
  if (first < 1 || (first == firstRow_ && last == lastRow_)) return 0;
  firstRow_ = first;
  lastRow_ = last;
  model_->topRow = first;
  model_->visibleRows = last - first + 1;
  redraw();
  return 1;
}

// Unlike setVisibleRange(), this does not redraw; the caller has to.
int TreeView::setHorizontalPosition(int position) {
  if (position == horizontalPosition_) return 0;
  horizontalPosition_ = position;
  model_->horizontalOffset = position;
  return 1;
}

void TreeView::updateScrollbars() {
  if (!horizontal_ || !vertical_) return;
  // Must come first: rowCount and the maximum width used below are results of the layout.
  model_->relayout();
  const int lines = model_->rowCount;
  int charWidth = 0, lineHeight = 0, unused = 0;
  metrics_.textExtent("X", &font_, &charWidth, &unused);
  metrics_.textExtent("XjyqY", &font_, &unused, &lineHeight);
  const wxSize client = GetClientSize();
  const int rows = client.GetHeight() / std::max(lineHeight, 1);
  const int columns = client.GetWidth() / std::max(charWidth, 1);
  guiScrollbarSet(vertical_, vertical_->GetThumbPosition(), rows, lines + 1, rows);
  guiScrollbarSet(horizontal_, horizontal_->GetThumbPosition(), columns, maxLineChars(), columns);
  const int value = vertical_->GetThumbPosition();
  // A client height of 170 with lines of 17 fits 10 rows; at bar position 0 the range is 1 to 11,
  // the extra row covering one cut off at the bottom. Either branch redraws once.
  if (!setVisibleRange(value + 1, value + rows + 1)) redraw();
}

void TreeView::redraw() {
  // Counts requests, not paints: Refresh() only queues one, and several may merge.
  redraws_++;
  Refresh();
}

std::optional<std::string> TreeView::selectedText() const { return model_->selectedText(); }

void TreeView::clearSelection() {
  anchorRow = endRow = anchorX = endX = -1;
  model_->clearTextSelection();
}

void TreeView::selectRange(int rowA, int xA, int rowB, int xB) {
  anchorRow = rowA, anchorX = xA, endRow = rowB, endX = xB;
  // The caret follows the second point, which is the moving end during a drag.
  if (caretMode) model_->placeCaret(rowB, xB);
  model_->selectTextRange(rowA, xA, rowB, xB);
}

int TreeView::saveAsText(const char *path, int) {
  FILE *file = path ? std::fopen(path, "w") : nullptr;
  if (!file) {
    const std::string text = std::string("Could not save File as \"") + (path ? path : "") + "\"";
    guiMessageBox(text.c_str(), "Warning", wxOK | wxICON_EXCLAMATION, this);
    return 0;
  }
  bool failed = false;
  // After the first failed write the remaining lines are not written.
  for (const std::string &line : model_->rowLines()) failed = failed || std::fputs(line.c_str(), file) < 0;
  // The call stands before "|| failed" here and in the next line, so an earlier failure cannot
  // skip the flush or leave the file open. Buffered text may fail to reach the disk only at these
  // steps.
  failed = std::fflush(file) != 0 || failed;
  failed = std::fclose(file) != 0 || failed;
  if (failed) {
    guiMessageBox("Error occurred while writing file", "Write Error", wxOK | wxICON_EXCLAMATION, this);
    return 0;
  }
  return 1;
}

void TreeView::print() {
  std::vector<std::string> lines = model_->rowLines();
  if (lines.empty()) return;
  for (std::string &line : lines) line.pop_back();  // the printout ends each line itself
  TextPrintout printout(lines, nullptr);
  if (!guiPrint(this, &printout)) guiMessageBox("Report Not Printed.", "Printing Aborted", wxOK, this);
}

void TreeView::paint() {
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  dc.SetPen(clearPen_);
  dc.SetBrush(clearBrush_);
  dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
  dc.SetTextForeground(textColour_);
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  dc.SetFont(font_);
  model_->draw(dc);
}

// --- input ---

int TreeView::rowAtY(int y) const {
  const int height = std::max(charHeight_, 1), above = y - 2;
  // With height 17 and firstRow_ 5, y = 20 gives above = 18, rounded up to 2 rows, hence row 6. A
  // y far enough above the window gives a row before firstRow_, which makes a drag scroll up.
  const int rows = above >= 0 ? (above + height - 1) / height : -(-above / height);  // rounded up
  return rows + firstRow_ - 1;
}

void TreeView::scrollTo(int value) {
  if (!vertical_) return;
  vertical_->SetThumbPosition(std::max(value, 0));
  // Read back so that the rows follow the position the bar took. Position 4 with a thumb of 10
  // shows rows 5 to 15.
  const int now = vertical_->GetThumbPosition();
  setVisibleRange(now + 1, now + vertical_->GetThumbSize() + 1);
}

void TreeView::onScroll(wxEventType type) {
  if (!vertical_) return;
  // A page step is one less than the page, so one row carries over: with page 10, position 20 goes
  // to 29 or back to 11.
  const int value = vertical_->GetThumbPosition(), page = vertical_->GetPageSize();
  if (type == wxEVT_SCROLLWIN_LINEDOWN) scrollTo(value + kScrollStep);
  else if (type == wxEVT_SCROLLWIN_LINEUP) scrollTo(value - kScrollStep);
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN) scrollTo(value + page - 1);
  else if (type == wxEVT_SCROLLWIN_PAGEUP) scrollTo(value - page + 1);
}

// A turn forward scrolls up, as in the project sources tree.
void TreeView::onWheel(int notches, int linesPerNotch, bool pageScroll) {
  if (!notches || !vertical_) return;
  // By lines, one notch forward at 3 lines per notch gives -3, toward the top.
  const int amount = pageScroll ? notches : -notches * linesPerNotch;
  if (guiScrollBy(vertical_, notches, amount)) {
    const int start = vertical_->GetThumbPosition();
    setVisibleRange(start + 1, start + vertical_->GetThumbSize() + 1);
  }
}

void TreeView::onKey(int keyCode) {
  if (!caretMode) return;
  // Without a vertical bar, Page Up and Page Down move a single row like the arrows.
  const int page = vertical_ ? vertical_->GetThumbSize() : 1;
  switch (keyCode) {
    case WXK_HOME: model_->caretHome(); break;
    case WXK_END: model_->caretEnd(); break;
    case WXK_LEFT: model_->caretLeft(); break;
    case WXK_RIGHT: model_->caretRight(); break;
    case WXK_UP: model_->caretRows(-1); break;
    case WXK_DOWN: model_->caretRows(1); break;
    case WXK_PAGEUP: model_->caretRows(-page); break;
    case WXK_PAGEDOWN: model_->caretRows(page); break;
    default: return;
  }
  redraw();
}

void TreeView::popup(const std::vector<TreeViewMenuItem> &items, wxPoint at) {
  const int chosen = menuFunc(this, items, at);
  // The view may be destroyed while the menu is open; its destructor clears currentView, so the
  // answer goes through that pointer and not through this object.
  if (chosen && currentView) currentView->onPopupCommand(chosen);
}

void TreeView::onMouse(wxMouseEvent &event) {
  // Selection and caret use the shifted x, so a mouse at 50 means 42, while icon hits below take
  // the unshifted x.
  const int x = event.GetX(), y = event.GetY(), row = rowAtY(y), at = x - kSelectionShift;
  currentView = this;
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN) {
    // Also resets the anchor to -1, so the next drag starts a new selection.
    clearSelection();
    redraw();
    SetFocus();
    // A click that toggles an icon never moves the caret. It may change the number of rows, hence
    // the scroll bar update.
    if (model_->toggleAtIcon(x, y)) {
      updateScrollbars();
      redraw();
    } else if (caretMode) {
      model_->placeCaret(row, at);
      redraw();
    }
  } else if (type == wxEVT_LEFT_UP) {
    // wxWidgets asserts when the mouse is released without being captured, and a click without a
    // drag never captured it.
    if (HasCapture()) ReleaseMouse();
  } else if (type == wxEVT_MOTION && event.LeftIsDown()) {
    // Capture keeps motion events coming outside the window, which the scrolling below depends on.
    if (!HasCapture()) CaptureMouse();
    if (anchorRow < 0) anchorRow = row, anchorX = at;
    selectRange(anchorRow, anchorX, row, at);
    // Each motion event beyond an edge scrolls by one row.
    if (vertical_ && row < firstRow_) scrollTo(vertical_->GetThumbPosition() - 1);
    else if (vertical_ && y >= GetClientSize().GetHeight()) scrollTo(vertical_->GetThumbPosition() + 1);
    redraw();
  } else if (type == wxEVT_RIGHT_DOWN) {
    TreeNode *node = model_->nodeAtIcon(x, y);
    if (node && node->isDirectory()) {
      // Set before the popup opens, because onPopupCommand() reads it once a command is chosen.
      popupNode_ = node;
      popup(treeViewDirectoryMenu(node), wxPoint(x, y));
    } else if (model_->isSelectedAt(row, at)) {
      // When Copy is not offered nothing happens and the selection stays; only a right click off
      // the selection clears it.
      if (model_->offersCopyAt(row, at)) popup({{TREE_VIEW_COPY, "Copy"}}, wxPoint(x, y));
    } else {
      clearSelection();
      redraw();
    }
  } else {
    event.Skip();
  }
}

void TreeView::onPopupCommand(int id) {
  if (id == TREE_VIEW_COPY) {
    // Without selected text the clipboard keeps its contents.
    if (const std::optional<std::string> text = selectedText()) guiClipboardSetText(text->c_str());
    return;
  }
  TreeNode *node = popupNode_;
  if (!node) return;
  switch (id) {
    case TREE_VIEW_CLOSE: model_->setOpen(node, 0); break;
    case TREE_VIEW_OPEN: model_->setOpen(node, 1); break;
    case TREE_VIEW_CLOSE_ALL:
    case TREE_VIEW_OPEN_ALL: {
      const int open = id == TREE_VIEW_OPEN_ALL;
      model_->setDirectoriesOpen(node, open);
      // The call above skips the node itself and does no layout, so both follow here, with one
      // layout for the whole change.
      node->open = open;
      model_->relayout();
      break;
    }
    default: return;
  }
  updateScrollbars();
  redraw();
}
