// The C/C++ edition's Project Configuration window: the shared frame with
// its Sources page, extended by the tabs "Options", "Include", "Macros",
// "MSVC" and "File Types", and the fixed order in which Save applies the
// pages, which also decides whether a full re-analysis is needed.
#pragma once

#include <wx/panel.h>

#include <optional>
#include <string>
#include <vector>

#include "gui/project_config.h"

class IncludePage;
class MacrosPage;
class MsvcPage;
class SettingsFile;
class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxTextCtrl;

// The tabs of the notebook by language kind (GuiProject::languageKind), as data.
enum GuiConfigTab { GUI_TAB_SOURCES, GUI_TAB_OPTIONS, GUI_TAB_INCLUDE, GUI_TAB_MACROS, GUI_TAB_MSVC, GUI_TAB_FILE_TYPES };
int guiConfigTabId(int languageKind, GuiConfigTab tab);  // -1 when the kind has no such tab
int guiConfigTabCount(int languageKind);                 // -1 for an unknown kind
int guiConfigTabsPerRow(int languageKind);               // at creation; -1 for one row

// The include paths shown for a compiler chosen on the Options page: the project's own for its compiler,
// else the preferences' COMPILER key of that name, else the compiler configuration's; "" for none.
std::string guiCompilerIncludeFor(const std::string &compiler, const std::optional<std::string> &projectCompiler,
                                  const std::optional<std::string> &projectInclude, SettingsFile *preferences);

class AnalyzeOptionsPage : public wxPanel {
 public:
  AnalyzeOptionsPage(wxWindow *parent, GuiProject *project, const wxFont &font);
  int apply(GuiProject *project);  // always 1
  void chooseCompiler(int index);  // as a choice in "Compiler" does
  void nestedToggled();            // as ticking "Allow nested comments" does
  void updateStates();
  const std::vector<wxCheckBox *> &boxes() const { return boxes_; }  // the ten, top to bottom
  wxChoice *comments() const { return comments_; }
  wxCheckBox *countComments() const { return countComments_; }
  wxChoice *compiler() const { return compiler_; }
  wxTextCtrl *compilerInclude() const { return include_; }
  int changed = 0;

 private:
  GuiProject *project_;
  std::vector<wxCheckBox *> boxes_;
  wxChoice *comments_, *compiler_;
  wxCheckBox *countComments_;
  wxTextCtrl *include_;
};

class FileTypesPage : public wxPanel {
 public:
  FileTypesPage(wxWindow *parent, GuiProject *project, const wxFont &font);
  int apply(GuiProject *project);  // 0, after the message, when an extension field is empty
  void chooseLanguage(int index);
  wxRadioBox *language() const { return language_; }
  wxTextCtrl *cppField() const { return cpp_; }
  wxTextCtrl *cField() const { return c_; }
  wxTextCtrl *headerField() const { return header_; }
  int changed = 0;

 private:
  wxRadioBox *language_;
  wxTextCtrl *cpp_, *c_, *header_;
};

class CProjectConfigDialog : public ProjectConfigDialog {
 public:
  CProjectConfigDialog(wxFrame *parent, int initialTab, GuiProject *project, ProjectConfigChanged changed,
                       const wxFont *font);
  bool applyPages(int *reparse) override;

  FileTypesPage *fileTypesPage = nullptr;
  IncludePage *includePage = nullptr;
  MsvcPage *msvcPage = nullptr;
  AnalyzeOptionsPage *optionsPage = nullptr;
  MacrosPage *macrosPage = nullptr;
};
