// The Graphical Settings dialog, its Filters page and the filter dialog. The
// filter list and its flag are the project's, reached through a ViewFilterSet
// (every change redraws the open graphs); the pages keep no storage of their
// own but the Filters page's snapshot, which "&Cancel" puts back.
#include "gui/graphical_settings.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "gui/dialog_keys.h"
#include "gui/message_box.h"
#include "gui/project.h"
#include "gui/settings_file.h"
#include "gui/toolkit.h"
#include "gui/view_options_panel.h"
#include "gui/window_manager.h"
#include "project/graphic_filters.h"

namespace {

// Each dialog here builds its controls, binds its handlers and then runs its modal loop inside its
// constructor, so creating one returns only after it has closed. A filter edit goes from the
// page's buttons through openFilter to GraphicFilterDialog, whose apply writes to the filter set
// and then has the page refill its list. Page and filter dialog hold separate ViewFilterSet
// objects and agree on a filter by its row number, which must therefore equal its position in
// List. The snapshot has to be taken before the first edit and again after an apply, because
// cancelling replays it.
enum { kNew = 7101, kModify, kRemove, kRemoveAll, kOkay, kCancel, kApply };

// The last criterion and action chosen (choice positions), preselected in the next new filter.
int lastCriterion = 0, lastAction = 0;

wxSize textSize(wxWindow *window, const char *text) {
  wxClientDC dc(window);
  dc.SetFont(window->GetFont());
  return dc.GetTextExtent(text);
}

void place(wxDialog *dialog, wxWindow *parent) {
  if (WindowManager::instance()) WindowManager::instance()->placeDialog(dialog, parent);
  else dialog->CentreOnScreen();
}

}  // namespace

// A null text counts as empty, and a label is appended only when its lookup returns one.
std::string guiFilterRowText(int criterion, const char *text, int action) {
  std::string row = text ? text : "";
  if (const char *label = Filter::criterionLabel(criterion)) row += std::string(" - ") + label;
  if (const char *label = Filter::actionLabel(action)) row += std::string(" - ") + label;
  return row;
}

// With filters on, no row selected and 3 rows the result is {true, true, false, false, true}: the
// row buttons follow the selection, "Remove All" the row count.
FilterButtons guiFilterButtons(bool enabled, bool rowSelected, int rows) {
  if (!enabled) return {false, false, false, false, false};
  return {true, true, rowSelected, rowSelected, rows > 0};
}

// ---- the Filters page ----

FiltersPanel::FiltersPanel(wxWindow *parent, const wxRect &rect, GuiProject *project, const wxFont *font)
    : wxPanel(parent, wxID_ANY, rect.GetPosition(), rect.GetSize()), font_(font) {
  if (font) SetFont(*font);
  enable_ = new wxCheckBox(this, wxID_ANY, "Enable Filters for this project", wxPoint(5, 5));
  enable_->SetValue(filters_.isEnabled() != 0);
  const std::string title = "Current Filters for project '" + (project ? project->projectName : std::string()) + "'";
  guiLabel(this, title.c_str(), wxPoint(5, 10 + enable_->GetBestSize().GetHeight()));
  list_ = new wxListBox(this, wxID_ANY);
  const wxSize text = textSize(this, " Remove All ");
  const wxSize button(text.GetWidth() + 6, text.GetHeight() + 4);
  new_ = new wxButton(this, kNew, "New", wxDefaultPosition, button);
  modify_ = new wxButton(this, kModify, "Modify", wxDefaultPosition, button);
  remove_ = new wxButton(this, kRemove, "Remove", wxDefaultPosition, button);
  removeAll_ = new wxButton(this, kRemoveAll, "Remove All", wxDefaultPosition, wxSize(button.GetWidth(), -1));
  modify_->Disable();
  remove_->Disable();
  // Taken before any handler is bound, so the snapshot is the list as the page found it. The rows
  // are filled in before updateButtons, which reads their number and the selection.
  takeSnapshot();
  fillList();
  updateButtons();
  placeControls();
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    placeControls();
    event.Skip();
  });
  // Ticking the box changes only the controls; the flag reaches the project in saveEnabled, so a
  // cancel without an earlier apply has no flag to put back.
  enable_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) {
    modified_ = 1;
    updateButtons();
  });
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &) { updateButtons(); });
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent &) {
    if (list_->GetSelection() == wxNOT_FOUND) return;
    // Set before the filter dialog opens, whatever its outcome; if that is cancelled, a later
    // cancel of the settings merely rebuilds the same filters.
    modified_ = 1;
    openFilter(list_->GetSelection());
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
    modified_ = 1;
    openFilter(-1);
  }, kNew);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
    modified_ = 1;
    if (list_->GetSelection() != wxNOT_FOUND) openFilter(list_->GetSelection());
  }, kModify);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
    modified_ = 1;
    removeSelected();
  }, kRemove);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
    modified_ = 1;
    removeAll();
  }, kRemoveAll);
}

// The check box at the top left, the list below it, the buttons in a column at its right.
void FiltersPanel::placeControls() {
  const wxSize size = GetClientSize();
  const int buttonWidth = new_->GetSize().GetWidth();
  const int top = 15 + enable_->GetBestSize().GetHeight() + textSize(this, "Ag").GetHeight();
  // In a client area 445 wide with buttons of 80, the list is 340 wide and ends at 345, and the
  // buttons start at 355. The lower limit of 40 keeps both sizes positive on a very small page.
  list_->SetSize(5, top, std::max(size.GetWidth() - buttonWidth - 25, 40), std::max(size.GetHeight() - top - 5, 40));
  int y = top;
  for (wxButton *button : {new_, modify_, remove_, removeAll_}) {
    button->Move(size.GetWidth() - buttonWidth - 10, y);
    y += button->GetSize().GetHeight() + 10;
  }
}

// The label must match exactly, case included; an unknown one gives null.
wxButton *FiltersPanel::button(const char *label) const {
  for (wxButton *button : {new_, modify_, remove_, removeAll_})
    if (button->GetLabel() == label) return button;
  return nullptr;
}

// Copies the filters out of the set's own arrays, which the next call on the set reuses. The three
// vectors stay parallel, entry i of each describing one filter, and a null text is kept as an
// empty one.
void FiltersPanel::takeSnapshot() {
  int *criteria = nullptr, *actions = nullptr;
  const char **texts = nullptr;
  const int count = filters_.List(&criteria, &texts, &actions);
  criteria_.assign(criteria, criteria + count);
  actions_.assign(actions, actions + count);
  texts_.clear();
  for (int i = 0; i < count; ++i) texts_.push_back(texts[i] ? texts[i] : "");
}

// Appends the rows in the order of List, so that a row number is also the filter's index there;
// sorting the box would make removeSelected and openFilter take the wrong filter. Clear drops the
// selection, which is why callers go on to updateButtons.
void FiltersPanel::fillList() {
  list_->Clear();
  int *criteria = nullptr, *actions = nullptr;
  const char **texts = nullptr;
  const int count = filters_.List(&criteria, &texts, &actions);
  for (int i = 0; i < count; ++i) list_->Append(wxString::FromUTF8(guiFilterRowText(criteria[i], texts[i], actions[i])));
}

void FiltersPanel::updateButtons() {
  const FilterButtons state =
      guiFilterButtons(enable_->GetValue(), list_->GetSelection() != wxNOT_FOUND, int(list_->GetCount()));
  list_->Enable(state.list);
  new_->Enable(state.add);
  modify_->Enable(state.modify);
  remove_->Enable(state.remove);
  removeAll_->Enable(state.removeAll);
}

void FiltersPanel::removeSelected() {
  int *criteria = nullptr, *actions = nullptr;
  const char **texts = nullptr;
  const int count = filters_.List(&criteria, &texts, &actions);
  const int row = list_->GetSelection();
  if (row != wxNOT_FOUND && row < count) {
    const std::string text = texts[row] ? texts[row] : "";  // the list is reused by the next call
    // The set removes by value and not by row, so all three parts of the filter are passed.
    filters_.remove(criteria[row], text.c_str(), actions[row]);
  }
  fillList();
  updateButtons();
}

// Every current filter removed through the filter set.
void FiltersPanel::removeEvery() {
  int *criteria = nullptr, *actions = nullptr;
  const char **texts = nullptr;
  const int count = filters_.List(&criteria, &texts, &actions);
  // Everything is copied before the loop, since the first remove may already overwrite the arrays.
  // The list box is not refreshed here; both callers refill it afterwards.
  std::vector<int> c(criteria, criteria + count), a(actions, actions + count);
  std::vector<std::string> t(texts, texts + count);  // the lists are reused by the next call
  for (int i = 0; i < count; ++i) filters_.remove(c[size_t(i)], t[size_t(i)].c_str(), a[size_t(i)]);
}

void FiltersPanel::removeAll() {
  removeEvery();
  fillList();
  updateButtons();
}

void FiltersPanel::saveEnabled() { filters_.setEnabled(enable_->GetValue() ? 1 : 0); }

// Undoes edits without tracking them singly: the set is emptied and the saved filters are added
// again in their saved order. The enable box and the project's flag are not touched.
void FiltersPanel::restoreSnapshot() {
  removeEvery();
  for (size_t i = 0; i < texts_.size(); ++i) filters_.add(criteria_[i], texts_[i].c_str(), actions_[i]);
  modified_ = 0;
  fillList();
  updateButtons();
}

// The dialog is a temporary that runs in its constructor, so updateButtons comes after it has
// closed. A row at or past the current count opens nothing. The zeros select the last chosen
// action and criterion for a new filter.
void FiltersPanel::openFilter(int index) {
  if (index >= 0) {
    int *criteria = nullptr, *actions = nullptr;
    const char **texts = nullptr;
    const int count = filters_.List(&criteria, &texts, &actions);
    if (index < count) GraphicFilterDialog(this, this, font_, index, 0, 0, nullptr);
  } else {
    GraphicFilterDialog(this, this, font_, -1, 0, 0, nullptr);
  }
  updateButtons();
}

// ---- the Graphical Settings dialog ----

GraphicalSettingsDialog::GraphicalSettingsDialog(wxWindow *parent, GuiProject *project, const wxFont *font,
                                                 SettingsFile *preferences, const char *viewName, int tab,
                                                 Applied applied)
    : wxDialog(parent, wxID_ANY, "Graphical Settings", wxPoint(300, 300), wxSize(600, 400), wxDEFAULT_DIALOG_STYLE,
               "dialogBox"),
      project_(project), applied_(applied) {
  if (font) SetFont(*font);
  const int tabHeight = textSize(this, "AaBbCcGgYyqQZj").GetHeight() + 8;
  const int tabTop = tabHeight + 7;
  // With a text height of 16, tabHeight is 24 and tabTop 31, so the notebook is 446 high and ends
  // at 451; the buttons then start at 466.
  tabs_ = new wxNotebook(this, wxID_ANY, wxPoint(5, 5), wxSize(485, tabTop + 420 - 5));
  if (font) {
    wxFont bold = *font;
    bold.MakeBold();
    tabs_->SetFont(bold);
  }
  const wxRect page(0, 0, 485 - 40, 420 - 20);
  viewOptions_ = new ViewOptionsPanel(tabs_, page, font, preferences);
  filters_ = new FiltersPanel(tabs_, page, project, font);
  if (!tabs_->AddPage(viewOptions_, "View Options") || !tabs_->AddPage(filters_, "Filters")) return;
  if (viewName) {
    const int item = viewOptions_->viewChoice()->FindString(wxString::FromUTF8(viewName));
    if (item != wxNOT_FOUND) {
      viewOptions_->viewChoice()->SetSelection(item);
      // SetSelection sends no event, so the page is switched by hand. Choice positions count from
      // 0 and showView from 1: position 2 asks for view 3.
      viewOptions_->showView(item + 1);
    }
  }
  // The buttons as wide as "&Cancel", 10 pixels below the tab area, from its right edge.
  const int tabBottom = 5 + tabTop + 420;
  auto *cancel = new wxButton(this, kCancel, "&Cancel");
  const int width = cancel->GetBestSize().GetWidth();
  std::vector<wxButton *> fromRight;
  // Without a callback there is no "&Apply" button, and "&Cancel" becomes the rightmost one.
  if (applied_) fromRight.push_back(new wxButton(this, kApply, "&Apply", wxDefaultPosition, wxSize(width, -1)));
  fromRight.push_back(cancel);
  fromRight.push_back(new wxButton(this, kOkay, "&Okay", wxDefaultPosition, wxSize(width, -1)));
  // The buttons are laid out leftwards, 20 pixels apart. With a width of 75 and a callback,
  // "&Apply" starts at 405, "&Cancel" at 310 and "&Okay" at 215; without one, "&Cancel" starts at
  // 415 and "&Okay" at 320.
  int x = 5 + 485 - (applied_ ? 10 : 0);
  for (wxButton *button : fromRight) {
    x -= width;
    button->SetSize(x, tabBottom + 10, width, -1);
    x -= 20;
  }
  SetClientSize(500, tabBottom + fromRight.back()->GetSize().GetHeight() + 25);
  tabs_->SetSelection(tab == 2 ? 1 : 0);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
    apply();
    finish(false);
  }, kOkay);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
    apply();
    // From here on a cancel returns to the filters just applied, not to those present when the
    // dialog opened.
    filters_->takeSnapshot();
  }, kApply);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { finish(true); }, kCancel);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &) { finish(true); });
  // The size has to be final before the dialog is placed, and the handlers bound before ShowModal,
  // which returns only once finish has ended it.
  place(this, parent);
  ShowModal();
}

// Both pages are stored before the callback runs, so the callback finds the new settings in place.
int GraphicalSettingsDialog::apply() {
  viewOptions_->save(project_);
  filters_->saveEnabled();
  if (applied_) applied_(this);
  return 1;
}

// Every way out stores the selected tab and the dialog's place; the close box cancels like "&Cancel".
void GraphicalSettingsDialog::finish(bool cancelled) {
  // A second way out, such as the close box after a button, must not store the place or call
  // EndModal again.
  if (closed_) return;
  closed_ = true;
  if (cancelled) {
    viewOptions_->revert();
    // Restoring removes and adds every filter, and each of those changes redraws the open graphs,
    // so an untouched page skips it.
    if (filters_->modified()) filters_->restoreSnapshot();
  }
  // Stored counting from 1, the same numbering as the constructor's tab argument.
  if (project_ && project_->preferences)
    project_->preferences->setInt("GRAPHICS_SETTINGS", "tab", tabs_->GetSelection() + 1);
  if (WindowManager::instance()) WindowManager::instance()->rememberDialog("dialogBox", this);
  EndModal(cancelled ? wxID_CANCEL : wxID_OK);
}

// ---- the filter dialog ----

GraphicFilterDialog::GraphicFilterDialog(wxWindow *parent, FiltersPanel *owner, const wxFont *font, int index,
                                         int action, int criterion, const char *text)
    : wxDialog(parent, wxID_ANY, "Graphic Filter", wxPoint(300, 300), wxSize(500, 400)), owner_(owner),
      index_(index) {
  auto *panel = new wxPanel(this);
  if (font) panel->SetFont(*font);
  const int width = GetClientSize().GetWidth() - 15;
  int y = 10;
  guiLabel(panel, "Text:", wxPoint(5, y));
  y += textSize(panel, "Ag").GetHeight() + 2;
  text_ = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(5, y), wxSize(width - 5, -1), wxTE_PROCESS_ENTER);
  y += text_->GetBestSize().GetHeight() + 8;
  guiLabel(panel, "Criteria:", wxPoint(5, y));
  y += textSize(panel, "Ag").GetHeight() + 2;
  criteria_ = new wxChoice(panel, wxID_ANY, wxPoint(5, y), wxSize(width - 5, -1));
  for (int c = 1; c <= 3; ++c) criteria_->Append(Filter::criterionLabel(c));
  y += criteria_->GetBestSize().GetHeight() + 8;
  guiLabel(panel, "Action:", wxPoint(5, y));
  y += textSize(panel, "Ag").GetHeight() + 2;
  actions_ = new wxChoice(panel, wxID_ANY, wxPoint(5, y), wxSize(width - 5, -1));
  for (int a = 1; a <= 3; ++a) actions_->Append(Filter::actionLabel(a));
  y += actions_->GetBestSize().GetHeight() + 15;

  int *criteria = nullptr, *actions = nullptr;
  const char **texts = nullptr;
  const int count = filters_.List(&criteria, &texts, &actions);
  // A row that is no longer in the list is treated like -1, and the dialog then adds a filter.
  const bool existing = index_ >= 0 && index_ < count;
  if (existing) {
    text_->SetValue(wxString::FromUTF8(texts[index_] ? texts[index_] : ""));
    // The choices hold the numbers 1 to 3 at positions 0 to 2; a stored number outside that range
    // shows as the nearest one, so 5 selects position 2.
    criteria_->SetSelection(std::clamp(criteria[index_], 1, 3) - 1);
    actions_->SetSelection(std::clamp(actions[index_], 1, 3) - 1);
  } else {
    // Any number outside 1 to 3, not just 0, falls back to the last choice; a given 2 selects
    // position 1.
    actions_->SetSelection(action >= 1 && action <= 3 ? action - 1 : lastAction);
    criteria_->SetSelection(criterion >= 1 && criterion <= 3 ? criterion - 1 : lastCriterion);
    if (text) text_->SetValue(wxString::FromUTF8(text));
  }
  auto *okay = new wxButton(panel, wxID_OK, "Okay");
  const wxSize size = okay->GetBestSize();
  auto *cancel = new wxButton(panel, wxID_CANCEL, "Cancel", wxDefaultPosition, size);
  const int client = width + 15;
  okay->SetSize(client / 2 - size.GetWidth() - 5, y, size.GetWidth(), size.GetHeight());
  cancel->SetSize(client / 2 + 5, y, size.GetWidth(), size.GetHeight());
  SetClientSize(client, y + size.GetHeight() + 10);
  // The panel is sized by hand because the dialog has only now received its final client size.
  panel->SetSize(GetClientSize());
  SetTitle(existing ? "Modify a Graphic Filter" : "Add a Graphic Filter");
  auto okayPressed = [this] {
    if (apply()) EndModal(wxID_OK);
  };
  // Not skipping the event keeps the toolkit's own handling of wxID_OK from closing the dialog
  // when apply has refused an empty text.
  okay->Bind(wxEVT_BUTTON, [okayPressed](wxCommandEvent &) { okayPressed(); });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { EndModal(wxID_CANCEL); });
  text_->Bind(wxEVT_TEXT_ENTER, [okayPressed](wxCommandEvent &) { okayPressed(); });
  // Enter anywhere acts as "Okay"; any other key goes to the tab handling.
  Bind(wxEVT_CHAR_HOOK, [this, okayPressed](wxKeyEvent &event) {
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) return okayPressed();
    if (!guiHandleTabKey(this, event)) event.Skip();
  });
  place(this, parent);
  text_->SetFocus();
  ShowModal();
  guiDialogShown(this);
}

int GraphicFilterDialog::apply() {
  const std::string text = text_->GetValue().utf8_string();
  // Checked before anything is removed, so a refused modification leaves the old filter in place.
  if (text.empty()) {
    guiMessageBox("Need to enter a name filter", "Warning", wxOK | wxICON_INFORMATION, this);
    return 0;
  }
  int *criteria = nullptr, *actions = nullptr;
  const char **texts = nullptr;
  const int count = filters_.List(&criteria, &texts, &actions);
  // Modifying means removing the old filter and adding a new one. The removal goes by the page's
  // selected row and not by index_; the two agree because the page opens the dialog with its
  // selection and stays blocked meanwhile.
  if (index_ >= 0 && index_ < count && owner_) owner_->removeSelected();
  const int criterion = criteria_->GetSelection(), action = actions_->GetSelection();
  // Positions become numbers again, so position 0 is stored as 1.
  filters_.add(criterion + 1, text.c_str(), action + 1);
  lastCriterion = criterion;
  lastAction = action;
  // Without an owner, as when a graph window opens the editor, there is no list to refresh.
  if (owner_) {
    owner_->fillList();
    owner_->updateButtons();
  }
  return 1;
}

// The settings get no callback and hence no "&Apply". The single-filter dialog uses neither
// project nor preferences, and its action starts at the last one chosen.
void guiGraphicFilterEditor(wxWindow *parent, GuiProject *project, SettingsFile *preferences, const wxFont *font,
                            int criterion, const char *text) {
  if (criterion == 0) GraphicalSettingsDialog(parent, project, font, preferences, nullptr, 2, nullptr);
  else GraphicFilterDialog(parent, nullptr, font, -1, 0, criterion, text);
}
