// The Macros page. A macro list file named by a row "@file" is text: a
// double click shows it read-only in the GUI's text window, never through
// the desktop's open action, which would run an executable or a script.
#include "gui/macros_page.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <fstream>

#include "base/file.h"
#include "base/mem.h"
#include "gui/config_lists.h"
#include "gui/message_box.h"
#include "gui/project.h"
#include "gui/project_config.h"
#include "gui/text_window.h"
#include "gui/toolkit.h"
#include "gui/two_column_table.h"

namespace {

// The page and the undefines dialog both use kAdd and kRemove. They do not clash, because each
// window binds its own handlers and a dialog's command events do not travel on to its parent.
enum { kAdd = 6301, kRemove, kUndefines, kOkay, kCancel };

std::string fieldText(const wxTextCtrl *field) { return field->GetValue().utf8_string(); }

// The pattern must hold exactly one %s. The buffer allows 256 bytes beyond the text for the fixed
// wording and the final NUL; a longer pattern would be cut off.
std::string formatted(const char *pattern, const std::string &text) {
  std::vector<char> buffer(text.size() + 256);
  std::snprintf(buffer.data(), buffer.size(), pattern, text.c_str());
  return buffer.data();
}

bool askReplace(const std::string &text, wxWindow *parent) {
  return guiMessageBox(formatted("Macros %s already exists, Set to newest value?", text).c_str(), "Warning",
                       wxYES_NO | wxICON_EXCLAMATION, parent) == wxYES;
}

void warn(const std::string &text, wxWindow *parent) {
  guiMessageBox(text.c_str(), "Warning", wxOK | wxICON_EXCLAMATION, parent);
}

// Offset from the open project dialog's corner, or the point (fallback, fallback) when that dialog
// is not open.
wxPoint besideTheDialog(int offset, int fallback) {
  if (ProjectConfigDialog *dialog = ProjectConfigDialog::open())
    return dialog->GetPosition() + wxPoint(offset, offset);
  return wxPoint(fallback, fallback);
}

}  // namespace

// The controls are made before the handlers are bound and before reload and layOut run, since both
// of those use the table and fields. A null project leaves the table empty.
MacrosPage::MacrosPage(wxWindow *parent, GuiProject *project, const wxFont *font)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"), project_(project) {
  font_ = font ? *font : guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL);
  SetFont(font_);
  // Turns the column's pixel width into a number of characters: 200 pixels at 8 per character
  // allow 25. The lower bound of 1 prevents a division by zero.
  auto cutName = [](const std::string &name, int width, wxWindow *measurer) {
    return guiMacroNameCut(name, width / std::max(measurer->GetCharWidth(), 1));
  };
  auto asIs = [](const std::string &text, int, wxWindow *) { return text; };
  table_ = new TwoColumnTable(this, "Macro", "Definition", "macropanelscroll", font_, cutName, asIs);
  table_->clicked = [this](int row, bool doubleClick) { clickRow(row, doubleClick); };
  macroLabel_ = guiLabel(this, "Macro:", wxDefaultPosition);
  macro_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER, wxDefaultValidator,
                          "Macrotext");
  definitionLabel_ = guiLabel(this, "Definition:", wxDefaultPosition);
  definition_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER,
                               wxDefaultValidator, "Definitiontext");
  add_ = new wxButton(this, kAdd, "Add");
  remove_ = new wxButton(this, kRemove, "Remove");
  // The button exists only for this kind of project, so layOut has to test undefines_ before using
  // it.
  if (project && project->languageKind == 1) undefines_ = new wxButton(this, kUndefines, "Configure Undefines");
  // Enter in either field acts like the Add button; the fields need wxTE_PROCESS_ENTER for this
  // event to be sent.
  for (wxTextCtrl *field : {macro_, definition_}) field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent &) { onAdd(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { onAdd(); }, kAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { onRemove(); }, kRemove);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { openUndefines(); }, kUndefines);
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    // Lets the panel's normal size handling run as well.
    event.Skip();
  });
  reload(project);
  layOut();
}

int MacrosPage::selection() const { return table_->selection; }

// Rebuilds the table from values_, row for row, so a table row number is also an index into
// values_. Every change to values_ has to be followed by this call before the rows are clicked
// again.
void MacrosPage::showRows() {
  std::vector<TwoColumnTable::Row> rows;
  for (const std::string &value : values_)
    rows.push_back({guiMacroName(value), guiMacroDefinition(value), project_ && project_->isMsvcDefine(value.c_str())});
  const int selected = table_->selection;
  table_->setRows(std::move(rows));
  // The selected index survives the rebuild if it still exists; otherwise nothing is selected. It
  // stands for a position, not for a particular macro.
  table_->selection = selected < int(values_.size()) ? selected : -1;
  table_->Refresh();
}

// Replaces the page's working copy, so rows edited but not yet applied are lost. The project
// pointer is kept for later lookups and must stay valid while the page uses it.
void MacrosPage::reload(GuiProject *project) {
  if (!project) return;
  project_ = project;
  values_ = project->defines;
  showRows();
}

// Hands over the working copy in memory only and needs a project that is not null; modified keeps
// its value.
void MacrosPage::apply(GuiProject *project) { project->defines = values_; }

// A negative row means no row was hit, which drops the selection and empties both fields. Any
// other row must be a valid index into values_, as it is used without a further check.
void MacrosPage::clickRow(int row, bool doubleClick) {
  if (row < 0) {
    table_->selection = -1;
    macro_->Clear();
    definition_->Clear();
    table_->Refresh();
    return;
  }
  table_->selection = row;
  const std::string &value = values_[size_t(row)];
  // Such a define is not loaded into the fields, which keep what they held, and onRemove refuses
  // it too.
  if (project_ && project_->isMsvcDefine(value.c_str())) return;  // shown selected at the next redraw
  const std::string name = guiMacroName(value);
  macro_->SetValue(wxString::FromUTF8(name));
  definition_->SetValue(wxString::FromUTF8(guiMacroDefinition(value)));
  if (doubleClick && !name.empty() && name[0] == '@') openListFile(name);
  table_->Refresh();
}

void MacrosPage::openListFile(const std::string &name) {
  const std::optional<std::string> path = project_ ? project_->resolveFileReference(name.c_str()) : std::nullopt;
  // A reference that cannot be resolved ends quietly; only a resolved path that is missing or
  // unreadable brings up a message.
  if (!path) return;
  if (!filExists(path->c_str())) {
    warn(formatted("Macro List File %s, was not found.\n", *path), this);
    return;
  }
  std::ifstream in(*path);
  // Opening alone is not enough of a test, since a directory can be opened as a stream on some
  // systems; filIsFile must confirm a file as well.
  if (filIsFile(path->c_str()) != 1 || !in) {
    warn(formatted("Could not Open File:%s", *path), this);
    return;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Taken only after all lines are read: while the vector grows its strings move, and pointers
  // gathered earlier would dangle. Both vectors end with this method.
  std::vector<const char *> pointers;
  for (const std::string &line : lines) pointers.push_back(line.c_str());
  new TextWindowFrame(wxGetTopLevelParent(this), &font_, pointers.data(), int(pointers.size()), path->c_str());
}

// Compares by macro name only, so the same name with another definition counts as known. If the
// user declines to replace it, the fields keep the typed text and nothing is changed.
void MacrosPage::onAdd() {
  const std::string text = fieldText(macro_);
  if (text.empty()) return;
  const std::string name = guiMacroName(text);
  bool known = false;
  for (const std::string &value : values_) known = known || guiMacroName(value) == name;
  if (known && !askReplace(text, this)) return;
  modified = 1;
  guiMacroSet(values_, guiMacroStored(text, fieldText(definition_)));
  macro_->Clear();
  definition_->Clear();
  showRows();
}

void MacrosPage::onRemove() {
  modified = 1;
  const int row = table_->selection;
  if (row < 0 || size_t(row) >= values_.size()) return;
  if (project_ && project_->isMsvcDefine(values_[size_t(row)].c_str())) return;
  // The new selection is set before showRows, which keeps it if it is still in range. The callback
  // tells guiMacroRemove which rows are MSVC defines.
  table_->selection = guiMacroRemove(values_, row, [this](const std::string &value) {
    return project_ && project_->isMsvcDefine(value.c_str());
  });
  macro_->Clear();
  definition_->Clear();
  showRows();
}

// Removes every row of that name before appending, so the name occurs once afterwards. "A" with
// "1" is stored as "A=1", and an empty definition as "A=". The table is not redrawn here;
// importFile does that once after its loop.
void MacrosPage::setMacro(const std::string &name, const std::string &definition) {
  modified = 1;
  if (name.empty()) return;
  values_.erase(std::remove_if(values_.begin(), values_.end(),
                               [&](const std::string &value) { return guiMacroName(value) == name; }),
                values_.end());
  values_.push_back(name + "=" + definition);  // imported rows are not sorted
}

void MacrosPage::importFile(const char *path) {
  std::ifstream in(path ? path : "");
  if (!path || !in) {
    warn(formatted("Could not Open File:%s", path ? path : ""), this);
    return;
  }
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Skipped lines count too, so the number in the message is the line's place in the file.
    number++;
    std::string name, definition;
    const int kind = guiMacroImportLine(line, &name, &definition);
    // Zero means the line holds nothing to import; a negative result ends the reading, while rows
    // taken from earlier lines stay in values_.
    if (kind == 0) continue;
    if (kind < 0) {
      char message[256];
      std::snprintf(message, sizeof message,
                    "Unexpected format on line %d\nExpected line format of\n\"Marco whitespace Definition\"\n"
                    "Macros Not Imported",
                    number);
      warn(message, this);
      break;
    }
    bool known = false;
    // Looks at values_ as it stands now, including rows from this import, so a name repeated in
    // the file asks at its second occurrence. Declining skips that line only.
    for (const std::string &value : values_) known = known || guiMacroName(value) == name;
    if (known && !askReplace(name, this)) continue;
    setMacro(name, definition);
  }
  showRows();
}

void MacrosPage::onImport() {
  char *path = guiFileSelector(this, "Import file with lines \"Macro whitespace Definition\"", nullptr, nullptr,
                               "*.*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // Null means that no file was chosen; the page is then left as it was. Any other result has to
  // be released with memFree.
  if (!path) return;
  modified = 1;
  macro_->Clear();
  definition_->Clear();
  // Import can delete and append rows, so the old index could end up on a different macro.
  table_->selection = -1;
  importFile(path);
  memFree(path, "MacrosPage::onImport");
}

void MacrosPage::openUndefines() {
  const wxPoint at = besideTheDialog(100, 300);
  // The constructor itself shows the dialog modally, so this line returns only once it is closed.
  // It reads project_ at once, so project_ must not be null; the button that leads here is made
  // only with a project.
  UndefinesDialog dialog(wxGetTopLevelParent(this), project_, font_, at.x, at.y);
}

void MacrosPage::layOut() {
  const wxSize size = GetClientSize();
  const int w = size.GetWidth(), h = size.GetHeight();
  const int rowHeight = table_->rowHeight(), fieldHeight = macro_->GetBestSize().GetHeight();
  const int buttonHeight = add_->GetBestSize().GetHeight();
  // The table takes what the heading, fields, buttons and gaps leave, but at least one row. With h
  // = 400, rows of 18, fields of 24 and buttons of 26 it gets 400 - 40 - 48 - 26 - 20 = 266.
  const int height = std::max(h - 2 * (rowHeight + 2) - 2 * fieldHeight - buttonHeight - 20, rowHeight);
  const int secondLeft = w / 3 + 4;
  table_->place(5, 5, w / 3, secondLeft, std::max(w - secondLeft - 50, 10), height);
  // Continuing that example, the fields start at 5 + 18 + 2 + 266 + 10 = 301 and 330, and the
  // buttons at 364, ending 10 pixels above the bottom.
  int y = 5 + rowHeight + 2 + height + 10;
  // The wider label sets the width for both, so the two fields begin at the same x.
  const int labelWidth = std::max(macroLabel_->GetSize().GetWidth(), definitionLabel_->GetSize().GetWidth());
  for (auto [label, field] : {std::pair{macroLabel_, macro_}, std::pair{definitionLabel_, definition_}}) {
    label->SetSize(10, y + (fieldHeight - label->GetSize().GetHeight()) / 2, labelWidth, -1);
    field->SetSize(15 + labelWidth, y, std::max(w - 25 - labelWidth, 20), fieldHeight);
    y += fieldHeight + 5;
  }
  const wxSize removeSize = remove_->GetBestSize(), addSize = add_->GetBestSize();
  // Placed from the right edge inwards: Remove ends 10 pixels before it, and Add ends 10 pixels
  // before Remove.
  remove_->SetSize(w - 10 - removeSize.GetWidth(), y + 5, removeSize.GetWidth(), buttonHeight);
  add_->SetSize(w - 20 - removeSize.GetWidth() - addSize.GetWidth(), y + 5, addSize.GetWidth(), buttonHeight);
  if (undefines_) undefines_->SetSize(10, y + 5, -1, buttonHeight);
}

// Builds the dialog, runs it and returns after it has closed. Edits change only the list box; the
// project is written by apply on Okay, so Cancel and the close box leave it untouched.
UndefinesDialog::UndefinesDialog(wxWindow *parent, GuiProject *project, const wxFont &font, int x, int y)
    : wxDialog(parent, wxID_ANY, "Macros Advanced: Set Undefines", wxPoint(x, y), wxSize(400, 300),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      project_(project) {
  auto *panel = new wxPanel(this);
  panel->SetFont(font);
  SetFont(font);
  const wxSize client = GetClientSize();
  guiLabel(panel, "Undefine Macro List", wxPoint(10, 2));
  remove_ = new wxButton(panel, kRemove, "Remove");
  add_ = new wxButton(panel, kAdd, "Add");
  const wxSize button = remove_->GetBestSize();
  const int listWidth = client.GetWidth() - button.GetWidth() - 25;
  const int listHeight = client.GetHeight() * 2 / 3 - add_->GetBestSize().GetHeight();
  list_ = new wxListBox(panel, wxID_ANY, wxPoint(10, 20), wxSize(listWidth, listHeight), 0, nullptr, wxLB_SINGLE,
                        wxDefaultValidator, "listBox");
  remove_->Move(client.GetWidth() - button.GetWidth() - 10, button.GetHeight() + 10);
  auto *label = guiLabel(panel, "Macro:", wxPoint(10, 20 + listHeight + 25));
  const int labelWidth = label->GetSize().GetWidth() + 5;
  field_ = new wxTextCtrl(panel, wxID_ANY, "", wxPoint(10 + labelWidth, 20 + listHeight + 22),
                          wxSize(listWidth - labelWidth, -1), wxTE_PROCESS_ENTER, wxDefaultValidator, "Macrotext");
  add_->Move(client.GetWidth() - button.GetWidth() - 10, 20 + listHeight + 22);
  auto *cancel = new wxButton(panel, kCancel, "Cancel");
  auto *okay = new wxButton(panel, kOkay, "Okay");
  const wxSize cancelSize = cancel->GetBestSize();
  cancel->Move(client.GetWidth() - cancelSize.GetWidth() - 10, client.GetHeight() - cancelSize.GetHeight() - 10);
  okay->Move(client.GetWidth() - cancelSize.GetWidth() - okay->GetBestSize().GetWidth() - 20,
             client.GetHeight() - cancelSize.GetHeight() - 10);
  panel->SetSize(client);
  for (const std::string &entry : project_->undefines) list_->Append(wxString::FromUTF8(entry));
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &) { updateButtons(); });
  field_->Bind(wxEVT_TEXT, [this](wxCommandEvent &) { updateButtons(); });
  field_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent &) { addEntry(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { addEntry(); }, kAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
    const int row = list_->GetSelection();
    if (row != wxNOT_FOUND) list_->Delete(unsigned(row));
    // Deleting a row leaves none selected, so Remove has to be disabled again.
    updateButtons();
  }, kRemove);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { apply(); }, kOkay);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { EndModal(wxID_CANCEL); }, kCancel);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &) { EndModal(wxID_CANCEL); });
  // Gives the buttons their right state before the first event; with nothing selected and an empty
  // field both start disabled.
  updateButtons();
  ShowModal();
}

// Remove needs a selected row, and Add needs at least one character other than a space in the
// field.
void UndefinesDialog::updateButtons() {
  remove_->Enable(list_->GetSelection() != wxNOT_FOUND);
  add_->Enable(fieldText(field_).find_first_not_of(' ') != std::string::npos);
}

void UndefinesDialog::addEntry() {
  const std::string text = fieldText(field_);
  // Enter in the field comes here directly and does not depend on whether Add is enabled, so the
  // empty text is caught here.
  if (text.empty()) return;
  GuiList entries;
  for (const wxString &entry : list_->GetStrings()) entries.push_back(entry.utf8_string());
  // An entry already listed, in whatever letter case, is not added twice; the field is emptied
  // either way.
  if (!guiListHoldsNoCase(entries, text)) list_->Append(wxString::FromUTF8(text));
  field_->Clear();
  updateButtons();
}

// The list box replaces the project's undefines as a whole, so removed entries disappear as well.
// They are in the project before storeSettings runs, and EndModal comes last because it ends the
// ShowModal call in the constructor.
void UndefinesDialog::apply() {
  project_->undefines.clear();
  for (const wxString &entry : list_->GetStrings()) project_->undefines.push_back(entry.utf8_string());
  if (ProjectConfigDialog *dialog = ProjectConfigDialog::open()) dialog->changed = 1;
  project_->setReparseAll(1);
  project_->storeSettings();
  EndModal(wxID_OK);
}
