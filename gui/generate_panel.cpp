// The generate step. A generation runs on the GUI's thread inside the
// "Generate" press; the publisher's messages come back through the frame,
// and every progress report lets window events run, so the status dialog's
// Cancel can be pressed meanwhile.
#include "gui/generate_panel.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/print.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cerrno>
#include <chrono>
#include <cstdio>

#include "base/file.h"
#include "base/mem.h"
#include "gui/edition.h"
#include "gui/launch.h"
#include "gui/message_box.h"
#include "gui/progress_hook.h"
#include "gui/project.h"
#include "gui/project_file.h"
#include "gui/report_configure.h"
#include "gui/settings_file.h"
#include "gui/software_preferences.h"
#include "gui/status_dialog.h"
#include "gui/text_printout.h"
#include "gui/text_window.h"
#include "gui/toolkit.h"
#include "project/c_publisher_settings.h"
#include "publish/run.h"

namespace {

// All five buttons send the same wxEVT_BUTTON to the panel, so the constructor's Bind calls tell
// them apart by these ids.
enum { kConfigure = 4001, kPrint, kSave, kView, kGenerate };

// fvPublish takes a second argument, so it needs this wrapper to fit GuiPublishRun; fvCancel fits
// its type as it is.
void realRun(FvMessageFunc callback) { fvPublish(callback, 0); }

void realBeep() { wxBell(); }

GuiPublishRun publishRun = realRun;
GuiPublishCancel publishCancel = fvCancel;
GuiBeepFunc beepFunc = realBeep;

// During a generation the database layer's pass only lets events run and answers the dialog's Cancel.
int generationProgress(const char *, float) { return guiProgressCancelled(); }

void exclaim(const std::string &text, const char *title, wxWindow *parent) {
  guiMessageBox(text.c_str(), title, wxOK | wxICON_EXCLAMATION, parent);
}

}  // namespace

// The two pointers are replaced independently: a call that gives a run but a null cancel also
// drops a cancel set earlier.
void guiPublisherSet(GuiPublishRun run, GuiPublishCancel cancel) {
  publishRun = run ? run : realRun;
  publishCancel = cancel ? cancel : fvCancel;
}

void guiBeepSet(GuiBeepFunc beep) { beepFunc = beep ? beep : realBeep; }

GeneratePanel::GeneratePanel(wxWindow *parent, GenerateHost *host, const wxFont &font)
    : wxPanel(parent), host_(host), font_(font) {
  SetFont(font_);
  title_ = new wxStaticText(this, wxID_ANY, "Generate Reports", wxPoint(10, 10));
  outputLabel_ = new wxStaticText(this, wxID_ANY, "Output directory:");
  output_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  configure_ = new wxButton(this, kConfigure, "Configure...");
  logLabel_ = new wxStaticText(this, wxID_ANY, "Report Log");
  log_ = new TextPane(this, 10, 10, 100, 100, wxTE_READONLY | wxHSCROLL | wxTE_DONTWRAP);
  print_ = new wxButton(this, kPrint, "Print Log");
  save_ = new wxButton(this, kSave, "Save to file");
  view_ = new wxButton(this, kView, "View");
  generate_ = new wxButton(this, kGenerate, "Generate");
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { configureOutput(); }, kConfigure);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { printLog(); }, kPrint);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { saveLog(); }, kSave);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { viewSite(); }, kView);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { generate(); }, kGenerate);
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
  // These two calls come last because they use the buttons, fields and log pane made above.
  layOut();
  updateButtons();
}

GeneratePanel::~GeneratePanel() {
  // The progress hook was given this same pointer, so it has to let go of the dialog before the
  // panel's state disappears.
  if (progress_.dialog) guiProgressGenerationSet(nullptr);
}

wxButton *GeneratePanel::button(const char *label) const {
  for (wxButton *b : {print_, save_, view_, generate_, configure_})
    if (b->GetLabel() == label) return b;
  return nullptr;
}

// Places the children in two columns. With a client width of 600 and side buttons 100 wide, the
// fields get 600 - 100 - 30 = 470 pixels from x = 10, and the side buttons start at 10 + 470 + 20
// = 500.
void GeneratePanel::layOut() {
  const wxSize size = GetClientSize();
  const int buttonWidth = std::max(save_->GetBestSize().GetWidth(), configure_->GetBestSize().GetWidth());
  const int buttonHeight = generate_->GetBestSize().GetHeight();
  const int width = size.GetWidth() - buttonWidth - 30;
  // In a panel too narrow for the fields nothing is moved; the children keep their places until a
  // later size event brings enough room.
  if (width < 20) return;
  for (wxStaticText *label : {title_, outputLabel_, logLabel_})  // in the font the panel got since
    label->SetSize(label->GetTextExtent(label->GetLabel()) + wxSize(4, 2));
  const int l = title_->GetSize().GetHeight();
  int y = 10 + l + 10;
  outputLabel_->SetPosition(wxPoint(10, y));
  y += l + 2;
  output_->SetSize(10, y, width, buttonHeight);
  configure_->SetSize(10 + width + 20, y, buttonWidth, buttonHeight);
  y += buttonHeight + 10;
  logLabel_->SetPosition(wxPoint(10, y));
  y += l + 2;
  // The log takes the height left over, but at least 20. With a height of 400, buttons 30 high and
  // y = 120 it gets 400 - 30 - 20 - 120 = 230, so the lower buttons run from 360 to 390 and leave
  // 10 pixels free.
  const int logHeight = std::max(size.GetHeight() - buttonHeight - 20 - y, 20);
  log_->SetSize(10, y, width, logHeight);
  print_->SetSize(10 + width + 20, y, buttonWidth, buttonHeight);
  save_->SetSize(10 + width + 20, y + buttonHeight + 10, buttonWidth, buttonHeight);
  const int below = y + logHeight + 10, generateWidth = generate_->GetBestSize().GetWidth();
  // "Generate" ends at the log's right edge, and "View" is placed leftwards from it with a gap of
  // 10.
  generate_->SetSize(10 + width - generateWidth, below, generateWidth, buttonHeight);
  const int viewWidth = view_->GetBestSize().GetWidth();
  view_->SetSize(10 + width - generateWidth - 10 - viewWidth, below, viewWidth, buttonHeight);
}

std::string GeneratePanel::outputDirectory() const { return output_->GetValue().utf8_string(); }

std::string GeneratePanel::siteIndex() const { return outputDirectory() + "/index.html"; }

// A stored directory wins. Otherwise the default is built from the project and stored at once:
// projectDir "/work", name "demo" and separator "/" give "/work/fv_demo". With neither, the field
// stays empty and updateButtons keeps "Generate" off.
void GeneratePanel::loadOutputDirectory(GuiProject *project) {
  project_ = project;
  clearLog();
  const char *stored = nullptr;
  std::string shown;
  if (cProjGetFvOutputDir(&stored) == 0 && stored) {
    shown = stored;
  } else if (project) {
    shown = project->projectDir + filSeparator() + "fv_" + project->projectName;
    cProjSetFvOutputDir(shown.c_str());
  }
  // ChangeValue sets the text without sending a text event, unlike SetValue.
  output_->ChangeValue(wxString::FromUTF8(shown));
  updateButtons();
}

// The dialog's outcome is not looked at; the stored directory is read again instead, and the field
// keeps its text when none is stored.
void GeneratePanel::configureOutput() {
  if (!project_) return;
  guiConfigureOutput(host_->frame(), project_, &font_);
  const char *stored = nullptr;
  if (cProjGetFvOutputDir(&stored) == 0 && stored) output_->ChangeValue(wxString::FromUTF8(stored));
  updateButtons();
}

// Saving and printing need at least two log lines. "View" depends on the index file existing at
// this moment, so this must be called again after anything that may create or remove it, as
// generate() does after a run.
void GeneratePanel::updateButtons() {
  const bool lines = lines_.size() > 1, set = !outputDirectory().empty();
  save_->Enable(lines);
  print_->Enable(lines);
  view_->Enable(set && filIsFile(siteIndex().c_str()));
  generate_->Enable(set);
}

// Entries in lines_ carry their newline: saveLog writes them as they are and printLog cuts it off.
// The window gets the whole batch in one append.
void GeneratePanel::appendLog(const std::vector<std::string> &lines) {
  if (lines.empty()) return;
  std::string text;
  for (const std::string &line : lines) {
    lines_.push_back(line + "\n");
    text += line + "\n";
  }
  log_->AppendText(wxString::FromUTF8(text));
  log_->ShowPosition(log_->GetLastPosition());
}

void GeneratePanel::clearLog() {
  lines_.clear();
  log_->Clear();
}

// Navigation is switched off first, so every way out of this method, early returns included, has
// to switch it on again and call updateButtons.
void GeneratePanel::generate() {
  generate_->Disable();
  host_->enableNavigation(0);
  clearLog();
  GuiProject *project = host_->openProject();
  if (project && !project->databaseReadOnly()) {
    const int status = project->writeSettings();
    if (status == 3) {
      guiMessageBox("Another application has modified the open database. Write access\nis limited to one "
                    "application so the current project will be closed.",
                    appEditionTitle(), wxOK | wxICON_EXCLAMATION, nullptr);
      // The mark is set while the project is still open; the pointer is not used after the host
      // has closed it.
      project->discardChanges = 1;
      host_->closeOpenProject();
      host_->enableNavigation(1);
      host_->returnToProjectStep();
      updateButtons();
      return;
    }
    if (status != 0) {  // the settings are not stored: a run would not use what the user chose
      const char *text = guiDatabaseStatusMessage(status);
      guiMessageBox(text ? text : "", "Failure in save to database", wxOK | wxICON_INFORMATION, host_->frame());
      host_->enableNavigation(1);
      updateButtons();
      return;
    }
  }
  // guiYield handles window events in the middle of a run, so an enabled button could save a
  // half-filled log or start a run inside the run.
  for (wxButton *b : {save_, print_, view_, generate_}) b->Disable();
  // This must be set before the publisher starts, because cancelPublisher ignores a cancel while
  // it is 0.
  generating = 1;
  host_->readLogLevel();
  qdbSetMsgCallback(generationProgress);
  publishRun(host_->messageCallback());
  // cancelPublisher sets generating to 0, so a 0 here means the run was cancelled. It must be read
  // before the flag is cleared below.
  const bool stopped = generating == 0;
  if (stopped) beepFunc();
  guiProgressHookClose();
  if (progress_.dialog) {
    guiProgressGenerationSet(nullptr);
    progress_.dialog->finish();
    progress_.dialog = nullptr;
  }
  generating = 0;
  // Flushes the lines still pending since the last batch. If the run made no report at all, this
  // call starts the progress state itself and counts one hand-over.
  guiGenerateProgress(this, nullptr, 0, 1);
  const Progress finished = progress_;
  // The reset clears `started`, which makes the next run's first report set up its own state; the
  // two measurements are then carried over.
  progress_ = Progress();
  progress_.handOvers = finished.handOvers;  // the last run's, until the next one starts
  progress_.handOverSeconds = finished.handOverSeconds;
  host_->enableNavigation(1);
  updateButtons();
  int autoLaunch = 1;
  if (SettingsFile *preferences = host_->preferencesFile()) preferences->getInt("OPTIONS", "AUTO_LAUNCH", autoLaunch);
  if (autoLaunch && !stopped) viewSite();
}

// The flag drops before the cancel is passed on, so a repeated call does nothing, and generate()
// later reads the 0 as a cancelled run.
void GeneratePanel::cancelPublisher() {
  if (!generating) return;
  generating = 0;
  publishCancel();
}

void GeneratePanel::saveLog() {
  char *chosen = guiFileSelector(host_->frame(), "Select a Project", nullptr, nullptr, "*.txt",
                                 wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (!chosen) return;
  const std::string path = chosen;
  memFree(chosen, "GeneratePanel::saveLog");
  FILE *file = fopen(path.c_str(), "w");
  if (!file) {
    exclaim("Could not save File as \"" + path + "\"", "Warning", host_->frame());
    return;
  }
  bool failed = false;
  // After the first failed write the || skips the remaining fputs calls.
  for (const std::string &line : lines_) failed = failed || fputs(line.c_str(), file) < 0;
  // Both calls stand left of the || so that they run even after a failure: the file must be
  // closed, and buffered data may fail to reach the disk only here.
  failed = fflush(file) != 0 || failed;
  failed = fclose(file) != 0 || failed;
  if (failed) exclaim("Error occurred while writing file", "Write Error", host_->frame());
}

void GeneratePanel::printLog() {
  std::vector<std::string> lines;
  // appendLog ended each entry with a newline, so no entry is empty and size() - 1 cannot wrap
  // around.
  for (const std::string &line : lines_) lines.push_back(line.substr(0, line.size() - 1));
  TextPrintout printout(lines, "Folivant Log");
  if (!guiPrint(host_->frame(), &printout))
    guiMessageBox("File Not Printed.", "Printing Aborted", wxOK, host_->frame());
}

// The checks are repeated here because generate() comes without a button press and the file may
// have gone since the buttons were updated. An empty directory would otherwise turn into
// "/index.html" at the root.
void GeneratePanel::viewSite() {
  const std::string index = siteIndex();
  if (outputDirectory().empty() || !filIsFile(index.c_str())) return;
  if (!guiLaunch(appHtmlBrowser(), index.c_str()))
    exclaim("Could not view " + index + "\nTry setting html browser in software preferences.", "Browser Not Found",
            host_->frame());
}

// A fraction above 0 and up to 1 moves the gauge, creating the dialog on first use; a negative one
// ends the dialog; 0 leaves it alone. With flush set, text and fraction do not touch the dialog or
// the pending lines.
int guiGenerateProgress(GeneratePanel *panel, const char *text, float fraction, int flush) {
  GeneratePanel::Progress &state = panel->progress();
  if (!state.started) {
    state.started = true;
    state.lastHandOver = time(nullptr);
    state.pending.clear();
    state.handOvers = 0;
    state.handOverSeconds = 0;
  }
  if (!flush) {
    if (fraction > 0 && fraction <= 1) {
      if (!state.dialog) {
        wxFont font = panel->GetFont();
        state.dialog = new StatusDialog(dynamic_cast<wxFrame *>(wxGetTopLevelParent(panel)), nullptr, &font, 1, 0);
        guiProgressGenerationSet(state.dialog);
      }
      state.dialog->gauge()->setFraction(fraction);
    } else if (fraction < 0 && state.dialog) {
      state.dialog->Hide();
      guiProgressGenerationSet(nullptr);
      state.dialog->finish();
      state.dialog = nullptr;
    }
    if (text && *text) state.pending.emplace_back(text);
  }
  const time_t now = time(nullptr);
  // time() counts whole seconds, so the difference exceeds 0.6 as soon as the second has changed:
  // 1 passes, 0 does not. Reports within the same second are gathered into one batch.
  if (flush || fraction >= 1 || fraction < 0 || double(now - state.lastHandOver) > 0.6) {
    const auto begin = std::chrono::steady_clock::now();
    panel->appendLog(state.pending);
    // The batch is emptied and the time noted before guiYield, since an event handled there could
    // report progress again and append the same lines twice.
    state.pending.clear();
    state.lastHandOver = now;
    guiYield();  // where the log window lays out what it received
    state.handOverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.handOvers++;
  }
  // Read after the yield, so a Cancel pressed during it is already in this answer.
  return state.dialog ? state.dialog->gauge()->cancel : 0;
}
