// Stand-in until the colour table and the report configuration window: no window is opened.
#include "gui/report_configure.h"

void guiConfigureReports(wxFrame *, GuiProject *, const wxFont *) {}
