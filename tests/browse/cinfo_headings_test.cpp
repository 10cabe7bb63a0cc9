/*
 * Checks the titles, headings and rows that an entity's view prints for functions, constructors,
 * destructors, classes, enums and typedefs. The fixture writes a small database between begin and
 * end; each test then turns entities into text lines with cinfoTree and picks out a section with
 * cinfoUnder or a single line with cinfoLineStarting. Entities are looked up by name, except for
 * two overloads that share a name and are found by walking the entity list. The expected strings
 * are exact, so spacing and brackets around linked names count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browse/cinfo.h"
#include "browse/info.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/writer.h"
#include "tests/browse/cinfo_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// p/o.cpp: exception specifications, overloads, unresolved functions with parameter texts, a class C with
// a constructor and a destructor, a class K with an implicit constructor, a class L of three data members of
// which its only member function uses one, metrics, and typedefs of an enum and of each other.
class Headings : public ::testing::Test {
 protected:
  DbFixture db{4};
  // Source line for the next definition. Writes that pass line++ take a line of their own;
  // parameters, the enumerator and the use of d1 pass plain line and so share the number of the
  // definition that follows.
  int line = 1;
  QdbWEntity *file = nullptr;
  // Writes a function and its define reference, which comes from the parent if there is one and
  // otherwise from file, so file must be set before the first call without a parent. The type is
  // void for every kind, constructors and destructors included.
  QdbWEntity *function(const char *name, const char *kind = "c function", QdbWEntity *parent = nullptr,
                       const char *longName = nullptr) {
    QdbWEntity *f = db.entity(name, kind, parent, longName, "void");
    db.ref(parent ? parent : file, f, "c define", line++);
    return f;
  }
  void SetUp() override {
    db.begin();
    file = db.file("p/o.cpp", "c code file");
    qdbWriteFreetext(function("none"), QDB_FREETEXT_ALLOW_EXCEPTIONS, "");
    qdbWriteFreetext(function("two"), QDB_FREETEXT_ALLOW_EXCEPTIONS, "E1,E2");
    qdbWriteFreetext(function("thrower"), QDB_FREETEXT_THROW_EXCEPTIONS, "X");
    // Both functions are named f and differ just in their parameter, int i against char c, which
    // makes each the overload of the other.
    QdbWEntity *fInt = function("f");
    db.ref(fInt, db.entity("i", "c parameter", fInt, nullptr, "int"), "c define", line);
    QdbWEntity *fChar = function("f");
    db.ref(fChar, db.entity("c", "c parameter", fChar, nullptr, "char"), "c define", line);
    qdbWriteFreetext(function("uvoid", "c unresolved function"), QDB_FREETEXT_PARAMETERS, "void");
    // A comma separates parameters and a semicolon separates a type from its name: this text gives
    // "int a" and a nameless "char ", and the "=" after a does not appear in the row.
    qdbWriteFreetext(function("utwo", "c unresolved function"), QDB_FREETEXT_PARAMETERS, "int;a=,char");
    QdbWEntity *c = db.entity("C", "c class type");
    db.ref(file, c, "c define", line++);
    function("C", "c public member function", c, "C::C");
    QdbWEntity *k = db.entity("K", "c class type");
    db.ref(file, k, "c define", line++);
    function("K", "c unresolved public member function implicit", k, "K::K");
    function("~C", "c public member function", c, "C::~C");
    QdbWEntity *l = db.entity("L", "c class type");
    db.ref(file, l, "c define", line++);
    QdbWEntity *m = function("m", "c public member function", l, "L::m");
    for (const char *name : {"d1", "d2", "d3"}) {
      QdbWEntity *d = db.entity(name, "c public member object", l, nullptr, "int");
      db.ref(l, d, "c define", line++);
      // Only d1 is used by m, so one of the three data members counts as used when the cohesion
      // metric of L is computed.
      if (name[1] == '1') db.ref(m, d, "c use", line);
    }
    cinfoMetric(function("big"), "CountLine", 12345);
    QdbWEntity *e = db.entity("E", "c enum type");
    db.ref(file, e, "c define", line++);
    db.ref(e, db.entity("A", "c enumerator", e), "c define", line);
    QdbWEntity *te = db.entity("TE", "c typedef type", nullptr, nullptr, "E");
    QdbWEntity *tte = db.entity("TTE", "c typedef type", nullptr, nullptr, "TE");
    QdbWEntity *t1 = db.entity("T1", "c typedef type", nullptr, nullptr, "T2");
    QdbWEntity *t2 = db.entity("T2", "c typedef type", nullptr, nullptr, "T1");
    for (QdbWEntity *t : {te, tte, t1, t2}) db.ref(file, t, "c define", line++);
    // The typed references form the chains: TTE leads to TE and on to E, while T1 and T2 lead to
    // each other and never reach an enum.
    db.ref(te, e, "c typed", 1);
    db.ref(tte, te, "c typed", 1);
    db.ref(t1, t2, "c typed", 1);
    db.ref(t2, t1, "c typed", 1);
    db.endFile();
    db.end();
  }
};

TEST_F(Headings, ExceptionsParametersAndOverloads) {
  struct Case {
    const char *entity, *heading;
    Lines rows;
  };
  const Case cases[] = {
      {"none", "Exceptions Allowed: none", {}},
      {"two", "Exceptions Allowed:", {"E1", "E2"}},
      {"thrower", "Exceptions Thrown:", {"X"}},
      {"uvoid", "Parameters", {"none"}},
      {"utwo", "Parameters", {"int a", "char "}},
  };
  for (const Case &c : cases) {
    Lines tree = cinfoTree(cinfoEntity(c.entity), true);
    // Expected rows can be empty, and an empty list does not prove that the heading was printed,
    // so the heading is looked for separately.
    EXPECT_NE(std::find(tree.begin(), tree.end(), c.heading), tree.end()) << c.entity;
    EXPECT_EQ(cinfoUnder(tree, c.heading), c.rows) << c.entity;
  }
  for (const char *nothing : {"f", "thrower"})
    EXPECT_EQ(cinfoLineStarting(cinfoTree(cinfoEntity(nothing)), "Exceptions Allowed"), "") << nothing;
  {
    // The option object lives only inside this block; the overload rows checked further down show
    // types again. Without types a named parameter shrinks to its name, and a nameless one becomes
    // "unnamed" plus its type.
    CinfoOption typeOff("C++ Parameters", "Type", "0");
    EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("utwo")), "Parameters"), (Lines{"a", "unnamed char"}));
  }
  QdbEntity **all = nullptr;
  int32_t count = 0;
  // A lookup by name could not tell the two entities named f apart, so the whole list is searched.
  qdbListEntity(&all, &count);
  Lines overloads;
  for (int32_t i = 0; i < count; i++)
    if (strCmp(qdbEntityName(all[i]), "f") == 0) {
      Lines tree = cinfoTree(all[i]);
      overloads.push_back(cinfoUnder(tree, "Parameters").at(0) + " | " + cinfoUnder(tree, "Overloads").at(0));
    }
  // Each f shows its own parameter and the other's signature. The comparison also depends on the
  // list giving the int version before the char version.
  EXPECT_EQ(overloads, (Lines{"int [i] | [f](char)", "char [c] | [f](int)"}));
}

TEST_F(Headings, TitlesOfConstructorsAndDestructors) {
  EXPECT_EQ(cinfoTree(cinfoEntity("C::C"))[0], "Public Constructor [C]");
  EXPECT_EQ(cinfoTree(cinfoEntity("K::K"))[0], "Implicit Constructor [K]");
  EXPECT_EQ(cinfoTree(cinfoEntity("C::~C"))[0], "Public Destructor [~C]");
  Lines destructor = cinfoTree(cinfoEntity("C::~C"));
  EXPECT_EQ(cinfoLineStarting(destructor, "Parameters"), "");
  // The fixture stored void as the destructor's type, so the missing line comes from the view and
  // not from missing data.
  EXPECT_EQ(cinfoLineStarting(destructor, "Return Type"), "");
  EXPECT_EQ(cinfoTree(cinfoEntity("L::m"))[0], "Public Function [m]");
}

TEST_F(Headings, MetricLinesCutTheValueAndAlignTheName) {
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("big")), "Metrics").at(0), "12345 (CountLine)");
  Lines metrics = cinfoUnder(cinfoTree(cinfoEntity("L")), "Metrics");
  // One of three data members is used by the single function, which leaves 66.67 percent unused,
  // printed as 66. Values shorter than four characters are padded to four plus a space, so 66 is
  // followed by three spaces, while 12345 takes its full width and one space.
  EXPECT_NE(std::find(metrics.begin(), metrics.end(), "66   (PercentLackOfCohesion)"), metrics.end());
  for (const std::string &metric : metrics) EXPECT_EQ(metric.find("PercentComment"), std::string::npos);
  EXPECT_EQ(cinfoLineStarting(cinfoTree(cinfoEntity("E")), "Metrics"), "");  // no listed metric applies to enums
}

TEST_F(Headings, EnumeratorsOfATypedefFollowItsChainAndACycleEnds) {
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("TE")), "Enumerators"), Lines{"[A]"});
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("TTE")), "Enumerators"), Lines{"[A]"});
  for (const char *cycle : {"T1", "T2"}) {
    // Building the view of T1 or T2 has to stop by itself even though the chain returns to its
    // start; the tree is then still there, just without enumerators.
    Lines tree = cinfoTree(cinfoEntity(cycle), true);
    ASSERT_FALSE(tree.empty()) << cycle;
    EXPECT_EQ(cinfoLineStarting(tree, "Enumerators"), "") << cycle;
  }
}

}  // namespace
