// fv_c on an Ada project: the built program analyses the project's sources
// in dependency order before it publishes, and a second run with every file
// analysed and unchanged analyses none.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "programs/start.h"
#include "project/ada_settings.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"
#include "tests/base/test_support.h"

namespace {

const std::string kFvC = std::string(QORVEX_BIN_DIR) + "/fv_c";

// Builds the argument vector inside the callback and replaces the child process with the program.
// The pointers borrow from kFvC and `arguments`, which both outlive the call. execv comes back
// only when it fails, so nothing after it matters on success.
ChildOutput runFvC(const std::vector<std::string> &arguments) {
  return runInChild([&] {
    std::vector<char *> argv{const_cast<char *>(kFvC.c_str())};
    for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
    // execv takes no count and finds the end of the vector by this null pointer.
    argv.push_back(nullptr);
    execv(kFvC.c_str(), argv.data());
  });
}

// A child ended by a signal has no exit code; -1 keeps that apart from the 0 that the tests
// expect.
int exitStatus(const ChildOutput &run) { return WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1; }

// Collects the file names from the lines holding "Analyze: ", in printed order and with repeats
// kept, so a comparison checks order and count together. Only the last path component is kept
// because the temporary folder differs from run to run: "Analyze: /tmp/x/a.ads" gives "a.ads".
std::vector<std::string> analyzed(const std::string &out) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    // A last line without a newline still counts: `end` becomes the size, and `start` then passes
    // it and ends the loop.
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    const size_t at = line.find("Analyze: ");
    if (at != std::string::npos) lines.push_back(std::filesystem::path(line.substr(at + 9)).filename().string());
    start = end + 1;
  }
  return lines;
}

TEST(FvCAda, AnalysesTheProjectInDependencyOrder) {
  TempDir dir;
  qorvexStart(nullptr);
  std::filesystem::create_directories(dir.at("std"));
  writeOldFile(dir.at("std/standard.ads"), "package Standard is type Integer is range -10 .. 10; end Standard;\n");
  // Listed against their dependencies: c needs b and b needs a. A run that merely kept the order
  // of adding would give c, b, a and fail the comparison below.
  const std::vector<std::pair<std::string, std::string>> sources = {
      {"c.adb", "with B; procedure C is begin null; end C;\n"},
      {"b.ads", "with A; package B is end B;\n"},
      {"a.ads", "package A is end A;\n"}};
  const std::string db = dir.at("ada.qdb");
  ASSERT_EQ(adaProjDbCreate(db.c_str(), 2, dir.at("std").c_str()), QDB_OK);
  ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
  for (const auto &[name, text] : sources) {
    writeOldFile(dir.at(name), text);
    adaProjSourceAdd(dir.at(name).c_str(), nullptr);
  }
  ASSERT_EQ(adaProjWrite(), QDB_OK);
  // The program runs as a separate process and is handed only the path, so the project has to be
  // written and closed here before it starts.
  qdbDbClose();
  qdb_pProjectRelease();

  ChildOutput run = runFvC({db, "-v", "-out", dir.at("site")});
  EXPECT_EQ(exitStatus(run), 0) << run.out;
  EXPECT_EQ(analyzed(run.out), (std::vector<std::string>{"a.ads", "b.ads", "c.adb"})) << run.out;

  // Until the semantic analysis makes compilations nothing writes the files' records, so the test
  // writes them as an analysis would; the stored unit lists then spare every file a pre-scan too.
  ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
  // The standard package gets a record as well, although it was never added as a source.
  for (const std::string &name : {std::string("std/standard.ads"), std::string("a.ads"), std::string("b.ads"),
                                  std::string("c.adb")}) {
    ASSERT_NE(qdbWriteFileBegin(dir.at(name).c_str(), nullptr, 260, 2), nullptr);
    ASSERT_EQ(qdbWriteFileEnd(), QDB_OK);
  }
  qdbDbUpdateEnd();
  qdbDbClose();
  qdb_pProjectRelease();

  // The arguments are those of the first run, so the records written above are what makes the
  // difference.
  run = runFvC({db, "-v", "-out", dir.at("site")});
  EXPECT_EQ(exitStatus(run), 0) << run.out;
  EXPECT_EQ(analyzed(run.out), std::vector<std::string>{}) << run.out;
  // `analyzed` matches only "Analyze: " with its colon, so a pre-scan line would slip past it and
  // needs a check of its own.
  EXPECT_EQ(run.out.find("Analyze for order"), std::string::npos) << run.out;
}

// A run the ordering stops: the publisher says why, and that the update stopped.
TEST(FvCAda, ARunTheOrderingStops) {
  struct Row {
    const char *what;
    bool withStandard;
    std::vector<std::pair<std::string, std::string>> sources;
    std::string error;
  };
  // In the first row a and b need each other, so no order exists. In the second the sources are
  // fine, but the standard folder stays empty.
  const Row rows[] = {
      {"a circular dependency", true,
       {{"a.ads", "with B; package A is end A;\n"}, {"b.ads", "with A; package B is end B;\n"}},
       "Error: database update stopped"},
      {"no package Standard", false, {{"a.ads", "package A is end A;\n"}}, "Error: unable to find package standard"},
  };
  qorvexStart(nullptr);
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    // Each row gets its own folder, so the database and sources of one row cannot reach the next.
    TempDir dir;
    std::filesystem::create_directories(dir.at("std"));
    if (row.withStandard)
      writeOldFile(dir.at("std/standard.ads"), "package Standard is type Integer is range -10 .. 10; end Standard;\n");
    const std::string db = dir.at("ada.qdb");
    ASSERT_EQ(adaProjDbCreate(db.c_str(), 2, dir.at("std").c_str()), QDB_OK);
    ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
    for (const auto &[name, text] : row.sources) {
      writeOldFile(dir.at(name), text);
      adaProjSourceAdd(dir.at(name).c_str(), nullptr);
    }
    ASSERT_EQ(adaProjWrite(), QDB_OK);
    qdbDbClose();
    qdb_pProjectRelease();
    const ChildOutput run = runFvC({db, "-out", dir.at("site")});
    EXPECT_NE(run.out.find(row.error), std::string::npos) << run.out;
    EXPECT_EQ(analyzed(run.out), std::vector<std::string>{}) << run.out;
  }
}

}  // namespace
