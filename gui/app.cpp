// Start-up of the GUI program, in order: the install home, the shared
// drawing objects, the crash switches, the preferences folder and file, the
// window manager, the database progress hook, and the main window, 640 by
// 480 centred on the work area unless FVMAINWINDOW holds its geometry.
#include "gui/app.h"

#include <wx/frame.h>
#include <wx/defs.h>

#include <strings.h>

#include "base/crash.h"
#include "base/file.h"
#include "base/mem.h"
#include "base/process.h"
#include "base/zothome.h"
#include "gui/drawing_objects.h"
#include "gui/edition.h"
#include "gui/main_frame.h"
#include "gui/message_box.h"
#include "gui/preferences_dir.h"
#include "gui/progress_hook.h"
#include "gui/project_toolkit.h"
#include "gui/settings_file.h"
#include "gui/software_preferences.h"
#include "gui/toolkit.h"
#include "gui/window_manager.h"

wxIMPLEMENT_APP_NO_MAIN(App);

void App::parseCommandLine(char **argv, int count) {
  bool decided = false;
  for (int i = 0; argv && i < count; i++) {
    const char *arg = argv[i];
    if (!arg) continue;
    if (strcasecmp(arg, "-crash_log") == 0) {
      Kestrup::Install();
      decided = true;
    } else if (strcasecmp(arg, "-no_crash_log") == 0) {
      Kestrup::Uninstall();
      decided = true;
    } else if (strcasecmp(arg, "-abort") == 0) {
      if (!decided) Kestrup::Install();
      sysAbort();  // the crash handler writes its log, as for a program fault
    }
  }
  if (!decided) Kestrup::Install();
}

wxFrame *guiAppStart(int argc, char **argv, SettingsFile **preferences) {
  zothomeInitArgv(argc > 0 && argv ? argv[0] : nullptr);
  guiCreateStockColours();
  App::parseCommandLine(argv, argc);
  char *directory = guiPreferencesDirectory(appBaseName(), 1);
  auto *prefs = directory ? new SettingsFile(appBaseName(), directory, SETTINGS_STYLE_WINDOWS) : new SettingsFile();
  memFree(directory, "guiAppStart");
  if (preferences) *preferences = prefs;
  WindowManager::create(prefs);
  guiProgressHookInstall(guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL), guiProgressCancelled);
  guiProjectToolkitUseWindows();
  guiSoftwarePreferencesUse(prefs);

  int x = 0, y = 0, width = 640, height = 480;
  const bool remembered = prefs->getInt("FVMAINWINDOW", "x", x);
  if (remembered) {
    prefs->getInt("FVMAINWINDOW", "y", y);
    prefs->getInt("FVMAINWINDOW", "w", width);
    prefs->getInt("FVMAINWINDOW", "h", height);
    guiClampToScreen(x, y, width, height, prefs);
  }
  auto *frame = new MainFrame(prefs, x, y, width, height);
  if (!remembered) guiCenterWindow(frame);
  frame->Show();
  // Only the first argument names a project, and not when it is a switch.
  if (argc > 1 && argv[1] && argv[1][0] != '-') {
    if (filExists(argv[1])) {
      frame->projectPanel()->openProject(argv[1], 0);
    } else if (guiMessageBox(("Create new project file " + std::string(argv[1]) + "?").c_str(), "File Does Not Exists",
                             wxYES_NO | wxICON_INFORMATION, frame) == wxYES) {
      frame->projectPanel()->createProject(argv[1]);
    }
  }
  return frame;
}

bool App::OnInit() {
  char **args = argv;  // the toolkit's vector, as the program got it
  mainFrame_ = guiAppStart(argc, args, &preferences_);
  SetTopWindow(mainFrame_);
  return true;
}

int App::OnExit() { return 0; }
