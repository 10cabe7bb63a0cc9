// A C project proj/p.qdc in a temporary folder, opened in the wizard started
// in this process, for the tests of the report configuration windows;
// pressing a button as its click does; and the colour dialogs answered by
// script.
#pragma once

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dcscreen.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "base/mem.h"
#include "gui/colour_dialog.h"
#include "gui/edition.h"
#include "gui/project.h"
#include "tests/gui/display/start_up.h"

inline void pressEnabled(wxWindow *button) {
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->ProcessWindowEvent(event);
}

// The colour dialogs the code opens, answered from a queue (a cancel when it is empty).
struct ColourCatcher {
  struct Answer {
    bool ok;
    GuiRgb colour;
    GuiCustomColours custom;
  };
  std::vector<GuiColourRequest> requests;
  std::deque<Answer> answers;
  ColourCatcher() {
    guiColourHandlerSet([this](const GuiColourRequest &request, GuiRgb *chosen, GuiCustomColours *custom) {
      requests.push_back(request);
      if (answers.empty()) return false;
      const Answer answer = answers.front();
      answers.pop_front();
      if (!answer.ok) return false;
      *chosen = answer.colour;
      *custom = answer.custom;
      return true;
    });
  }
  ~ColourCatcher() { guiColourHandlerSet(nullptr); }
};

// The virtual display has no window manager and repaints nothing below a window that goes: its pixels
// stay on the screen, and a later screenshot would take them for the next window's drawing. The screen is
// made one colour again, as it is before any window, so a screenshot waits for the window's own drawing.
inline void clearScreen() {
  guiTestYield();
  wxScreenDC screen;
  screen.SetBrush(*wxBLACK_BRUSH);
  screen.SetPen(*wxBLACK_PEN);
  const wxSize size = wxGetDisplaySize();
  screen.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
}

class OpenProject : public ::testing::Test {
 protected:
  TempDir dir;
  std::string db = dir.at("proj/p.qdc");
  std::unique_ptr<StartUp> start;

  void SetUp() override {
    std::filesystem::create_directories(dir.at("ini"));
    std::filesystem::create_directories(dir.at("proj"));
    writeFile(dir.at("proj/a.c"), "int a;\n");
    ASSERT_EQ(appProjectDbCreate(db.c_str()), 0);
    writeFile(dir.at("ini/folivant_c.ini"), "");
    start = std::make_unique<StartUp>(dir.at("ini"));
    start->frame->projectPanel()->openProject(db.c_str(), 0);
    ASSERT_NE(project(), nullptr);
  }
  void TearDown() override {
    closeWindows();
    guiTestYield();
    start.reset();
    clearScreen();
  }
  virtual void closeWindows() {}
  GuiProject *project() { return start->frame->projectPanel()->currentProject(); }
  wxFont font() { return start->frame->applicationFont(); }
  std::string preferencesText() {
    char *text = start->prefs->toText();
    std::string whole = text ? text : "";
    memFree(text, "OpenProject::preferencesText");
    return whole;
  }
};
