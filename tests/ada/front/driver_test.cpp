// The Ada analysis driver over small projects: an Ada 95 database made through
// the settings layer, sources on disk, a Standard folder of the test's own, a
// callback recording what the run reports. The semantic analysis is the EXP
// double (no compilation is made, so nothing is written).
#include "ada/front/driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ada/front/front_services.h"
#include "ada/front/order_run.h"
#include "base/mem.h"
#include "project/ada_settings.h"
#include "project/database_services.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/store/status.h"
#include "tests/ada/front/run_messages.h"
#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

Texts messages;  // "code file fraction text", files by base name
// Script for a cancelled run: it is aborted at the abortAtCount-th message whose code is
// abortAtCode, counting from 1. With the code at -1 the count is not looked at, so reset() leaves
// it alone.
int abortAtCode = -1, abortAtCount = 0;
void record(int code, const char *file, int, float fraction, const char *text) {
  std::string line = std::to_string(code);
  if (file) line += " " + fs::path(file).filename().string();
  char shownFraction[32];
  std::snprintf(shownFraction, sizeof shownFraction, " %.3f", double(fraction));
  // The fraction is shown for the two parse codes, as in "10 a.ads 0.625"; a progress report
  // without a file gives "10 1.000".
  if (code == QORADA_MSG_PARSE || code == QORADA_MSG_PARSE_STANDARD) line += shownFraction;
  if (text && *text) line += std::string(" ") + text;
  messages.push_back(line);
  // The message is stored before the abort is requested, so the one that triggers a cancel still
  // appears in the expected texts. The count then goes below zero and cannot trigger a second
  // abort.
  if (code == abortAtCode && --abortAtCount == 0) qorada_Abort();
}

Texts ofCodes(std::initializer_list<int> codes) { return messagesOfCodes(messages, codes); }


// Fixture giving a test an opened project database over files in dir. Some tests close the
// database themselves, so the close and release calls in TearDown also run when nothing is open
// any more.
class Driver : public AdaRunTest {
 protected:
  void TearDown() override {
    qdbDbClose();
    qdb_pProjectRelease();
    ordResultFree();
  }
  void reset() override {
    messages.clear();
    abortAtCode = -1;
    updateEvents = UpdateEvents();
  }
  // An Ada 95 database with the Standard folder and the sources, open.
  void project(const std::vector<std::pair<const char *, const char *>> &sources) {
    // The 2 selects Ada 95, as TheAda95FlagFollowsTheProjectLanguage checks. A failing ASSERT
    // leaves project() but not the calling test, which then goes on without the sources.
    ASSERT_EQ(adaProjDbCreate(db.c_str(), 2, dir.at("std").c_str()), QDB_OK);
    ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
    for (const auto &[name, text] : sources) {
      writeOldFile(dir.at(name), text);
      adaProjSourceAdd(dir.at(name).c_str(), nullptr);
    }
  }
};

// Listed against the dependency order: C needs B and B needs A. A run that kept this order would
// parse c.adb first, so the expected a, b, c has to come from the ordering.
const std::vector<std::pair<const char *, const char *>> kChain = {
    {"c.adb", "with B; procedure C is begin null; end C;"},
    {"b.ads", "with A; package B is end B;"},
    {"a.ads", "package A is end A;"}};

TEST_F(Driver, RebuildParsesEveryFileInOrder) {
  project(kChain);
  EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
  EXPECT_EQ(ofCodes({7, 8}), (Texts{"7 a.ads", "7 b.ads", "7 c.adb", "8 standard.ads"}));
  // Parsing fills the second half of the progress range. With Standard there are four files, so
  // each takes 0.5 / 4 = 0.125 and they start at 0.500, 0.625, 0.750 and 0.875. The last two
  // progress reports carry no file.
  EXPECT_EQ(ofCodes({10, 11, 15}),
            (Texts{"11 standard.ads 0.500", "10 a.ads 0.625", "10 b.ads 0.750", "10 c.adb 0.875", "10 1.000",
                   "10 -1.000", "15 Parsing completed successfully."}));
  EXPECT_EQ(updateEvents.begun, 1);
  EXPECT_EQ(updateEvents.ended, 1);

  // The same process again: the same messages (the callback was unregistered after the run).
  const Texts first = messages;
  reset();
  qorada_MsgInfo(0, 0, "dropped");
  EXPECT_EQ(messages, Texts{});
  EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
  EXPECT_EQ(messages, first);
}

TEST_F(Driver, UpdateWithNothingNewStillEndsTheUpdate) {
  project(kChain);
  EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
  reset();
  // The stand-in semantics writes no record, so every file is still new: no file list asked for.
  EXPECT_EQ(qoradaAnalyze(record, 0, 1), 0);
  EXPECT_EQ(ofCodes({10, 11}), (Texts{"10 1.000", "10 -1.000"}));
  EXPECT_EQ(ofCodes({15}), Texts{"15 Parsing completed successfully."});
  EXPECT_EQ(updateEvents.begun, 1);
  EXPECT_EQ(updateEvents.ended, 1);
}

TEST_F(Driver, TheListsOfTheOrderingOutliveTheDatabaseSession) {
  project(kChain);
  EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
  qdbDbClose();
  qdb_pProjectRelease();
  // Nothing is analysed in this second session, so the declared entities have to come from the
  // lists the ordering left behind; ordResultFree therefore waits for TearDown.
  ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
  const char **list = nullptr;
  int count = 0, found = 0;
  adaProjGetParseDeclaresEntities(dir.at("b.ads").c_str(), &list, &count, &found);
  EXPECT_EQ(found, 1);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(list[0], "B-spec");
}

TEST_F(Driver, FilesListedTwiceOrUnreadable) {
  project({{"a.ads", "package A is end A;"}});
  const std::string a = dir.at("a.ads"), gone = dir.at("gone.ads");
  // duvazParse is called directly, so the test registers the callback itself and takes it out
  // again afterwards.
  qorada_SetCallbacks(record, QORADA_PHASE_ANALYSIS);
  LsList *files = lsCBNew(qorada_CBFreeFileList);
  for (const std::string &name : {a, a, gone}) {
    auto *file = static_cast<QoradaFileRec *>(memAllocZero(sizeof(QoradaFileRec), "test"));
    file->name = memString(name.c_str(), "test");
    file->flag = 1;
    lsAdd(files, LS_LAST, file);
  }
  EXPECT_EQ(duvazParse(files), 0);
  lsDestroy(files);
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  // The filter keeps the order of arrival, so progress reports and code 12 errors appear
  // interleaved. Both bad entries are reported and passed over, and the run still returns 0.
  EXPECT_EQ(ofCodes({10, 12, 15}), (Texts{"10 a.ads 0.500", "12 a.ads File " + a + " listed more than once in source list",
                                          "12 a.ads Can't open source file " + gone, "10 1.000", "10 -1.000",
                                          "15 Parsing completed successfully."}));
}

TEST_F(Driver, RunsThatEndEarly) {
  struct Row {
    const char *what;
    std::vector<std::pair<const char *, const char *>> sources;
    int abortCode, abortCount;
    int result;
    Texts parsed;  // codes 10 and 11 with a file
  };
  const Row rows[] = {
      {"a cycle", {{"a.ads", "with B; package A is end A;"}, {"b.ads", "with A; package B is end B;"}}, -1, 0, 32,
       {}},
      {"a cancel during the ordering", kChain, 7, 1, 32, {}},
      {"a cancel during the first file", kChain, 11, 1, 32, {"11 standard.ads 0.500"}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    project(row.sources);
    // The abort script goes in after reset(), which would otherwise wipe the code.
    reset();
    abortAtCode = row.abortCode;
    abortAtCount = row.abortCount;
    EXPECT_EQ(qoradaAnalyze(record, 1, 0), row.result);
    Texts parsed;
    for (const std::string &m : ofCodes({10, 11}))
      if (m.find(".ad") != std::string::npos) parsed.push_back(m);
    EXPECT_EQ(parsed, row.parsed);
    EXPECT_EQ(updateEvents.ended, 1);
    qdbDbClose();
    qdb_pProjectRelease();
    // The next row creates its database at the same path, so the old file has to go.
    fs::remove(db);
  }
}

TEST_F(Driver, ReadOnlyDatabase) {
  project(kChain);
  qdbDbClose();
  qdb_pProjectRelease();
  fs::permissions(db, fs::perms::owner_write, fs::perm_options::remove);
  ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
  if (!qdbDbReadOnly()) GTEST_SKIP() << "the database opened writable (running with privileges)";
  reset();
  EXPECT_EQ(qoradaAnalyze(record, 1, 0), QDB_DB_UNABLE_MODIFY);
  EXPECT_EQ(messages, Texts{});
  EXPECT_EQ(updateEvents.ended, 0);  // nothing done: no update to end
}

TEST_F(Driver, AMissingStandardSourceIsReplacedFromTheConfiguredFolder) {
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled at the report" : "replaced");
    // Written anew in each pass because the previous one deleted it: the file has to exist while
    // the database is made and be gone by the time of the run.
    writeOldFile(dir.at("std/extra.ads"), "package Extra is end Extra;\n");
    project(kChain);
    fs::remove(dir.at("std/extra.ads"));
    reset();
    abortAtCode = cancel ? QORADA_MSG_BAD_STANDARD_LIB : -1;
    abortAtCount = 1;
    EXPECT_EQ(qoradaAnalyze(record, 1, 0), cancel ? 32 : 0);
    EXPECT_EQ(ofCodes({2}), Texts{"2"});
    // Replaced: the Standard package is parsed and the missing file no longer asked for.
    EXPECT_EQ(ofCodes({1, 11}), cancel ? Texts{} : Texts{"11 standard.ads 0.500"});
    qdbDbClose();
    qdb_pProjectRelease();
    fs::remove(db);
  }
}

TEST_F(Driver, TheAda95FlagFollowsTheProjectLanguage) {
  for (int version : {1, 2}) {
    ASSERT_EQ(adaProjDbCreate(db.c_str(), version, dir.at("std").c_str()), QDB_OK);
    ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
    EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
    EXPECT_EQ(qorada_IsAda95(), version == 2 ? 1 : 0);
    qdbDbClose();
    qdb_pProjectRelease();
    fs::remove(db);
  }
}

TEST_F(Driver, NoCallbackGivesTheSameResult) {
  project(kChain);
  EXPECT_EQ(qoradaAnalyze(nullptr, 1, 0), 0);
  EXPECT_EQ(messages, Texts{});
}

}  // namespace
