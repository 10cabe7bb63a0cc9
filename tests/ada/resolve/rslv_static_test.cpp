// Static evaluation: the evaluators on operands of each static kind (division, remainder and
// modulus by zero, bitwise logic on integers, powers of zero, values beyond 32 bits), the
// selectors, the result types on universal operands and universal static expressions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ada/resolve/rslv.h"
#include "base/mem.h"
#include "tests/ada/mini_standard.h"

namespace {

// Runs static evaluation on hand-made operands and checks the kind, value and error flag that come
// out. The tests go from the single evaluators to the selectors that map an operator's text to an
// evaluator, then to the result type for universal operands, and last to whole expression trees
// that need all of these. The resolver is initialised with the model's store before each test and
// finished in the destructor body, while the model member still exists. Failing evaluations leave
// an error set, so it is cleared first.
struct Static : ::testing::Test {
  AdaMiniStandard f;
  AdaModelBuilder &m = f.model;
  const AdaStandard &std = m.standard();
  Static() { rslvInit(m.al); }
  ~Static() override {
    rslvErrClear();
    rslv_Finish();
  }
  // Without an explicit type, kind 1 becomes universal float and the other kinds universal
  // integer. Boolean operands of kind 2 therefore carry an integer type, and their kind alone
  // marks them as Boolean. The text x reappears as the error text when such a literal is rejected.
  RslvExpr *lit(int16_t kind, double value, AcDeclEntity *type = nullptr) {
    if (!type) type = kind == 1 ? std.universalFloat : std.universalInteger;
    return rslvCreateExprNumericLiteral("x", type, kind, value, rslv_NullHandle);
  }
};

TEST_F(Static, Evaluators) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char *what;
    // Integer division truncates toward zero, rem takes the sign of the left operand and mod that
    // of the right. So -7 / 2 is -3 and -7 rem 2 is -1, since -7 = -3 * 2 - 1, while -7 mod 2 is
    // 1, since -7 = -4 * 2 + 1.
    RslvStaticBinary evaluator;
    int16_t kl;
    // Integer operands are doubles reduced to 32 bits: 4294967301 is 2**32 + 5 and leaves 5. The
    // quotient of -2147483648 and -1 would be 2147483648, which does not fit and wraps back to
    // -2147483648. Operands such as 1e20, NaN and infinity give kind 4, not static.
    double l;
    int16_t kr;
    double r;
    // With mixed operands the kind comes from one side: division and subtraction follow the left
    // operand, so 7.0 / 2 is kind 1, and multiplication follows the right, so 3.5 * 2 is 7 with
    // kind 3. Comparisons give kind 2 whatever they compare.
    int16_t kind;
    // Logic on integers works bit by bit: 12 is 1100 and 10 is 1010, so and gives 1000, which is
    // 8, and xor gives 0110, which is 6. Boolean operands are truncated first, so 0.5 counts as 0
    // and not as true. An exponent is truncated too: -2 ** 2.7 is -2 squared, 4.
    double value;
    // Set to 1 for an integer division, rem or mod by zero and for zero to a negative power. The
    // result then keeps its integer kind with value 0, so a caller has to look at this flag as
    // well. The real division 7.0 / 0.0 also gives 0 but leaves the flag at 0.
    int error;
  } cases[] = {
      {"7 / 2", rslv_StaticDiv, 3, 7, 3, 2, 3, 3, 0},
      {"7.0 / 2", rslv_StaticDiv, 1, 7, 3, 2, 1, 3.5, 0},
      {"7 / 0", rslv_StaticDiv, 3, 7, 3, 0, 3, 0, 1},
      {"7.0 / 0.0", rslv_StaticDiv, 1, 7, 1, 0, 1, 0, 0},
      {"-7 / 2", rslv_StaticDiv, 3, -7, 3, 2, 3, -3, 0},
      {"-7 rem 2", rslv_StaticRem, 3, -7, 3, 2, 3, -1, 0},
      {"-7 mod 2", rslv_StaticMod, 3, -7, 3, 2, 3, 1, 0},
      {"7 mod -2", rslv_StaticMod, 3, 7, 3, -2, 3, -1, 0},
      {"6 mod 3", rslv_StaticMod, 3, 6, 3, -3, 3, 0, 0},
      {"7 rem 0", rslv_StaticRem, 3, 7, 3, 0, 3, 0, 1},
      {"7 mod 0", rslv_StaticMod, 3, 7, 3, 0, 3, 0, 1},
      {"2 * 3.5", rslv_StaticMul, 3, 2, 1, 3.5, 1, 7, 0},
      {"3.5 * 2", rslv_StaticMul, 1, 3.5, 3, 2, 3, 7, 0},
      {"2 + 3", rslv_StaticAdd, 3, 2, 3, 3, 3, 5, 0},
      {"2.5 - 3", rslv_StaticSub, 1, 2.5, 3, 3, 1, -0.5, 0},
      {"1 = 1", rslv_StaticEq, 3, 1, 3, 1, 2, 1, 0},
      {"1 /= 1", rslv_StaticNe, 3, 1, 3, 1, 2, 0, 0},
      {"1 < 2", rslv_StaticLt, 3, 1, 3, 2, 2, 1, 0},
      {"2 <= 1", rslv_StaticLe, 3, 2, 3, 1, 2, 0, 0},
      {"2 > 1", rslv_StaticGt, 3, 2, 3, 1, 2, 1, 0},
      {"1 >= 2", rslv_StaticGe, 3, 1, 3, 2, 2, 0, 0},
      {"0.5 and 1.0 as Booleans", rslv_StaticAnd, 2, 0.5, 2, 1, 2, 0, 0},
      {"True or False", rslv_StaticOr, 2, 1, 2, 0, 2, 1, 0},
      {"True xor True", rslv_StaticXor, 2, 1, 2, 1, 2, 0, 0},
      {"12 and 10", rslv_StaticAnd, 3, 12, 3, 10, 3, 8, 0},
      {"12 or 3", rslv_StaticOr, 3, 12, 3, 3, 3, 15, 0},
      {"12 xor 10", rslv_StaticXor, 3, 12, 3, 10, 3, 6, 0},
      {"-2 ** 2.7", rslv_StaticExp, 3, -2, 1, 2.7, 3, 4, 0},
      {"2 ** 3", rslv_StaticExp, 3, 2, 3, 3, 3, 8, 0},
      {"0 ** 0", rslv_StaticExp, 3, 0, 3, 0, 3, 1, 0},
      {"5 ** 0", rslv_StaticExp, 3, 5, 3, 0, 3, 1, 0},
      {"0 ** -1", rslv_StaticExp, 3, 0, 3, -1, 3, 0, 1},
      {"0 ** 2", rslv_StaticExp, 3, 0, 3, 2, 3, 0, 0},
      {"-2147483648 / -1", rslv_StaticDiv, 3, -2147483648.0, 3, -1, 3, -2147483648.0, 0},
      {"-2147483648 rem -1", rslv_StaticRem, 3, -2147483648.0, 3, -1, 3, 0, 0},
      {"2**32 + 5 keeps its low 32 bits", rslv_StaticDiv, 3, 4294967301.0, 3, 1, 3, 5, 0},
      {"1e20 / 3", rslv_StaticDiv, 3, 1e20, 3, 3, 4, 0, 0},
      {"NaN rem 3", rslv_StaticRem, 3, nan, 3, 3, 4, 0, 0},
      {"7 mod infinity", rslv_StaticMod, 3, 7, 3, inf, 4, 0, 0},
      {"infinity and 1", rslv_StaticAnd, 2, inf, 2, 1, 4, 0, 0},
  };
  for (const auto &c : cases) {
    RslvExpr *l = lit(c.kl, c.l), *r = lit(c.kr, c.r);
    // The three outputs start at values no row expects, so an evaluator that fails to write one of
    // them is caught.
    int16_t kind = -1;
    double value = -99;
    int error = -1;
    c.evaluator(l, r, &kind, &value, &error);
    EXPECT_EQ(kind, c.kind) << c.what;
    EXPECT_DOUBLE_EQ(value, c.value) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    rslvFreeExpr(l);
    rslvFreeExpr(r);
  }

  // Unary evaluators keep the operand's kind. The exception in the table is not on an integer,
  // which becomes kind 4 instead of a bitwise complement.
  const struct {
    const char *what;
    RslvStaticUnary evaluator;
    int16_t k;
    double x;
    int16_t kind;
    double value;
  } unary[] = {
      {"-3", rslv_StaticNeg, 3, 3, 3, -3},       {"+3.5", rslv_StaticPlus, 1, 3.5, 1, 3.5},
      {"abs -2.5", rslv_StaticAbs, 1, -2.5, 1, 2.5}, {"not False", rslv_StaticNot, 2, 0, 2, 1},
      {"not True", rslv_StaticNot, 2, 1, 2, 0},  {"not of an integer", rslv_StaticNot, 3, 5, 4, 0},
  };
  for (const auto &c : unary) {
    RslvExpr *x = lit(c.k, c.x);
    int16_t kind = -1;
    double value = -99;
    int error = -1;
    c.evaluator(x, &kind, &value, &error);
    EXPECT_EQ(kind, c.kind) << c.what;
    EXPECT_DOUBLE_EQ(value, c.value) << c.what;
    EXPECT_EQ(error, 0) << c.what;
    rslvFreeExpr(x);
  }

  // An operand without a resolution: not static.
  RslvExpr *bare = rslvCreateExprNULL("X", rslv_NullHandle), *two = lit(3, 2);
  int16_t kind = -1;
  double value = -1;
  int error = -1;
  // The missing resolution is tried on each side in turn, since either operand alone must be
  // enough to make the result not static.
  for (RslvStaticBinary evaluator : {rslv_StaticAdd, rslv_StaticDiv, rslv_StaticMod, rslv_StaticEq, rslv_StaticAnd,
                                     rslv_StaticExp}) {
    evaluator(bare, two, &kind, &value, &error);
    EXPECT_EQ(kind, 4);
    evaluator(two, bare, &kind, &value, &error);
    EXPECT_EQ(kind, 4);
  }
  rslv_StaticNeg(bare, &kind, &value, &error);
  EXPECT_EQ(kind, 4);
  rslvFreeExpr(bare);
  rslvFreeExpr(two);
}

TEST_F(Static, Selectors) {
  // Operator words match in any case, so MOD and Rem are found. The text must come without quotes:
  // a quoted plus sign finds nothing. Concatenation and abs have no binary evaluator and give
  // null.
  const struct {
    const char *op;
    RslvStaticBinary binary;
  } binaries[] = {{"+", rslv_StaticAdd}, {"&", nullptr},          {"MOD", rslv_StaticMod}, {"Rem", rslv_StaticRem},
                  {"/=", rslv_StaticNe}, {"**", rslv_StaticExp},  {"AND", rslv_StaticAnd}, {"xor", rslv_StaticXor},
                  {"abs", nullptr},      {"\"+\"", nullptr}};
  for (const auto &c : binaries) EXPECT_EQ(rslvStaticBinaryOp(c.op), c.binary) << c.op;
  EXPECT_EQ(rslvStaticAddingOp("&"), nullptr);
  EXPECT_EQ(rslvStaticAddingOp("-"), rslv_StaticSub);
  EXPECT_EQ(rslvStaticMultiplyingOp("MOD"), rslv_StaticMod);
  EXPECT_EQ(rslvStaticMultiplyingOp("/"), rslv_StaticDiv);
  // The multiplying selector falls back to rem and the unary adding selector to plus for unknown
  // text, so callers must pass an operator of the right class. The relational, unary and general
  // selectors return null instead.
  EXPECT_EQ(rslvStaticMultiplyingOp("anything"), rslv_StaticRem);
  EXPECT_EQ(rslvStaticRelationalOp(">="), rslv_StaticGe);
  EXPECT_EQ(rslvStaticRelationalOp("+"), nullptr);
  EXPECT_EQ(rslvStaticUnaryOp("Not"), rslv_StaticNot);
  EXPECT_EQ(rslvStaticUnaryOp("*"), nullptr);
  EXPECT_EQ(rslvStaticUnaryAddingOp("-"), rslv_StaticNeg);
  EXPECT_EQ(rslvStaticUnaryAddingOp("anything"), rslv_StaticPlus);
}

// Checks which type an operator on universal operands yields, and that null comes back where no
// universal operation applies, as with two operands of type Integer.
TEST_F(Static, ResultTypes) {
  AdaModelBuilder &b = m;
  AcDeclEntity *uInt = std.universalInteger, *uFloat = std.universalFloat, *uFixed = std.universalFixed;
  AcDeclEntity *fromStore = b.al->universalFloat;
  // Some rows expect this type and others expect null. If it were null itself, those two outcomes
  // could not be told apart.
  ASSERT_NE(fromStore, nullptr);
  auto of = [](AcDeclEntity *type) {
    return rslv_CreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, 4, 0.0);
  };
  RslvResolved *i = of(uInt), *r = of(uFloat), *x = of(uFixed), *plain = of(std.integer);
  const struct {
    const char *what;
    const char *op;
    // A null right operand means a unary use: minus then keeps the operand's type, and abs accepts
    // nothing else. A null left operand gives null.
    RslvResolved *left, *right;
    // Mixed operands are accepted by order: float / integer gives universal float, integer / float
    // gives null. Comparing fixed with float yields Boolean, comparing integer with float does
    // not. For ** the left type is returned when both operands are integers.
    AcDeclEntity *expected;
  } cases[] = {
      {"1 = 1", "=", i, i, std.boolean},
      {"fixed < float", "<", x, r, std.boolean},
      {"integer = float", "=", i, r, nullptr},
      {"/=", "/=", i, i, nullptr},
      {"Integer = Integer", "=", plain, plain, nullptr},
      {"2 ** 3", "**", i, i, uInt},
      {"2.0 ** 1.5", "**", r, r, nullptr},
      {"rem", "REM", i, i, b.al->universalInteger},
      {"mod of floats", "mod", r, r, nullptr},
      {"* of two universals", "*", i, r, fromStore},
      {"* alike", "*", r, r, uFloat},
      {"float / integer", "/", r, i, fromStore},
      {"integer / float", "/", i, r, nullptr},
      {"unary -", "-", i, nullptr, uInt},
      {"binary + of different", "+", i, r, nullptr},
      {"abs", "ABS", r, nullptr, uFloat},
      {"abs of two", "abs", r, r, nullptr},
      {"no left", "+", nullptr, i, nullptr},
      {"&", "&", i, i, nullptr},
  };
  for (const auto &c : cases) EXPECT_EQ(rslvStaticBooleanResult(c.op, c.left, c.right), c.expected) << c.what;
  for (RslvResolved *res : {i, r, x, plain}) rslvFreeResolved(res);
}

TEST_F(Static, ConcatAndStaticExpressions) {
  RslvExpr *a = rslvCreateExprName(rslvCreateNameOpSymbol(std.string, memString("\"ab\"", "test"), rslv_NullHandle, 1, 1));
  RslvExpr *c = rslvCreateExprName(rslvCreateNameOpSymbol(std.string, memString("\"cd\"", "test"), rslv_NullHandle, 1, 1));
  // The quotes around each operand are dropped before joining, so the result is abcd, and the
  // caller frees it. An operand that is no string literal makes the whole result null.
  char *joined = rslvStaticConcat(a, c);
  EXPECT_STREQ(joined, "abcd");
  memFree(joined, "test");
  RslvExpr *none = rslvCreateExprNULL("null", rslv_NullHandle);
  EXPECT_EQ(rslvStaticConcat(a, none), nullptr);

  // ((1 + 2)): "+"(1, 2) in two parentheses.
  auto positional = [](std::initializer_list<RslvExpr *> values) {
    LsList *list = rslvCmponAscListNew();
    for (RslvExpr *v : values) lsAdd(list, LS_LAST, rslvCreateCmponAscChoiceExpr(nullptr, v));
    return rslvCreateAggr(nullptr, list);
  };
  // Builds an operator call the way it looks before resolution: an indexed name whose prefix is
  // the quoted operator and whose positional list holds the operands.
  auto call = [&](const char *op, std::initializer_list<RslvExpr *> operands) {
    RslvName *prefix = rslvCreateNameSimN(op, rslv_NullHandle, 1, 1);
    return rslvCreateExprName(rslvCreateNameIdxedCmpon(op, rslv_NullHandle, 1, 1, nullptr, prefix, positional(operands)));
  };
  RslvExpr *sum = call("\"+\"", {lit(3, 1), lit(3, 2)});
  RslvExpr *twice = rslvCreateExprAggr(positional({rslvCreateExprAggr(positional({sum}), rslv_NullHandle)}), rslv_NullHandle);
  // The inner call gives 1 + 2 = 3, and each pair of parentheses passes type, kind and value
  // outward until the outermost expression holds them.
  EXPECT_EQ(rslvResolveExprStatic(twice), 0);
  ASSERT_NE(twice->resolution, nullptr);
  EXPECT_EQ(twice->resolution->type, std.universalInteger);
  EXPECT_EQ(twice->resolution->staticKind, 3);
  EXPECT_EQ(twice->resolution->staticValue, 3.0);

  RslvExpr *negated = call("\"-\"", {lit(1, 2.5)});
  EXPECT_EQ(rslvResolveExprStatic(negated), 0);
  EXPECT_EQ(negated->resolution->staticValue, -2.5);

  // A static value of kind 3 is not enough: its type is Integer rather than universal, so the
  // expression is refused with 138 and its text is reported.
  RslvExpr *typed = lit(3, 4, std.integer);
  EXPECT_EQ(rslvResolveExprStatic(typed), 138);
  EXPECT_STREQ(rslvErrText(), "x");
  EXPECT_EQ(rslvResolveExprStatic(none), 138);
  RslvExpr *named = rslvCreateExprAggr(rslvCreateAggr(nullptr, nullptr), rslv_NullHandle);
  // An aggregate with a choice is not a parenthesised expression, even though its single value is
  // a universal literal, so it is refused.
  LsList *choices = rslvChoiceListNew();
  lsAdd(choices, LS_LAST, rslvCreateChoiceOthers());
  lsAdd(static_cast<RslvAggr *>(named->operand)->associations, LS_LAST, rslvCreateCmponAscChoiceExpr(choices, lit(3, 1)));
  EXPECT_EQ(rslvResolveExprStatic(named), 138);

  // The sum is missing here because twice owns it; freeing it separately would release it a second
  // time.
  for (RslvExpr *e : {a, c, none, twice, negated, typed, named}) rslvFreeExpr(e);
}

}  // namespace
