// Assembly files of a C project analysed through the driver with the MASM
// dialect: the database records, the host's events and the file queue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyse_c/driver.h"
#include "analyse_c/file_language.h"
#include "analyse_c/file_reading.h"
#include "analyse_c/include_search.h"
#include "project/c_settings.h"
#include "tests/analyse_c/asm_stored.h"
#include "tests/analyse_c/host_log.h"
#include "tests/qdb/db_fixture.h"

namespace {

// Runs the analysis driver over a copy of the assembly fixtures in a temporary folder and compares
// the stored records with the events the host callback logged. SetUp lays out the folders and
// writes the project settings, which must happen before qorcParse. Each test then runs qorcParse
// with rebuild 1 or 0 and reads back storedFile and eventsOf. The event log is static, so a test
// with two runs empties its event list in between.
const std::string kFixtures = std::string(QORVEX_TEST_FIXTURES) + "/../analyse_c/asm/";

class AsmDriver : public ::testing::Test {
 protected:
  DbFixture db{4};
  std::string src(const std::string &name) { return db.path("src/" + name); }

  void SetUp() override {
    HostLog::clear();
    std::filesystem::copy(kFixtures, db.path("src"), std::filesystem::copy_options::recursive);
    // The two folders leave the source tree so that includes reach them only by search: sys is
    // given as an include directory below, while extra stays unknown until the reaction adds it
    // during a run.
    std::filesystem::rename(db.path("src/sys"), db.path("sys"));
    std::filesystem::rename(db.path("src/extra"), db.path("extra"));
    std::vector<std::string> names;
    for (const char *n : {"main.asm", "defs.inc", "empty.inc", "selfinc.asm", "ping.asm", "pong.inc"})
      names.push_back(src(n));
    // These pointers borrow the text of names, so names must be complete before they are taken and
    // must outlive the call. The closing null is not part of the count passed on.
    std::vector<const char *> p;
    for (const std::string &s : names) p.push_back(s.c_str());
    p.push_back(nullptr);
    cProjSetSources(p.data(), int(names.size()));
    cProjSetAssembler("MASM IA32");
    cProjSetExtAsm("asm inc");
    // The extension inc stands in both lists; defs.inc and empty.inc are then stored as header
    // files, not as assembly files.
    cProjSetExtHeader("h inc");
    std::string sys = db.path("sys");
    const char *includes[] = {sys.c_str(), nullptr};
    cProjSetIncludes(includes, 1, nullptr);
    ASSERT_EQ(cProjWrite(), 0);
    // Adds the extra folder while the event for late.inc is being handled, so the running analysis
    // itself can go on to find the file. The lambda holds this and is valid only as long as the
    // fixture lives.
    HostLog::reaction = [this](const HostEvent &e) {
      if (e.code == QORC_MSG_MISSING_INCLUDE && e.text == "late.inc") qorcIncludeAddDir(db.path("extra").c_str());
    };
  }
  void TearDown() override { HostLog::clear(); }

  // Returns copies in order of arrival, so a result stays usable after the log is emptied.
  std::vector<HostEvent> eventsOf(int code) {
    std::vector<HostEvent> found;
    for (const HostEvent &e : HostLog::events)
      if (e.code == code) found.push_back(e);
    return found;
  }
};

TEST_F(AsmDriver, RebuildWritesTheProjectsAssemblyFiles) {
  ASSERT_EQ(qorcParse(HostLog::callback, 1, nullptr), 0);
  StoredFile m = storedFile(src("main.asm"));
  ASSERT_TRUE(m.found);
  EXPECT_EQ(m.entities.front(), "main.asm C Asm File");
  // In the includer's record defs.inc is an unresolved header, although its own record below calls
  // it a header file. Only missing.inc, which is never found, has the unknown kind.
  for (const char *e : {"main C Asm Function Local", "later C Asm Function Local", "helper C Asm Function Local",
                        "a C Asm Parameter [DWORD]", "b C Asm Parameter [PTR MYTYPE]", "undefined_fn C Asm Unknown",
                        "defs.inc C Asm Unresolved Header File", "sys.inc C Asm Unresolved Header File",
                        "empty.inc C Asm Unresolved Header File", "late.inc C Asm Unresolved Header File",
                        "missing.inc C Unknown Header File", "FRAME C Asm Parameter"}) {
    SCOPED_TRACE(e);
    EXPECT_TRUE(m.hasEntity(e));
  }
  // Every reference with its inverse, at the lexeme's column minus 1.
  for (const char *r : {"main.asm C Include defs.inc 2:8", "defs.inc C Includeby main.asm 2:8",
                        "main.asm C Use helper 12:15", "main C Define a 15:24", "main C End main 17:5",
                        "later C End later 20:6"}) {
    SCOPED_TRACE(r);
    EXPECT_TRUE(m.hasReference(r));
  }
  StoredFile d = storedFile(src("defs.inc"));
  ASSERT_TRUE(d.found);
  EXPECT_EQ(d.entities.front(), "defs.inc C Asm Header File");
  EXPECT_TRUE(d.hasEntity("helper C Asm Function Local"));
  StoredFile e = storedFile(src("empty.inc"));
  ASSERT_TRUE(e.found);
  EXPECT_EQ(e.entities, (std::vector<std::string>{"empty.inc C Asm Header File"}));
  // Files reached only through a search directory get no record of their own, even though sys.inc
  // is parsed, as the events below show.
  EXPECT_FALSE(storedFile(db.path("sys/sys.inc")).found);
  EXPECT_FALSE(storedFile(db.path("extra/late.inc")).found);
  EXPECT_TRUE(storedFile(src("selfinc.asm")).hasEntity("x C Asm Function Local"));
  EXPECT_TRUE(storedFile(src("ping.asm")).hasEntity("ping C Asm Function Local"));

  // The host's view.
  std::vector<HostEvent> analysed = eventsOf(QORC_MSG_ANALYZE_FILE);
  std::vector<std::string> analysedFiles;
  for (const HostEvent &ev : analysed)
    if (ev.hasFile) analysedFiles.push_back(std::filesystem::path(ev.file).filename().string());
  // Exactly one analysis is expected even for defs.inc, which is both a project file and included
  // by main.asm.
  EXPECT_EQ(std::count(analysedFiles.begin(), analysedFiles.end(), "main.asm"), 1);
  EXPECT_EQ(std::count(analysedFiles.begin(), analysedFiles.end(), "defs.inc"), 1);
  EXPECT_EQ(std::count(analysedFiles.begin(), analysedFiles.end(), "selfinc.asm"), 1);
  EXPECT_EQ(std::count(analysedFiles.begin(), analysedFiles.end(), "ping.asm"), 1);
  std::vector<HostEvent> missing = eventsOf(QORC_MSG_MISSING_INCLUDE);
  // At least one, not exactly one, since late.inc can raise the same code before its folder is
  // added. The first event has to be the one for missing.inc.
  ASSERT_GE(missing.size(), 1u);
  EXPECT_EQ(missing[0].file, src("main.asm"));
  EXPECT_EQ(missing[0].line, 4);
  EXPECT_EQ(missing[0].text, "missing.inc");
  bool sysParsed = false, mark100 = false, mark200 = false;
  for (const HostEvent &ev : eventsOf(QORC_MSG_PARSE_LINE)) {
    if (ev.file == db.path("sys/sys.inc")) sysParsed = true;
    // These marks come as parse-line events without a file, with 100 or 200 in the line field.
    if (!ev.hasFile && ev.line == 100) mark100 = true;
    if (!ev.hasFile && ev.line == 200) mark200 = true;
  }
  EXPECT_TRUE(sysParsed);
  EXPECT_TRUE(mark100);
  EXPECT_TRUE(mark200);
}

// A missing include that the host ignores on its event 7 comes as event 8 from then on.
TEST_F(AsmDriver, AnIgnoredMissingIncludeGivesEvent8) {
  // Replaces the reaction set in SetUp, so the late.inc case has to be repeated here.
  HostLog::reaction = [this](const HostEvent &e) {
    if (e.code == QORC_MSG_MISSING_INCLUDE && e.text == "late.inc") qorcIncludeAddDir(db.path("extra").c_str());
    if (e.code == QORC_MSG_MISSING_INCLUDE && e.text == "missing.inc") qorcIncludeIgnoreFile("missing.inc");
  };
  auto named = [this](int code) {
    std::vector<std::string> seen;
    for (const HostEvent &e : eventsOf(code))
      if (e.text == "missing.inc") seen.push_back(e.file + ":" + std::to_string(e.line));
    return seen;
  };
  ASSERT_EQ(qorcParse(HostLog::callback, 1, nullptr), 0);
  EXPECT_EQ(named(QORC_MSG_MISSING_INCLUDE), std::vector<std::string>{src("main.asm") + ":4"});
  // Ignoring the file during its event 7 does not raise event 8 in the same run.
  EXPECT_TRUE(named(QORC_MSG_MISSING_INCLUDE_IGNORED).empty());
  // Only the events are emptied; the ignore made in the first run must still hold in the second,
  // even though that is a rebuild.
  HostLog::events.clear();
  ASSERT_EQ(qorcParse(HostLog::callback, 1, nullptr), 0);
  EXPECT_TRUE(named(QORC_MSG_MISSING_INCLUDE).empty());
  EXPECT_EQ(named(QORC_MSG_MISSING_INCLUDE_IGNORED), std::vector<std::string>{src("main.asm") + ":4"});
}

TEST_F(AsmDriver, AMissingNamedFileIsWrittenWithoutEntities) {
  std::string gone = src("gone.asm");
  // Names a single file that is not among the project's sources. The run still succeeds and stores
  // a record holding just the file's own entity.
  ASSERT_EQ(qorcParse(HostLog::callback, 0, gone.c_str()), 0);
  StoredFile g = storedFile(gone);
  ASSERT_TRUE(g.found);
  EXPECT_EQ(g.entities, (std::vector<std::string>{"gone.asm C Asm File"}));
}

TEST_F(AsmDriver, AChangedIncludeMakesItsIncluderDependent) {
  ASSERT_EQ(qorcParse(HostLog::callback, 1, nullptr), 0);
  // Puts the new modification time at least a second later, so that even a comparison in whole
  // seconds sees the change.
  sleep(1);
  writeFile(src("defs.inc"), "helper PROC\n\tret\nhelper ENDP\nother PROC\nother ENDP\n");
  HostLog::events.clear();
  ASSERT_EQ(qorcParse(HostLog::callback, 0, nullptr), 0);
  // main.asm itself is untouched; without a rebuild, its include of defs.inc is what brings it
  // back.
  bool mainAgain = false;
  for (const HostEvent &ev : eventsOf(QORC_MSG_ANALYZE_FILE))
    if (ev.file == src("main.asm")) mainAgain = true;
  EXPECT_TRUE(mainAgain);
}

}  // namespace
