// The GUI program's application object. The program's own main (programs/)
// starts the layers and hands over to the toolkit's entry, which makes the
// one App and calls its start-up.
#pragma once

#include <wx/app.h>

class SettingsFile;
class wxFrame;

class App : public wxApp {
 public:
  bool OnInit() override;  // the start-up sequence; the main window is shown at its end
  int OnExit() override;   // nothing
  SettingsFile *preferences() const { return preferences_; }
  wxFrame *mainFrame() const { return mainFrame_; }

 private:
  SettingsFile *preferences_ = nullptr;
  wxFrame *mainFrame_ = nullptr;
};

wxDECLARE_APP(App);
