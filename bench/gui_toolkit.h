// The toolkit started once for a GUI benchmark program, on the X display of
// its environment; false without one.
#pragma once

#include <wx/app.h>

inline bool benchToolkitStarted() {
  static int started = -1;
  if (started < 0) {
    static int argc = 1;
    static char name[] = "gui_bench";
    static char *argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    started = wxEntryStart(argc, argv) ? 1 : 0;
    if (started) wxTheApp->CallOnInit();
  }
  return started == 1;
}
