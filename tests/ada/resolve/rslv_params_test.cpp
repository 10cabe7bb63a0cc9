// Whether a candidate's profile can take a call's actuals, and type conversions with their operand
// resolved directly, through one possible type, through Integer, Float or Character, or statically.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "base/mem.h"
#include "tests/ada/resolve/resolve_fixture.h"

namespace {

// Tests whether a candidate subprogram's profile accepts an aggregate of actuals, and how a type
// conversion resolves its single operand. The fixture supplies the library entities; pending and
// call add operands whose resolution is left to the code under test. The tables hold functions
// that build the aggregates, so a tree exists only during its own loop turn and is freed there.
// The resolver's error state outlives a call: the profile tests require it to stay zero, and the
// conversion test clears it between rows.
struct Params : ResolveFixture {
  // A name expression whose name a later step will find resolved to type; possible types as given.
  RslvExpr *pending(const char *text, AcDeclEntity *type, std::initializer_list<AcDeclEntity *> possible) {
    RslvName *n = rslvCreateNameSimN(text, hp, 1, 1);
    RslvExpr *e = rslvCreateExprName(n);
    // Set only after the expression exists, because rslvCreateExprName moves a resolution it finds
    // on the name into the expression. Set earlier, the operand would start out resolved and the
    // possible types would not be put to the test.
    n->resolution = rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, 4, 0.0);
    if (!e->possibleTypes) e->possibleTypes = rslv_TypeListNew();
    for (AcDeclEntity *t : possible) {
      // The list stores pointers to heap cells that hold the entity pointer; the address of t
      // itself would dangle once the loop turn ends.
      AcDeclEntity **cell = static_cast<AcDeclEntity **>(memAlloc(sizeof(AcDeclEntity *), "test"));
      *cell = t;
      lsAdd(e->possibleTypes, LS_LAST, cell);
    }
    return e;
  }
  RslvName *call(const char *op, RslvAggr *operands) {
    // Neither a resolution nor a candidate list is given, so the operator has to be found from its
    // text, which includes the quotes.
    RslvName *prefix = rslvCreateNameSubprogram(op, hp, 1, 1, nullptr, nullptr);
    return rslvCreateNameIdxedCmpon(op, hp, 1, 1, nullptr, prefix, operands);
  }
};

TEST_F(Params, CandidateTakesActuals) {
  // Two index types with Character components, so the string literal is refused for the number of
  // dimensions and not for its component type.
  AcDeclEntity *matrix = m.arrayType(p, "Matrix", {std.integer, std.integer}, std.character);
  AcDeclEntity *small = m.subtype(p, "Small", std.integer);
  AcDeclEntity *action = m.incompleteType(p, "Action");
  // Completes the same entity in place, which lets action serve as the type of Run's formal.
  acTySpecAccessProc(m.al, action, 0, nullptr);
  // The fourth item gives a formal a default, as Y has here; the fifth, on V of Base, makes it a
  // T'Base formal.
  ASYMHandle q = procedure("Q", {{"X", std.integer}, {"Y", std.integer, 2, true}});
  ASYMHandle grid = procedure("Grid", {{"M", matrix}});
  ASYMHandle put = procedure("Put", {{"S", std.string}});
  ASYMHandle run = procedure("Run", {{"A", action}});
  ASYMHandle base = procedure("Base", {{"V", std.integer, 2, false, true}});
  ASYMHandle work = procedure("Work", {});
  auto access = [&](const char *prefix) {
    RslvName *n = rslvCreateNameSubprogram(prefix, hp, 1, 1, nullptr, nullptr);
    RslvAttr *a = rslvCreateAttr(n, rslvCreateAttrDsgACCESS("Access", 1, 5));
    return rslvCreateExprName(rslvCreateNameAttr(a));
  };
  // X has no default, so naming only Y is refused, while one positional actual fills X and leaves
  // Y to its default. Names match without regard to case: "y" finds Y, and "X" with "x" counts as
  // one formal named twice.
  const struct {
    const char *what;
    ASYMHandle candidate;
    std::function<RslvAggr *()> make;
    int yes;
  } cases[] = {
      {"one positional, the second defaulted", q, [&] { return actuals({{nullptr, lit(1)}}); }, 1},
      {"both, the second named", q, [&] { return actuals({{nullptr, lit(1)}, {"y", lit(2)}}); }, 1},
      {"only the defaulted one, named", q, [&] { return actuals({{"Y", lit(2)}}); }, 0},
      {"one formal named twice", q, [&] { return actuals({{"X", lit(1)}, {"x", lit(2)}}); }, 0},
      {"a name the candidate lacks", q, [&] { return actuals({{"Z", lit(1)}}); }, 0},
      {"more actuals than formals", q,
       [&] { return actuals({{nullptr, lit(1)}, {nullptr, lit(2)}, {nullptr, string("\"x\"")}}); }, 0},
      {"positional after named", q, [&] { return actuals({{"X", lit(1)}, {nullptr, lit(2)}}); }, 0},
      {"an actual of another type", q, [&] { return actuals({{nullptr, string("\"x\"")}}); }, 0},
      {"a string for a two-dimensional array", grid, [&] { return actuals({{nullptr, string("\"ab\"")}}); }, 0},
      {"a string for String", put, [&] { return actuals({{nullptr, string("\"ab\"")}}); }, 1},
      {"a subprogram's access for an access-to-procedure formal", run,
       [&] { return actuals({{nullptr, access("Work")}}); }, 1},
      {"a T'Base formal by type mark", base, [&] { return actuals({{nullptr, typed("S", small)}}); }, 1},
      {"a T'Base formal, another type", base, [&] { return actuals({{nullptr, typed("B", std.boolean)}}); }, 0},
      {"no actuals, every formal defaulted", work, [&] { return static_cast<RslvAggr *>(nullptr); }, 1},
      {"no actuals, a formal without default", q, [&] { return static_cast<RslvAggr *>(nullptr); }, 0},
  };
  for (const auto &c : cases) {
    RslvAggr *a = c.make();
    EXPECT_EQ(rslvCheckParams(c.candidate, a), c.yes) << c.what;
    // A refusal is an answer and not an error, so the rows expecting 0 must leave both error codes
    // at zero too.
    EXPECT_EQ(rslvErrCode(), 0) << c.what;
    EXPECT_EQ(asymErrGet(), 0) << c.what;
    rslvFreeAggr(a);
  }
}

// An actual naming an unknown entity (its placeholder has no type) fits any formal when asked; the
// rules of number, names and defaults stay.
TEST_F(Params, AnUnknownActualFitsAnyFormalWhenAsked) {
  AcDeclEntity *placeholder = nullptr;
  ASSERT_EQ(acUnknownEntity(m.al, p, memString("Nowhere", "test"), 0, &placeholder), 0);
  acDeclNoPosition(m.al, placeholder);  // among P's declarations, which the store frees
  auto unknown = [&] {
    // Only the declaration is set in the handle, and the resolution has no type. The entity is
    // what tells this actual from the untyped N in the last row.
    const ASYMHandle h{nullptr, nullptr, placeholder};
    return rslvCreateExprResolved(memString("Nowhere", "test"),
                                  rslvCreateResolved(nullptr, h, rslv_NullHandle, nullptr, nullptr, 4, 0.0), hp);
  };
  ASYMHandle q = procedure("Q", {{"X", std.integer}, {"Y", std.integer, 2, true}});
  ASYMHandle put = procedure("Put", {{"S", std.string}});
  // Only the type check is relaxed. With Q the unknown fills X, but the string still fails against
  // Y's Integer; with Put, two actuals for one formal fail on number. The third answer is 1 in
  // both rows, since it depends on the actuals alone.
  const struct {
    const char *what;
    ASYMHandle candidate;
    std::function<RslvAggr *()> make;
    int plain, unknownFits, namesUnknown;  // rslvCheckParams, rslvCheckParamsUnknownFit, rslvAggrNamesUnknown
  } cases[] = {
      {"the unknown actual alone", put, [&] { return actuals({{nullptr, unknown()}}); }, 0, 1, 1},
      {"named, the second defaulted", q, [&] { return actuals({{"X", unknown()}}); }, 0, 1, 1},
      {"beside an actual of the wrong type", q,
       [&] { return actuals({{nullptr, unknown()}, {nullptr, string("\"x\"")}}); }, 0, 0, 1},
      {"more actuals than formals", put, [&] { return actuals({{nullptr, unknown()}, {nullptr, lit(1)}}); }, 0, 0, 1},
      {"a name the candidate lacks", put, [&] { return actuals({{"Z", unknown()}}); }, 0, 0, 1},
      {"no unknown actual: as without", q, [&] { return actuals({{nullptr, lit(1)}}); }, 1, 1, 0},
      {"an untyped actual that names no unknown entity", put,
       [&] { return actuals({{nullptr, typed("N", nullptr)}}); }, 0, 0, 0},
  };
  for (const auto &c : cases) {
    RslvAggr *a = c.make();
    // One aggregate goes through the three calls in turn, so a check that altered it could upset
    // the next answer.
    EXPECT_EQ(rslvCheckParams(c.candidate, a), c.plain) << c.what;
    EXPECT_EQ(rslvCheckParamsUnknownFit(c.candidate, a), c.unknownFits) << c.what;
    EXPECT_EQ(rslvAggrNamesUnknown(a), c.namesUnknown) << c.what;
    EXPECT_EQ(rslvErrCode(), 0) << c.what;
    rslvFreeAggr(a);
  }
}

TEST_F(Params, Conversions) {
  // One target serves the whole table, so a conversion must not free it or use it up; it is
  // released after the loop.
  RslvName *target = rslvCreateNameResolved("Integer", hp, 1, 1,
                                            rslvCreateResolved(std.integer, f.integer, rslv_NullHandle, nullptr,
                                                               nullptr, 4, 0.0));
  auto parenthesised = [&](RslvExpr *inner) {
    // Parentheses are represented as an aggregate with one association; the null choice list makes
    // that association positional.
    LsList *l = rslvCmponAscListNew();
    lsAdd(l, LS_LAST, rslvCreateCmponAscChoiceExpr(nullptr, inner));
    return rslvCreateExprAggr(rslvCreateAggr(nullptr, l), hp);
  };
  // Code 135 answers an aggregate that is not one positional operand, 103 an operand that nothing
  // resolves; the error text is then the aggregate's own text. Among several possible types the
  // order is Integer, Float, Character: {Character, Boolean} offers neither of the first two, so
  // Character is taken.
  const struct {
    const char *what;
    std::function<RslvAggr *()> make;
    int code;
    const char *text;
    int16_t kind;
    double value;
  } cases[] = {
      {"two expressions", [&] { return actuals({{nullptr, lit(1)}, {nullptr, lit(2)}}); }, 135, "(1, 2)", 0, 0},
      {"a named operand", [&] { return actuals({{"X", lit(1)}}); }, 135, "(X =>  1)", 0, 0},
      {"a resolved operand keeps its value", [&] { return actuals({{nullptr, typed("F", std.floatType, 1, 2.5)}}); },
       0, "", 1, 2.5},
      {"one possible type", [&] { return actuals({{nullptr, pending("C", std.character, {std.character})}}); }, 0, "",
       4, 0},
      {"Integer tried first", [&] { return actuals({{nullptr, pending("N", std.integer, {std.integer, std.floatType})}}); },
       0, "", 4, 0},
      {"then Float", [&] { return actuals({{nullptr, pending("N", std.floatType, {std.floatType, std.character})}}); },
       0, "", 4, 0},
      {"then Character",
       [&] { return actuals({{nullptr, pending("N", std.character, {std.character, std.boolean})}}); }, 0, "", 4, 0},
      {"a static universal operand",
       [&] {
         // Evaluated from the literals: 1 + 2 gives the value 3, with static kind 3.
         return actuals({{nullptr, rslvCreateExprName(call("\"+\"", actuals({{nullptr, lit(1)}, {nullptr, lit(2)}})))}});
       },
       0, "", 3, 3},
      {"a parenthesised static operand",
       [&] {
         // The single association has to be unwrapped before 2 * 3 can be evaluated to 6.
         return actuals({{nullptr, parenthesised(rslvCreateExprName(
                                       call("\"*\"", actuals({{nullptr, lit(2)}, {nullptr, lit(3)}}))))}});
       },
       0, "", 3, 6},
      {"nothing resolves the operand",
       [&] { return actuals({{nullptr, rslvCreateExprName(rslvCreateNameSimN("Z", hp, 1, 1))}}); }, 103, "(Z)", 0, 0},
  };
  for (const auto &c : cases) {
    RslvAggr *a = c.make();
    // Starts null so that the failing rows can show that nothing was returned.
    RslvResolved *out = nullptr;
    EXPECT_EQ(rslvConvertType(target, a, &out), c.code) << c.what;
    EXPECT_STREQ(rslvErrText(), c.text) << c.what;
    if (c.code == 0) {
      ASSERT_NE(out, nullptr) << c.what;
      // The result has the target's type whatever the operand's was, but the value is not rounded:
      // Float 2.5 stays 2.5 under Integer.
      EXPECT_EQ(out->type, std.integer) << c.what;
      EXPECT_EQ(out->staticKind, c.kind) << c.what;
      EXPECT_EQ(out->staticValue, c.value) << c.what;
    } else {
      EXPECT_EQ(out, nullptr) << c.what;
    }
    rslvFreeResolved(out);
    rslvFreeAggr(a);
    // The error text stays set after a failure, and the next row that expects an empty text would
    // still see it.
    rslvErrClear();
  }
  rslvFreeName(target);
}

}  // namespace
