// The windows that configure the published reports, each opened by a
// "Configure..." of the report step or the generate step, over the main
// window, with the open project and the application font.
#pragma once

class GuiProject;
class wxFont;
class wxFrame;

using GuiConfigureFunc = void (*)(wxFrame *parent, GuiProject *project, const wxFont *font);

void guiConfigureSourceView(wxFrame *parent, GuiProject *project, const wxFont *font);   // the HTML site
void guiConfigureCodeReview(wxFrame *parent, GuiProject *project, const wxFont *font);   // the PDF review
void guiConfigureMetrics(wxFrame *parent, GuiProject *project, const wxFont *font);      // the metrics pages
void guiConfigureApiDoc(wxFrame *parent, GuiProject *project, const wxFont *font);
void guiConfigureReports(wxFrame *parent, GuiProject *project, const wxFont *font);      // the analysis reports
void guiConfigureGlobalsUsed(wxFrame *parent, GuiProject *project, const wxFont *font);
void guiConfigureToc(wxFrame *parent, GuiProject *project, const wxFont *font);          // the table of contents
void guiConfigureOutput(wxFrame *parent, GuiProject *project, const wxFont *font);       // the output folder
