// Stand-in until the ApiDoc configuration: no window is opened.
#include "gui/report_configure.h"

void guiConfigureApiDoc(wxFrame *, GuiProject *, const wxFont *) {}
