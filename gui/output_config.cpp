/*
 * Three sets of publishing settings are edited here, each by a panel that fills its controls from
 * the stored project settings when built and writes them back in its save method. The output panel
 * sits in a modal dialog that runs inside its own constructor, while the other two sit in
 * ConfigWindow windows that live on after the opening function returns. A save that returns 0 has
 * shown a message and stored nothing. The field checks trim the text and hand back the value to
 * store, so what was checked is what gets stored. For the two lasting windows a file-level pointer
 * remembers the one opened last.
 */
#include "gui/output_config.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "base/file.h"
#include "base/mem.h"
#include "gui/dialog_keys.h"
#include "gui/message_box.h"
#include "gui/project.h"
#include "gui/report_configure.h"
#include "gui/settings_file.h"
#include "gui/toolkit.h"
#include "gui/window_manager.h"
#include "project/c_publisher_settings.h"

namespace {

// The browse id serves two panels. Each binds its handler on itself, and button events travel
// upwards from the button, so a panel receives only the clicks of its own button.
enum { kBrowse = wxID_HIGHEST + 341, kServer, kOkay, kCancel };

// Set by the constructors once the page is in place and cleared by the destructors, so open()
// gives null when the remembered window is gone.
GlobalsUsedConfigDialog *openGlobals = nullptr;
TocConfigDialog *openToc = nullptr;

std::string fieldText(const wxTextCtrl *field) { return field->GetValue().utf8_string(); }

// A getter that returns non-zero or leaves the pointer null gives empty text, so no string is ever
// built from a null pointer.
std::string storedText(int (*getter)(const char **)) {
  const char *value = nullptr;
  return getter(&value) == 0 && value ? value : "";
}

// The directory part of a field's path, empty when it has none.
std::string folderOf(const std::string &path) {
  // The root keeps its separator: "/a/b.html" gives "/a", but "/b.html", with the cut at 0, gives
  // "/" and not empty text, which would mean no folder at all.
  const size_t cut = path.rfind(filSeparator());
  return cut == std::string::npos ? std::string() : path.substr(0, cut == 0 ? 1 : cut);
}

}  // namespace

// The trimmed text is returned even when it is refused. The test looks only at the text: "
// /srv/site " is accepted as "/srv/site" and "site" is refused, without asking the file system
// whether the directory exists.
GuiFieldCheck guiCheckOutputDirectory(const std::string &text) {
  GuiFieldCheck made;
  made.value = guiTrimmed(text);
  made.caption = "Warning";
  if (made.value.empty()) {
    made.message = "Need to enter an output directory";
  } else if (made.value[0] != '/') {
    made.message = "Directory " + made.value + " is not an absolute name.\nNeed to enter a absolute directory";
  } else {
    made.ok = true;
    made.caption.clear();
  }
  return made;
}

GuiFieldCheck guiCheckHeaderSize(const std::string &text) {
  GuiFieldCheck made;
  made.value = guiTrimmed(text);
  // The text is judged character by character and never converted, so a long number cannot
  // overflow. " 0120 " passes as "0120" with its leading zero kept; "-5" fails on the sign and
  // "000" for having no digit other than zero.
  const bool digits = !made.value.empty() &&
                      std::all_of(made.value.begin(), made.value.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits && made.value.find_first_not_of('0') != std::string::npos) {
    made.ok = true;
  } else {
    made.message = "Header size must be positive integer value";
    made.caption = "Invalid Header Size";
  }
  return made;
}

// --- output options ---

OutputOptionsPanel::OutputOptionsPanel(wxWindow *parent, wxPoint at, GuiProject *project, const wxFont &font)
    : wxPanel(parent, wxID_ANY, at, wxSize(440, 200)), project_(project) {
  SetFont(font);
  int y = 5;
  wxStaticText *label = guiLabel(this, "Output directory:", wxPoint(5, y));
  y += label->GetSize().GetHeight() + 2;
  directory_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(storedText(cProjGetFvOutputDir)), wxPoint(5, y),
                              wxSize(380, -1));
  browse_ = new wxButton(this, kBrowse, "...", wxPoint(390, y), wxDefaultSize, wxBU_EXACTFIT);
  y += directory_->GetSize().GetHeight() + 8;
  purge_ = new wxCheckBox(this, wxID_ANY, "Purge unused files from output directory.", wxPoint(5, y));
  // Both start at 1, so a getter that leaves its variable alone shows purging on and server mode
  // off.
  int cleanup = 1, mode = 1;
  cProjGetFvCleanup(&cleanup);
  cProjGetFvMode(&mode);
  purge_->SetValue(cleanup != 0);
  y += purge_->GetSize().GetHeight() + 20;
  server_ = new wxCheckBox(this, kServer, "Server mode", wxPoint(5, y));
  // Any mode other than 1 ticks the box; save writes 2 for a ticked box and 1 for a clear one.
  server_->SetValue(mode != 1);
  y += server_->GetSize().GetHeight() + 8;
  wxStaticText *cgiLabel = guiLabel(this, "CgiBin directory: ", wxPoint(20, y + 4));
  // The row of this label is not known yet. It is created now because its width is needed for the
  // common field column, and it is moved to its row below.
  wxStaticText *publishLabel = guiLabel(this, "Publish directory:", wxPoint(20, 0));
  // Both fields start right of the wider label: with labels 110 and 115 wide the column is 20 +
  // 115 + 5 = 140 and the fields are 435 - 140 = 295 wide. Very wide labels still leave a field of
  // 100.
  const int fieldX = 20 + std::max(cgiLabel->GetSize().GetWidth(), publishLabel->GetSize().GetWidth()) + 5;
  cgiBin_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(storedText(cProjGetFvCGIBin)), wxPoint(fieldX, y),
                           wxSize(std::max(435 - fieldX, 100), -1));
  y += cgiBin_->GetSize().GetHeight() + 5;
  publishLabel->Move(20, y + 4);
  publish_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(storedText(cProjGetFvPublish)), wxPoint(fieldX, y),
                            wxSize(std::max(435 - fieldX, 100), -1));
  y += publish_->GetSize().GetHeight();
  // The height follows from the controls stacked above, and OutputOptionsDialog reads it to place
  // its buttons and size itself.
  SetSize(440, y + 15);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { browse(); }, kBrowse);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent &) { updateServer(); }, kServer);
  // Setting a checkbox from code sends no event, so the two fields must be brought into line with
  // it once by hand.
  updateServer();
}

// Disabling a field keeps its text, and save stores both directories whether or not server mode is
// on, so switching the mode off does not lose them.
void OutputOptionsPanel::updateServer() {
  cgiBin_->Enable(server_->GetValue());
  publish_->Enable(server_->GetValue());
}

void OutputOptionsPanel::browse() {
  const std::string start = fieldText(directory_);
  char *chosen = guiBrowseForFolder(this, start.empty() ? nullptr : start.c_str());
  // Null means that no folder was chosen, and the field stays as it was. Otherwise the text
  // belongs to this method, which frees it once the field has been set.
  if (!chosen) return;
  directory_->SetValue(wxString::FromUTF8(chosen));
  memFree(chosen, "OutputOptionsPanel::browse");
}

int OutputOptionsPanel::check() {
  const GuiFieldCheck checked = guiCheckOutputDirectory(fieldText(directory_));
  if (checked.ok) return 1;
  guiMessageBox(checked.message.c_str(), checked.caption.c_str(), wxOK | wxICON_EXCLAMATION, this);
  return 0;
}

int OutputOptionsPanel::save() {
  // The check runs before the first setter, so a refused directory leaves all five settings
  // untouched.
  if (!check()) return 0;
  const std::string directory = guiCheckOutputDirectory(fieldText(directory_)).value;
  cProjSetFvOutputDir(directory.c_str());
  // The field now shows the trimmed directory that was stored; ChangeValue does this without
  // sending a text event.
  directory_->ChangeValue(wxString::FromUTF8(directory));
  // These two are stored as typed, without a check; an empty field is stored as null.
  const std::string cgiBin = fieldText(cgiBin_), publish = fieldText(publish_);
  cProjSetFvCGIBin(cgiBin.empty() ? nullptr : cgiBin.c_str());
  cProjSetFvPublish(publish.empty() ? nullptr : publish.c_str());
  cProjSetFvCleanup(purge_->GetValue() ? 1 : 0);
  cProjSetFvMode(server_->GetValue() ? 2 : 1);
  (void)project_;
  return 1;
}

// The constructor returns only after the dialog has been closed, because it calls ShowModal
// itself. Everything the user needs, handlers included, must therefore be set up before that call.
OutputOptionsDialog::OutputOptionsDialog(wxWindow *parent, GuiProject *project, const wxFont *font)
    : wxDialog(parent, wxID_ANY, "Configure output options", wxDefaultPosition, wxSize(480, 200)) {
  const wxFont shown = font ? *font : guiFont(12, GUI_FONT_ROMAN, GUI_FONT_NORMAL, GUI_FONT_NORMAL);
  auto *panel = new wxPanel(this);
  panel->SetFont(shown);
  page_ = new OutputOptionsPanel(panel, wxPoint(0, 0), project, shown);
  auto *okay = new wxButton(panel, kOkay, "Okay");
  auto *cancel = new wxButton(panel, kCancel, "Cancel");
  // Both buttons take the best size of Cancel, so they match and lie evenly about the middle. In a
  // client width of 480 with buttons 80 wide, Okay spans 150 to 230 and Cancel 250 to 330.
  const wxSize button = cancel->GetBestSize();
  const int pageHeight = page_->GetSize().GetHeight();
  SetClientSize(480, pageHeight + button.GetHeight() + 40);
  panel->SetSize(GetClientSize());
  const int middle = GetClientSize().GetWidth() / 2;
  okay->SetSize(middle - 10 - button.GetWidth(), pageHeight + 25, button.GetWidth(), button.GetHeight());
  cancel->SetSize(middle + 10, pageHeight + 25, button.GetWidth(), button.GetHeight());
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) {
    // When save refuses, the dialog stays open with the typed text, so the user can correct it.
    if (page_->save()) EndModal(wxID_OK);
  }, kOkay);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { EndModal(wxID_CANCEL); }, kCancel);
  // Closing by the window frame ends the modal loop as Cancel does, without saving.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent &) { EndModal(wxID_CANCEL); });
  if (WindowManager::instance()) WindowManager::instance()->placeDialog(this, parent);
  ShowModal();
  guiDialogShown(this);
}

void guiConfigureOutput(wxFrame *parent, GuiProject *project, const wxFont *font) {
  if (!project) return;
  // Building the object is the whole run: by the next line the dialog has closed and can be
  // destroyed with the stack frame.
  OutputOptionsDialog dialog(parent, project, font);
}

// --- Globals Used ---

GlobalsUsedPanel::GlobalsUsedPanel(wxWindow *parent, GuiProject *, const wxFont &font) : wxPanel(parent) {
  SetFont(font);
  comments_ = new wxCheckBox(this, wxID_ANY, "Show Associated Comments", wxPoint(10, 10));
  // Stays 0, and the box clear, if the getter does not set it.
  int shown = 0;
  cProjGetFvIoreportsShowComments(&shown);
  comments_->SetValue(shown != 0);
}

// There is nothing to refuse here, so the result is always 1 and savePages always succeeds.
int GlobalsUsedPanel::save() {
  cProjSetFvIoreportsShowComments(comments_->GetValue() ? 1 : 0);
  return 1;
}

GlobalsUsedConfigDialog::GlobalsUsedConfigDialog(wxWindow *parent, SettingsFile *, GuiProject *project,
                                                 const wxFont *font)
    : ConfigWindow(parent, "Globals Used", font) {
  // Leaving here keeps page_ null and the window out of openGlobals; guiConfigureGlobalsUsed then
  // looks at built to decide whether to destroy it.
  if (!addTabs({{1, "Options"}})) return;
  page_ = new GlobalsUsedPanel(pageParent(0), project, dialogFont());
  attachPage(0, page_);
  SetSize(440, 380);
  WindowManager *manager = WindowManager::instance();
  // placeDialog is used only when applySaved returns false for this window.
  if (manager && !manager->applySaved("frame", this)) manager->placeDialog(this, parent);
  guiCenterWindow(this);
  openGlobals = this;
  finish();
}

GlobalsUsedConfigDialog::~GlobalsUsedConfigDialog() {
  // The comparison matters when a second window was opened meanwhile: destroying the older one
  // must not clear the pointer to the newer.
  if (openGlobals == this) openGlobals = nullptr;
}

GlobalsUsedConfigDialog *GlobalsUsedConfigDialog::open() { return openGlobals; }

bool GlobalsUsedConfigDialog::savePages() { return page_->save() != 0; }

void guiConfigureGlobalsUsed(wxFrame *parent, GuiProject *project, const wxFont *font) {
  if (!project) return;
  // The window is made on the heap because it outlives this call. One that was not built is
  // removed with Destroy, the wxWidgets way to delete a top-level window, and not with delete.
  auto *window = new GlobalsUsedConfigDialog(parent, project->preferences, project, font);
  if (!window->built) window->Destroy();
}

// --- table of contents ---

TocPanel::TocPanel(wxWindow *parent, SettingsFile *preferences, GuiProject *, const wxFont &font)
    : wxPanel(parent), preferences_(preferences) {
  SetFont(font);
  guiLabel(this, "Html header file:", wxPoint(10, 10));
  file_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(storedText(cProjGetFvTocHeader)));
  browse_ = new wxButton(this, kBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  sizeLabel_ = guiLabel(this, "Html header size:", wxPoint(10, 0));
  // Without a stored height the field proposes 100; this reaches the settings only when save runs.
  std::string height = storedText(cProjGetFvTocHeaderHeight);
  size_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(height.empty() ? "100" : height));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { browse(); }, kBrowse);
  // The controls are placed by hand, so each resize computes their positions anew. Skip lets the
  // default size handling go on as well.
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
  // Gives the controls their places at once, without waiting for the first size event.
  layOut();
}

void TocPanel::layOut() {
  const int w = GetClientSize().GetWidth();
  const wxSize button = browse_->GetBestSize();
  // Only the size set here lasts; the button is moved level with the field once the row of the
  // field is known.
  browse_->SetSize(w - 10 - button.GetWidth(), 10 + button.GetHeight() / 2, button.GetWidth(), button.GetHeight());
  const int fieldHeight = file_->GetBestSize().GetHeight();
  const int fieldY = 10 + sizeLabel_->GetSize().GetHeight() + 2;
  // Leaves 10 at the left edge, between field and button, and at the right edge. With a client
  // width of 440 and a button 30 wide, the field is 380 wide, from 10 to 390, and the button
  // starts at 400. The lower bound keeps the width positive in a very narrow panel.
  const int width = std::max(w - button.GetWidth() - 30, 40);
  file_->SetSize(10, fieldY, width, fieldHeight);
  browse_->Move(w - 10 - button.GetWidth(), fieldY);
  sizeLabel_->Move(10, fieldY + fieldHeight + 20);
  size_->SetSize(10, fieldY + fieldHeight + 22 + sizeLabel_->GetSize().GetHeight(), std::max(width / 2, 20), fieldHeight);
}

void TocPanel::browse() {
  // The selector opens in the folder of the current header file; a bare file name or an empty
  // field has none and passes null.
  const std::string folder = folderOf(guiTrimmed(fieldText(file_)));
  char *chosen = guiFileSelector(this, "Header file", folder.empty() ? nullptr : folder.c_str(), nullptr, "*.html",
                                 wxFD_OPEN);
  if (!chosen) return;
  file_->SetValue(wxString::FromUTF8(chosen));
  memFree(chosen, "TocPanel::browse");
}

int TocPanel::save() {
  // The size is checked before anything is stored, so a refusal also leaves the header file
  // setting as it was.
  const GuiFieldCheck size = guiCheckHeaderSize(fieldText(size_));
  if (!size.ok) {
    guiMessageBox(size.message.c_str(), size.caption.c_str(), wxOK | wxICON_INFORMATION, this);
    return 0;
  }
  cProjSetFvTocHeaderHeight(size.value.c_str());
  const std::string file = guiTrimmed(fieldText(file_));
  cProjSetFvTocHeader(file.empty() ? nullptr : file.c_str());
  // The header file is also noted in the preferences when there are any. An emptied field removes
  // the key, so no earlier file name remains there.
  if (preferences_) {
    if (file.empty())
      preferences_->removeKey("TOC", "lastheaderfile");
    else
      preferences_->setString("TOC", "lastheaderfile", file.c_str());
  }
  return 1;
}

TocConfigDialog::TocConfigDialog(wxWindow *parent, SettingsFile *preferences, GuiProject *project,
                                 const wxFont *font)
    : ConfigWindow(parent, "Table Of Contents", font) {
  // As in the Globals Used window, an early return leaves page_ null and openToc unchanged, and
  // guiConfigureToc destroys the window if it was not built.
  if (!addTabs({{1, "Options"}})) return;
  page_ = new TocPanel(pageParent(0), preferences, project, dialogFont());
  attachPage(0, page_);
  SetSize(440, 380);
  if (WindowManager::instance()) WindowManager::instance()->placeDialog(this, parent);
  openToc = this;
  finish();
}

TocConfigDialog::~TocConfigDialog() {
  // Only the window that is still remembered clears the pointer; an older one leaves its successor
  // in place.
  if (openToc == this) openToc = nullptr;
}

TocConfigDialog *TocConfigDialog::open() { return openToc; }

// A refused header size makes this false, which tells ConfigWindow that the page was not saved.
bool TocConfigDialog::savePages() { return page_->save() != 0; }

void guiConfigureToc(wxFrame *parent, GuiProject *project, const wxFont *font) {
  if (!project) return;
  auto *window = new TocConfigDialog(parent, project->preferences, project, font);
  if (!window->built) window->Destroy();
}
