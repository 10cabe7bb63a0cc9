/*
 * Checks the Fortran information trees from two sides: the table of field definitions is read by
 * index and by name, and small databases are built so that the trees of their entities can be
 * compared as lines of text. A database is written between begin and end, entities before the
 * references that join them, and is then read back by entity name. A line's leading spaces give
 * its depth, so searching a whole tree checks nesting as well as wording.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browse/ftninfo.h"
#include "browse/info.h"
#include "tests/browse/langinfo_goldens.h"

namespace {

using Lines = std::vector<std::string>;

TEST(FtninfoDefinitions, TheTableHoldsTwentyNineDefinitions) {
  infoInit();
  EXPECT_EQ(ftninfoDefinitionCount(), 29);
  struct Row {
    int index;
    const char *name;
    uint32_t word;
  } rows[] = {{0, "Ftn Arguments", 0}, {3, "Ftn Callbys", 680}, {14, "Ftn Private Subprograms", 648},
              {21, "Ftn References", 4195480}, {28, "Ftn Variables", 544}};
  // A definition is reached by its index for the name and option word, and by its full name in the
  // general registry. Checking both ways shows that the table entry was also registered.
  for (const Row &r : rows) {
    EXPECT_STREQ(ftninfoDefinitionName(r.index), r.name);
    EXPECT_EQ(ftninfoDefinitionOptionWord(r.index), r.word) << r.name;
    EXPECT_NE(infoFieldDefLookup(r.name), nullptr) << r.name;
  }
  // Indexes run from 0 to 28, so 29 is the first one past the end and yields null.
  EXPECT_EQ(ftninfoDefinitionName(29), nullptr);
  EXPECT_EQ(infoFieldDefLookup("Ftn Return Type"), nullptr);
  EXPECT_STREQ(infoFieldOptionText("Ftn References", "Sort"), "File");
  EXPECT_STREQ(infoFieldOptionText("Ftn References", "Reference"), "Full");
  EXPECT_EQ(infoFieldOption("Ftn Calls", "Parameter"), 0);
  EXPECT_EQ(infoFieldDefStartState("Ftn Arguments"), 1);
}

// m.f: subroutine S (dummy N) calls F (two dummies), G (none) and, through a pointer, P; T has no dummies;
// MAIN is a main program; F sets its own result; module MOD defines the private subroutine PS, the public
// variable PV and the type PT (component X); V is typed "TYPE(point)" by PT named "Point"; W lies in MOD
// (containin) and is defined in m.f (definein).
class Fortran : public ::testing::Test {
 protected:
  DbFixture db{6};
  // An entity takes its name, kind, parent and, last, its type text; a reference runs from its
  // first entity to its second with a kind and a line number. The pointers belong to the writing
  // side, which is why the tests look entities up again by name.
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("m.f", "fortran file");
    QdbWEntity *s = db.entity("S", "fortran subroutine");
    QdbWEntity *n = db.entity("N", "fortran dummy argument", s, nullptr, "INTEGER (implicit)");
    QdbWEntity *t = db.entity("T", "fortran subroutine");
    QdbWEntity *main = db.entity("MAIN", "fortran main program");
    QdbWEntity *f = db.entity("F", "fortran function", nullptr, nullptr, "INTEGER");
    QdbWEntity *a = db.entity("A", "fortran dummy argument", f, nullptr, "INTEGER");
    QdbWEntity *b = db.entity("B", "fortran dummy argument", f, nullptr, "REAL");
    QdbWEntity *g = db.entity("G", "fortran function", nullptr, nullptr, "REAL");
    QdbWEntity *p = db.entity("P", "fortran subroutine");
    QdbWEntity *mod = db.entity("MOD", "fortran module");
    QdbWEntity *ps = db.entity("PS", "fortran subroutine", mod);
    QdbWEntity *pv = db.entity("PV", "fortran variable", mod, nullptr, "REAL");
    QdbWEntity *pt = db.entity("Point", "fortran derived type", mod);
    QdbWEntity *x = db.entity("X", "fortran variable", pt, nullptr, "REAL");
    QdbWEntity *v = db.entity("V", "fortran variable", nullptr, nullptr, "TYPE(point)");
    QdbWEntity *w = db.entity("W", "fortran variable", nullptr, nullptr, "LOGICAL");
    for (QdbWEntity *e : {s, t, main, f, g, p, mod, v}) db.ref(file, e, "fortran define", 1);
    // W gets two possible homes, a define from m.f and a contain from MOD. The "Defined in" case
    // needs both, to show that the containing module is the one named.
    db.ref(file, w, "fortran define", 2);
    db.ref(mod, w, "fortran contain", 3);
    db.ref(s, n, "fortran define", 1);
    db.ref(f, a, "fortran define", 20);
    db.ref(f, b, "fortran define", 20);
    db.ref(s, f, "fortran call", 6);
    db.ref(s, g, "fortran call", 7);
    db.ref(s, p, "fortran call ptr", 8);
    db.ref(f, f, "fortran set", 22);
    db.ref(mod, ps, "fortran define private", 31);
    db.ref(mod, pv, "fortran define", 32);
    db.ref(mod, pt, "fortran define", 33);
    db.ref(pt, x, "fortran define", 34);
    // The type text spells "point" in lower case while the entity is "Point". The expected
    // "TYPE([Point])" therefore shows that the name comes from the referenced entity and not from
    // the text.
    db.ref(v, pt, "fortran typed", 40);
    db.endFile();
    db.end();
  }
};

// Lines are matched whole, indentation included. For MOD, "  Types" must be present below "Public"
// while an unindented "Types" must be absent, so the module's members are grouped by access first
// and by kind second.
TEST_F(Fortran, HeadingsByKind) {
  struct Case {
    const char *entity;
    Lines present, absent;
  } cases[] = {
      {"T", {"Arguments", "  none"}, {}},
      {"MAIN", {"Main Program [MAIN]"}, {"Arguments"}},
      {"MOD", {"Private", "  Subprograms", "    [PS]", "Public", "  Types", "    [Point]", "  Variables", "    [PV]: REAL"},
       {"Modules", "Interfaces", "Types", "Subprograms", "Variables"}},
      {"Point", {"Components", "  [X]: REAL"}, {"Variables"}},
      {"V", {"Type: TYPE([Point])"}, {}},
      {"W", {"Defined in: [MOD]"}, {"Defined in: [m.f]"}},
      {"S", {"  [P]  pointer"}, {}},
      {"F", {"  Set [F]  [m.f](22)"}, {"  Set [F]  [m.f](22)  recursive"}},
  };
  for (const Case &c : cases) {
    Lines tree = cinfoTree(dbEntity(c.entity), true);
    for (const std::string &line : c.present)
      EXPECT_NE(std::find(tree.begin(), tree.end(), line), tree.end()) << c.entity << ": " << line << "\n" << langinfoText(tree);
    for (const std::string &line : c.absent)
      EXPECT_EQ(std::find(tree.begin(), tree.end(), line), tree.end()) << c.entity << ": " << line << "\n" << langinfoText(tree);
  }
}

TEST_F(Fortran, ParameterOptionShowsTheTypesOfTheDummyArguments) {
  // The option is set before the tree is built. F then shows its two dummy types, G has none and
  // gets no parentheses, and P keeps its pointer mark.
  CinfoOption parameter("Ftn Calls", "Parameter", "1");
  Lines calls = cinfoUnder(cinfoTree(dbEntity("S")), "Calls");
  EXPECT_EQ(calls, (Lines{"[F](INTEGER,REAL)", "[G]", "[P]  pointer"}));
}

TEST_F(Fortran, AFileShowsItsLongName) {
  Lines tree = cinfoTree(dbEntity("m.f"));
  // Stops the test here if the tree is too short, since the next lines index it directly.
  ASSERT_GE(tree.size(), 2u);
  EXPECT_EQ(tree[0], "File [m.f]");
  EXPECT_EQ(tree[1], "Fullname: [" + db.path("m.f") + "]");
}

// Reaching the end is the main check, as a tree that kept expanding a cycle would never return;
// the count shows that something was walked.
TEST_F(Fortran, EveryTreeEnds) { EXPECT_GT(langinfoWalkAll(), 0u); }

// a.f and b.f include each other; modules M1 and M2 use each other.
TEST(FortranCycles, IncludesAndUsesStopAtAnEntityOnThePath) {
  DbFixture db(6);
  db.begin();
  QdbWEntity *a = db.file("a.f", "fortran file");
  QdbWEntity *b = db.entity("b.f", "fortran include file");
  QdbWEntity *m1 = db.entity("M1", "fortran module");
  QdbWEntity *m2 = db.entity("M2", "fortran module");
  // Each pair of references closes a loop, so expansion without a check of the path would not end.
  db.ref(a, b, "fortran include", 1);
  db.ref(b, a, "fortran include", 1);
  db.ref(a, m1, "fortran define", 2);
  db.ref(a, m2, "fortran define", 9);
  db.ref(m1, m2, "fortran moduleuse", 3);
  db.ref(m2, m1, "fortran moduleuse", 10);
  db.endFile();
  db.end();
  Lines tree = cinfoTree(dbEntity("b.f"), true);
  // The lookup gives just the direct children, with their indentation removed, while the heading
  // asked for keeps its own. From b.f the path is b.f, a.f, b.f: the second b.f is printed, marked
  // recursive.
  EXPECT_EQ(cinfoUnder(tree, "Includes"), (Lines{"[a.f]"}));
  EXPECT_EQ(cinfoUnder(tree, "  [a.f]"), (Lines{"[b.f]  recursive"}));
  Lines m1Tree = cinfoTree(dbEntity("M1"), true);
  EXPECT_EQ(cinfoUnder(m1Tree, "Uses"), (Lines{"[M2]"}));
  EXPECT_EQ(cinfoUnder(m1Tree, "  [M2]"), (Lines{"[M1]  recursive"}));
  EXPECT_EQ(cinfoUnder(m1Tree, "Usedby"), (Lines{"[M2]"}));
  EXPECT_GT(langinfoWalkAll(), 0u);
}

}  // namespace
