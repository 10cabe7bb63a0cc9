/*
 * Writes small Ada databases by hand and checks the text rows that an entity's info view builds
 * from them. Each fixture's SetUp first makes entities and then the references between them; the
 * tests look entities up by long name, turn the view into lines with cinfoTree and compare the
 * lines below a heading. Options such as sorting are chosen through CinfoOption objects that live
 * for one scope. The three fixtures serve names and types, the order and notes of rows, and
 * relations that run in circles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/list.h"
#include "browse/adainfo.h"
#include "browse/info.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/writer.h"
#include "tests/browse/cinfo_fixture.h"

namespace {

using Lines = std::vector<std::string>;

[[maybe_unused]] void print(const Lines &lines) {
  for (const std::string &l : lines) printf("%s\n", l.c_str());
}

// The first word of each line.
Lines kindsOf(const Lines &rows) {
  Lines kinds;
  // In a row without a space find gives npos, and substr then keeps the whole row.
  for (const std::string &row : rows) kinds.push_back(row.substr(0, row.find(' ')));
  return kinds;
}

// Dots only separate, so there is always one part more than there are dots: the empty text gives
// one empty part, and "A." gives "A" and an empty one.
TEST(AdainfoNames, ParseFullnameSplitsAtEveryDot) {
  struct Case {
    const char *text;
    Lines parts;
  };
  const Case cases[] = {{"A.B.C", {"A", "B", "C"}}, {"A", {"A"}}, {"", {""}}, {"A.", {"A", ""}}};
  for (const Case &c : cases) {
    LsList *list = adainfoParseFullname(c.text);
    Lines parts;
    // The list counts from 1, so the loop runs up to and including the count.
    for (int32_t i = 1; i <= lsCount(list); i++) parts.push_back(static_cast<const char *>(lsGetData(list, i)));
    EXPECT_EQ(parts, c.parts) << c.text;
    lsDestroy(list);
  }
}

// n.adb: package A with B (long name A.B) holding C (A.B.C), and A.C; object Obj typed to type A.T with the
// text "A.T range 1 .. 10"; object Long with a type text of 150 characters; procedure Q, whose parent is A,
// named A.Sub.Q.
class Names : public ::testing::Test {
 protected:
  DbFixture db{2};
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("n.adb", "ada file");
    QdbWEntity *a = db.entity("A", "ada package", nullptr, "A");
    // The second text argument is the long name, which the tests pass to cinfoEntity. Two entities
    // are called C, and only their long names, A.B.C and A.C, tell them apart.
    QdbWEntity *b = db.entity("B", "ada package", a, "A.B");
    QdbWEntity *c = db.entity("C", "ada procedure", b, "A.B.C");
    QdbWEntity *ac = db.entity("C", "ada procedure", a, "A.C");
    QdbWEntity *t = db.entity("T", "ada type", a, "A.T", "range 1 .. 10");
    QdbWEntity *obj = db.entity("Obj", "ada object", a, "A.Obj", "A.T range 1 .. 10");
    QdbWEntity *longType = db.entity("Long", "ada object", a, "A.Long", std::string(150, 'x').c_str());
    // No entity is made for Sub, so the long name has a middle part with nothing to link to.
    QdbWEntity *q = db.entity("Q", "ada procedure", a, "A.Sub.Q");
    db.ref(file, a, "ada declare", 1);
    int line = 2;
    for (QdbWEntity *declared : {b, ac, t, obj, longType, q}) db.ref(a, declared, "ada declare", line++);
    db.ref(b, c, "ada declare", 9);
    db.ref(obj, t, "ada typed", 5);
    db.endFile();
    db.end();
  }
};

// A written name is compared with the end of the entity's long name, without regard to case. It
// may leave out a middle part, as "A.C" does for A.B.C, but a part that does not belong, as in
// "X.C", refuses it. A null name or a null entity gives 0.
TEST_F(Names, CheckFullnameMatchesWrittenNamesFromTheEnd) {
  QdbEntity *abc = cinfoEntity("A.B.C"), *ac = cinfoEntity("A.C");
  struct Case {
    QdbEntity *entity;
    const char *name;
    // An n of -1 selects the call without a length; other values are passed on as the number of
    // characters to look at. With 3, "B.C.D" is read as "B.C" and matches, while 0 leaves nothing
    // to compare and gives 0.
    int n, expected;
  };
  const Case cases[] = {{abc, "B.C", -1, 1}, {abc, "X.C", -1, 0},  {abc, "C.B.C", -1, 0}, {abc, "A.C", -1, 1},
                        {abc, "C", -1, 1},   {abc, "b.c", -1, 1},  {ac, "C.C", -1, 1},    {abc, nullptr, -1, 0},
                        {abc, "B.C", 0, 0},  {abc, "B.C.D", 3, 1}, {nullptr, "C", -1, 0}};
  for (const Case &c : cases) {
    int got = c.n < 0 ? adainfoCheckFullname(c.entity, c.name) : adainfoCheckFullnameN(c.entity, c.name, c.n);
    EXPECT_EQ(got, c.expected) << (c.name ? c.name : "none") << " " << c.n;
  }
}

TEST_F(Names, TypesAndFullNamesLinkTheirParts) {
  Lines obj = cinfoTree(cinfoEntity("A.Obj"));
  // The brackets mark the linked parts: A and T each have an entity, while the range behind them
  // stays plain text.
  EXPECT_EQ(cinfoLineStarting(obj, "Type: "), "Type: [A].[T] range 1 .. 10");
  Lines longType = cinfoTree(cinfoEntity("A.Long"));
  // The 150 characters are cut to 97 and three dots, 100 in all.
  EXPECT_EQ(cinfoLineStarting(longType, "Type: "), "Type: " + std::string(97, 'x') + "...");
  EXPECT_EQ(cinfoLineStarting(cinfoTree(cinfoEntity("A.Sub.Q")), "Fullname: "), "Fullname: [A].Sub.[Q]");
  EXPECT_EQ(cinfoLineStarting(cinfoTree(cinfoEntity("A.B.C")), "Fullname: "), "Fullname: [A].[B].[C]");
  // In a list of objects the type text is not split: it is one link as a whole. Long stands before
  // Obj although it is declared a line later, so the rows go by name.
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("A")), "  Objects"),
            (Lines{"[Long]: " + std::string(97, 'x') + "...", "[Obj]: [A.T range 1 .. 10]"}));
}

// Record R (components c1, c2) derived from R0 (component c0), enumeration Color (Red, Green), private type PT
// and limited private type LT, all declared in package Pk; X calls K through an access and by a plain call of
// the instance I; K is referenced in many ways for the sorts.
class Rows : public ::testing::Test {
 protected:
  DbFixture db{2};
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("r.adb", "ada file");
    QdbWEntity *pk = db.entity("Pk", "ada package", nullptr, "Pk");
    QdbWEntity *r0 = db.entity("R0", "ada type record", pk, "Pk.R0");
    QdbWEntity *c0 = db.entity("c0", "ada component", r0, "Pk.R0.c0", "Integer");
    QdbWEntity *r = db.entity("R", "ada type record", pk, "Pk.R");
    QdbWEntity *c1 = db.entity("c1", "ada component", r, "Pk.R.c1", "Integer");
    QdbWEntity *c2 = db.entity("c2", "ada component", r, "Pk.R.c2", "Integer");
    QdbWEntity *color = db.entity("Color", "ada type enumeration", pk, "Pk.Color");
    QdbWEntity *red = db.entity("Red", "ada enumeration literal", color, "Pk.Red");
    QdbWEntity *green = db.entity("Green", "ada enumeration literal", color, "Pk.Green");
    QdbWEntity *pt = db.entity("PT", "ada type private", pk, "Pk.PT");
    QdbWEntity *lt = db.entity("LT", "ada type limited private", pk, "Pk.LT");
    QdbWEntity *k = db.entity("K", "ada procedure", nullptr, "K");
    QdbWEntity *x = db.entity("X", "ada procedure", nullptr, "X");
    QdbWEntity *g = db.entity("G", "ada generic procedure", nullptr, "G");
    QdbWEntity *i = db.entity("I", "ada procedure", nullptr, "I");
    QdbWEntity *z1 = db.entity("Z", "ada procedure", pk, "Pk.Z");
    QdbWEntity *z2 = db.entity("Z", "ada procedure", x, "X.Z");
    db.ref(file, pk, "ada declare", 1);
    int line = 2;
    // The declaration lines run from 2 to 6 in this order, which differs from the order by name
    // that the golden tree expects.
    for (QdbWEntity *declared : {r0, r, color, pt, lt}) db.ref(pk, declared, "ada declare", line++);
    db.ref(r0, c0, "ada declare", 10);
    db.ref(r, c1, "ada declare", 11);
    db.ref(r, c2, "ada declare", 12);
    db.ref(r, r0, "ada derivefrom", 11);
    db.ref(color, green, "ada declare", 13);
    db.ref(color, red, "ada declare", 13, 9);
    db.ref(g, i, "ada instance", 20);
    db.ref(x, i, "ada call", 21);
    // Stored from X's side, this becomes the "Access" row among K's references.
    db.ref(x, k, "ada call access", 22);
    // K's references, written out of order.
    db.ref(k, z1, "ada setby", 30);
    db.ref(k, z1, "ada declarein stub", 31);
    db.ref(k, z1, "ada declarein private", 32);
    db.ref(k, z1, "ada declarein incomplete", 33);
    db.ref(k, z1, "ada declarein formal", 34);
    db.ref(k, z1, "ada instance", 35);
    db.ref(k, z1, "ada declarein body", 36);
    db.ref(k, z1, "ada declarein spec", 37);
    db.ref(k, z1, "ada declarein", 38);
    db.ref(k, z2, "ada refby", 39);
    db.ref(k, z2, "ada dotby", 40);
    db.ref(k, z2, "ada callby", 29);
    db.endFile();
    db.end();
  }
};

TEST_F(Rows, GoldenTypesOfAPackage) {
  Lines pk = cinfoTree(cinfoEntity("Pk"), true);
  // Types stand by name, not by line: R0 is declared first and comes last. The parent R0 opens
  // below R with its own component, and also has its own row as a type of the package.
  // "References" closes the list to show that nothing else follows the types.
  const Lines global = {"Global",
                        "  Types",
                        "    [Color]",
                        "      [Green]",
                        "      [Red]",
                        "    [LT]  (limited)",
                        "    [PT]  (private)",
                        "    [R]",
                        "      [c1]: Integer",
                        "      [c2]: Integer",
                        "      Parents",
                        "        [R0]",
                        "          [c0]: Integer",
                        "    [R0]",
                        "      [c0]: Integer",
                        "References"};
  auto at = std::find(pk.begin(), pk.end(), "Global");
  ASSERT_NE(at, pk.end());
  // The smaller of the two lengths keeps the copy inside the tree: a tree that ends early fails
  // the comparison instead of being read past its end.
  EXPECT_EQ(Lines(at, at + long(std::min<size_t>(global.size(), size_t(pk.end() - at)))), global);
  Lines r0 = cinfoTree(cinfoEntity("Pk.R0"));
  EXPECT_EQ(cinfoUnder(r0, "Components"), Lines{"[c0]: Integer"});
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("Pk.R")), "Parent Types"), Lines{"[R0]"});
}

TEST_F(Rows, NotesOfRows) {
  Lines x = cinfoTree(cinfoEntity("X"));
  EXPECT_EQ(cinfoUnder(x, "Calls"), (Lines{"[I]  instantiation", "[K]  access"}));
  Lines k = cinfoTree(cinfoEntity("K"));
  EXPECT_EQ(cinfoLineStarting(k, "  Access [X]"), "  Access [X]  [r.adb] (22)  access");
}

TEST_F(Rows, ReferencesByKindOrderAndDotRefs) {
  Lines plain = cinfoUnder(cinfoTree(cinfoEntity("K")), "References");
  // Dot references are left out unless the option asks for them, so the same row is counted 0
  // times here and once in the block below.
  EXPECT_EQ(std::count(plain.begin(), plain.end(), "Dot [Z]  [r.adb] (40)"), 0);
  {
    // The braces end this choice before the sort is tested; the kinds expected further down
    // contain no "Dot".
    CinfoOption dot("Ada References", "Dot Ref", "1");
    Lines withDots = cinfoUnder(cinfoTree(cinfoEntity("K")), "References");
    EXPECT_EQ(std::count(withDots.begin(), withDots.end(), "Dot [Z]  [r.adb] (40)"), 1);
  }
  CinfoOption byKind("Ada References", "Sort", "Reference");
  Lines rows = cinfoUnder(cinfoTree(cinfoEntity("K")), "References");
  // The kinds have a fixed order of their own, neither alphabetical nor by line: "Declare" comes
  // first although its line, 38, is among the highest.
  EXPECT_EQ(kindsOf(rows), (Lines{"Declare", "Spec", "Body", "Instance", "Formal", "Incomplete", "Private", "Stub",
                                  "Access", "Call", "Ref", "Set"}));
}

TEST_F(Rows, EqualNamesSortByFileLineColumnAndKind) {
  CinfoOption byName("Ada References", "Sort", "Name");
  Lines rows = cinfoUnder(cinfoTree(cinfoEntity("K")), "References");
  // Stops the test before the rows are indexed, should there be fewer than three.
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0], "Access [X]  [r.adb] (22)  access");
  // Pk.Z and X.Z are both shown as Z, so the name cannot part them and the line decides: the call
  // on 29 comes before the set on 30, though they belong to different entities.
  EXPECT_EQ(rows[1], "Call [Z]  [r.adb] (29)");
  EXPECT_EQ(rows[2], "Set [Z]  [r.adb] (30)");
}

// The child of fields titled title, or null.
InfoField *childTitled(InfoField **fields, int count, const char *title) {
  // A field without a title counts as having an empty one, since building a std::string from a
  // null pointer is undefined. With a count of 0 the array is not touched, so it may be null then.
  for (int i = 0; i < count; i++)
    if (std::string(infoFieldTitle(fields[i]) ? infoFieldTitle(fields[i]) : "") == title) return fields[i];
  return nullptr;
}

// "Parents" has no definition of its own: its rows follow the options of the list it stands in.
TEST_F(Rows, ParentsTakeTheirOptionsFromTheListAbove) {
  // Several values are tried, so that a "Parents" list which merely had a fixed default could not
  // agree with the list above it each time.
  for (const char *sort : {"None", "File", "Reference"}) {
    CinfoOption chosen("Ada Global Types", "Sort", sort);
    InfoView *view = infoView(cinfoEntity("Pk"));
    InfoField **fields = nullptr, **groups = nullptr, **types = nullptr, **below = nullptr;
    // The top fields come as an array closed by a null and are counted by hand, whereas
    // infoFieldChildren returns the count of the array it fills.
    infoViewFields(view, &fields);
    int count = 0;
    while (fields && fields[count]) count++;
    // The way down is "Ada Global", then "Ada Global Types", then the row of R, then its
    // "Parents". The first two are found by title, the last two by the line they show.
    int groupCount = infoFieldChildren(childTitled(fields, count, "Ada Global"), &groups);
    InfoField *typeList = childTitled(groups, groupCount, "Ada Global Types");
    ASSERT_NE(typeList, nullptr) << sort;
    int typeCount = infoFieldChildren(typeList, &types);
    InfoField *r = nullptr;
    for (int i = 0; i < typeCount; i++)
      if (cinfoLine(types[i]) == "[R]") r = types[i];
    ASSERT_NE(r, nullptr) << sort;
    InfoField *parents = nullptr;
    // The call in the loop's first part fills below before any element is read, and runs only
    // once.
    for (int i = 0, n = infoFieldChildren(r, &below); i < n; i++)
      if (cinfoLine(below[i]) == "Parents") parents = below[i];
    ASSERT_NE(parents, nullptr) << sort;
    EXPECT_EQ(infoOptSort(parents), infoOptSort(typeList)) << sort;
    EXPECT_EQ(infoOptReference(parents), infoOptReference(typeList)) << sort;
    // The view is destroyed only after the last use of the fields obtained from it.
    infoViewDestroy(view);
  }
}

// With full names shown, Sort "Name" orders by them: Pk.Z before X before X.Z.
TEST_F(Rows, SortByNameUsesFullNamesWhenTheyAreShown) {
  CinfoOption byName("Ada References", "Sort", "Name");
  CinfoOption fullNames("Ada References", "Fullname", "1");
  Lines rows = cinfoUnder(cinfoTree(cinfoEntity("K")), "References");
  // Nine rows belong to Pk.Z, one to X and two to X.Z, so Pk.Z fills 0 to 8 by line from 30 to 38,
  // X is 9, and X.Z starts at 10.
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0], "Set [Pk.Z]  [r.adb] (30)");
  EXPECT_EQ(rows[8], "Declare [Pk.Z]  [r.adb] (38)");
  EXPECT_EQ(rows[9], "Access [X]  [r.adb] (22)  access");
  EXPECT_EQ(rows[10], "Call [X.Z]  [r.adb] (29)");
}

// Cycles a damaged database may hold: T1 and T2 derive from each other, O1 and O2 override each other, A renames
// Z first and B second while B renames A, and the generics G1 and G2 are instances of each other.
class Cycles : public ::testing::Test {
 protected:
  DbFixture db{2};
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("c.adb", "ada file");
    QdbWEntity *t1 = db.entity("T1", "ada type record", nullptr, "T1");
    QdbWEntity *t2 = db.entity("T2", "ada type record", nullptr, "T2");
    QdbWEntity *f1 = db.entity("f1", "ada component", t1, "T1.f1", "Integer");
    QdbWEntity *f2 = db.entity("f2", "ada component", t2, "T2.f2", "Integer");
    QdbWEntity *o1 = db.entity("O1", "ada procedure", nullptr, "O1");
    QdbWEntity *o2 = db.entity("O2", "ada procedure", nullptr, "O2");
    QdbWEntity *z = db.entity("Z", "ada procedure", nullptr, "Z");
    QdbWEntity *a = db.entity("A", "ada procedure", nullptr, "A");
    QdbWEntity *b = db.entity("B", "ada procedure", nullptr, "B");
    QdbWEntity *g1 = db.entity("G1", "ada generic procedure", nullptr, "G1");
    QdbWEntity *g2 = db.entity("G2", "ada generic procedure", nullptr, "G2");
    QdbWEntity *x = db.entity("X", "ada procedure", nullptr, "X");
    int line = 1;
    for (QdbWEntity *declared : {t1, t2, o1, o2, z, a, b, g1, g2, x}) db.ref(file, declared, "ada declare", line++);
    db.ref(t1, f1, "ada declare", 20);
    db.ref(t2, f2, "ada declare", 21);
    db.ref(t1, t2, "ada derivefrom", 22);
    db.ref(t2, t1, "ada derivefrom", 23);
    db.ref(o1, o2, "ada override", 24);
    db.ref(o2, o1, "ada override", 25);
    // Z is reached from A alone, and B only through A, so a walk from Z has to pass A to find B
    // and then meets A again.
    db.ref(a, z, "ada rename", 26);
    db.ref(a, b, "ada rename", 27);
    db.ref(b, a, "ada rename", 28);
    db.ref(g1, g2, "ada instance", 29);
    db.ref(g2, g1, "ada instance", 30);
    // X calls into three of the circles, so its own tree leads into them from outside.
    db.ref(x, g1, "ada call", 31);
    db.ref(x, g2, "ada call", 32);
    db.ref(x, o1, "ada call dispatch", 33);
    db.ref(x, a, "ada call", 34);
    db.endFile();
    db.end();
  }
};

TEST_F(Cycles, EveryWalkStopsAtAnEntityPassedAlready) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  // Every entity is expanded in turn, so a walk can enter each circle at any of its members. One
  // that did not stop would hang or exhaust the memory here instead of failing an expectation.
  for (int32_t i = 0; i < count; i++) EXPECT_FALSE(cinfoTree(all[i], true).empty()) << qdbEntityName(all[i]);

  Lines t1 = cinfoTree(cinfoEntity("T1"), true);
  // T2 is the only parent listed, although T2 in turn derives from T1.
  EXPECT_EQ(cinfoUnder(t1, "  Parents"), (Lines{"[T2]"}));
  // Each of the two overrides the other, so O2 appears once in each direction.
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("O1")), "Overrides"), Lines{"[O2]"});
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("O1")), "Overridden By"), Lines{"[O2]"});
  // A renames Z, and B renames A, so both are gathered with Z itself, each once.
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("Z")), "References (All Renames)"), (Lines{"[A]", "[B]", "[Z]"}));
  // For B, which lies on the circle itself, only the presence of the heading is checked.
  EXPECT_EQ(cinfoLineStarting(cinfoTree(cinfoEntity("B")), "References (All Renames)"), "References (All Renames)");
  Lines g1 = cinfoTree(cinfoEntity("G1"), true);
  // G2 is an instance of G1, but G1 stands on the path of its row: G2 has no callbys, so no row is kept.
  EXPECT_EQ(cinfoLineStarting(g1, "Called By"), "");
}

}  // namespace
