/*
 * Builds the pages on which a project's reports are set up, shown as three tabs of one window,
 * while two modal dialogs reuse the first two pages. Each page fills its controls from the project
 * in its constructor and writes back in save(), so edits stay in the controls until then. The
 * tabbed window saves its pages in turn through savePages; a modal dialog saves its page just
 * before it ends its modal loop. Colour rows travel as text: the stored list is completed with
 * missing names, edited in the table canvas, then stored in the project and the preferences.
 */
#include "gui/reports_config.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <set>

#include "analyse_c/asm/assembler.h"
#include "analyse_c/asm/token.h"
#include "base/file.h"
#include "base/mem.h"
#include "browse/category.h"
#include "gui/colour_table.h"
#include "gui/dialog_keys.h"
#include "gui/message_box.h"
#include "gui/project.h"
#include "gui/report_configure.h"
#include "gui/settings_file.h"
#include "gui/toolkit.h"
#include "gui/window_manager.h"
#include "project/settings.h"

namespace {

// Set at the end of a complete construction and cleared by the destructor, so a window whose tabs
// were refused is not found here.
ReportsConfigDialog *openWindow = nullptr;

// Counted up from wxID_HIGHEST to stay clear of the stock wxWidgets ids.
enum { kAll = wxID_HIGHEST + 321, kNone, kBrowse, kOkay, kCancel };

// A row is a name and four numbers, the last three being red, green and blue. The name ends at the
// first comma, so it can't hold one itself.
const char *const kDefaultRows[] = {
    "Source file text,0,0,0,0", "Keywords,0,0,111,221",  "String and char,0,255,0,255",
    "Comments,0,255,0,0",       "Line Number:,0,0,0,0",  "Preprocessor,0,35,142,35",
    "Source file background,1,255,255,255",
};

// A row without a comma is its own name: find gives npos and substr then takes the whole text.
std::string rowName(const std::string &row) { return row.substr(0, row.find(',')); }

// The "Assembly " prefix must match the one looked up in guiReportColourRows; otherwise stored
// class rows would not be recognised and would be added again.
std::string classRow(const GuiClassColour &colour) {
  return guiColourRowText("Assembly " + colour.name, 0, colour.red, colour.green, colour.blue);
}

}  // namespace

// The first character picks the kind, and an empty text gives a check box with an empty label.
ReportOptionDescriptor guiParseOptionDescriptor(const std::string &text) {
  ReportOptionDescriptor made;
  if (!text.empty() && text[0] == ':') {
    made.kind = ReportOptionDescriptor::Text;
    made.label = text.substr(1);
  } else if (!text.empty() && text[0] == '|') {
    made.kind = ReportOptionDescriptor::Choice;
    const size_t lastBar = text.rfind('|');
    // The label starts at the first colon after the last bar, so earlier items may hold colons but
    // the label can't hold a bar. In "|A|B:Pick" the last bar is at 2 and the colon at 4, which
    // gives the items "A|B" and the label "Pick".
    const size_t colon = text.find(':', lastBar);
    const std::string items = text.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
    if (colon != std::string::npos) made.label = text.substr(colon + 1);
    size_t start = 0;
    // The piece is stored before the end is tested, so the last item is kept and there is at least
    // one. Empty items stay too, because an option's value is the position of its item.
    for (;;) {
      const size_t bar = items.find('|', start);
      made.items.push_back(items.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
  } else {
    made.label = text;
  }
  return made;
}

std::vector<std::string> guiReportColourRows(const std::vector<std::string> &stored,
                                             const std::vector<std::string> &categories,
                                             const std::vector<GuiClassColour> &classes, int languageKind) {
  std::vector<std::string> rows;
  // With nothing stored, the fixed rows come first and all categories and classes follow without a
  // name check.
  if (stored.empty()) {
    rows.assign(std::begin(kDefaultRows), std::end(kDefaultRows));
    if (languageKind == 1) rows.push_back("Inactive Line Number:,1,255,240,240");
    for (const std::string &category : categories) rows.push_back(guiColourRowText(category, 0, 0, 0, 0));
    for (const GuiClassColour &colour : classes) rows.push_back(classRow(colour));
    return rows;
  }
  // Stored rows keep their order and colours. The set holds their names, so a stored
  // "Keywords,0,1,2,3" keeps a category "Keywords" from being added in black, while an unnamed one
  // goes to the end.
  rows = stored;
  std::set<std::string> named;
  for (const std::string &row : stored) named.insert(rowName(row));
  for (const std::string &category : categories)
    if (!named.count(category)) rows.push_back(guiColourRowText(category, 0, 0, 0, 0));
  for (const GuiClassColour &colour : classes)
    if (!named.count("Assembly " + colour.name)) rows.push_back(classRow(colour));
  return rows;
}

std::vector<std::string> guiProjectReportColourRows(const GuiProject *project) {
  std::vector<std::string> categories;
  const char **names = nullptr;
  const int count = Categories(&names);
  // The null test covers a call that leaves the name array unset; the names are copied into
  // strings.
  for (int i = 0; names && i < count; i++) categories.push_back(names[i]);
  std::vector<GuiClassColour> classes;
  // A project without an assembler simply gets no class rows, and tokens without a colour are
  // passed over.
  if (project->assembler) {
    const Token *tokens = nullptr;
    const int classCount = project->assembler->TokenClasses(&tokens);
    for (int i = 0; tokens && i < classCount; i++)
      if (tokens[i].HasColor())
        classes.push_back({tokens[i].Name(), tokens[i].Color().red, tokens[i].Color().green, tokens[i].Color().blue});
  }
  return guiReportColourRows(project->reportColors(), categories, classes, project->languageKind);
}

void guiStoreColourRows(SettingsFile *preferences, const char *section, const std::vector<std::string> &rows) {
  if (!preferences) return;
  // Clearing the section first matters when the list gets shorter: going from 12 rows to 10 would
  // otherwise leave the keys "10" and "11" behind. An empty list leaves no section at all.
  preferences->removeSection(section);
  for (size_t i = 0; i < rows.size(); i++) preferences->setString(section, std::to_string(i).c_str(), rows[i].c_str());
}

// --- the options page ---

ReportOptionsPanel::ReportOptionsPanel(wxWindow *parent, GuiProject *project, const wxFont &font)
    : wxPanel(parent), project_(project) {
  SetFont(font);
  // y is the top of the next control and moves down by the height of each one made. lastHeight
  // then also serves as the gap around the colour heading, and stays 0 when there are no options.
  int y = 30, lastHeight = 0;
  for (const auto &[text, value] : project->reportOptions()) {
    Control made{guiParseOptionDescriptor(text), nullptr};
    const wxString label = wxString::FromUTF8(made.descriptor.label);
    if (made.descriptor.kind == ReportOptionDescriptor::Check) {
      auto *box = new wxCheckBox(this, wxID_ANY, label, wxPoint(10, y));
      box->SetValue(value != 0);
      made.control = box;
    } else if (made.descriptor.kind == ReportOptionDescriptor::Text) {
      wxStaticText *caption = guiLabel(this, made.descriptor.label.c_str(), wxPoint(10, y));
      made.control = new wxTextCtrl(this, wxID_ANY, wxString::Format("%d", value),
                                    wxPoint(10 + caption->GetSize().GetWidth() + 5, y), wxSize(80, -1));
    } else {
      y += 5;
      wxStaticText *caption = guiLabel(this, made.descriptor.label.c_str(), wxPoint(10, y));
      wxArrayString items;
      for (const std::string &item : made.descriptor.items) items.Add(wxString::FromUTF8(item));
      auto *choice = new wxChoice(this, wxID_ANY, wxPoint(10 + caption->GetSize().GetWidth() + 5, y),
                                  wxDefaultSize, items);
      // A stored index outside the items is not applied, so the choice stays without a selection.
      if (value >= 0 && value < int(items.size())) choice->SetSelection(value);
      made.control = choice;
    }
    lastHeight = made.control->GetSize().GetHeight();
    y += lastHeight;
    // The panel owns the control as its wxWidgets parent; the list holds a plain pointer beside
    // the parsed descriptor for save().
    controls_.push_back(made);
  }
  y += lastHeight;
  guiLabel(this, "Source annotation colors (double click color to change)", wxPoint(10, y));
  y += lastHeight;
  auto *table = new wxPanel(this, wxID_ANY, wxPoint(0, y), wxSize(390, 250));
  table->SetFont(font);
  canvas_ = new ColourTableCanvas(table, &font);
  canvas_->setRows(guiProjectReportColourRows(project));
  canvas_->layout();
  // The table is 250 high and starts at y, so this leaves 20 below it. ReportOptionsDialog sizes
  // itself by this value.
  fittedHeight = y + 270;
}

// The class of the control decides how its value is read: 1 or 0 for a check box, the item's
// position for a choice, a number for a text field.
void ReportOptionsPanel::save() {
  for (const Control &control : controls_) {
    int value = 0;
    if (auto *box = dynamic_cast<wxCheckBox *>(control.control))
      value = box->GetValue() ? 1 : 0;
    else if (auto *choice = dynamic_cast<wxChoice *>(control.control))
      value = choice->GetSelection();
    else if (auto *field = dynamic_cast<wxTextCtrl *>(control.control))
      value = guiDecimalOrZero(field->GetValue().utf8_string());
    // The key is the parsed label, without the leading ':' or the item list that the descriptor
    // text carries.
    project_->setReportOption(control.descriptor.label.c_str(), value);
  }
  // Taken from the canvas once, so the project and the preferences receive the same rows.
  const std::vector<std::string> rows = canvas_->rowsAsText();
  project_->setReportColors(rows);
  guiStoreColourRows(project_->preferences, "REPORTSYNTAX_COLORS", rows);
}

// --- the report list page ---

ReportListPanel::ReportListPanel(wxWindow *parent, GuiProject *project, const wxFont &font)
    : BasicPanel(parent, wxDefaultPosition.x, wxDefaultPosition.y, wxDefaultSize.GetWidth(),
                 wxDefaultSize.GetHeight(), wxTAB_TRAVERSAL),
      project_(project) {
  SetFont(font);
  std::vector<std::string> titles;
  // Held in a local because it is walked twice: the list must exist before its items can be
  // ticked.
  const auto reports = project->reports();
  for (const auto &[title, flag] : reports) titles.push_back(title);
  const wxSize page = parent->GetClientSize();
  list_ = new CheckListPanel(this, titles, &font, 0, 0, std::max(page.GetWidth(), 100),
                             std::max(page.GetHeight(), 100), 0);
  for (const auto &[title, flag] : reports)
    if (flag) list_->checkItem(title);
  all_ = new wxButton(this, kAll, "All");
  none_ = new wxButton(this, kNone, "None");
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { list_->checkAll(); }, kAll);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { list_->uncheckAll(); }, kNone);
  // Bound after the list and both buttons exist, since layOut uses all three. Skip() lets the
  // other size handlers run as well.
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
}

void ReportListPanel::layOut() {
  const wxSize size = GetClientSize();
  const wxSize button = all_->GetBestSize();
  // The buttons sit on the bottom edge and the list takes the rest less a gap of 10: a client
  // height of 300 with buttons 30 high gives y 270 and a list 260 high. The lower limits keep
  // sizes positive in a tiny window.
  const int y = std::max(size.GetHeight() - button.GetHeight(), 0);
  all_->SetSize(0, y, button.GetWidth(), button.GetHeight());
  none_->SetSize(button.GetWidth() + 10, y, none_->GetBestSize().GetWidth(), button.GetHeight());
  const int width = std::max(size.GetWidth(), 1), height = std::max(y - 10, 1);
  list_->SetSize(0, 0, width, height);
  list_->layout(width, height);
}

void ReportListPanel::save() {
  const GuiPaths checked = list_->checkedItems();
  // Goes over all titles and not just the ticked ones, so that unticking a report is stored too.
  for (const std::string &title : list_->allItems())
    project_->setReportEnabled(title.c_str(), std::find(checked.begin(), checked.end(), title) != checked.end());
}

// --- the HTML page ---

ReportHtmlPanel::ReportHtmlPanel(wxWindow *parent, GuiProject *project, const wxFont &font)
    : wxPanel(parent), project_(project) {
  SetFont(font);
  // The order is part of the stored data: htmlOption is the position here, and updateSplit relies
  // on "Every n Entities" being 2.
  const wxString choices[] = {"Single", "Alphabetic", "Every n Entities"};
  option_ = new wxRadioBox(this, wxID_ANY, "", wxPoint(10, 10), wxDefaultSize, 3, choices, 1, wxRA_SPECIFY_COLS);
  if (project->htmlOption >= 0 && project->htmlOption < 3) option_->SetSelection(project->htmlOption);
  const wxRect radio = option_->GetRect();
  wxStaticText *n = guiLabel(this, "n", wxPoint(radio.GetRight() + 20, radio.GetBottom() - 30));
  split_ = new wxTextCtrl(this, wxID_ANY, wxString::Format("%d", project->htmlSplit),
                          wxPoint(n->GetRect().GetRight() + 5, radio.GetBottom() - 30), wxSize(80, -1));
  scripts_ = new wxCheckBox(this, wxID_ANY, "Allow Scripts", wxPoint(10, radio.GetBottom() + 15));
  scripts_->SetValue(project->htmlAllowScripts != 0);
  const int y = scripts_->GetRect().GetBottom() + 20;
  wxStaticText *title = guiLabel(this, "Title Page:", wxPoint(10, y));
  const char *logo = qdb_pGetQorHtmlReportLogo();
  titlePage_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(logo ? logo : ""),
                              wxPoint(title->GetRect().GetRight() + 5, y), wxSize(350, -1));
  browse_ = new wxButton(this, kBrowse, "...", wxPoint(titlePage_->GetRect().GetRight() + 5, y), wxDefaultSize,
                         wxBU_EXACTFIT);
  option_->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent &) { updateSplit(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { browse(); }, kBrowse);
  // The handler above answers the user's clicks; this call sets the split field's first state from
  // the stored option.
  updateSplit();
}

// The field is just disabled, not emptied, so save() still stores its number with the other two
// options.
void ReportHtmlPanel::updateSplit() { split_->Enable(option_->GetSelection() == 2); }

void ReportHtmlPanel::browse() {
  // The current text is cut at its last separator to start the selector there: with '/' as
  // separator, "/a/b.html" gives "/a" and "b.html". A text without a separator is taken as a file
  // name, and empty parts are passed as null.
  const std::string current = guiTrimmed(titlePage_->GetValue().utf8_string());
  const size_t cut = current.rfind(filSeparator());
  const std::string directory = cut == std::string::npos ? std::string() : current.substr(0, cut);
  const std::string file = cut == std::string::npos ? current : current.substr(cut + 1);
  char *chosen = guiFileSelector(this, "Select a title page", directory.empty() ? nullptr : directory.c_str(),
                                 file.empty() ? nullptr : file.c_str(), "*.*", wxFD_OPEN);
  // Null means nothing was chosen and leaves the field alone. Otherwise the string belongs to this
  // method, which frees it once the field has its text.
  if (!chosen) return;
  titlePage_->SetValue(wxString::FromUTF8(chosen));
  memFree(chosen, "ReportHtmlPanel::browse");
}

void ReportHtmlPanel::save() {
  project_->htmlOption = option_->GetSelection();
  project_->htmlSplit = guiDecimalOrZero(split_->GetValue().utf8_string());
  project_->htmlAllowScripts = scripts_->GetValue() ? 1 : 0;
  // Takes no arguments, so the three fields above are set before it is called.
  project_->setReportFormats();
  const std::string logo = guiTrimmed(titlePage_->GetValue().utf8_string());
  qdb_pSetQorHtmlReportLogo(logo.empty() ? nullptr : logo.c_str());
}

// --- the window ---

ReportsConfigDialog::ReportsConfigDialog(wxWindow *parent, GuiProject *project, const wxFont *font, int initialTab)
    : ConfigWindow(parent, "Qorvex Reports", font), project_(project) {
  // On refusal the page pointers stay null and finish is not reached; guiConfigureReports then
  // sees built unset and destroys the window.
  if (!addTabs({{1, "Options"}, {2, "Reports"}, {3, "Html"}})) return;
  // Tab ids count from 1 but pages from 0, so tab 2 is page 1.
  options_ = new ReportOptionsPanel(pageParent(0), project, dialogFont());
  attachPage(0, options_);
  list_ = new ReportListPanel(pageParent(1), project, dialogFont());
  attachPage(1, list_);
  html_ = new ReportHtmlPanel(pageParent(2), project, dialogFont());
  attachPage(2, html_);
  int x = 0, y = 0, width = 640, height = tabHeight() + 10 + cancelButton()->GetSize().GetHeight() + 555;
  guiClampToScreen(x, y, width, height, project->preferences);
  SetSize(640, height);
  if (WindowManager::instance()) WindowManager::instance()->placeDialog(this, parent);
  openWindow = this;
  // Turns the tab id into a page index: 3 opens page 2, and an id outside 1 to 3 opens the first
  // page.
  finish(initialTab >= 1 && initialTab <= 3 ? initialTab - 1 : 0);
}

ReportsConfigDialog::~ReportsConfigDialog() {
  // The test keeps a window that is going away from clearing the entry of another one registered
  // after it.
  if (openWindow == this) openWindow = nullptr;
}

ReportsConfigDialog *ReportsConfigDialog::open() { return openWindow; }

// Uses all three pages without a null test, so it may run only on a window whose tabs were
// accepted.
bool ReportsConfigDialog::savePages() {
  options_->save();
  list_->save();
  html_->save();
  return true;
}

void guiConfigureReports(wxFrame *parent, GuiProject *project, const wxFont *font) {
  if (!project) return;
  auto *window = new ReportsConfigDialog(parent, project, font);
  if (!window->built) window->Destroy();  // a refused tab: the window stays unfinished and unshown
}

// --- the stand-alone dialogs ---

namespace {

// Returns a font by value, so the dialogs can use it whether or not the caller passed one.
wxFont dialogFontOf(const wxFont *font) {
  return font ? *font : guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL);
}

// Blocks until a button handler calls EndModal, so a dialog must have its controls and handlers in
// place before it gets here.
void runDialog(wxDialog *dialog, wxWindow *parent) {
  if (WindowManager::instance()) WindowManager::instance()->placeDialog(dialog, parent);
  dialog->ShowModal();
  guiDialogShown(dialog);
}

}  // namespace

ChooseReportsDialog::ChooseReportsDialog(wxWindow *parent, GuiProject *project, const wxFont *font)
    : wxDialog(parent, wxID_ANY, "Choose Reports", wxDefaultPosition, wxSize(500, 480)) {
  const wxFont shown = dialogFontOf(font);
  SetFont(shown);
  auto *okay = new wxButton(this, kOkay, "Okay");
  auto *cancel = new wxButton(this, kCancel, "Cancel");
  const wxSize client = GetClientSize(), button = okay->GetBestSize();
  // The buttons are measured first because the list ends 10 above them. With a client of 500 by
  // 450 and buttons of 80 by 30, y is 410, the list is 390 high, and the buttons start at 165 and
  // 255.
  const int y = client.GetHeight() - 10 - button.GetHeight();
  okay->SetSize(client.GetWidth() / 2 - 5 - button.GetWidth(), y, button.GetWidth(), button.GetHeight());
  cancel->SetSize(client.GetWidth() / 2 + 5, y, button.GetWidth(), button.GetHeight());
  list_ = new ReportListPanel(this, project, shown);
  list_->SetSize(10, 10, client.GetWidth() - 20, y - 20);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
    list_->save();
    EndModal(wxID_OK);
  }, kOkay);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { EndModal(wxID_CANCEL); }, kCancel);
  runDialog(this, parent);
}

ReportOptionsDialog::ReportOptionsDialog(wxWindow *parent, GuiProject *project, const wxFont *font)
    : wxDialog(parent, wxID_ANY, "Report Options", wxDefaultPosition, wxSize(500, 480)) {
  const wxFont shown = dialogFontOf(font);
  SetFont(shown);
  // Made before the dialog gets its final size, since fittedHeight is known only once the panel
  // has placed its controls.
  options_ = new ReportOptionsPanel(this, project, shown);
  SetSize(500, options_->fittedHeight + 70);
  const wxSize client = GetClientSize();
  options_->SetSize(0, 0, client.GetWidth(), options_->fittedHeight);
  auto *okay = new wxButton(this, kOkay, "Okay");
  auto *cancel = new wxButton(this, kCancel, "Cancel");
  const int height = okay->GetBestSize().GetHeight();
  // The buttons go right under the page, or higher if the client area is too short: a page of 600
  // in a client of 620 with buttons 34 high puts them at 581.
  const int y = std::min(options_->fittedHeight, client.GetHeight() - height - 5);
  cancel->SetSize(client.GetWidth() - 10 - 80, y, 80, height);
  okay->SetSize(client.GetWidth() - 20 - 160, y, 80, height);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
    options_->save();
    EndModal(wxID_OK);
  }, kOkay);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { EndModal(wxID_CANCEL); }, kCancel);
  runDialog(this, parent);
}
