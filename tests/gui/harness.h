// What the GUI's display tests share: the toolkit started under a virtual X
// display, message boxes and selectors recorded and answered by script, and
// screenshots of windows saved for people to look at after a run.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <deque>
#include <string>
#include <vector>

#include "gui/message_box.h"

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

// The window's rectangle as the X server shows it, saved as <build>/gui_screenshots/<name>.png.
wxBitmap guiTestScreenshot(wxWindow *window, const std::string &name);
bool guiTestOneColour(const wxBitmap &bitmap);
// Dark pixels (every channel below 100) inside the child's rectangle, relative to the window.
int guiTestDarkPixels(const wxBitmap &shot, wxWindow *window, wxWindow *child);
