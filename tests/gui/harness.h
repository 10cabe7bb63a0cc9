// What the GUI's display tests share: the toolkit started under a virtual X
// display, message boxes and selectors recorded and answered by script, and
// screenshots of windows saved for people to look at after a run.
#pragma once

#include <wx/bitmap.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <wx/modalhook.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gui/message_box.h"

// The text a function returned for its caller to free, freed; "<none>" for null.
std::string takenText(char *text);

// A script <directory>/<name> that appends its first argument as a line to <directory>/<name>.log, standing in
// for a browser or the desktop opener; and the lines written so far, waiting (at most 5 s) until there are at
// least that many, since a launched program is not waited for.
std::string guiTestRecorder(const std::string &directory, const std::string &name);
std::string guiTestLaunched(const std::string &directory, const std::string &name, size_t lines);

// Another program's write of a database file, as its header's change counter shows it (raised in place).
void guiTestBumpCounter(const std::string &database);

// Starts the toolkit for a test program; false (and a line on standard error) without a display.
bool guiTestStartToolkit(int &argc, char **argv);
void guiTestStopToolkit();
void guiTestYield(int rounds = 5);  // lets pending events run, also idle handlers

// Records every message box and selector and answers from queues: a message with the next queued
// answer (wxOK when none), a selector with the next queued path ("" is a cancel; a cancel when none).
class MessageCatcher {
 public:
  MessageCatcher();
  ~MessageCatcher();
  std::vector<GuiMessage> messages;
  std::vector<GuiSelector> selectors;
  std::deque<int> answers;
  std::deque<std::string> paths;
};

// Covers the screen with one plain window for a moment: the virtual display keeps a closed window's pixels
// where no window stands, and a window that reaches the server late would be read as those pixels; after
// this it reads as one colour until it is drawn, which the screenshot waits for.
void guiTestClearScreen();

// Marks a top-level window maximised as a window manager does, which the virtual display lacks: through
// its _NET_WM_STATE property, which the toolkit reads into its own state (IsMaximized); false when the
// window has no X window.
bool guiTestMarkMaximised(wxTopLevelWindow *window);

// The window's rectangle as the X server shows it, saved as <build>/gui_screenshots/<name>.png.
wxBitmap guiTestScreenshot(wxWindow *window, const std::string &name);
bool guiTestOneColour(const wxBitmap &bitmap);
// Dark pixels (every channel below 100) inside the child's rectangle, relative to the window.
int guiTestDarkPixels(const wxBitmap &shot, wxWindow *window, wxWindow *child);

// The modal driver: when a dialog is about to run modally it is matched against the next expected script
// (its class name and title), and the script's steps run one after another inside its modal loop. A dialog
// that matches nothing, or that is still open after its last step, fails the test and is ended, so no test
// hangs.
using ModalStep = std::function<void(wxDialog *)>;
class ModalDriver : public wxModalDialogHook {
 public:
  ModalDriver() { Register(); }
  ~ModalDriver() override;
  void expect(const std::string &className, const std::string &title, std::vector<ModalStep> steps);

 protected:
  int Enter(wxDialog *dialog) override;
  void Exit(wxDialog *) override {}

 private:
  struct Script {
    std::string className, title;
    std::vector<ModalStep> steps;
  };
  void runStep(wxDialog *dialog, std::vector<ModalStep> steps, size_t next);
  std::deque<Script> scripts_;
};

ModalStep typeText(const std::string &text);      // into the dialog's first text field, with its change event
ModalStep enterInField();                         // Enter in the first text field
ModalStep press(const std::string &label);        // the button of that label; it must be enabled
ModalStep chooseRow(int row);                     // selects a list row, with the list's event
ModalStep doubleClickRow(int row);
ModalStep closeBox();                             // the window's close box
ModalStep key(int code, int unicode = 0);         // a key reaching the dialog
ModalStep check(std::function<void(wxDialog *)> body);  // anything, inside the modal loop
wxWindow *findButton(wxWindow *root, const std::string &label);
