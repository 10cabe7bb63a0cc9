// Stand-in until the output options, Globals Used, ApiDoc and table of contents configuration: no window is opened.
#include "gui/report_configure.h"

void guiConfigureApiDoc(wxFrame *, GuiProject *, const wxFont *) {}
void guiConfigureGlobalsUsed(wxFrame *, GuiProject *, const wxFont *) {}
void guiConfigureToc(wxFrame *, GuiProject *, const wxFont *) {}
void guiConfigureOutput(wxFrame *, GuiProject *, const wxFont *) {}
