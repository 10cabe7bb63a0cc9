// The Ada analysis driver with recording doubles of the library operations it
// calls, defined here in the program's own objects so that they stand in for
// the library's, beside the EXP double (which here gives each compilation a
// declaration word): the calls of both are logged into the double's one list,
// so that their order shows. The library double's qdbiWriteUnit writes the
// file's record through the database writer, as the real writer does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ada/front/driver.h"
#include "ada/front/front_services.h"
#include "ada/front/order_run.h"
#include "ada/front/parse_state.h"
#include "ada/front/source_file.h"
#include "ada/library/ac_model.h"
#include "ada/library/al_store.h"
#include "ada/library/asym.h"
#include "ada/library/qdbi.h"
#include "ada/semantics/dec_metrics.h"
#include "base/mem.h"
#include "base/process.h"
#include "base/zothome.h"
#include "project/ada_settings.h"
#include "project/database_services.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/file_table.h"
#include "qdb/index/record.h"
#include "qdb/store/language.h"
#include "qdb/store/status.h"
#include "qdb/store/storage.h"
#include "qdb/index/writer.h"
#include "tests/ada/front/exp_double.h"
#include "tests/ada/front/run_messages.h"
#include "tests/base/test_support.h"

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// ---- the library double ----
struct LibraryDouble {
  std::map<std::string, int> failing;  // status of an operation by its name
  std::vector<int> writeStatus;        // what the n-th qdbiWriteUnit answers (beyond: 0)
  int writes = 0;
  int ada95 = 1;
  AsymMsgFunc messages = nullptr;
  std::vector<std::vector<int32_t>> metrics;  // decCntMetricsStore's words, in order
};
LibraryDouble lib;

namespace {
void logged(const std::string &entry) { expDouble.log.push_back(entry); }
int statusOf(const char *name) {
  logged(name);
  const auto it = lib.failing.find(name);
  return it == lib.failing.end() ? 0 : it->second;
}
std::string declShown(const AcDeclEntity *d) {
  for (int n = 1; n <= expDouble.compilations; n++)
    if (d == expCompilationDeclaration(n)) return "d" + std::to_string(n);
  return d ? "d?" : "null";
}
ALDatabase *const kStore = reinterpret_cast<ALDatabase *>(uintptr_t(0xA1DB));
}  // namespace

int acInit() { return statusOf("acInit"); }
int alInit() { return statusOf("alInit"); }
int asymInit() { return statusOf("asymInit"); }
int alDBOpen(const char *, int, ALDatabase **out) {
  *out = kStore;
  return statusOf("alDBOpen");
}
int alDBInfo(ALDatabase *, int32_t *info) {
  if (info) info[0] = info[1] = 0;
  return statusOf("alDBInfo");
}
int alDBClose(ALDatabase *) { return statusOf("alDBClose"); }
int qdbi_LanguageSet() { return statusOf("qdbi_LanguageSet"); }
void qdbi_SetALDB(ALDatabase *) { logged("qdbi_SetALDB"); }
int qdbi_IsAda95() { return lib.ada95; }
void asymMsgCallbackSet(AsymMsgFunc callback) { lib.messages = callback; }
void asymFreeUnneededSet(int on) { logged("asymFreeUnneededSet " + std::to_string(on)); }
int asymOpenAllLibs(ALDatabase *, const char *) { return statusOf("asymOpenAllLibs"); }
int qdbiWriteUnit(AcDeclEntity *unit, int write, LsList *unknowns) {
  logged("qdbiWriteUnit " + declShown(unit) + " " + std::to_string(write) + " list/" +
         std::to_string(unknowns ? unknowns->count : -1));
  lsDestroy(unknowns);
  const int status = size_t(lib.writes) < lib.writeStatus.size() ? lib.writeStatus[size_t(lib.writes)] : 0;
  lib.writes++;
  if (status != 0) return status;
  char *name = nullptr;
  if (fileNameCurrent(&name) == 0 && name) {
    if (qdbWriteFileBegin(name, nullptr, 260, 2)) qdbWriteFileEnd();
  }
  memFree(name, "fileNameCurrent");
  return 0;
}
LsList *acEntityList() { return lsNew(); }
int acUnitCleanup(AcDeclEntity *unit) {
  logged("acUnitCleanup " + declShown(unit));
  return 0;
}
int asymClose() { return statusOf("asymClose"); }
int asym_Finish() { return statusOf("asym_Finish"); }
int asymErrPrint(const char *prefix, char **text) {
  *text = memString((std::string(prefix ? prefix : "") + "the symbol module's text").c_str(), "asymErrPrint");
  return 0;
}
int ac_Finish() { return statusOf("ac_Finish"); }
void decCntMetricsStore(ASYMHandle unit, const int32_t *words) {
  logged("decCntMetricsStore " + expHandleShown(unit));
  lib.metrics.emplace_back(words, words + DEC_CNT_WORDS);
}

namespace {

Texts messages;  // "code file text", files by base name
void record(int code, const char *file, int, float, const char *text) {
  std::string line = std::to_string(code);
  if (file && *file) line += " " + fs::path(file).filename().string();
  if (text && *text) line += std::string(" ") + text;
  messages.push_back(line);
}

Texts ofCodes(std::initializer_list<int> codes) { return messagesOfCodes(messages, codes); }

// Each of expected appears in log, in this order; on failure the log is shown.
::testing::AssertionResult inOrder(const Texts &log, const Texts &expected) {
  size_t i = 0;
  for (const std::string &call : log)
    if (i < expected.size() && call == expected[i]) i++;
  if (i == expected.size()) return ::testing::AssertionSuccess();
  std::string shown;
  for (const std::string &call : log) shown += "  " + call + "\n";
  return ::testing::AssertionFailure() << "missing \"" << expected[i] << "\" (after " << i << " found) in\n" << shown;
}

int countOf(const Texts &log, const std::string &prefix) {
  return int(std::count_if(log.begin(), log.end(), [&](const std::string &c) { return c.starts_with(prefix); }));
}

using Sources = std::vector<std::pair<std::string, std::string>>;
const Sources kChain = {{"c.adb", "with B; procedure C is begin null; end C;"},
                        {"b.ads", "with A; package B is end B;"},
                        {"a.ads", "package A is end A;"}};

class DriverRun : public AdaRunTest {
 protected:
  void TearDown() override { close(); }
  void reset() override {
    messages.clear();
    expDoubleReset();
    expDouble.compilationDeclarations = true;
    lib = LibraryDouble();
    updateEvents = UpdateEvents();
  }
  void close() {
    qdbDbClose();
    qdb_pProjectRelease();
    ordResultFree();
  }
  // An Ada 95 database with the Standard folder and the sources, open.
  void project(const Sources &sources) {
    fs::remove(db);
    ASSERT_EQ(adaProjDbCreate(db.c_str(), 2, dir.at("std").c_str()), QDB_OK);
    ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
    for (const auto &[name, text] : sources) {
      writeOldFile(dir.at(name), text);
      adaProjSourceAdd(dir.at(name).c_str(), nullptr);
    }
  }
  std::string path(const std::string &name) { return dir.at(name); }
};

TEST_F(DriverRun, EachFileIsParsedOnceAndWrittenWithItsCompilation) {
  project(kChain);
  EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
  const Texts &log = expDouble.log;
  // Standard, a, b, c are compilations 1 to 4; each is ended, written with its declaration word,
  // flag 1 and the entity list, reset and cleaned up, in this order.
  Texts expected;
  const char *names[] = {"std/standard.ads", "a.ads", "b.ads", "c.adb"};
  for (int n = 1; n <= 4; n++) {
    const std::string h = "h" + std::to_string(n), d = "d" + std::to_string(n);
    expected.insert(expected.end(), {"expCompilation " + path(names[n - 1]), "decCntMetricsStore " + h,
                                     "expFileEnd " + h, "qdbiWriteUnit " + d + " 1 list/0", "decReset",
                                     "acUnitCleanup " + d});
  }
  EXPECT_TRUE(inOrder(log, expected));
  for (const char *name : names) EXPECT_EQ(countOf(log, "expCompilation " + path(name)), 1) << name;
  EXPECT_EQ(ofCodes({15}), Texts{"15 Parsing completed successfully."});
  EXPECT_EQ(updateEvents.begun, 1);
  EXPECT_EQ(updateEvents.ended, 1);

  // Every file has its record now: an update with nothing changed parses none ...
  reset();
  EXPECT_EQ(qoradaAnalyze(record, 0, 0), 0);
  EXPECT_EQ(countOf(expDouble.log, "expCompilation"), 0);
  EXPECT_EQ(ofCodes({7, 8}), Texts{});
  EXPECT_EQ(ofCodes({15}), Texts{"15 Parsing completed successfully."});
  EXPECT_EQ(updateEvents.begun, 1);
  EXPECT_EQ(updateEvents.ended, 1);
  // ... also once the database was closed and opened again: the stored lists were written.
  close();
  ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
  reset();
  EXPECT_EQ(qoradaAnalyze(record, 0, 0), 0);
  EXPECT_EQ(countOf(expDouble.log, "expCompilation"), 0);
  EXPECT_EQ(ofCodes({7, 8}), Texts{});
  // A rebuild pre-scans and parses every file again.
  reset();
  EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
  EXPECT_EQ(ofCodes({7, 8}), (Texts{"7 a.ads", "7 b.ads", "7 c.adb", "8 standard.ads"}));
  EXPECT_EQ(countOf(expDouble.log, "expCompilation"), 4);
}

TEST_F(DriverRun, RunsThatFail) {
  struct Row {
    const char *what;
    Sources sources;
    bool withStandard;
    std::map<std::string, int> failing;
    std::vector<int> writeStatus;
    int result;
    Texts parsed;  // the files compiled, by base name
    Texts errors;  // code 12
  };
  const Row rows[] = {
      {"the writer fails for the second file", kChain, true, {}, {0, 11}, 11, {"standard.ads", "a.ads"}, {}},
      {"no package Standard", kChain, false, {}, {}, 32, {}, {}},
      {"the symbol module does not start",
       kChain,
       true,
       {{"asymInit", 8}},
       {},
       0,
       {},
       {"12 Abnormal parser termination in duvaz: error status 8", "12 ERROR: the symbol module's text"}},
      {"the store does not close",
       kChain,
       true,
       {{"alDBClose", 5}},
       {},
       0,
       {"standard.ads", "a.ads", "b.ads", "c.adb"},
       {"12 Abnormal parser termination in duvaz: error status 2"}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    if (row.withStandard) {
      project(row.sources);
    } else {
      fs::remove(db);
      ASSERT_EQ(adaProjDbCreate(db.c_str(), 2, dir.at("none").c_str()), QDB_OK);
      ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
      for (const auto &[name, text] : row.sources) {
        writeOldFile(dir.at(name), text);
        adaProjSourceAdd(dir.at(name).c_str(), nullptr);
      }
    }
    reset();
    lib.failing = row.failing;
    lib.writeStatus = row.writeStatus;
    EXPECT_EQ(qoradaAnalyze(record, 1, 0), row.result);
    Texts parsed;
    for (const std::string &call : expDouble.log)
      if (call.starts_with("expCompilation ")) parsed.push_back(fs::path(call.substr(15)).filename().string());
    EXPECT_EQ(parsed, row.parsed);
    EXPECT_EQ(ofCodes({12}), row.errors);
    EXPECT_EQ(updateEvents.ended, 1);
    close();
  }
}

TEST_F(DriverRun, SetUpFromTheProjectsOptions) {
  struct Row {
    int preprocKind;
    Texts defines;
    const char *source;
    Texts packages;  // declared, in order
  };
  const char *bothFamilies =
      "pragma IFDEF FLAG;\npackage A is end A;\npragma ENDIF;\n#ifdef FLAG\npackage B is end B;\n#endif\n";
  const char *adaStyle = "pragma IFDEF FLAG;\npackage A is end A;\npragma ENDIF;\n#if FLAG'Defined then\npackage B is "
                         "end B;\n#end if;\npackage C is end C;\n";
  const Row rows[] = {
      // C style: the C-style tables and evaluator, and the project's definitions in both families.
      {1, {"FLAG"}, bothFamilies, {"A", "B"}},
      {1, {}, bothFamilies, {}},
      // Ada style: '#' directives with Ada-style conditions.
      {2, {"FLAG"}, adaStyle, {"A", "B", "C"}},
      {2, {}, adaStyle, {"C"}},
      // No '#' directives: the scanner passes the lines over, and what they enclose is read.
      {0, {}, adaStyle, {"B", "C"}},
      {7, {}, adaStyle, {"B", "C"}},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(std::to_string(row.preprocKind) + (row.defines.empty() ? "" : " FLAG"));
    project({{"p.ads", row.source}});
    adaProjSetPreprocKind(row.preprocKind);
    std::vector<const char *> defines;
    for (const std::string &d : row.defines) defines.push_back(d.c_str());
    adaProjSetDefines(defines.data(), int(defines.size()));
    reset();
    EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
    Texts packages;
    for (const std::string &call : expDouble.log)
      if (call.starts_with("expPackageSpec ")) {
        const size_t open = call.find('['), at = call.find('@');
        const std::string name = call.substr(open + 1, at - open - 1);
        if (name != "Standard") packages.push_back(name);
      }
    EXPECT_EQ(packages, row.packages);
    EXPECT_EQ(ofCodes({12}), Texts{});
    close();
  }
}

TEST_F(DriverRun, OptionsReachTheCountersTheSemanticsAndTheSymbolModule) {
  const char *source =
      "procedure P is\nbegin\n  for I in 1 .. 2 loop\n    null;\n  end loop;\n  if A and B then\n    null;\n  end if;\n"
      "exception\n  when others => null;\nend P;\n";
  struct Row {
    int forLoops, conditions, handlers, linkParams, freeUnneeded;
    int cyclomatic, strict;  // of P
  };
  const Row rows[] = {
      {1, 0, 1, 0, 0, 4, 4},  // the defaults: for loops and handlers counted, conditions not
      {0, 1, 0, 1, 1, 2, 3},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.forLoops);
    project({{"p.adb", source}});
    adaProjSetCplxCountForLoops(row.forLoops);
    adaProjSetCplxCountConditions(row.conditions);
    adaProjSetCplxCountExcpHandlers(row.handlers);
    adaProjSetLinkParams(row.linkParams);
    adaProjSetFreeUnneededProgUnits(row.freeUnneeded);
    reset();
    EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
    EXPECT_TRUE(inOrder(expDouble.log, {"asymFreeUnneededSet " + std::to_string(row.freeUnneeded),
                                        "decLinkParamsSet " + std::to_string(row.linkParams)}));
    // P's record is the first to end after Standard's: words 21 and 23 are its cyclomatic and strict.
    ASSERT_GE(lib.metrics.size(), 3u);
    const std::vector<int32_t> &p = lib.metrics[lib.metrics.size() - 2];
    EXPECT_EQ(p[21], row.cyclomatic);
    EXPECT_EQ(p[23], row.strict);
    close();
  }
}

// A cancel at the first file's report (phase 3): that file is parsed, the next is not opened, the
// modules are finished all the same.
TEST_F(DriverRun, ACancelDuringTheParse) {
  project(kChain);
  const QoradaMsgFunc cancelling = [](int code, const char *file, int line, float fraction, const char *text) {
    record(code, file, line, fraction, text);
    if (code == QORADA_MSG_PARSE_STANDARD) qorada_Abort();
  };
  EXPECT_EQ(qoradaAnalyze(cancelling, 1, 0), 32);
  EXPECT_EQ(countOf(expDouble.log, "expCompilation"), 1);
  EXPECT_TRUE(inOrder(expDouble.log, {"expFileEnd h1", "asymClose", "asym_Finish", "alDBClose", "exp_Finish",
                                      "ac_Finish"}));
  EXPECT_EQ(updateEvents.ended, 1);
}

// Freeing unneeded units reaches the ordering too: an update then goes over every file (each one
// reported) for the counts, and still parses none, nothing having changed.
TEST_F(DriverRun, FreeingUnneededUnitsReachesTheOrdering) {
  for (int on : {0, 1}) {
    SCOPED_TRACE(on);
    project(kChain);
    adaProjSetFreeUnneededProgUnits(on);
    EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
    reset();
    EXPECT_EQ(qoradaAnalyze(record, 0, 0), 0);
    EXPECT_EQ(ofCodes({7, 8}), on ? (Texts{"7 a.ads", "7 b.ads", "7 c.adb", "8 standard.ads"}) : Texts{});
    EXPECT_EQ(countOf(expDouble.log, "expCompilation"), 0);
    close();
  }
}

// CommentCollect 1 (before) or 2 (after) switches the writer's comment association on: the file's
// record then keeps a comment section.
TEST_F(DriverRun, CommentCollectionReachesTheWriter) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    project({{"p.ads", "-- The package P.\npackage P is\n  X : Integer; -- a value\nend P;\n"}});
    adaProjSetCommentCollect(mode);
    reset();
    EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
    QdbFile *file = qdb_fFileLookup(qdbDbCurrent(), path("p.ads").c_str());
    ASSERT_NE(file, nullptr);
    uint32_t offset = 0, size = 0;
    ASSERT_EQ(qdb_rCommentSection(file, &offset, &size), QDB_OK);
    EXPECT_EQ(size > 0, mode != 0) << size;
    close();
  }
}

// The hooks the driver hands the semantic analysis and the process.
Texts hookCalls;
void earlierHook() { hookCalls.push_back("earlier"); }

TEST_F(DriverRun, Hooks) {
  project(kChain);
  // The parser-abort hook during the first file: the messages, and the next file not opened.
  expDouble.at["expFileEnd"] = [] { expDouble.parserAbort("the analysis's text"); };
  EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
  EXPECT_EQ(ofCodes({12}),
            (Texts{"12 standard.ads ERROR: the analysis's text", "12 standard.ads *** PARSER ABORTING EXECUTION ***"}));
  EXPECT_EQ(countOf(expDouble.log, "expCompilation"), 1);

  // The file hook names the current file, and only stops the run outside a file.
  close();
  project(kChain);
  reset();
  int ends = 0;
  expDouble.at["expFileEnd"] = [&] {
    if (++ends == 1) expDouble.fileHook();
  };
  EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
  EXPECT_EQ(ofCodes({12}), Texts{"12 standard.ads FILE: " + path("std/standard.ads")});
  EXPECT_EQ(countOf(expDouble.log, "expCompilation"), 1);

  // The process's abort hook is the file hook during the run, the earlier one again after it.
  close();
  project(kChain);
  reset();
  sysAbortHookSet(earlierHook);
  SysHook during = nullptr;
  expDouble.at["expFileEnd"] = [&] {
    if (!during) {
      during = sysAbortHookSet(nullptr);
      sysAbortHookSet(during);
    }
  };
  EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
  EXPECT_NE(during, nullptr);
  EXPECT_NE(during, earlierHook);
  EXPECT_EQ(sysAbortHookSet(nullptr), earlierHook);
  // Outside a file the hook only sets the stop: nothing is sent.
  messages.clear();
  qorada_SetCallbacks(record, QORADA_PHASE_ANALYSIS);
  during();
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  EXPECT_EQ(messages, Texts{});
  EXPECT_EQ(hookCalls, Texts{});
}

TEST_F(DriverRun, TheCurrentDeclarationAndTheAda95Flag) {
  yaccState.context = ASYMHandle{reinterpret_cast<SymdbTable *>(uintptr_t(7)), nullptr, expCompilationDeclaration(7)};
  AcDeclEntity *current = nullptr;
  qorada_CurrentDecl(&current);
  EXPECT_EQ(current, expCompilationDeclaration(7));
  yaccState.context = ASYMHandle{};
  for (int ada95 : {0, 1}) {
    project(kChain);
    reset();
    lib.ada95 = ada95;
    EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
    EXPECT_EQ(qorada_IsAda95(), ada95);
    close();
  }
}

TEST_F(DriverRun, ALongPathIsParsedAndReportedWhole) {
  std::string folder = dir.path();
  while (folder.size() < 3000) folder += "/" + std::string(200, 'd');
  fs::create_directories(folder);
  const std::string file = folder + "/long.ads";
  writeOldFile(file, "package Long is end Long;\n");
  project({});
  qorada_SetCallbacks(record, QORADA_PHASE_ANALYSIS);
  LsList *files = lsCBNew(qorada_CBFreeFileList);
  for (int i = 0; i < 2; i++) {
    auto *entry = static_cast<QoradaFileRec *>(memAllocZero(sizeof(QoradaFileRec), "test"));
    entry->name = memString(file.c_str(), "test");
    entry->flag = 1;
    lsAdd(files, LS_LAST, entry);
  }
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
  EXPECT_EQ(duvazParse(files), 0);
  qdbDbUpdateEnd();
  lsDestroy(files);
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  EXPECT_EQ(countOf(expDouble.log, "expCompilation " + file), 1);
  EXPECT_EQ(ofCodes({12}), Texts{"12 long.ads File " + file + " listed more than once in source list"});
}

// A database older than the predefined library, whose project lists a predefined source as its own:
// the default standard folder below the install home goes into library "Standard" first, so that
// the project keeps the predefined sources it lists and its package Standard is analysed as the
// predefined one. A database that knows the library (0x4000B on) takes the folder's sources instead.
// (Last here: the install home it fixes stays for the process.)
TEST_F(DriverRun, AnOldDatabaseTakesTheDefaultStandardFolder) {
  TempDir home;
  fs::create_directories(home.at("conf/qorvex/ada/ada95"));
  const std::string standard = home.at("conf/qorvex/ada/ada95/standard.ads");
  writeOldFile(standard, "package Standard is type Integer is range -100 .. 100; end Standard;\n");
  writeOldFile(home.at("conf/qorvex/ada/ada95/extra.ads"), "package Extra is end Extra;\n");
  zothomeSet(home.path().c_str());
  const char *folder = nullptr;
  adaProjGetDefaultStandardDir(2, &folder);
  ASSERT_EQ(fs::path(folder).lexically_normal(), fs::path(home.at("conf/qorvex/ada/ada95/")).lexically_normal());
  struct Row {
    uint32_t version;
    Texts predefined;  // the files analysed as predefined (code 11)
  };
  const Row rows[] = {{0x40000, {"11 standard.ads"}}, {0x4000B, {"11 standard.ads", "11 extra.ads"}}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.version);
    fs::remove(db);
    ASSERT_EQ(qdb_sDbCreate(db.c_str(), row.version, QDB_LANG_ADA), QDB_OK);
    ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_DB_OLD_VERSION);  // both older than the current format
    adaProjSetLanguage(2);
    adaProjSourceAdd(standard.c_str(), nullptr);
    writeOldFile(path("a.ads"), "package A is end A;\n");
    adaProjSourceAdd(path("a.ads").c_str(), nullptr);
    reset();
    EXPECT_EQ(qoradaAnalyze(record, 1, 0), 0);
    EXPECT_EQ(ofCodes({6}), Texts{});
    EXPECT_EQ(ofCodes({11}), row.predefined);
    const char *library = nullptr;
    adaProjGetFileLibrary(standard.c_str(), &library);
    ASSERT_NE(library, nullptr);
    EXPECT_STRCASEEQ(library, "standard");
    close();
  }
}

}  // namespace
