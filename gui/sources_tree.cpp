// The project sources tree.
#include "gui/sources_tree.h"

#include <wx/menu.h>
#include <wx/scrolbar.h>

#include <functional>

#include "base/file.h"
#include "base/mem.h"
#include "gui/dialog_keys.h"
#include "gui/relative_sources.h"

namespace {

// Builds the popup menus of the checked source tree and carries out their commands on top of the
// base canvas. A right click goes through onMouse to menuNodeAt, menuItems describes the entries
// for the node found, and a wxMenu is filled from them. The chosen id comes back through current()
// to onPopupCommand, which acts on the popup node recorded earlier. A conversion removes a
// directory from the model and adds its files again under new paths, so node pointers into that
// branch are stale afterwards. The hook is shared by the whole program and decides whether files
// have a popup.
GuiOpenFileHook openFileHook = nullptr;

// Every file below a directory, and the checked ones, at any depth.
void filesBelow(const TreeModel &model, const TreeNode *directory, GuiPaths *all, GuiPaths *checked,
                bool lockedOnly = false) {
  // Goes along one sibling list and down into directories, expanded or not. On a file node "open"
  // means checked, on a directory it means expanded.
  const std::function<void(const TreeNode *)> walk = [&](const TreeNode *first) {
    for (const TreeNode *n = first; n; n = n->next) {
      if (n->isDirectory()) {
        walk(n->firstChild);
        continue;
      }
      if (lockedOnly && !n->locked) continue;
      const std::string path = model.nodePath(n);
      if (all) all->push_back(path);
      if (checked && n->open) checked->push_back(path);
    }
  };
  walk(directory->firstChild);
}

// Takes over a text the caller must free: copies it, then releases it under the same tag. Null
// gives an empty string.
std::string taken(char *text) {
  std::string value = text ? text : "";
  memFree(text, "SourcesTree");
  return value;
}

}  // namespace

void guiSetOpenFileHook(GuiOpenFileHook hook) { openFileHook = hook; }

SourcesTree::SourcesTree(wxWindow *parent, const char *projectFile, const char *title, const wxFont *font)
    : FileTreeCanvas(parent, title, font) {
  if (projectFile) projectFile_ = projectFile;
  Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent &event) {
    // Rotation is counted in units of the wheel delta, so 240 with a delta of 120 is 2 notches.
    // The max keeps a delta of 0 from dividing.
    onMouseWheel(event.GetWheelRotation() / std::max(event.GetWheelDelta(), 1), event.GetLinesPerAction(),
                 event.IsPageScroll());
  });
}

std::string SourcesTree::directoryPath(const TreeNode *node) const {
  // The cast is needed only to reach model(); nothing is changed through it.
  std::string path = const_cast<SourcesTree *>(this)->model().nodePath(node);
  // The constant ends in a separator and nodePath's result does not, so just the top relative node
  // matches. Deeper directories keep their path as it is.
  if (path + filSeparator() == kGuiRelativeSources) path += filSeparator();
  return path;
}

std::vector<SourcesTreeItem> SourcesTree::menuItems(const TreeNode *node) const {
  std::vector<SourcesTreeItem> items;
  if (!node) return items;
  if (!node->isDirectory()) {
    // A flagged file still gets the entry, but greyed.
    if (openFileHook) items.push_back({SOURCES_TREE_OPEN_FILE, "Open File", !node->flagged});
    return items;
  }
  items.push_back(node->open ? SourcesTreeItem{FILE_TREE_CLOSE, "Close"} : SourcesTreeItem{FILE_TREE_OPEN, "Open"});
  items.push_back({0, ""});
  items.push_back({FILE_TREE_CLOSE_ALL_BELOW, "Close All"});
  items.push_back({FILE_TREE_OPEN_ALL_BELOW, "Open All"});
  items.push_back({0, ""});
  items.push_back({SOURCES_TREE_REMOVE_DIRECTORY, "Remove Directory"});
  items.push_back({0, ""});
  const std::string path = directoryPath(node);
  if (guiIsRelativeSource(path.c_str())) {
    const std::string absolute = taken(guiRelativeSourceToAbsolute(path.c_str()));
    // Offered only if the directory exists on disk under its absolute path.
    items.push_back({SOURCES_TREE_TO_ABSOLUTE, "Convert to Absolute path", filIsDir(absolute.c_str()) == 1});
  } else {
    GuiPaths locked;
    filesBelow(const_cast<SourcesTree *>(this)->model(), node, nullptr, &locked, true);
    // A relative path cannot lead to another drive, so the entry is greyed then, and also without
    // a project file or when one file at any depth is locked.
    const bool sameDrive = projectFile_ && filDriveNameIsSame(path.c_str(), projectFile_->c_str());
    items.push_back({SOURCES_TREE_TO_RELATIVE, "Convert to Relative path", sameDrive && locked.empty()});
  }
  items.push_back({0, ""});
  SourcesTreeItem select(SOURCES_TREE_SELECT, "Select...");
  const bool files = node->hasFileChild();
  // Reads firstChild without a test, so a directory node must have a child. The loop in convert
  // keeps to this by removing parents left empty.
  const bool subdirs = node->firstChild->isDirectory() && node->firstChild->firstChild;
  if (files) select.submenu.push_back({FILE_TREE_SELECT_ALL, "Add all"});
  if (subdirs) select.submenu.push_back({FILE_TREE_SELECT_ALL_SUBDIRS, "Add all including sub dirs"});
  if (files) select.submenu.push_back({FILE_TREE_CLEAR_ALL, "Clear all"});
  if (subdirs) select.submenu.push_back({FILE_TREE_CLEAR_ALL_SUBDIRS, "Clear all including sub dirs"});
  items.push_back(select);
  return items;
}

// A directory hit wins over a file's text. For a file, the popup node and the current canvas are
// set here, because the menu handler and onPopupCommand look up both.
TreeNode *SourcesTree::menuNodeAt(int x, int y) {
  if (TreeNode *directory = popupNodeAt(x, y)) return directory;
  TreeNode *file = model().fileAtText(x, y, model().metrics());
  if (!file) return nullptr;
  setPopupNode(file);
  setCurrent(this);
  return file;
}

void SourcesTree::onMouse(wxMouseEvent &event) {
  if (event.ButtonDown()) SetFocus();
  if (event.GetEventType() != wxEVT_RIGHT_DOWN) {
    FileTreeCanvas::onMouse(event);
    return;
  }
  const int x = event.GetX(), y = event.GetY();
  TreeNode *node = menuNodeAt(x, y);
  if (!node) return;
  // A std::function captured by reference, so that it can call itself for the submenu.
  const std::function<void(wxMenu &, const std::vector<SourcesTreeItem> &)> fill =
      [&fill](wxMenu &menu, const std::vector<SourcesTreeItem> &items) {
        for (const SourcesTreeItem &item : items) {
          if (!item.id) {
            menu.AppendSeparator();
          } else if (item.id == SOURCES_TREE_SELECT) {
            auto *sub = new wxMenu;
            fill(*sub, item.submenu);
            // The parent menu owns the submenu from here on and deletes it.
            menu.AppendSubMenu(sub, wxString::FromUTF8(item.label));
          } else {
            menu.Append(item.id, wxString::FromUTF8(item.label));
            menu.Enable(item.id, item.enabled);
          }
        }
      };
  wxMenu menu;
  fill(menu, menuItems(node));
  menu.Bind(wxEVT_MENU, [](wxCommandEvent &chosen) {
    if (FileTreeCanvas *canvas = current()) canvas->onPopupCommand(chosen.GetId());
  });
  // Returns only after the menu is dismissed, so the menu can live on the stack.
  PopupMenu(&menu, x, y);
}

void SourcesTree::onPopupCommand(int id) {
  TreeNode *node = popupNode();
  if (!node) return;
  switch (id) {
    case SOURCES_TREE_REMOVE_DIRECTORY: removeFile(model().nodePath(node)); return;
    case SOURCES_TREE_TO_RELATIVE:
      convertToRelative(node);
      modified = 1;
      return;
    case SOURCES_TREE_TO_ABSOLUTE:
      convertToAbsolute(node);
      modified = 1;
      return;
    case SOURCES_TREE_OPEN_FILE:
      if (openFileHook) {
        const std::string path = taken(guiRelativeSourceToAbsolute(model().nodePath(node).c_str()));
        // The path is valid only during the call; a hook that needs it longer must copy it.
        openFileHook(path.c_str());
      }
      return;
    default: FileTreeCanvas::onPopupCommand(id);
  }
}

void SourcesTree::convert(TreeNode *directory, std::vector<std::string> (*into)(const std::vector<std::string> &)) {
  if (!directory || !directory->isDirectory()) return;
  GuiPaths all, checked;
  filesBelow(model(), directory, &all, &checked);
  // The popup node may be the directory about to go, so it is cleared before the removal. The
  // paths were copied out above for the same reason.
  setPopupNode(nullptr);
  TreeNode *parent = directory->parent;
  model().removeNode(directory);
  // Removes ancestors that have become empty: if c was the only child of b, and b of a, then b and
  // a go too. The next parent is read before its child is removed.
  while (parent && !parent->firstChild) {
    TreeNode *up = parent->parent;
    model().removeNode(parent);
    parent = up;
  }
  addFiles(into(all), into(checked));
}

void SourcesTree::convertToRelative(TreeNode *directory) { convert(directory, guiMakeRelativeSources); }
void SourcesTree::convertToAbsolute(TreeNode *directory) { convert(directory, guiRelativeSourcesToAbsolute); }

void SourcesTree::onMouseWheel(int notches, int linesPerNotch, bool pageScroll) {
  if (!notches) return;
  // One notch forward at 3 lines per notch gives -3, which is towards the top.
  const int amount = pageScroll ? notches : -notches * linesPerNotch;
  if (guiScrollBy(verticalBar(), notches, amount)) {
    updateScrollbars();
    Refresh();
  }
}
