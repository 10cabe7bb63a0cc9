// The checked file tree canvas. It measures through its own window (the
// font set on it), so the model's hit tests and layout agree with what the
// paint draws. The popup menu's items come from popupItems, which the tests
// read without popping a menu up.
#include "gui/file_tree_canvas.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>

#include <algorithm>
#include <functional>

#include "gui/drawing_objects.h"
#include "gui/toolkit.h"

namespace {

// Turns clicks, menu commands and scroll events into calls on a tree model, then brings the scroll
// bars, the title and the picture into line with it. The model changes first; updateScrollbars
// then measures it and copies the bars' positions back as its top row and horizontal offset, and a
// repaint draws the result. A right click stores the directory it hit and makes its canvas
// current, which is how the menu's handler finds its target. This pointer is shared by all
// canvases, so it names one of them at most.
FileTreeCanvas *currentCanvas = nullptr;
constexpr int kScrollStep = 3;  // rows a line scroll moves

}  // namespace

// The model keeps pointers to metrics_ and font_, both members of the canvas. metrics_ is declared
// before model_ and so is built first. The label and the bars are children of the parent, not of
// the canvas: their positions are in the parent's coordinates and the parent destroys them.
FileTreeCanvas::FileTreeCanvas(wxWindow *parent, const char *title, const wxFont *font)
    : wxWindow(parent, wxID_ANY, wxPoint(kMargin, kMargin), wxDefaultSize, wxFULL_REPAINT_ON_RESIZE, "canvas"),
      metrics_(this),
      model_(&metrics_),
      parent_(parent) {
  static const struct {
    int which;
    const char *name;
  } kIcons[] = {
      {TREE_ICON_DIR_OPEN, "TREE_FILE_OPEN"},      {TREE_ICON_DIR_CLOSED, "TREE_FILE_CLOSED"},
      {TREE_ICON_FILE, "TREE_FILE_FILE"},          {TREE_ICON_CHECKED, "TREE_FILE_ON"},
      {TREE_ICON_CHECKED_LOCKED, "TREE_FILE_ON_LOCK"}, {TREE_ICON_CHECKED_LOCKED_FLAGGED, "TREE_FILE_ON_LOCK_FLAG"},
      {TREE_ICON_CHECKED_FLAGGED, "TREE_FILE_ON_FLAG"}, {TREE_ICON_UNCHECKED, "TREE_FILE_OFF"},
  };
  for (const auto &icon : kIcons) model_.setIcon(icon.which, icon.name);
  // The system then leaves the background alone, and paint fills it.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (font) {
    SetFont(*font);
    // The model points at this copy, so the caller's font need not outlive the constructor.
    font_ = *font;
    model_.font = &font_;
    if (title) {
      title_ = title;
      hasTitle_ = true;
      int w = 0, h = 0;
      GetTextExtent(wxString::FromUTF8(title), &w, &h);
      titleHeight_ = h + 2;
      label_ = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(title), wxPoint(kMargin, kMargin),
                                wxDefaultSize, wxST_NO_AUTORESIZE, "message");
      label_->SetFont(*font);
    }
  }
  vertical_ = new wxScrollBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  horizontal_ = new wxScrollBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  // The thumb has already moved when these events arrive; updateScrollbars only has to carry its
  // new position into the model.
  auto moved = [this](wxScrollEvent &) {
    updateScrollbars();
    Refresh();
  };
  vertical_->Bind(wxEVT_SCROLL_CHANGED, moved);
  vertical_->Bind(wxEVT_SCROLL_THUMBTRACK, moved);
  vertical_->Bind(wxEVT_SCROLL_LINEUP, moved);
  vertical_->Bind(wxEVT_SCROLL_LINEDOWN, moved);
  vertical_->Bind(wxEVT_SCROLL_PAGEUP, moved);
  vertical_->Bind(wxEVT_SCROLL_PAGEDOWN, moved);
  horizontal_->Bind(wxEVT_SCROLL_CHANGED, moved);
  horizontal_->Bind(wxEVT_SCROLL_THUMBTRACK, moved);
  Bind(wxEVT_PAINT, [this](wxPaintEvent &) { paint(); });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent &event) { onMouse(event); });
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent &event) { onMouse(event); });
  auto scrolled = [this](wxScrollWinEvent &event) { scrollBy(event.GetEventType()); };
  Bind(wxEVT_SCROLLWIN_LINEDOWN, scrolled);
  Bind(wxEVT_SCROLLWIN_LINEUP, scrolled);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, scrolled);
  Bind(wxEVT_SCROLLWIN_PAGEUP, scrolled);
  // Comes last because layout uses both bars without testing them for null.
  layout();
}

FileTreeCanvas::~FileTreeCanvas() {
  // A menu command looks the canvas up through this pointer, so it must not outlast the object.
  if (currentCanvas == this) currentCanvas = nullptr;
}

void FileTreeCanvas::setCurrent(FileTreeCanvas *canvas) { currentCanvas = canvas; }
FileTreeCanvas *FileTreeCanvas::current() { return currentCanvas; }

// An empty list returns at once and leaves the check marks as they are. Otherwise a sorted copy
// goes to the model, so callers may pass the paths in any order.
void FileTreeCanvas::checkEnabled(const GuiPaths &enabled) {
  if (enabled.empty()) return;
  GuiPaths sorted = enabled;
  std::sort(sorted.begin(), sorted.end());
  model_.setChecked(sorted, 1);
}

void FileTreeCanvas::changed() {
  updateScrollbars();
  updateTitle();
  Refresh();
}

void FileTreeCanvas::setFiles(const GuiPaths &paths, const GuiPaths &enabled) {
  model_.setPaths(paths);
  model_.sortTree();
  checkEnabled(enabled);
  model_.openTopChain();
  updateScrollbars();
  updateTitle();
}

void FileTreeCanvas::addFiles(const GuiPaths &paths, const GuiPaths &enabled) {
  GuiPaths fresh;
  for (const std::string &path : paths) {
    const TreeNode *node = model_.findNode(path);
    // A path that the tree knows only as a directory still counts as new.
    if (!node || node->isDirectory()) fresh.push_back(path);
  }
  model_.addPaths(fresh);
  model_.sortTree();
  checkEnabled(enabled);
  model_.relayout();
  changed();
}

// Walks the tree with each parent before its children. With a/b/x.c and a/y.c the result is a/b
// alone, since a has a directory child.
GuiPaths FileTreeCanvas::leafDirectories() const {
  GuiPaths directories;
  const std::function<void(const TreeNode *)> walk = [&](const TreeNode *first) {
    for (const TreeNode *n = first; n; n = n->next) {
      if (!n->isDirectory()) continue;
      if (!n->hasDirectoryChild()) directories.push_back(model_.nodePath(n));
      walk(n->firstChild);
    }
  };
  walk(model_.root());
  return directories;
}

void FileTreeCanvas::showPath(const std::string &path) {
  // Opening directories adds rows, so the bar's range is renewed before scrollToPath moves the
  // thumb; the old range could cut the position short.
  if (model_.openPath(path)) updateScrollbars();
  scrollToPath(path);
  Refresh();
}

int FileTreeCanvas::scrollToPath(const std::string &path) {
  const int row = model_.rowOfPath(path);
  if (!row) return 0;
  // Rows count from 1 and thumb positions from 0, so row 8 needs position 7. Row 0 means the path
  // has no row, and nothing moves.
  vertical_->SetThumbPosition(row - 1);
  updateScrollbars();
  return 1;
}

void FileTreeCanvas::removeFile(const std::string &path) {
  TreeNode *node = model_.findNode(path);
  if (!node) return;
  popupNode_ = nullptr;  // it may be the node removed or one of the emptied directories
  TreeNode *parent = node->parent;
  model_.removeNode(node);
  // Climbs until a directory still has a child or the top is passed. If x.c is the only file of
  // a/b, then x.c, b and a all go. The next parent is read before the removal, as the node cannot
  // be used after it.
  while (parent && !parent->firstChild) {
    TreeNode *up = parent->parent;
    model_.removeNode(parent);
    parent = up;
  }
  changed();
}

void FileTreeCanvas::setTitle(const char *text) {
  if (label_ && text) label_->SetLabel(wxString::FromUTF8(text));
}

void FileTreeCanvas::updateTitle() {
  if (!hasTitle_ || !label_) return;
  // The text is built from the stored title each time, not from the label, so counts do not pile
  // up: "Sources" becomes "Sources (3 of 10 enabled)".
  const std::string text = title_ + " (" + std::to_string(model_.checkedFileCount()) + " of " +
                           std::to_string(model_.pathCount) + " enabled)";
  label_->SetLabel(wxString::FromUTF8(text.c_str()));
}

void FileTreeCanvas::layout() {
  const wxSize size = parent_->GetClientSize();
  const int w = size.GetWidth(), h = size.GetHeight(), m = kMargin, b = kBar, t = titleHeight_;
  // The canvas reaches 2 pixels under each bar, and paint draws its frame 2 pixels smaller to
  // match. In a parent 300 wide it starts at 5 and is 276 wide, ending at 281, while the vertical
  // bar starts at 279. The lower limits of 1 keep sizes positive in a tiny parent.
  SetSize(m, m + t, std::max(w - 2 * m - b + 2, 1), std::max(h - 2 * m - b - t + 2, 1));
  vertical_->SetSize(w - m - b, m + t, b, std::max(h - 2 * m - t, 1));
  horizontal_->SetSize(m, h - m - b, std::max(w - 2 * m - b, 1), b);
  if (label_) label_->SetSize(m, m, std::max(w - 2 * m, 1), t);
  updateScrollbars();
}

void FileTreeCanvas::updateScrollbars() {
  model_.measure();
  const int charHeight = std::max(GetCharHeight(), 1);
  // One row is held back: a bar 200 high with rows of 16 gives 12 - 1 = 11.
  const int visible = vertical_->GetClientSize().GetHeight() / charHeight - 1;
  model_.visibleRows = visible;
  // With no room for a row the bar gets a range of 1 filled by a thumb of 1, so there is nowhere
  // to scroll.
  if (visible < 1)
    guiScrollbarSet(vertical_, vertical_->GetThumbPosition(), 1, 1, 1);
  else
    guiScrollbarSet(vertical_, vertical_->GetThumbPosition(), visible, model_.rowCount, visible);
  model_.topRow = vertical_->GetThumbPosition() + 1;
  const int w = GetClientSize().GetWidth() - 4, c = std::max(model_.charWidth, 1);
  // This bar counts characters, not pixels. With 272 usable pixels and characters of 8, the view
  // is 34; a widest row of 405 gives 50 + 1 = 51, the extra one covering the remainder.
  guiScrollbarSet(horizontal_, horizontal_->GetThumbPosition(), w / c, model_.maximumWidth / c + 1, w / c);
  model_.horizontalOffset = horizontal_->GetThumbPosition();
}

std::vector<FileTreePopupItem> FileTreeCanvas::popupItems(const TreeNode *node) const {
  std::vector<FileTreePopupItem> items;
  if (!node || !node->isDirectory()) return items;
  items.push_back(node->open ? FileTreePopupItem{FILE_TREE_CLOSE, "Close"} : FileTreePopupItem{FILE_TREE_OPEN, "Open"});
  items.push_back({0, nullptr});
  // Sub directories are judged by the first child alone, which relies on directories standing
  // before files among siblings.
  const bool files = node->hasFileChild(), subdirs = node->firstChild->isDirectory();
  if (files) items.push_back({FILE_TREE_SELECT_ALL, "Select all"});
  if (subdirs) items.push_back({FILE_TREE_SELECT_ALL_SUBDIRS, "Select all including sub dirs"});
  if (files) items.push_back({FILE_TREE_CLEAR_ALL, "Clear all"});
  if (subdirs) items.push_back({FILE_TREE_CLEAR_ALL_SUBDIRS, "Clear all including sub dirs"});
  return items;
}

// Tries the icon first and the text second. A miss returns null and leaves the earlier popup node
// and current canvas unchanged.
TreeNode *FileTreeCanvas::popupNodeAt(int x, int y) {
  TreeNode *node = model_.nodeAtIcon(x, y);
  if (!node || !node->isDirectory()) node = model_.directoryAtText(x, y, &metrics_);
  if (!node) return nullptr;
  popupNode_ = node;
  setCurrent(this);
  return node;
}

void FileTreeCanvas::onPopupCommand(int id) {
  TreeNode *node = popupNode_;
  if (!node) return;
  switch (id) {
    case FILE_TREE_CLOSE:
    case FILE_TREE_OPEN:
      model_.setOpen(node, id == FILE_TREE_OPEN);
      updateScrollbars();
      Refresh();
      return;
    case FILE_TREE_SELECT_ALL:
    case FILE_TREE_SELECT_ALL_SUBDIRS:
    case FILE_TREE_CLEAR_ALL:
    case FILE_TREE_CLEAR_ALL_SUBDIRS: {
      // Four commands come down to two flags: "Clear all including sub dirs" gives value 0 and
      // recursive 1.
      const int value = id == FILE_TREE_SELECT_ALL || id == FILE_TREE_SELECT_ALL_SUBDIRS;
      const int recursive = id == FILE_TREE_SELECT_ALL_SUBDIRS || id == FILE_TREE_CLEAR_ALL_SUBDIRS;
      if (model_.setFilesUnder(node, value, recursive)) changed();
      return;
    }
    case FILE_TREE_CLOSE_ALL_BELOW:
    case FILE_TREE_OPEN_ALL_BELOW: {
      const int open = id == FILE_TREE_OPEN_ALL_BELOW;
      model_.setDirectoriesOpen(node, open);
      // The node's own flag is written directly, so relayout has to follow before the bars are
      // measured again.
      node->open = open;
      model_.relayout();
      updateScrollbars();
      Refresh();
      return;
    }
    default: return;
  }
}

void FileTreeCanvas::onMouse(wxMouseEvent &event) {
  const int x = event.GetX(), y = event.GetY();
  if (event.GetEventType() == wxEVT_LEFT_DOWN) {
    SetFocus();
    // The icon is tested before the text, so a click that toggles a check mark never opens or
    // closes a node as well.
    if (model_.toggleAtIcon(x, y)) {
      changed();
      return;
    }
    TreeNode *node = model_.fileAtText(x, y, &metrics_);
    if (!node) node = model_.directoryAtText(x, y, &metrics_);
    if (!node || node->locked) return;
    model_.setOpen(node, !node->open);
    changed();
  } else if (event.GetEventType() == wxEVT_RIGHT_DOWN) {
    TreeNode *node = popupNodeAt(x, y);
    if (!node) return;
    wxMenu menu;
    for (const FileTreePopupItem &item : popupItems(node)) {
      if (item.id)
        menu.Append(item.id, item.label);
      else
        menu.AppendSeparator();
    }
    // The handler asks for the current canvas when the command arrives; popupNodeAt has just made
    // it this one. The menu can live on the stack because PopupMenu returns only once it is
    // closed.
    menu.Bind(wxEVT_MENU, [](wxCommandEvent &chosen) {
      if (FileTreeCanvas *canvas = current()) canvas->onPopupCommand(chosen.GetId());
    });
    PopupMenu(&menu, x, y);
  } else {
    event.Skip();
  }
}

// A page moves one row less than the page size, so one row stays in view: from 20 with a page of
// 11, down goes to 30 and up to 10. A page size of 1 therefore moves nothing.
void FileTreeCanvas::scrollBy(wxEventType type) {
  const int value = vertical_->GetThumbPosition(), page = vertical_->GetPageSize();
  int position = value;
  if (type == wxEVT_SCROLLWIN_LINEDOWN) position = value + kScrollStep;
  else if (type == wxEVT_SCROLLWIN_LINEUP) position = value - kScrollStep;
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN) position = value + page - 1;
  else if (type == wxEVT_SCROLLWIN_PAGEUP) position = value - page + 1;
  vertical_->SetThumbPosition(std::max(position, 0));
  updateScrollbars();
  Refresh();
}

void FileTreeCanvas::paint() {
  wxPaintDC dc(this);
  // Made at the first paint rather than at program load, when the colour table their names are
  // looked up in may not exist yet.
  static const GuiPen frame("BLACK", 1, wxPENSTYLE_SOLID);
  static const GuiBrush fill("WHITE", wxBRUSHSTYLE_SOLID);
  static const GuiColour text("BLACK");
  dc.SetPen(frame);
  dc.SetBrush(fill);
  const wxSize size = GetClientSize();
  dc.DrawRectangle(0, 0, size.GetWidth() - 2, size.GetHeight() - 2);
  dc.SetTextForeground(text);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  model_.draw(dc);
}
