// The GUI program's application object. The program's own main (programs/)
// starts the layers and hands over to the toolkit's entry, which makes the
// one App and calls its start-up.
#pragma once

#include <wx/app.h>

class SettingsFile;
class wxFrame;

class App : public wxApp {
 public:
  bool OnInit() override;  // guiAppStart over the toolkit's argument vector
  int OnExit() override;   // nothing: the main window's project panel owns the preferences
  // The crash switches, compared without case: "-crash_log", "-no_crash_log", "-abort" (which does not
  // return); without a deciding switch the crash handler is installed. The arguments stay.
  static void parseCommandLine(char **argv, int count);
  SettingsFile *preferences() const { return preferences_; }
  wxFrame *mainFrame() const { return mainFrame_; }

 private:
  SettingsFile *preferences_ = nullptr;
  wxFrame *mainFrame_ = nullptr;
};

wxDECLARE_APP(App);

// The start-up sequence once the toolkit runs: install home, shared drawing objects, crash switches,
// preferences folder and file (in memory only without a folder), window manager, database progress hook,
// the software preferences, the main window with its remembered geometry, shown, and the project the first
// argument names. The preferences belong to the main window's project panel from then on.
wxFrame *guiAppStart(int argc, char **argv, SettingsFile **preferences);
