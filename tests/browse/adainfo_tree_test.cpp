/*
 * Checks the table of Ada field definitions and the information trees shown for Ada entities. Each
 * fixture class writes a small database in SetUp, between begin and end, and its tests then find
 * entities by long name, print their trees as lines and compare the rows under a heading. Many
 * expected rows come from references written on another entity: an instance shows the calls of its
 * generic, a renaming those of its target, a task those of its entry, and an overriding operation
 * the dispatching callers of the operation it overrides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(AdainfoDefinitions, TheTableHoldsFiftyFiveDefinitionsRegisteredAtStart) {
  infoInit();
  EXPECT_EQ(adainfoDefinitionCount(), 55);
  struct Row {
    int index;
    const char *name;
    uint32_t word;
  };
  const Row rows[] = {{0, "Ada Callbys", 682},
                      {9, "Ada Global Constants", 4640},
                      {45, "Ada References", 6292634},
                      {46, "Ada ReferencesAllRenames", 6291610},
                      {54, "Ada Withs", 546}};
  for (const Row &r : rows) {
    EXPECT_STREQ(adainfoDefinitionName(r.index), r.name);
    EXPECT_EQ(adainfoDefinitionOptionWord(r.index), r.word) << r.name;
    EXPECT_NE(infoFieldDefLookup(r.name), nullptr) << r.name;
  }
  // Valid indexes run from 0 to 54, so 55 is the first past the end and gives null.
  EXPECT_EQ(adainfoDefinitionName(55), nullptr);
  EXPECT_EQ(infoFieldDefLookup("Ada Parents"), nullptr);
  EXPECT_STREQ(infoFieldOptionText("Ada References", "Sort"), "File");
  EXPECT_STREQ(infoFieldOptionText("Ada References", "Reference"), "Full");
  // -1 reports that the definition has no such option; CinfoOption relies on this when it expects
  // an old value of at least 0.
  EXPECT_EQ(infoFieldOption("Ada ReferencesAllRenames", "Sort"), -1);
  EXPECT_EQ(infoFieldDefStartState("Ada Parameters"), 1);
}

// p.adb: package Pk declares procedures P (line 3) and Q (line 4) and function F (line 5) with parameter X of
// type Integer; P calls itself at 7 and Q at 8; CountLine of P is 12.
class Subprograms : public ::testing::Test {
 protected:
  DbFixture db{2};
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("p.adb", "ada file");
    QdbWEntity *pk = db.entity("Pk", "ada package", nullptr, "Pk");
    QdbWEntity *p = db.entity("P", "ada procedure", pk, "Pk.P");
    QdbWEntity *q = db.entity("Q", "ada procedure", pk, "Pk.Q");
    // The last argument is the type text, which the tree of F prints as its return type.
    QdbWEntity *f = db.entity("F", "ada function", pk, "Pk.F", "Integer");
    QdbWEntity *x = db.entity("X", "ada parameter", f, "Pk.F.X", "Integer");
    db.ref(file, pk, "ada declare", 1);
    db.ref(pk, p, "ada declare", 3);
    db.ref(pk, q, "ada declare", 4);
    db.ref(pk, f, "ada declare", 5);
    db.ref(f, x, "ada declare", 5, 14);
    // One reference with P at both ends, so P appears under its own Calls and Called By, marked
    // recursive.
    db.ref(p, p, "ada call", 7);
    db.ref(p, q, "ada call", 8);
    cinfoMetric(p, "CountLine", 12);
    db.endFile();
    db.end();
  }
};

TEST_F(Subprograms, GoldenTreeOfAProcedure) {
  Lines tree = cinfoTree(cinfoEntity("Pk.P"), true);
  const Lines head = {"Procedure [P]", "Fullname: [Pk].[P]", "Parameters", "  none", "Calls", "  [P]  recursive",
                      "  [Q]", "Called By", "  [P]  recursive", "References", "  Declare [Pk]  [p.adb] (3)",
                      "  Call [P]  [p.adb] (7)", "Metrics", "  12   (CountLine)"};
  // Stops the test before the iterator arithmetic below could run past the end of a shorter tree.
  ASSERT_GE(tree.size(), head.size());
  EXPECT_EQ(Lines(tree.begin(), tree.begin() + long(head.size())), head);
  // Metric values are padded to five columns after the two blanks of indent, so "12" is followed
  // by three blanks and "0" by four. CountLine is the one metric written, so each line after it
  // must begin with a zero value.
  for (size_t i = head.size(); i < tree.size(); i++) EXPECT_EQ(tree[i].compare(0, 7, "  0    "), 0) << tree[i];
}

TEST_F(Subprograms, PackagesHaveNoParametersAndFunctionsListTheirTypes) {
  Lines pk = cinfoTree(cinfoEntity("Pk"));
  // The prefix has no indent, so only a top-level line can match. A package lacks the heading
  // altogether, while a procedure without parameters keeps it with the row "none".
  EXPECT_EQ(cinfoLineStarting(pk, "Parameters"), "");
  Lines f = cinfoTree(cinfoEntity("Pk.F"));
  EXPECT_EQ(cinfoUnder(f, "Parameters"), Lines{"[X]: Integer"});
  EXPECT_EQ(cinfoLineStarting(f, "Return Type: "), "Return Type: Integer");
}

// Generic procedure G with instances I1 (called by X) and I2; G calls Y. R1 renames P, R2 renames R1, X calls
// R1 and P calls Y. Task T declares entry E; X calls E, E calls Y and uses object V.
class Generics : public ::testing::Test {
 protected:
  DbFixture db{2};
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("g.adb", "ada file");
    QdbWEntity *g = db.entity("G", "ada generic procedure", nullptr, "G");
    QdbWEntity *i1 = db.entity("I1", "ada procedure", nullptr, "I1");
    QdbWEntity *i2 = db.entity("I2", "ada procedure", nullptr, "I2");
    QdbWEntity *x = db.entity("X", "ada procedure", nullptr, "X");
    QdbWEntity *y = db.entity("Y", "ada procedure", nullptr, "Y");
    QdbWEntity *p = db.entity("P", "ada procedure", nullptr, "P");
    QdbWEntity *r1 = db.entity("R1", "ada procedure", nullptr, "R1");
    QdbWEntity *r2 = db.entity("R2", "ada procedure", nullptr, "R2");
    QdbWEntity *t = db.entity("T", "ada task", nullptr, "T");
    QdbWEntity *e = db.entity("E", "ada entry", t, "T.E");
    QdbWEntity *v = db.entity("V", "ada object", nullptr, "V", "Integer");
    QdbWEntity *item = db.entity("Item", "ada type private", g, "G.Item");
    int line = 1;
    for (QdbWEntity *declared : {g, i1, i2, x, y, p, r1, r2, t, v}) db.ref(file, declared, "ada declare", line++);
    db.ref(g, i1, "ada instance", 20);
    db.ref(g, i2, "ada instance", 21);
    db.ref(g, item, "ada declare formal", 19);
    db.ref(g, y, "ada call", 22);
    db.ref(x, i1, "ada call", 23);
    // A rename reference runs from the new name to the renamed entity, so R2 reaches P in two
    // steps, through R1.
    db.ref(r1, p, "ada rename", 24);
    db.ref(r2, r1, "ada rename", 25);
    db.ref(x, r1, "ada call", 26);
    db.ref(p, y, "ada call", 27);
    db.ref(t, e, "ada declare", 28);
    db.ref(x, e, "ada call", 29);
    db.ref(e, y, "ada call", 30);
    db.ref(e, v, "ada use", 31);
    db.endFile();
    db.end();
  }
};

TEST_F(Generics, InstancesRenamingsAndTasks) {
  Lines g = cinfoTree(cinfoEntity("G"), true);
  // G has no direct caller. Its callers are grouped by instance, and I2, which nobody calls, gets
  // no row.
  EXPECT_EQ(cinfoUnder(g, "Called By"), Lines{"instantiation [I1]"});
  EXPECT_EQ(cinfoUnder(g, "  instantiation [I1]"), Lines{"[X]"});
  Lines i1 = cinfoTree(cinfoEntity("I1"));
  EXPECT_EQ(cinfoUnder(i1, "Calls"), Lines{"[Y]"});
  EXPECT_EQ(cinfoLineStarting(i1, "Instantiated From: "), "Instantiated From: [G]");

  Lines p = cinfoTree(cinfoEntity("P"), true);
  Lines pCallbys = cinfoUnder(p, "Called By");
  // Guards the access to the first row, which would be invalid on an empty list.
  ASSERT_FALSE(pCallbys.empty());
  EXPECT_EQ(pCallbys[0], "rename [R1]");
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("R1")), "Calls"), Lines{"[Y]"});
  EXPECT_EQ(cinfoUnder(p, "References (All Renames)"), (Lines{"[P]", "[R1]", "[R2]"}));
  EXPECT_EQ(cinfoUnder(p, "  [R2]", "References (All Renames)").size(), 1u);
  Lines x = cinfoTree(cinfoEntity("X"));
  // Rows are in name order, not in the order of the calls, which are I1 at 23, R1 at 26 and E at
  // 29.
  EXPECT_EQ(cinfoUnder(x, "Calls"), (Lines{"[E]", "[I1]  instantiation", "[R1] renames [P]"}));
  EXPECT_EQ(cinfoLineStarting(cinfoTree(cinfoEntity("Y")), "References (All Renames)"), "");

  Lines t = cinfoTree(cinfoEntity("T"));
  EXPECT_EQ(cinfoUnder(t, "Called By"), Lines{"[X]"});
  EXPECT_EQ(cinfoUnder(t, "Calls"), Lines{"[Y]"});
  EXPECT_EQ(cinfoUnder(t, "Global Objects Used"), Lines{"[V]"});
}

TEST_F(Generics, FormalParametersStartInTheDefinitionsState) {
  InfoView *view = infoView(cinfoEntity("G"));
  InfoField **fields = nullptr;
  infoViewFields(view, &fields);
  // Fields are found by title, which is the definition's full name, "Ada Formal Parameters"; the
  // printed line reads just "Formal Parameters".
  InfoField *formals = nullptr;
  for (int i = 0; fields && fields[i]; i++)
    if (std::string(infoFieldTitle(fields[i])) == "Ada Formal Parameters") formals = fields[i];
  ASSERT_NE(formals, nullptr);
  EXPECT_EQ(infoFieldState(formals), 2);
  InfoField **rows = nullptr;
  EXPECT_EQ(infoFieldChildren(formals, &rows), 1);
  // The fields belong to the view, so it is destroyed only after their last use; cinfoTree below
  // builds a view of its own.
  infoViewDestroy(view);
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("G")), "Formal Parameters"), Lines{"[Item]  (private)"});
}

// O2 overrides O, O3 overrides O2; C dispatch-calls O at line 20.
class Dispatching : public ::testing::Test {
 protected:
  DbFixture db{2};
  void SetUp() override {
    db.begin();
    QdbWEntity *file = db.file("d.adb", "ada file");
    QdbWEntity *o = db.entity("O", "ada procedure", nullptr, "O");
    QdbWEntity *o2 = db.entity("O2", "ada procedure", nullptr, "O2");
    QdbWEntity *o3 = db.entity("O3", "ada procedure", nullptr, "O3");
    QdbWEntity *c = db.entity("C", "ada procedure", nullptr, "C");
    int line = 1;
    for (QdbWEntity *declared : {o, o2, o3, c}) db.ref(file, declared, "ada declare", line++);
    // An override reference runs from the overriding operation to the one it overrides. O3 is
    // linked to O2 only, so its relation to O has to be found through the chain.
    db.ref(o2, o, "ada override", 10);
    db.ref(o3, o2, "ada override", 11);
    db.ref(c, o, "ada call dispatch", 20);
    db.endFile();
    db.end();
  }
};

TEST_F(Dispatching, ADispatchRowExpandsIntoEveryOverridingOperation) {
  Lines c = cinfoTree(cinfoEntity("C"), true);
  EXPECT_EQ(cinfoUnder(c, "Calls"), Lines{"dispatch [O]"});
  // The database holds one call, to O; the rows for O2 and O3 are derived from the overrides.
  EXPECT_EQ(cinfoUnder(c, "  dispatch [O]"), (Lines{"[O]  dispatch", "[O2]  dispatch", "[O3]  dispatch"}));
  {
    // The option holds until the end of this block, so the tree must be built inside it, and the
    // checks after the block see the old setting again.
    CinfoOption full("Ada Calls", "Reference", "Full");
    Lines full_ = cinfoTree(cinfoEntity("C"), true);
    print(full_);
    EXPECT_EQ(cinfoUnder(full_, "Calls"), Lines{"dispatch [O]"});
    EXPECT_EQ(cinfoUnder(full_, "  dispatch [O]"),
              (Lines{"[O]  [d.adb] (20)  dispatch", "[O2]  [d.adb] (20)  dispatch", "[O3]  [d.adb] (20)  dispatch"}));
  }
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("O2")), "Called By"), Lines{"[C]  dispatch"});
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("O3")), "Called By"), Lines{"[C]  dispatch"});
  // O is reached through O2, and the opposite list of O below likewise goes down to O3.
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("O3")), "Overrides"), (Lines{"[O]", "[O2]"}));
  EXPECT_EQ(cinfoUnder(cinfoTree(cinfoEntity("O")), "Overridden By"), (Lines{"[O2]", "[O3]"}));
}

}  // namespace
