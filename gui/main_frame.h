// The GUI's main window: a wizard of three steps in one place (the project,
// the reports, the generation) with Previous and Next and two hints below,
// the application font, the menu bar with its commands, and the About box.
// It remembers its geometry and, through the project panel, the recent
// projects.
#pragma once

#include <wx/dialog.h>
#include <wx/frame.h>

#include "gui/generate_panel.h"
#include "gui/project_panel.h"
#include "publish/messages.h"

class ReportPanel;
class SettingsFile;
class wxButton;
class wxPanel;
class wxStaticText;

class MainFrame : public wxFrame, public ProjectPanelHost, public GenerateHost {
 public:
  MainFrame(SettingsFile *preferences, int x, int y, int width, int height);  // the project panel owns them

  void nextStep() override;
  void previousStep();
  void updateStep() override;
  void projectOpened() override;
  void updateTitle();
  void enableNavigation(int on) override;
  void publisherMessage(const FvMessage &message);  // the publisher's messages during a generation
  void cancelGeneration();                           // once, while generating
  void onMenuCommand(int id);
  void showStep(int step);  // the step's panel shown, the others hidden
  wxFrame *frame() override { return this; }
  GuiProject *openProject() override;
  void closeOpenProject() override;
  void returnToProjectStep() override;
  SettingsFile *preferencesFile() override { return preferences_; }
  FvMessageFunc messageCallback() override;
  void readLogLevel() override;
  const wxFont &applicationFont() const override { return font_; }

  ProjectPanel *projectPanel() const { return project_; }
  ReportPanel *reportPanel() const { return reports_; }
  GeneratePanel *generatePanel() const { return generate_; }
  int step() const { return step_; }
  wxButton *nextButton() const { return next_; }
  wxButton *previousButton() const { return previous_; }
  wxStaticText *leftHint() const { return leftHint_; }
  wxStaticText *rightHint() const { return rightHint_; }
  int mayClose = 1;
  int logLevel = 1;

 private:
  void layOut();
  void onClose(wxCloseEvent &event);

  bool constructed_ = false;
  SettingsFile *preferences_;
  wxFont font_;
  wxPanel *panel_ = nullptr;
  ProjectPanel *project_ = nullptr;
  ReportPanel *reports_ = nullptr;
  GeneratePanel *generate_ = nullptr;
  wxWindow *steps_[3] = {};
  wxButton *previous_ = nullptr, *next_ = nullptr;
  wxStaticText *leftHint_ = nullptr, *rightHint_ = nullptr;
  int step_ = 0;
};

// "About": the product's picture, name and version; OK or the close box ends it.
class AboutDialog : public wxDialog {
 public:
  explicit AboutDialog(wxWindow *parent);
};
