// The report step and the code sets dialog. Moving, renaming and deleting
// code sets store the choice at once; "All Source" is stored with the next
// such change or with "Save", and "Cancel" undoes nothing already stored.
#include "gui/report_panel.h"

#include <strings.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>

#include "base/mem.h"
#include "gui/code_set_editor.h"
#include "gui/message_box.h"
#include "gui/project_panel.h"
#include "gui/prompts.h"
#include "gui/toolkit.h"
#include "gui/window_manager.h"
#include "project/c_publisher_settings.h"
#include "project/code_sets.h"

namespace {

// Lets the user tick reports and pick code sets, keeping the choices in the project settings. The
// report panel builds one checkbox row per report from the settings and writes the ticks back on
// request; until it is given a project, its configure buttons do nothing. The code sets window
// wraps a choice panel whose two lists are filled from the settings and the existing sets. Its
// moves, renames and deletions change the lists, store them, and run a callback that updates the
// wizard step. One file-wide pointer keeps a second code sets window from opening.
enum { kCodeSets = 5001, kToc, kFirstCheck = 5100, kFirstConfigure = 5200 };
// kAdd to kDelete must stay consecutive and in the order of the button labels: the choice panel
// numbers its buttons kAdd + i and binds the handlers by these names.
enum { kAdd = 5301, kRemove, kNew, kModify, kRename, kDelete, kAvailable, kSelected, kAll, kSave, kCancel };

// Set by the frame's constructor and cleared by cancel(), so it is null whenever a new frame may
// be opened.
CodeSetsFrame *openFrame = nullptr;

// The void pointer must come from a ProjectPanelHost pointer, as configureCodeSets passes it; the
// cast back is unchecked.
void stepChanged(void *host) { static_cast<ProjectPanelHost *>(host)->updateStep(); }

std::vector<std::string> rowsOf(wxListBox *list) {
  std::vector<std::string> rows;
  for (unsigned i = 0; i < list->GetCount(); i++) rows.push_back(list->GetString(i).utf8_string());
  return rows;
}

void setRows(wxListBox *list, const std::vector<std::string> &rows) {
  list->Clear();
  for (const std::string &row : rows) list->Append(wxString::FromUTF8(row));
}

bool sameName(const std::string &a, const std::string &b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

// --- the report step ---

ReportPanel::ReportPanel(wxWindow *parent, ProjectPanelHost *host) : wxPanel(parent), host_(host) {
  codeSetsLabel_ = new wxStaticText(this, wxID_ANY, "Select optional code sets", wxPoint(10, 10));
  codeSets_ = new wxButton(this, kCodeSets, "Configure...");
  reportsLabel_ = new wxStaticText(this, wxID_ANY, "Select Reports");
  tocLabel_ = new wxStaticText(this, wxID_ANY, "Table Of Contents");
  toc_ = new wxButton(this, kToc, "Configure...");
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { configureCodeSets(); }, kCodeSets);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { configureToc(); }, kToc);
  layOut();
}

// May be called again: the old rows are destroyed and new ones made from the settings, so ticks
// not yet stored are lost. checks_ and buttons_ stay parallel, both indexed by report row.
void ReportPanel::buildReportList(GuiProject *project) {
  project_ = project;
  for (wxCheckBox *check : checks_) check->Destroy();
  for (wxButton *button : buttons_)
    if (button) button->Destroy();
  checks_.clear();
  buttons_.clear();
  const char **titles = nullptr;
  int *flags = nullptr, count = 0;
  cProjGetFvReports(&titles, &flags, &count);
  // The variable only has to exist, even with an empty value. Without it the API row is hidden but
  // still created, so later rows keep their indexes and storeReportChoices writes its flag back as
  // it was.
  const bool apiDoc = getenv("ZOT_APIDOC") != nullptr;
  for (int row = 0; row < count; row++) {
    auto *check = new wxCheckBox(this, kFirstCheck + row, wxString::FromUTF8(titles[row]));
    check->SetValue(flags[row] != 0);
    check->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) { host_->updateStep(); });
    if (row == GUI_REPORT_APIDOC_ROW && !apiDoc) check->Hide();
    checks_.push_back(check);
    wxButton *configure = nullptr;
    // The settings decide the number of rows, while openers has GUI_REPORT_ROWS places, so the
    // range test must come first. A row past the end, or one with a null opener such as the last,
    // gets a checkbox and a null button.
    if (row < GUI_REPORT_ROWS && openers[row]) {
      configure = new wxButton(this, kFirstConfigure + row, "Configure...");
      configure->Bind(wxEVT_BUTTON, [this, row](wxCommandEvent &) { configureRow(row); });
      if (!check->IsShown()) configure->Hide();
    }
    buttons_.push_back(configure);
  }
  layOut();
}

void ReportPanel::layOut() {
  for (wxStaticText *label : {codeSetsLabel_, reportsLabel_, tocLabel_})  // in the font the panel got since
    label->SetSize(label->GetTextExtent(label->GetLabel()) + wxSize(4, 2));
  const int l = codeSetsLabel_->GetSize().GetHeight();
  int widest = std::max(codeSetsLabel_->GetSize().GetWidth(), tocLabel_->GetSize().GetWidth());
  for (wxCheckBox *check : checks_) widest = std::max(widest, check->GetBestSize().GetWidth());
  // One column serves all the configure buttons: 15 for the left margin, the widest text, then a
  // gap of 25. Hidden checkboxes count towards the width as well.
  const int x = 15 + widest + 25;
  codeSets_->SetSize(x, 8, codeSets_->GetBestSize().GetWidth(), codeSets_->GetBestSize().GetHeight());
  reportsLabel_->SetPosition(wxPoint(10, l + 30));
  tocLabel_->SetPosition(wxPoint(15, 2 * l + 49));
  toc_->SetSize(x, 2 * l + 45, toc_->GetBestSize().GetWidth(), l + 8);
  int y = 3 * l + 60;
  for (size_t row = 0; row < checks_.size(); row++) {
    if (!checks_[row]->IsShown()) continue;  // takes no room
    const wxSize size = checks_[row]->GetBestSize();
    checks_[row]->SetSize(15, y, size.GetWidth(), size.GetHeight());
    // The button sticks out 4 above and below its checkbox. With a checkbox 20 high at y 114, the
    // button covers 110 to 138, and the next row's button starts at 140.
    if (buttons_[row]) buttons_[row]->SetSize(x, y - 4, buttons_[row]->GetBestSize().GetWidth(), size.GetHeight() + 8);
    y += size.GetHeight() + 10;
  }
}

void ReportPanel::storeReportChoices() {
  std::vector<std::string> titles;
  std::vector<const char *> pointers;
  std::vector<int> flags;
  for (wxCheckBox *check : checks_) {
    titles.push_back(check->GetLabel().utf8_string());
    flags.push_back(check->GetValue() ? 1 : 0);
  }
  // Pointers are taken only once titles is complete: a push_back that reallocates can move the
  // strings and leave earlier c_str() pointers dangling.
  for (const std::string &title : titles) pointers.push_back(title.c_str());
  cProjSetFvReports(pointers.data(), flags.data(), int(flags.size()));
}

int ReportPanel::anyReportChosen() const {
  for (wxCheckBox *check : checks_)
    if (check->GetValue()) return 1;
  return 0;
}

void ReportPanel::configureRow(int row) {
  // Public and callable with any number, so the range is tested before openers is read.
  if (!project_ || row < 0 || row >= GUI_REPORT_ROWS || !openers[row]) return;
  const wxFont font = host_->applicationFont();
  openers[row](host_->frame(), project_, &font);
}

void ReportPanel::configureToc() {
  if (!project_ || !tocOpener) return;
  const wxFont font = host_->applicationFont();
  tocOpener(host_->frame(), project_, &font);
}

void ReportPanel::configureCodeSets() {
  if (!project_) return;
  if (CodeSetsFrame::open()) {
    CodeSetsFrame::open()->Raise();
    return;
  }
  const wxFont font = host_->applicationFont();
  // The frame outlives this call and the local font, which works because its constructor applies
  // the font and the choice panel keeps a copy. No pointer is kept here; the frame destroys itself
  // in cancel().
  new CodeSetsFrame(host_->frame(), project_, &font, stepChanged, host_);
}

// --- the code set choice ---

CodeSetChoicePanel::CodeSetChoicePanel(wxWindow *parent, GuiProject *project, const wxFont &font,
                                       void (*changed)(void *), void *data)
    : wxPanel(parent), project_(project), font_(font), changed_(changed), data_(data) {
  SetFont(font_);
  all_ = new wxCheckBox(this, kAll, "All Source", wxPoint(15, 5));
  availableLabel_ = new wxStaticText(this, wxID_ANY, "Available Code Sets");
  selectedLabel_ = new wxStaticText(this, wxID_ANY, "Selected Code Sets");
  available_ = new wxListBox(this, kAvailable, wxDefaultPosition, wxSize(100, 100), 0, nullptr, wxLB_SINGLE,
                             wxDefaultValidator, "Available Code Sets");
  selected_ = new wxListBox(this, kSelected, wxDefaultPosition, wxSize(100, 100), 0, nullptr, wxLB_SINGLE,
                            wxDefaultValidator, "Selected Code Sets");
  const char *labels[] = {"Add >>>", "<<< Remove", "New...", "Modify...", "Rename...", "Delete"};
  for (int i = 0; i < 6; i++) buttons_.push_back(new wxButton(this, kAdd + i, labels[i]));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { add(); }, kAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { removeSelected(); }, kRemove);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { newSet(); }, kNew);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { modify(); }, kModify);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { rename(); }, kRename);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { remove(); }, kDelete);
  all_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) { updateButtons(); });
  available_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &event) { click(available_, event.GetSelection()); });
  selected_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &event) { click(selected_, event.GetSelection()); });
  // Bound after the buttons exist, since layOut reads buttons_[0]. Skip() passes the event on to
  // the toolkit's own size handling.
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
  // Starting from 1 leaves "All Source" ticked if the call stores nothing.
  int all = 1;
  cProjGetFvCollectionsAll(&all);
  all_->SetValue(all != 0);
  const int buttonHeight = buttons_[0]->GetBestSize().GetHeight();
  // Eight button steps for six buttons: layOut leaves one empty step at the top and one before
  // "New...". With a checkbox 20 high and buttons 28 high this is 20 + 15 + 8 * 33 + 10 = 309.
  height_ = all_->GetBestSize().GetHeight() + 15 + 8 * (buttonHeight + 5) + 10;
  fill();
}

wxButton *CodeSetChoicePanel::button(const char *label) const {
  for (wxButton *b : buttons_)
    if (b->GetLabel() == label) return b;
  return nullptr;
}

void CodeSetChoicePanel::layOut() {
  const wxSize size = GetClientSize();
  int buttonWidth = 0;
  for (wxButton *b : buttons_) buttonWidth = std::max(buttonWidth, b->GetBestSize().GetWidth());
  const int buttonHeight = buttons_[0]->GetBestSize().GetHeight();
  const int y0 = all_->GetBestSize().GetHeight() + 15, l = availableLabel_->GetBestSize().GetHeight();
  // The 50 is the left margin of 15, two gaps of 5 and 25 on the right. A client width of 440 with
  // buttons 90 wide gives lists of 150: 15 to 165, buttons 170 to 260, second list 265 to 415.
  const int width = (size.GetWidth() - buttonWidth - 50) / 2, height = size.GetHeight() - 10 - (y0 + l + 2);
  // Too small for usable lists, so the controls keep their last places.
  if (width < 20 || height < 40) return;
  availableLabel_->SetPosition(wxPoint(15, y0));
  available_->SetSize(15, y0 + l + 2, width, height);
  const int buttonsX = 15 + width + 5;
  selectedLabel_->SetPosition(wxPoint(buttonsX + buttonWidth + 5, y0));
  selected_->SetSize(buttonsX + buttonWidth + 5, y0 + l + 2, width, height);
  int y = y0 + buttonHeight + 5;
  for (size_t i = 0; i < buttons_.size(); i++) {
    if (i == 2) y += buttonHeight + 5;  // an empty step before "New..."
    buttons_[i]->SetSize(buttonsX, y, buttonWidth, buttonHeight);
    y += buttonHeight + 5;
  }
}

std::vector<std::string> CodeSetChoicePanel::selectedNames() const { return rowsOf(selected_); }

// Rebuilds both lists from the settings, not from what they show, so a change to the selected list
// must be stored before this runs or it is undone. Selections are lost too, and updateButtons then
// greys out the buttons that need one.
void CodeSetChoicePanel::fill() {
  const char **stored = nullptr;
  int count = 0;
  std::vector<std::string> chosen;
  if (cProjGetFvCollectionsSelected(&stored, &count) == 0 && stored)
    for (int i = 0; i < count; i++) chosen.emplace_back(stored[i]);
  const char **names = nullptr;
  const int sets = Collection::ListCollections(&names);
  std::vector<std::string> free;
  for (int i = 0; i < sets; i++) {
    const std::string name = names[i];
    // Case is ignored, so a set stored as "core" keeps "Core" out of the available list. A stored
    // name without an existing set still shows as selected.
    if (std::none_of(chosen.begin(), chosen.end(), [&](const std::string &c) { return sameName(c, name); }))
      free.push_back(name);
  }
  setRows(selected_, chosen);
  setRows(available_, free);
  updateButtons();
}

// Writes both settings even when it returns 0, and keeps the selected names while "All Source" is
// ticked, so unticking it brings them back into use.
int CodeSetChoicePanel::store() {
  cProjSetFvCollectionsAll(all_->GetValue() ? 1 : 0);
  const std::vector<std::string> names = selectedNames();
  std::vector<const char *> pointers;
  for (const std::string &name : names) pointers.push_back(name.c_str());
  cProjSetFvCollectionsSelected(pointers.data(), int(pointers.size()));
  return all_->GetValue() || !names.empty() ? 1 : 0;
}

void CodeSetChoicePanel::updateButtons() {
  const bool all = all_->GetValue();
  const bool fromAvailable = available_->GetSelection() != wxNOT_FOUND;
  const bool fromSelected = selected_->GetSelection() != wxNOT_FOUND;
  available_->Enable(!all);
  selected_->Enable(!all);
  buttons_[0]->Enable(!all && fromAvailable);
  buttons_[1]->Enable(!all && fromSelected);
  buttons_[2]->Enable(!all);
  // Modify, Rename and Delete work on a row of either list, while Add and Remove need one in their
  // own list.
  for (size_t i = 3; i < 6; i++) buttons_[i]->Enable(!all && (fromAvailable || fromSelected));
  // Runs on every path through here, including the fill() in the constructor, so the callback is
  // first called before the panel's construction ends.
  if (changed_) changed_(data_);
}

void CodeSetChoicePanel::click(wxListBox *list, int row) {
  // Both lists are cleared before the row is set, so at most one row is selected in the two;
  // current() and remove() rely on this. A row of -1 just clears.
  available_->SetSelection(wxNOT_FOUND);
  selected_->SetSelection(wxNOT_FOUND);
  if (row >= 0 && unsigned(row) < list->GetCount()) list->SetSelection(row);
  updateButtons();
}

std::string CodeSetChoicePanel::current() const {
  if (available_->GetSelection() != wxNOT_FOUND) return available_->GetStringSelection().utf8_string();
  if (selected_->GetSelection() != wxNOT_FOUND) return selected_->GetStringSelection().utf8_string();
  return std::string();
}

void CodeSetChoicePanel::add() {
  const int row = available_->GetSelection();
  if (row == wxNOT_FOUND) return;
  const std::string name = available_->GetString(unsigned(row)).utf8_string();
  std::vector<std::string> chosen = selectedNames();
  if (std::find(chosen.begin(), chosen.end(), name) == chosen.end()) {
    chosen.push_back(name);
    // Plain string order puts capitals first: "Zeta" comes before "alpha".
    std::sort(chosen.begin(), chosen.end());
    setRows(selected_, chosen);
    // Only the other list was refilled, so row still names the same entry here.
    available_->Delete(unsigned(row));
  }
  store();
  updateButtons();
}

void CodeSetChoicePanel::removeSelected() {
  const int row = selected_->GetSelection();
  if (row == wxNOT_FOUND) return;
  const std::string name = selected_->GetString(unsigned(row)).utf8_string();
  std::vector<std::string> free = rowsOf(available_);
  if (std::find(free.begin(), free.end(), name) == free.end()) {
    free.push_back(name);
    std::sort(free.begin(), free.end());
    setRows(available_, free);
  }
  // The row goes before store(), which takes the names from this list.
  selected_->Delete(unsigned(row));
  store();
  updateButtons();
}

void CodeSetChoicePanel::newSet() {
  guiCodeSetCreate(wxGetTopLevelParent(this), project_, &font_);
  // Reads the sets again, so that a newly created one shows up as available.
  fill();
}

void CodeSetChoicePanel::modify() {
  const std::string name = current();
  if (!name.empty()) guiCodeSetEdit(wxGetTopLevelParent(this), project_, name.c_str(), &font_);
}

void CodeSetChoicePanel::rename() {
  const std::string old = current();
  if (old.empty()) return;
  char *typed = nullptr;
  int cancelled = 0;
  TextPromptDialog prompt(wxGetTopLevelParent(this), "Rename a code set", ("New name for code set: " + old).c_str(),
                          &typed, &font_, &cancelled);
  const std::string name = typed ? typed : "";
  // The prompt hands over a text even after Cancel, so it is freed before cancelled is looked at.
  memFree(typed, "CodeSetChoicePanel::rename");
  if (cancelled || name.find_first_not_of(' ') == std::string::npos) return;
  // Onto another set would give it the old set's files and lose its own.
  if (!sameName(name, old) && guiCodeSetExists(name)) {
    guiMessageBox("A code set already exists by that name", name.c_str(), wxOK | wxICON_INFORMATION,
                  wxGetTopLevelParent(this));
    return;
  }
  const char **files = nullptr;
  const int count = Collection::ListFiles(old.c_str(), &files, 0);
  // The names are copied so that they no longer depend on the listed array once the old set is
  // deleted. A null array gives an empty list.
  const std::vector<std::string> kept(files, files + (files ? count : 0));
  std::vector<const char *> pointers;
  for (const std::string &file : kept) pointers.push_back(file.c_str());
  // Deleting comes first: if the name was left unchanged, the other order would delete the set
  // just written.
  Collection::Delete(old.c_str());
  Collection::SetFiles(name.c_str(), int(pointers.size()), pointers.data());
  std::vector<std::string> chosen = selectedNames();
  auto at = std::find(chosen.begin(), chosen.end(), old);
  // A selected set keeps its place under the new name. The list has to be changed before store(),
  // which reads it, and stored before fill(), which would otherwise bring back the old name from
  // the settings.
  if (at != chosen.end()) {
    *at = name;
    setRows(selected_, chosen);
    store();
  }
  fill();
}

void CodeSetChoicePanel::remove() {
  const std::string name = current();
  if (name.empty()) return;
  Collection::Delete(name.c_str());
  // Same preference as current(): the available list wins, and the selected list's row is taken
  // only when the other has none. The name found above guarantees that one of them has a
  // selection.
  if (selected_->GetSelection() != wxNOT_FOUND && available_->GetSelection() == wxNOT_FOUND)
    selected_->Delete(unsigned(selected_->GetSelection()));
  else
    available_->Delete(unsigned(available_->GetSelection()));
  // Stored before fill(), or the deleted name would return from the settings as a selected one.
  store();
  fill();
}

// --- the code sets dialog ---

CodeSetsFrame::CodeSetsFrame(wxFrame *parent, GuiProject *project, const wxFont *font, void (*changed)(void *),
                             void *data)
    : wxFrame(parent, wxID_ANY, "Configure: Code Sets", wxDefaultPosition, wxSize(640, 480),
              wxCAPTION | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT) {
  // Set before the choice panel is built, because that panel's constructor already runs the
  // callback, and open() then finds this frame.
  openFrame = this;
  panel_ = new wxPanel(this);
  if (font) panel_->SetFont(*font);
  auto *tabs = new wxNotebook(panel_, wxID_ANY);
  // The notebook must be the panel's parent: layOut reaches the tabs through choice_->GetParent().
  choice_ = new CodeSetChoicePanel(tabs, project, font ? *font : panel_->GetFont(), changed, data);
  tabs->AddPage(choice_, "Select Code Sets");
  save_ = new wxButton(panel_, kSave, "Save");
  cancel_ = new wxButton(panel_, kCancel, "Cancel");
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { save(); }, kSave);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { cancel(); }, kCancel);
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
  const int buttonHeight = save_->GetBestSize().GetHeight();
  // The notebook's size less its client size is the room its tabs and borders take. Of the 50,
  // layOut uses 25 for margins, which leaves 25 to spare.
  SetClientSize(460, choice_->neededHeight() + tabs->GetSize().GetHeight() - tabs->GetClientSize().GetHeight() +
                         buttonHeight + 50);
  if (WindowManager::instance())
    WindowManager::instance()->placeDialog(this, parent);
  else
    CentreOnParent();
  layOut();
  Show();
  // Paired with the call in cancel(), which ends the modal state before the frame goes away.
  guiFrameModal(this, true);
}

CodeSetsFrame *CodeSetsFrame::open() { return openFrame; }

void CodeSetsFrame::layOut() {
  const wxSize size = GetClientSize();
  panel_->SetSize(size);
  const int buttonHeight = save_->GetBestSize().GetHeight();
  const int buttonsY = size.GetHeight() - buttonHeight - 10;
  if (wxWindow *tabs = choice_->GetParent()) tabs->SetSize(5, 5, std::max(size.GetWidth() - 10, 1),
                                                           std::max(buttonsY - 15, 1));
  // At a client width of 460, Save covers 280 to 350 and Cancel 370 to 440.
  save_->SetSize(size.GetWidth() - 180, buttonsY, 70, buttonHeight);
  cancel_->SetSize(size.GetWidth() - 90, buttonsY, 70, buttonHeight);
}

void CodeSetsFrame::save() {
  // With neither "All Source" nor a set chosen, the settings are still written but the window
  // stays open.
  if (!choice_->store()) return;
  cancel();
}

void CodeSetsFrame::cancel() {
  // Cleared at once because Destroy() on a frame is deferred: the object lives on for a while, and
  // configureCodeSets must not raise a closing window. The delay also lets the button handler that
  // led here return normally.
  if (openFrame == this) openFrame = nullptr;
  guiFrameModal(this, false);
  Destroy();
}
