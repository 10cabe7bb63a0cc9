// Stand-in until the Project Configuration window: no window is created.
#include "gui/project_config.h"

ProjectConfigDialog *guiProjectConfigDialogCreate(wxFrame *, int, GuiProject *, ProjectConfigChanged, const wxFont *) {
  return nullptr;
}
