// Expressions required to be of a class of types: parenthesised expressions, overloaded calls
// without actuals settled by the class, names with one or several possible types of the class,
// wrong classes, and the Boolean and Duration tests without package Standard.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/ada/resolve/resolve_fixture.h"

namespace {

using Member = int (*)(RslvExpr *);

// Adds helpers for names whose candidates differ only in result type, so the class asked for is
// the one thing that can settle the call.
struct Classes : ResolveFixture {
  // A call of one of the parameterless functions, written without actuals; its possible types
  // are their result types.
  RslvExpr *call(const char *text, std::initializer_list<ASYMHandle> functions) {
    // The position 2:4 given here is the one the call record at the end of Members has to show.
    RslvName *n = overloaded(text, functions, 2, 4);
    LsList *candidates = static_cast<LsList *>(n->part1);
    for (LsElement *e = candidates->first; e; e = e->next) {
      // An element of a type list points to its own heap cell, and the cell holds the entity
      // pointer. That extra level is why possibleTypes casts to AcDeclEntity ** and dereferences
      // once more.
      AcDeclEntity **cell = static_cast<AcDeclEntity **>(memAlloc(sizeof(AcDeclEntity *), "test"));
      *cell = static_cast<RslvSubprogram *>(e->datum)->resultType;
      // Appending at the end keeps the types in the order of the candidates, which the {i1, i2}
      // expectations in Members rely on.
      lsAdd(n->possibleTypes, LS_LAST, cell);
    }
    return rslvCreateExprName(n);
  }
  // Copies the list out as entity pointers for comparison. A null list gives an empty vector, so
  // an expectation of {} accepts both a missing list and an empty one.
  std::vector<AcDeclEntity *> possibleTypes(LsList *list) {
    std::vector<AcDeclEntity *> out;
    for (LsElement *e = list ? list->first : nullptr; e; e = e->next) out.push_back(*static_cast<AcDeclEntity **>(e->datum));
    return out;
  }
};

// Runs each class test on a freshly built expression and checks the code, the settled type and,
// for some rows, the types still possible. Two fitting candidates give 103, while no fitting
// candidate gives 102.
TEST_F(Classes, Members) {
  AcDeclEntity *g = m.generic(p);
  AcDeclEntity *formalRange = m.formalType(g, "R", 2);
  m.closeFormals(g);
  AcDeclEntity *i1 = m.integerType(p, "I1"), *i2 = m.integerType(p, "I2");
  AcDeclEntity *ref = m.accessType(p, "Ref", std.integer);
  ASYMHandle fInteger = function("F", std.integer), fFloat = function("F", std.floatType);
  ASYMHandle fRange = function("FR", formalRange);
  // Both results of G are integer types, so neither the integer nor the discrete class can choose
  // between them. H has no integer result at all, which separates 102 from 103.
  ASYMHandle g1 = function("G", i1), g2 = function("G", i2);
  ASYMHandle gBoolean = function("H", std.boolean), gFloat = function("H", std.floatType);
  ASYMHandle fRef = function("A", ref), fInt = function("A", std.integer);
  // A parenthesised expression is represented as an aggregate with a single positional operand.
  auto parenthesised = [&](RslvExpr *inner) { return rslvCreateExprAggr(positional({inner}), hp); };
  const struct {
    const char *what;
    Member member;
    // A factory rather than a ready expression, because resolving changes the expression and the
    // loop frees it after its row.
    std::function<RslvExpr *()> make;
    int code;
    AcDeclEntity *resolved;                  // the type of the resolution afterwards, or null for none
    std::vector<AcDeclEntity *> possible;    // the expression's possible types afterwards (checked when
                                             // given or when nothing was resolved)
  } cases[] = {
      {"a parenthesised integer", rslvResolveExprInteger, [&] { return parenthesised(typed("I", std.integer)); }, 0,
       std.integer, {}},
      {"F returning Integer or Float, as an integer", rslvResolveExprInteger,
       [&] { return call("F", {fInteger, fFloat}); }, 0, std.integer, {}},
      {"F returning Integer or Float, as a real", rslvResolveExprReal, [&] { return call("F", {fInteger, fFloat}); },
       0, std.floatType, {}},
      {"a formal range type counts as integer", rslvResolveExprInteger, [&] { return call("FR", {fRange, fFloat}); },
       0, formalRange, {}},
      {"two integer types", rslvResolveExprInteger, [&] { return call("G", {g1, g2}); }, 103, nullptr, {i1, i2}},
      {"two discrete types", rslvResolveExprDiscrete, [&] { return call("G", {g1, g2}); }, 103, nullptr, {i1, i2}},
      {"no integer type", rslvResolveExprInteger, [&] { return call("H", {gBoolean, gFloat}); }, 102, nullptr, {}},
      {"null, discrete", rslvResolveExprDiscrete, [&] { return rslvCreateExprNULL("null", hp); }, 131, nullptr, {}},
      {"null, scalar", rslvResolveExprScalar, [&] { return rslvCreateExprNULL("null", hp); }, 104, nullptr, {}},
      {"a short circuit, scalar", rslvResolveExprScalar,
       [&] { return rslvCreateExprShortCircuitOp(typed("A", std.boolean), typed("B", std.boolean), 1, nullptr); },
       103, nullptr, {}},
      {"Boolean as a condition", rslvResolveExprBoolean, [&] { return typed("B", std.boolean); }, 0, std.boolean, {}},
      {"Boolean as a duration", rslvResolveExprDuration, [&] { return typed("B", std.boolean); }, 132, std.boolean,
       {}},
      {"Duration as a duration", rslvResolveExprDuration, [&] { return typed("D", std.duration); }, 0, std.duration,
       {}},
      {"one access type among the possible ones", rslvResolveExprToTypes, [&] { return call("A", {fRef, fInt}); }, 0,
       ref, {}},
      {"a value of a non-access type", rslvResolveExprToTypes, [&] { return typed("I", std.integer); }, 101,
       std.integer, {}},
      {"the literal null", rslvResolveExprToTypes, [&] { return rslvCreateExprNULL("null", hp); }, 101, nullptr, {}},
      {"an enumeration value, discrete", rslvResolveExprDiscrete, [&] { return typed("B", std.boolean); }, 0,
       std.boolean, {std.boolean}},
  };
  for (const auto &c : cases) {
    RslvExpr *e = c.make();
    EXPECT_EQ(c.member(e), c.code) << c.what;
    if (c.resolved) {
      ASSERT_NE(e->resolution, nullptr) << c.what;
      EXPECT_EQ(e->resolution->type, c.resolved) << c.what;
    }
    // The row "no integer type" expects 102 and no resolution, so its list is compared with {} and
    // must have been emptied. "Boolean as a duration" also fails, but it keeps its resolution and
    // gives no list, so the comparison is skipped.
    if ((c.code != 0 && !c.resolved) || !c.possible.empty()) {
      EXPECT_EQ(possibleTypes(e->possibleTypes), c.possible) << c.what;
    }
    rslvFreeExpr(e);
    // The error code is state of the module, not of the expression, and would otherwise outlast
    // the row.
    rslvErrClear();
  }

  // The formal range type is counted but leaves the name's list; a settled call is recorded.
  dec.log.clear();
  RslvExpr *e = call("FR", {fRange, fFloat});
  ASSERT_EQ(rslvResolveExprInteger(e), 0);
  // Two end states are accepted: no list at all, or a list holding just formalRange. Float
  // remaining in the list fails the check in either case.
  EXPECT_TRUE(static_cast<RslvName *>(e->operand)->possibleTypes == nullptr ||
              possibleTypes(static_cast<RslvName *>(e->operand)->possibleTypes) ==
                  std::vector<AcDeclEntity *>{formalRange});
  EXPECT_EQ(dec.log.back(), "decCallRef P FR null 2:4 0 null");
  rslvFreeExpr(e);
}

// The library is built without package Standard, so the usual fixture can't be used. The test
// therefore starts the resolver itself and ends it, with the lookup cache, by hand.
TEST(ClassesWithoutStandard, BooleanAndDuration) {
  AdaMiniStandard f({.standardUnits = 0});
  rslvInit(f.model.al);
  AcDeclEntity *p = f.model.packageSpec(f.model.unit("p.ads"), "P");
  AcDeclEntity *t = f.model.integerType(p, "T");
  // T is an integer type and so fits neither member. For Duration a plain mismatch gives 132 in
  // the table above, so 115 shows that the missing package is reported ahead of the mismatch.
  for (Member member : {rslvResolveExprBoolean, rslvResolveExprDuration}) {
    RslvExpr *e = rslvCreateExprResolved(memString("X", "test"),
                                         rslvCreateResolved(t, ASYMHandle{}, ASYMHandle{}, nullptr, nullptr, 4, 0.0),
                                         ASYMHandle{});
    EXPECT_EQ(member(e), 115);
    rslvFreeExpr(e);
    rslvErrClear();
  }
  rslv_Finish();
  asymLookupCacheFree();
}

}  // namespace
