// The missing-include question. Only its buttons (and Enter in the folder
// field) end it, and only when the close check lets them: an invalid folder,
// or one without the file that the user still has to confirm, keeps it open.
#include "gui/missing_include.h"

#include <strings.h>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "analyse_c/file_language.h"
#include "analyse_c/file_reading.h"
#include "analyse_c/include_search.h"
#include "base/file.h"
#include "base/mem.h"
#include "gui/message_box.h"
#include "gui/project.h"
#include "gui/settings_file.h"
#include "gui/toolkit.h"
#include "gui/window_manager.h"

namespace {

// Asks in a modal window what to do about an include file the analysis could not find, and carries
// out the answer. The constructor builds the controls and returns only when the question is over,
// so the caller's pointers then hold the outcome. Okay, Abort and Enter lead through finish(),
// which notes the result and lets closeCheck() apply the selected option before the window may
// end. The file selector only fills in the folder field, and adds nothing itself.
enum { kFind = 4001, kOkay, kAbort, kField };

std::string lastSearchFolder;  // where "..." starts next, for the program's run

std::string fileNamePart(const std::string &name) {
  const size_t cut = name.find_last_of("/\\");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

// Keeps the final separator: where that is a slash, "/p/a.h" gives "/p/". A path without one gives
// an empty text.
std::string folderOf(const std::string &path) {
  const size_t cut = path.rfind(filSeparator());
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

// Compares both texts from their ends; tail marks where the matching part of the chosen path
// begins. With "/usr/inc/sys/a.h" chosen for "sys/a.h", seven characters match, tail is 9 and the
// proposal is "/usr/inc/".
std::string guiIncludeDirectoryProposal(const std::string &chosenPath, const std::string &missingName) {
  std::string chosen = chosenPath, missing = missingName;
  std::replace(chosen.begin(), chosen.end(), '\\', '/');
  std::replace(missing.begin(), missing.end(), '\\', '/');
  // Signed, because an index reaches -1 when its text is used up; an unsigned one would wrap round
  // and pass the loop's test.
  long i = long(chosen.size()) - 1, j = long(missing.size()) - 1;
  size_t tail = chosen.size();
  while (i >= 0 && j >= 0 && chosen[size_t(i)] == missing[size_t(j)]) {
    // Such a step is not spelled out in the chosen path, so the comparison stops. For "./a.h" and
    // "/p/a.h" the tail is "a.h", not the whole name, and the file's folder "/p/" is proposed.
    if (missing[size_t(j)] == '/' && j > 0 && missing[size_t(j - 1)] == '.') {  // a step of "." or ".."
      const size_t slash = chosen.find('/', size_t(i));
      tail = slash == std::string::npos ? chosen.size() : slash + 1;
      break;
    }
    tail = size_t(i);
    i--, j--;
  }
  // Only a tail that spells the whole missing name is cut off. For "sys/a.h" found as "/p/a.h"
  // just "/a.h" matches, so the file's own folder "/p/" is taken.
  std::string proposal = strcasecmp(chosen.c_str() + tail, missing.c_str()) == 0 ? chosen.substr(0, tail)
                                                                                : folderOf(chosen);
  if (filSeparator() != '/') std::replace(proposal.begin(), proposal.end(), '/', filSeparator());
  return proposal;
}

MissingIncludeDialog::MissingIncludeDialog(wxWindow *parent, const char *missing, int *result, int *choice,
                                           char **directory, GuiProject *project, SettingsFile *preferences,
                                           const wxFont *font, const char *context, int x, int y)
    : wxDialog(parent, wxID_ANY, "Missing Include File", wxPoint(x, y), wxSize(400, 200)),
      missing_(missing ? missing : ""),
      result_(result),
      choice_(choice),
      directory_(directory),
      project_(project) {
  // Set before anything is shown, so the caller finds these values unless an answer changes them.
  // *choice keeps the caller's value until closeCheck() reads an option.
  if (result_) *result_ = 0;
  if (directory_) *directory_ = nullptr;
  auto *panel = new wxPanel(this);
  panel->SetFont(font ? *font : guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL));
  const int lh = panel->GetCharHeight(), width = panel->GetClientSize().GetWidth();
  auto *first = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8("Included file '" + missing_ + "' is not found"),
                                 wxPoint(10, 2));
  wxStaticText *contextLabel = nullptr;
  if (context) contextLabel = new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(context), wxPoint(15, lh + 6));
  // wxRB_GROUP opens the group, and the radio buttons created later without it join, the hidden
  // one included.
  add_ = new wxRadioButton(panel, wxID_ANY, "add directory", wxPoint(10, 2 * lh + 15), wxDefaultSize, wxRB_GROUP);
  const int radioWidth = add_->GetBestSize().GetWidth();
  field_ = new wxTextCtrl(panel, kField, "", wxPoint(10 + radioWidth + 15, 2 * lh + 15),
                          wxSize(std::max(width - radioWidth - 40 - 30, 60), lh + 2), wxTE_PROCESS_ENTER,
                          wxDefaultValidator, "text");
  // As narrow as the toolkit draws a button (it cannot draw one of 15 pixels), at the panel's right edge.
  auto *findButton = new wxButton(panel, kFind, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  const int findWidth = std::max(15, findButton->GetBestSize().GetWidth());
  findButton->SetSize(width - findWidth - 5, 2 * lh + 15, findWidth, std::max(lh + 2, findButton->GetBestSize().GetHeight()));
  ignore_ = new wxRadioButton(panel, wxID_ANY, "ignore this file", wxPoint(10, 4 * lh + 15));
  stop_ = new wxRadioButton(panel, wxID_ANY, "stop warning about missing include files", wxPoint(10, 6 * lh + 15));
  auto *okay = new wxButton(panel, kOkay, "Okay", wxPoint(10, 8 * lh + 15));
  okay->SetDefault();
  new wxButton(panel, kAbort, "Abort Analysis", wxPoint(okay->GetSize().GetWidth() + 20, 8 * lh + 15));

  // The toolkit keeps one button of a group chosen: a hidden fourth one stands for "none".
  auto *none = new wxRadioButton(panel, wxID_ANY, "", wxPoint(10, 10 * lh + 15));
  none->Hide();
  int chosen = 0;
  // A stored 0, 1 or 2 preselects add, ignore or stop. Another number selects the hidden button,
  // and Okay then ends the question without changing a setting.
  if (preferences) preferences->getInt("IGNOREINCLUDE_WINDOW", "default_choice", chosen);
  wxRadioButton *radios[] = {add_, ignore_, stop_};
  if (chosen >= 0 && chosen < 3)
    radios[chosen]->SetValue(true);
  else
    none->SetValue(true);

  const int dialogWidth = std::max({panel->GetSize().GetWidth() + 5,
                                    contextLabel ? contextLabel->GetSize().GetWidth() + 30 : 0,
                                    first->GetSize().GetWidth() + 20});
  SetClientSize(dialogWidth, okay->GetSize().GetHeight() + 8 * lh + 75);
  panel->SetSize(GetClientSize());

  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { find(); }, kFind);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { finish(0); }, kOkay);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { finish(1); }, kAbort);
  field_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent &) { finish(0); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &event) {
    if (event.CanVeto()) event.Veto();  // only the buttons end the question
  });
  if (WindowManager::instance()) {
    WindowManager::instance()->placeDialog(this, nullptr);
    WindowManager::instance()->applySavedPosition("Missing Include File", this);
  } else {
    CentreOnScreen();
  }
  // Must stay last: it returns only when the question is over, so handlers bound after it would
  // come too late.
  ShowModal();
}

// The filter follows the missing name's ending: "a.h" gives "*.h", while "vector" gives "*.*". A
// cancelled selection changes nothing.
void MissingIncludeDialog::find() {
  const size_t dot = missing_.rfind('.');
  const std::string filter = "*" + (dot == std::string::npos ? std::string(".*") : missing_.substr(dot));
  const std::string title = "Find include directory for \"" + missing_ + "\"";
  char *chosen = guiFileSelector(this, title.c_str(), lastSearchFolder.empty() ? nullptr : lastSearchFolder.c_str(),
                                 fileNamePart(missing_).c_str(), filter.c_str(), 0);
  if (!chosen) return;
  const std::string path = chosen;
  memFree(chosen, "MissingIncludeDialog::find");
  field_->SetValue(wxString::FromUTF8(guiIncludeDirectoryProposal(path, missing_)));
  std::string folder = folderOf(path);
  // The separator is dropped for the selector's next start, except from a root "/", which would
  // become empty.
  if (folder.size() > 1) folder.pop_back();
  lastSearchFolder = folder;
  // Without this, Okay could apply another option and pass over the proposed folder.
  add_->SetValue(true);
}

// The result is stored before the check because closeCheck() reads it to tell an abort from Okay.
// The flag is true only during this call, so a close check from elsewhere is refused.
void MissingIncludeDialog::finish(int result) {
  byButton_ = true;
  if (result_) *result_ = result;
  if (closeCheck()) EndModal(result == 1 ? wxID_CANCEL : wxID_OK);
  byButton_ = false;
}

// Does nothing without a project or for a folder the project already has. The analysis is told
// first, then the project reloads its includes.
void MissingIncludeDialog::addDirectory(const std::string &folder) {
  if (!project_ || project_->hasInclude(folder.c_str())) return;
  qorcIncludeAddDir(folder.c_str());
  project_->reloadIncludes();
}

bool MissingIncludeDialog::closeCheck() {
  if (!byButton_) return false;
  if (WindowManager::instance()) WindowManager::instance()->rememberDialog("Missing Include File", this);
  // An abort leaves before the options are read, so the selected one has no effect.
  if (result_ && *result_ == 1) return true;
  if (add_->GetValue()) {
    if (choice_) *choice_ = 0;
    const std::string text = field_->GetValue().utf8_string();
    std::string folder = text;
    // The paths tested below add their own separator, so a final one is removed, though a lone "/"
    // stays. The folder added and handed back is the text as typed.
    if (folder.size() > 1 && folder.back() == filSeparator()) folder.pop_back();
    if (folder.empty() || !filIsDir(folder.c_str())) {
      guiMessageBox("Not a valid directory", "Qorvex", wxOK | wxICON_INFORMATION, this);
      return false;
    }
    const std::string base = fileNamePart(missing_);
    // Either place will do: for "sys/a.h" and the folder "/inc", that is "/inc/a.h" or
    // "/inc/sys/a.h".
    if (filIsFile((folder + filSeparator() + base).c_str()) || filIsFile((folder + filSeparator() + missing_).c_str())) {
      addDirectory(text);
      if (directory_) *directory_ = memString(text.c_str(), "MissingIncludeDialog");
      return true;
    }
    const std::string question = "Missing include file '" + base + "' was not found in\ndirectory " + text +
                                 "\n\nAdd Directory anyway?";
    if (guiMessageBox(question.c_str(), "Qorvex", wxYES_NO | wxICON_INFORMATION, this) == wxYES) addDirectory(text);
    return false;
  }
  if (ignore_->GetValue()) {
    if (choice_) *choice_ = 1;
    if (project_ && !project_->hasIgnoredInclude(missing_.c_str())) {
      qorcIncludeIgnoreFile(missing_.c_str());
      project_->reloadIgnoredIncludes();
    }
    return true;
  }
  if (stop_->GetValue()) {
    if (choice_) *choice_ = 2;
    // The analysis is told even without a project; the flag is cleared only where there is one.
    qorcWarnMissingIncludeOff();
    if (project_) project_->warnMissingInclude = 0;
    return true;
  }
  return true;  // no option chosen: nothing to do
}

// The dialog has already applied the option when its constructor returns, so the choice is dropped
// and the folder text only freed.
int guiMissingIncludeCallback(SettingsFile *preferences, GuiProject *project, const char *source, int, int line,
                              const char *missing, float, const char *, int, const wxFont *font) {
  const std::string context = "in File: " + std::string(source ? source : "") + " at Line: " + std::to_string(line);
  int result = 0, choice = 0;
  char *directory = nullptr;
  MissingIncludeDialog dialog(nullptr, missing, &result, &choice, &directory, project, preferences, font,
                              context.c_str(), -1, -1);
  memFree(directory, "guiMissingIncludeCallback");
  return result;
}
