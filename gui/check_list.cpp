// The check list: one root-level item per name on a tree view, each an item
// line of one token; the item's check is the node's checked flag and its name
// the line's text. The bars are the panel's, beside the view.
#include "gui/check_list.h"

#include <wx/button.h>
#include <wx/scrolbar.h>

#include <algorithm>

#include "gui/dialog_keys.h"
#include "gui/tree_view.h"
#include "gui/window_manager.h"

namespace {

// Thickness in pixels of both bars. layout() takes it off the panel's width and height to get the
// view's size.
constexpr int kBar = 16;
// Counted up from wxID_HIGHEST, so none of these ids can match a stock wxWidgets id.
enum { kAll = wxID_HIGHEST + 341, kNone, kOkay, kCancel };

}  // namespace

BasicPanel::BasicPanel(wxWindow *parent, int x, int y, int width, int height, long style)
    : wxPanel(parent, wxID_ANY, wxPoint(x, y), wxSize(width, height), style, "panel") {}

// The order matters: the view and both bars must exist before they are joined by setScrollBars(),
// and the icons are set on the model before items are added. The handlers follow, and the closing
// layout() call gives the three children their real places, as they were created with default
// positions and sizes.
CheckListPanel::CheckListPanel(wxWindow *parent, const std::vector<std::string> &names, const wxFont *font, int x,
                               int y, int width, int height, long style)
    : BasicPanel(parent, x, y, width, height, style) {
  view_ = new TreeView(this, wxDefaultPosition.x, wxDefaultPosition.y, wxDefaultSize.GetWidth(),
                       wxDefaultSize.GetHeight(), 0);
  horizontal_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  vertical_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  if (font) view_->setFont(*font);
  setIcons();
  view_->setScrollBars(horizontal_, vertical_);
  addItems(names, {}, {});
  // The bar's position starts at 0 while the range handed to the view starts at 1. With the thumb
  // at 0 and a thumb size of 20 the view is asked for 1 to 22; at position 5 it is asked for 6 to
  // 27.
  auto verticalMoved = [this](wxScrollEvent &) {
    const int value = vertical_->GetThumbPosition();
    view_->setVisibleRange(value + 1, value + vertical_->GetThumbSize() + 2);
  };
  // Shifted by one like the vertical position. The redraw is skipped when the view reports that
  // its position did not change.
  auto horizontalMoved = [this](wxScrollEvent &) {
    if (view_->setHorizontalPosition(horizontal_->GetThumbPosition() + 1)) view_->redraw();
  };
  // Both bars get their handler for line, page and drag steps as well as for the final position,
  // so the view follows the thumb while it is still being dragged.
  for (const wxEventTypeTag<wxScrollEvent> &type : {wxEVT_SCROLL_CHANGED, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_LINEUP,
                                                   wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
                                                   wxEVT_SCROLL_PAGEDOWN}) {
    vertical_->Bind(type, verticalMoved);
    horizontal_->Bind(type, horizontalMoved);
  }
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    const wxSize size = GetClientSize();
    layout(size.GetWidth(), size.GetHeight());
    // Skipped so that the toolkit's own size handling still runs after the children are laid out.
    event.Skip();
  });
  const wxSize size = GetClientSize();
  layout(size.GetWidth(), size.GetHeight());
}

// The icons belong to the model and not to the view, so they have to be set again whenever the
// model is replaced.
void CheckListPanel::setIcons() {
  TreeModel &model = view_->model();
  model.setIcon(TREE_ICON_CHECKED, "TREE_FILE_ON");
  model.setIcon(TREE_ICON_UNCHECKED, "TREE_FILE_OFF");
  model.setIcon(TREE_ICON_CHECKED_LOCKED, "TREE_CHECK_ON_LOCK");
  model.setIcon(TREE_ICON_UNCHECKED_LOCKED, "TREE_CHECK_OFF_LOCK");
}

// Builds the items in order at the view's cursor. The first has no sibling to follow, so it goes
// in as a child; the later ones are added as siblings. The hint and lock lists may be shorter than
// the names: with three names and the marks {"", "x"}, only the second item is locked.
void CheckListPanel::addItems(const std::vector<std::string> &names, const std::vector<std::string> &hints,
                              const std::vector<std::string> &locks) {
  for (size_t i = 0; i < names.size(); i++) {
    if (i == 0) view_->addChild(nullptr);
    else view_->addSibling(nullptr);
    auto *token = new ItemToken(names[i].c_str());
    if (i < hints.size()) token->setTipText(hints[i].c_str());
    view_->appendToken(token, 0);
    // Locks the item at the cursor, which is the one just added, so this has to happen before the
    // next pass adds another.
    if (i < locks.size() && !locks[i].empty()) view_->lockCursor();
  }
  view_->up();
}

// setIcons() must come after replaceModel() because the fresh model has none of the icons set
// earlier. The bars are updated last, when the new number of items is known.
void CheckListPanel::replaceItems(const std::vector<std::string> &names, const std::vector<std::string> &hints,
                                  const std::vector<std::string> &locks) {
  view_->replaceModel();
  setIcons();
  addItems(names, hints, locks);
  updateScrollbars();
}

GuiPaths CheckListPanel::allItems() const { return view_->model().allItemPaths(); }

GuiPaths CheckListPanel::checkedItems() const { return view_->model().checkedItemPaths(); }

// Walks the root-level items and compares the whole text, case included. It stops at the first
// match, so a later item of the same name keeps its mark, and an unknown name changes nothing. The
// node's open field is what holds the check here.
void CheckListPanel::setFirst(const std::string &name, int checked) {
  for (TreeNode *n = view_->model().root(); n; n = n->next) {
    if (n->itemLine && n->itemLine->text() == name) {
      n->open = checked;
      return;
    }
  }
}

void CheckListPanel::checkItem(const std::string &name) { setFirst(name, 1); }
void CheckListPanel::uncheckItem(const std::string &name) { setFirst(name, 0); }

// Writes the flag straight into the root-level nodes and redraws once at the end, not once per
// item.
void CheckListPanel::setEvery(int checked) {
  for (TreeNode *n = view_->model().root(); n; n = n->next) n->open = checked;
  view_->redraw();
}

void CheckListPanel::checkAll() { setEvery(1); }
void CheckListPanel::uncheckAll() { setEvery(0); }

// Puts the view at the top left, with one bar to its right and one below. For a panel of 300 by
// 200 the view gets 284 by 184, the vertical bar starts at x 284 and the horizontal one at y 184.
void CheckListPanel::layout(int width, int height) {
  const int w = width - kBar;
  // A bar shorter than its arrows and thumb upsets the toolkit; in a panel that small it is cut off instead.
  vertical_->SetSize(w, 0, kBar, std::max(height - 2, vertical_->GetBestSize().GetHeight()));
  horizontal_->SetSize(0, height - kBar, std::max(w, horizontal_->GetBestSize().GetWidth()), kBar);
  // A panel smaller than a bar would give a negative size, so the view is kept at least one pixel
  // wide and high.
  view_->SetSize(0, 0, std::max(w, 1), std::max(height - kBar, 1));
  updateScrollbars();
}

void CheckListPanel::updateScrollbars() { view_->updateScrollbars(); }

// --- the selection dialog ---

CheckListSelector::CheckListSelector(wxWindow *parent, const std::vector<std::string> &names, int x, int y,
                                     int width, int height)
    : BasicPanel(parent, x, y, width, height, wxTAB_TRAVERSAL) {
  // The buttons are made before the list because their best height decides how much room the list
  // gets.
  all_ = new wxButton(this, kAll, "All");
  none_ = new wxButton(this, kNone, "None");
  const wxSize button = all_->GetBestSize();
  const wxSize client = GetClientSize();
  const int buttonY = client.GetHeight() - 10 - button.GetHeight();
  all_->SetSize(10, buttonY, button.GetWidth(), button.GetHeight());
  // "None" takes the size of "All" and starts 10 pixels to its right: 10 for the margin, the width
  // of "All", and 10 for the gap.
  none_->SetSize(button.GetWidth() + 20, buttonY, button.GetWidth(), button.GetHeight());
  // With a client height of 400 and buttons 30 high, the buttons start at y 360 and the list is
  // 330 high, from 10 to 340, which leaves 20 pixels between them.
  list_ = new CheckListPanel(this, names, nullptr, 10, 10, std::max(client.GetWidth() - 20, 1),
                             std::max(client.GetHeight() - button.GetHeight() - 40, 1), 0);
  list_->checkAll();
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { list_->checkAll(); }, kAll);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { list_->uncheckAll(); }, kNone);
}

CheckListSelectDialog::CheckListSelectDialog(wxWindow *parent, const char *title,
                                             const std::vector<std::string> &names, GuiPaths *chosen)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(title ? title : ""), wxPoint(300, 300), wxSize(500, 400)) {
  SetSize(500, 480);
  auto *panel = new wxPanel(this, wxID_ANY, wxPoint(0, 0), GetClientSize());
  auto *okay = new wxButton(panel, kOkay, "Okay");
  auto *cancel = new wxButton(panel, kCancel, "Cancel");
  const wxSize client = panel->GetClientSize(), button = okay->GetBestSize();
  const int y = client.GetHeight() - 10 - button.GetHeight();
  // Both buttons use the size of "Okay" and stand 5 pixels to either side of the middle.
  okay->SetSize(client.GetWidth() / 2 - 5 - button.GetWidth(), y, button.GetWidth(), button.GetHeight());
  cancel->SetSize(client.GetWidth() / 2 + 5, y, button.GetWidth(), button.GetHeight());
  selector_ = new CheckListSelector(panel, names, 0, 0, client.GetWidth(), std::max(y - 10, 1));
  // The caller's list is held by pointer and must stay alive while the dialog runs. It may be
  // null, and then the choice is dropped and just the result code is set.
  Bind(wxEVT_BUTTON, [this, chosen](wxCommandEvent &) {
    if (chosen)
      for (const std::string &name : selector_->list()->checkedItems()) chosen->push_back(name);
    EndModal(wxID_OK);
  }, kOkay);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { EndModal(wxID_CANCEL); }, kCancel);
  if (WindowManager::instance()) WindowManager::instance()->placeDialog(this, parent);
  // Blocks until one of the two handlers calls EndModal(), so the handlers and the placement have
  // to be ready before it. guiDialogShown() therefore runs after the dialog has been closed.
  ShowModal();
  guiDialogShown(this);
}
