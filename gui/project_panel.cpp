// The project step. Opening a project installs the database progress hook
// anew, opens the database (an older format turns the next analysis into a
// rebuild), sets the graph views' options in their order and builds the
// project object; closing writes the settings unless the database is
// read-only or another program changed it.
#include "gui/project_panel.h"

#include <strings.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

#include "base/file.h"
#include "base/mem.h"
#include "gui/edition.h"
#include "gui/graph_defaults.h"
#include "gui/message_box.h"
#include "gui/progress_hook.h"
#include "gui/project.h"
#include "gui/project_config.h"
#include "gui/project_file.h"
#include "gui/settings_file.h"
#include "gui/toolkit.h"
#include "project/c_publisher_settings.h"
#include "project/c_review_settings.h"
#include "qgraph/view_option_settings.h"
#include "qgraph/view_services.h"

namespace {

// The ids join the buttons to their handlers: button events travel up from the button to the
// panel, which binds one handler per id. The list box's two events are bound on the list box
// itself.
enum { kRemove = 2001, kNew, kBrowse, kConfigure, kList };

// ProjectConfigChanged is a plain function pointer that carries only the dialog, so the panel
// reaches saveCallback through this pointer. openConfigDialog sets it before the dialog can save,
// and the destructor clears it if it still names the dying panel.
ProjectPanel *savingPanel = nullptr;  // the panel whose configuration dialog is open

// The size must exceed the extension's, so a name that is nothing but the extension is refused.
// The same test keeps the subtraction below inside the text.
bool isProjectFile(const std::string &path) {
  const std::string extension = appProjectExtension();
  return path.size() > extension.size() &&
         strcasecmp(path.c_str() + path.size() - extension.size(), extension.c_str()) == 0;
}

// The rows of a preferences section "0", "1", ... until one is missing.
std::vector<std::string> numberedRows(SettingsFile *preferences, const char *section) {
  std::vector<std::string> rows;
  std::string row;
  // Null preferences give an empty list. Rows behind a gap are not reached: with the keys 0, 1 and
  // 3 present, only 0 and 1 are returned.
  for (int n = 0; preferences && preferences->getText(section, std::to_string(n).c_str(), &row); n++)
    rows.push_back(row);
  return rows;
}

// The pointers borrow from the texts, so the caller must keep that vector alive and unchanged
// until the call that takes them has returned.
std::vector<const char *> pointersOf(const std::vector<std::string> &texts) {
  std::vector<const char *> pointers;
  for (const std::string &text : texts) pointers.push_back(text.c_str());
  return pointers;
}

void showStatus(int status, wxWindow *parent) {
  const char *text = guiDatabaseStatusMessage(status);
  guiMessageBox(text ? text : "", "Failure in save to database", wxOK | wxICON_INFORMATION, parent);
}

// Both tests are needed because the callback knows nothing of the panel's state. A status other
// than 0 means that the settings were not written, and the user is told.
void saveCallback(ProjectConfigDialog *) {
  if (!savingPanel || !savingPanel->currentProject()) return;
  if (const int status = savingPanel->currentProject()->writeSettings()) showStatus(status, savingPanel);
}

}  // namespace

ProjectPanel::ProjectPanel(wxWindow *parent, ProjectPanelHost *host, SettingsFile *preferences)
    : wxPanel(parent), preferences_(preferences), host_(host) {
  prompt_ = new wxStaticText(this, wxID_ANY, "Select or create a new project", wxPoint(10, 10));
  list_ = new wxListBox(this, kList, wxPoint(15, 30), wxSize(200, 100), 0, nullptr, wxLB_SINGLE, wxDefaultValidator,
                        "Recent Projects");
  new_ = new wxButton(this, kNew, "New");
  browse_ = new wxButton(this, kBrowse, "Browse");
  remove_ = new wxButton(this, kRemove, "Remove");
  configure_ = new wxButton(this, kConfigure, "Configure...");
  selection_ = new wxStaticText(this, wxID_ANY, "Project Selected: NONE", wxPoint(15, 140));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { remove(); }, kRemove);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { newProject(); }, kNew);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { browse(); }, kBrowse);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { configure(); }, kConfigure);
  list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent &) {
    updateButtons();
    host_->updateStep();
  });
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent &) {
    updateButtons();
    host_->nextStep();
    host_->updateStep();
  });
  // Skip passes the size event on, so that the default handling of wxWidgets still runs after the
  // panel's own layout.
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
  // Projects whose file is gone are dropped, and of a path stored twice the first row counts. The
  // rows are stored oldest first, which is the order recent_ keeps.
  for (const std::string &path : numberedRows(preferences_, "PAST_PROJECTS"))
    if (filIsFile(path.c_str()) && std::find(recent_.begin(), recent_.end(), path) == recent_.end())
      recent_.push_back(path);
  fill();
  updateButtons();
  layOut();
}

// This path neither writes the settings nor closes the database; closeProject does both. The
// project goes before the preferences because it was built with a pointer to them.
ProjectPanel::~ProjectPanel() {
  if (savingPanel == this) savingPanel = nullptr;
  delete project_;  // closed by the frame before; only a panel destroyed without closing gets here with one
  delete preferences_;
}

void ProjectPanel::layOut() {
  const wxSize size = GetClientSize();
  prompt_->SetSize(GetTextExtent(prompt_->GetLabel()) + wxSize(4, 2));
  const int l = prompt_->GetSize().GetHeight(), buttonWidth = configure_->GetBestSize().GetWidth();
  const int buttonHeight = configure_->GetBestSize().GetHeight();
  // For a client area of 400 x 300, a prompt 15 high and buttons 90 wide, the list gets 400 - 90 -
  // 30 = 280 by 300 - 45 - 65 = 190. The buttons then start at x = 15 + 280 + 5 = 300 and leave 10
  // free at the right. In a window too small for that, the controls keep their last places.
  const int width = size.GetWidth() - buttonWidth - 30, height = size.GetHeight() - 3 * l - 65;
  if (width < 20 || height < 40) return;
  list_->SetSize(15, l + 20, width, height);
  const int x = 15 + width + 5;
  int y = 2 * l + 20;
  for (wxButton *button : {new_, browse_, remove_, configure_}) {
    button->SetSize(x, y, buttonWidth, buttonHeight);
    y += buttonHeight + 10;
  }
  selection_->SetPosition(wxPoint(15, l + 20 + height + 5));
}

// The list shows the newest project first, the reverse of recent_. Clear drops the selection too,
// so each caller follows with updateButtons.
void ProjectPanel::fill() {
  list_->Clear();
  for (auto at = recent_.rbegin(); at != recent_.rend(); ++at) list_->Append(wxString::FromUTF8(*at));
}

std::string ProjectPanel::selected() const {
  const int row = list_->GetSelection();
  return row == wxNOT_FOUND ? std::string() : list_->GetString(unsigned(row)).utf8_string();
}

void ProjectPanel::updateButtons() {
  const bool chosen = list_->GetSelection() != wxNOT_FOUND;
  remove_->Enable(chosen);
  configure_->Enable(chosen);
  new_->Enable(true);
  browse_->Enable(true);
  selection_->SetLabel(wxString::FromUTF8("Project Selected: " + (chosen ? selected() : std::string("NONE"))));
}

// Erasing before appending moves a known path to the newest end instead of listing it twice: {a,
// b, c} with b becomes {a, c, b}, shown as b, c, a, so row 0 is the path just added. SetSelection
// sends no event, hence the explicit updates of the buttons and the wizard step.
void ProjectPanel::addRecent(const char *path) {
  if (path) {
    recent_.erase(std::remove(recent_.begin(), recent_.end(), std::string(path)), recent_.end());
    recent_.emplace_back(path);
  }
  fill();
  if (path) list_->SetSelection(0);
  updateButtons();
  host_->updateStep();
}

// The section is removed first, since a list that became shorter would otherwise leave its old
// higher rows behind. The key is the index in recent_, so numberedRows reads the paths back in the
// same order.
void ProjectPanel::rememberRecent() {
  if (!preferences_) return;
  preferences_->removeSection("PAST_PROJECTS");
  for (int i = int(recent_.size()) - 1; i >= 0; i--)
    preferences_->setString("PAST_PROJECTS", std::to_string(i).c_str(), recent_[size_t(i)].c_str());
}

// Only the list entry goes: the file stays on disk, and the project stays open if it is the
// current one.
void ProjectPanel::remove() {
  const std::string path = selected();
  if (path.empty()) return;
  recent_.erase(std::remove(recent_.begin(), recent_.end(), path), recent_.end());
  fill();
  updateButtons();
  host_->updateStep();
}

void ProjectPanel::browse() {
  char *chosen = guiFileSelector(host_->frame(), "Select a Project", nullptr, nullptr,
                                 "Project files (*.qdc)|*.[qQ][dD][cC]", wxFD_OPEN);
  if (!chosen) return;
  addRecent(chosen);
  memFree(chosen, "ProjectPanel::browse");
}

// The open project is closed before the question, because guiNewProjectFile may delete the file
// the user picks and that could be the open database. Cancelling therefore leaves no project open.
void ProjectPanel::newProject() {
  closeProject();
  char *path = guiNewProjectFile(host_->frame());
  if (!path) return;
  createProject(path);
  memFree(path, "ProjectPanel::newProject");
  if (!project_) return;
  project_->readNewProjectDefaults();
  openConfigDialog();
}

// A failed openProject leaves project_ null, and then no dialog appears.
void ProjectPanel::configure() {
  const std::string path = selected();
  if (!path.empty() && (!project_ || project_->projectFile != path)) openProject(path.c_str(), 0);
  if (project_) openConfigDialog();
}

void ProjectPanel::openConfigDialog() {
  savingPanel = this;
  const wxFont font = host_->applicationFont();
  guiProjectConfigDialogCreate(host_->frame(), 1, project_, saveCallback, &font);  // an open one is shown again
}

void ProjectPanel::closeConfigDialog() {
  if (ProjectConfigDialog *dialog = ProjectConfigDialog::open()) dialog->onCancel();
}

void ProjectPanel::openProject(const char *given, int isNew) {
  if (!given) return;
  std::string path = given;
  if (project_ && project_->projectFile == path) return;
  closeProject();
  guiProgressHookInstall(guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL), guiProgressCancelled);
  bool open = isProjectFile(path);
  if (!open) {
    guiMessageBox("Not an *.qdc qorvex project file", "Unable to Open database", wxOK | wxICON_INFORMATION, this);
  } else {
    // Only a bare name gets the working directory put in front; a path with a separator in it,
    // even a relative one, is passed on as given.
    if (path.find(filSeparator()) == std::string::npos) {
      const char *cwd = filCwd();
      path = std::string(cwd ? cwd : "") + filSeparator() + path;
    }
    const char *message = nullptr;
    int note = 0;
    if (!mainiDbOpen(path.c_str(), &message, &note)) {
      guiMessageBox(message ? message : "", "Unable to Open database", wxOK | wxICON_EXCLAMATION, this);
      return;
    }
    // The project is built here, whatever isNew says, because the rebuild flag is set through it.
    // The test of project_ further down then keeps a second one from being built.
    if (note == 6) {  // an older format: the first analysis rebuilds
      project_ = GuiProject::initFromFile(path.c_str(), preferences_);
      project_->setReparseAll(1);
    }
    wxBeginBusyCursor();
    // The general level comes first and the user's preference string second, so that the string
    // can override it. The other way round, a level stored by the user would be lost.
    configFileOptionSetAll("Level", "1 Level");
    if (char *graphics = guiGraphDefaultsPreferenceString(preferences_)) {
      configOverRideFileDefaultsByPreferenceString(graphics);
      memFree(graphics, "ProjectPanel::openProject");
    }
    if (!project_)
      project_ = isNew ? GuiProject::initNew(path.c_str(), 1, preferences_)
                       : GuiProject::initFromFile(path.c_str(), preferences_);
    host_->projectOpened();
    wxEndBusyCursor();
    carryColours();
  }
  guiProgressHookClose();
  updateButtons();
}

// Tables kept once per user move into a project that has none of its own.
void ProjectPanel::carryColours() {
  if (!project_) return;
  const char **rows = nullptr;
  int count = 0;
  // A count of 0 from the getter is taken as "no table yet", so colours the project already has
  // are never replaced. carried must live until the setter returns, as the pointers lead into its
  // strings.
  if (cProjGetCrColors(&rows, &count, 0) == 0) {
    const std::vector<std::string> carried = numberedRows(preferences_, "CRSYNTAX_COLORS");
    const std::vector<const char *> pointers = pointersOf(carried);
    if (!carried.empty()) cProjSetCrColors(pointers.data(), int(pointers.size()));
  }
  if (cProjGetFvColors(&rows, &count, 0) == 0) {
    const std::vector<std::string> carried = numberedRows(preferences_, "FVSYNTAX_COLORS");
    const std::vector<const char *> pointers = pointersOf(carried);
    if (!carried.empty()) cProjSetFvColors(pointers.data(), int(pointers.size()));
  }
}

// The order matters: the dialog goes first, the settings are written while the database is still
// open, and the project is deleted last. A failed write is reported but does not stop the closing.
// With no project open, only the dialog and the buttons are affected, so calling it twice does no
// harm.
void ProjectPanel::closeProject() {
  closeConfigDialog();  // it borrows the project deleted here
  if (project_) {
    if (!project_->databaseReadOnly() && !project_->discardChanges) {
      project_->saveNewProjectDefaults();
      if (const int status = project_->writeSettings()) showStatus(status, this);
    }
    mainiDbClose();
    delete project_;
    project_ = nullptr;
  }
  updateButtons();
}

// Any open project is closed before the new database is made. The two remembered values are stored
// only after openProject has succeeded, as their setters name no project and act on the open one.
void ProjectPanel::createProject(const char *path) {
  if (!path) return;
  closeProject();
  if (const int status = appProjectDbCreate(path)) {
    const char *text = guiDatabaseStatusMessage(status);
    guiMessageBox(text ? text : "", "Unable to Create Project", wxOK | wxICON_EXCLAMATION, this);
    return;
  }
  openProject(path, 1);
  if (!project_ || !preferences_) return;
  std::string value;
  if (preferences_->getText("TOC", "lastheaderfile", &value)) cProjSetFvTocHeader(value.c_str());
  if (preferences_->getText("CRDEFUALTS", "cover", &value)) cProjSetCrCoverSheetImage(value.c_str());
}
