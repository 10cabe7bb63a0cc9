// A set of file paths shown as a tree whose files carry check marks (the
// enabled files), on a canvas placed on its parent beside its own vertical
// and horizontal scroll bars, with an optional title label above that counts
// the enabled files. Clicks, popup commands and scroll-bar moves become
// operations of the canvas's tree model. The code set editor, the Sources
// page and the project sources tree build on it.
#pragma once

#include <wx/font.h>
#include <wx/window.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/text_metrics.h"
#include "gui/tree_model.h"

class wxScrollBar;
class wxScrollEvent;
class wxStaticText;

// Popup commands; 116 and 117 come only from canvases built on this one.
enum {
  FILE_TREE_CLOSE = 110, FILE_TREE_OPEN, FILE_TREE_SELECT_ALL, FILE_TREE_SELECT_ALL_SUBDIRS, FILE_TREE_CLEAR_ALL,
  FILE_TREE_CLEAR_ALL_SUBDIRS, FILE_TREE_CLOSE_ALL_BELOW, FILE_TREE_OPEN_ALL_BELOW
};

struct FileTreePopupItem {
  int id;  // 0 for a separator
  const char *label;
};

class FileTreeCanvas : public wxWindow {
 public:
  // Without a font there is no title; the parent's client size decides the layout.
  FileTreeCanvas(wxWindow *parent, const char *title, const wxFont *font);
  ~FileTreeCanvas() override;

  void setFiles(const GuiPaths &paths, const GuiPaths &enabled);
  void addFiles(const GuiPaths &paths, const GuiPaths &enabled);  // only paths not yet files of the tree
  GuiPaths checkedFiles() const { return model_.checkedFilePaths(); }
  GuiPaths leafDirectories() const;  // directories holding files only, in tree order
  int hasPath(const std::string &path) const { return model_.findNode(path) != nullptr; }
  void showPath(const std::string &path);
  int scrollToPath(const std::string &path);
  void removeFile(const std::string &path);  // and the directories it leaves empty
  void setTitle(const char *text);            // the label only; the next title update uses the stored title
  void layout();
  void updateScrollbars();
  void updateTitle();

  // The popup menu's items for a directory (none for a file or no node).
  std::vector<FileTreePopupItem> popupItems(const TreeNode *node) const;
  TreeNode *popupNodeAt(int x, int y);  // a right click's directory, made the popup node; this canvas current
  virtual void onPopupCommand(int id);
  virtual void onMouse(wxMouseEvent &event);  // derived canvases pass on the events they do not handle
  void scrollBy(wxEventType type);            // the canvas's own line and page scroll events
  static void setCurrent(FileTreeCanvas *canvas);
  static FileTreeCanvas *current();

  TreeModel &model() { return model_; }
  wxScrollBar *verticalBar() const { return vertical_; }
  wxScrollBar *horizontalBar() const { return horizontal_; }
  wxStaticText *titleLabel() const { return label_; }
  TreeNode *popupNode() const { return popupNode_; }
  void setPopupNode(TreeNode *node) { popupNode_ = node; }

 private:
  void paint();
  void checkEnabled(const GuiPaths &enabled);
  void changed();  // scroll bars and title updated, redrawn

  static constexpr int kBar = 16, kMargin = 5;
  int titleHeight_ = 0;
  std::string title_;
  bool hasTitle_ = false;
  wxStaticText *label_ = nullptr;
  GuiWindowMetrics metrics_;
  TreeModel model_;
  wxScrollBar *vertical_ = nullptr, *horizontal_ = nullptr;
  TreeNode *popupNode_ = nullptr;
  wxWindow *parent_;
  wxFont font_;  // the model's font
};
