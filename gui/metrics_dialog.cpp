// The metrics dialog. The settings are stored into the project in memory;
// they reach the file with the project's next settings write.
#include "gui/metrics_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "base/file.h"
#include "base/mem.h"
#include "gui/message_box.h"
#include "gui/project.h"
#include "gui/project_settings.h"
#include "gui/report_configure.h"
#include "gui/window_manager.h"

namespace {

// The panel creates its buttons with these ids, and the dialog handles kOkay, kCancel and
// kGenerate by them, so both have to use the same values.
enum { kAdd = 7001, kRemove, kUp, kDown, kOkay, kCancel, kGenerate, kBrowse, kAvailable, kSelected };

// Language kinds of the project object.
enum { kCpp = 1, kAda = 2, kJava = 4 };

}  // namespace

// --- the list rules ---

void guiMetricInsert(std::vector<std::string> &rows, const std::string &name) {
  // Inserts before the first row that isn't less than the name, so sorted rows stay sorted and a
  // duplicate lands before its equal. Rows moved by hand are not sorted again: D put into M, C
  // gives D, M, C.
  auto at = std::find_if(rows.begin(), rows.end(), [&](const std::string &row) { return row >= name; });
  rows.insert(at, name);
}

MetricLists::MetricLists(const std::vector<std::string> &all, const std::vector<std::string> &chosen)
    : selected(chosen) {
  // The available names keep the order of the full list, while the selected ones keep their stored
  // order, even if a name doesn't occur in the full list.
  for (const std::string &name : all)
    if (std::find(chosen.begin(), chosen.end(), name) == chosen.end()) available.push_back(name);
}

// Moves the given rows to the selected list and returns the available row to select next, or -1 if
// none is left. The rows must be valid, distinct indexes. Without rows nothing moves, and the
// first available row is proposed.
int MetricLists::add(const std::vector<int> &rows) {
  if (rows.empty()) return available.empty() ? -1 : 0;
  std::vector<int> sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  for (int row : sorted) guiMetricInsert(selected, available[size_t(row)]);
  // Erasing from the back keeps the smaller indexes valid. The names were copied over beforehand,
  // since the rows refer to the list as it was.
  for (auto at = sorted.rbegin(); at != sorted.rend(); ++at) available.erase(available.begin() + *at);
  if (available.empty()) return -1;
  // Proposes the row before the first one moved, within the remaining list. Rows 1 and 2 of A, B,
  // C, D leave A, D and give row 0; row 3 alone leaves three and gives row 2.
  return std::min(std::max(sorted.front() - 1, 0), int(available.size()) - 1);
}

// The counterpart of add, under the same demands on the rows, but without rows it proposes
// nothing.
int MetricLists::remove(const std::vector<int> &rows) {
  if (rows.empty()) return -1;
  std::vector<int> sorted = rows;
  std::sort(sorted.begin(), sorted.end());
  for (int row : sorted) guiMetricInsert(available, selected[size_t(row)]);
  for (auto at = sorted.rbegin(); at != sorted.rend(); ++at) selected.erase(selected.begin() + *at);
  if (selected.empty()) return -1;
  // Here the row that moved up into the first gap is proposed: removing 1 and 3 of five leaves
  // three and gives row 1, while removing the last row, 4, gives the new last one, 3.
  return std::min(sorted.front(), int(selected.size()) - 1);
}

// Returns where the row is afterwards, so the caller can select it again. The first row and an
// index outside the list come back unchanged, without a swap.
int MetricLists::moveUp(int row) {
  if (row <= 0 || row >= int(selected.size())) return row;
  std::swap(selected[size_t(row)], selected[size_t(row - 1)]);
  return row - 1;
}

// The last row has nothing below it to swap with and stays where it is.
int MetricLists::moveDown(int row) {
  if (row < 0 || row + 1 >= int(selected.size())) return row;
  std::swap(selected[size_t(row)], selected[size_t(row + 1)]);
  return row + 1;
}

MetricButtons guiMetricButtons(int availableChosen, const std::vector<int> &selectedRows, int selectedCount) {
  MetricButtons buttons;
  // Rows chosen in the available list take precedence, so Add is never enabled together with the
  // other three.
  if (availableChosen > 0) {
    buttons.add = true;
  } else if (!selectedRows.empty()) {
    buttons.remove = true;
    const bool one = selectedRows.size() == 1;
    // Moving is offered for exactly one row that has a neighbour in that direction: of three rows,
    // row 0 can only go down and row 2 only up.
    buttons.up = one && selectedRows[0] != 0;
    buttons.down = one && selectedRows[0] != selectedCount - 1;
  }
  return buttons;
}

// --- the panel ---

MetricsOptionsPanel::MetricsOptionsPanel(wxWindow *parent, GuiProject *project, const wxFont *font, int exportMode)
    : wxPanel(parent), project_(project), exportMode_(exportMode),
      lists_(project->metricNames(), project->settingList(GuiKey::Fv_Metrics)) {
  if (font) SetFont(*font);
  int y = 10;
  // Only the export mode has the file field and its Browse handler; y then moves on, so everything
  // below shifts down by that row.
  if (exportMode_) {
    new wxStaticText(this, wxID_ANY, "Save As:", wxPoint(10, y + 4));
    saveAs_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(project->projectDir + filSeparator() + "metrics.txt"),
                             wxPoint(80, y), wxSize(410, -1));
    auto *browse = new wxButton(this, kBrowse, "Browse", wxPoint(500, y));
    Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { this->browse(); }, kBrowse);
    y += browse->GetBestSize().GetHeight() + 10;
  }
  titles_ = new wxCheckBox(this, wxID_ANY, "Write Column Titles");
  longNames_ = new wxCheckBox(this, wxID_ANY, "Long Filenames");
  titles_->SetValue(project->setting(GuiKey::Fv_MetricTitles) != 0);
  longNames_->SetValue(project->setting(GuiKey::Fv_MetricFullFilenames) != 0);
  const int kind = project->languageKind;
  // For other language kinds the two "Declared" boxes are not created, so the layout loop and
  // store test their pointers before use.
  if (kind == kCpp || kind == kAda || kind == kJava) {
    declaredIn_ = new wxCheckBox(this, wxID_ANY, "Show Declared In File");
    declaredIn_->SetValue(project->setting(GuiKey::Fv_MetricFuncFilenames) != 0);
  }
  if (kind == kAda || kind == kJava) {
    declaredLine_ = new wxCheckBox(this, wxID_ANY, "Show Declared File Line");
    declaredLine_->SetValue(true);  // this edition keeps no such setting
    project->metricOptionGet();
  }
  int x = 10, rowHeight = 0;
  for (wxCheckBox *box : {titles_, longNames_, declaredIn_, declaredLine_}) {
    if (!box) continue;
    box->SetPosition(wxPoint(x, y));
    x += box->GetBestSize().GetWidth() + 20;
    rowHeight = std::max(rowHeight, box->GetBestSize().GetHeight());
  }
  // The row of boxes may need more than 600; the panel then widens, and the dialog takes its size
  // from fittedWidth.
  fittedWidth = std::max(600, x);
  y += rowHeight + 10;

  auto *availableLabel = new wxStaticText(this, wxID_ANY, "Available Metrics", wxPoint(10, y));
  const int captionHeight = availableLabel->GetBestSize().GetHeight();
  const int listHeight = 9 * GetCharHeight() + 8;
  add_ = new wxButton(this, kAdd, "Add");
  remove_ = new wxButton(this, kRemove, "Remove");
  up_ = new wxButton(this, kUp, "Move Up");
  down_ = new wxButton(this, kDown, "Move Down");
  int buttonWidth = 0;
  for (wxButton *b : {add_, remove_, up_, down_}) buttonWidth = std::max(buttonWidth, b->GetBestSize().GetWidth());
  const int buttonHeight = add_->GetBestSize().GetHeight();
  // The 40 are four gaps of 10: both margins and both sides of the button column. At a width of
  // 600 with buttons of 80 each list gets 240, and the right one runs from 350 to 590.
  const int listWidth = (fittedWidth - buttonWidth - 40) / 2;
  available_ = new wxListBox(this, kAvailable, wxPoint(10, y + captionHeight + 2), wxSize(listWidth, listHeight), 0,
                             nullptr, wxLB_EXTENDED, wxDefaultValidator, "Available Metrics");
  const int rightX = 10 + listWidth + 10 + buttonWidth + 10;
  new wxStaticText(this, wxID_ANY, "Selected Metrics to Generate", wxPoint(rightX, y));
  selected_ = new wxListBox(this, kSelected, wxPoint(rightX, y + captionHeight + 2), wxSize(listWidth, listHeight), 0,
                            nullptr, wxLB_EXTENDED, wxDefaultValidator, "Selected Metrics to Generate");
  int by = y + captionHeight + 2;
  for (wxButton *b : {add_, remove_, up_, down_}) {
    b->SetSize(10 + listWidth + 10, by, buttonWidth, buttonHeight);
    by += buttonHeight + 5;
  }
  y += captionHeight + 2 + listHeight + 10;

  const int okayWidth = 80;
  // Okay, Cancel and Generate get no handler in the panel; their events travel up to the dialog,
  // which ends itself on them.
  auto *okay = new wxButton(this, kOkay, "Okay", wxPoint(fittedWidth - 2 * okayWidth - 20, y), wxSize(okayWidth, -1));
  new wxButton(this, kCancel, "Cancel", wxPoint(fittedWidth - okayWidth - 10, y), wxSize(okayWidth, -1));
  if (exportMode_) {
    new wxButton(this, kGenerate, "Generate", wxPoint(fittedWidth - 3 * okayWidth - 30, y), wxSize(okayWidth, -1));
    new wxStaticText(this, wxID_ANY, "Metrics data file is comma delimited.", wxPoint(10, y + 4));
  }
  fittedHeight = y + okay->GetBestSize().GetHeight() + 10;

  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { add(); }, kAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { remove(); }, kRemove);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { moveUp(); }, kUp);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { moveDown(); }, kDown);
  available_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &) { chose(available_); });
  selected_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &) { chose(selected_); });
  show();
}

// Fills both list boxes from lists_, which holds the true state. Clearing drops the selections, so
// a caller that wants a row selected has to set it afterwards.
void MetricsOptionsPanel::show() {
  available_->Clear();
  for (const std::string &name : lists_.available) available_->Append(wxString::FromUTF8(name));
  selected_->Clear();
  for (const std::string &name : lists_.selected) selected_->Append(wxString::FromUTF8(name));
  updateButtons();
}

std::vector<int> MetricsOptionsPanel::rowsChosen(wxListBox *list) const {
  wxArrayInt chosen;
  list->GetSelections(chosen);
  std::vector<int> rows(chosen.begin(), chosen.end());
  // The toolkit's order of the selected rows isn't relied on; callers get them ascending.
  std::sort(rows.begin(), rows.end());
  return rows;
}

void MetricsOptionsPanel::chose(wxListBox *list) {
  wxListBox *other = list == available_ ? selected_ : available_;
  // Keeps a selection in one list at a time, so the buttons refer to one direction. An event that
  // leaves this list without a selection doesn't touch the other.
  if (!rowsChosen(list).empty())
    for (int row : rowsChosen(other)) other->Deselect(row);
  updateButtons();
}

void MetricsOptionsPanel::updateButtons() {
  const MetricButtons states =
      guiMetricButtons(int(rowsChosen(available_).size()), rowsChosen(selected_), int(selected_->GetCount()));
  add_->Enable(states.add);
  remove_->Enable(states.remove);
  up_->Enable(states.up);
  down_->Enable(states.down);
}

void MetricsOptionsPanel::add() {
  // The order matters: the rows have to be read before show clears the list boxes, and the
  // proposed row can be selected only in the newly filled one.
  const int next = lists_.add(rowsChosen(available_));
  show();
  if (next >= 0) available_->SetSelection(next);
  // Selecting a row from code sends no list box event, so the buttons are brought up to date by
  // hand.
  updateButtons();
}

void MetricsOptionsPanel::remove() {
  const int next = lists_.remove(rowsChosen(selected_));
  show();
  if (next >= 0) selected_->SetSelection(next);
  updateButtons();
}

void MetricsOptionsPanel::moveUp() {
  const std::vector<int> rows = rowsChosen(selected_);
  // A move applies to exactly one row; with none or several nothing happens, even if this is
  // called while the button is disabled.
  if (rows.size() != 1) return;
  const int row = lists_.moveUp(rows[0]);
  show();
  // The selection follows the moved metric, so repeated presses carry it on through the list.
  selected_->SetSelection(row);
  updateButtons();
}

void MetricsOptionsPanel::moveDown() {
  const std::vector<int> rows = rowsChosen(selected_);
  if (rows.size() != 1) return;
  const int row = lists_.moveDown(rows[0]);
  show();
  selected_->SetSelection(row);
  updateButtons();
}

void MetricsOptionsPanel::browse() {
  const std::string current = saveAs_->GetValue().utf8_string();
  const size_t cut = current.rfind(filSeparator());
  // The selector starts in the directory of the current file name: everything before the last
  // separator. A bare name such as metrics.txt has none and gives an empty directory.
  const std::string directory = cut == std::string::npos ? std::string() : current.substr(0, cut);
  char *chosen = guiFileSelector(this, "Select a Text Report Output File", directory.c_str(), nullptr, "*.txt",
                                 wxFD_SAVE);
  // On a cancel the field keeps its text. Otherwise the returned text belongs to this method and
  // is freed once it has been copied into the field.
  if (!chosen) return;
  saveAs_->SetValue(wxString::FromUTF8(chosen));
  memFree(chosen, "MetricsOptionsPanel::browse");
}

void MetricsOptionsPanel::store() {
  project_->setSetting(GuiKey::Fv_MetricFullFilenames, longNames_->GetValue() ? 1 : 0);
  project_->setSetting(GuiKey::Fv_MetricTitles, titles_->GetValue() ? 1 : 0);
  // A box that wasn't created for this language kind leaves its setting in the project as it was.
  if (declaredIn_) project_->setSetting(GuiKey::Fv_MetricFuncFilenames, declaredIn_->GetValue() ? 1 : 0);
  if (declaredLine_) project_->metricOptionSet();
  // Stores the names in the order shown, so rows moved up or down keep their place the next time
  // the panel is built.
  project_->setSettingList(GuiKey::Fv_Metrics, lists_.selected);
}

// --- the dialog ---

MetricsExportDialog::MetricsExportDialog(wxWindow *parent, GuiProject *project, const wxFont *font, int mode,
                                         void (*operation)())
    : wxDialog(parent, wxID_ANY, "Export Metrics", wxPoint(300, 300), wxSize(600, 300)), operation_(operation) {
  if (mode == 0) SetTitle("Metrics Configuration");
  panel_ = new MetricsOptionsPanel(this, project, font, mode);
  // The size given to the base class is only a start; the panel knows its extent once it is built,
  // so the dialog is fitted around it before being placed and shown.
  SetClientSize(panel_->fittedWidth, panel_->fittedHeight);
  panel_->SetSize(GetClientSize());
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { finish(true, false); }, kOkay);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { finish(false, false); }, kCancel);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { finish(true, true); }, kGenerate);
  // The close box acts like Cancel: nothing is stored.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &) { finish(false, false); });
  if (WindowManager::instance())
    WindowManager::instance()->placeDialog(this, parent);
  else
    guiCenterWindow(this);
  // The constructor blocks here, so its caller gets the object back only after the dialog has
  // ended.
  ShowModal();
}

void MetricsExportDialog::finish(bool store, bool generate) {
  // Storing comes first, so that the operation finds the new settings in the project.
  if (store) panel_->store();
  // The result tells only whether a generation was asked for: Okay also ends with wxID_CANCEL,
  // although it stores. EndModal just ends the modal loop, so the operation still runs inside this
  // call, before the constructor returns.
  EndModal(generate ? wxID_OK : wxID_CANCEL);
  if (generate && operation_) operation_();  // only a generation runs the caller's operation
}

void guiConfigureMetrics(wxFrame *parent, GuiProject *project, const wxFont *font) {
  // Mode 0 leaves out the file field and the Generate button, so no operation is needed; the whole
  // dialog runs within this declaration.
  MetricsExportDialog dialog(parent, project, font, 0, nullptr);
}
