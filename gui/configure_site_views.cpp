// Stand-in until the code review configuration: no window is opened.
#include "gui/report_configure.h"

void guiConfigureCodeReview(wxFrame *, GuiProject *, const wxFont *) {}
