// Compilations and compilation units through the real scanner and parser: one compilation per source
// file (found again when the file is analysed again), a placeholder scope per unit, handle
// comparison, and the whole Ada 95 part of the GNAT runtime parsed with the analysis in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "ada/library/ac_model.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/semantics/exp.h"
#include "base/file.h"
#include "tests/ada/ada_sources.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

// Checks how source files become compilations and units in the library, both through whole parses
// and through direct calls of the unit actions. A compilation is created under the library, units
// start as placeholders under the compilation, and expFileEnd closes it. The parameterised tests
// run once for each Ada standard, while the plain ones use the default analysis. The largest test
// feeds a listed set of runtime files through a single analysis and counts the compilations.
class ParsedUnits : public testing::TestWithParam<AdaStandardKind> {};

TEST_P(ParsedUnits, OneCompilationPerFileFoundAgainTheSecondTime) {
  AdaAnalysis a(GetParam());
  const std::vector<ASYMHandle> first = a.parse({{"p.ads", "package P is\n  pragma Pure;\nend P;\n"},
                                                 {"q.adb", "procedure Q is\nbegin\n  null;\nend Q;\n"}});
  ASSERT_EQ(first.size(), 2u);
  for (const ASYMHandle &h : first) {
    ASSERT_NE(h.declaration, nullptr);
    EXPECT_EQ(h.declaration->kind, AC_COMPILATION);
    EXPECT_EQ(h.table, a.library.table);
  }
  EXPECT_EQ(std::string(first[0].declaration->name), a.path("p.ads"));
  EXPECT_NE(first[0].declaration, first[1].declaration);
  // The file module opens a file once a run; the compilation is found again all the same.
  ASYMHandle again{};
  EXPECT_EQ(expCompilation(a.library, a.path("p.ads").c_str(), &again), 0);
  EXPECT_EQ(again.declaration, first[0].declaration);
  EXPECT_EQ(a.messages, std::vector<AdaMessage>{});
  // The analysis has to be written out before the database lookup. The entity is found there by
  // its short file name, while the compilation in memory carries the full path.
  a.write();
  EXPECT_NE(dbEntity("p.ads", "Ada File"), nullptr);
}

TEST(Units, AUnitStartsAsAPendingPlaceholderInItsCompilation) {
  AdaAnalysis a;
  ASYMHandle compilation{}, unit{};
  expCompilation(a.library, a.path("r.adb").c_str(), &compilation);
  EXPECT_EQ(expCompUnit(compilation, &unit), 0);
  ASSERT_NE(unit.declaration, nullptr);
  EXPECT_EQ(unit.declaration->parent, compilation.declaration);
  EXPECT_EQ(expIsPendingUnit(unit), 1);
  EXPECT_EQ(expIsPendingUnit(compilation), 0);
  ASYMHandle library{};
  expCurrentLibrary(&library);
  EXPECT_EQ(library.declaration, a.library.declaration);
  expFileEnd(compilation);  // the placeholder no unit took over goes with the compilation
  // Unit still holds the earlier placeholder at this point, so the null check after the failed
  // call shows that the output is reset along with the 187.
  ASYMHandle none{};
  EXPECT_EQ(expCompUnit(none, &unit), 187);
  EXPECT_TRUE(asymHandleIsNull(unit));
  expErrClear();
}

TEST(Units, HandlesCompareByTheirDeclarations) {
  AdaAnalysis a;
  AcDeclEntity *p = a.model.packageSpec(a.model.unit(a.path("p.ads").c_str()), "P");
  AcDeclEntity *q = a.model.packageSpec(a.model.unit(a.path("q.ads").c_str()), "Q");
  // The table addresses are invented and must not be followed; they only make the handles differ
  // in something other than their declarations.
  const ASYMHandle hp{nullptr, nullptr, p}, hq{reinterpret_cast<SymdbTable *>(8), nullptr, q};
  const int pq = alHandleCompare(p, q);
  EXPECT_EQ(expHandleCompare(hp, hq), pq);
  // The results 1 and 2 are the two orders and 0 is equality, so swapping the operands must turn 1
  // into 2 and 2 into 1.
  EXPECT_EQ(expHandleCompare(hq, hp), pq == 1 ? 2 : 1);
  EXPECT_EQ(expHandleCompare(hp, ASYMHandle{reinterpret_cast<SymdbTable *>(4), nullptr, p}), 0);
  EXPECT_EQ(expHandleCompare(ASYMHandle{}, ASYMHandle{}), 0);
  EXPECT_EQ(expLibraryCreate(a.al, "other"), 0);
}

// Blank lines and lines starting with # are skipped. A list that cannot be opened gives an empty
// set, which the size assertion in the caller catches.
std::set<std::string> ada95Part() {
  std::set<std::string> names;
  std::ifstream list(std::string(QORVEX_TEST_FIXTURES) + "/ada/runtime_ada95.txt");
  for (std::string line; std::getline(list, line);)
    if (!line.empty() && line[0] != '#') names.insert(line);
  return names;
}

TEST_P(ParsedUnits, TheRuntimesAda95PartParsesWithTheAnalysisInPlace) {
  ADA_RUNTIME_OR_SKIP();
  std::map<std::string, std::string> byName;
  for (const std::string &path : adaRuntimeFiles()) byName[std::filesystem::path(path).filename().string()] = path;
  const std::set<std::string> part = ada95Part();
  ASSERT_GT(part.size(), 800u);
  AdaAnalysis a(GetParam());
  // The analysis may hold compilations before the first file is parsed, so the final count is
  // taken relative to this one: each listed file must add exactly one.
  const size_t library = a.compilations.size();
  size_t parsed = 0;
  for (const std::string &name : part) {
    const auto found = byName.find(name);
    ASSERT_NE(found, byName.end()) << name;
    const ASYMHandle compilation = a.parseFile(found->second);
    ASSERT_NE(compilation.declaration, nullptr) << name;
    parsed++;
  }
  EXPECT_EQ(parsed, part.size());
  EXPECT_EQ(a.compilations.size(), library + part.size());
}

INSTANTIATE_TEST_SUITE_P(Standards, ParsedUnits, adaBothStandards(), adaStandardParamName);

}  // namespace
