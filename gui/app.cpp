// Start-up of the GUI program, in order: the install home, the shared
// drawing objects, the preferences (kept in memory until the preferences
// directory is found), the window manager, the database progress hook, and
// the main window, 640 by 480, centred on the work area.
#include "gui/app.h"

#include <wx/frame.h>

#include "base/zothome.h"
#include "gui/drawing_objects.h"
#include "gui/icons.h"
#include "gui/progress_hook.h"
#include "gui/project_toolkit.h"
#include "gui/settings_file.h"
#include "gui/toolkit.h"
#include "gui/window_manager.h"

wxIMPLEMENT_APP_NO_MAIN(App);

bool App::OnInit() {
  zothomeInitArgv(argc > 0 ? static_cast<const char *>(argv[0].utf8_str()) : nullptr);
  guiCreateStockColours();
  preferences_ = new SettingsFile();
  WindowManager::create(preferences_);
  guiProjectToolkitUseWindows();
  guiProgressHookInstall(guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL), guiProgressCancelled);
  mainFrame_ = new wxFrame(nullptr, wxID_ANY, "Folivant", wxDefaultPosition, wxSize(640, 480));
  mainFrame_->SetIcon(guiIcon("wxSTD_FRAME"));
  guiCenterWindow(mainFrame_);
  mainFrame_->Show();
  SetTopWindow(mainFrame_);
  return true;
}

int App::OnExit() { return 0; }
