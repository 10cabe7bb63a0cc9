// The generic-unit pre-pass: the kind and name parts recorded for the line of
// each generic keyword, and the lookups the parser makes.
#include "ada/front/generics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/mem.h"
#include "tests/ada/front/exp_double.h"
#include "tests/base/test_support.h"

namespace {

struct Found {
  std::string kind;   // "<null>" for none
  std::string names;  // expRefsShown
  // Comparing kind and names together lets one EXPECT_EQ check a whole lookup.
  bool operator==(const Found &) const = default;
};

// Both results belong to the caller, so they are copied into a Found before the kind is freed and
// the list destroyed. The column matters when the line has no entry, because the placeholder name
// then carries it.
Found lookup(SymTable *table, uint32_t line, uint16_t column = 1) {
  char *kind = nullptr;
  LsList *names = nullptr;
  pass1LookupGen(table, line, column, &kind, &names);
  Found f{kind ? kind : "<null>", expRefsShown(names)};
  memFree(kind, "test");
  lsDestroy(names);
  return f;
}

// The caller owns the returned table and must destroy it with symDestroy.
SymTable *process(const std::string &source) {
  TempDir dir;
  writeFile(dir.at("unit.ads"), source);
  SymTable *table = nullptr;
  pass1Process(dir.at("unit.ads").c_str(), &table);
  return table;
}

TEST(Generics, KindsAndNames) {
  expDoubleReset();
  struct Case {
    const char *name;
    std::string source;
    uint32_t line;
    Found expected;
  };
  const std::string longName(5000, 'N');
  // Expected columns point at the name itself. In the access-to-function case the word function at
  // column 29 belongs to the formal type and must be passed over; the unit's name follows the
  // second one, at column 65.
  const std::vector<Case> cases = {
      {"package after a formal type", "with A;\n\ngeneric type T is private; package Stacks is\nend;", 3,
       {"package", "Stacks@3:36"}},
      {"dotted name", "generic\n   type T is private;\npackage Lib.Util.Lists is", 1,
       {"package", "Lib@3:9 Util@3:13 Lists@3:18"}},
      {"formal subprogram", "generic\n  with function Less (L, R : T) return Boolean;\nprocedure Sort (A : in out Arr);", 1,
       {"procedure", "Sort@3:11"}},
      {"access-to-function type", "generic type Func is access function (X : T) return T; function Apply (F : Func) return T;", 1,
       {"function", "Apply@1:65"}},
      {"formal package", "generic\n with package P is new Q (<>);\npackage R is", 1, {"package", "R@3:9"}},
      {"any letter case", "GENERIC\nPACKAGE Up IS", 1, {"package", "Up@2:9"}},
      {"operator symbol", "generic\n  type T is private;\nfunction \"+\" (L, R : T) return T;", 1,
       {"function", "\"+\"@3:10"}},
      {"tab before the name", "generic\npackage\tTabbed is", 1, {"package", "Tabbed@2:9"}},
      {"long name", "generic\npackage " + longName + " is", 1, {"package", longName + "@2:9"}},
      {"keyword in a comment", "-- generic\npackage P is", 1, {"<null>", "unknown_generic@1:1"}},
      {"keyword in a string", "X : String := \"generic\"; package P is", 1, {"<null>", "unknown_generic@1:1"}},
      {"two generics on one line", "generic package A is end; generic package B is end;", 1, {"package", "A@1:17"}},
      {"letters above 0xC0", "generic package \xC4ngstr\xF6m is", 1, {"package", "\xC4ngstr\xF6m@1:17"}},
  };
  for (const Case &c : cases) {
    SymTable *table = process(c.source);
    EXPECT_EQ(lookup(table, c.line), c.expected) << c.name;
    symDestroy(table);
  }
}

TEST(Generics, ASecondLookupGivesTheKindAndNoNames) {
  expDoubleReset();
  SymTable *table = process("generic package A is end; generic package B is end;");
  EXPECT_EQ(symCount(table), 1);
  EXPECT_EQ(lookup(table, 1), (Found{"package", "A@1:17"}));
  // The first lookup took the name list out of the entry, while the kind can be given again.
  EXPECT_EQ(lookup(table, 1), (Found{"package", "<null>"}));
  EXPECT_EQ(lookup(table, 7, 12), (Found{"<null>", "unknown_generic@7:12"}));
  symDestroy(table);
}

TEST(Generics, AFileThatCannotBeReadGivesAnEmptyTable) {
  SymTable *table = nullptr;
  // A table is made even when the file can't be opened, so callers can look up and destroy it as
  // usual.
  pass1Process("/nonexistent/unit.ads", &table);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(symCount(table), 0);
  symDestroy(table);
  TempDir dir;
  // The pointer still holds the destroyed table's address, so this relies on the call storing a
  // new one.
  pass1Process(dir.path().c_str(), &table);  // a folder
  EXPECT_EQ(symCount(table), 0);
  symDestroy(table);
}

TEST(Generics, Scanner) {
  TempDir dir;
  writeFile(dir.at("t.adb"), "--generic\n  Name_1 'x' \"a\"\"b\" ;\t.");
  FILE *file = std::fopen(dir.at("t.adb").c_str(), "r");
  lex1SetInput(file, 0);
  // Closing before the first token shows that lex1SetInput has already read the whole text.
  std::fclose(file);
  EXPECT_EQ(yy1lex(), PASS1_IDENTIFIER);
  EXPECT_EQ(lex1Line(), 2u);
  EXPECT_EQ(lex1Column(), 3u);
  char *text = lex1IdentText();
  EXPECT_STREQ(text, "Name_1");
  memFree(text, "test");
  // The character literal yields no token, and the doubled quote stays inside one string.
  EXPECT_EQ(yy1lex(), PASS1_STRING);
  EXPECT_EQ(yy1lex(), PASS1_SEMICOLON);
  EXPECT_EQ(lex1Column(), 21u);
  EXPECT_EQ(yy1lex(), PASS1_DOT);
  // The semicolon is at column 21 and the tab at 22 moves on to the next stop of eight, so the dot
  // is at 25, not 23.
  EXPECT_EQ(lex1Column(), 25u);
  EXPECT_EQ(yy1lex(), PASS1_END);
}

}  // namespace
