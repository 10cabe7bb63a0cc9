// Kind expressions of the views on a C database: whole-word matching without
// case, "~" words subtracting, alternatives uniting, the sorted output, and
// lists that select nothing admitting nothing while a missing list admits
// every kind.
#include "qgraph/view_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/list.h"
#include "qgraph/graph_access.h"
#include "tests/qdb/db_fixture.h"

namespace {

// Copies the kind ids in the list's own order, without sorting, so a test can check the order
// itself. A null list gives an empty vector.
std::vector<int> ids(LsList *list) {
  std::vector<int> out;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) out.push_back(dgKindListId(e->datum));
  return out;
}

// Starts from a null list, lets kindParse fill it and copies the ids out before the list is
// destroyed, so results can be compared as plain vectors.
std::vector<int> parsed(const char *expression) {
  LsList *list = nullptr;
  kindParse(expression, &list);
  std::vector<int> out = ids(list);
  lsDestroy(list);
  return out;
}

// Every kind the database layer knows, entity and reference kinds.
std::vector<int> everyKind() {
  LsList *entities = nullptr, *references = nullptr;
  dgEntitykindList(&entities);
  dgRelationkindList(&references);
  std::vector<int> out = ids(entities);
  for (int id : ids(references)) out.push_back(id);
  lsDestroy(entities);
  lsDestroy(references);
  return out;
}

// Sums the 0 or 1 that dgKindIn gives for each kind. A null list therefore counts as many as
// everyKind() holds, and a list that admits nothing counts 0.
int admittedCount(LsList *list) {
  int count = 0;
  for (int kind : everyKind()) count += dgKindIn(kind, list);
  return count;
}

// The database member is constructed before SetUp runs, so kindSignalDbOpen builds the kind table
// with a database already open.
class ViewKinds : public ::testing::Test {
 protected:
  DbFixture db{3};
  void SetUp() override { kindSignalDbOpen(); }
};

// The words of an expression need not be adjacent: "c function" holds "C Asm Function Global".
// They must be whole, though, so "function" does not take "Functional", nor "call" "Callby". A "~"
// word binds only its own alternative: "~asm" drops the asm functions but not "C Asm Macro
// Functional", which the second alternative brings in.
TEST_F(ViewKinds, ExpressionsSelectByWholeWords) {
  struct Case {
    const char *expression;
    std::vector<const char *> holds, lacks;
  } cases[] = {
      {"c function ~static ~member ~unresolved ~unknown",
       {"C Function", "C Function Interrupt", "C Asm Function Global"},
       {"C Function Static", "C Function Interrupt Static", "C Unresolved Function", "C Unknown Function",
        "C Public Member Function", "C Macro Functional"}},
      {"c function ~asm, c macro functional",
       {"C Function", "C Macro Functional", "C Asm Macro Functional", "C Public Member Function"},
       {"C Asm Function Global", "C Macro"}},
      {"c call", {"C Call", "C Call Virtual"}, {"C Callby", "C Callby Virtual", "C Function"}},
  };
  for (const Case &c : cases) {
    LsList *list = nullptr;
    kindParse(c.expression, &list);
    for (const char *name : c.holds) EXPECT_EQ(dgKindIn(kindId(name), list), 1) << c.expression << ": " << name;
    for (const char *name : c.lacks) EXPECT_EQ(dgKindIn(kindId(name), list), 0) << c.expression << ": " << name;
    std::vector<int> got = ids(list);
    // Strictly less, so a kind that two alternatives both select may appear only once.
    for (size_t i = 1; i < got.size(); i++) EXPECT_LT(got[i - 1], got[i]) << c.expression;  // ascending, once
    lsDestroy(list);
  }
}

// Case, tabs, extra blanks, the order of alternatives and repeated ones make no difference. In
// "function,~static" the second alternative has no positive word and selects nothing, so it adds
// nothing and does not subtract from the first.
TEST_F(ViewKinds, SpellingsOfOneExpressionGiveOneList) {
  struct Case {
    const char *expression, *same;
  } cases[] = {
      {"c function", "C FUNCTION"},
      {"c function", "c\tfunction"},
      {"c function", "  c   function  "},
      {"function", "function,~static"},
      {"c function,c macro", "c macro , c function"},
      {"c function,c macro", "c function,c macro,c function"},
  };
  for (const Case &c : cases) {
    std::vector<int> expected = parsed(c.expression);
    // More than one kind is required, so two expressions that both select nothing cannot pass as
    // equal.
    EXPECT_GT(expected.size(), 1u) << c.expression;
    EXPECT_EQ(parsed(c.same), expected) << c.same;
  }
}

TEST_F(ViewKinds, ExpressionsThatSelectNothingAdmitNothing) {
  for (const char *expression : {"c nosuchword function", "~static", "~static ~member", "", "   ", ","}) {
    LsList *list = nullptr;
    kindParse(expression, &list);
    // The list must not come out empty, since a missing list admits every kind. It has to hold
    // something that matches no known kind.
    EXPECT_FALSE(lsEmpty(list)) << "'" << expression << "'";
    EXPECT_EQ(admittedCount(list), 0) << "'" << expression << "'";
    lsDestroy(list);
  }
}

// Takes the two halves of kindParse apart: kind_listParse splits one alternative into words and
// keeps the "~" on them, and kindExprEval turns a list of such word lists into kinds. Both routes
// must give the same ids.
TEST_F(ViewKinds, ParsedExpressionsEvaluateAlike) {
  LsList *words = nullptr;
  kind_listParse(" c\tfunction  ~static ", &words);
  std::vector<std::string> texts;
  for (LsElement *e = words->first; e; e = e->next) texts.emplace_back(static_cast<char *>(e->datum));
  EXPECT_EQ(texts, (std::vector<std::string>{"c", "function", "~static"}));
  LsList *alternatives = lsNew();
  lsAdd(alternatives, LS_LAST, words);
  LsList *list = nullptr;
  kindExprEval(alternatives, &list);
  EXPECT_EQ(ids(list), parsed("c function ~static"));
  lsDestroy(list);
  lsDestroy(words);
  lsDestroy(alternatives);
}

// Subtracting from a missing list leaves every kind admitted, even those in b. Subtracting a list
// from itself must leave one that admits nothing, not an empty one that would admit all. A first
// list that already selects nothing stays that way.
TEST_F(ViewKinds, ExclusionsSubtract) {
  struct Case {
    bool missingFirst;
    const char *a, *b;
    int admitted;  // -1: every kind
    std::vector<const char *> holds, lacks;
  } cases[] = {
      {true, nullptr, "c function", -1, {"C Function", "C Macro"}, {}},
      {false, "c function", "c function", 0, {}, {"C Function"}},
      {false, "c function", "c function static", 1, {"C Function", "C Asm Function Global"}, {"C Function Static"}},
      {false, "c function", "c macro", 1, {"C Function"}, {"C Macro"}},
      {false, "~static", "c function", 0, {}, {"C Function"}},
  };
  for (const Case &c : cases) {
    LsList *a = nullptr, *b = nullptr, *out = nullptr;
    if (!c.missingFirst) kindParse(c.a, &a);
    kindParse(c.b, &b);
    // The ids are copied now because kindListMinus takes over a, which is why only out and b are
    // destroyed below.
    std::vector<int> before = ids(a);
    kindListMinus(a, b, &out);  // a is consumed
    std::string row = std::string(c.a ? c.a : "(missing)") + " minus " + c.b;
    if (c.admitted == -1) {
      EXPECT_EQ(admittedCount(out), int(everyKind().size())) << row;
    }
    if (c.admitted == 0) {
      EXPECT_EQ(admittedCount(out), 0) << row;
    }
    for (const char *name : c.holds) EXPECT_EQ(dgKindIn(kindId(name), out), 1) << row << ": " << name;
    for (const char *name : c.lacks) EXPECT_EQ(dgKindIn(kindId(name), out), 0) << row << ": " << name;
    // The result may not be longer than the first list. The floor of one allows for a single entry
    // where a was null and had no ids.
    EXPECT_LE(ids(out).size(), std::max<size_t>(before.size(), 1)) << row;
    lsDestroy(out);
    lsDestroy(b);
  }
}

// Compares the stored pointers, not what they point to. A null list contains nothing here, the
// opposite of dgKindIn, where it admits every kind.
TEST_F(ViewKinds, ListsContainByIdentity) {
  int a = 1, b = 2;
  LsList *list = lsNew();
  lsAdd(list, LS_LAST, &a);
  EXPECT_EQ(listContains(&a, list), 1);
  EXPECT_EQ(listContains(&b, list), 0);
  EXPECT_EQ(listContains(&a, nullptr), 0);
  lsDestroy(list);
}

// The table holds every kind the database layer registers, also kinds no entity uses yet,
// and rebuilding it changes nothing.
TEST_F(ViewKinds, TheTableDoesNotDependOnTheDatabaseContents) {
  std::vector<int> before = parsed("ada procedure");
  EXPECT_FALSE(before.empty());
  // An expression that matches nothing still gives a list that is not empty, so the check above
  // would not notice it. A lone 0 is ruled out as well.
  EXPECT_NE(before, std::vector<int>{0});
  kindSignalDbOpen();
  EXPECT_EQ(parsed("ada procedure"), before);
}

}  // namespace
