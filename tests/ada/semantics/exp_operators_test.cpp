// Expressions built by the actions in the parser's order: operators as calls of the predefined
// functions of their name, static values and texts, short circuits, memberships, primaries and
// type marks.
#include <gtest/gtest.h>

#include <string>

#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/debug.h"
#include "base/mem.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

RslvExpr *E(ExpNode *n) { return reinterpret_cast<RslvExpr *>(n); }

struct Operators : testing::Test {
  AdaAnalysis a;
  AdaModelBuilder &m = a.model;
  AdaScopeBuilder &s = a.standard.scopes;
  const AdaStandard &std = m.standard();
  AcDeclEntity *p = m.packageSpec(m.unit(a.path("p.ads").c_str()), "P", {1, 9});
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);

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
  ~Operators() override {
    expErrClear();
    asymLookupCacheFree();
  }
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
  ExpNode *typed(const std::string &text) {
    return reinterpret_cast<ExpNode *>(rslvCreateExprResolved(
        memString(text.c_str(), "test"),
        rslvCreateResolved(std.integer, ASYMHandle{}, ASYMHandle{}, nullptr, nullptr, RSLV_NOT_STATIC, 0.0), hp));
  }
};

struct Result {
  int code;
  std::string text;  // of the expression, or of the error
  AcDeclEntity *type;
  int16_t staticKind;
  double value;
};

// The action's code and its result read after the call (out is its out argument).
Result of(int code, ExpNode **out) {
  RslvExpr *e = E(*out);
  Result r{code, code ? expErrText() : (e && e->text ? e->text : "<null>"), nullptr, 0, 0.0};
  if (e && e->resolution) {
    r.type = e->resolution->type;
    r.staticKind = e->resolution->staticKind;
    r.value = e->resolution->staticValue;
  }
  rslvFreeExpr(e);
  expErrClear();
  return r;
}

TEST_F(Operators, BinaryOperatorsAreCallsWithTheirTextsAndStaticValues) {
  ExpNode *out = nullptr;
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
  r = of(expRelSimExprRelOpSimExpr(hp, 5, 6, name("A"), "/=", name("Flag"), &out), &out);
  EXPECT_EQ(r.code, 105);
  EXPECT_EQ(r.text, "/=");
  EXPECT_EQ(out, nullptr);
}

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
  r = of(exp_ExprExprANDTHENRel(hp, 5, 9, name("A"), name("Flag"), &out), &out);
  EXPECT_EQ(r.code, 129);
  EXPECT_EQ(r.text, "A");
  EXPECT_EQ(out, nullptr);
  RslvRng *range = rslvCreateRngSimExprSimExpr(E(literal("1")), E(literal("10")));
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
  EXPECT_EQ(expPriAggr(hp, reinterpret_cast<ExpNode *>(exp_AggrCreate(nullptr)), &out), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(expPriNULL(hp, "null", &out), 0);
  EXPECT_EQ(E(out)->kind, 3);
  rslvFreeExpr(E(out));
  EXPECT_EQ(expPriResolvedExpr(reinterpret_cast<ExpNode *>(rslvCreateExprNULL("null", hp)), &out), 187);
  EXPECT_EQ(out, nullptr);
  expErrClear();

  ExpNode *mark = nullptr, *n = nullptr;
  exp_NameSimN(hp, ASYMHandle{}, 8, 4, "A", &n);
  EXPECT_EQ(expTyMkResolve(n, &mark), 117);
  EXPECT_STREQ(expErrText(), "A");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(reinterpret_cast<RslvName *>(mark)->resolution->entity.declaration->kind, AC_UNKNOWN);
  rslvFreeName(reinterpret_cast<RslvName *>(mark));
  exp_NameSimN(hp, ASYMHandle{}, 8, 4, "Integer", &n);
  EXPECT_EQ(expTyMkResolve(n, &mark), 0);
  EXPECT_EQ(reinterpret_cast<RslvName *>(mark)->resolution->entity.declaration, std.integer);
  rslvFreeName(reinterpret_cast<RslvName *>(mark));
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
  ASSERT_EQ(lsCount(aggregate->associations), 1);
  auto *element = static_cast<RslvCmponAsc *>(aggregate->associations->first->datum);
  EXPECT_STREQ(static_cast<RslvExpr *>(element->part2)->text, "(X)");
  char *text = rslvTextJoinAggr(aggregate);
  EXPECT_STREQ(text, "((X))");
  memFree(text, "test");
  rslvFreeAggr(aggregate);
}

}  // namespace

namespace {

ExpNode *typeName(AdaAnalysis &, ASYMHandle context, const char *text) {  // with the analysis running
  ExpNode *n = nullptr;
  exp_NameSimN(context, ASYMHandle{}, 9, 6, text, &n);
  return n;
}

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
  EXPECT_EQ(expChoiceSimExprSimExpr(literal("1"), name("Flag"), &out), 132);
  EXPECT_STREQ(expErrText(), "1 .. Flag");
  EXPECT_EQ(out, nullptr);
  auto oneToTwo = [&] {
    ExpNode *range = nullptr;
    expRngSimExprSimExpr(literal("1"), literal("2"), &range);
    return range;
  };
  EXPECT_EQ(expChoiceNameRngC(typeName(a, hp, "Integer"), oneToTwo(), &out), 0);
  ASSERT_NE(out, nullptr);
  rslvFreeChoice(reinterpret_cast<RslvChoice *>(out));
  EXPECT_EQ(expCmponAscNameRngC(typeName(a, hp, "A"), oneToTwo(), &out), 117);
  EXPECT_STREQ(expErrText(), "A");
  EXPECT_EQ(out, nullptr);

  EXPECT_EQ(expRngName(typeName(a, hp, "X"), &out), 156);
  EXPECT_STREQ(expErrText(), "X");
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(expRngName(typeName(a, hp, "Integer"), &out), 0);
  ExpNode *constraint = nullptr;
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
  EXPECT_EQ(r.text, "new Integer ");
  EXPECT_EQ(a.pendingRefs(p).back(), (AdaPendingRef{"Ada Ref", "P", "Standard.Integer", 9, 6}));
  r = of(expAllocNEWSubtype(hp, typeName(a, hp, "A"), nullptr, &out), &out);
  EXPECT_EQ(r.code, 117);
  EXPECT_EQ(r.text, "A");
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
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  char program[] = "test", flag[] = "-DEBUG", on[] = "expbinop:trace=on", off[] = "expbinop:trace=off";
  char *argv[] = {program, flag, on, nullptr};
  int argc = 3;
  debugArgs(&argc, argv);
  asymLookupCacheFree();
  testing::internal::CaptureStdout();
  expSimExprBinaryAddOpTerm(hp, 5, 6, name("A"), "+", name("B"), &out);
  rslvFreeExpr(E(out));
  EXPECT_NE(testing::internal::GetCapturedStdout(), "");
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
