// The compilation-unit ordering over small Ada projects: files on disk, an Ada
// 95 database with real settings, a Standard package among the sources and a
// recording callback.
#include "ada/front/order_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ada/front/front_services.h"
#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "project/ada_settings.h"
#include "project/database_services.h"
#include "project/settings.h"
#include "project/sources.h"
#include "qdb/index/db.h"
#include "qdb/store/language.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"
#include "tests/ada/front/run_messages.h"
#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

Texts messages;  // "code file text", files by their base name
// -1 means no cancel is wanted. record puts it back to -1 when it fires, so each arming aborts
// once and a test that wants a second cancel must set it again.
int abortAtCode = -1;
std::string abortAtFile;  // the code's file by its base name; empty: any
// Code 7 for /tmp/x/b.ads without text becomes "7 b.ads"; a message with neither file nor text is
// the bare code, such as "9". The line is stored before the abort check, so the message that
// triggers a cancel is itself in the list.
void record(int code, const char *file, int, float, const char *text) {
  std::string line = std::to_string(code);
  if (file) line += " " + fs::path(file).filename().string();
  if (text && *text) line += std::string(" ") + text;
  messages.push_back(line);
  if (code == abortAtCode && (abortAtFile.empty() || (file && fs::path(file).filename() == abortAtFile))) {
    abortAtCode = -1;
    qorada_Abort();
  }
}

Texts ofCodes(const Texts &all, std::initializer_list<int> codes) { return messagesOfCodes(all, codes); }

const char *kStandard = "package Standard is type Integer is range -100 .. 100; end Standard;\n";

struct Source {
  const char *name;
  const char *text;
};

// A test calls project to write the sources and create the database, then run to order them, and
// compares the returned base names with the messages record collected. The services are supplied
// once for the suite, while the preprocessor, run status and stop request are set afresh for each
// test, so a cancel in one test does not carry into the next.
class OrderRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qdb_pServicesSupply();
    adafront_ServicesSupply();
    qdb_Init(nullptr);
  }
  void SetUp() override {
    messages.clear();
    abortAtCode = -1;
    abortAtFile.clear();
    ppKindSet(PP_STYLE_ADA);
    ppMacroInit();
    evalInit();
    qorada_ClearRunStatus();
    qorada_ClearStop();
  }
  void TearDown() override {
    // The callback goes first, so nothing later in the teardown can add to messages.
    qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
    qdbDbClose();
    qdb_pProjectRelease();
    ordResultFree();
    evalTerm();
    macroTerm();
  }
  // A new Ada 95 database beside the sources (standard.ads of library "standard" unless asked).
  void project(const std::vector<Source> &sources, bool withStandard = true, uint32_t mlMask = 0) {
    // A zero mask makes a plain Ada database, which is opened in a separate step. Any other mask
    // makes a multi-language one, where add must also set the language of each file.
    if (mlMask) {
      ASSERT_EQ(qdbDbCreateML(db.c_str(), mlMask, 0), QDB_OK);
    } else {
      ASSERT_EQ(adaProjDbCreate(db.c_str(), 2, nullptr), QDB_OK);
      ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
    }
    adaProjSetSources(nullptr, 0);
    if (withStandard) {
      writeOldFile(dir.at("standard.ads"), kStandard);
      add(dir.at("standard.ads"), "standard", mlMask != 0);
    }
    for (const Source &s : sources) {
      writeOldFile(dir.at(s.name), s.text);
      add(dir.at(s.name), nullptr, mlMask != 0);
    }
  }
  static void add(const std::string &path, const char *library, bool multiLanguage) {
    if (!multiLanguage) {
      adaProjSourceAdd(path.c_str(), library);
      return;
    }
    AddSource(path.c_str());
    SetFileLanguage(path.c_str(), QDB_CODE_ADA95);
    if (library) SetFileLibrary(path.c_str(), library);
  }
  // Orders the project and returns base names in the order given; states, when asked for, receives
  // entries such as "b.ads=2". The callback stays registered until TearDown or the test replaces
  // it. A count left at -1 would give an empty result.
  Texts run(bool rebuild, Texts *states = nullptr) {
    qorada_SetCallbacks(record, QORADA_PHASE_SETUP);
    const char *const *names = nullptr;
    const int *codes = nullptr;
    int count = -1;
    if (rebuild) ordOrderRebuild(&names, &codes, &count);
    else ordOrderUpdate(&names, &codes, &count, 1);
    Texts out;
    for (int i = 0; i < count; i++) {
      out.push_back(fs::path(names[i]).filename().string());
      if (states) states->push_back(out.back() + "=" + std::to_string(codes[i]));
    }
    return out;
  }
  // The analysis's record of each file, as the writer makes it after a parse.
  void writeRecords(const Texts &names) {
    ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
    for (const std::string &name : names) {
      ASSERT_NE(qdbWriteFileBegin(dir.at(name).c_str(), nullptr, 260, 2), nullptr);
      ASSERT_EQ(qdbWriteFileEnd(), QDB_OK);
    }
    qdbDbUpdateEnd();
  }
  void change(const std::string &name, const std::string &text) {
    writeFile(dir.at(name), text);
    // The time is set an hour ahead so that the file is clearly newer than its stored record, even
    // when both were written within one tick of the file clock.
    fs::last_write_time(dir.at(name), fs::file_time_type::clock::now() + std::chrono::hours(1));
  }
  TempDir dir;
  std::string db = dir.at("ada.qdb");
};

struct Row {
  const char *what;
  std::vector<Source> sources;
  bool withStandard;
  Texts order;
  Texts reports;  // codes 1, 4, 5, 6 and 14
  int runStatus;
};

TEST_F(OrderRun, Rebuilds) {
  // Sources are listed against their dependencies where the order matters: in the chain, c.adb
  // needs B and b.ads needs A, so the input c, b, a must come out as a, b, c after Standard. A
  // cycle or a missing Standard gives no order at all and run status 32, while a missing or
  // doubled unit is reported but still ordered with status 0.
  const Row rows[] = {
      {"a chain", {{"c.adb", "with B; procedure C is begin null; end C;"}, {"b.ads", "with A; package B is end B;"},
                   {"a.ads", "package A is end A;"}},
       true, {"standard.ads", "a.ads", "b.ads", "c.adb"}, {}, 0},
      {"two files depending on each other",
       {{"a.ads", "with B; package A is end A;"}, {"b.ads", "with A; package B is end B;"}}, true, {},
       {"4 a.ads Circular dependency - " + std::string("@/a.ads"), "4 b.ads Circular dependency - @/b.ads"}, 32},
      {"no package Standard", {{"a.ads", "package A is end A;"}}, false, {},
       {"6 Package Standard was not found in source files processed."}, 32},
      {"no source file", {}, false, {}, {"6 Package Standard was not found in source files processed."}, 32},
      {"a missing child unit: its nearest parent stands in",
       {{"d.adb", "with A.B.C; procedure D is begin null; end D;"}, {"a.ads", "package A is end A;"}}, true,
       {"standard.ads", "a.ads", "d.adb"}, {"14 d.adb Library unit A.B.C-spec needed"}, 0},
      {"a unit declared twice", {{"one.ads", "package Dup is end Dup;"}, {"two.ads", "package Dup is end Dup;"}},
       true, {"standard.ads", "one.ads", "two.ads"},
       {"5 one.ads Multiple declarations of compilation unit Dup-spec.",
        "5 two.ads Multiple declarations of compilation unit Dup-spec."},
       0},
      {"a child reached through a renamed parent",
       {{"u.adb", "with N.Child; procedure U is begin null; end U;"}, {"n.ads", "package N renames P;"},
        {"p.ads", "package P is end P;"}, {"p-child.ads", "package P.Child is end P.Child;"}},
       true, {"standard.ads", "n.ads", "p.ads", "p-child.ads", "u.adb"}, {}, 0},
      {"a missing file", {{"gone.ads", "package Gone is end Gone;"}}, true, {"standard.ads", "gone.ads"}, {}, 0},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    project(row.sources, row.withStandard);
    // Cleared for each row, so that a 32 left by one row cannot show up in the next.
    qorada_ClearRunStatus();
    messages.clear();
    EXPECT_EQ(run(true), row.order);
    Texts expected;
    // The @ in a row's report stands for the temporary folder, whose path is not known in advance.
    for (const std::string &m : row.reports) expected.push_back(withFolder(m, dir.path()));
    EXPECT_EQ(ofCodes(messages, {1, 4, 5, 6, 14}), expected);
    EXPECT_EQ(qorada_RunStatus(), row.runStatus);
    EXPECT_EQ(messages.back(), "9");
    qdbDbClose();
    qdb_pProjectRelease();
    // Later rows use the same file names and the same database path, so both are removed once the
    // database is closed.
    for (const Source &s : row.sources) fs::remove(dir.at(s.name));
    fs::remove(db);
  }
}

TEST_F(OrderRun, UpdatesOnlyWhatAChangeNeeds) {
  // The expected order has four levels: standard.ads; a.ads and x.ads, which need only Standard;
  // A.adb and b.ads, which need A; and c.adb, which needs B. The walk from A.adb comes first but
  // completes a.ads before A.adb itself.
  project({{"a.ads", "package A is end A;"},
           {"b.ads", "with A; package B is end B;"},
           {"c.adb", "with B; procedure C is begin null; end C;"},
           {"x.ads", "package X is end X;"},
           {"A.adb", "package body A is end A;"}});
  // Walks start in file-name order without case (A.adb before a.ads); each level keeps the order its
  // files completed in.
  EXPECT_EQ(run(true), (Texts{"standard.ads", "a.ads", "x.ads", "A.adb", "b.ads", "c.adb"}));
  // Every file analysed: an update with nothing changed pre-scans and returns nothing.
  writeRecords({"standard.ads", "a.ads", "b.ads", "c.adb", "x.ads", "A.adb"});
  messages.clear();
  EXPECT_EQ(run(false), Texts{});
  EXPECT_EQ(ofCodes(messages, {7, 8}), Texts{});
  // And again: the lists read back, nothing pre-scanned.
  messages.clear();
  EXPECT_EQ(run(false), Texts{});
  EXPECT_EQ(ofCodes(messages, {7, 8}), Texts{});

  // Only b changed: b, c that depends on it, and a and standard that b and c depend on.
  change("b.ads", "with A; package B is X : Integer; end B;");
  messages.clear();
  Texts states;
  EXPECT_EQ(run(false, &states), (Texts{"standard.ads", "a.ads", "b.ads", "c.adb"}));
  // State 2 marks the changed file, 3 the file that depends on it and 1 the files that are only
  // needed by those two. x.ads and A.adb are left out: neither depends on B, and neither b.ads nor
  // c.adb needs them.
  EXPECT_EQ(states, (Texts{"standard.ads=1", "a.ads=1", "b.ads=2", "c.adb=3"}));
  EXPECT_EQ(ofCodes(messages, {7, 8}), Texts{"7 b.ads"});
}

TEST_F(OrderRun, PrescansNewFilesAndKeepsTheirLists) {
  project({{"a.ads", "package A is end A;"}});
  run(true);
  EXPECT_EQ(ofCodes(messages, {7, 8}), (Texts{"7 a.ads", "8 standard.ads"}));
  const std::string a = dir.at("a.ads");
  const char **list = nullptr;
  int count = 0, found = 0;
  adaProjGetParseDeclaresEntities(a.c_str(), &list, &count, &found);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(list[0], "A-spec");
  // A file whose three lists are not all stored is pre-scanned as new, also when its record is there.
  writeOldFile(dir.at("z.ads"), "package Z is end Z;");
  adaProjSourceAdd(dir.at("z.ads").c_str(), nullptr);
  writeRecords({"standard.ads", "a.ads", "z.ads"});
  const std::string z = dir.at("z.ads");
  const char *declares[] = {"Z-spec"};
  // Two of the lists are stored, the second one empty, and the third is left out on purpose. That
  // alone makes z.ads new, hence state 4 below, although writeRecords gave it a record. a.ads is
  // untouched and not needed by z.ads, so it is not returned.
  adaProjSetParseDeclaresEntities(z.c_str(), declares, 1);
  adaProjSetParseDependsEntities(z.c_str(), nullptr, 0);
  messages.clear();
  Texts states;
  EXPECT_EQ(run(false, &states), (Texts{"standard.ads", "z.ads"}));
  EXPECT_EQ(states, (Texts{"standard.ads=1", "z.ads=4"}));
  EXPECT_EQ(ofCodes(messages, {7, 8}), Texts{"7 z.ads"});
}

TEST_F(OrderRun, StopsAtACancelDuringTheScan) {
  project({{"a.ads", "package A is end A;"}, {"b.ads", "with A; package B is end B;"}});
  qorada_SetCallbacks(record, QORADA_PHASE_SETUP);
  // The pre-scan of a.ads is the first message with code 7, so the cancel falls there and b.ads is
  // never reached. The ordering then returns 0 with a count of 0, not a partial order.
  abortAtCode = 7;
  messages.clear();
  const char *const *names = nullptr;
  int count = -1;
  EXPECT_EQ(ordOrderRebuild(&names, nullptr, &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ofCodes(messages, {7, 8}), Texts{"7 a.ads"});

  // A cancel at the second file keeps the lists the first one stored.
  qdbDbClose();
  qdb_pProjectRelease();
  project({{"a.ads", "package A is end A;"}, {"b.ads", "with A; package B is end B;"}});
  // The stop raised by the first half has to be cleared before another run.
  qorada_ClearStop();
  abortAtCode = 7;
  // With the file named, the message for a.ads passes and the cancel waits for b.ads.
  abortAtFile = "b.ads";
  messages.clear();
  count = -1;
  EXPECT_EQ(ordOrderRebuild(&names, nullptr, &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ofCodes(messages, {7, 8}), (Texts{"7 a.ads", "7 b.ads"}));
  const char **list = nullptr;
  int n = 0, found = 0;
  adaProjGetParseDeclaresEntities(dir.at("a.ads").c_str(), &list, &n, &found);
  // found separates a stored list from an absent one: 1 for a.ads, whose scan was finished, and 0
  // for b.ads, where the cancel came.
  EXPECT_EQ(found, 1);
  ASSERT_EQ(n, 1);
  EXPECT_STREQ(list[0], "A-spec");
  adaProjGetParseDeclaresEntities(dir.at("b.ads").c_str(), &list, &n, &found);
  EXPECT_EQ(found, 0);
}

TEST_F(OrderRun, StoresTheRequiredFilesInAMultiLanguageDatabase) {
  project({{"a.ads", "package A is end A;"}, {"b.ads", "with A; package B is end B;"}}, true,
          QDB_LANG_ADA | QDB_LANG_C);
  EXPECT_EQ(run(true), (Texts{"standard.ads", "a.ads", "b.ads"}));
  const char **list = nullptr;
  int count = 0;
  count = GetDepends(dir.at("b.ads").c_str(), &list);
  Texts got;
  for (int i = 0; i < count; i++) got.push_back(fs::path(list[i]).filename().string());
  // b.ads names only A, yet Standard is among its required files. The list is not in compilation
  // order: a.ads stands before standard.ads.
  EXPECT_EQ(got, (Texts{"a.ads", "standard.ads"}));
}

TEST_F(OrderRun, OrderAloneRegistersItsCallbackForTheSetUpPhase) {
  project({{"a.ads", "package A is end A;"}});
  // With no callback registered beforehand, the messages checked below can only arrive through the
  // record passed to qoradaOrderFiles.
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  messages.clear();
  const char *const *names = nullptr;
  const int *states = nullptr;
  int count = 0;
  EXPECT_EQ(qoradaOrderFiles(&names, &states, &count, 1, record), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(messages.back(), "9");
  messages.clear();
  qorada_MsgInfo(0, 0, "after");  // unregistered: dropped
  EXPECT_EQ(messages, Texts{});
}

}  // namespace
