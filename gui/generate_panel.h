// Step 2 of the main wizard: the output folder, the "Generate" button that
// runs the publisher for the open project, the report log (kept, saved,
// printed) and "View", which opens the published site. The publisher's
// messages come back through the frame; guiGenerateProgress drives the
// generation's status dialog and hands the log lines over in batches.
#pragma once

#include <wx/font.h>
#include <wx/panel.h>

#include <ctime>
#include <string>
#include <vector>

#include "publish/messages.h"

class GuiProject;
class SettingsFile;
class StatusDialog;
class TextPane;
class TextPrintout;
class wxButton;
class wxFrame;
class wxStaticText;
class wxTextCtrl;

// What the panel asks of the frame that holds it.
class GenerateHost {
 public:
  virtual ~GenerateHost() = default;
  virtual void enableNavigation(int on) = 0;
  virtual GuiProject *openProject() = 0;       // null when none is open
  virtual void closeOpenProject() = 0;         // as the project panel closes it
  virtual void returnToProjectStep() = 0;      // the menu command "&Select New Project"
  virtual SettingsFile *preferencesFile() = 0;  // may be null
  virtual wxFrame *frame() = 0;
  virtual FvMessageFunc messageCallback() = 0;  // the frame's publisherMessage as a plain function
  virtual void readLogLevel() = 0;
};

// The seams: the publisher's run and cancel, the bell (printing's is in text_printout.h). Null puts the real
// one back.
using GuiPublishRun = void (*)(FvMessageFunc callback);  // the real one: fvPublish(callback, 0)
using GuiPublishCancel = void (*)();                     // the real one: fvCancel
void guiPublisherSet(GuiPublishRun run, GuiPublishCancel cancel);
using GuiBeepFunc = void (*)();
void guiBeepSet(GuiBeepFunc beep);

class GeneratePanel : public wxPanel {
 public:
  GeneratePanel(wxWindow *parent, GenerateHost *host, const wxFont &font);
  ~GeneratePanel() override;

  void loadOutputDirectory(GuiProject *project);
  void updateButtons();
  void generate();
  void appendLog(const std::vector<std::string> &lines);
  void clearLog();
  void saveLog();
  void printLog();
  void viewSite();
  void cancelPublisher();  // the publisher's cancel, once, while generating

  const std::vector<std::string> &logLines() const { return lines_; }
  TextPane *logWindow() const { return log_; }
  wxTextCtrl *outputField() const { return output_; }
  wxButton *button(const char *label) const;  // "Print Log", "Save to file", "View", "Generate"
  StatusDialog *statusDialog() const { return progress_.dialog; }
  int generating = 0;  // 1 while the publisher runs and was not cancelled

  // The generation's progress, from the first report to the end of the run.
  struct Progress {
    bool started = false;
    time_t lastHandOver = 0;
    std::vector<std::string> pending;
    StatusDialog *dialog = nullptr;
    int handOvers = 0;            // of this run, with the time they took (for the benchmark)
    double handOverSeconds = 0;
  };
  Progress &progress() { return progress_; }

 private:
  void layOut();
  void configureOutput();
  std::string outputDirectory() const;
  std::string siteIndex() const;

  GenerateHost *host_;
  wxFont font_;
  wxStaticText *title_ = nullptr, *outputLabel_ = nullptr, *logLabel_ = nullptr;
  wxTextCtrl *output_ = nullptr;
  wxButton *configure_ = nullptr;
  TextPane *log_ = nullptr;
  std::vector<std::string> lines_;
  wxButton *print_ = nullptr, *save_ = nullptr, *view_ = nullptr, *generate_ = nullptr;
  GuiProject *project_ = nullptr;
  Progress progress_;
};

// The generation's status dialog and the log's hand-over; the answer is the dialog's cancel flag.
int guiGenerateProgress(GeneratePanel *panel, const char *text, float fraction, int flush);
