// Real Ada code nobody here wrote: the GNAT runtime's Ada 95 part (tests/fixtures/ada/runtime_ada95.txt)
// as one project over the install home's predefined library, less the runtime's own files of the units
// that library declares (found by the pre-scan), analysed in one run and compared with the .ali files
// that gcc -c -gnatc writes for the same files. By default the GNAT.* files only (g-*.ad?);
// QORVEX_FULL_CORPUS=1 takes the whole Ada 95 part, and also runs the whole runtime, Ada 2005 and 2012
// files included, as one project.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ada/front/driver.h"
#include "ada/front/host_messages.h"
#include "ada/front/prescan_parse.h"
#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "base/list.h"
#include "base/zothome.h"
#include "programs/start.h"
#include "project/ada_settings.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/store/status.h"
#include "tests/ada/ada_sources.h"
#include "tests/ada/gnat_xref.h"
#include "tests/ada/xref_compare.h"
#include "tests/base/ci_skip.h"
#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;

bool fullCorpus() {
  const char *full = std::getenv("QORVEX_FULL_CORPUS");
  return full && std::string(full) == "1";
}

std::string baseName(const std::string &path) { return fs::path(path).filename().string(); }

std::string lower(std::string s) {
  for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The unit names (lower case, without "-spec" or "-body") a file declares, by the pre-scan.
std::map<std::string, std::set<std::string>> declaredUnits(const std::vector<std::string> &files) {
  std::map<std::string, std::set<std::string>> out;
  ppKindSet(PP_STYLE_ADA);
  ppMacroInit();
  evalInit();
  adadeclScanInit(1);
  for (const std::string &path : files) {
    LsList *declares = nullptr, *depends = nullptr, *renamings = nullptr;
    adadeclScanFile(path.c_str(), &declares, &depends, &renamings);
    for (LsElement *e = declares ? declares->first : nullptr; e; e = e->next) {
      const std::string key = lower(static_cast<const char *>(e->datum));
      out[path].insert(key.substr(0, key.rfind('-')));
    }
    for (LsList *list : {declares, depends, renamings})
      if (list) lsDestroy(list);
  }
  adadeclScanEnd();
  evalTerm();
  macroTerm();
  return out;
}

// The files of the predefined library below the install home.
std::vector<std::string> libraryFiles() {
  std::vector<std::string> files;
  for (const auto &entry : fs::directory_iterator(std::string(QORVEX_BUILD_HOME) + "/conf/qorvex/ada/ada95"))
    files.push_back(entry.path().string());
  return files;
}

// The runtime's files that declare no unit of the predefined library, of the given ones.
std::vector<std::string> withoutLibraryUnits(const std::vector<std::string> &files) {
  std::set<std::string> libraryUnits;
  for (const auto &[file, units] : declaredUnits(libraryFiles())) libraryUnits.insert(units.begin(), units.end());
  const auto declared = declaredUnits(files);
  std::vector<std::string> kept;
  for (const std::string &file : files) {
    bool library = false;
    const auto it = declared.find(file);
    if (it != declared.end())
      for (const std::string &unit : it->second) library = library || libraryUnits.count(unit);
    if (!library) kept.push_back(file);
  }
  return kept;
}

// The Ada 95 part as the tests take it: the GNAT.* files, or all with QORVEX_FULL_CORPUS=1.
std::vector<std::string> ada95Project() {
  std::vector<std::string> files;
  for (const std::string &path : withoutLibraryUnits(adaRuntimeAda95Files()))
    if (fullCorpus() || baseName(path).rfind("g-", 0) == 0) files.push_back(path);
  return files;
}

struct RunRecord {
  std::map<int, int> codes;
  std::vector<std::string> unknownExp;  // "file:line"
  std::set<std::string> syntaxErrors;   // base names
  std::string file;                     // the file being parsed
};
RunRecord *recording = nullptr;

void record(int code, const char *file, int line, float, const char *text) {
  if (!recording) return;
  recording->codes[code]++;
  const std::string t = text ? text : "";
  if ((code == QORADA_MSG_PARSE || code == QORADA_MSG_PARSE_STANDARD) && file) recording->file = file;
  if (code == QORADA_MSG_ORDER_ERROR && t.rfind("ERROR: ", 0) == 0 && file) recording->syntaxErrors.insert(baseName(file));
  if (code == QORADA_MSG_ERROR && t == "Unknown EXP module error.")
    recording->unknownExp.push_back(baseName(recording->file) + ":" + std::to_string(line));
}

// One project of the given files analysed by a rebuild with the semantic reports on; the database
// stays open until the object goes.
struct RuntimeAnalysis {
  TempDir dir;
  std::vector<std::string> files;
  RunRecord run;
  int status = -1;
  double seconds = 0;

  explicit RuntimeAnalysis(std::vector<std::string> sources) : files(std::move(sources)) {
    qorvexStart(nullptr);
    zothomeSet(QORVEX_BUILD_HOME);
    const std::string db = dir.at("runtime.qdb");
    EXPECT_EQ(adaProjDbCreate(db.c_str(), 2, nullptr), QDB_OK);
    EXPECT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
    for (const std::string &path : files) adaProjSourceAdd(path.c_str(), nullptr);
    recording = &run;
    qorada_SemErrorsOn();
    const auto start = std::chrono::steady_clock::now();
    status = qoradaAnalyze(record, 1, 0);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    recording = nullptr;
  }
  ~RuntimeAnalysis() {
    qdbDbClose();
    qdb_pProjectRelease();
  }

  // The files without their file entity.
  std::vector<std::string> filesWithoutEntity() const {
    std::set<std::string> entities;
    QdbEntity **all = nullptr;
    int32_t count = 0;
    qdbListEntity(&all, &count);
    for (int32_t i = 0; i < count; i++)
      if (qdbEntityIsFile(all[i])) entities.insert(qdbEntityNameLong(all[i]));
    std::vector<std::string> missing;
    for (const std::string &file : files)
      if (!entities.count(file)) missing.push_back(file);
    return missing;
  }

  void log(const char *what) const {
    std::cout << what << ": " << files.size() << " files, status " << status << ", " << seconds << " s\n";
    for (const auto &[code, n] : run.codes) std::cout << "  messages of code " << code << ": " << n << "\n";
    std::cout << "  syntax errors in " << run.syntaxErrors.size() << " files\n";
    for (const std::string &at : run.unknownExp) std::cout << "  \"Unknown EXP module error.\" at " << at << "\n";
  }
};

class AdaRuntime : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (adaRuntimeFiles().empty()) return;
    analysis = new RuntimeAnalysis(ada95Project());
    analysis->log(fullCorpus() ? "the Ada 95 part" : "the GNAT.* files of the Ada 95 part");
  }
  static void TearDownTestSuite() {
    delete analysis;
    analysis = nullptr;
  }
  static RuntimeAnalysis *analysis;
};
RuntimeAnalysis *AdaRuntime::analysis = nullptr;

TEST_F(AdaRuntime, TheAda95PartIsAnalysedInOneRun) {
  ADA_RUNTIME_OR_SKIP();
  ASSERT_NE(analysis, nullptr);
  ASSERT_GT(analysis->files.size(), fullCorpus() ? 800u : 150u);
  EXPECT_EQ(analysis->status, 0);
  EXPECT_EQ(analysis->filesWithoutEntity(), std::vector<std::string>{});
  EXPECT_LE(analysis->run.unknownExp.size(), 10u);
}

TEST_F(AdaRuntime, TheDatabaseHoldsWhatGccsCrossReferenceHolds) {
  ADA_RUNTIME_OR_SKIP();
  ASSERT_NE(analysis, nullptr);
  TempDir gccDir;
  std::set<std::string> names;
  for (const std::string &f : analysis->files) names.insert(baseName(f));
  const std::vector<std::string> compiled = gnatCompiledFiles(analysis->files);
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string> refused = gnatCheck(compiled, gccDir.path(), {"-gnat95", "-gnatg"});
  const double gccSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (refused.size() == compiled.size()) SKIP_OR_FAIL_IN_CI("no gcc that compiles Ada was found");
  const GnatXref xref = gnatReadFolder(gccDir.path());
  std::set<std::string> excluded = analysis->run.syntaxErrors;
  for (const std::string &f : refused) {
    excluded.insert(baseName(f));
    excluded.insert(fs::path(f).stem().string() + ".ads");
  }
  const XrefComparison c = compareWithGnat(xref, names, excluded);
  std::cout << "gcc -c -gnatc: " << compiled.size() << " files in " << gccSeconds << " s, " << refused.size()
            << " refused; " << excluded.size() << " files left out\n"
            << c.summary();
  for (const auto *figure : {&c.units, &c.withs, &c.subprograms, &c.callRecall, &c.callPrecision, &c.flowMetrics,
                             &c.simpleEssential}) {
    for (const auto &[cause, n] : frequentMisses(*figure, 20)) std::cout << "  " << n << "  " << cause << "\n";
  }
  EXPECT_EQ(c.units.percent(), 100.0) << c.units.missText(20);
  EXPECT_GE(c.withs.percent(), 99.0) << c.withs.missText(20);
  EXPECT_GE(c.subprograms.percent(), 98.0) << c.subprograms.missText(20);
  EXPECT_GE(c.callRecall.percent(), 90.0) << c.callRecall.missText(20);
  EXPECT_GE(c.callPrecision.percent(), 95.0) << c.callPrecision.missText(20);
  EXPECT_EQ(c.flowMetrics.percent(), 100.0) << c.flowMetrics.missText(20);
  EXPECT_EQ(c.simpleEssential.percent(), 100.0) << c.simpleEssential.missText(20);
}

// The whole runtime, the Ada 2005 and 2012 files with their syntax errors among them.
TEST(AdaWholeRuntime, TheRunEndsWithAStatusAndEveryFileHasItsEntity) {
  ADA_RUNTIME_OR_SKIP();
  if (!fullCorpus()) GTEST_SKIP() << "the whole runtime runs with QORVEX_FULL_CORPUS=1";
  RuntimeAnalysis whole(withoutLibraryUnits(adaRuntimeFiles()));
  whole.log("the whole runtime");
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(whole.filesWithoutEntity(), std::vector<std::string>{});
}

}  // namespace
