// The MSVC page.
#include "gui/msvc_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>

#include "analyse_c/msvc_import.h"
#include "base/file.h"
#include "base/mem.h"
#include "gui/message_box.h"
#include "gui/msvc_report.h"
#include "gui/project.h"
#include "gui/project_settings.h"
#include "gui/prompts.h"
#include "gui/sources_page.h"
#include "gui/sources_tree.h"
#include "gui/toolkit.h"

namespace {

// Ties a project to an MSVC project or workspace file and previews its contents. A file name,
// typed and confirmed or browsed for, goes to loadFile(), which lists the configurations; refill()
// then shows the contents for the selected one, and updateStates() enables the controls that fit.
// The project stays untouched until apply() compares the controls with the stored settings, asks
// about the old ones if needed, stores the new ones and synchronises. The page's own button does
// this through applyAndReload(), which also refreshes the other pages.
enum { kBrowse = 6601, kApply };
const char kValidFiles[] = "Need to enter a valid *.dsp / *.dsw / *.vcp / *.vcw / *.vcproj / *.sln  file";

// The pattern must hold exactly one %s. The 256 extra bytes cover the rest of the pattern and the
// final zero; snprintf would cut a longer result short, not overrun the buffer.
std::string formatted(const char *pattern, const std::string &text) {
  std::vector<char> buffer(text.size() + 256);
  std::snprintf(buffer.data(), buffer.size(), pattern, text.c_str());
  return buffer.data();
}

}  // namespace

MsvcPage::MsvcPage(wxWindow *parent, GuiProject *project, const wxFont &font)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"), project_(project) {
  SetFont(font);
  sync_ = new wxCheckBox(this, wxID_ANY, "Sync Files/Includes/Defines from existing Msvc Project", wxPoint(5, 5));
  fileLabel_ = guiLabel(this, "MSVC Project File:", wxDefaultPosition);
  file_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER, wxDefaultValidator,
                         "text");
  browse_ = new wxButton(this, kBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator,
                         "button");
  default_ = new wxCheckBox(this, wxID_ANY, "Use Default Configuration");
  configurationLabel_ = guiLabel(this, "Configuration:", wxDefaultPosition);
  configurations_ = new wxChoice(this, wxID_ANY);
  contains_ = guiLabel(this, "Contains...", wxDefaultPosition);
  pane_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                         wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxTE_DONTWRAP);
  pane_->SetFont(wxFont(wxFontInfo(font.GetPointSize()).Family(wxFONTFAMILY_TELETYPE)));
  apply_ = new wxButton(this, kApply, "Apply");
  if (project) {
    sync_->SetValue(project->msvcSync != 0);
    if (std::optional<std::string> stored = project->settingText(GuiKey::C_MSVCProject))
      file_->SetValue(wxString::FromUTF8(*stored));
    // Set before loadFile(), because the refill() at its end reads this box.
    default_->SetValue(project->setting(GuiKey::C_MSVCUseDefaultTarget) != 0);
    const std::string name = file_->GetValue().utf8_string();
    if (!name.empty()) {
      loadFile(name);
      // loadFile() has selected the first configuration. A stored target still in the list
      // replaces it, and the refill() below shows its contents; one no longer listed leaves the
      // first selected.
      if (std::optional<std::string> target = project->settingText(GuiKey::C_MSVCTarget)) {
        const int at = configurations_->FindString(wxString::FromUTF8(*target));
        if (at != wxNOT_FOUND) configurations_->SetSelection(at);
      }
      refill();
    }
  }
  // The handlers are bound after the stored values are in, because SetValue() on the text field
  // sends a text event that would count as a user's change.
  sync_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) {
    changedByUser();
    updateStates();
  });
  // Typing only marks a change; the file is read on Enter, not at each letter.
  file_->Bind(wxEVT_TEXT, [this](wxCommandEvent &) { changedByUser(); });
  file_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent &) {
    changedByUser();
    loadTyped();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
    changedByUser();
    onBrowse();
  }, kBrowse);
  default_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) {
    changedByUser();
    refill();
  });
  configurations_->Bind(wxEVT_CHOICE, [this](wxCommandEvent &) {
    changedByUser();
    refill();
  });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
    applyAndReload();
    apply_->Disable();
  }, kApply);
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
  changed = 0;
  updateStates();
  layOut();
}

void MsvcPage::changedByUser() {
  changed = 1;
  apply_->Enable();
}

// The configuration list needs synchronising on, at least one entry and the default box clear.
// Apply follows only the change flag, so switching synchronising off can be applied too.
void MsvcPage::updateStates() {
  const bool on = sync_->GetValue();
  for (wxWindow *control : std::initializer_list<wxWindow *>{default_, file_, browse_, pane_, contains_})
    control->Enable(on);
  configurations_->Enable(on && configurations_->GetCount() > 0 && !default_->GetValue());
  apply_->Enable(changed != 0);
}

// Clears the list and the preview first, so a refused name does not leave another file's contents
// on show. An empty name gives no warning.
void MsvcPage::loadTyped() {
  configurations_->Clear();
  pane_->Clear();
  const std::string name = file_->GetValue().utf8_string();
  if (name.empty()) {
    updateStates();
    return;
  }
  const char *message = nullptr;
  std::string text;
  // The first failed test gives the message: a relative name that passes this one is refused as
  // not absolute, and the disk is not asked.
  if (!guiMsvcIsWorkspace(name) && !guiMsvcIsProject(name)) {
    text = kValidFiles;
  } else if (!filNameIsAbs(name.c_str())) {
    text = formatted("File %s is not an absolute file name.\n", name) + kValidFiles;
  } else if (!filIsFile(name.c_str())) {
    text = formatted("File %s, was not found.\n", name) + kValidFiles;
  }
  if (!text.empty()) {
    message = text.c_str();
    guiMessageBox(message, "Warning", wxOK | wxICON_WARNING, this);
    updateStates();
    return;
  }
  loadFile(name);
}

void MsvcPage::loadFile(const std::string &name) {
  configurations_->Clear();
  Msvc reader(name.c_str());
  std::vector<std::string> names;
  for (const char **project = reader.ListProjects(); project && *project; project++) {
    const std::string projectName = *project;
    for (const char **c = reader.ListConfigurations(projectName.c_str()); c && *c; c++) names.emplace_back(*c);
  }
  // unique() drops only equal neighbours, so the sort must come first. Two projects with Debug and
  // Release each give four names, which end as one Debug and one Release.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const std::string &configuration : names) configurations_->Append(wxString::FromUTF8(configuration));
  if (!names.empty()) configurations_->SetSelection(0);
  // Selecting in code sends no choice event, so the preview is filled from here.
  refill();
}

// Reads the file anew for the current name and configuration. A null configuration stands for the
// default, also when none is selected. With a name of another kind the preview stays as it was,
// but the states are still updated.
void MsvcPage::refill() {
  const std::string name = file_->GetValue().utf8_string();
  if (guiMsvcIsWorkspace(name) || guiMsvcIsProject(name)) {
    Msvc reader(name.c_str());
    const std::string chosen = configurations_->GetStringSelection().utf8_string();
    const bool useDefault = default_->GetValue() || chosen.empty();
    pane_->SetValue(wxString::FromUTF8(guiMsvcContents(reader, name.c_str(), useDefault ? nullptr : chosen.c_str())));
    pane_->ShowPosition(0);
  }
  updateStates();
}

void MsvcPage::onBrowse() {
  char *chosen = guiFileSelector(this, "Sync with msvc project", nullptr, nullptr,
                                 "MSVC Project (*.dsp, *.dsw, *.sln, *.vcp, *.vcproj, *.vcw)|"
                                 "*.dsp;*.dsw;*.sln;*.vcp;*.vcproj;*.vcw",
                                 wxFD_OPEN);
  if (!chosen) return;
  // ChangeValue() sends no text event, unlike SetValue(); the button's handler has already marked
  // the change.
  file_->ChangeValue(wxString::FromUTF8(chosen));
  loadFile(chosen);
  memFree(chosen, "MsvcPage::onBrowse");
}

int MsvcPage::apply(GuiProject *project) {
  // Read before the next line overwrites it, or switching off could not be noticed below.
  const int wasSyncing = project->msvcSync;
  project->setMsvcSync(sync_->GetValue() ? 1 : 0);
  const std::string typed = file_->GetValue().utf8_string();
  const std::optional<std::string> newFile = typed.empty() ? std::nullopt : std::optional<std::string>(typed);
  const std::string chosen = configurations_->GetStringSelection().utf8_string();
  // A target counts only together with a file, so an empty file name clears both.
  const std::optional<std::string> newTarget =
      typed.empty() || chosen.empty() ? std::nullopt : std::optional<std::string>(chosen);
  const std::optional<std::string> oldFile = project->settingText(GuiKey::C_MSVCProject);
  const std::optional<std::string> oldTarget = project->settingText(GuiKey::C_MSVCTarget);
  const int useDefault = default_->GetValue() ? 1 : 0;
  const char *caption = nullptr;
  // Switching off takes precedence over other changes. Otherwise a different or cleared file
  // counts as a changed project, and target and default box are compared only for the same file:
  // Debug to Release gives the target caption. With no file stored before, nothing is asked.
  if (wasSyncing && !sync_->GetValue()) {
    caption = "MSVC options: Syncing to the set Project has been disabled";
  } else if (!oldFile || (newFile && *newFile == *oldFile)) {
    if (oldFile && newFile &&
        (oldTarget.value_or("") != newTarget.value_or("") ||
         useDefault != project->setting(GuiKey::C_MSVCUseDefaultTarget)))
      caption = "MSVC options: Project Target changed";
  } else {
    caption = "MSVC options: Project setting changed";
  }
  if (caption) {
    int keep = 0;
    TwoButtonDialog question(this, caption, "Keep all previous msvc project settings (sources, includes, defines) ?",
                             "leave settings", "remove", &keep);
    // Runs before the new file and target are stored, so the project still holds the old ones
    // here.
    qorcUnsyncMsvc(keep);
  }
  project->setSettingText(GuiKey::C_MSVCProject, newFile ? newFile->c_str() : nullptr);
  project->setSettingText(GuiKey::C_MSVCTarget, newTarget ? newTarget->c_str() : nullptr);
  project->setMsvcSync(sync_->GetValue() ? 1 : 0);
  project->setSetting(GuiKey::C_MSVCUseDefaultTarget, useDefault);
  // Must follow the storing above, and the project's reload must follow it to pick up the outcome.
  qorcSyncMsvc();
  project->reloadMsvcSettings();
  return 1;
}

// The old synchronised files are copied and unticked before apply(), which reloads the project's
// MSVC settings; the tree is refreshed afterwards. Either callback may be unset, and the sources
// page may be null.
void MsvcPage::applyAndReload() {
  std::vector<std::string> synchronised = project_->msvcSources;  // sorted, as the tree's lookup wants
  std::sort(synchronised.begin(), synchronised.end());
  SourcesPage *sources = notebook_.sources ? notebook_.sources() : nullptr;
  if (sources) sources->tree()->model().setChecked(synchronised, 0);
  apply(project_);
  if (sources) sources->refresh(project_);
  if (notebook_.reloadEditors) notebook_.reloadEditors(project_);
}

// Stacks the rows from the top, y moving down by each height and gap. The lower limits of 20 keep
// sizes from turning negative in a small window.
void MsvcPage::layOut() {
  const wxSize size = GetClientSize();
  const int w = size.GetWidth(), h = size.GetHeight();
  int y = 5 + sync_->GetBestSize().GetHeight() + 10;
  const wxSize dots = browse_->GetBestSize(), field = file_->GetBestSize();
  const int rowHeight = std::max(field.GetHeight(), dots.GetHeight());
  fileLabel_->SetSize(5, y, fileLabel_->GetSize().GetWidth(), -1);
  y += fileLabel_->GetSize().GetHeight() + 2;
  // With a width of 400 and a button of 30, the field is 340 wide and ends at 345, and the button
  // spans 360 to 390.
  const int fieldWidth = std::max(w - dots.GetWidth() - 30, 20);
  file_->SetSize(5, y, fieldWidth, rowHeight);
  browse_->SetSize(w - dots.GetWidth() - 10, y, dots.GetWidth(), rowHeight);
  y += rowHeight + 10;
  default_->SetSize(5, y, default_->GetBestSize().GetWidth(), -1);
  y += default_->GetBestSize().GetHeight() + 10;
  configurationLabel_->SetSize(5, y, configurationLabel_->GetSize().GetWidth(), -1);
  y += configurationLabel_->GetSize().GetHeight() + 2;
  configurations_->SetSize(5, y, fieldWidth, -1);
  y += configurations_->GetBestSize().GetHeight() + 10;
  contains_->SetSize(5, y, contains_->GetSize().GetWidth(), -1);
  y += contains_->GetSize().GetHeight() + 2;
  const wxSize apply = apply_->GetBestSize();
  apply_->SetSize((w - apply.GetWidth()) / 2, h - apply.GetHeight() - 10, apply.GetWidth(), apply.GetHeight());
  // Takes the space left above Apply: with h 500, a button height of 25 and y 200 it is 235 high
  // and ends at 435, 30 pixels above the button.
  pane_->SetSize(10, y, std::max(w - 20, 20), std::max(h - apply.GetHeight() - 10 - 30 - y, 20));
}
