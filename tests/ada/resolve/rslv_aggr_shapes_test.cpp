// Whether an aggregate, a string, null, an allocator or a plain expression can be of a type: array
// aggregates dimension by dimension, record aggregates component by component, and the matching
// of a record aggregate's discriminant associations.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ada/library/al_store.h"
#include "ada/library/al_types.h"
#include "base/mem.h"
#include "tests/ada/resolve/resolve_fixture.h"

namespace {

using AggrShapes = ResolveFixture;

// Runs two checks over the same set of aggregates. rslv_RecordAggrMatches looks at the whole
// component list, while rslv_ResolveDiscrims is concerned with D alone, so the two expected
// results often differ. With (others => 1, A => 2) the record match fails on the order, yet D
// still gets a value from others.
TEST_F(AggrShapes, RecordAggregates) {
  AcDeclEntity *r = m.recordType(p, "R");
  AcDeclEntity *d = m.discriminant(r, "D", std.integer);
  m.component(r, "A", std.integer);
  m.component(r, "B", std.integer);
  const struct {
    const char *what;
    // A builder rather than a ready aggregate, because the loop frees the aggregate after the
    // first check and needs a fresh, unresolved one for the second.
    std::function<RslvAggr *()> make;
    // 1 for a match and 0 for none. A name no component has still gives 1, so a match does not
    // prove that the choices are real component names.
    int record;        // rslv_RecordAggrMatches
    // 0 on success, otherwise the error code. 133 appears in two cases here: a positional value
    // after a named one, and no value for D. Too many values still gives 0, as the first of the
    // four goes to D.
    int discriminant;  // rslv_ResolveDiscrims
  } cases[] = {
      {"all named", [&] { return associations({{{"D"}, lit(1)}, {{"A"}, lit(2)}, {{"b"}, lit(3)}}); }, 1, 0},
      {"all positional", [&] { return associations({{{}, lit(1)}, {{}, lit(2)}, {{}, lit(3)}}); }, 1, 0},
      {"others for what is left", [&] { return associations({{{"D"}, lit(1)}, {{"others"}, lit(0)}}); }, 1, 0},
      {"positional after named", [&] { return associations({{{"A"}, lit(2)}, {{}, lit(1)}, {{}, lit(3)}}); }, 0, 133},
      {"others not last", [&] { return associations({{{"others"}, lit(1)}, {{"A"}, lit(2)}}); }, 0, 0},
      {"others after every component",
       [&] { return associations({{{"D"}, lit(1)}, {{"A"}, lit(2)}, {{"B"}, lit(3)}, {{"others"}, lit(0)}}); }, 0, 0},
      {"a component given twice", [&] { return associations({{{"D"}, lit(1)}, {{"A"}, lit(2)}, {{"a"}, lit(3)}}); }, 0, 0},
      {"a name no component has", [&] { return associations({{{"D"}, lit(1)}, {{"Z"}, lit(2)}}); }, 1, 0},
      {"too many values", [&] { return associations({{{}, lit(1)}, {{}, lit(2)}, {{}, lit(3)}, {{}, lit(4)}}); }, 0, 0},
      {"a value of another type", [&] { return associations({{{"D"}, lit(1)}, {{"A"}, string("\"x\"")}}); }, 0, 0},
      {"no discriminant value", [&] { return associations({{{"A"}, lit(1)}, {{"B"}, lit(2)}}); }, 0, 133},
  };
  // Holds just D and is shared by the whole loop, so it is released after the last case.
  LsList *discriminants = nullptr;
  alDiscriminants(m.al, r, &discriminants);
  for (const auto &c : cases) {
    RslvAggr *a = c.make();
    EXPECT_EQ(rslv_RecordAggrMatches(r, a), c.record) << c.what;
    rslvFreeAggr(a);
    a = c.make();
    // Starts as null so that the check below can tell whether a list was handed back: a failed
    // call must leave it null, a successful one must set it.
    LsList *values = nullptr;
    EXPECT_EQ(rslv_ResolveDiscrims(a, discriminants, "(...)", &values), c.discriminant) << c.what;
    if (c.discriminant == 133) {
      // The third argument of rslv_ResolveDiscrims comes back as the error text, so the caller
      // decides how the aggregate is quoted in the message.
      EXPECT_STREQ(rslvErrText(), "(...)") << c.what;
    }
    EXPECT_EQ(values != nullptr, c.discriminant == 0) << c.what;
    lsDestroy(values);
    rslvFreeAggr(a);
    // The error state outlives a call. Without clearing it, the 133 of one case would still be
    // there when the next one runs.
    rslvErrClear();
  }
  alListFree(m.al, discriminants);

  // Against a record type the answer is yes, once the discriminant associations are resolved.
  RslvExpr *e = aggr({{{"D"}, lit(5)}, {{"A"}, string("\"x\"")}});
  // Only the discriminants decide here. (D => 5, A => "x") matches although A is an Integer, while
  // rslv_RecordAggrMatches answers 0 for the same kind of mismatch in the table above.
  EXPECT_EQ(rslv_AggrMatchesType(e, r), 1);
  // From expression to aggregate to its first association, D => 5. In an association part1 holds
  // the choices and part2 the value.
  RslvCmponAsc *first = static_cast<RslvCmponAsc *>(static_cast<RslvAggr *>(e->operand)->associations->first->datum);
  RslvExpr *five = static_cast<RslvExpr *>(first->part2);
  ASSERT_NE(five->resolution, nullptr);
  AcDeclEntity *discriminantType = nullptr, *base = nullptr;
  alDeclType(m.al, d, &discriminantType);
  // The literal is resolved to the base declaration of the discriminant's type, so the expected
  // type has to be taken through alBaseDecl as well.
  alBaseDecl(m.al, discriminantType, &base);
  EXPECT_EQ(five->resolution->type, base);
  EXPECT_EQ(five->resolution->staticValue, 5.0);
  rslvFreeExpr(e);
}

// The values come back in the order the discriminants are declared, not in the order of the
// associations. For (High => 9, others => 2) the list is 2.0 for Low, which others covers, and
// then 9.0 for High.
TEST_F(AggrShapes, DiscriminantValues) {
  AcDeclEntity *r = m.recordType(p, "R");
  m.discriminant(r, "Low", std.integer);
  m.discriminant(r, "High", std.integer);
  LsList *discriminants = nullptr;
  alDiscriminants(m.al, r, &discriminants);
  RslvAggr *a = associations({{{"High"}, lit(9)}, {{"others"}, lit(2)}});
  LsList *values = nullptr;
  ASSERT_EQ(rslv_ResolveDiscrims(a, discriminants, "", &values), 0);
  // Stops the test on a wrong count, since the next lines dereference entries 1 and 2. Positions
  // in the list start at 1 and the entries are doubles.
  ASSERT_EQ(lsCount(values), 2);
  EXPECT_EQ(*static_cast<double *>(lsGetData(values, 1)), 2.0);
  EXPECT_EQ(*static_cast<double *>(lsGetData(values, 2)), 9.0);
  lsDestroy(values);
  rslvFreeAggr(a);
  alListFree(m.al, discriminants);
}

TEST_F(AggrShapes, ArraysStringsAndOtherForms) {
  AcDeclEntity *vector = m.arrayType(p, "Vector", {std.integer}, std.integer);
  AcDeclEntity *matrix = m.arrayType(p, "Matrix", {std.integer, std.integer}, std.integer);
  // Two index types with character components, so that a string can stand for one row: ("ab",
  // "cd") fills the second dimension with characters. A bare "ab" is accepted for this type too,
  // so the number of dimensions does not rule out a string.
  AcDeclEntity *text = m.arrayType(p, "Text", {std.integer, std.integer}, std.character);
  AcDeclEntity *ref = m.accessType(p, "Ref", std.integer);
  const struct {
    const char *what;
    std::function<RslvExpr *()> make;
    AcDeclEntity *type;
    // The expected answer, 1 or 0. Nested aggregates are judged level by level: ((1, 2), (3))
    // matches Matrix even though its rows differ in length, but (1, 2) does not, because a scalar
    // stands where a row is needed.
    int yes;
  } cases[] = {
      {"positional values", [&] { return aggr({{{}, lit(1)}, {{}, lit(2)}}); }, vector, 1},
      {"named and others", [&] { return aggr({{{"Integer"}, lit(1)}, {{"others"}, lit(0)}}); }, vector, 1},
      {"an association after others", [&] { return aggr({{{"others"}, lit(0)}, {{}, lit(1)}}); }, vector, 0},
      {"a value of another type", [&] { return aggr({{{}, string("\"a\"")}}); }, vector, 0},
      {"two dimensions", [&] { return aggr({{{}, aggr({{{}, lit(1)}, {{}, lit(2)}})}, {{}, aggr({{{}, lit(3)}})}}); },
       matrix, 1},
      {"a scalar where a row belongs", [&] { return aggr({{{}, lit(1)}, {{}, lit(2)}}); }, matrix, 0},
      {"strings as rows of characters", [&] { return aggr({{{}, string("\"ab\"")}, {{}, string("\"cd\"")}}); }, text,
       1},
      {"a string of two dimensions", [&] { return string("\"ab\""); }, text, 1},
      {"a string, components without character literals", [&] { return string("\"ab\""); }, vector, 0},
      {"an aggregate for a scalar type", [&] { return aggr({{{}, lit(1)}}); }, std.integer, 0},
      {"null for an access type", [&] { return rslvCreateExprNULL("null", hp); }, ref, 1},
      {"null for Integer", [&] { return rslvCreateExprNULL("null", hp); }, std.integer, 0},
      {"a plain value of the type", [&] { return lit(3); }, std.integer, 1},
      {"a plain value of another type", [&] { return lit(3); }, std.boolean, 0},
  };
  for (const auto &c : cases) {
    RslvExpr *e = c.make();
    EXPECT_EQ(rslv_AggrMatchesType(e, c.type), c.yes) << c.what;
    rslvFreeExpr(e);
    rslvErrClear();
  }
}

// Matching is not a pure query: it also leaves resolutions on the names used as choices, which
// this test reads back from the tree.
TEST_F(AggrShapes, ChoiceNamesAreResolved) {
  AcDeclEntity *vector = m.arrayType(p, "Vector", {std.integer}, std.integer);
  // First must be in the symbol table before the match, or the choice would have nothing to
  // resolve to.
  s.symbol(hp, m.object(p, "First", std.integer), ASYM_OBJECT);
  RslvExpr *e = aggr({{{"First"}, lit(1)}, {{"others"}, lit(0)}});
  EXPECT_EQ(rslv_AggrMatchesType(e, vector), 1);
  RslvCmponAsc *first = static_cast<RslvCmponAsc *>(static_cast<RslvAggr *>(e->operand)->associations->first->datum);
  // part1 of the association is a list of choices, and part1 of a choice is its expression. The
  // walk reaches the name First in First => 1.
  RslvChoice *choice = static_cast<RslvChoice *>(static_cast<LsList *>(first->part1)->first->datum);
  RslvExpr *resolved = static_cast<RslvExpr *>(choice->part1);
  ASSERT_NE(resolved->resolution, nullptr);
  EXPECT_EQ(resolved->resolution->type, std.integer);
  rslvFreeExpr(e);
}

}  // namespace
