// A C/C++ project database in a temporary folder for the GUI project
// object's tests, with the shipped views in a temporary install home, the
// preferences given as text, and the toolkit seam filled with a recorder
// (busy cursor, yields and the progress window as lines), so no display is
// needed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui/project.h"
#include "gui/project_settings.h"
#include "gui/project_toolkit.h"
#include "gui/settings_file.h"
#include "programs/start.h"
#include "project/c_settings.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/store/status.h"
#include "qgraph/view_registry.h"
#include "tests/base/test_support.h"
#include "tests/qgraph/view_files.h"

// "busy", "done", "yield", "open <message>", "set <percent>", "close", in call order.
inline std::vector<std::string> &toolkitLog() {
  static std::vector<std::string> log;
  return log;
}

inline void recordToolkit() {
  static const GuiProjectToolkit recorder = {
      [] { toolkitLog().push_back("busy"); },
      [] { toolkitLog().push_back("done"); },
      [] { toolkitLog().push_back("yield"); },
      [](const char *message) { toolkitLog().push_back(std::string("open ") + message); },
      [](float fraction) { toolkitLog().push_back("set " + std::to_string(int(fraction * 100 + 0.5f))); },
      [] { toolkitLog().push_back("close"); },
  };
  toolkitLog().clear();
  guiProjectToolkitSet(&recorder);
}

inline std::unique_ptr<SettingsFile> preferencesOf(const std::string &text) {
  auto file = std::make_unique<SettingsFile>();
  const char *lines[] = {text.c_str()};
  file->initFromLines(lines, 1, SETTINGS_STYLE_WINDOWS);
  return file;
}

class ProjectFixture : public ::testing::Test {
 protected:
  ViewHome home;
  TempDir temp;
  std::string dbPath;
  std::unique_ptr<GuiProject> project;

  void SetUp() override {
    qorvexStart(nullptr);
    home.writeShipped();
    recordToolkit();
  }
  void TearDown() override {
    project.reset();
    qdbDbClose();
    qdb_pProjectRelease();
    guiProjectToolkitSet(nullptr);
  }

  // Creates <tmp>/<name> as a C/C++ database and opens it with its views.
  void create(const std::string &name = "p.qdc") {
    dbPath = temp.at(name);
    std::filesystem::create_directories(std::filesystem::path(dbPath).parent_path());
    ASSERT_EQ(cProjDbCreate(dbPath.c_str()), QDB_OK);
    open();
  }
  void open() {
    ASSERT_EQ(qdbDbOpenNoIndex(dbPath.c_str()), QDB_OK);
    ASSERT_EQ(home.reload(), 0);
  }
  // Writes the settings set so far and opens the database again, as a project opened later.
  void writeAndReopen() {
    project.reset();
    ASSERT_EQ(cProjWrite(), QDB_OK);
    qdbDbClose();
    qdb_pProjectRelease();
    open();
  }
  std::vector<std::string> viewNames() const {
    const char *const *names = nullptr;
    const int *flags = nullptr;
    int count = 0;
    viewListGetNameStrs(&names, &flags, &count);
    return std::vector<std::string>(names, names + count);
  }
};
