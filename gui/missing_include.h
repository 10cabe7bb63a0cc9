// The question an analysis asks when it cannot find an include file: name
// the folder where it lies, ignore the file from now on, stop these
// warnings, or abort. The choice takes effect at once, in the project's
// settings and in the running analysis.
#pragma once

#include <wx/dialog.h>

#include <string>

class GuiProject;
class SettingsFile;
class wxRadioButton;
class wxTextCtrl;

class MissingIncludeDialog : public wxDialog {
 public:
  // Runs modally inside the constructor. *result: 0 go on, 1 abort; *choice: 0 add directory, 1 ignore,
  // 2 stop warnings; *directory: a new text (memFree) of the added folder, or null.
  MissingIncludeDialog(wxWindow *parent, const char *missing, int *result, int *choice, char **directory,
                       GuiProject *project, SettingsFile *preferences, const wxFont *font, const char *context, int x,
                       int y);

 private:
  void find();  // "..."
  void finish(int result);
  bool closeCheck();
  void addDirectory(const std::string &folder);

  std::string missing_;
  int *result_, *choice_;
  char **directory_;
  GuiProject *project_;
  wxTextCtrl *field_ = nullptr;
  wxRadioButton *add_ = nullptr, *ignore_ = nullptr, *stop_ = nullptr;
  bool byButton_ = false;
};

// The folder to propose for a missing include name found as the chosen file: the chosen path before the
// tail that spells the name (ignoring case), else the chosen file's folder; with a final separator.
std::string guiIncludeDirectoryProposal(const std::string &chosen, const std::string &missing);

// The analysis's missing-include message: the dialog with the context "in File: <source> at Line: <line>";
// 1 when the user chose to abort, else 0.
int guiMissingIncludeCallback(SettingsFile *preferences, GuiProject *project, const char *source, int type, int line,
                              const char *missing, float fraction, const char *text, int level, const wxFont *font);
