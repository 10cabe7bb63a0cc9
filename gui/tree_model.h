// The data and drawing model behind the GUI's tree widgets: a tree of nodes
// built from path texts, which directories are open and which files are
// checked, locked or flagged, the rows of the tree as now opened, drawing
// with icons and connector lines, hit tests in pixels, and lists of paths.
// A node is a directory exactly when it has children; the one flag means
// open for a directory and checked for a file. Paths compare byte for byte.
// The widget supplies the measurer, the device context, the scroll position
// and the icons (by their resource names); the model knows no windows.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/item_text.h"

class GuiTextMetrics;
class wxDC;
class wxFont;

using GuiPaths = std::vector<std::string>;

struct TreeNode {
  TreeNode *firstChild = nullptr;  // owned chain
  TreeNode *parent = nullptr;
  TreeNode *next = nullptr;  // owned through the chain
  std::string name;
  std::unique_ptr<ItemLine> itemLine;  // shown instead of the name
  int open = 0;  // a directory's children are shown; a file is checked
  int selected = 0, locked = 0, flagged = 0;

  bool isDirectory() const { return firstChild != nullptr; }
  int hasFileChild() const;
  int hasDirectoryChild() const;
};

// The icons a row can show, in the node store's order.
enum TreeIcon {
  TREE_ICON_ROOT_OPEN, TREE_ICON_ROOT_CLOSED, TREE_ICON_DIR_OPEN, TREE_ICON_DIR_CLOSED,
  TREE_ICON_FLAGGED_DIR_OPEN, TREE_ICON_FLAGGED_DIR_CLOSED, TREE_ICON_FILE, TREE_ICON_CHECKED,
  TREE_ICON_CHECKED_LOCKED, TREE_ICON_UNCHECKED_LOCKED, TREE_ICON_UNCHECKED, TREE_ICON_CHECKED_LOCKED_FLAGGED,
  TREE_ICON_CHECKED_FLAGGED, TREE_ICON_COUNT
};

struct TreeRow {
  TreeNode *node = nullptr;
  int depth = 0;
  const char *icon = nullptr;  // the icon's resource name, null for none
};

class TreeModel {
 public:
  explicit TreeModel(GuiTextMetrics *metrics);  // borrowed
  ~TreeModel();
  TreeModel(const TreeModel &) = delete;
  TreeModel &operator=(const TreeModel &) = delete;

  // --- paths ---
  void setPaths(const GuiPaths &paths);
  void addPaths(const GuiPaths &paths);
  void sortTree();  // directories first, then files, each by strcmp; item lines are dropped
  TreeNode *findNode(const std::string &path) const;
  std::string nodePath(const TreeNode *node) const;
  std::string itemTextPath(const TreeNode *node) const;
  TreeNode *removeNode(TreeNode *node);  // the node that linked to it (parent or previous sibling)
  int rowOfPath(const std::string &path) const;  // from 1 over the shown rows; 0 when not shown

  // --- queries, in tree order (pre-order) ---
  GuiPaths allFilePaths() const;
  GuiPaths allItemPaths() const;
  GuiPaths checkedFilePaths() const;
  GuiPaths checkedItemPaths() const;
  // The node and its following siblings, then everything below the node.
  GuiPaths checkedFilePathsUnder(const TreeNode *node) const;
  GuiPaths checkedLockedFilePathsUnder(const TreeNode *node) const;
  GuiPaths filePathsUnder(const TreeNode *node) const;
  int checkedFileCount() const;

  // --- state ---
  void setOpen(TreeNode *node, int open);
  void setDirectoriesOpen(TreeNode *node, int open);  // every directory below, not the node; no layout
  int setFilesUnder(TreeNode *node, int value, int recursive);  // the number of files set
  void setChecked(const GuiPaths &paths, int value);
  void setLocked(const GuiPaths &paths);
  void setFlagged(const GuiPaths &paths);
  int openPath(const std::string &path);
  void openTopChain();

  // --- offered operations ---
  void selectRow(int row);
  void clearRowSelections();
  void setAllOpen(int open);  // every root and every directory below
  void openListed(const GuiPaths &paths, int itemText);
  void toggleRow(int row);  // a directory's open flag
  GuiPaths openDirectoryPaths(int itemText) const;
  int pathIndexOfRow(int row) const;         // the file's position in the path list (from 0); -1 when none
  int pathIndexAt(int x, int y) const;       // the same for the file under (x, y) right of its text start
  int filesBefore(const TreeNode *file) const;
  int nextRowWithPrefix(int row, const char *prefix) const;  // without regard to case; 0 when none
  void setMetrics(GuiTextMetrics *metrics);  // also of every item line
  void insertNumberedItemPaths(const GuiPaths &paths, const std::vector<int> &numbers);

  // --- layout, drawing, hits ---
  void relayout();
  TreeRow rowInfo(int row) const;  // rows from 1; an empty row past the end
  void measure();                  // row height and character width from the measurer
  void draw(wxDC &dc);
  int toggleAtIcon(int x, int y);
  TreeNode *nodeAtIcon(int x, int y) const;
  int isDirectoryIconAt(int x, int y) const;
  int leafAtIcon(int x, int y) const;
  TreeNode *fileAtText(int x, int y, GuiTextMetrics *metrics) const;
  TreeNode *directoryAtText(int x, int y, GuiTextMetrics *metrics) const;
  int rowTextX(int row) const;
  static int iconOffset(int rowHeight);  // how far above the row top an icon is drawn

  // --- the rows' item lines: text selection across rows, the caret, the rows as text lines ---
  // (In tree_text.cpp.) Positions are pixels in the widget; a row's line starts at its text origin.
  int textOrigin(int row) const;  // 0 when the row does not exist
  // From the earlier point to the later one; the earlier selections are cleared first.
  void selectTextRange(int rowA, int xA, int rowB, int xB);
  void clearTextSelection();
  std::optional<std::string> selectedText() const;  // none when no row holds selected text
  std::vector<std::string> rowLines() const;  // one per shown row, each ending in a line feed
  ItemToken *tokenAt(int row, int x) const;
  int isSelectedAt(int row, int x) const;
  // 1 when (row, x) lies on selected text, unless the token there is wholly selected and is all of it.
  int offersCopyAt(int row, int x) const;
  void placeCaret(int row, int x);
  void caretHome();
  void caretEnd();
  void caretLeft();   // at a row's start, to the end of the row above
  void caretRight();  // at a row's end, to the start of the row below
  void caretRows(int delta);  // up (negative) or down, within the first and last rows, keeping the caret x
  int caretColumn() const;    // characters before the caret in its row; -1 without a caret

  void setIcon(int which, const char *name) { icons_[which] = name; }
  TreeNode *root() const { return root_; }
  int adoptRoot(TreeNode *node);  // owned; the root of an empty tree, else 0 and not taken
  const GuiPaths &pathList() const { return paths_; }
  GuiTextMetrics *metrics() const { return metrics_; }

  int visibleRows = 0, rowCount = 0, pathCount = 0, topRow = 0, horizontalOffset = 0, maximumWidth = 0;
  ItemToken *caretToken = nullptr;
  int caretRow = 0, caretX = 0;
  const wxFont *font = nullptr;
  std::string separator;  // the file module's
  int indent = 16, rowHeight = 17, charWidth = 10, leftMargin = 5, topMargin = 2;
  std::vector<TreeNode *> highlighted;  // nodes whose item lines hold a selection

 private:
  struct InsertIndex;
  void insert(const std::string &path, InsertIndex &index);
  void insertAll(const GuiPaths &paths);
  std::vector<std::string> split(const std::string &path) const;
  const char *iconOf(const TreeNode *node, int depth) const;
  int rowAt(int y) const;  // a row index into rows_, -1 when none
  int iconLeft(const TreeRow &row) const;
  void freeChain(TreeNode *first);
  template <typename Keep>
  GuiPaths pathsUnder(const TreeNode *node, Keep keep) const;
  ItemLine *lineOfRow(int row) const;  // null for a row without an item line
  ItemLine *caretLine() const;         // the item line that holds the caret token
  void caretMoved(ItemLine *line, int row, bool keepX);
  void forgetTextState(const std::vector<TreeNode *> &gone);

  GuiTextMetrics *metrics_;
  TreeNode *root_ = nullptr;
  GuiPaths paths_;
  const char *icons_[TREE_ICON_COUNT] = {};
  std::vector<TreeRow> rows_;  // the shown rows of the last layout
};
