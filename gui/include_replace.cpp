// The Include Replace table.
#include "gui/include_replace.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/config_lists.h"
#include "gui/project.h"
#include "gui/toolkit.h"
#include "gui/two_column_table.h"

namespace {

// Edits pairs of a search text and its replacement in a two-column table with a text field for
// each half. The pairs are held in two parallel vectors, searches_ and replaces_, where equal
// indexes belong together, so an edit has to change both. Clicking a row copies its pair into the
// fields; "Add" and "Remove" change the vectors and call showRows to rebuild the table. The
// project receives the pairs in apply.
enum { kAdd = 6401, kRemove };

// Lets guiFitText measure text in the measurer's own font; the table uses this for both columns.
std::string fitted(const std::string &text, int width, wxWindow *measurer) {
  return guiFitText(text, width, [measurer](const std::string &part) {
    return measurer->GetTextExtent(wxString::FromUTF8(part)).GetWidth();
  });
}

}  // namespace

IncludeReplacePage::IncludeReplacePage(wxWindow *parent, GuiProject *project, const wxFont *font)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel") {
  const wxFont shown = font ? *font : guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL);
  SetFont(shown);
  table_ = new TwoColumnTable(this, "Include String", "Replace With", "IncludeMacroPanelscroll", shown, fitted, fitted);
  table_->clicked = [this](int row, bool) { clickRow(row); };
  macroLabel_ = guiLabel(this, "Include String:", wxDefaultPosition);
  macro_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "Macrotext");
  definitionLabel_ = guiLabel(this, "Replace With:", wxDefaultPosition);
  definition_ =
      new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "Definitiontext");
  add_ = new wxButton(this, kAdd, "Add");
  remove_ = new wxButton(this, kRemove, "Remove");
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { onAdd(); }, kAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { onRemove(); }, kRemove);
  // Bound after the controls are created, because layOut uses them without null tests.
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
  if (project) {
    searches_ = project->includeSearches;
    replaces_ = project->includeReplaces;
    // showRows indexes both vectors with the same i. Three searches with two replacements get an
    // empty third one; surplus replacements are dropped.
    replaces_.resize(searches_.size());
  }
  showRows();
  layOut();
}

void IncludeReplacePage::showRows() {
  std::vector<TwoColumnTable::Row> rows;
  for (size_t i = 0; i < searches_.size(); i++) rows.push_back({searches_[i], replaces_[i], false});
  // Read before setRows and put back if the row still exists: selection 2 survives with three rows
  // and becomes -1 with two.
  const int selected = table_->selection;
  table_->setRows(std::move(rows));
  table_->selection = selected < int(searches_.size()) ? selected : -1;
  table_->Refresh();
}

void IncludeReplacePage::clickRow(int row) {
  table_->selection = row;
  if (row >= 0) {
    macro_->SetValue(wxString::FromUTF8(searches_[size_t(row)]));
    definition_->SetValue(wxString::FromUTF8(replaces_[size_t(row)]));
  } else {
    macro_->Clear();
    definition_->Clear();
  }
  table_->Refresh();
}

void IncludeReplacePage::onAdd() {
  modified = 1;
  const std::string search = macro_->GetValue().utf8_string();
  if (search.empty()) return;
  const std::string replace = definition_->GetValue().utf8_string();
  // A search text already listed loses its old pair and returns at the end: adding b to a, b, c
  // gives a, c, b.
  for (size_t i = 0; i < searches_.size(); i++)
    if (searches_[i] == search) {
      searches_.erase(searches_.begin() + long(i));
      replaces_.erase(replaces_.begin() + long(i));
      break;
    }
  searches_.push_back(search);  // at the end; rows are not sorted
  replaces_.push_back(replace);
  macro_->Clear();
  definition_->Clear();
  showRows();
}

void IncludeReplacePage::onRemove() {
  modified = 1;
  const int row = table_->selection;
  if (row >= 0 && size_t(row) < searches_.size()) {
    searches_.erase(searches_.begin() + row);
    replaces_.erase(replaces_.begin() + row);
    // Selects the row above: removing row 2 selects 1, removing row 0 selects the new row 0, and
    // an emptied list gives -1. Set before showRows, which carries the selection over.
    table_->selection = searches_.empty() ? -1 : std::max(row - 1, 0);
  }
  macro_->Clear();
  definition_->Clear();
  showRows();
}

void IncludeReplacePage::apply(GuiProject *project) {
  project->setIncludeReplacePairs(searches_, replaces_);
  project->reloadIncludeReplaces();
}

void IncludeReplacePage::layOut() {
  const wxSize size = GetClientSize();
  const int w = size.GetWidth(), h = size.GetHeight();
  const int rowHeight = table_->rowHeight(), fieldHeight = macro_->GetBestSize().GetHeight();
  // With h 230, rows 20 high and fields 24 high this is 230 - 44 - 48 - 10 = 128. The fields then
  // start at 165 and 194, and the lower one ends at 218.
  const int height = std::max(h - 2 * (rowHeight + 2) - 2 * fieldHeight - 10, rowHeight);
  const int secondLeft = w / 3 + 4;
  table_->place(5, 5, w / 3, secondLeft, std::max(w - secondLeft - 50, 10), height);
  const wxSize button = remove_->GetBestSize();
  const int labelWidth = std::max(macroLabel_->GetSize().GetWidth(), definitionLabel_->GetSize().GetWidth());
  int y = 5 + rowHeight + 2 + height + 10;
  for (auto [label, field, press] :
       {std::tuple{macroLabel_, macro_, add_}, std::tuple{definitionLabel_, definition_, remove_}}) {
    label->SetSize(10, y + (fieldHeight - label->GetSize().GetHeight()) / 2, labelWidth, -1);
    field->SetSize(15 + labelWidth, y, std::max(w - button.GetWidth() - 35 - labelWidth, 20), fieldHeight);
    press->SetSize(w - 10 - button.GetWidth(), y, button.GetWidth(), fieldHeight);
    y += fieldHeight + 5;
  }
}
