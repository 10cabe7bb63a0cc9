// Stand-in until the source view and code review configuration: no window is opened.
#include "gui/report_configure.h"

void guiConfigureSourceView(wxFrame *, GuiProject *, const wxFont *) {}
void guiConfigureCodeReview(wxFrame *, GuiProject *, const wxFont *) {}
