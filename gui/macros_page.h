// The "Macros" page of the project configuration: the project's macro
// definitions (NAME=value or NAME) in a self-drawn two-column table, kept
// sorted by name, those from the Visual C++ synchronisation in grey and
// kept; "Configure Undefines" edits the names to undefine; an import of a
// file of "name definition" lines that no control reaches. Nothing reaches
// the project before apply, except the Undefines dialog's "Okay".
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include <string>
#include <vector>

class GuiProject;
class TwoColumnTable;
class wxButton;
class wxListBox;
class wxStaticText;
class wxTextCtrl;

class MacrosPage : public wxPanel {
 public:
  MacrosPage(wxWindow *parent, GuiProject *project, const wxFont *font);
  void apply(GuiProject *project);
  void reload(GuiProject *project);
  void onAdd();
  void onRemove();
  void onImport();
  void importFile(const char *path);
  void setMacro(const std::string &name, const std::string &definition);
  void openUndefines();
  void clickRow(int row, bool doubleClick);  // a press in the table body; -1 below the last row
  void layOut();

  const std::vector<std::string> &values() const { return values_; }
  TwoColumnTable *table() const { return table_; }
  wxTextCtrl *macroField() const { return macro_; }
  wxTextCtrl *definitionField() const { return definition_; }
  int selection() const;
  int modified = 0;

 private:
  void showRows();
  void openListFile(const std::string &name);
  GuiProject *project_;
  wxFont font_;
  std::vector<std::string> values_;
  TwoColumnTable *table_;
  wxStaticText *macroLabel_, *definitionLabel_;
  wxTextCtrl *macro_, *definition_;
  wxButton *add_, *remove_, *undefines_ = nullptr;
};

// "Macros Advanced: Set Undefines": runs modally inside its constructor.
class UndefinesDialog : public wxDialog {
 public:
  UndefinesDialog(wxWindow *parent, GuiProject *project, const wxFont &font, int x, int y);
  void apply();
  void updateButtons();
  void addEntry();

 private:
  GuiProject *project_;
  wxListBox *list_;
  wxTextCtrl *field_;
  wxButton *add_, *remove_;
};
