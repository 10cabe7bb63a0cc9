// The main wizard started in this process for the display tests, and a search for the windows of a type
// below a window.
#pragma once

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/app.h"
#include "gui/main_frame.h"
#include "gui/software_preferences.h"
#include "gui/window_manager.h"
#include "tests/base/test_support.h"
#include "tests/gui/harness.h"

template <typename T>
inline void collect(wxWindow *root, std::vector<T *> &found) {
  if (T *match = dynamic_cast<T *>(root)) found.push_back(match);
  for (wxWindow *child : root->GetChildren()) collect(child, found);
}

template <typename T>
std::vector<T *> all(wxWindow *root) {
  std::vector<T *> found;
  collect(root, found);
  return found;
}

// A button's press, as its click sends it; the button must be enabled.
inline void pressButton(wxButton *button) {
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
  wxCommandEvent event(wxEVT_BUTTON, button->GetId());
  event.SetEventObject(button);
  button->ProcessWindowEvent(event);
}

// The rows of a list box.
inline std::vector<std::string> rows(wxListBox *list) {
  std::vector<std::string> names;
  for (unsigned i = 0; i < list->GetCount(); i++) names.push_back(list->GetString(i).utf8_string());
  return names;
}

// The start-up in this process: the toolkit runs already; the window manager is made anew. The main
// window is closed at the end, which writes the preferences.
struct StartUp {
  SettingsFile *prefs = nullptr;
  MainFrame *frame = nullptr;
  explicit StartUp(const std::string &iniDir, const std::vector<std::string> &args = {}) {
    ScopedEnv ini("ZOT_INIDIR", iniDir);
    WindowManager::destroyForTests();
    std::vector<std::string> words = {std::filesystem::read_symlink("/proc/self/exe").string()};
    words.insert(words.end(), args.begin(), args.end());
    words.push_back("-no_crash_log");
    std::vector<char *> argv;
    for (std::string &word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    frame = dynamic_cast<MainFrame *>(guiAppStart(int(words.size()), argv.data(), &prefs));
    guiTestYield();
  }
  ~StartUp() {
    if (frame) frame->Close(true);
    guiTestYield();
    WindowManager::destroyForTests();
    guiSoftwarePreferencesUse(nullptr);
  }
};

