// A run writes only into its output folder: fv_c publishing the sample, and the analyser's report,
// metrics-export and class-page runs with every output below one temporary folder, run from a current
// folder elsewhere with their own temporary and home folders, leave nothing new anywhere else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analyse_c/driver.h"
#include "programs/start.h"
#include "project/c_report_settings.h"
#include "project/c_settings.h"
#include "qdb/index/db.h"
#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;

const std::string kFvC = std::string(QORVEX_BIN_DIR) + "/fv_c";
const std::string kQorc = std::string(QORVEX_BIN_DIR) + "/qorc";

// Every name below the folder but those below the skipped one.
std::vector<std::string> listing(const std::string &dir, const std::string &skipped) {
  std::vector<std::string> names;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path() == skipped) {
      it.disable_recursion_pending();
      continue;
    }
    names.push_back(it->path().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void quiet(int, const char *, int, float, const char *) {}

class OutputFolder : public ::testing::Test {
 protected:
  TempDir root;
  const std::string project = root.at("project"), database = root.at("project/calc.qdc"), out = root.at("out"),
                    cwd = root.at("cwd"), tmp = root.at("tmp"), home = root.at("home");

  void SetUp() override {
    for (const std::string &dir : {project, out, cwd, tmp, home}) fs::create_directories(dir);
    std::vector<std::string> arguments{database, "-create", "-q"};
    for (const auto &entry : fs::directory_iterator(fs::path(QORVEX_TEST_FIXTURES) / "../../samples/calc")) {
      std::string ext = entry.path().extension().string();
      if (ext != ".c" && ext != ".cpp" && ext != ".h") continue;
      fs::copy_file(entry.path(), project + "/" + entry.path().filename().string());
      arguments.push_back(project + "/" + entry.path().filename().string());
    }
    ASSERT_EQ(run(kQorc, arguments), 0);
  }

  // A program run from the current folder elsewhere, with its own temporary and home folders.
  int run(const std::string &program, const std::vector<std::string> &arguments) {
    ChildOutput child = runInChild(
        [&] {
          if (chdir(cwd.c_str()) != 0) _exit(126);
          setenv("TMPDIR", tmp.c_str(), 1);
          setenv("HOME", home.c_str(), 1);
          std::vector<char *> argv{const_cast<char *>(program.c_str())};
          for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
          argv.push_back(nullptr);
          execv(program.c_str(), argv.data());
          _exit(127);
        },
        true);
    EXPECT_TRUE(WIFEXITED(child.status)) << child.out;
    return WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1;
  }
};

TEST_F(OutputFolder, PublishingAndTheReportRunsWriteNothingElsewhere) {
  const std::vector<std::string> before = listing(root.path(), out);
  ASSERT_EQ(run(kFvC, {database, "-q", "-out", out + "/site"}), 0);
  EXPECT_EQ(listing(root.path(), out), before);

  {
    Cwd inside(cwd);
    ScopedEnv tmpdir("TMPDIR", tmp), homedir("HOME", home);
    qorvexStart(nullptr);
    ASSERT_EQ(qdbDbOpen(database.c_str()), 0);
    cProjSetHtml(1);
    cProjSetHtmlDir((out + "/reports").c_str());
    cProjSetReport(1);
    cProjSetText(1);
    cProjSetTextFile((out + "/reports.txt").c_str());
    cProjSetSep(1);
    cProjSetSepPrefix((out + "/separate/rep").c_str());
    cProjSetExportMetricsFile((out + "/metrics.csv").c_str());
    cProjSetClassesText((out + "/classes-text").c_str());
    cProjSetClassesHtml((out + "/classes-html").c_str());
    fs::create_directories(out + "/separate");
    EXPECT_EQ(qorcReport(quiet), 0);
    cProjSetText(0);  // then the text reports go into separate files
    EXPECT_EQ(qorcReport(quiet), 0);
    EXPECT_EQ(qorcMetricsExport(quiet), 0);
    EXPECT_EQ(qorcClassPages(quiet), 0);
    qdbDbClose();
  }
  EXPECT_EQ(listing(root.path(), out), before);
  // Each run wrote its output.
  for (const char *made : {"site/index.html", "reports.txt", "metrics.csv"})
    EXPECT_TRUE(fs::exists(out + "/" + made)) << made;
  for (const char *folder : {"reports", "separate", "classes-text", "classes-html"})
    EXPECT_FALSE(fs::is_empty(out + "/" + folder)) << folder;
}

}  // namespace
