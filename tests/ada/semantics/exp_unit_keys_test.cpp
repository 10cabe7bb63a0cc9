// The record of analysed units that the release of unneeded units counts: which heads and ends
// record a unit, under which name, parent text and key kind, and at which point of the source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "tests/ada/semantics/unit_rows.h"

namespace {

constexpr int kBody = 1, kSpec = 3, kSpecBody = 4;

struct Key {
  std::string name, parent;
  int keyKind;
  size_t source;  // the compilation whose unit is recorded
  int line;
};

struct KeyRow {
  const char *what;
  std::function<void(AdaAnalysis &)> library;
  std::vector<AdaSource> sources;
  std::vector<Key> keys;
};

const std::vector<KeyRow> &rows() {
  static const std::vector<KeyRow> table = {
      {"a library package spec at its head", nullptr, {{"p.ads", "package P\n  is\n  procedure Q;\nend P;\n"}},
       {{"P", "", kSpec, 0, 2}}},
      {"a library package body",
       nullptr,
       {{"p.ads", "package P is\nend P;\n"}, {"p.adb", "package body P\n  is\nend P;\n"}},
       {{"P", "", kSpec, 0, 1}, {"P", "", kBody, 1, 2}}},
      {"a child package body under its parent's name",
       [](AdaAnalysis &a) { builtPackage(a, "A"); },
       {{"a-b.adb", "package body A.B is\nend A.B;\n"}},
       {{"B", "A", kBody, 0, 1}}},
      {"a package subunit under its separate parent",
       [](AdaAnalysis &a) { builtPackage(a, "P", true); },
       {{"p-q.adb", "separate (P)\npackage body Q is\nend Q;\n"}},
       {{"Q", "P", kBody, 0, 2}}},
      {"a library procedure body at its is",
       nullptr,
       {{"main.adb", "procedure Main\n\n  is\nbegin\n  null;\nend Main;\n"}},
       {{"Main", "", kSpecBody, 0, 4}}},
      {"a library subprogram declaration at its semicolon",
       nullptr,
       {{"f.ads", "function F\n  return Integer\n\n  ;\n"}},
       {{"F", "", kSpec, 0, 4}}},
      {"a procedure subunit once, at its head",
       [](AdaAnalysis &a) { builtPackage(a, "P", true); },
       {{"p-other.adb", "separate (P)\nprocedure Other\n  (X : Integer)\n\n  is\nbegin\n  null;\nend Other;\n"}},
       {{"Other", "P", kSpecBody, 0, 3}}},
      // The heads record the designator as written, the ends the unit's symbol name.
      {"an operator: with its quotes at a subunit's head, without at a declaration's end",
       [](AdaAnalysis &a) { builtPackage(a, "P", true, "+"); },
       {{"p-plus.adb", "separate (P)\nfunction \"+\" (L, R : Integer) return Integer is\nbegin\n  return L;\nend \"+\";\n"},
        {"plus.ads", "function \"+\" (L, R : Integer) return Integer;\n"}},
       {{"\"+\"", "P", kSpecBody, 0, 2}, {"+", "", kSpec, 1, 1}}},
  };
  return table;
}

class UnitKeys : public testing::TestWithParam<UnitRowParam> {};

TEST_P(UnitKeys, Row) {
  const KeyRow &row = rows()[std::get<0>(GetParam())];
  SCOPED_TRACE(row.what);
  AdaAnalysis a(std::get<1>(GetParam()));
  if (row.library) row.library(a);
  std::vector<ASYMHandle> units;
  for (const AdaSource &source : row.sources) units.push_back(a.parse({source})[0]);
  std::vector<AdaParseCount> expected;
  for (const Key &k : row.keys) expected.push_back({k.name, k.parent, k.keyKind, unitOf(units[k.source]), k.line});
  EXPECT_EQ(a.parseCounts, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, UnitKeys, unitRowsOnBothStandards(rows().size()), unitRowName);

// A subunit head that declares nothing leaves no flag behind: the library bodies after it, in
// the same file or the next, are recorded.
TEST(UnitKeysAfterAFailedSubunitHead, TheNextLibraryBodiesAreRecorded) {
  AdaAnalysis a;
  builtPackage(a, "P", true);
  ASYMHandle compilation{}, placeholder{};
  expCompilation(a.library, a.path("p-other.adb").c_str(), &compilation);
  ASSERT_EQ(expCompUnit(compilation, &placeholder), 0);
  // The placeholder seen from inside a package: no library to add the subunit to.
  const ASYMHandle nested{a.standard.boolean.table, nullptr, placeholder.declaration};
  LsList *name = nullptr, *parent = nullptr;
  expStringRefListCreate(&name);
  expStringRefListAdd(name, LS_LAST, expStringRefCreate("Other", 2, 11));
  expStringRefListCreate(&parent);
  expStringRefListAdd(parent, LS_LAST, expStringRefCreate("P", 1, 11));
  ASYMHandle out{};
  EXPECT_EQ(expProcedureId(nested, name, nullptr, parent, 0, 0, &out), 124);
  EXPECT_TRUE(asymHandleIsNull(out));
  expErrClear();
  EXPECT_EQ(exp_SubunitCounted(), 0);
  expFileEnd(compilation);
  const std::vector<ASYMHandle> units =
      a.parse({{"two.adb", "procedure A is\nbegin\n  null;\nend A;\nprocedure B is\nbegin\n  null;\nend B;\n"}});
  ASSERT_EQ(a.parseCounts.size(), 2u);
  EXPECT_EQ(a.parseCounts[0].name, "A");
  EXPECT_EQ(a.parseCounts[1].name, "B");
  // A flag left by a head whose body never started goes with the file's end.
  exp_SubunitCountedSet(1);
  expReset();
  a.parse({{"main.adb", "procedure Main is\nbegin\n  null;\nend Main;\n"}});
  ASSERT_EQ(a.parseCounts.size(), 3u);
  EXPECT_EQ(a.parseCounts[2].name, "Main");
}

}  // namespace
