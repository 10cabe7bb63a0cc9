// The include string replacements of a project (pairs of an include string
// and the text that replaces it) in a self-drawn two-column table, edited in
// the "Include Replace" dialog of the Include page.
#pragma once

#include <wx/panel.h>

#include <string>
#include <vector>

class GuiProject;
class TwoColumnTable;
class wxButton;
class wxStaticText;
class wxTextCtrl;

class IncludeReplacePage : public wxPanel {
 public:
  IncludeReplacePage(wxWindow *parent, GuiProject *project, const wxFont *font);
  void apply(GuiProject *project);  // into the project block in memory, read back into the project
  void onAdd();
  void onRemove();
  void clickRow(int row);
  void layOut();

  const std::vector<std::string> &searches() const { return searches_; }
  const std::vector<std::string> &replaces() const { return replaces_; }
  TwoColumnTable *table() const { return table_; }
  wxTextCtrl *macroField() const { return macro_; }
  wxTextCtrl *definitionField() const { return definition_; }
  int modified = 0;

 private:
  void showRows();
  std::vector<std::string> searches_, replaces_;
  TwoColumnTable *table_;
  wxStaticText *macroLabel_, *definitionLabel_;
  wxTextCtrl *macro_, *definition_;
  wxButton *add_, *remove_;
};
