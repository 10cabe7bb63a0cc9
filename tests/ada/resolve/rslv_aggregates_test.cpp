// Aggregates resolved to their type (array aggregates by dimension, record aggregates by component
// with association references, extension aggregates), and index and discriminant constraints.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ada/library/ac_numbers.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_store.h"
#include "ada/library/al_types.h"
#include "base/mem.h"
#include "tests/ada/resolve/resolve_fixture.h"

namespace {

// Adds a shortcut into a nested aggregate tree to the shared fixture.
struct Aggregates : ResolveFixture {
  // Gives the value of the association at a position counted from 1. The operand is cast without a
  // check, so e must hold an aggregate. Calls can be nested: for ((1, 2), (3, 4)),
  // valueOf(valueOf(e, 2), 1) first reaches (3, 4) and then 3.
  RslvExpr *valueOf(RslvExpr *e, int position) {
    RslvAggr *a = static_cast<RslvAggr *>(e->operand);
    return static_cast<RslvExpr *>(static_cast<RslvCmponAsc *>(lsGetData(a->associations, position))->part2);
  }
};

TEST_F(Aggregates, Arrays) {
  AcDeclEntity *vector = m.arrayType(p, "Vector", {std.integer}, std.integer);
  AcDeclEntity *matrix = m.arrayType(p, "Matrix", {std.integer, std.integer}, std.integer);
  AcDeclEntity *text = m.arrayType(p, "Text", {std.integer}, std.character);
  AcDeclEntity *hidden = m.privateType(p, "Hidden");
  // Links the private type to Vector as its completion. The case with the private view depends on
  // this relation, since Hidden by itself says nothing of an index or component type.
  m.run.relate(hidden, AC_REL_COMPLETED_BY, vector);
  const struct {
    const char *what;
    std::function<RslvExpr *()> make;
    AcDeclEntity *type;
    // 0 on success. The rejected cases give 101 whatever the reason: a wrong shape, others in the
    // wrong place or a type that is no array.
    int code;
  } cases[] = {
      {"positional", [&] { return aggr({{{}, lit(1)}, {{}, lit(2)}}); }, vector, 0},
      {"two dimensions", [&] { return aggr({{{}, aggr({{{}, lit(1)}, {{}, lit(2)}})}, {{}, aggr({{{}, lit(3)}, {{}, lit(4)}})}}); },
       matrix, 0},
      {"a scalar where a row belongs", [&] { return aggr({{{}, aggr({{{}, lit(1)}})}, {{}, lit(3)}}); }, matrix, 101},
      {"others in the middle",
       [&] { return aggr({{{"Integer"}, lit(1)}, {{"others"}, lit(0)}, {{"Integer"}, lit(2)}}); }, vector, 101},
      {"a parenthesised string of a character array", [&] { return aggr({{{}, string("\"abc\"")}}); }, text, 0},
      {"a private view of an array", [&] { return aggr({{{}, lit(1)}, {{}, lit(2)}}); }, hidden, 0},
      {"a scalar type", [&] { return aggr({{{}, lit(1)}, {{}, lit(2)}}); }, std.integer, 101},
  };
  // A successful case must leave a resolution on the expression and no error text. For a failed
  // one just the code is compared.
  for (const auto &c : cases) {
    RslvExpr *e = c.make();
    EXPECT_EQ(rslvResolveExprToType(e, c.type), c.code) << c.what;
    if (c.code == 0) {
      ASSERT_NE(e->resolution, nullptr) << c.what;
      EXPECT_EQ(rslvErrText(), std::string()) << c.what;
    }
    rslvFreeExpr(e);
    rslvErrClear();
  }

  // Each value takes the component type, each inner aggregate the array type.
  RslvExpr *e = aggr({{{}, aggr({{{}, lit(1)}, {{}, lit(2)}})}, {{}, aggr({{{}, lit(3)}, {{}, lit(4)}})}});
  // Stops on failure, because the following lines read resolutions that would not be set.
  ASSERT_EQ(rslvResolveAggrToType(e, matrix), 0);
  EXPECT_EQ(e->resolution->type, matrix);
  // There is no separate row type: the inner (3, 4) is given Matrix itself, just like the outer
  // aggregate.
  EXPECT_EQ(valueOf(e, 2)->resolution->type, matrix);
  EXPECT_EQ(valueOf(valueOf(e, 2), 1)->resolution->type, std.integer);
  EXPECT_EQ(valueOf(valueOf(e, 2), 1)->resolution->staticValue, 3.0);
  rslvFreeExpr(e);

  // Choices take the index type; a range choice both bounds.
  LsList *choices = rslvChoiceListNew();
  // Kept as separate pointers to look at the bounds after resolving. They become part of the tree
  // under e, so they must be read before e is freed and not be freed on their own.
  RslvExpr *low = lit(1), *high = lit(5);
  lsAdd(choices, LS_LAST, rslvCreateChoiceSimExprSimExpr(low, high));
  // Assembled step by step to get a range as a choice; the result is (1 .. 5 => 0).
  LsList *l = rslvCmponAscListNew();
  lsAdd(l, LS_LAST, rslvCreateCmponAscChoiceExpr(choices, lit(0)));
  e = rslvCreateExprAggr(rslvCreateAggr(nullptr, l), hp);
  ASSERT_EQ(rslvResolveAggrToType(e, vector), 0);
  EXPECT_EQ(low->resolution->type, std.integer);
  EXPECT_EQ(high->resolution->type, std.integer);
  rslvFreeExpr(e);
}

// Compares two levels of the same work. rslv_MakeRecordAggrResolvedToType reports the particular
// reason, 133 or 134, and rslvResolveAggrToType turns either into 101. Both accept a name that is
// no component, (A => 1, Z => 2).
TEST_F(Aggregates, Records) {
  AcDeclEntity *r = m.recordType(p, "R");
  AcDeclEntity *a = m.component(r, "A", std.integer);
  AcDeclEntity *b = m.component(r, "B", std.integer);
  AcDeclEntity *c = m.component(r, "C", std.integer);
  // Has just A and B, so that an others after both has nothing left to cover and gives 134. The
  // same aggregate is valid for R, where others covers C.
  AcDeclEntity *two = m.recordType(p, "Two");
  m.component(two, "A", std.integer);
  m.component(two, "B", std.integer);
  const struct {
    const char *what;
    std::function<RslvExpr *()> make;
    AcDeclEntity *type;
    int made;      // rslv_MakeRecordAggrResolvedToType
    int resolved;  // rslvResolveAggrToType
  } cases[] = {
      {"others for the rest", [&] { return aggr({{{"A"}, lit(1)}, {{"B"}, lit(2)}, {{"others"}, lit(0)}}); }, r, 0, 0},
      {"others for no component",
       [&] { return aggr({{{"A"}, lit(1)}, {{"B"}, lit(2)}, {{"others"}, lit(0)}}); }, two, 134, 101},
      {"positional after named", [&] { return aggr({{{"A"}, lit(1)}, {{}, lit(2)}}); }, r, 133, 101},
      {"a component twice", [&] { return aggr({{{"A"}, lit(1)}, {{"a"}, lit(2)}}); }, r, 133, 101},
      {"others not last", [&] { return aggr({{{"others"}, lit(1)}, {{"A"}, lit(2)}}); }, r, 133, 101},
      {"a name that is no component", [&] { return aggr({{{"A"}, lit(1)}, {{"Z"}, lit(2)}}); }, r, 0, 0},
      {"too many values", [&] { return aggr({{{}, lit(1)}, {{}, lit(2)}, {{}, lit(3)}}); }, two, 133, 101},
  };
  for (const auto &cs : cases) {
    RslvExpr *e = cs.make();
    // The aggregate is changed in place and gets its type even when the call fails, so a
    // resolution on it is no sign of success. The second call therefore works on a newly built
    // one.
    EXPECT_EQ(rslv_MakeRecordAggrResolvedToType(e, cs.type), cs.made) << cs.what;
    ASSERT_NE(e->resolution, nullptr) << cs.what;  // of the record type, also after an error
    EXPECT_EQ(e->resolution->type, cs.type) << cs.what;
    rslvFreeExpr(e);
    rslvErrClear();
    e = cs.make();
    EXPECT_EQ(rslvResolveAggrToType(e, cs.type), cs.resolved) << cs.what;
    rslvFreeExpr(e);
    rslvErrClear();
  }

  // (A => 1, B => 2, others => 0): C is given 0; each named component gets an association reference.
  dec.log.clear();
  RslvExpr *e = aggr({{{"A"}, lit(1)}, {{"B"}, lit(2)}, {{"others"}, lit(0)}});
  ASSERT_EQ(rslvResolveAggrToType(e, r), 0);
  // Exactly two entries, in the order of the associations. The others choice adds none for C,
  // although C takes its value from it.
  EXPECT_EQ(dec.log, (std::vector<std::string>{"decRefAdd P P.R.A 3:7 13", "decRefAdd P P.R.B 3:7 13"}));
  // The third association is others => 0. Its value takes Integer from C, the one component left
  // over.
  EXPECT_EQ(valueOf(e, 3)->resolution->type, std.integer);
  rslvFreeExpr(e);
  (void)a;
  (void)b;
  (void)c;
}

// Covers two ways for a record aggregate to stop early: a discriminant value of the wrong type,
// which is an error, and an unresolved ancestor part, which is not.
TEST_F(Aggregates, DiscriminantsAndExtensions) {
  AcDeclEntity *r = m.recordType(p, "R");
  m.discriminant(r, "D", std.boolean);
  m.component(r, "A", std.integer);
  // The discriminant value cannot be Boolean: the components are not resolved.
  RslvExpr *e = aggr({{{"D"}, lit(1)}, {{"A"}, lit(2)}});
  EXPECT_NE(rslv_MakeRecordAggrResolvedToType(e, r), 0);
  // The value of A still has the universal integer type it was built with. Had the components been
  // resolved, it would be Integer.
  EXPECT_EQ(valueOf(e, 2)->resolution->type, std.universalInteger);
  EXPECT_EQ(e->resolution->type, r);
  rslvFreeExpr(e);
  rslvErrClear();

  // An extension aggregate whose ancestor part has no resolution: success, nothing resolved.
  AcDeclEntity *base = m.recordType(p, "Base", true);
  AcDeclEntity *ext = m.recordExtension(p, "Ext", base);
  m.component(ext, "X", std.integer);
  // The second argument is the ancestor part. Its name is never resolved here, which is the
  // condition under test.
  e = aggr({{{"X"}, lit(1)}}, rslvCreateExprName(rslvCreateNameSimN("Unknown", hp, 1, 1)));
  // A nonzero result without an error code: 1 means that nothing was done. Callers have to look at
  // rslvErrCode() to tell this from a failure such as 133.
  EXPECT_EQ(rslv_MakeRecordAggrResolvedToType(e, ext), 1);
  EXPECT_EQ(rslvErrCode(), 0);
  // Unlike the failed aggregates in Records, this one gets no type at all.
  EXPECT_EQ(e->resolution, nullptr);
  // The outer call reports the same situation as 0, so success does not guarantee that the
  // expression has a resolution.
  EXPECT_EQ(rslvResolveAggrToType(e, ext), 0);
  rslvFreeExpr(e);
}

TEST_F(Aggregates, IndexConstraints) {
  // Two open indices, so a valid constraint needs two ranges. One subtype mark alone gives 119.
  AcDeclEntity *open = m.arrayType(p, "Open", {std.integer, std.integer}, std.integer, "array (Integer range <>, Integer range <>) of Integer");
  AcDeclEntity *fixed = constrainedArray("Fixed", std.integer, std.integer);
  ASYMHandle sub = s.symbol(hp, m.subtype(p, "Index", std.integer), ASYM_TYPE);
  // Appends 1 .. 3 to an existing list and hands the same list back, so that it fits in a single
  // return. With Index already in it, the constraint becomes (Index, 1 .. 3).
  auto bounds = [&](RslvAggr *l) {
    lsAdd(l->associations, LS_LAST, rslvCreateCmponAscSimExprSimExpr(lit(1), lit(3)));
    return l;
  };
  const struct {
    const char *what;
    std::function<RslvAggr *()> make;
    AcDeclEntity *type;
    int code;
    // The expected error text. 119 quotes the constraint as written, such as (Index, 3), where the
    // literal 3 is not a range; 120, for an array that is already constrained, leaves the text
    // empty.
    const char *text;
  } cases[] = {
      {"a subtype and a range attribute", [&] { return positional({subtypeMark(sub), rangeAttribute()}); }, open, 0, ""},
      {"a subtype and bounds", [&] { return bounds(positional({subtypeMark(sub)})); }, open, 0, ""},
      {"a single literal", [&] { return positional({subtypeMark(sub), lit(3)}); }, open, 119, "(Index, 3)"},
      {"one range for two indices", [&] { return positional({subtypeMark(sub)}); }, open, 119, "(Index)"},
      {"a constrained array", [&] { return positional({subtypeMark(sub)}); }, fixed, 120, ""},
  };
  for (const auto &c : cases) {
    RslvAggr *l = c.make();
    EXPECT_EQ(rslvResolveIndexConstraintToType(l, c.type), c.code) << c.what;
    EXPECT_STREQ(rslvErrText(), c.text) << c.what;
    rslvFreeAggr(l);
    rslvErrClear();
  }

  // A'Range as a discrete range is resolved through its prefix.
  RslvName *prefix = rslvCreateNameResolved("A", hp, 1, 1, rslvCreateResolved(std.integer, rslv_NullHandle,
                                                                              rslv_NullHandle, nullptr, nullptr, 4, 0.0));
  // One range node serves both calls below. The success against Integer must not make the later
  // check against Boolean pass.
  RslvRng *range = rslvCreateRngName(rslvCreateNameAttr(rslvCreateAttr(prefix, rslvCreateAttrDsgRANGE("Range", 1, 3))));
  EXPECT_EQ(rslvResolveDscrRngNameToType(range, std.integer), 0);
  EXPECT_EQ(rslvResolveDscrRngNameToType(range, std.boolean), 101);
  rslvFreeRng(range);
}

// Matches a constraint such as (8) or (Count | Size => 8) with a list of three discriminants, two
// of which may be left out.
TEST_F(Aggregates, DiscriminantConstraints) {
  // The list owns its entries: the callback frees each RslvDiscrim when the list is destroyed at
  // the end. The cases share it, so resolving a constraint must not use it up.
  LsList *discriminants = lsCBNew([](void *d) { rslvFreeDiscrim(static_cast<RslvDiscrim *>(d)); });
  AcDeclEntity *size = m.object(p, "Size", std.integer), *kind = m.object(p, "Kind", std.boolean);
  AcDeclEntity *count = m.object(p, "Count", std.integer);
  // The last argument tells whether the discriminant has a default. Size has 0 and must be given a
  // value; Kind and Count have 1. So (8) is enough, while (Count => 1) leaves Size open and gives
  // 119.
  lsAdd(discriminants, LS_LAST, rslvCreateDiscrim(memString("Size", "test"), size, size, std.integer, 0));
  lsAdd(discriminants, LS_LAST, rslvCreateDiscrim(memString("Kind", "test"), kind, kind, std.boolean, 1));
  lsAdd(discriminants, LS_LAST, rslvCreateDiscrim(memString("Count", "test"), count, count, std.integer, 1));
  // Builds one association with several choices for one value, for instance Count | Size => 8.
  // That is valid as both are Integer; Size | Kind => 8 mixes Integer with Boolean and gives 128.
  // The names are placed at 4:2, which shows up again in the log.
  auto named = [&](std::initializer_list<const char *> names, RslvExpr *value) {
    LsList *choices = rslvChoiceListNew();
    for (const char *n : names)
      lsAdd(choices, LS_LAST, rslvCreateChoiceSimExpr(rslvCreateExprName(rslvCreateNameSimN(n, hp, 4, 2))));
    return rslvCreateCmponAscChoiceExpr(choices, value);
  };
  auto listOf = [&](std::initializer_list<RslvCmponAsc *> associations) {
    LsList *l = rslvCmponAscListNew();
    for (RslvCmponAsc *a : associations) lsAdd(l, LS_LAST, a);
    return rslvCreateAggr(nullptr, l);
  };
  // A null choice list is what makes an association positional.
  auto pos = [&](RslvExpr *v) { return rslvCreateCmponAscChoiceExpr(nullptr, v); };
  const struct {
    const char *what;
    std::function<RslvAggr *()> make;
    int code;
  } cases[] = {
      {"defaults left out", [&] { return listOf({pos(lit(8))}); }, 0},
      {"by name", [&] { return listOf({named({"Count", "Size"}, lit(8))}); }, 0},
      {"one without default left out", [&] { return listOf({named({"Count"}, lit(1))}); }, 119},
      {"positional after named", [&] { return listOf({named({"Size"}, lit(8)), pos(lit(1))}); }, 119},
      {"a name that is no discriminant", [&] { return listOf({named({"Colour"}, lit(8))}); }, 118},
      {"discriminants of different types", [&] { return listOf({named({"Size", "Kind"}, lit(8))}); }, 128},
      {"a value of another type", [&] { return listOf({pos(typed("F", std.floatType))}); }, 119},
      {"more values than discriminants", [&] { return listOf({pos(lit(1)), pos(lit(2)), pos(lit(3)), pos(lit(4))}); },
       119},
  };
  for (const auto &c : cases) {
    dec.log.clear();
    RslvAggr *l = c.make();
    // Taken before resolving, as the constraint is then still as written. A failed case must
    // report exactly this text.
    char *text = rslvTextJoinAggr(l);
    EXPECT_EQ(rslvResolveDiscrimConstraintToType(l, discriminants), c.code) << c.what;
    EXPECT_STREQ(rslvErrText(), c.code ? text : "") << c.what;
    memFree(text, "test");
    rslvFreeAggr(l);
    rslvErrClear();
  }
  // The loop leaves entries of its last case behind, so the log is emptied again before a single
  // constraint is traced.
  dec.log.clear();
  RslvAggr *l = listOf({named({"Size"}, lit(8))});
  ASSERT_EQ(rslvResolveDiscrimConstraintToType(l, discriminants), 0);
  // The choice name Size is recorded as a reference to the discriminant's declaration, at the
  // position of the name.
  EXPECT_EQ(dec.log, std::vector<std::string>{"decRefAdd P P.Size 4:2 13"});
  rslvFreeAggr(l);
  lsDestroy(discriminants);
}

}  // namespace
