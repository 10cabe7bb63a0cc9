// Real Ada code nobody here wrote: the GNAT runtime's Ada 95 part (tests/fixtures/ada/runtime_ada95.txt)
// as one project over the install home's predefined library, less the runtime's own files of the units
// that library declares (found by the pre-scan), analysed in one run and compared with the .ali files
// that gcc -c -gnatc writes for the same files. By default the GNAT.* files only (gnat.ads, g-*.ad?);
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

#include "tests/ada/ada_sources.h"
#include "tests/ada/gnat_xref.h"
#include "tests/ada/runtime_project.h"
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

class AdaRuntime : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (adaRuntimeFiles().empty()) return;
    analysis = new AdaProjectAnalysis(adaRuntimeProjectFiles(!fullCorpus()));
    analysis->log(fullCorpus() ? "the Ada 95 part" : "the GNAT.* files of the Ada 95 part");
  }
  static void TearDownTestSuite() {
    delete analysis;
    analysis = nullptr;
  }
  static AdaProjectAnalysis *analysis;
};
AdaProjectAnalysis *AdaRuntime::analysis = nullptr;

TEST_F(AdaRuntime, TheAda95PartIsAnalysedInOneRun) {
  ADA_RUNTIME_OR_SKIP();
  ASSERT_NE(analysis, nullptr);
  ASSERT_GT(analysis->files.size(), fullCorpus() ? 800u : 150u);
  EXPECT_EQ(analysis->status, 0);
  EXPECT_EQ(analysis->filesWithoutEntity(), std::vector<std::string>{});
}

TEST_F(AdaRuntime, AtMostTenUnknownExpErrors) {
  ADA_RUNTIME_OR_SKIP();
  ASSERT_NE(analysis, nullptr);
  EXPECT_LE(analysis->run.unknownExp.size(), 10u);
}

// The comparison with gcc's cross-reference, made once for the tests below.
const XrefComparison *comparison = nullptr;
const XrefComparison &compared(const AdaProjectAnalysis &analysis);

TEST_F(AdaRuntime, TheBodiesMeasuresAndTheCallsTheDatabaseHoldsAgreeWithGcc) {
  ADA_RUNTIME_OR_SKIP();
  ASSERT_NE(analysis, nullptr);
  if (!gnatAvailable()) SKIP_OR_FAIL_IN_CI("no gcc that compiles Ada was found (gnat-12)");
  const XrefComparison &c = compared(*analysis);
  EXPECT_GE(c.callPrecision.percent(), 95.0) << c.callPrecision.missText(20);
  EXPECT_EQ(c.flowMetrics.percent(), 100.0) << c.flowMetrics.missText(20);
  EXPECT_EQ(c.simpleEssential.percent(), 100.0) << c.simpleEssential.missText(20);
}

TEST_F(AdaRuntime, TheUnitsWithClausesSubprogramsAndCallsOfGccAreInTheDatabase) {
  ADA_RUNTIME_OR_SKIP();
  ASSERT_NE(analysis, nullptr);
  if (!gnatAvailable()) SKIP_OR_FAIL_IN_CI("no gcc that compiles Ada was found (gnat-12)");
  const XrefComparison &c = compared(*analysis);
  EXPECT_EQ(c.units.percent(), 100.0) << c.units.missText(20);
  EXPECT_GE(c.withs.percent(), 99.0) << c.withs.missText(20);
  EXPECT_GE(c.subprograms.percent(), 98.0) << c.subprograms.missText(20);
  EXPECT_GE(c.callRecall.percent(), 90.0) << c.callRecall.missText(20);
}

const XrefComparison &compared(const AdaProjectAnalysis &analysis) {
  static XrefComparison c;
  if (comparison) return *comparison;
  comparison = &c;
  TempDir gccDir;
  std::set<std::string> names;
  for (const std::string &f : analysis.files) names.insert(baseName(f));
  const std::vector<std::string> compiled = gnatCompiledFiles(analysis.files);
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::string> refused = gnatCheck(compiled, gccDir.path(), {"-gnat95", "-gnatg"});
  const double gccSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const GnatXref xref = gnatReadFolder(gccDir.path());
  std::set<std::string> excluded = analysis.run.syntaxErrors;
  for (const std::string &f : refused) {
    excluded.insert(baseName(f));
    excluded.insert(fs::path(f).stem().string() + ".ads");
  }
  c = compareWithGnat(xref, names, excluded, adaLibraryUnits());
  std::cout << "gcc -c -gnatc: " << compiled.size() << " files in " << gccSeconds << " s, " << refused.size()
            << " refused; " << excluded.size() << " files left out\n"
            << c.summary();
  // QORVEX_XREF_MISSES=<file> writes every miss there, one a line.
  const char *missFile = std::getenv("QORVEX_XREF_MISSES");
  std::string all;
  for (const auto *figure : {&c.units, &c.withs, &c.subprograms, &c.callRecall, &c.callPrecision, &c.flowMetrics,
                             &c.simpleEssential}) {
    for (const auto &[cause, n] : frequentMisses(*figure, 20)) std::cout << "  " << n << "  " << cause << "\n";
    all += figure->missText(figure->misses.size());
  }
  if (missFile) writeFile(missFile, all);
  return c;
}

// The whole runtime, the Ada 2005 and 2012 files with their syntax errors among them.
TEST(AdaWholeRuntime, TheRunEndsWithAStatusAndEveryFileHasItsEntity) {
  ADA_RUNTIME_OR_SKIP();
  if (!fullCorpus()) GTEST_SKIP() << "the whole runtime runs with QORVEX_FULL_CORPUS=1";
  AdaProjectAnalysis whole(adaWithoutLibraryUnits(adaRuntimeFiles()));
  whole.log("the whole runtime");
  EXPECT_EQ(whole.status, 0);
  EXPECT_EQ(whole.filesWithoutEntity(), std::vector<std::string>{});
}

}  // namespace
