// Stand-in until the Project Configuration window: no window is created.
// The tabbed window that configures the open project's sources, options,
// includes, macros and Visual C++ synchronisation.
#pragma once

class GuiProject;
class ProjectConfigDialog;
class wxFont;
class wxFrame;

using ProjectConfigChanged = void (*)(ProjectConfigDialog *dialog);  // after a Save that changed something
// The window of this edition over the project, opened at a tab; null while there is none.
ProjectConfigDialog *guiProjectConfigDialogCreate(wxFrame *parent, int initialTab, GuiProject *project,
                                                  ProjectConfigChanged changed, const wxFont *font);
