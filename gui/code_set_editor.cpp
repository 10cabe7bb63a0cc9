// The code set editor. A file the project keeps relative to its folder is
// shown by that relative path (climbing with ".." when it lies elsewhere),
// any other by its absolute name; the ticked ones are stored as shown.
#include "gui/code_set_editor.h"

#include <strings.h>
#include <wx/button.h>

#include <algorithm>

#include "base/mem.h"
#include "gui/file_tree_canvas.h"
#include "gui/icons.h"
#include "gui/message_box.h"
#include "gui/project.h"
#include "gui/prompts.h"
#include "gui/toolkit.h"
#include "gui/window_manager.h"
#include "project/code_sets.h"
#include "project/settings.h"
#include "qdb/index/open_database.h"

namespace {

// Ids of the two buttons, used to bind their handlers.
enum { kSave = 6001, kCancel };

// The one editor that may be open, or null. The frame registers itself first thing in its
// constructor and takes itself out in closeEditor().
CodeSetEditorFrame *editor = nullptr;

// Sources verified with a progress window beyond this many.
constexpr int kVerifyThreshold = 500;

// A name the project does not store as it is (it keeps the file relative to its folder) shows relative.
std::string shownName(const std::string &name) {
  // Names for which the project lookup returns zero are shown unchanged. For the others the
  // relative name is asked for, and if there is none the full name is used, so the result is never
  // lost.
  if (!qdb_pFileNotInProject(name.c_str())) return name;
  const char *relative = qdb_pRelativeName(name.c_str(), nullptr, 1);
  return relative ? relative : name;
}

}  // namespace

// Ignores case, so with a set "Core" in the table both "core" and "CORE" count as existing.
bool guiCodeSetExists(const std::string &name) {
  const char **names = nullptr;
  const int count = Collection::ListCollections(&names);
  for (int i = 0; i < count; i++)
    if (strcasecmp(names[i], name.c_str()) == 0) return true;
  return false;
}

// Returns 1 once a set has been created, and 0 when the prompt was cancelled, the name is empty or
// blanks only, or the name is taken.
int guiCodeSetCreate(wxWindow *parent, GuiProject *project, const wxFont *font) {
  char *typed = nullptr;
  int cancelled = 0;
  TextPromptDialog prompt(parent, "Create a new code set", "Name the code set", &typed, font, &cancelled);
  // The prompt has finished by now. Its text is copied and freed before any of the early returns,
  // so each path releases it.
  const std::string name = typed ? typed : "";
  memFree(typed, "guiCodeSetCreate");
  if (cancelled || name.find_first_not_of(' ') == std::string::npos) return 0;
  // Names compare without case in the table: "core" would replace the files of "Core".
  if (guiCodeSetExists(name)) {
    guiMessageBox("A code set already exists by that name", name.c_str(), wxOK | wxICON_INFORMATION, parent);
    return 0;
  }
  // The set is stored without files before the editor opens, so cancelling the editor leaves an
  // empty set behind.
  Collection::SetFiles(name.c_str(), 0, nullptr);
  guiCodeSetEdit(parent, project, name.c_str(), font);
  return 1;
}

// If an editor is already open it is brought to the front and the name passed here is ignored, so
// its unsaved ticks are kept.
void guiCodeSetEdit(wxWindow *parent, GuiProject *project, const char *name, const wxFont *font) {
  if (editor) {
    editor->Show();
    editor->Raise();
    return;
  }
  if (!project || !name) return;
  // The pointer is not kept here because the frame registers itself in editor and destroys itself
  // when closed.
  new CodeSetEditorFrame(parent, project, name, font);
}

void guiCodeSetEditorClose() {
  if (editor) editor->cancel();
}

// Lists the project's existing sources and ticks the ones already in the set. Both lists go
// through shownName(), so a file has the same text in each and the tree can match its ticks by
// name.
CodeSetPanel::CodeSetPanel(wxWindow *parent, GuiProject *project, const char *name, const wxFont &font)
    : wxPanel(parent), name_(name), project_(project) {
  SetFont(font);
  tree_ = new FileTreeCanvas(this, ("Code set: " + name_).c_str(), &font);
  GuiTexts existing;
  project_->verifySources(&existing, nullptr, kVerifyThreshold);
  GuiPaths shown, checked;
  for (const std::string &source : existing) shown.push_back(shownName(source));
  const char **files = nullptr;
  const int count = Collection::ListFiles(name, &files, 0);
  for (int i = 0; files && i < count; i++) checked.push_back(shownName(files[i]));
  tree_->setFiles(shown, checked);
}

void CodeSetPanel::layOut() { tree_->layout(); }

CodeSetEditorFrame::CodeSetEditorFrame(wxWindow *parent, GuiProject *project, const char *name, const wxFont *font)
    : wxFrame(parent, wxID_ANY, "Modify a Code Set", wxDefaultPosition, wxSize(450, 540)) {
  editor = this;
  SetIcon(guiIcon("wxSTD_FRAME"));
  // Taken here and given back in closeEditor(); the two calls must stay paired, whichever way the
  // editor is closed.
  guiFrameModal(this, true);
  SetTitle(wxString::FromUTF8(std::string("Modify Code Set: ") + name));
  panel_ = new wxPanel(this);
  const wxFont shown = font ? *font : panel_->GetFont();
  panel_->SetFont(shown);
  inner_ = new wxPanel(panel_);
  codeSet_ = new CodeSetPanel(inner_, project, name, shown);
  save_ = new wxButton(panel_, kSave, "Save");
  cancel_ = new wxButton(panel_, kCancel, "Cancel");
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { save(); }, kSave);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { cancel(); }, kCancel);
  // The close event is not skipped, because closeEditor() destroys the frame itself.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &) { closeEditor(); });
  // Bound after the panels and buttons are made, as layOut() uses them without testing for null.
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
  guiCenterWindow(this);
  layOut();
  Show();
}

CodeSetEditorFrame *CodeSetEditorFrame::open() { return editor; }

// Places the buttons from the bottom right corner and gives the tree the rest. In a client area of
// 450 by 540 with buttons of 80 by 30, "Cancel" starts at x 360 and "Save" at 270, both at y 500,
// and the tree gets a height of 490.
void CodeSetEditorFrame::layOut() {
  const wxSize size = GetClientSize();
  panel_->SetSize(size);
  const wxSize button = cancel_->GetBestSize();
  cancel_->SetSize(size.GetWidth() - 10 - button.GetWidth(), size.GetHeight() - 10 - button.GetHeight(),
                   button.GetWidth(), button.GetHeight());
  save_->SetSize(size.GetWidth() - 20 - 2 * button.GetWidth(), size.GetHeight() - 10 - button.GetHeight(),
                 button.GetWidth(), button.GetHeight());
  const int height = std::max(size.GetHeight() - button.GetHeight() - 20, 1);
  inner_->SetSize(0, 0, size.GetWidth(), height);
  codeSet_->SetSize(0, 0, size.GetWidth(), height);
  codeSet_->layOut();
}

// Stores the ticked files as the whole content of the set and then closes. With nothing ticked the
// set is stored empty.
void CodeSetEditorFrame::save() {
  const GuiPaths files = codeSet_->tree()->checkedFiles();
  // These point into the strings of files, which must stay alive and unchanged until SetFiles()
  // has returned.
  std::vector<const char *> pointers;
  for (const std::string &file : files) pointers.push_back(file.c_str());
  Collection::SetFiles(codeSet_->name().c_str(), int(pointers.size()), pointers.data());
  closeEditor();
}

void CodeSetEditorFrame::cancel() { closeEditor(); }

// Saving, cancelling and the close box all end here. The first call clears editor, so a second
// one, which can come because a frame's Destroy() is delayed, returns at once and doesn't release
// the modal state twice.
void CodeSetEditorFrame::closeEditor() {
  if (editor != this) return;
  editor = nullptr;
  guiFrameModal(this, false);
  Destroy();
}
