/*
 * Checks the Pascal definition table and the trees built for Pascal entities under two language
 * settings, which give the same database different headings. The fixture writes its entities and
 * references anew for each test, and check compares the tree of a named entity with lines that
 * must and must not appear. Virtual calls are followed through override references and types
 * through typed references, so the tests pin down what such a chain adds to a tree. The closing
 * test builds chains that loop and shows where they stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browse/info.h"
#include "browse/pasinfo.h"
#include "project/pascal_settings.h"
#include "qdb/index/writer.h"
#include "tests/browse/langinfo_goldens.h"

namespace {

using Lines = std::vector<std::string>;

TEST(PasinfoDefinitions, TheTableHoldsFiftyFourDefinitions) {
  infoInit();
  EXPECT_EQ(pasinfoDefinitionCount(), 54);
  struct Row {
    int index;
    const char *name;
    uint32_t word;
  } rows[] = {{0, "Pascal Called By", 554}, {6, "Pascal Enumerators", 4194848}, {13, "Pascal Global Types", 8736},
              {28, "Pascal Overrides", 513}, {47, "Pascal References", 4195354}, {53, "Pascal Value", 0}};
  // A sampled name must also be found by infoFieldDefLookup, so that the table by index and the
  // lookup by name agree.
  for (const Row &r : rows) {
    EXPECT_STREQ(pasinfoDefinitionName(r.index), r.name);
    EXPECT_EQ(pasinfoDefinitionOptionWord(r.index), r.word) << r.name;
    EXPECT_NE(infoFieldDefLookup(r.name), nullptr) << r.name;
  }
  EXPECT_EQ(pasinfoDefinitionName(54), nullptr);
  EXPECT_EQ(infoFieldOption("Pascal Overrides", "Fullname"), 1);
  EXPECT_STREQ(infoFieldOptionText("Pascal Fields", "Sort"), "File");
  EXPECT_EQ(infoFieldDefStartState("Pascal Parameters"), 1);
}

// u.pas: class K defines the virtual method M, class K2 (inheriting K) the virtual method M2 overriding M;
// C calls M virtually at 9; record R has the fields F1 (Integer), F2 (of record R2, whose field is G) and F3
// (of R itself); PR has no parameters, module MODU none; constant CONST has the value "a = b" and the type
// "Integer = 5"; UT is an unnamed type; D is defined in u.pas (50), declared in K (3), used (10) and set (11)
// by C.
class Pascal : public ::testing::Test {
 protected:
  DbFixture db{10};
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("u.pas", "pascal file");
    QdbWEntity *k = db.entity("K", "pascal type class global");
    QdbWEntity *m = db.entity("M", "pascal method procedure public virtual", k, "K.M");
    QdbWEntity *k2 = db.entity("K2", "pascal type class global");
    QdbWEntity *m2 = db.entity("M2", "pascal method procedure public virtual", k2, "K2.M2");
    QdbWEntity *c = db.entity("C", "pascal routine procedure global");
    QdbWEntity *r = db.entity("R", "pascal type global record");
    QdbWEntity *f1 = db.entity("F1", "pascal field public", r, nullptr, "Integer");
    QdbWEntity *f2 = db.entity("F2", "pascal field public", r, nullptr, "R2");
    QdbWEntity *f3 = db.entity("F3", "pascal field public", r, nullptr, "R");
    QdbWEntity *r2 = db.entity("R2", "pascal type global record");
    QdbWEntity *g = db.entity("G", "pascal field public", r2, nullptr, "Integer");
    QdbWEntity *pr = db.entity("PR", "pascal routine procedure global");
    QdbWEntity *modu = db.entity("MODU", "pascal compunit module");
    // The type text has a value after it, which the Type row must drop. The free text written next
    // also holds " = ", yet the Value row shows "a = b" whole, so the cut belongs to the type
    // alone.
    QdbWEntity *cst = db.entity("CONST", "pascal const global", nullptr, nullptr, "Integer = 5");
    qdbWriteFreetext(cst, QDB_FREETEXT_INIT_VALUE, "a = b");
    QdbWEntity *ut = db.entity("UT", "pascal type unnamed local");
    QdbWEntity *d = db.entity("D", "pascal variable global", nullptr, nullptr, "Integer");
    for (QdbWEntity *e : {k, k2, c, r, r2, pr, modu, cst, ut}) db.ref(file, e, "pascal define", 1);
    db.ref(k, m, "pascal define", 2);
    db.ref(k2, m2, "pascal define", 6);
    db.ref(k2, k, "pascal inherit", 5);
    // C has no reference to M2: this override is what ties M2 to the call written next, and the
    // Calls and Called By rows for M2 rest on it.
    db.ref(m2, m, "pascal override", 6);
    db.ref(c, m, "pascal call virtual", 9);
    for (QdbWEntity *f : {f1, f2, f3}) db.ref(r, f, "pascal define", 20);
    db.ref(r2, g, "pascal define", 25);
    // A typed reference makes the type appear in brackets and, under language 1, open into its
    // fields. F1 has no such reference and shows the plain text Integer.
    db.ref(f2, r2, "pascal typed", 21);
    // F3 has the type of the record it lies in, so opening it reaches R again; the second F3 is
    // marked recursive and ends there.
    db.ref(f3, r, "pascal typed", 22);
    db.ref(file, d, "pascal define", 50);
    db.ref(k, d, "pascal declare", 3);
    db.ref(c, d, "pascal use", 10);
    db.ref(c, d, "pascal set", 11);
    db.endFile();
    db.end();
  }
};

struct Case {
  const char *entity;
  Lines present, absent;
};

// A line must match whole, indentation included. For R that is what lets "    Fields" be present
// while an unindented "Fields" is absent.
void check(const Case &c) {
  Lines tree = cinfoTree(dbEntity(c.entity), true);
  for (const std::string &line : c.present)
    EXPECT_NE(std::find(tree.begin(), tree.end(), line), tree.end()) << c.entity << ": " << line << "\n" << langinfoText(tree);
  for (const std::string &line : c.absent)
    EXPECT_EQ(std::find(tree.begin(), tree.end(), line), tree.end()) << c.entity << ": " << line << "\n" << langinfoText(tree);
}

// No language is set here, so the trees follow the setting in force when the test starts. Under it
// a record groups its fields by visibility below Members, and inheritance reads Uses and Used By.
TEST_F(Pascal, FieldsOfDialectTwo) {
  const Case cases[] = {
      {"R",
       {"Members", "  Public", "    Fields", "      [F1]: Integer", "      [F3]: [R]"},
       {"Fields", "Inherits", "Inherited By", "  Published"}},
      {"K2", {"Uses", "  [K]"}, {"Inherits"}},
      {"K", {"Used By", "  [K2]"}, {"Inherited By"}},
      {"M", {"Overridden By", "  [K2.M2]"}, {}},
      {"M2", {"Overrides", "  [K.M]"}, {}},
      {"PR", {"Parameters", "  none"}, {}},
      {"MODU", {}, {"Parameters"}},
      {"CONST", {"Value: a = b", "Type: Integer"}, {}},
  };
  for (const Case &c : cases) check(c);
  Lines ut = cinfoTree(dbEntity("UT"));
  ASSERT_FALSE(ut.empty());
  EXPECT_EQ(ut[0], "Unnamed Type");
}

TEST_F(Pascal, FieldsOfDialectOne) {
  // Set before a tree is built, since the headings depend on it: the same inherit reference now
  // reads Inherits and Inherited By, and a record's fields stand directly under Fields.
  pasProjSetLanguage(1);
  const Case cases[] = {
      {"R", {"Fields", "  [F1]: Integer", "  [F2]: [R2]", "    [G]: Integer", "  [F3]: [R]", "    [F3]: [R]  recursive"},
       {"Members"}},
      {"K2", {"Inherits", "  [K]"}, {"Uses"}},
      {"K", {"Inherited By", "  [K2]"}, {"Used By"}},
      {"M", {}, {"Overridden By"}},
  };
  for (const Case &c : cases) check(c);
}

TEST_F(Pascal, AVirtualCallListsTheOverridingMethods) {
  Lines tree = cinfoTree(dbEntity("C"), true);
  EXPECT_EQ(cinfoUnder(tree, "Calls"), (Lines{"virtual [M]"}));
  // The call names M, but a virtual call may land in an override, so the row opens into M itself
  // and M2.
  EXPECT_EQ(cinfoUnder(tree, "  virtual [M]"), (Lines{"[M]  virtual", "[M2]  virtual"}));
  CinfoOption full("Pascal Calls", "Reference", "Full");
  Lines fullTree = cinfoTree(dbEntity("C"), true);
  EXPECT_EQ(cinfoUnder(fullTree, "Calls"), (Lines{"virtual [M]"}));
  EXPECT_EQ(cinfoUnder(fullTree, "  virtual [M]"), (Lines{"[M]  [u.pas](9)  virtual", "[M2]  [u.pas](9)  virtual"}));
  // Seen from M2, C is a caller although it calls M. The comparison covers three characters,
  // "[C]", and leaves the rest of the row open.
  Lines callers = cinfoUnder(cinfoTree(dbEntity("M2")), "Called By");
  ASSERT_EQ(callers.size(), 1u);
  EXPECT_EQ(callers[0].compare(0, 3, "[C]"), 0) << callers[0];
}

TEST_F(Pascal, SortByReferenceTakesDefineAndDeclareFirst) {
  CinfoOption byKind("Pascal References", "Sort", "Reference");
  EXPECT_EQ(cinfoUnder(cinfoTree(dbEntity("D")), "References"),
            (Lines{"Define [u.pas]  [u.pas](50)", "Declare [K]  [u.pas](3)", "Set [C]  [u.pas](11)",
                   "Use [C]  [u.pas](10)"}));
}

TEST_F(Pascal, EveryTreeEnds) {
  EXPECT_GT(langinfoWalkAll(), 0u);
  // The language changes which headings and rows a tree has, so the loops are walked under both
  // settings.
  pasProjSetLanguage(1);
  EXPECT_GT(langinfoWalkAll(), 0u);
}

// T is typed by itself, T1 and T2 by each other; V1 and V2 override each other and X calls V1 virtually.
TEST(PascalCycles, TypedAndOverrideChainsStopAtAnEntityPassed) {
  DbFixture db(10);
  db.begin();
  QdbWEntity *file = db.file("c.pas", "pascal file");
  QdbWEntity *t = db.entity("T", "pascal type global record", nullptr, nullptr, "T");
  QdbWEntity *tf = db.entity("TF", "pascal field public", t, nullptr, "Integer");
  QdbWEntity *t1 = db.entity("T1", "pascal type global record", nullptr, nullptr, "T2");
  QdbWEntity *t2 = db.entity("T2", "pascal type global record", nullptr, nullptr, "T1");
  QdbWEntity *t2f = db.entity("T2F", "pascal field public", t2, nullptr, "Char");
  QdbWEntity *v1 = db.entity("V1", "pascal method procedure public virtual");
  QdbWEntity *v2 = db.entity("V2", "pascal method procedure public virtual");
  QdbWEntity *x = db.entity("X", "pascal routine procedure global");
  for (QdbWEntity *e : {t, t1, t2, v1, v2, x}) db.ref(file, e, "pascal define", 1);
  db.ref(t, tf, "pascal define", 2);
  db.ref(t, t, "pascal typed", 1);
  db.ref(t2, t2f, "pascal define", 7);
  db.ref(t1, t2, "pascal typed", 6);
  db.ref(t2, t1, "pascal typed", 7);
  db.ref(v1, v2, "pascal override", 3);
  db.ref(v2, v1, "pascal override", 4);
  db.ref(x, v1, "pascal call virtual", 5);
  db.endFile();
  db.end();
  EXPECT_EQ(pasinfoTypedEnd(dbEntity("T")), dbEntity("T"));
  // T1 leads to T2, whose type is T1 again; the walk stops at T2, the last entity not yet passed.
  // T, typed by itself, is its own end.
  EXPECT_EQ(pasinfoTypedEnd(dbEntity("T1")), dbEntity("T2"));
  pasProjSetLanguage(1);
  EXPECT_EQ(cinfoUnder(cinfoTree(dbEntity("T"), true), "Fields"), (Lines{"[TF]: Integer"}));
  // T1 has no fields of its own, so the row shown is T2's.
  EXPECT_EQ(cinfoUnder(cinfoTree(dbEntity("T1"), true), "Fields"), (Lines{"[T2F]: Char"}));
  Lines callers = cinfoUnder(cinfoTree(dbEntity("V2")), "Called By");
  // V1 and V2 override each other, so the search for callers comes round again; X must still be
  // listed once.
  ASSERT_EQ(callers.size(), 1u);
  EXPECT_EQ(callers[0].compare(0, 3, "[X]"), 0) << callers[0];
  EXPECT_GT(langinfoWalkAll(), 0u);
}

}  // namespace
