// The "MSVC" page of the C/C++ configuration: whether the project takes its
// sources, include directories and definitions from a Visual C++ workspace
// or project, which file and configuration, what that file contributes, and
// applying the choice (asking whether the previous synchronisation's
// settings stay) with the Sources, Include and Macros pages reloaded.
#pragma once

#include <wx/panel.h>

#include <functional>
#include <string>

class GuiProject;
class SourcesPage;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

// What the page asks of the notebook it stands in once it applied; the notebook supplies it (unsupplied:
// no other page is reloaded).
struct MsvcPageNotebook {
  std::function<SourcesPage *()> sources;          // its Sources page, or none
  std::function<void(GuiProject *)> reloadEditors;  // its Include and Macros pages read the project again
};

class MsvcPage : public wxPanel {
 public:
  MsvcPage(wxWindow *parent, GuiProject *project, const wxFont &font);
  int apply(GuiProject *project);
  void setNotebook(MsvcPageNotebook notebook) { notebook_ = std::move(notebook); }
  void applyAndReload();
  void loadTyped();                          // Enter in the project file field, with its checks
  void loadFile(const std::string &name);    // fills the configurations and the pane
  void onBrowse();
  void refill();                             // the contents report of the file and configuration
  void updateStates();
  void changedByUser();                      // the changed flag, and "Apply" enabled

  wxCheckBox *syncBox() const { return sync_; }
  wxTextCtrl *fileField() const { return file_; }
  wxCheckBox *defaultBox() const { return default_; }
  wxChoice *configurations() const { return configurations_; }
  wxTextCtrl *pane() const { return pane_; }
  wxButton *applyButton() const { return apply_; }
  int changed = 0;

 private:
  MsvcPageNotebook notebook_;
  void layOut();
  GuiProject *project_;
  wxCheckBox *sync_, *default_;
  wxStaticText *fileLabel_, *configurationLabel_, *contains_;
  wxTextCtrl *file_, *pane_;
  wxButton *browse_, *apply_;
  wxChoice *configurations_;
};
