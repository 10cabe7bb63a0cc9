/*
 * Checks the information trees built for Jovial entities, as lists of text lines, and the
 * definition table behind them. The tree tests write a small database through DbFixture with
 * language code 9: entities first, then the references between them, closed by endFile and end
 * before a tree is read. cinfoTree turns an entity into lines, and cinfoUnder takes the rows
 * directly below a heading. The direction of a reference decides which entity shows it, and tables
 * that refer to each other must still give a finite tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browse/info.h"
#include "browse/jovinfo.h"
#include "tests/browse/langinfo_goldens.h"

namespace {

using Lines = std::vector<std::string>;

TEST(JovinfoDefinitions, TheTableHoldsTwentyNineDefinitions) {
  infoInit();
  EXPECT_EQ(jovinfoDefinitionCount(), 29);
  struct Row {
    int index;
    const char *name;
    uint32_t word;
  } rows[] = {{0, "Jovial Accesses", 544}, {3, "Jovial Contents", 5152}, {11, "Jovial External Subroutines", 9256},
              {20, "Jovial Metrics", 0}, {25, "Jovial References", 4195354}, {28, "Jovial Type", 0}};
  // The sample takes both ends, 0 and 28, and places between, so a definition added or moved
  // inside the table shifts a later row and fails here.
  for (const Row &r : rows) {
    EXPECT_STREQ(jovinfoDefinitionName(r.index), r.name);
    EXPECT_EQ(jovinfoDefinitionOptionWord(r.index), r.word) << r.name;
    EXPECT_NE(infoFieldDefLookup(r.name), nullptr) << r.name;
  }
  EXPECT_EQ(jovinfoDefinitionName(29), nullptr);
  EXPECT_STREQ(infoFieldOptionText("Jovial External Subroutines", "Sort"), "File");
  EXPECT_EQ(infoFieldOption("Jovial Contents", "Type"), 1);
  EXPECT_EQ(infoFieldDefStartState("Jovial Parameters Output"), 1);
}

// x.jov: C calls SUB0 (no parameters) and SUB1 (input I only); macro MAC of 60 characters on three lines;
// variables V ("ITEM S 15 = 3") and E (no type); function F sets its own name; table T2 is like T1, whose
// component C1 is "U 16"; x.jov defines the compool CP with the external variable EV.
class Jovial : public ::testing::Test {
 protected:
  DbFixture db{9};
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("x.jov", "jovial file");
    QdbWEntity *c = db.entity("C", "jovial local procedure subroutine");
    QdbWEntity *sub0 = db.entity("SUB0", "jovial local procedure subroutine");
    QdbWEntity *sub1 = db.entity("SUB1", "jovial local procedure subroutine");
    QdbWEntity *in = db.entity("I", "jovial parameter in", sub1, nullptr, "F");
    // 20 As, 19 Bs and 19 Cs with two line breaks make 60 characters. The tree shows a line break
    // as a space and keeps 20 + 1 + 15 = 36 characters before " ...", which brings the shown text
    // to 40.
    QdbWEntity *mac = db.entity("MAC", "jovial local macro", nullptr, nullptr,
                                "AAAAAAAAAAAAAAAAAAAA\nBBBBBBBBBBBBBBBBBBB\nCCCCCCCCCCCCCCCCCCC");
    // The type text carries an initial value; the expected row is "Type: ITEM S 15", so the part
    // from " = " on must be dropped.
    QdbWEntity *v = db.entity("V", "jovial local variable item", nullptr, nullptr, "ITEM S 15 = 3");
    QdbWEntity *e = db.entity("E", "jovial local variable item");
    QdbWEntity *f = db.entity("F", "jovial local function subroutine", nullptr, nullptr, "S 31");
    QdbWEntity *t1 = db.entity("T1", "jovial local variable table", nullptr, nullptr, "TABLE (10)");
    QdbWEntity *c1 = db.entity("C1", "jovial local component variable item", t1, nullptr, "U 16");
    QdbWEntity *t2 = db.entity("T2", "jovial local variable table", nullptr, nullptr, "TABLE (20)");
    QdbWEntity *cp = db.entity("CP", "jovial compool module");
    QdbWEntity *ev = db.entity("EV", "jovial external variable item", cp, nullptr, "F");
    for (QdbWEntity *x : {c, sub0, sub1, mac, v, e, f, t1, t2, cp}) db.ref(file, x, "jovial define", 1);
    db.ref(sub1, in, "jovial define", 5);
    db.ref(c, sub0, "jovial call", 12);
    db.ref(c, sub1, "jovial call", 13);
    // A self-reference that is no call: its row must appear without the "recursive" mark that a
    // routine calling itself gets.
    db.ref(f, f, "jovial set", 21);
    db.ref(t1, c1, "jovial define", 30);
    // The reference runs from T2 to T1, so T2 lists T1's component one level deeper under "Like
    // [T1]", while T1 shows no such row.
    db.ref(t2, t1, "jovial like", 31);
    db.ref(cp, ev, "jovial declare", 40);
    db.endFile();
    db.end();
  }
};

TEST_F(Jovial, FieldsByKind) {
  struct Case {
    const char *entity;
    Lines present, absent;
  } cases[] = {
      {"SUB0", {"Parameters", "  none"}, {"  Input"}},
      {"SUB1", {"  Input", "    [I] F", "  Output", "    none"}, {}},
      {"MAC", {"Defined As: AAAAAAAAAAAAAAAAAAAA BBBBBBBBBBBBBBB ..."}, {}},
      {"V", {"Type: ITEM S 15"}, {}},
      {"E", {"Type: unknown"}, {}},
      {"F", {"Return Type: S 31", "  Set [F]  [x.jov](21)"}, {"  Set [F]  [x.jov](21)  recursive"}},
      {"T1", {"Contents", "  [C1] U 16"}, {"  Like [T1]"}},
      {"T2", {"Contents", "  Like [T1]", "    [C1] U 16"}, {}},
      {"x.jov", {"External", "  Variables", "    [EV] F"}, {}},
  };
  // Whole lines are compared, indentation included, so a row at the wrong depth counts as missing.
  for (const Case &c : cases) {
    Lines tree = cinfoTree(dbEntity(c.entity), true);
    for (const std::string &line : c.present)
      EXPECT_NE(std::find(tree.begin(), tree.end(), line), tree.end()) << c.entity << ": " << line << "\n" << langinfoText(tree);
    for (const std::string &line : c.absent)
      EXPECT_EQ(std::find(tree.begin(), tree.end(), line), tree.end()) << c.entity << ": " << line << "\n" << langinfoText(tree);
    for (const std::string &line : tree) EXPECT_NE(line, "Metrics") << c.entity;
  }
}

TEST_F(Jovial, ParameterOptionWritesParenthesesEvenWithoutParameters) {
  CinfoOption parameter("Jovial Calls", "Parameter", "1");
  EXPECT_EQ(cinfoUnder(cinfoTree(dbEntity("C")), "Calls"), (Lines{"[SUB0]()", "[SUB1](F)"}));
}

// The count must be above zero, since a walk over no entities would end too.
TEST_F(Jovial, EveryTreeEnds) { EXPECT_GT(langinfoWalkAll(), 0u); }

// Tables A and B are each declared like the other.
TEST(JovialCycles, ALikeChainStopsAtATableOnThePath) {
  DbFixture db(9);
  db.begin();
  QdbWEntity *file = db.file("y.jov", "jovial file");
  QdbWEntity *a = db.entity("A", "jovial local variable table");
  QdbWEntity *b = db.entity("B", "jovial local variable table");
  QdbWEntity *ac = db.entity("AC", "jovial local component variable item", a, nullptr, "U 8");
  db.ref(file, a, "jovial define", 1);
  db.ref(file, b, "jovial define", 2);
  db.ref(a, ac, "jovial define", 1);
  db.ref(a, b, "jovial like", 1);
  db.ref(b, a, "jovial like", 2);
  db.endFile();
  db.end();
  Lines tree = cinfoTree(dbEntity("A"), true);
  EXPECT_EQ(cinfoUnder(tree, "Contents"), (Lines{"[AC] U 8", "Like [B]"}));
  // B has no component of its own and its like leads back to A, which is already on the path, so
  // nothing follows.
  EXPECT_EQ(cinfoUnder(tree, "  Like [B]"), Lines{});
  // Started from B, A is new and shows AC, but its like back to B is left out.
  EXPECT_EQ(cinfoUnder(cinfoTree(dbEntity("B"), true), "  Like [A]"), (Lines{"[AC] U 8"}));
  EXPECT_GT(langinfoWalkAll(), 0u);
}

}  // namespace
