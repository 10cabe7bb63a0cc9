/*
 * Checks the Java info trees by comparing rendered text lines with expected ones. A first test
 * reads the definition table directly; the others write a small database, render the tree of a
 * named entity and look at whole lines or at the lines under a heading. The main subject is
 * overriding: how a call of an overridden method is shown, how callers are found through the
 * override chain, and how that chain ends when it loops. Options are changed before the tree that
 * should reflect them is rendered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browse/info.h"
#include "browse/javainfo.h"
#include "qdb/index/writer.h"
#include "tests/browse/langinfo_goldens.h"

namespace {

using Lines = std::vector<std::string>;

// Samples six of the entries, including the first and the last. Valid indexes run from 0 to 44, so
// 45 gives a null name.
TEST(JavainfoDefinitions, TheTableHoldsFortyFiveDefinitions) {
  infoInit();
  EXPECT_EQ(javainfoDefinitionCount(), 45);
  struct Row {
    int index;
    const char *name;
    uint32_t word;
  } rows[] = {{0, "Java Calledby", 16938}, {4, "Java Couples", 0}, {22, "Java Package", 2},
              {39, "Java References", 4195354}, {42, "Java Title", 1}, {44, "Java Variables", 4608}};
  for (const Row &r : rows) {
    EXPECT_STREQ(javainfoDefinitionName(r.index), r.name);
    EXPECT_EQ(javainfoDefinitionOptionWord(r.index), r.word) << r.name;
    EXPECT_NE(infoFieldDefLookup(r.name), nullptr) << r.name;
  }
  EXPECT_EQ(javainfoDefinitionName(45), nullptr);
  EXPECT_STREQ(infoFieldOptionText("Java Calls", "Defn File"), "None");
  // -1 means that the heading does not offer the option; the option word of "Java Couples" is 0.
  EXPECT_EQ(infoFieldOption("Java Couples", "Sort"), -1);
  EXPECT_EQ(infoFieldOption("Java Title", "Fullname"), 1);
}

// A.java: class A defines m (3) and n (10), the constructor A (4), the public variable pub ("int = 5"), the
// private variable priv; n calls m (12), m calls itself (14); B.m (in class B) overrides A.m; A couples with
// Z and B (lines 30, 31). Alt.java, a file record of the second form, holds Q.q calling A.m at 5 (the two
// records' A.m join by their external name).
class Java : public ::testing::Test {
 protected:
  DbFixture db{8};
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("A.java", "java file");
    QdbWEntity *a = db.entity("A", "java class type public member", nullptr, "A");
    QdbWEntity *m = db.entity("m", "java method public member", a, "A.m", "void", "A.m");
    QdbWEntity *n = db.entity("n", "java method public member", a, "A.n", "void");
    QdbWEntity *ctor = db.entity("A", "java method constructor member public", a, "A.A");
    // The type text carries the initial value, and the tree is expected to cut it off: "int = 5"
    // is shown as "Type: int".
    QdbWEntity *pub = db.entity("pub", "java variable public member", a, "A.pub", "int = 5");
    QdbWEntity *priv = db.entity("priv", "java variable private member", a, "A.priv", "long");
    QdbWEntity *b = db.entity("B", "java class type public member", nullptr, "B");
    QdbWEntity *bm = db.entity("m", "java method public member", b, "B.m", "void");
    QdbWEntity *z = db.entity("Z", "java class type public member", nullptr, "Z");
    db.ref(file, a, "java define", 1);
    db.ref(file, b, "java define", 20);
    db.ref(file, z, "java define", 40);
    db.ref(a, m, "java define", 3);
    db.ref(a, ctor, "java define", 4);
    db.ref(a, pub, "java define", 5);
    db.ref(a, priv, "java define", 6);
    db.ref(a, n, "java define", 10);
    db.ref(n, m, "java call", 12);
    db.ref(m, m, "java call", 14);
    db.ref(b, bm, "java define", 21);
    db.ref(bm, m, "java override", 21);
    db.ref(a, z, "java couple", 30);
    db.ref(a, b, "java couple", 31);
    db.endFile();
    // Starts only after endFile has closed A.java, and has its own begin and end calls, both
    // before db.end().
    QdbWEntity *alt = qdbWriteFileBeginAlternate("Alt.java", db.path("Alt.java").c_str(), kindId("java file"), 8);
    QdbWEntity *q = db.entity("q", "java method public member", nullptr, "Q.q", "void");
    // A second write record for A.m. The last argument repeats the external name given above, and
    // without it Q.q would not appear among the callers of A.m.
    QdbWEntity *am = db.entity("m", "java method public member", nullptr, "A.m", "void", "A.m");
    db.ref(alt, q, "java define", 2);
    db.ref(q, am, "java call", 5);
    EXPECT_EQ(qdbWriteFileEndAlternate(), 0);
    db.end();
  }
  QdbEntity *named(const char *longName) { return cinfoEntity(longName); }
};

// Lines are compared whole, including their indentation, but only for being present or absent;
// their order is not checked. Class A shows that empty groups are left out: it has no protected
// members, so "Protected" must not appear.
TEST_F(Java, FieldsByKind) {
  struct Case {
    const char *entity;
    Lines present, absent;
  } cases[] = {
      {"A.A", {"Parameters", "  none"}, {"Return Type: "}},
      {"A.n", {"Parameters", "  none", "Return Type: void"}, {}},
      {"A.pub", {"Type: int"}, {}},
      {"A", {"Members", "  Public", "    Methods", "      [m]", "      [n]", "    Variables", "      int [pub]", "  Private",
             "    Variables", "      long [priv]", "Couples", "  [B]", "  [Z]"},
       {"  Protected", "  Default", "    Classes"}},
      {"B.m", {"Overrides", "  [A.m]"}, {}},
      {"A.m", {"Overridden By", "  [B.m]", "Called By", "  [Q.q]  dynamic"}, {"  Call [q]  [Alt.java](5)"}},
  };
  for (const Case &c : cases) {
    Lines tree = cinfoTree(named(c.entity), true);
    for (const std::string &line : c.present)
      EXPECT_NE(std::find(tree.begin(), tree.end(), line), tree.end()) << c.entity << ": " << line << "\n" << langinfoText(tree);
    for (const std::string &line : c.absent)
      EXPECT_EQ(std::find(tree.begin(), tree.end(), line), tree.end()) << c.entity << ": " << line << "\n" << langinfoText(tree);
  }
}

// A.n calls A.m, which B.m overrides, so the target depends on the object at run time. The row
// names the method and opens into both candidates.
TEST_F(Java, ACallOfAnOverriddenMethodIsADynamicRow) {
  Lines tree = cinfoTree(named("A.n"), true);
  EXPECT_EQ(cinfoUnder(tree, "Calls"), (Lines{"dynamic [m]"}));
  EXPECT_EQ(cinfoUnder(tree, "  dynamic [m]"), (Lines{"[A.m]  dynamic", "[B.m]  dynamic"}));
  CinfoOption full("Java Calls", "Reference", "Full");
  Lines fullTree = cinfoTree(named("A.n"), true);
  EXPECT_EQ(cinfoUnder(fullTree, "Calls"), (Lines{"dynamic [m]"}));
  EXPECT_EQ(cinfoUnder(fullTree, "  dynamic [m]"),
            (Lines{"[A.m]  [A.java](12)  dynamic", "[B.m]  [A.java](12)  dynamic"}));
}

TEST_F(Java, CalledByFollowsTheOverrideChain) {
  Lines callers = cinfoUnder(cinfoTree(named("B.m")), "Called By");
  // Stops the test here if the count is wrong, since the lines below index the list.
  ASSERT_EQ(callers.size(), 3u);
  EXPECT_EQ(callers[0].compare(0, 5, "[A.m]"), 0) << callers[0];
  EXPECT_EQ(callers[1].compare(0, 5, "[A.n]"), 0) << callers[1];
  EXPECT_EQ(callers[2].compare(0, 5, "[Q.q]"), 0) << callers[2];
}

TEST_F(Java, AFileTargetNeverShowsItsLongName) {
  CinfoOption fullname("Java References", "Fullname", "1");
  EXPECT_EQ(cinfoLineStarting(cinfoTree(named("A")), "  Define "), "  Define [A.java]  [A.java](1)");
}

// A walk that followed the self-call of A.m without limit would not return; the count above 0
// shows that something was walked.
TEST_F(Java, EveryTreeEnds) { EXPECT_GT(langinfoWalkAll(), 0u); }

// X.m and Y.m override each other.
TEST(JavaCycles, OverrideChainsStopAtAMethodPassed) {
  DbFixture db(8);
  db.begin();
  QdbWEntity *file = db.file("X.java", "java file");
  QdbWEntity *xm = db.entity("m", "java method public member", nullptr, "X.m", "void");
  QdbWEntity *ym = db.entity("m", "java method public member", nullptr, "Y.m", "void");
  QdbWEntity *c = db.entity("c", "java method public member", nullptr, "X.c", "void");
  db.ref(file, xm, "java define", 1);
  db.ref(file, ym, "java define", 2);
  db.ref(file, c, "java define", 3);
  // These two references close the loop that the test needs.
  db.ref(xm, ym, "java override", 1);
  db.ref(ym, xm, "java override", 2);
  db.ref(c, ym, "java call", 4);
  db.endFile();
  db.end();
  Lines tree = cinfoTree(cinfoEntity("X.m"), true);
  // From X.m the chain reaches Y.m, whose own override leads back to X.m. That repeat is listed as
  // recursive and not followed further.
  EXPECT_EQ(cinfoUnder(tree, "Overrides"), (Lines{"[X.m]  recursive", "[Y.m]"}));
  EXPECT_EQ(cinfoUnder(tree, "Overridden By"), (Lines{"[X.m]  recursive", "[Y.m]"}));
  // X.c calls Y.m only, so it is found through the override link, and the loop must not list it
  // twice.
  EXPECT_EQ(cinfoUnder(tree, "Called By"), (Lines{"[X.c]  dynamic"}));
  EXPECT_GT(langinfoWalkAll(), 0u);
}

}  // namespace
