/*
 * Checks the "Members" section of the view of classes and namespaces: which members are listed, in
 * which access group and category, in what order and with what notes. Each test writes its own
 * small database, builds the view through cinfoTree and compares the indented lines that
 * cinfoMembersLines cuts out. Indentation carries the structure, from access group to category to
 * base class to member, so the expected strings include their leading spaces. Diamonds, cycles of
 * bases and typedef chains that return to themselves test that the walk ends. Several tests finish
 * by building and destroying the views of all entities, to exercise the ownership of the member
 * records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/list.h"
#include "browse/cinfo.h"
#include "browse/cinfo_members.h"
#include "browse/info.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/writer.h"
#include "tests/browse/cinfo_fixture.h"
#include "tests/browse/cinfo_members_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Expands the whole tree and keeps just the "Members" part; an empty result means that the entity
// has no such section.
Lines members(QdbEntity *entity) { return cinfoMembersLines(cinfoTree(entity, true)); }

// Builds and destroys the view of every entity, every line expanded: the records and their copies go with
// the views (the leak checker of the sanitized build watches).
void viewEveryEntity() {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  // The entities are copied out first, so the loop does not depend on the returned array staying
  // unchanged while views are built and destroyed.
  std::vector<QdbEntity *> entities(all, all + count);
  for (QdbEntity *entity : entities) cinfoTree(entity, true);
}

// m.h (see writeMemberClasses).
class Classes : public ::testing::Test {
 protected:
  DbFixture db{4};
  void SetUp() override { writeMemberClasses(db); }
};

TEST_F(Classes, OwnAndInheritedMembersByAccessAndCategory) {
  // D reaches b1 and b2 through its public base B, so they keep their access. a1 comes from A,
  // which B names as a private base, and so moves to "Private"; a2 is private in A and is not
  // listed.
  EXPECT_EQ(members(cinfoEntity("D")), kMembersOfD);
}

TEST_F(Classes, ReturnTypeOnPutsTheTypeInFrontOfAFunction) {
  // The option is named for one access and category pair, here the private functions, which is why
  // the d1 row is the one examined. Without it the same row reads "[d1]", as in kMembersOfD.
  CinfoOption returnType("C++ Private Functions", "Return Type", "1");
  EXPECT_EQ(cinfoUnder(members(cinfoEntity("D")), "    Functions", "  Private"), Lines{"void [d1]"});
}

TEST_F(Classes, MemberRowsNeitherExpandNorCarryReferenceData) {
  InfoView *view = infoView(cinfoEntity("D"));
  InfoField **fields = nullptr;
  infoViewFields(view, &fields);
  InfoField *heading = nullptr;
  // The "Members" field is found by its internal title, "C++ Members", which differs from the text
  // of the line it prints.
  for (int i = 0; fields && fields[i]; i++)
    if (strCmp(infoFieldTitle(fields[i]), "C++ Members") == 0) heading = fields[i];
  ASSERT_NE(heading, nullptr);
  // The heading carries the member record as user data. Its lists are indexed by access and
  // category, with the class's own members kept apart from inherited ones.
  auto *record = static_cast<CinfoClass *>(infoFieldUserData(heading));
  ASSERT_NE(record, nullptr);
  // The two are the constructor and the destructor; b2 is protected and d1 private, so neither
  // counts here.
  EXPECT_EQ(lsCount(record->own[CINFO_PUBLIC_FUNCTIONS]), 2);
  EXPECT_EQ(lsCount(record->inherited[CINFO_PRIVATE_OBJECTS]), 1);
  // A category without members has a null list rather than an empty one, so code that reads the
  // record must allow for null.
  EXPECT_EQ(record->own[CINFO_PUBLIC_TYPES], nullptr);
  // Members > Public > Functions > [D]
  InfoField **level = nullptr;
  // Each call goes one level down and overwrites level with the children. Passing level[0]
  // together with &level works because the argument is evaluated before the call replaces the
  // array.
  infoFieldChildren(heading, &level);
  infoFieldChildren(level[0], &level);
  infoFieldChildren(level[0], &level);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(cinfoLine(level[0]), "[D]");
  EXPECT_EQ(infoFieldChildren(level[0], nullptr), 0);
  // The row is not a reference and has no children, yet it still gives the entity it names, which
  // is what a link needs.
  EXPECT_EQ(infoFieldIsReference(level[0]), 0);
  EXPECT_EQ(infoFieldEntity(level[0], 0), cinfoEntity("D::D"));
  // heading, record and level all come from this view, so it is destroyed only after the last
  // check that reads them.
  infoViewDestroy(view);
  viewEveryEntity();
}

// One row of the access table: how V names X as its base and how X holds m. A null baseKind means
// that there is no base reference and X itself is viewed.
struct AccessCase {
  const char *baseKind, *memberKind, *group;  // group "" : not listed
};

// The access group of the line "int [m]" in the Members lines, or "" when it is not there.
std::string groupOf(const Lines &lines) {
  std::string group;
  for (const std::string &line : lines) {
    // Group lines are indented by exactly two spaces: "  Public" sets the group to "Public", while
    // "    Objects" has a space at index 2 and leaves it alone. "Members" fails the comparison
    // with two spaces.
    if (line.size() > 2 && line[2] != ' ' && line.compare(0, 2, "  ") == 0) group = line.substr(2);
    // Matching any part of the line finds m both directly under its category and deeper under a
    // base class heading.
    if (line.find("int [m]") != std::string::npos) return group;
  }
  return "";
}

// A public base keeps public and protected access, a protected base turns both into protected, and
// a private base turns both into private. Private and unknown members are not inherited, and a
// virtual base follows the same table. For the viewed class's own members nothing is hidden:
// unknown access is listed under "Public".
TEST(CinfoMembersAccess, AnInheritedMemberTakesTheAccessItsBaseReferenceGives) {
  const AccessCase cases[] = {
      {"c public base", "c public member object", "Public"},
      {"c public base", "c protected member object", "Protected"},
      {"c public base", "c private member object", ""},
      {"c public base", "c unknown member object", ""},
      {"c protected base", "c public member object", "Protected"},
      {"c protected base", "c protected member object", "Protected"},
      {"c protected base", "c private member object", ""},
      {"c private base", "c public member object", "Private"},
      {"c private base", "c protected member object", "Private"},
      {"c private base", "c private member object", ""},
      {"c virtual public base", "c public member object", "Public"},
      {"c virtual public base", "c protected member object", "Protected"},
      {"c virtual protected base", "c public member object", "Protected"},
      {"c virtual private base", "c protected member object", "Private"},
      {"c virtual private base", "c unknown member object", ""},
      {nullptr, "c unknown member object", "Public"},  // the viewed class's own
      {nullptr, "c private member object", "Private"},
      {nullptr, "c protected member object", "Protected"},
  };
  for (const AccessCase &c : cases) {
    // Every case gets a new database, so the entities named X, V and m of earlier cases cannot be
    // found by the lookup.
    DbFixture db(4);
    db.begin();
    QdbWEntity *file = db.file("k.h", "c header file");
    QdbWEntity *x = db.entity("X", "c class type");
    QdbWEntity *m = db.entity("m", c.memberKind, x, "X::m", "int");
    QdbWEntity *v = db.entity("V", "c class type");
    db.ref(file, x, "c define", 1);
    db.ref(x, m, "c define", 2);
    db.ref(file, v, "c define", 4);
    if (c.baseKind) db.ref(v, x, c.baseKind, 4);
    db.endFile();
    db.end();
    // With a base kind the derived class V is viewed, otherwise X, the class that holds m itself.
    EXPECT_EQ(groupOf(members(cinfoEntity(c.baseKind ? "V" : "X"))), c.group)
        << (c.baseKind ? c.baseKind : "own") << " / " << c.memberKind;
  }
}

// The access along a path is not combined: D publicly from B, B privately from A puts A's public members
// under D's "Private".
TEST(CinfoMembersAccess, OnlyTheImmediateBaseReferenceCounts) {
  DbFixture db(4);
  db.begin();
  QdbWEntity *file = db.file("p.h", "c header file");
  QdbWEntity *a = db.entity("A", "c class type");
  QdbWEntity *m = db.entity("m", "c public member object", a, "A::m", "int");
  QdbWEntity *b = db.entity("B", "c class type");
  QdbWEntity *d = db.entity("D", "c class type");
  db.ref(file, a, "c define", 1);
  db.ref(a, m, "c define", 2);
  db.ref(file, b, "c define", 3);
  // The reference that leads straight to A is public and the one from D to B is private. The group
  // of m follows the reference to A, so m stays under "Public" and the private step nearer to D
  // does not change it.
  db.ref(b, a, "c public base", 3);
  db.ref(file, d, "c define", 4);
  db.ref(d, b, "c private base", 4);
  db.endFile();
  db.end();
  EXPECT_EQ(groupOf(members(cinfoEntity("D"))), "Public");
}

// Writes classes: each name with its public object members and its bases (kind, name), in order.
struct ClassSpec {
  // name is the key by which other specs refer to this class as a base; longName is the qualified
  // name and may be null, in which case members are qualified with name.
  const char *name, *longName;
  std::vector<const char *> objects;
  std::vector<std::pair<const char *, const char *>> bases;
};

void writeClasses(DbFixture &db, const std::vector<ClassSpec> &classes) {
  db.begin();
  QdbWEntity *file = db.file("w.h", "c header file");
  std::vector<QdbWEntity *> written;
  int line = 1;
  for (const ClassSpec &c : classes) {
    QdbWEntity *cls = db.entity(c.name, "c class type", nullptr, c.longName);
    db.ref(file, cls, "c define", line++);
    for (const char *object : c.objects) {
      std::string longName = std::string(c.longName ? c.longName : c.name) + "::" + object;
      db.ref(cls, db.entity(object, "c public member object", cls, longName.c_str(), "int"), "c define", line++);
    }
    // written runs parallel to classes: index i is the same class in both, which the loop over the
    // bases relies on.
    written.push_back(cls);
  }
  // Bases are linked in a second pass, once all classes exist, so a spec may name a class that
  // comes later in the list or take part in a cycle. A base name that matches no spec adds no
  // reference.
  for (size_t i = 0; i < classes.size(); i++)
    for (auto &[kind, base] : classes[i].bases)
      for (size_t k = 0; k < classes.size(); k++)
        if (strCmp(classes[k].name, base) == 0) db.ref(written[i], written[k], kind, 1);
  db.endFile();
  db.end();
}

TEST(CinfoMembersWalk, ADiamondListsTheSharedBaseOnceByTheFirstPath) {
  DbFixture db(4);
  writeClasses(db, {{"A", nullptr, {"a"}, {}},
                    {"B1", nullptr, {}, {{"c public base", "A"}}},
                    {"B2", nullptr, {}, {{"c public base", "A"}}},
                    {"D", nullptr, {}, {{"c public base", "B1"}, {"c private base", "B2"}}}});
  // Two paths lead from D to A, through B1 and through B2, but A and its member appear once. B1
  // and B2 have no members of their own and therefore get no heading.
  const Lines expected = {"Members",         "  Public", "    Objects", "      base classes",
                          "        [A]",     "          int [a]"};
  EXPECT_EQ(members(cinfoEntity("D")), expected);
  viewEveryEntity();
}

TEST(CinfoMembersWalk, ACycleOfBasesEndsAndListsEachClassOnce) {
  DbFixture db(4);
  writeClasses(db, {{"A", nullptr, {"a"}, {{"c public base", "B"}}}, {"B", nullptr, {"b"}, {{"c public base", "A"}}}});
  // Starting from A, the walk lists a as its own member, then b from base B. B names A as its base
  // again, and that step adds nothing.
  const Lines expected = {"Members",        "  Public",        "    Objects", "      int [a]",
                          "      base classes", "        [B]", "          int [b]"};
  EXPECT_EQ(members(cinfoEntity("A")), expected);
  viewEveryEntity();
}

TEST(CinfoMembersWalk, BasesWhoseNamesDifferInCaseGiveOneRowTheFirst) {
  DbFixture db(4);
  // "Base" and "BASE" count as the same name when case is ignored. Z is the first of them among
  // D's bases, so its member z is shown and y is left out.
  writeClasses(db, {{"Z", "Base", {"z"}, {}},
                    {"Y", "BASE", {"y"}, {}},
                    {"C", "Alpha", {"c"}, {}},
                    {"D", nullptr, {}, {{"c public base", "Z"}, {"c public base", "Y"}, {"c public base", "C"}}}});
  // Base headings show the long names and are sorted by them: Alpha comes before Base although it
  // is the last base written.
  const Lines expected = {"Members",     "  Public",         "    Objects",     "      base classes", "        [Alpha]",
                          "          int [c]", "        [Base]", "          int [z]"};
  EXPECT_EQ(members(cinfoEntity("D")), expected);
}

TEST(CinfoMembersWalk, TypedefsShowTheClassTheyNameAndChainsThatComeBackEnd) {
  DbFixture db(4);
  db.begin();
  QdbWEntity *file = db.file("t.h", "c header file");
  QdbWEntity *d = db.entity("D", "c class type");
  QdbWEntity *m = db.entity("m", "c public member object", d, "D::m", "int");
  QdbWEntity *td = db.entity("TD", "c typedef type", nullptr, nullptr, "D");
  QdbWEntity *tt = db.entity("TT", "c typedef type", nullptr, nullptr, "TD");
  QdbWEntity *self = db.entity("S", "c typedef type", nullptr, nullptr, "S");
  QdbWEntity *t1 = db.entity("T1", "c typedef type", nullptr, nullptr, "T2");
  QdbWEntity *t2 = db.entity("T2", "c typedef type", nullptr, nullptr, "T1");
  QdbWEntity *lone = db.entity("L", "c typedef type", nullptr, nullptr, "int");
  db.ref(file, d, "c define", 1);
  db.ref(d, m, "c define", 2);
  int line = 3;
  for (QdbWEntity *t : {td, tt, self, t1, t2, lone}) db.ref(file, t, "c define", line++);
  db.ref(td, d, "c typed", 3);
  db.ref(tt, td, "c typed", 4);
  // S is the shortest cycle, a typedef that refers to itself; T1 and T2 form one of two steps. L
  // has just the text "int" and no typed reference, so there is no class to follow.
  db.ref(self, self, "c typed", 5);
  db.ref(t1, t2, "c typed", 6);
  db.ref(t2, t1, "c typed", 7);
  db.endFile();
  db.end();
  const Lines expected = {"Members", "  Public", "    Objects", "      int [m]"};
  EXPECT_EQ(members(cinfoEntity("TD")), expected);
  EXPECT_EQ(members(cinfoEntity("TT")), expected);
  for (const char *name : {"S", "T1", "T2", "L"}) EXPECT_EQ(members(cinfoEntity(name)), Lines{}) << name;
  viewEveryEntity();
}

// r.h: class K with its functions in declaration order zeta, K (constructor), alpha, ~K, Beta and a
// static, a virtual and an unknown member function, m (int, char), u (unresolved, "int;a,char") and,
// from its public base B (functions f, e), f named in a using-declaration.
class Rows : public ::testing::Test {
 protected:
  DbFixture db{4};
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("r.h", "c header file");
    QdbWEntity *b = db.entity("B", "c class type");
    QdbWEntity *f = db.entity("f", "c public member function", b, "B::f", "void");
    QdbWEntity *k = db.entity("K", "c class type");
    QdbWEntity *e = db.entity("e", "c public member function", b, "B::e", "void");
    db.ref(file, b, "c define", 1);
    db.ref(b, f, "c declare", 2);
    // e is declared on the same line as f but after it, so declaration order is f, e and name
    // order is e, f; the sort tests depend on this difference.
    db.ref(b, e, "c declare", 2, 20);
    db.ref(file, k, "c define", 3);
    db.ref(k, b, "c public base", 3);
    int line = 4;
    // The names are deliberately in neither alphabetical nor constructor-first order, so a sorted
    // list and an unsorted one cannot look the same.
    for (const char *name : {"zeta", "K", "alpha", "~K", "Beta"}) {
      std::string longName = std::string("K::") + name;
      db.ref(k, db.entity(name, "c public member function", k, longName.c_str(), "void"), "c declare", line++);
    }
    db.ref(k, db.entity("s", "c protected member function static", k, "K::s", "int"), "c declare", line++);
    db.ref(k, db.entity("v", "c protected member function virtual", k, "K::v", "int"), "c declare", line++);
    db.ref(k, db.entity("w", "c unknown member function", k, "K::w"), "c declare", line++);
    QdbWEntity *m = db.entity("m", "c private member function", k, "K::m", "int");
    db.ref(k, m, "c declare", line++);
    db.ref(m, db.entity("x", "c parameter", m, "K::m::x", "int"), "c define", line, 10);
    db.ref(m, db.entity("y", "c parameter", m, "K::m::y", "char"), "c define", line, 20);
    QdbWEntity *u = db.entity("u", "c unresolved private member function", k, "K::u", "int");
    qdbWriteFreetext(u, QDB_FREETEXT_PARAMETERS, "int;a,char");
    // Incrementing first skips the line that the parameters x and y of m already use.
    db.ref(k, u, "c declare", ++line);
    // f belongs to B, and K only refers to it by a using reference. It therefore shows up twice:
    // among K's own functions with a note, and again under the base B.
    db.ref(k, f, "c declare using", ++line);
    db.endFile();
    db.end();
  }
};

TEST_F(Rows, ConstructorsAndDestructorsComeFirstThenTheOthersByName) {
  // After the constructor and destructor the order ignores case, since alpha comes before Beta. w
  // has unknown access, so it is listed here with the note "implicit".
  const Lines byName = {"[K]",    "[~K]",          "[alpha]", "[Beta]", "[f]  using [B::f]", "[w]  implicit",
                        "[zeta]", "base classes"};
  EXPECT_EQ(cinfoUnder(members(cinfoEntity("K")), "    Functions", "  Public"), byName);
  EXPECT_EQ(cinfoUnder(members(cinfoEntity("K")), "        [B]"), (Lines{"[e]", "[f]"}));
  // Unsorted rows follow the order of the references: constructor and destructor lose their place
  // at the top, and f comes last because its using reference was written last.
  CinfoOption none("C++ Public Functions", "Sort", "None");
  const Lines declared = {"[zeta]", "[K]", "[alpha]", "[~K]", "[Beta]", "[w]  implicit", "[f]  using [B::f]",
                          "base classes"};
  EXPECT_EQ(cinfoUnder(members(cinfoEntity("K")), "    Functions", "  Public"), declared);
  EXPECT_EQ(cinfoUnder(members(cinfoEntity("K")), "        [B]"), (Lines{"[e]", "[f]"}));  // "C++ Bases" decides
  // Both options are in force from here to the end of the test; this one governs the order of the
  // rows below a base class heading.
  CinfoOption basesUnsorted("C++ Bases", "Sort", "None");
  EXPECT_EQ(cinfoUnder(members(cinfoEntity("K")), "        [B]"), (Lines{"[f]", "[e]"}));
}

TEST_F(Rows, NotesAndParameters) {
  EXPECT_EQ(cinfoUnder(members(cinfoEntity("K")), "    Functions", "  Protected"), (Lines{"[s]  static", "[v]  virtual"}));
  CinfoOption parameter("C++ Private Functions", "Parameter", "1");
  // The list shows types without names. It comes out alike for m, whose parameters are entities,
  // and for u, which has them only as the text "int;a,char".
  EXPECT_EQ(cinfoUnder(members(cinfoEntity("K")), "    Functions", "  Private"), (Lines{"[m](int,char)", "[u](int,char)"}));
  viewEveryEntity();
}

// A file that defines a member function out of its class, and a function, list no members.
TEST(CinfoMembersEmpty, OnlyClassesStructsUnionsAndNamespacesHaveMembers) {
  DbFixture db(4);
  db.begin();
  QdbWEntity *file = db.file("o.cpp", "c code file");
  QdbWEntity *c = db.entity("C", "c struct type");
  QdbWEntity *f = db.entity("f", "c public member function", c, "C::f", "void");
  QdbWEntity *g = db.entity("g", "c function", nullptr, nullptr, "void");
  QdbWEntity *local = db.entity("L", "c class type", g, "g::L");
  db.ref(file, c, "c define", 1);
  db.ref(c, f, "c declare", 2);
  db.ref(file, f, "c define", 4);
  db.ref(file, g, "c define", 6);
  db.ref(g, local, "c define", 7);
  // g declares a member function and defines a local class, and the file defines C::f, so these
  // entities do have references that look like members; their kind alone keeps the section away.
  db.ref(g, f, "c declare", 8);
  db.endFile();
  db.end();
  EXPECT_EQ(members(cinfoEntity("C")), (Lines{"Members", "  Public", "    Functions", "      [f]"}));
  for (QdbEntity *entity : {dbEntity("o.cpp"), cinfoEntity("g"), cinfoEntity("C::f")}) {
    // The check comes first because the failure message below reads the entity's name.
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(members(entity), Lines{}) << qdbEntityNameLong(entity);
  }
}

TEST(CinfoMembersEmpty, AClassWithoutMembersAndAnEmptyNamespaceHaveNoMembers) {
  DbFixture db(4);
  db.begin();
  QdbWEntity *file = db.file("e.h", "c header file");
  QdbWEntity *c = db.entity("C", "c class type");
  QdbWEntity *n = db.entity("N", "c namespace");
  QdbWEntity *hidden = db.entity("h", "c private member object", c, "C::h", "int");
  QdbWEntity *derived = db.entity("E", "c class type");
  db.ref(file, c, "c define", 1);
  db.ref(file, n, "c define", 2);
  db.ref(c, hidden, "c define", 3);
  db.ref(file, derived, "c define", 4);
  db.ref(derived, c, "c public base", 4);
  db.endFile();
  db.end();
  EXPECT_EQ(members(cinfoEntity("N")), Lines{});
  EXPECT_EQ(members(cinfoEntity("E")), Lines{});  // the base's private member is not listed
  // The same private member that E does not show is listed when its own class is viewed.
  EXPECT_EQ(members(cinfoEntity("C")), (Lines{"Members", "  Private", "    Objects", "      int [h]"}));
}

TEST(CinfoMembersNamespace, FunctionsVariablesTypesAndNamespaces) {
  DbFixture db(4);
  db.begin();
  QdbWEntity *file = db.file("n.h", "c header file");
  QdbWEntity *n = db.entity("N", "c namespace");
  QdbWEntity *nf = db.entity("nf", "c function", n, "N::nf", "void");
  QdbWEntity *no = db.entity("no", "c object global", n, "N::no", "int");
  QdbWEntity *nt = db.entity("nt", "c struct type", n, "N::nt");
  QdbWEntity *nn = db.entity("nn", "c namespace", n, "N::nn");
  db.ref(file, n, "c define", 1);
  db.ref(n, nf, "c declare", 2);
  db.ref(n, no, "c declare", 3);
  db.ref(n, nt, "c declare", 4);
  db.ref(n, nn, "c declare", 5);
  db.endFile();
  db.end();
  // A namespace has no access groups, so the categories stand one level higher than in a class, at
  // two spaces, with their rows at four. Just the variable shows its type; the function nf does
  // not show its void.
  const Lines expected = {"Members",   "  Functions", "    [nf]",       "  Variables", "    int [no]",
                          "  Types",   "    [nt]",    "  Namespaces",   "    [nn]"};
  EXPECT_EQ(members(cinfoEntity("N")), expected);
  viewEveryEntity();
}

}  // namespace
