// Expressions built by the actions in the parser's order: operators as calls of the predefined
// functions of their name, static values and texts, short circuits, memberships, primaries and
// type marks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ada/library/ac_records.h"
#include "ada/library/al_store.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/debug.h"
#include "base/mem.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

// Views a parser node as a resolver expression. The cast is right only for nodes that are
// expressions; names, ranges, choices and aggregates have types of their own and are cast to those
// where they are used.
RslvExpr *E(ExpNode *n) { return reinterpret_cast<RslvExpr *>(n); }

struct Operators : testing::Test, AdaPackageP {

  // The objects are the operands, and the predefined operators must be declared for their types
  // before an expression uses them, since an operator is resolved by looking up functions of its
  // name. Boolean gets only equality and the logical operators, so there is no "+" or "<" for Flag
  // and F2.
  Operators() {
    for (const char *name : {"A", "B", "X"}) s.symbol(hp, m.object(p, name, std.integer, {2, 4}), ASYM_OBJECT);
    for (const char *name : {"Flag", "F2"}) s.symbol(hp, m.object(p, name, std.boolean, {3, 4}), ASYM_OBJECT);
    const ASYMHandle integer = a.standard.integer, boolean = a.standard.boolean;
    asymDeclareIntegerOps(integer);
    asymDeclareAddingOps(integer);
    asymDeclareMultiplyOps(integer);
    asymDeclareAbsOp(integer);
    asymDeclareEqualityOps(integer);
    asymDeclareRelationalOps(integer);
    asymDeclareExpOp(integer);
    asymDeclareEqualityOps(boolean);
    asymDeclareLogicalOps(boolean);
  }
  // Errors and cached lookups are not held in the fixture and would reach the next test. This body
  // runs before the base classes are destroyed, so the cache is dropped while the analysis it was
  // filled from still exists.
  ~Operators() override {
    expErrClear();
    asymLookupCacheFree();
  }
  // Builds a simple name and turns it into a primary expression. The position is 5, 4 for each
  // name, which is where a test finds a reference made for an operand.
  ExpNode *name(const char *text) {
    ExpNode *n = nullptr, *e = nullptr;
    exp_NameSimN(hp, ASYMHandle{}, 5, 4, text, &n);
    expPriName(n, &e);
    return e;
  }
  ExpNode *literal(const char *text) {
    ExpNode *e = nullptr;
    expPriNumericLiteral(hp, text, &e);
    return e;
  }
  // Makes an Integer expression that is already resolved and has any text the test wants, so the
  // length of an operand's text can be chosen without parsing a name of that length.
  ExpNode *typed(const std::string &text) {
    return reinterpret_cast<ExpNode *>(rslvCreateExprResolved(
        memString(text.c_str(), "test"),
        rslvCreateResolved(std.integer, ASYMHandle{}, ASYMHandle{}, nullptr, nullptr, RSLV_NOT_STATIC, 0.0), hp));
  }
};

// The values are copied out of the expression, because of() frees it before it returns.
struct Result {
  int code;
  std::string text;  // of the expression, or of the error
  AcDeclEntity *type;
  int16_t staticKind;
  double value;
};

// The action's code and its result read after the call (out is its out argument).
Result of(int code, ExpNode **out) {
  // The action runs while the arguments are evaluated, and their order is not fixed in C++. Taking
  // the address of out and reading it here, in the body, makes sure that the value is the one the
  // action has written.
  RslvExpr *e = E(*out);
  // The error text must be read before expErrClear below. On success an expression without a text
  // shows as "<null>", so a comparison fails with a readable value.
  Result r{code, code ? expErrText() : (e && e->text ? e->text : "<null>"), nullptr, 0, 0.0};
  if (e && e->resolution) {
    r.type = e->resolution->type;
    r.staticKind = e->resolution->staticKind;
    r.value = e->resolution->staticValue;
  }
  // The expression is gone after this, but the caller's out is not reset. After a success it must
  // not be used again; after a failure a test may check that the action itself left it null.
  rslvFreeExpr(e);
  expErrClear();
  return r;
}

TEST_F(Operators, BinaryOperatorsAreCallsWithTheirTextsAndStaticValues) {
  ExpNode *out = nullptr;
  // A and B are variables, so the sum has a type but no static value. The literals below are
  // folded: 2 * 3 gives 6, and 2 to the power 10 gives 1024.
  Result r = of(expSimExprBinaryAddOpTerm(hp, 5, 6, name("A"), "+", name("B"), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.text, "A + B");
  EXPECT_EQ(r.type, std.integer);
  EXPECT_EQ(r.staticKind, RSLV_NOT_STATIC);
  r = of(expTermTermMulOpFactor(hp, 5, 6, literal("2"), "*", literal("3"), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.text, "2 * 3");
  EXPECT_EQ(r.staticKind, RSLV_STATIC_INTEGER);
  EXPECT_EQ(r.value, 6);
  r = of(expFactorPriEXPPri(hp, 5, 6, literal("2"), literal("10"), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.value, 1024);
  r = of(expRelSimExprRelOpSimExpr(hp, 5, 6, name("A"), "/=", name("B"), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.text, "A /= B");  // through "=", written as it stands
  EXPECT_EQ(r.type, std.boolean);
  // No "=" takes an Integer and a Boolean. The error names the operator as it was written, "/=",
  // although the lookup goes through "=".
  r = of(expRelSimExprRelOpSimExpr(hp, 5, 6, name("A"), "/=", name("Flag"), &out), &out);
  EXPECT_EQ(r.code, 105);
  EXPECT_EQ(r.text, "/=");
  EXPECT_EQ(out, nullptr);
}

// The limit lies between 500 and 501 characters. An operand of 500 is still joined with the
// operator and the other operand; one of 501 becomes the text of the whole expression by itself.
// When both operands are too long, the left one is kept, which the added L makes visible.
TEST_F(Operators, LongOperandTextsAreTakenOverNotCopied) {
  const std::string five00(500, 'l'), five01(501, 'm');
  ExpNode *out = nullptr;
  Result r = of(expSimExprBinaryAddOpTerm(hp, 5, 6, typed(five00), "+", name("B"), &out), &out);
  EXPECT_EQ(r.text, five00 + " + B");
  r = of(expSimExprBinaryAddOpTerm(hp, 5, 6, name("A"), "+", typed(five01), &out), &out);
  EXPECT_EQ(r.text, five01);
  r = of(expSimExprBinaryAddOpTerm(hp, 5, 6, typed(five01 + "L"), "+", typed(five01), &out), &out);
  EXPECT_EQ(r.text, five01 + "L");  // the left one first
}

// A sign before a literal is folded into it: the text is "-5" without a blank, and a plus sign
// disappears. Before a name the operator stays an operator, and its text has a blank, as in "- X".
TEST_F(Operators, UnaryOperatorsAndSignedLiterals) {
  ExpNode *out = nullptr;
  Result r = of(expSimExprUnaryAddOpTerm(hp, 5, 4, "-", literal("5"), &out), &out);
  EXPECT_EQ(r.text, "-5");
  EXPECT_EQ(r.value, -5);
  r = of(expSimExprUnaryAddOpTerm(hp, 5, 4, "+", literal("5"), &out), &out);
  EXPECT_EQ(r.text, "5");
  EXPECT_EQ(r.value, 5);
  r = of(expSimExprUnaryAddOpTerm(hp, 5, 4, "-", name("X"), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.text, "- X");
  EXPECT_EQ(r.type, std.integer);
  r = of(expFactorNOTPri(hp, 5, 4, name("Flag"), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.text, "NOT Flag");
  EXPECT_EQ(r.type, std.boolean);
  r = of(expFactorABSPri(hp, 5, 4, name("A"), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.type, std.integer);
}

TEST_F(Operators, ShortCircuitsAndMemberships) {
  ExpNode *out = nullptr;
  Result r = of(exp_ExprExprANDTHENRel(hp, 5, 9, name("Flag"), name("F2"), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.text, "Flag and then F2");
  EXPECT_EQ(r.type, std.boolean);
  // The left operand is not boolean, so the error carries that operand's text and not the text of
  // the whole expression.
  r = of(exp_ExprExprANDTHENRel(hp, 5, 9, name("A"), name("Flag"), &out), &out);
  EXPECT_EQ(r.code, 129);
  EXPECT_EQ(r.text, "A");
  EXPECT_EQ(out, nullptr);
  RslvRng *range = rslvCreateRngSimExprSimExpr(E(literal("1")), E(literal("10")));
  // The argument 1 asks for the negated test, and the text then reads "not in"; 0 gives the plain
  // "in".
  r = of(expRelSimExprINRng(name("X"), 1, reinterpret_cast<ExpNode *>(range), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.text, "X not in range 1 .. 10");
  EXPECT_EQ(r.type, std.boolean);
  ExpNode *integerName = nullptr;
  exp_NameSimN(hp, ASYMHandle{}, 6, 9, "Integer", &integerName);
  range = rslvCreateRngName(reinterpret_cast<RslvName *>(integerName));
  r = of(expRelSimExprINRng(name("X"), 0, reinterpret_cast<ExpNode *>(range), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.text, "X in range Integer");
  // The name is built directly and not resolved, so the range has no type to test X against, and
  // the membership fails with 156.
  range = rslvCreateRngName(rslvCreateNameSimN("Nothing", hp, 7, 9));
  r = of(expRelSimExprINRng(name("X"), 0, reinterpret_cast<ExpNode *>(range), &out), &out);
  EXPECT_EQ(r.code, 156);
}

TEST_F(Operators, PrimariesAndTypeMarks) {
  ExpNode *out = nullptr;
  // (X): X itself, its text in parentheses.
  RslvAggr *paren = exp_AggrFromExpr(E(name("X")));
  Result r = of(expPriAggr(hp, reinterpret_cast<ExpNode *>(paren), &out), &out);
  EXPECT_EQ(r.text, "(X)");
  EXPECT_EQ(r.type, std.integer);
  // An aggregate without any element gives no expression, but this is not an error.
  EXPECT_EQ(expPriAggr(hp, reinterpret_cast<ExpNode *>(exp_AggrCreate(nullptr)), &out), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(expPriNULL(hp, "null", &out), 0);
  EXPECT_EQ(E(out)->kind, 3);
  rslvFreeExpr(E(out));
  // An unresolved "null" is refused here with 187, and no expression is handed on.
  EXPECT_EQ(expPriResolvedExpr(reinterpret_cast<ExpNode *>(rslvCreateExprNULL("null", hp)), &out), 187);
  EXPECT_EQ(out, nullptr);
  expErrClear();

  ExpNode *mark = nullptr, *n = nullptr;
  exp_NameSimN(hp, ASYMHandle{}, 8, 4, "A", &n);
  // A is an object and not a type. Besides the error the action still returns a mark, whose entity
  // is of the kind AC_UNKNOWN, so the caller can go on with it and has to free it even after a
  // failure.
  EXPECT_EQ(expTyMkResolve(n, &mark), 117);
  EXPECT_STREQ(expErrText(), "A");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(reinterpret_cast<RslvName *>(mark)->resolution->entity.declaration->kind, AC_UNKNOWN);
  rslvFreeName(reinterpret_cast<RslvName *>(mark));
  exp_NameSimN(hp, ASYMHandle{}, 8, 4, "Integer", &n);
  EXPECT_EQ(expTyMkResolve(n, &mark), 0);
  EXPECT_EQ(reinterpret_cast<RslvName *>(mark)->resolution->entity.declaration, std.integer);
  rslvFreeName(reinterpret_cast<RslvName *>(mark));
  // A null name also gives a mark, with an empty text and the undefined type, and without an
  // error.
  EXPECT_EQ(expTyMkResolve(nullptr, &mark), 0);
  ASSERT_NE(mark, nullptr);
  EXPECT_STREQ(reinterpret_cast<RslvName *>(mark)->text, "");
  EXPECT_EQ(reinterpret_cast<RslvName *>(mark)->resolution->entity.declaration, std.undefinedType);
  rslvFreeName(reinterpret_cast<RslvName *>(mark));
}

TEST_F(Operators, AggregatesCollapseDoubleParentheses) {
  // ((X)): the aggregate of (X) whose element reads (X).
  LsList *innerList = nullptr;
  lsCreate(&innerList);
  ExpNode *association = nullptr;
  expCmponAscChoiceExpr(nullptr, name("X"), &association);
  lsAdd(innerList, LS_LAST, association);
  ExpNode *inner = nullptr;
  expAggrCreate(nullptr, innerList, &inner);
  // The list itself stays the caller's and is destroyed here, while the aggregate made from it is
  // still used below. The same holds for the outer list.
  lsDestroy(innerList);
  ExpNode *innerExpr = reinterpret_cast<ExpNode *>(rslvCreateExprAggr(reinterpret_cast<RslvAggr *>(inner), hp));
  LsList *outerList = nullptr;
  lsCreate(&outerList);
  expCmponAscChoiceExpr(nullptr, innerExpr, &association);
  lsAdd(outerList, LS_LAST, association);
  ExpNode *outer = nullptr;
  EXPECT_EQ(expAggrCreate(nullptr, outerList, &outer), 0);
  lsDestroy(outerList);
  auto *aggregate = reinterpret_cast<RslvAggr *>(outer);
  ASSERT_NE(aggregate, nullptr);
  // The inner aggregate became an element of the outer one with the text "(X)". Joining the text
  // of the outer aggregate adds its own pair of parentheses, which gives "((X))".
  ASSERT_EQ(lsCount(aggregate->associations), 1);
  auto *element = static_cast<RslvCmponAsc *>(aggregate->associations->first->datum);
  EXPECT_STREQ(static_cast<RslvExpr *>(element->part2)->text, "(X)");
  char *text = rslvTextJoinAggr(aggregate);
  EXPECT_STREQ(text, "((X))");
  // The joined text is allocated for the caller, who has to free it; the aggregate is released
  // separately.
  memFree(text, "test");
  rslvFreeAggr(aggregate);
}

}  // namespace

namespace {

// Gives the bare name without making it a primary, because the actions for type marks take a name.
// The position 9, 6 comes back in the reference that the allocator test expects.
ExpNode *typeName(AdaAnalysis &, ASYMHandle context, const char *text) {  // with the analysis running
  ExpNode *n = nullptr;
  exp_NameSimN(context, ASYMHandle{}, 9, 6, text, &n);
  return n;
}

// Copies the joined text into a string, so that the allocated one can be freed here and the tests
// need not do it. The aggregate still belongs to the caller.
std::string aggregateText(ExpNode *aggregate) {
  char *t = rslvTextJoinAggr(reinterpret_cast<RslvAggr *>(aggregate));
  std::string text = t ? t : "<null>";
  memFree(t, "test");
  return text;
}

TEST_F(Operators, AggregatesChoicesAndRanges) {
  LsList *none = nullptr;
  lsCreate(&none);
  ExpNode *aggregate = nullptr;
  // An empty list means a null record, alone or as the extension of X. The same list serves both
  // calls, as the action does not take the list itself.
  EXPECT_EQ(expAggrCreate(nullptr, none, &aggregate), 0);
  EXPECT_EQ(aggregateText(aggregate), "(null record)");
  rslvFreeAggr(reinterpret_cast<RslvAggr *>(aggregate));
  EXPECT_EQ(expAggrCreate(name("X"), none, &aggregate), 0);
  EXPECT_EQ(aggregateText(aggregate), "(X with null record)");
  rslvFreeAggr(reinterpret_cast<RslvAggr *>(aggregate));
  lsDestroy(none);

  ExpNode *out = nullptr;
  EXPECT_EQ(expChoiceSimExprSimExpr(literal("1"), literal("10"), &out), 0);  // both universal: no error
  ASSERT_NE(out, nullptr);
  rslvFreeChoice(reinterpret_cast<RslvChoice *>(out));
  // The bounds share no type: 1 is a universal integer and Flag is Boolean. The error text is the
  // whole range and not one of its bounds.
  EXPECT_EQ(expChoiceSimExprSimExpr(literal("1"), name("Flag"), &out), 132);
  EXPECT_STREQ(expErrText(), "1 .. Flag");
  EXPECT_EQ(out, nullptr);
  // Makes a new range for each use, because the action it is given to takes the node over and the
  // test does not free it.
  auto oneToTwo = [&] {
    ExpNode *range = nullptr;
    expRngSimExprSimExpr(literal("1"), literal("2"), &range);
    return range;
  };
  EXPECT_EQ(expChoiceNameRngC(typeName(a, hp, "Integer"), oneToTwo(), &out), 0);
  ASSERT_NE(out, nullptr);
  rslvFreeChoice(reinterpret_cast<RslvChoice *>(out));
  // A is an object, so it cannot be constrained like a type; the association is refused with the
  // code 117 that a wrong type mark gives.
  EXPECT_EQ(expCmponAscNameRngC(typeName(a, hp, "A"), oneToTwo(), &out), 117);
  EXPECT_STREQ(expErrText(), "A");
  EXPECT_EQ(out, nullptr);

  EXPECT_EQ(expRngName(typeName(a, hp, "X"), &out), 156);
  EXPECT_STREQ(expErrText(), "X");
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(expRngName(typeName(a, hp, "Integer"), &out), 0);
  ExpNode *constraint = nullptr;
  // The constraint takes the range over, so only the constraint is freed afterwards. Its text is
  // the word range before that of the range itself.
  EXPECT_EQ(expRngCRANGERng(out, &constraint), 0);
  EXPECT_STREQ(reinterpret_cast<RslvRng *>(constraint)->text, "range Integer");
  rslvFreeRng(reinterpret_cast<RslvRng *>(constraint));
  EXPECT_EQ(expRngSimExprSimExpr(name("A"), literal("10"), &out), 0);
  EXPECT_STREQ(reinterpret_cast<RslvRng *>(out)->text, "A .. 10");
  rslvFreeRng(reinterpret_cast<RslvRng *>(out));
  EXPECT_EQ(expRngSimExpr(name("B"), &out), 0);  // one simple expression: a range given by a resolved name
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(reinterpret_cast<RslvRng *>(out)->kind, 1);
  rslvFreeRng(reinterpret_cast<RslvRng *>(out));
  expErrClear();
}

TEST_F(Operators, QualifiedExpressionsAndAllocators) {
  ExpNode *out = nullptr;
  RslvAggr *five = exp_AggrFromExpr(E(literal("5")));
  Result r = of(expQualifiedExprPrefixAggr(typeName(a, hp, "Integer"), reinterpret_cast<ExpNode *>(five), &out),
                &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.text, "Integer'(5)");
  EXPECT_EQ(r.type, std.integer);
  r = of(expAllocNEWSubtype(hp, typeName(a, hp, "Integer"), nullptr, &out), &out);
  EXPECT_EQ(r.code, 0);
  // Without a constraint the text keeps the blank that would have separated it from the type.
  EXPECT_EQ(r.text, "new Integer ");
  // The reference to the type is recorded for P at the position of the type's name, 9, 6. It is
  // the newest one, hence back().
  EXPECT_EQ(a.pendingRefs(p).back(), (AdaPendingRef{"Ada Ref", "P", "Standard.Integer", 9, 6}));
  r = of(expAllocNEWSubtype(hp, typeName(a, hp, "A"), nullptr, &out), &out);
  EXPECT_EQ(r.code, 117);
  EXPECT_EQ(r.text, "A");
  // A missing subtype gives no expression and no error, so a failure met earlier is not reported
  // twice.
  EXPECT_EQ(expAllocNEWSubtype(hp, nullptr, nullptr, &out), 0);
  EXPECT_EQ(out, nullptr);
}

}  // namespace

namespace {

TEST_F(Operators, TheTraceSwitchDumpsWhatEachLookupFound) {
  ExpNode *out = nullptr;
  testing::internal::CaptureStdout();
  rslvFreeExpr(E([&] {
    expSimExprBinaryAddOpTerm(hp, 5, 6, name("A"), "+", name("B"), &out);
    return out;
  }()));
  // With the switch off the operator must print nothing; this is the counterpart of the check
  // after it is turned on.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  char program[] = "test", flag[] = "-DEBUG", on[] = "expbinop:trace=on", off[] = "expbinop:trace=off";
  char *argv[] = {program, flag, on, nullptr};
  int argc = 3;
  debugArgs(&argc, argv);
  // The same sum has been resolved once already. Emptying the cache makes the second run look up
  // its operator again, so that there is a lookup to dump.
  asymLookupCacheFree();
  testing::internal::CaptureStdout();
  expSimExprBinaryAddOpTerm(hp, 5, 6, name("A"), "+", name("B"), &out);
  rslvFreeExpr(E(out));
  EXPECT_NE(testing::internal::GetCapturedStdout(), "");
  // The switch is turned off for the tests that follow, since it is not part of the fixture.
  char *argv2[] = {program, flag, off, nullptr};
  argc = 3;
  debugArgs(&argc, argv2);
}

}  // namespace

namespace {

TEST_F(Operators, AggregatesOfArraysAndConstraintsOfAllocators) {
  AcDeclEntity *pair = m.arrayType(p, "Pair", {std.integer}, std.integer, "array (1 .. 2) of Integer", {12, 9});
  s.symbol(hp, pair, ASYM_TYPE);
  AcDeclEntity *rec = m.recordType(p, "Rec", false, false, {13, 9});
  m.discriminant(rec, "D", std.integer, {13, 14});
  s.symbol(hp, rec, ASYM_TYPE);
  ExpNode *out = nullptr;
  // The first element makes the aggregate and the second is added to it, which gives (1, 2). The
  // qualified expression takes its type from Pair, not from the elements.
  RslvAggr *values = exp_AggrFromExpr(E(literal("1")));
  exp_AggrExprAdd(values, E(literal("2")));
  Result r = of(expQualifiedExprPrefixAggr(typeName(a, hp, "Pair"), reinterpret_cast<ExpNode *>(values), &out),
                &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.text, "Pair'(1, 2)");
  EXPECT_EQ(r.type, pair);

  LsList *choices = nullptr;
  expChoiceListCreate(&choices);
  ExpNode *choiceName = nullptr, *choiceExpr = nullptr, *choice = nullptr, *association = nullptr;
  // D is a discriminant of Rec and has no symbol in the scope of P, so it goes through the action
  // for a name before an arrow. The name then becomes an expression, a choice, the only member of
  // the choice list and at last the left side of the association.
  expNameSimNArrow(hp, 14, 14, "D", &choiceName);
  expPriName(choiceName, &choiceExpr);
  expChoiceSimExpr(choiceExpr, &choice);
  lsAdd(choices, LS_LAST, choice);
  expCmponAscChoiceExpr(choices, literal("3"), &association);
  RslvAggr *constraint = exp_AggrCreate(nullptr);
  exp_AggrCmponAscAdd(constraint, association);
  r = of(expAllocNEWSubtype(hp, typeName(a, hp, "Rec"), reinterpret_cast<ExpNode *>(constraint), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.text, "new Rec (D =>  3)");  // the association text as the resolver builds it
  EXPECT_EQ(r.type, rec);
}

}  // namespace

namespace {

// The fixture package of the expression rows: besides A, B, X, Flag and F2, an enumeration Color
// (Red, Green, Blue) with a subtype, task objects T1 and T2 (a task type has no "="), a record Rec
// with an Integer discriminant D and an object RO of it, an unconstrained array Arr of Integer, a
// type T of two Integers, an access type to Arr and an incomplete type.
struct Expressions : Operators {
  // These members are set up after the Operators constructor and before the body of the
  // constructor below, in the order they stand. That order matters where one uses another: Shade
  // needs Color, D needs Rec, and Arr_Ptr needs Arr.
  AcDeclEntity *color = m.enumType(p, "Color", {"Red", "Green", "Blue"}, {20, 9});
  ASYMHandle hcolor = s.symbol(hp, color, ASYM_TYPE);
  AcDeclEntity *shade = m.subtype(p, "Shade", color, {21, 12});
  AcDeclEntity *taskType = m.taskSpec(p, "Worker", true, {22, 14});
  AcDeclEntity *rec = m.recordType(p, "Rec", false, false, {23, 9});
  AcDeclEntity *d = m.discriminant(rec, "D", std.integer, {23, 14});
  AcDeclEntity *arr = m.arrayType(p, "Arr", {std.integer}, std.integer, "array (Integer range <>) of Integer",
                                  {24, 9});
  AcDeclEntity *t = m.arrayType(p, "T", {std.integer}, std.integer, "array (1 .. 2) of Integer", {25, 9});
  AcDeclEntity *toArr = m.accessType(p, "Arr_Ptr", arr, {26, 9});

  Expressions() {
    LsList *literals = nullptr;
    alEnumLiterals(a.al, color, &literals);
    for (LsElement *e = literals->first; e; e = e->next) {
      auto *literal = static_cast<AcDeclEntity *>(e->datum);
      // An enumeration literal is looked up like a function without parameters that returns its
      // type, so Red, Green and Blue are declared as predefined functions of Color.
      asymDeclarePredefFunc(hp, literal->name, hcolor, literal);
    }
    alListFree(a.al, literals);
    asymDeclareEqualityOps(hcolor);
    s.symbol(hp, shade, ASYM_TYPE);
    // The task type gets a scope but no equality operators, which the row comparing T1 with T2
    // depends on.
    s.scope(hp, taskType, ASYM_TASK_TYPE);
    ASYMHandle object{};
    for (const char *name : {"T1", "T2"}) asymObjectSymByType(hp, name, m.object(p, name, taskType), taskType, &object);
    s.symbol(hp, rec, ASYM_TYPE);
    s.symbol(hp, m.object(p, "RO", rec, {23, 30}), ASYM_OBJECT);
    for (AcDeclEntity *type : {arr, t, toArr}) s.symbol(hp, type, ASYM_TYPE);
    // Needed by the row that joins two string literals; no other operator is declared for String
    // here.
    asymDeclareConcatOp(a.standard.string, std.character);
  }
  ExpNode *mark(const char *text) {
    ExpNode *n = nullptr;
    exp_NameSimN(hp, ASYMHandle{}, 9, 6, text, &n);
    return n;
  }
  // A string literal and an operator symbol look the same in Ada, so the literal goes through the
  // action for operator symbols, with its quotes, before it becomes a primary.
  ExpNode *string(const char *quoted) {
    ExpNode *n = nullptr, *e = nullptr;
    expNameOpSymbol(hp, 5, 8, quoted, &n);
    expPriName(n, &e);
    return e;
  }
  ExpNode *range(ExpNode *low, ExpNode *high) {
    ExpNode *r = nullptr;
    expRngSimExprSimExpr(low, high, &r);
    return r;
  }
  ExpNode *positional(std::initializer_list<ExpNode *> values) {
    RslvAggr *aggregate = exp_AggrCreate(nullptr);
    for (ExpNode *v : values) exp_AggrExprAdd(aggregate, E(v));
    return reinterpret_cast<ExpNode *>(aggregate);
  }
  // The targets of the references an expression's resolution holds, in order.
  static std::vector<std::string> refTargets(RslvExpr *e) {
    std::vector<std::string> out;
    // Each element points to a pointer to the reference, hence the double indirection below. A
    // reference without a named target yields "?" and not a gap, so the positions of the others
    // stay right.
    for (LsElement *c = e && e->resolution && e->resolution->references ? e->resolution->references->first : nullptr;
         c; c = c->next) {
      const AcDeclRef *ref = *static_cast<AcDeclRef **>(c->datum);
      out.push_back(ref && ref->target && ref->target->longName ? ref->target->longName : "?");
    }
    return out;
  }
};

TEST_F(Expressions, BinaryOperatorRows) {
  // Three user-defined "-" of one profile in P: the first is kept, the call is not ambiguous.
  std::vector<AcDeclEntity *> minus;
  // The three functions differ only in their source line, 30 to 32. With equal profiles none of
  // them fits the call better than the others.
  for (int i = 0; i < 3; i++) {
    AcDeclEntity *f = m.functionSpec(p, "\"-\"", std.integer, {uint16_t(30 + i), 13});
    m.param(f, "L", std.integer, 2, "Integer", {uint16_t(30 + i), 20});
    m.param(f, "R", std.integer, 2, "Integer", {uint16_t(30 + i), 30});
    s.subprogram(hp, f, ASYM_FUNCTION);
    minus.push_back(f);
  }
  // Two "rem" of one result type that both take A rem 3, one of them with a root_integer parameter.
  AcDeclEntity *remPlain = m.functionSpec(p, "\"rem\"", std.integer, {34, 13});
  m.param(remPlain, "L", std.integer, 2, "Integer", {34, 20});
  m.param(remPlain, "R", std.integer, 2, "Integer", {34, 30});
  // Its right parameter is root_integer, where remPlain has Integer. Both accept the literal 3, so
  // without a preference the call would have two equal candidates.
  AcDeclEntity *remRoot = m.functionSpec(p, "\"rem\"", std.integer, {35, 13});
  m.param(remRoot, "L", std.integer, 2, "Integer", {35, 20});
  m.param(remRoot, "R", std.rootInteger, 2, "root_integer", {35, 30});
  for (AcDeclEntity *f : {remPlain, remRoot}) s.subprogram(hp, f, ASYM_FUNCTION);

  ExpNode *out = nullptr;
  Result r = of(expRelSimExprRelOpSimExpr(hp, 5, 6, name("T1"), "/=", name("T2"), &out), &out);
  EXPECT_EQ(r.code, 105) << "no \"=\" of a task type";
  EXPECT_EQ(r.text, "/=");

  r = of(expSimExprBinaryAddOpTerm(hp, 5, 6, name("A"), "-", name("B"), &out), &out);
  EXPECT_EQ(r.code, 0) << "conforming candidates keep the first";
  EXPECT_EQ(r.type, std.integer);

  r = of(expTermTermMulOpFactor(hp, 5, 6, name("A"), "rem", literal("3"), &out), &out);
  EXPECT_EQ(r.code, 0) << "the candidate with a root_integer parameter is preferred";
  EXPECT_EQ(r.type, std.integer);

  // xor has one visible declaration (Boolean's): taken without its profile checked, so even Integer
  // actuals make a call of it (where a check would have left no candidate).
  r = of(expExprExprXORRel(hp, 5, 6, name("A"), name("B"), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.type, std.boolean);

  // "ab" & "cd": the static string of both.
  ExpNode *concat = nullptr;
  // The call is not passed to of(), because that result has no field for the string value and the
  // expression would be freed before it could be read.
  EXPECT_EQ(expSimExprBinaryAddOpTerm(hp, 5, 6, string("\"ab\""), "&", string("\"cd\""), &concat), 0);
  ASSERT_NE(concat, nullptr);
  ASSERT_NE(E(concat)->resolution, nullptr);
  EXPECT_STREQ(E(concat)->resolution->stringValue, "abcd");
  rslvFreeExpr(E(concat));

  // An unresolved simple name as an operand: Integer without unknown entities, else an unknown
  // entity referenced from the context, before the operator is looked up.
  expUnknownEntitiesOff();
  r = of(expSimExprBinaryAddOpTerm(hp, 5, 6, name("Elsewhere"), "+", name("B"), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.type, std.integer);
  // The name is made while unknown entities are off, so it stays unresolved. They are turned on
  // only afterwards, which leaves it to the operator's action to make the entity.
  ExpNode *unresolved = name("Nowhere");
  expUnknownEntitiesOn();
  of(expSimExprBinaryAddOpTerm(hp, 5, 6, unresolved, "+", name("B"), &out), &out);
  // The result of the sum does not matter here, only the reference. It is expected at 5, 4, the
  // position of the operand, and not at 5, 6, that of the operator.
  bool referenced = false;
  for (const AdaPendingRef &ref : a.pendingRefs(p))
    referenced = referenced || (ref.to == "Nowhere" && ref.line == 5 && ref.column == 4);
  EXPECT_TRUE(referenced);
}

TEST_F(Expressions, AnOperatorCallHoldsItsOperandsReferencesInOrder) {
  ExpNode *ab = nullptr, *abx = nullptr;
  ASSERT_EQ(expSimExprBinaryAddOpTerm(hp, 5, 6, name("A"), "+", name("B"), &ab), 0);
  // The first sum becomes the left operand of the second and belongs to it from here on, so only
  // abx is freed at the end.
  ASSERT_EQ(expSimExprBinaryAddOpTerm(hp, 5, 10, ab, "+", name("X"), &abx), 0);
  ASSERT_NE(abx, nullptr);
  // Only the three objects are kept, so references to anything else, such as an operator, do not
  // disturb the comparison. The remaining order is that of the source, from the inner sum
  // outwards.
  std::vector<std::string> targets;
  for (const std::string &target : refTargets(E(abx)))
    if (target == "P.A" || target == "P.B" || target == "P.X") targets.push_back(target);
  EXPECT_EQ(targets, (std::vector<std::string>{"P.A", "P.B", "P.X"}));
  rslvFreeExpr(E(abx));
}

TEST_F(Expressions, TheUniversalShortcutOfUnaryOperators) {
  ExpNode *out = nullptr;
  // The operand is a universal literal, so its value is computed directly. No function is looked
  // up: the resolution has no declaration, and the static value is 5.
  ASSERT_EQ(expFactorABSPri(hp, 5, 4, literal("5"), &out), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_NE(E(out)->kind, 7) << "no call";
  ASSERT_NE(E(out)->resolution, nullptr);
  EXPECT_EQ(E(out)->resolution->entity.declaration, nullptr);
  EXPECT_EQ(E(out)->resolution->staticValue, 5);
  EXPECT_STREQ(E(out)->text, "ABS 5");
  rslvFreeExpr(E(out));
}

TEST_F(Expressions, ShortCircuitAndMembershipRows) {
  // An aggregate passes for boolean until its type is known, but shares no type with Flag.
  ExpNode *out = nullptr, *pair = nullptr;
  // The pair is built anew for the second half, because the first call has taken it over. It is
  // tried on both sides of an operator; the error is 132 for a missing common type and not 129 for
  // an operand that is not boolean.
  expPriAggr(hp, positional({literal("1"), literal("2")}), &pair);
  Result r = of(exp_ExprExprANDTHENRel(hp, 5, 9, name("Flag"), pair, &out), &out);
  EXPECT_EQ(r.code, 132);
  EXPECT_EQ(r.text, "Flag and then (1, 2)");
  expPriAggr(hp, positional({literal("1"), literal("2")}), &pair);
  r = of(exp_ExprExprORELSERel(hp, 5, 9, pair, name("F2"), &out), &out);
  EXPECT_EQ(r.code, 132);
  EXPECT_EQ(r.text, "(1, 2) or else F2");

  ExpNode *colorRange = nullptr;
  expRngName(mark("Color"), &colorRange);
  // The range is resolved, but its type Color does not fit the Integer X. The error text is the
  // tested expression, not the range.
  r = of(expRelSimExprINRng(name("X"), 0, colorRange, &out), &out);
  EXPECT_EQ(r.code, 132);
  EXPECT_EQ(r.text, "X");

  // Unknown entities are off only while the name is made, which leaves it without a resolution;
  // the membership then runs with the default setting.
  expUnknownEntitiesOff();
  RslvRng *nowhere = rslvCreateRngName(reinterpret_cast<RslvName *>(mark("Nowhere")));
  expUnknownEntitiesOn();
  r = of(expRelSimExprINRng(name("X"), 0, reinterpret_cast<ExpNode *>(nowhere), &out), &out);
  EXPECT_EQ(r.code, 156);
}

TEST_F(Expressions, TypeMarksOfUnknownNames) {
  expUnknownEntitiesOff();
  // Made while unknown entities are off, so the mark arrives unresolved and gives 105, where a
  // name known to be no type gives 117. The mark returned still has an unknown entity, named after
  // the text.
  ExpNode *n = mark("Nothing");
  expUnknownEntitiesOn();
  ExpNode *out = nullptr;
  EXPECT_EQ(expTyMkResolve(n, &out), 105);
  EXPECT_STREQ(expErrText(), "Nothing");
  ASSERT_NE(out, nullptr);
  ASSERT_NE(reinterpret_cast<RslvName *>(out)->resolution, nullptr);
  AcDeclEntity *unknown = reinterpret_cast<RslvName *>(out)->resolution->entity.declaration;
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->kind, AC_UNKNOWN);
  EXPECT_STREQ(unknown->name, "Nothing");
  rslvFreeName(reinterpret_cast<RslvName *>(out));
  expErrClear();
}

TEST_F(Expressions, AggregateAndChoiceRows) {
  // The nodes are built by a function when the row's turn comes, so each aggregate is made,
  // compared and freed before the next one exists.
  struct Row {
    const char *what;
    std::function<ExpNode *()> make;
    const char *text;
  };
  auto association = [&](LsList *choices, ExpNode *value) {
    ExpNode *asc = nullptr;
    expCmponAscChoiceExpr(choices, value, &asc);
    return asc;
  };
  auto choices = [&](std::initializer_list<ExpNode *> each) {
    LsList *list = nullptr;
    expChoiceListCreate(&list);
    for (ExpNode *c : each) lsAdd(list, LS_LAST, c);
    return list;
  };
  auto choice = [&](ExpNode *value) {
    ExpNode *c = nullptr;
    expChoiceSimExpr(value, &c);
    return c;
  };
  auto others = [&] {
    ExpNode *c = nullptr;
    expChoiceOthers(&c);
    return c;
  };
  auto aggregate = [&](std::initializer_list<ExpNode *> associations) {
    LsList *list = nullptr;
    lsCreate(&list);
    for (ExpNode *asc : associations) lsAdd(list, LS_LAST, asc);
    ExpNode *out = nullptr;
    // The associations pass to the aggregate, and only the list that carried them is destroyed
    // after the call.
    EXPECT_EQ(expAggrCreate(nullptr, list, &out), 0);
    lsDestroy(list);
    return out;
  };
  const Row rows[] = {
      {"positional", [&] { return aggregate({association(nullptr, literal("1")), association(nullptr, literal("2"))}); },
       "(1, 2)"},
      {"named", [&] {
         return aggregate({association(choices({choice(literal("1")), choice(literal("3"))}), name("A")),
                           association(choices({others()}), name("B"))});
       },
       "(1 | 3 =>  A, others =>  B)"},  // two blanks after each arrow, as the resolver writes them
  };
  for (const Row &row : rows) {
    ExpNode *made = row.make();
    ASSERT_NE(made, nullptr) << row.what;
    char *text = rslvTextJoinAggr(reinterpret_cast<RslvAggr *>(made));
    EXPECT_STREQ(text, row.text) << row.what;
    memFree(text, "test");
    rslvFreeAggr(reinterpret_cast<RslvAggr *>(made));
  }
  // An association whose expression failed: the aggregate is null, and the others are released.
  LsList *list = nullptr;
  lsCreate(&list);
  lsAdd(list, LS_LAST, association(nullptr, literal("1")));
  // A null element stands for the association that failed. The action returns 0 all the same,
  // since the error belongs to the step that failed, and the missing aggregate is the only sign.
  lsAdd(list, LS_LAST, nullptr);
  ExpNode *out = nullptr;
  EXPECT_EQ(expAggrCreate(nullptr, list, &out), 0);
  EXPECT_EQ(out, nullptr);
  lsDestroy(list);

  // A name with a range constraint: the range must fit the name's type.
  EXPECT_EQ(expChoiceNameRngC(mark("Color"), range(name("Red"), name("Blue")), &out), 0);
  ASSERT_NE(out, nullptr);
  rslvFreeChoice(reinterpret_cast<RslvChoice *>(out));
  // The bounds are integers and Color is an enumeration. The text of the error is the range, as it
  // is the range that does not fit.
  EXPECT_EQ(expChoiceNameRngC(mark("Color"), range(literal("1"), literal("2")), &out), 131);
  EXPECT_STREQ(expErrText(), "1 .. 2");
  EXPECT_EQ(out, nullptr);
  expErrClear();
}

TEST_F(Expressions, RangeRows) {
  ExpNode *out = nullptr, *constraint = nullptr;
  ASSERT_EQ(expRngName(mark("Color"), &out), 0);
  EXPECT_EQ(expRngCRANGERng(out, &constraint), 0);
  EXPECT_STREQ(reinterpret_cast<RslvRng *>(constraint)->text, "range Color");
  rslvFreeRng(reinterpret_cast<RslvRng *>(constraint));
  // A record name is accepted as a range at first; the check that its type is discrete comes with
  // the constraint, which fails with 156 and leaves no node.
  ASSERT_EQ(expRngName(mark("Rec"), &out), 0);
  EXPECT_EQ(expRngCRANGERng(out, &constraint), 156) << "not discrete";
  EXPECT_STREQ(expErrText(), "Rec");
  EXPECT_EQ(constraint, nullptr);
  expErrClear();
  // A bound that is not a scalar stays unresolved, without an error.
  EXPECT_EQ(expRngSimExprSimExpr(name("RO"), literal("10"), &out), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_STREQ(reinterpret_cast<RslvRng *>(out)->text, "RO .. 10");
  rslvFreeRng(reinterpret_cast<RslvRng *>(out));
}

TEST_F(Expressions, QualifiedExpressionAndAllocatorRows) {
  ExpNode *out = nullptr;
  Result r = of(expQualifiedExprPrefixAggr(mark("T"), positional({literal("1"), literal("2")}), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.text, "T'(1, 2)");
  EXPECT_EQ(r.type, t);

  ExpNode *alloc = nullptr;
  // Read directly and not through of(), because the kind of the expression, 9 for an allocator, is
  // checked as well.
  EXPECT_EQ(expAllocNewQualifiedExpr(mark("Arr"), positional({literal("1"), literal("2")}), &alloc), 0);
  ASSERT_NE(alloc, nullptr);
  EXPECT_EQ(E(alloc)->kind, 9);
  EXPECT_STREQ(E(alloc)->text, "new Arr'(1, 2)");
  rslvFreeExpr(E(alloc));

  // new Arr (1 .. 10): an index constraint.
  ExpNode *indexRange = nullptr;
  // The index range is passed as an association of an aggregate, the same form in which
  // discriminant values are given; the type Arr decides that it is an index constraint.
  EXPECT_EQ(expCmponAscSimExprSimExpr(literal("1"), literal("10"), &indexRange), 0);
  RslvAggr *index = exp_AggrCreate(nullptr);
  exp_AggrCmponAscAdd(index, indexRange);
  r = of(expAllocNEWSubtype(hp, mark("Arr"), reinterpret_cast<ExpNode *>(index), &out), &out);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.text, "new Arr (1 .. 10)");
  // The type of the allocator is the type named after new, Arr, and not the access type Arr_Ptr.
  EXPECT_EQ(r.type, arr);

}

}  // namespace
