// Database status texts and the New Project file. The selector's extension
// test ignores case, as the open and the project constructors do, so a name
// the user chose ending in ".QDC" is not given a second extension and
// "x.qdc.bak" is not taken for a project file.
#include "gui/project_file.h"

#include <sys/stat.h>
#include <unistd.h>
#include <wx/defs.h>
#include <wx/filedlg.h>

#include <string>
#include <strings.h>

#include "base/mem.h"
#include "gui/edition.h"
#include "gui/message_box.h"

namespace {

struct StatusText {
  int status;
  const char *text;
};

const StatusText kStatusTexts[] = {
    {0, "Completed Successfully"},
    {2, "Database is Busy"},
    {3, "Unable to save project\nAnother application has modified the open database, write access limited to one "
        "application"},
    {4, "Database is Corrupt"},
    {5, "Database Version is Older that current parser"},
    {6, "Unknown Databse Version"},
    {7, "Could not create the database"},
    {8, "Unable to delete the database"},
    {9, "Unable to modify the database"},
    {10, "Unable to open the database"},
    {11, "Unable to write to the database"},
    {29, "Could not create the report"},
    {30, "Unable to delete the report"},
    {31, "Unable to write the report"},
    {32, "Parse has been aborted"},
};

bool endsWithNoCase(const std::string &text, const std::string &end) {
  return text.size() >= end.size() && strcasecmp(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

}  // namespace

const char *guiDatabaseStatusMessage(int status) {
  for (const StatusText &row : kStatusTexts)
    if (row.status == status) return row.text;
  return nullptr;
}

char *guiNewProjectFile(wxWindow *parent) {
  // The pattern takes the extension in any case, so that a project A.QDC is shown too.
  char *chosen = guiFileSelector(parent, "New Project", nullptr, nullptr, "Project files (*.qdc)|*.[qQ][dD][cC]",
                                 wxFD_OPEN);
  if (!chosen) return nullptr;
  std::string path = chosen;
  memFree(chosen, "guiNewProjectFile");
  if (!endsWithNoCase(path, appProjectExtension())) path += appProjectExtension();
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    if (guiMessageBox("That Project File Already Exists\nOver-write and delete the old Project?",
                      "Project Already Exists", wxYES_NO | wxICON_WARNING, parent) != wxYES)
      return nullptr;
    if (unlink(path.c_str()) != 0) {
      guiMessageBox("Unable to delete old Project File", "", wxOK | wxICON_WARNING, parent);
      return nullptr;
    }
  }
  return memString(path.c_str(), "guiNewProjectFile");
}
