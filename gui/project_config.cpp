// The project configuration frame. The old toolkit's tab view is the
// toolkit's notebook: the tab ids, labels and order are kept here as data,
// and each page lives in the notebook.
#include "gui/project_config.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>

#include "gui/dialog_keys.h"
#include "gui/icons.h"
#include "gui/message_box.h"
#include "gui/project.h"
#include "gui/project_file.h"
#include "gui/sources_page.h"
#include "gui/sources_tree.h"
#include "gui/toolkit.h"
#include "gui/window_manager.h"

namespace {

// kCancel is 6102. The frame binds its handlers by these ids, and button events travel up from the
// panel to reach them.
enum { kSave = 6101, kCancel };
// The key for both restoring and remembering the frame's geometry; the two uses must agree.
constexpr char kGeometry[] = "Project Configuration";

// The one frame that open() returns: set in the constructor, cleared by closeDialog or the
// destructor.
ProjectConfigDialog *openDialog = nullptr;

}  // namespace

// Gives 0 both without a dialog and while one is still being constructed.
int guiProjectConfigDialogBuilt() { return openDialog && openDialog->built; }

TabPanel::TabPanel(wxWindow *parent, const wxPoint &position, const wxSize &size)
    : wxPanel(parent, wxID_ANY, position, size, 0, "panel") {}

ProjectConfigDialog::ProjectConfigDialog(wxFrame *parent, int initialTab, GuiProject *project_,
                                         ProjectConfigChanged changed_, const wxFont *font)
    : wxFrame(parent, wxID_ANY, "Project Configuration", wxDefaultPosition, wxSize(640, 480), wxDEFAULT_FRAME_STYLE,
              "frame"),
      project(project_),
      changedCallback(changed_) {
  // Static because its address is handed over and outlives the constructor. The functions look up
  // the open dialog at call time, so they do nothing once it has closed.
  static const SourcesPageWindow pageWindow = {
      [] { return static_cast<wxFrame *>(ProjectConfigDialog::open()); },
      [](const char *text) {
        if (ProjectConfigDialog *dialog = ProjectConfigDialog::open()) dialog->setStatus(text);
      },
      [](bool enable) {
        if (ProjectConfigDialog *dialog = ProjectConfigDialog::open()) {
          dialog->saveButton()->Enable(enable);
          dialog->cancelButton()->Enable(enable);
        }
      }};
  sourcesPageWindowSet(&pageWindow);
  SetIcon(guiIcon("wxSTD_FRAME"));
  // Set before the sources page is created, so that the functions above already find this frame.
  // The buttons are made before the page for the same reason.
  openDialog = this;
  font_ = font ? *font : guiFont(10, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL);
  panel_ = new TabPanel(this, wxPoint(0, 0), wxSize(640, 480));
  panel_->SetFont(font_);
  save_ = new wxButton(panel_, kSave, "Save", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  cancel_ = new wxButton(panel_, kCancel, "Cancel", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
  tabView_ = new wxNotebook(panel_, wxID_ANY, wxPoint(5, 5), wxSize(630, 430));
  tabView_->SetFont(font_);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { onSave(); }, kSave);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { onCancel(); }, kCancel);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &) { closeDialog(); });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent &event) {
    // Unhandled keys must be skipped, or the focused control would not receive them.
    if (!onKey(event)) event.Skip();
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
  sourcesPage_ = new SourcesPage(tabView_, project, font_);
  // On failure the frame stays hidden with built at 0.
  if (!addTab(1, "Sources", sourcesPage_)) return;
  selectTab(initialTab);
  CreateStatusBar(1, wxSTB_DEFAULT_STYLE, wxID_ANY, "status_line");
  // Has to precede the sizing below, because layOut does nothing until it is set.
  built = 1;
  if (project) SetTitle(wxString::FromUTF8("Project Configuration (" + project->projectFile + ")"));
  WindowManager *windows = WindowManager::instance();
  if (!windows || !windows->applySaved(kGeometry, this)) {
    int x = 0, y = 0, width = 600, height = 800;  // taller than wide
    guiClampToScreen(x, y, width, height, project ? project->preferences : nullptr);
    SetSize(x, y, width, height);
  }
  if (windows) windows->placeDialog(this, parent);
  layOut();
  Show();
  sourcesPage_->tree()->SetFocus();
}

ProjectConfigDialog::~ProjectConfigDialog() {
  // Compared with this because deletion is deferred: another dialog may have opened by then and
  // must stay registered.
  if (openDialog == this) openDialog = nullptr;
}

ProjectConfigDialog *ProjectConfigDialog::open() { return openDialog; }

// tabs_ is extended only after the notebook accepted the page, so an index means the same tab in
// both; selectTab and selectedTab rely on that.
bool ProjectConfigDialog::addTab(int id, const char *label, wxWindow *page) {
  if (!page || !tabView_->AddPage(page, wxString::FromUTF8(label))) return false;
  tabs_.push_back({id, label, page});
  return true;
}

void ProjectConfigDialog::selectTab(int id) {
  for (size_t i = 0; i < tabs_.size(); i++)
    if (tabs_[i].id == id) tabView_->SetSelection(i);
}

// Returns 0 when nothing is selected, so 0 must not be used as a tab id.
int ProjectConfigDialog::selectedTab() const {
  const int selected = tabView_->GetSelection();
  return selected >= 0 && size_t(selected) < tabs_.size() ? tabs_[size_t(selected)].id : 0;
}

wxWindow *ProjectConfigDialog::pageOf(int id) const {
  for (const Tab &tab : tabs_)
    if (tab.id == id) return tab.page;
  return nullptr;
}

void ProjectConfigDialog::setStatus(const char *text) {
  // The status bar is created after the sources page, so earlier texts are dropped.
  if (GetStatusBar()) SetStatusText(wxString::FromUTF8(text ? text : ""));
}

std::string ProjectConfigDialog::statusText() const {
  return GetStatusBar() ? GetStatusBar()->GetStatusText().utf8_string() : std::string();
}

// The buttons sit at the lower right and the notebook takes the rest. In a 600 by 800 client area
// with Cancel 80 by 30 and Save 70 by 30, Cancel starts at x 510 and Save at 430, both at y 768;
// the notebook is 590 by 758. The lower bound of 1 keeps its size positive in a tiny window.
void ProjectConfigDialog::layOut() {
  if (!built || !panel_) return;
  const wxSize size = GetClientSize();
  const int w = size.GetWidth(), h = size.GetHeight();
  panel_->SetSize(0, 0, w, h);
  const wxSize cancel = cancel_->GetBestSize(), save = save_->GetBestSize();
  const int buttonHeight = std::max(cancel.GetHeight(), save.GetHeight());
  cancel_->SetSize(w - cancel.GetWidth() - 10, h - buttonHeight - 2, cancel.GetWidth(), buttonHeight);
  save_->SetSize(w - cancel.GetWidth() - save.GetWidth() - 20, h - buttonHeight - 2, save.GetWidth(), buttonHeight);
  tabView_->SetSize(5, 5, std::max(w - 10, 1), std::max(h - buttonHeight - 12, 1));
}

bool ProjectConfigDialog::onKey(const wxKeyEvent &event) {
  return guiHandleTabKey(pageOf(selectedTab()), event) == 1;
}

// The page must be applied first, since storeSettings stores what the project object then holds.
bool ProjectConfigDialog::applyPages(int *reparse) {
  if (reparse) *reparse = 0;
  sourcesPage_->apply(project);
  project->storeSettings();  // also what the sub-dialogs stored into the project since the last save
  return true;
}

void ProjectConfigDialog::onSave() {
  // Both buttons are disabled so that a second click cannot start another save or close the frame
  // meanwhile.
  save_->Disable();
  cancel_->Disable();
  int reparse = 0;
  if (!applyPages(&reparse)) {
    save_->Enable();
    cancel_->Enable();
    return;
  }
  if (reparse) {
    changed = 1;
    project->setReparseAll(1);
  }
  if (sourcesPage_->tree()->modified) changed = 1;
  // Another program's change (3) is reported too: closing as if saved would hide that nothing was written.
  if (const int status = project->writeSettings()) {
    const char *text = guiDatabaseStatusMessage(status);
    guiMessageBox(text ? text : "", "Failure in save to database", wxOK | wxICON_EXCLAMATION, this);
    // Closes without calling changedCallback, because the save did not succeed.
    closeDialog();
    return;
  }
  // The callback gets the dialog itself, so it runs before closeDialog.
  if ((changed || sourcesPage_->sourcesChanged) && changedCallback) changedCallback(this);
  closeDialog();
}

void ProjectConfigDialog::onCancel() { closeDialog(); }

void ProjectConfigDialog::closeDialog() {
  // Save, Cancel and the window's close event all end here, and the frame lives on for a while
  // after Destroy; the flag makes later calls harmless.
  if (closing_) return;
  closing_ = true;
  if (WindowManager *windows = WindowManager::instance()) windows->rememberFrame(kGeometry, this);
  // Cleared at once and not left to the destructor, so open() stops returning a frame that is
  // about to go.
  if (openDialog == this) openDialog = nullptr;
  Hide();
  Destroy();
}
