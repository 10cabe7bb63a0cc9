// The ordering and the analysis run over the GNAT runtime's Ada 95 part as an
// Ada 95 project, with a predefined folder holding only a Standard package
// declaration (the runtime declares System, Ada and Interfaces itself).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ada/front/driver.h"
#include "ada/front/front_services.h"
#include "ada/front/order_run.h"
#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "ada/front/prescan_parse.h"
#include "project/ada_settings.h"
#include "project/database_services.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/store/status.h"
#include "tests/ada/ada_sources.h"
#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;

// Filled by record and emptied in SetUp, so each test sees the problems of its own run.
std::vector<std::string> problems;  // cycles, duplicates, open errors
std::map<std::string, int> parsedFiles;
// Callback of the first two tests. An order error counts only when its text starts with
// "Multiple", the report of a unit declared twice; other order errors leave no record. Parse
// messages are counted by file path, so a second parse of a file shows as 2.
void record(int code, const char *file, int, float, const char *text) {
  if (code == QORADA_MSG_CIRCULAR || code == QORADA_MSG_NO_STANDARD || code == QORADA_MSG_OPEN_ERROR ||
      (code == QORADA_MSG_ORDER_ERROR && std::string(text).starts_with("Multiple")))
    problems.push_back(std::to_string(code) + " " + (text ? text : ""));
  if (code == QORADA_MSG_PARSE && file) parsedFiles[file]++;
}

class RuntimeProject : public ::testing::Test {
 protected:
  void SetUp() override {
    qdb_pServicesSupply();
    adafront_ServicesSupply();
    qdb_Init(nullptr);
    fs::create_directories(dir.at("std"));
    writeOldFile(dir.at("std/standard.ads"),
                 "package Standard is\n  type Boolean is (False, True);\n  type Integer is range -2**31 .. 2**31 - 1;\n"
                 "  type Character is (NUL);\nend Standard;\n");
    // The folder given here is where the ordering finds Standard. standard.ads is not added as a
    // source below, which is why the first test expects one file more than were added.
    ASSERT_EQ(adaProjDbCreate(db.c_str(), 2, dir.at("std").c_str()), QDB_OK);
    ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
    for (const std::string &path : files) adaProjSourceAdd(path.c_str(), nullptr);
    problems.clear();
    parsedFiles.clear();
  }
  void TearDown() override {
    qdbDbClose();
    qdb_pProjectRelease();
    ordResultFree();
  }
  TempDir dir;
  // Members are initialised in declaration order and this initialiser calls dir, so dir has to
  // stay declared above it.
  std::string db = dir.at("runtime.qdb");
  std::vector<std::string> files = adaRuntimeAda95Files();
};

TEST_F(RuntimeProject, EveryFileComesAfterTheFilesOfTheUnitsItNames) {
  ADA_RUNTIME_OR_SKIP();
  ASSERT_GT(files.size(), 800u);
  // The ordering is called directly here, so the test brings up the preprocessor itself and takes
  // it down after the run; the analysis test below calls qoradaAnalyze without these steps.
  ppKindSet(PP_STYLE_ADA);
  ppMacroInit();
  evalInit();
  qorada_SetCallbacks(record, QORADA_PHASE_SETUP);
  qorada_ClearRunStatus();
  const char *const *names = nullptr;
  int count = 0;
  ordOrderRebuild(&names, nullptr, &count);
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  evalTerm();
  macroTerm();
  EXPECT_EQ(problems, std::vector<std::string>{});
  ASSERT_EQ(size_t(count), files.size() + 1);  // and the Standard package

  // Where each unit key is declared, from the lists the ordering stored.
  std::map<std::string, size_t> position;
  // A name returned twice overwrites its first position and leaves the map smaller than count.
  for (int i = 0; i < count; i++) position[names[i]] = size_t(i);
  EXPECT_EQ(position.size(), size_t(count));  // every file once
  std::map<std::string, std::string> declaredIn;  // key in lower case -> file
  auto lower = [](std::string s) {
    for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  auto listOf = [](auto getter, const std::string &file) {
    const char **list = nullptr;
    int n = 0, found = 0;
    getter(file.c_str(), &list, &n, &found);
    return std::vector<std::string>(list, list + n);
  };
  // emplace keeps the first file in the order that declares a key; a repeated declaration does not
  // replace it.
  for (int i = 0; i < count; i++)
    for (const std::string &key : listOf(adaProjGetParseDeclaresEntities, names[i]))
      declaredIn.emplace(lower(key), names[i]);
  // For a file at index 5 that needs a key declared by the file at index 3, the check is 3 < 5.
  // Keys that no ordered file declares, and keys first declared by the file itself, put no demand
  // on the order and are skipped.
  for (int i = 0; i < count; i++) {
    for (const std::string &key : listOf(adaProjGetParseDependsEntities, names[i])) {
      auto it = declaredIn.find(lower(key));
      if (it == declaredIn.end() || it->second == names[i]) continue;
      EXPECT_LT(position[it->second], size_t(i)) << names[i] << " needs " << key;
    }
  }
}

TEST_F(RuntimeProject, AnalysisParsesEveryFileOnce) {
  ADA_RUNTIME_OR_SKIP();
  EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
  EXPECT_EQ(problems, std::vector<std::string>{});
  // The expected size leaves out Standard, which the ordering places but for which no parse
  // message is expected.
  EXPECT_EQ(parsedFiles.size(), files.size());
  for (const auto &[file, times] : parsedFiles) EXPECT_EQ(times, 1) << file;
}

// The whole runtime, Ada 2005 and later files among it: the ordering ends and reports what it finds.
TEST_F(RuntimeProject, TheWholeRuntimeIsOrdered) {
  ADA_RUNTIME_OR_SKIP();
  for (const std::string &path : adaRuntimeFiles())
    if (std::find(files.begin(), files.end(), path) == files.end()) adaProjSourceAdd(path.c_str(), nullptr);
  ppKindSet(PP_STYLE_ADA);
  ppMacroInit();
  evalInit();
  std::vector<std::string> reported;
  // The callback is passed as a plain function pointer, so the lambda cannot capture; the static
  // pointer lets it reach the local vector.
  static std::vector<std::string> *sink;
  sink = &reported;
  qorada_SetCallbacks([](int code, const char *, int, float, const char *text) {
    if (code == QORADA_MSG_ORDER_ERROR || code == QORADA_MSG_ERROR) sink->push_back(text ? text : "");
  }, QORADA_PHASE_SETUP);
  qorada_ClearRunStatus();
  const char *const *names = nullptr;
  // Starts below zero so that the check after the run fails if the ordering never sets it.
  int count = -1;
  ordOrderRebuild(&names, nullptr, &count);
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  evalTerm();
  macroTerm();
  // The later files' syntax errors are reported; whatever is ordered is ordered once.
  EXPECT_FALSE(reported.empty());
  EXPECT_GE(count, 0);
  std::set<std::string> once;
  for (int i = 0; i < count; i++) EXPECT_TRUE(once.insert(names[i]).second) << names[i];
}

}  // namespace
