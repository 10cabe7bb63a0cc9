/*
 * Runs the driver, qorcParse(), over small projects in a scratch database, with PipelineDouble
 * standing in for the file pipeline, and checks which files it opens, in what order, and what it
 * reports and stores. A test creates its files with sources(), presets includes or failures in the
 * double, runs the driver, then reads the double's log, the host's events and the project
 * settings. The double and HostLog are shared by the whole process, so presets hold until they are
 * reset, and logs grow over several runs unless cleared between them.
 */
#include "analyse_c/driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "analyse_c/file_language.h"
#include "project/c_settings.h"
#include "project/compiler_config.h"
#include "tests/analyse_c/host_log.h"
#include "tests/analyse_c/pipeline_double.h"
#include "tests/qdb/db_fixture.h"

namespace {

using Names = std::vector<std::string>;

// Gives each test an empty src/ folder, an open database and cleared logs. Both logs are also
// cleared afterwards, which removes the HostLog::reaction and the statuses a test has set.
class Driver : public ::testing::Test {
 protected:
  DbFixture db{4};

  void SetUp() override {
    HostLog::clear();
    PipelineDouble::reset();
    std::filesystem::create_directories(db.path("src"));
  }
  void TearDown() override {
    HostLog::clear();
    PipelineDouble::reset();
  }

  std::string src(const std::string &name) {
    std::string path = db.path("src/" + name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Writes the file only when it is absent. Expectations call src() just to get a path, and
    // rewriting the file then would change its time and make the driver take it for changed.
    if (!std::filesystem::exists(path)) writeOldFile(path, "\n");
    return path;
  }
  // The project's sources become these files of src/.
  void sources(const Names &names) {
    Names paths;
    // All paths are built before any pointer is taken, since a growing vector moves its strings.
    for (const std::string &n : names) paths.push_back(src(n));
    std::vector<const char *> p;
    for (const std::string &s : paths) p.push_back(s.c_str());
    p.push_back(nullptr);
    cProjSetSources(p.data(), int(paths.size()));
    ASSERT_EQ(cProjWrite(), 0);
  }
  static void setList(void (*setter)(const char *const *, int), const Names &texts) {
    std::vector<const char *> p;
    for (const std::string &s : texts) p.push_back(s.c_str());
    p.push_back(nullptr);
    setter(p.data(), int(texts.size()));
  }
  // File records of an earlier analysis, as the recorder writes them.
  void analysedBefore(const Names &names) {
    db.begin();
    for (const std::string &n : names) {
      // The kind follows from the name alone, by the driver's own header test, so the records fit
      // what a run would look for.
      db.file("src/" + n, qorcFileIsHeader(n.c_str()) ? "c header file" : "c code file");
      db.endFile();
    }
    db.end();
  }
  Names parseDepends(const std::string &name) {
    const char **list = nullptr;
    // The path goes through src(), so it has the same form as in the project's sources. The names
    // are copied out before the list can change.
    int count = cProjGetParseDepends(src(name).c_str(), &list);
    return Names(list, list + count);
  }
  std::string version() {
    const char *text = nullptr;
    cProjGetVersion(&text);
    return text ? text : "";
  }
};

TEST_F(Driver, RebuildTakesHeadersLastAndAnalysesAnIncludedHeaderOnce) {
  // The sources are given out of order on purpose. Expected is A.c, a.c, b.c and then the headers;
  // z.h is missing from the opened files because a.c has already brought it in.
  sources({"b.c", "a.c", "A.c", "z.h", "y.hpp"});
  PipelineDouble::includes["a.c"] = {{"z.h", 0}};
  PipelineDouble::includes["b.c"] = {{"z.h", 0}};
  ASSERT_EQ(qorcParse(HostLog::callback, 1, nullptr), 0);
  EXPECT_EQ(PipelineDouble::opened(), (Names{"A.c", "a.c", "b.c", "y.hpp"}));  // a.c and A.c are two files
  Names includes;
  for (const std::string &line : PipelineDouble::log)
    if (line.rfind("include ", 0) == 0) includes.push_back(line);
  // The first include of z.h is taken for analysis and the second, from b.c, is not.
  EXPECT_EQ(includes, (Names{"include z.h 1 1", "include z.h 0 0"}));
  // z.h counts as done where a.c includes it: b.c opens as the fourth of five.
  for (const HostEvent &e : HostLog::events)
    if (e.code == QORC_MSG_ANALYZE_FILE && e.file == src("b.c")) {
      // Done by then are A.c, a.c and z.h, so b.c is number 4 of 5: 4 / 5 = 0.8.
      EXPECT_FLOAT_EQ(e.fraction, 0.8f);
    }
  EXPECT_EQ(parseDepends("a.c"), (Names{src("z.h")}));
  EXPECT_EQ(parseDepends("z.h"), Names{});
  EXPECT_FALSE(qdbDbIsUpdating());
}

TEST_F(Driver, ANamedFileIsAnalysedAloneWithEveryProjectFileKnownToTheSearch) {
  sources({"a.c", "lib/util/log.h"});
  std::string other = db.path("other/x.c");
  std::filesystem::create_directories(db.path("other"));
  writeFile(other, "\n");
  PipelineDouble::includes["x.c"] = {{"util/log.h", 0}};
  // With a path as the last argument only that file is opened, though it is not a project source;
  // the project's a.c stays untouched.
  ASSERT_EQ(qorcParse(HostLog::callback, 0, other.c_str()), 0);
  EXPECT_EQ(PipelineDouble::opened(), (Names{"x.c"}));
  EXPECT_EQ(PipelineDouble::log[1], "include log.h 0 0");  // found among the project files, not queued
  bool lazyHit = false;
  for (const HostEvent &e : HostLog::events) lazyHit |= e.code == QORC_MSG_INCLUDE_NOT_IN_PATH;
  EXPECT_TRUE(lazyHit);
}

TEST_F(Driver, TheRunSelectsTheProjectsCompilerOrTheDefault) {
  sources({"a.c"});
  ASSERT_EQ(qorcParse(HostLog::callback, 1, nullptr), 0);
  EXPECT_EQ(PipelineDouble::compiler, cCompilerDefault());
  // The trailing blank must arrive unchanged: the driver hands the stored name on as it is and
  // leaves trimming to the code that selects the compiler.
  cProjSetCompiler("Keil C51 ");
  ASSERT_EQ(qorcParse(HostLog::callback, 1, nullptr), 0);
  EXPECT_EQ(PipelineDouble::compiler, "Keil C51 ");
}

TEST_F(Driver, NothingChangedGivesOnlyTheClosingEvents) {
  sources({"a.c", "b.c"});
  // The records are newer than the files, which src() creates with an old time, so nothing counts
  // as changed.
  analysedBefore({"a.c", "b.c"});
  ASSERT_EQ(qorcParse(HostLog::callback, 0, nullptr), 0);
  ASSERT_EQ(HostLog::codes(), (std::vector<int>{9, 11, 11}));
  EXPECT_FALSE(HostLog::events[0].hasFile);
  EXPECT_FALSE(HostLog::events[1].hasFile);
  EXPECT_EQ(HostLog::events[1].line, 0);
  EXPECT_FLOAT_EQ(HostLog::events[1].fraction, 1.0f);
  // The two closing events share a code and differ in the fraction, 1 and then -1.
  EXPECT_FLOAT_EQ(HostLog::events[2].fraction, -1.0f);
  EXPECT_TRUE(PipelineDouble::opened().empty());
  db.reopen();
  EXPECT_EQ(version(), "1.4 (Build 337)");
}

TEST_F(Driver, AChangedHeaderMakesItsIncludersDependent) {
  sources({"a.c", "b.h", "c.h"});
  PipelineDouble::includes["a.c"] = {{"b.h", 0}};
  PipelineDouble::includes["b.h"] = {{"c.h", 0}};
  ASSERT_EQ(qorcParse(HostLog::callback, 1, nullptr), 0);
  EXPECT_EQ(PipelineDouble::opened(), (Names{"a.c"}));
  EXPECT_EQ(parseDepends("b.h"), (Names{src("c.h")}));
  // The double writes no file records, so they are added here; without them the next run would
  // take all three files as new.
  analysedBefore({"a.c", "b.h", "c.h"});
  ASSERT_EQ(qorcParse(HostLog::callback, 0, nullptr), 0);
  // The log was not cleared after the first run, so its one entry is still a.c from there.
  EXPECT_TRUE(PipelineDouble::opened().size() == 1);  // nothing changed: nothing more opened

  // Moves c.h an hour ahead of its old time. c.h is then changed, b.h depends on it directly and
  // a.c through b.h, using the lists the first run stored, so all three open.
  std::filesystem::last_write_time(src("c.h"), std::filesystem::last_write_time(src("c.h")) + std::chrono::hours(1));
  PipelineDouble::reset();
  ASSERT_EQ(qorcParse(HostLog::callback, 0, nullptr), 0);
  EXPECT_EQ(PipelineDouble::opened(), (Names{"a.c", "b.h", "c.h"}));
}

TEST_F(Driver, CancelInTheCallbackStopsAfterTheFileInHand) {
  sources({"a.c", "b.c"});
  // A list stored beforehand for b.c shows whether a cancelled run touches files it did not get
  // to.
  const char *kept[] = {"/p/old.h", nullptr};
  cProjSetParseDepends(src("b.c").c_str(), kept, 1);
  int cancelAnswer = -1;
  HostLog::reaction = [&](const HostEvent &e) {
    // Only events with a file count, so the cancel comes while a.c is in hand. That file is still
    // finished, and b.c is not opened.
    if (e.code == QORC_MSG_ANALYZE_FILE && e.hasFile) cancelAnswer = qorcCancel();
  };
  EXPECT_EQ(qorcParse(HostLog::callback, 1, nullptr), 32);
  EXPECT_EQ(cancelAnswer, QORC_MODE_ANALYSIS);
  EXPECT_EQ(PipelineDouble::opened(), (Names{"a.c"}));
  EXPECT_FALSE(qdbDbIsUpdating());
  db.reopen();
  EXPECT_EQ(version(), "1.4 (Build 337)");
  EXPECT_EQ(parseDepends("b.c"), (Names{"/p/old.h"}));  // not reached: keeps its list
  // After the run there is nothing left to cancel, and asking must not leave a stop behind for the
  // next run.
  EXPECT_EQ(qorcCancel(), QORC_MODE_NONE);
  EXPECT_FALSE(pp_analyzeStopped());
}

TEST_F(Driver, FailuresOfTheUpdateTheRecorderAndAnOpen) {
  sources({"a.c", "b.c", "c.c"});
  // The database is reopened after each chmod(), because the mode is checked when a file is opened
  // and not on a handle already held.
  chmod(db.dbPath().c_str(), 0444);
  db.reopen();
  EXPECT_EQ(qorcParse(HostLog::callback, 1, nullptr), 9);
  chmod(db.dbPath().c_str(), 0644);
  db.reopen();
  EXPECT_TRUE(HostLog::events.empty());
  EXPECT_EQ(cProjGetVersion(nullptr), 1);  // settings untouched

  // One status for each file in turn: a.c gets 0 and b.c gets 11, which ends the run with 11
  // before c.c is opened.
  PipelineDouble::recorderStatus = {0, 11};
  EXPECT_EQ(qorcParse(HostLog::callback, 1, nullptr), 11);
  EXPECT_EQ(PipelineDouble::opened(), (Names{"a.c", "b.c"}));
  EXPECT_FALSE(qdbDbIsUpdating());
  db.reopen();
  EXPECT_EQ(version(), "1.4 (Build 337)");

  PipelineDouble::reset();
  HostLog::clear();
  // A file that cannot be opened is different: it is reported to the host, the others are still
  // analysed and the run returns 0.
  PipelineDouble::openStatus["a.c"] = 1;
  EXPECT_EQ(qorcParse(HostLog::callback, 1, nullptr), 0);
  EXPECT_EQ(PipelineDouble::opened(), (Names{"b.c", "c.c"}));
  ASSERT_FALSE(HostLog::events.empty());
  EXPECT_EQ(HostLog::events[0].code, QORC_MSG_OPEN_FILE_ERROR);
  EXPECT_EQ(HostLog::events[0].file, src("a.c"));
}

TEST_F(Driver, SetUpDefinesTheVisualCppMacrosThenUndefinesThenTheProjectOnes) {
  sources({"a.c"});
  const char *msvc[] = {"M1=1", "D2", nullptr};
  cProjSetMSVCDefines(nullptr, msvc, 2);
  setList(cProjSetUndefines, {"U1"});
  const char *defines[] = {"D2", "D3", nullptr};
  cProjSetDefines(defines, 2, nullptr);
  cProjSetMSVCSync(1);
  ASSERT_EQ(qorcParse(HostLog::callback, 1, nullptr), 0);
  Names macros;
  for (const std::string &line : PipelineDouble::log)
    if (line.rfind("define ", 0) == 0 || line.rfind("undefine ", 0) == 0) macros.push_back(line);
  // D2 is in both lists but is defined once, at its place among the Visual C++ macros, so the
  // project's list adds only D3.
  EXPECT_EQ(macros, (Names{"define M1=1", "define D2", "undefine U1", "define D3"}));
}

// One combination of the two settings and the include's kind, with whether the header should join
// the project.
struct FoundCase {
  int addFound, addFoundSystem, system;
  bool added;
};

TEST_F(Driver, FoundIncludesJoinTheProjectWhenTheSettingsAllow) {
  // A system include needs both settings: 1 0 1 and 0 1 1 leave it out, and 1 1 1 takes it in.
  const FoundCase cases[] = {
      {0, 0, 0, false}, {1, 0, 0, true}, {1, 0, 1, false}, {1, 1, 1, true}, {0, 1, 1, false},
  };
  for (const FoundCase &c : cases) {
    SCOPED_TRACE(testing::Message() << c.addFound << c.addFoundSystem << c.system);
    PipelineDouble::reset();
    // Sets the list back to two files for each case, as the case before may have added found.h.
    sources({"a.c", "b.c"});
    src("found.h");
    PipelineDouble::includes["a.c"] = {{"found.h", c.system}};
    cProjSetAddFoundInclude(c.addFound);
    cProjSetAddFoundSysInclude(c.addFoundSystem);
    ASSERT_EQ(qorcParse(HostLog::callback, 1, nullptr), 0);
    ASSERT_EQ(PipelineDouble::fractions.size(), 1u);
    // If the header joins, it is the second of three files, 2 / 3; if not, the progress stays at
    // the first of two, 1 / 2.
    EXPECT_FLOAT_EQ(PipelineDouble::fractions[0], c.added ? 2.0f / 3.0f : 0.5f);
    db.reopen();
    const char **names = nullptr;
    int count = 0;
    cProjGetSources(&names, &count, 1, 1);
    EXPECT_EQ(count, c.added ? 3 : 2);
  }
}

}  // namespace
