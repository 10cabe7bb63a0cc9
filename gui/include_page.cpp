// The Include page and its sub-dialogs.
#include "gui/include_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "base/file.h"
#include "base/mem.h"
#include "gui/config_lists.h"
#include "gui/include_replace.h"
#include "gui/message_box.h"
#include "gui/project.h"
#include "gui/project_config.h"
#include "gui/project_settings.h"
#include "gui/toolkit.h"
#include "project/jovial_settings.h"

namespace {

// Edits a list of texts on a page and runs such pages in modal sub-dialogs. A page works on its
// own copy, entries_, whose indexes match the list box rows: an edit changes entries_, refill
// redraws the box, and select restores the highlight and, through onSelect, the buttons. Derived
// pages choose labels and behaviour with a Shape and supply the browsing; the include page adds
// controls that depend on the language. List edits reach the project when apply copies entries_
// back, which a sub-dialog does from its "Okay" handler through store.
enum { kBrowse = 6501, kAdd, kRemove, kUp, kDown, kIgnored, kAutos, kReplace, kOkay, kCancel };
enum { kCLanguage = 1, kFortran = 3, kJovial = 5 };

// Copies the text before memFree releases it, so the caller owns a plain string. Null becomes an
// empty string, on which the onBrowse methods leave the field alone.
std::string taken(char *text) {
  std::string value = text ? text : "";
  memFree(text, "IncludePage");
  return value;
}

// The six C/C++ switches, top to bottom, with the project member each shows.
struct Switch {
  const char *label;
  int GuiProject::*member;
};
// The index here is also the index in switches_: the constructor creates the boxes in this order
// and apply pairs them by position. After reordering, kAddFound and kAddFoundSystem must be
// adjusted.
const Switch kSwitches[] = {
    {"Prompt for missing includes", &GuiProject::warnMissingInclude},
    {"Include Cache", &GuiProject::cacheInclude},
    {"Add found include files to source list", &GuiProject::addFoundInclude},
    {"Add found system include files to source list", &GuiProject::addFoundSysInclude},
    {"Search for include files among project files", &GuiProject::lazyInclude},
    {"Treat system includes as user includes", &GuiProject::systemAsUserInclude},
};
constexpr size_t kAddFound = 2, kAddFoundSystem = 3;

}  // namespace

// Creates the controls without placing them; derived constructors fill the list and then call
// layOut. A virtual call made in here would not reach their overrides.
IncludeListPage::IncludeListPage(wxWindow *parent, GuiProject *project, const wxFont &font, const Shape &shape)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"),
      project_(project),
      shape_(shape) {
  SetFont(font);
  listLabel_ = guiLabel(this, shape.listLabel, wxDefaultPosition);
  list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(200, 180), 0, nullptr, wxLB_SINGLE,
                        wxDefaultValidator, "listBox");
  fieldLabel_ = guiLabel(this, shape.fieldLabel, wxDefaultPosition);
  field_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER, wxDefaultValidator,
                          "Includetext");
  const wxSize text = GetTextExtent("Move Down");
  const wxSize button(text.GetWidth() + 6 + 20, text.GetHeight() + 4 + 16);  // the label with the toolkit's border
  browse_ = new wxButton(this, kBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  add_ = new wxButton(this, kAdd, "Add", wxDefaultPosition, button);
  remove_ = new wxButton(this, kRemove, "Remove", wxDefaultPosition, button);
  if (shape.moves) {
    up_ = new wxButton(this, kUp, "Move Up", wxDefaultPosition, button);
    down_ = new wxButton(this, kDown, "Move Down", wxDefaultPosition, button);
    up_->Disable();
    down_->Disable();
  }
  if (shape.removeDisabled) remove_->Disable();
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &) { onSelect(); });
  field_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent &) { onAdd(); });
  // Clicks propagate from the buttons to the page, which tells them apart by id. The move ids are
  // bound even for shapes without those buttons.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { onBrowse(); }, kBrowse);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { onAdd(); }, kAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { onRemove(); }, kRemove);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { onMove(true); }, kUp);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { onMove(false); }, kDown);
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
}

// Loading is not an edit, so modified is left alone. Sorting comes before refill to keep row n of
// the box equal to entries_[n].
void IncludeListPage::setEntries(const std::vector<std::string> &entries) {
  entries_ = entries;
  if (shape_.sorted) std::sort(entries_.begin(), entries_.end());
  refill();
  select(-1);
}

void IncludeListPage::refill() {
  list_->Clear();
  for (const std::string &entry : entries_) list_->Append(wxString::FromUTF8(entry));
}

// Any row outside the list, such as -1, clears the highlight. SetSelection sends no event, so
// onSelect has to be called directly to update the field and buttons.
void IncludeListPage::select(int row) {
  if (row >= 0 && size_t(row) < entries_.size()) {
    list_->SetSelection(row);
    list_->SetFirstItem(row);
  } else {
    list_->SetSelection(wxNOT_FOUND);
  }
  onSelect();
}

void IncludeListPage::onSelect() {
  const int row = list_->GetSelection();
  const bool selected = row != wxNOT_FOUND && size_t(row) < entries_.size();
  if (selected) field_->SetValue(wxString::FromUTF8(entries_[size_t(row)]));
  if (shape_.removeDisabled) remove_->Enable(selected && removable(entries_[size_t(row)]));
  if (shape_.moves) {
    const GuiMoveButtons moves = guiListMoveButtons(int(entries_.size()), selected ? row : -1);
    up_->Enable(moves.up);
    down_->Enable(moves.down);
  }
}

// Serves both "Add" and Enter in the field. A negative row from guiListAdd ends the attempt with
// nothing changed on the page. A valid row with added still false means that nothing new went in:
// the row is selected and modified keeps its value.
void IncludeListPage::onAdd() {
  const std::string typed = field_->GetValue().utf8_string();
  const std::string text = shape_.fileNames ? guiIncludeFileName(typed) : typed;
  bool added = false;
  const int row = guiListAdd(entries_, text, &added, shape_.sorted);
  if (row < 0) return;
  if (added) {
    modified = 1;
    refill();
    if (shape_.clearOnAdd) field_->Clear();
  }
  select(row);
}

void IncludeListPage::onRemove() {
  const int row = list_->GetSelection();
  // removable is asked again because a shape without removeDisabled leaves the button enabled,
  // even with no row selected.
  if (row == wxNOT_FOUND || size_t(row) >= entries_.size() || !removable(entries_[size_t(row)])) return;
  modified = 1;
  // A negative result means no row is left to select; the field is then cleared here, because
  // onSelect keeps its text.
  const int next = guiListRemove(entries_, row);
  refill();
  if (next < 0) field_->Clear();
  select(next);
}

void IncludeListPage::onMove(bool up) {
  const int row = list_->GetSelection();
  if (row == wxNOT_FOUND) return;
  modified = 1;
  const int moved = guiListMove(entries_, row, up);
  refill();
  select(moved);
}

std::string IncludeListPage::startEntry() const {
  std::string start = field_->GetValue().utf8_string();
  if (start.empty() && !entries_.empty()) {
    // Without a selection the first entry serves; the test above ensures that there is one.
    const int row = list_->GetSelection();
    start = entries_[row == wxNOT_FOUND ? 0 : size_t(row)];
  }
  return start;
}

void IncludeListPage::layOut() { layOutList(GetClientSize().GetWidth(), GetClientSize().GetHeight()); }

// The 50 covers the margins and the gap. With w 400 and a button 90 wide, the list is 260 wide and
// spans 10 to 270; the button column runs from 290 to 380.
void IncludeListPage::layOutList(int w, int h) {
  const wxSize button = add_->GetSize(), dots = browse_->GetBestSize();
  const int labelHeight = listLabel_->GetSize().GetHeight(), fieldHeight = field_->GetBestSize().GetHeight();
  const int listWidth = std::max(w - button.GetWidth() - 50, 40);
  // Tall enough for the right-hand column: "Remove", the two moves, then "Add" level with the field.
  const int rightColumn = button.GetHeight() + 10 + (up_ ? 3 : 1) * (button.GetHeight() + 10);
  // With h 300, a label 16 high and a field 24 high this gives 225, so the field spans 258 to 282.
  // On a short page rightColumn wins and the controls extend past h.
  const int listHeight = std::max(h - labelHeight - fieldHeight - 35, rightColumn);
  listLabel_->SetSize(10, 5, listLabel_->GetSize().GetWidth(), labelHeight);
  list_->SetSize(10, 5 + labelHeight + 2, listWidth, listHeight);
  const int fieldY = 5 + labelHeight + 2 + listHeight + 10, labelWidth = fieldLabel_->GetSize().GetWidth();
  fieldLabel_->SetSize(10, fieldY + (fieldHeight - fieldLabel_->GetSize().GetHeight()) / 2, labelWidth,
                       fieldLabel_->GetSize().GetHeight());
  field_->SetSize(15 + labelWidth, fieldY, std::max(listWidth - labelWidth - dots.GetWidth() - 10, 20), fieldHeight);
  browse_->SetSize(10 + listWidth - dots.GetWidth(), fieldY, dots.GetWidth(), fieldHeight);
  const int column = 10 + listWidth + 20;
  remove_->Move(column, 5 + labelHeight + 2 + button.GetHeight() + 10);
  if (up_) up_->Move(column, remove_->GetPosition().y + button.GetHeight() + 10);
  if (down_) down_->Move(column, up_->GetPosition().y + button.GetHeight() + 10);
  add_->Move(column, fieldY);
}

// The base class needs its Shape first, so the language is read from the parameter. The two shapes
// differ only in their labels.
IncludePage::IncludePage(wxWindow *parent, GuiProject *project, const wxFont &font)
    : IncludeListPage(parent, project, font,
                      project && project->languageKind == kJovial
                          ? Shape{"Current !Copy Directories", "!Copy Directory:", true, false, false, false, true}
                          : Shape{"Current Include Directories", "Include Directory:", true, false, false, false, true}),
      font_(font) {
  // Kind 0 matches no language, so a null project skips the blocks that dereference it.
  const int kind = project ? project->languageKind : 0;
  if (kind == kCLanguage) {
    for (const Switch &item : kSwitches) {
      auto *box = new wxCheckBox(this, wxID_ANY, item.label);
      box->SetValue(project->*item.member != 0);
      switches_.push_back(box);
      box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) { modified = 1; });
    }
    // wxWidgets tries the latest binding first and goes on to the earlier one only after Skip.
    // This handler therefore replaces the one from the loop and must set modified itself.
    switches_[kAddFound]->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &event) {
      modified = 1;
      switches_[kAddFoundSystem]->Enable(event.IsChecked());
    });
    // SetValue sends no event, so the starting state is set here.
    switches_[kAddFoundSystem]->Enable(switches_[kAddFound]->GetValue());
    ignored_ = new wxButton(this, kIgnored, "Configure Ignored Includes");
    autos_ = new wxButton(this, kAutos, "Configure Auto Includes");
  }
  if (kind == kCLanguage || kind == kFortran) replace_ = new wxButton(this, kReplace, "Configure Replacement Text");
  if (kind == kJovial) {
    copyRelations_ = new wxCheckBox(this, wxID_ANY, "Expand copy file references");
    int value = 0;
    jovProjGetCopyRelations(&value);
    copyRelations_->SetValue(value != 0);
    copyRelations_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) { modified = 1; });
  }
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { openIgnoreIncludes(); }, kIgnored);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { openAutoIncludes(); }, kAutos);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { openIncludeReplace(); }, kReplace);
  reload(project);
  layOut();
}

// Protects entries that the project reports through isMsvcInclude from "Remove" only; onMove does
// not ask. Without a project, entries are removable.
bool IncludePage::removable(const std::string &entry) const {
  return !project_ || !project_->isMsvcInclude(entry.c_str());
}

// Discards list edits not yet applied, but leaves the switches and modified as they are. Null
// changes nothing, which the constructor relies on.
void IncludePage::reload(GuiProject *project) {
  if (!project) return;
  project_ = project;
  setEntries(project->includes);
}

void IncludePage::apply(GuiProject *project) {
  project->includes = entries_;
  if (project->languageKind == kCLanguage) {
    // Must come before the group calls below, which read the members set here.
    for (size_t i = 0; i < switches_.size(); i++) project->*kSwitches[i].member = switches_[i]->GetValue() ? 1 : 0;
    // The two store members have no box on this page; their current values are passed along with
    // cacheInclude.
    project->setGroupValues(GuiGroup::AnalyzeRefs,
                            {project->cacheInclude, project->storeLocalObjectRefs, project->storeParameterRefs});
    project->setGroupValues(GuiGroup::IncludeOptions, {project->lazyInclude, project->systemAsUserInclude,
                                                        project->addFoundInclude, project->addFoundSysInclude});
    project->setSetting(GuiKey::C_WarnMissingInclude, project->warnMissingInclude);
  }
  if (copyRelations_) jovProjSetCopyRelations(copyRelations_->GetValue() ? 1 : 0);
}

void IncludePage::onBrowse() {
  std::string start = startEntry();
  // Reached when the field and the list are both empty. The chosen folder goes only into the
  // field; it joins the list when the user presses "Add".
  if (start.empty()) start = filCwd() ? filCwd() : ".";
  const std::string chosen = taken(guiBrowseForFolder(GetParent(), start.c_str()));
  if (!chosen.empty()) field_->SetValue(wxString::FromUTF8(chosen));
}

wxButton *IncludePage::button(const char *label) const {
  for (wxButton *b : {ignored_, autos_, replace_})
    if (b && b->GetLabel() == label) return b;
  return nullptr;
}

// Offsets the sub-dialog from the configuration dialog: one at (200, 100) gives (250, 150).
// Without an open one, the position is (50, 50).
wxPoint IncludePage::subDialogPosition() const {
  ProjectConfigDialog *dialog = ProjectConfigDialog::open();
  return dialog ? dialog->GetPosition() + wxPoint(50, 50) : wxPoint(50, 50);
}

// The declaration does all the work: the constructor runs the dialog modally and returns once it
// is closed, and the local object then goes out of scope. The next two methods work alike.
void IncludePage::openIncludeReplace() {
  const wxPoint at = subDialogPosition();
  IncludeReplaceDialog dialog(wxGetTopLevelParent(const_cast<IncludePage *>(this)), project_, &font_, at.x, at.y);
}

void IncludePage::openIgnoreIncludes() {
  const wxPoint at = subDialogPosition();
  IgnoreIncludesDialog dialog(wxGetTopLevelParent(this), project_, &font_, at.x, at.y);
}

void IncludePage::openAutoIncludes() {
  const wxPoint at = subDialogPosition();
  AutoIncludesDialog dialog(wxGetTopLevelParent(this), project_, &font_, at.x, at.y);
}

// Works upwards, with bottom as the lower limit of the free space. For a C/C++ page with h 600,
// configure buttons 25 high and boxes 20 high, the buttons land at 565, 530 and 495, the six boxes
// start at 365, and the list part gets the top 355.
void IncludePage::layOut() {
  const wxSize size = GetClientSize();
  // The page is laid out for at least 17 (C/C++) or 9 times the height of "Add", twice its width.
  const wxSize button = add_->GetSize();
  const int w = std::max(size.GetWidth(), 2 * button.GetWidth());
  const int h = std::max(size.GetHeight(), (switches_.empty() ? 9 : 17) * button.GetHeight());
  // Below the list, from the bottom up: the configure buttons, then the switches.
  int bottom = h - 10;
  int widest = 0;
  for (wxButton *b : {replace_, autos_, ignored_})
    if (b) widest = std::max(widest, b->GetBestSize().GetWidth());
  for (wxButton *b : {replace_, autos_, ignored_}) {
    if (!b) continue;
    const int height = b->GetBestSize().GetHeight();
    bottom -= height;
    b->SetSize(10, bottom, widest, height);
    bottom -= 10;
  }
  if (copyRelations_) {
    bottom -= copyRelations_->GetBestSize().GetHeight();
    copyRelations_->SetSize(10, bottom, copyRelations_->GetBestSize().GetWidth(), -1);
    bottom -= 10;
  }
  if (!switches_.empty()) {
    const int boxHeight = switches_[0]->GetBestSize().GetHeight();
    bottom -= boxHeight * int(switches_.size());
    for (size_t i = 0; i < switches_.size(); i++)
      switches_[i]->SetSize(i == kAddFoundSystem ? 25 : 10, bottom + int(i) * boxHeight,
                            switches_[i]->GetBestSize().GetWidth(), boxHeight);
    bottom -= 10;
  }
  // The list part may still take more height than it is given, since layOutList has a minimum of
  // its own.
  layOutList(w, std::max(bottom, 100));  // above them, in the part of the page they leave
}

namespace {

const IncludeListPage::Shape kIgnoreShape = {"Currently Ignored Include Files", "File:", false, true, true, true,
                                             false};
const IncludeListPage::Shape kAutoShape = {"Current Auto Include Files", "File:", true, false, false, true, true};

}  // namespace

// setEntries sorts the copy, so "Okay" stores the names in sorted order even when nothing was
// edited.
IgnoreIncludesPage::IgnoreIncludesPage(wxWindow *parent, GuiProject *project, const wxFont &font)
    : IncludeListPage(parent, project, font, kIgnoreShape) {
  setEntries(project ? project->ignoredMissingIncludes : std::vector<std::string>());
  layOut();
}

void IgnoreIncludesPage::apply(GuiProject *project) { project->ignoredMissingIncludes = entries_; }

void IgnoreIncludesPage::onBrowse() {
  const std::string start = startEntry();
  const std::string chosen =
      taken(guiFileSelector(this, "Ingore Include File", start.c_str(), nullptr, "*.*", wxFD_OPEN));
  if (!chosen.empty()) field_->SetValue(wxString::FromUTF8(guiIncludeFileName(chosen)));
}

AutoIncludesPage::AutoIncludesPage(wxWindow *parent, GuiProject *project, const wxFont &font)
    : IncludeListPage(parent, project, font, kAutoShape) {
  setEntries(project ? project->autoIncludes : std::vector<std::string>());
  layOut();
}

void AutoIncludesPage::apply(GuiProject *project) { project->autoIncludes = entries_; }

void AutoIncludesPage::onBrowse() {
  const std::string start = startEntry();
  const std::string chosen = taken(guiFileSelector(this, "Auto Include File", start.c_str(), nullptr, "*.*", wxFD_OPEN));
  if (!chosen.empty()) field_->SetValue(wxString::FromUTF8(chosen));
}

// Builds the frame without a page and does not show it. Derived constructors call run themselves,
// because store is pure virtual here and its override is not in effect until the derived
// constructor runs.
IncludeSubDialog::IncludeSubDialog(wxWindow *parent, const char *title, const wxFont *font, int x, int y)
    : wxDialog(parent, wxID_ANY, title, wxPoint(x, y), wxSize(450, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
               "dialog") {
  panel_ = new wxPanel(this);
  panel_->SetFont(font ? *font : guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL));
  cancel_ = new wxButton(panel_, kCancel, "Cancel");
  okay_ = new wxButton(panel_, kOkay, "Okay");
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
    store();
    if (ProjectConfigDialog *dialog = ProjectConfigDialog::open()) dialog->changed = 1;
    if (project_) project_->setReparseAll(1);
    EndModal(wxID_OK);
  }, kOkay);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { EndModal(wxID_CANCEL); }, kCancel);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &) { EndModal(wxID_CANCEL); });
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
}

void IncludeSubDialog::run(wxWindow *page) {
  page_ = page;
  layOut();
  ShowModal();
}

void IncludeSubDialog::layOut() {
  // With a client area of 450 by 280 and both buttons 80 by 30, "Okay" spans 140 to 220, "Cancel"
  // starts at 230, both at y 240, and the page gets the top 230.
  const wxSize size = GetClientSize();
  panel_->SetSize(size);
  const wxSize okay = okay_->GetBestSize(), cancel = cancel_->GetBestSize();
  const int centre = size.GetWidth() / 2, y = size.GetHeight() - okay.GetHeight() - 10;
  okay_->SetSize(centre - okay.GetWidth() - 5, y, okay.GetWidth(), okay.GetHeight());
  cancel_->SetSize(centre + 5, y, cancel.GetWidth(), cancel.GetHeight());
  // A size event can arrive before run has set page_.
  if (page_) page_->SetSize(0, 0, size.GetWidth(), std::max(size.GetHeight() - okay.GetHeight() - 20, 1));
}

IgnoreIncludesDialog::IgnoreIncludesDialog(wxWindow *parent, GuiProject *project, const wxFont *font, int x, int y)
    : IncludeSubDialog(parent, "Ignore Includes", font, x, y) {
  // Must precede run: "Okay" calls store, which uses project_, while run is still executing.
  project_ = project;
  run(new IgnoreIncludesPage(panel(), project, panel()->GetFont()));
}

void IgnoreIncludesDialog::store() { static_cast<IgnoreIncludesPage *>(page())->apply(project_); }

AutoIncludesDialog::AutoIncludesDialog(wxWindow *parent, GuiProject *project, const wxFont *font, int x, int y)
    : IncludeSubDialog(parent, "Auto Includes", font, x, y) {
  project_ = project;
  run(new AutoIncludesPage(panel(), project, panel()->GetFont()));
}

void AutoIncludesDialog::store() { static_cast<AutoIncludesPage *>(page())->apply(project_); }

IncludeReplaceDialog::IncludeReplaceDialog(wxWindow *parent, GuiProject *project, const wxFont *font, int x, int y)
    : IncludeSubDialog(parent, "Include Replace", font, x, y) {
  project_ = project;
  const wxFont shown = panel()->GetFont();
  run(new IncludeReplacePage(panel(), project, &shown));
}

void IncludeReplaceDialog::store() { static_cast<IncludeReplacePage *>(page())->apply(project_); }
