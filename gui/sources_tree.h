// The Sources page's tree: the checked file tree in which the files a
// project keeps relative to its folder stand under "RELATIVE SOURCES", with
// a directory popup to remove a directory or turn its files between
// relative and absolute entries, and a file popup that hands a file to the
// open-file hook when one is installed (nothing in the program installs one).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/file_tree_canvas.h"

class wxMouseEvent;

enum {
  SOURCES_TREE_SELECT = 100, SOURCES_TREE_REMOVE_DIRECTORY = 211, SOURCES_TREE_TO_RELATIVE = 213,
  SOURCES_TREE_TO_ABSOLUTE, SOURCES_TREE_OPEN_FILE
};

struct SourcesTreeItem {
  SourcesTreeItem(int id_, std::string label_, bool enabled_ = true)
      : id(id_), label(std::move(label_)), enabled(enabled_) {}
  int id;  // 0 for a separator
  std::string label;
  bool enabled;
  std::vector<SourcesTreeItem> submenu;
};

using GuiOpenFileHook = void (*)(const char *path);
void guiSetOpenFileHook(GuiOpenFileHook hook);  // null: none

class SourcesTree : public FileTreeCanvas {
 public:
  SourcesTree(wxWindow *parent, const char *projectFile, const char *title, const wxFont *font);

  // The popup of a node: a directory's or a file's (empty without an open-file hook).
  std::vector<SourcesTreeItem> menuItems(const TreeNode *node) const;
  TreeNode *menuNodeAt(int x, int y);  // what a right click there opens a menu for, made the popup node
  void onPopupCommand(int id) override;
  void onMouse(wxMouseEvent &event) override;
  void onMouseWheel(int notches, int linesPerNotch, bool pageScroll);
  void convertToRelative(TreeNode *directory);
  void convertToAbsolute(TreeNode *directory);
  // The directory path of a node in the entry form: the top node alone reads "RELATIVE SOURCES/".
  std::string directoryPath(const TreeNode *node) const;

  int modified = 0;  // a conversion was made

 private:
  void convert(TreeNode *directory, std::vector<std::string> (*into)(const std::vector<std::string> &));
  std::optional<std::string> projectFile_;
};
