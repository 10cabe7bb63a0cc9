// Expressions resolved against an expected type (literals, class-wide and access values, strings,
// null, short-circuit forms, allocators, full views), bottom-up without one (operators on
// universal operands computed, other calls rebuilt), and the expression of an address clause.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_numbers.h"
#include "ada/library/ac_units.h"
#include "base/mem.h"
#include "tests/ada/resolve/resolve_fixture.h"

namespace {

// Builders for expressions in a chosen state: literals with a given static value, strings without
// a resolution, and calls that carry no candidates.
struct Exprs : ResolveFixture {
  RslvExpr *literal(const char *text, AcDeclEntity *type, int16_t kind, double value) {
    return rslvCreateExprNumericLiteral(text, type, kind, value, hp);
  }
  // Takes the resolution off a string literal again. The pointer is cleared after the free so that
  // neither the resolver nor rslvFreeExpr meets the released object.
  RslvExpr *unresolvedString(const char *text) {
    RslvExpr *e = string(text);
    rslvFreeResolved(e->resolution);
    e->resolution = nullptr;
    return e;
  }
  // op(operands...) written as a call of the operator symbol, without candidates.
  RslvName *call(const char *op, RslvAggr *operands) {
    RslvName *prefix = rslvCreateNameSubprogram(op, hp, 1, 1, nullptr, nullptr);
    // The text ends in a literal "(...)" rather than the operands. A name still showing it is the
    // one built here, whereas a rebuilt name spells its operands out, as in "+"(I, 2).
    return rslvCreateNameIdxedCmpon((std::string(op) + "(...)").c_str(), hp, 1, 1, nullptr, prefix, operands);
  }
};

// Each row resolves a new expression against one expected type, then checks the code, the error
// text and the resolution left behind, for failures as well as successes.
TEST_F(Exprs, ToAnExpectedType) {
  AcDeclEntity *g = m.generic(p);
  AcDeclEntity *digits = m.formalType(g, "D", 4);
  m.closeFormals(g);
  AcDeclEntity *t1 = m.recordType(p, "T1", true), *t2 = m.recordType(p, "T2", true);
  AcDeclEntity *t1Class = m.classWide(t1), *t2Class = m.classWide(t2);
  // Ref1 and Ref2 are distinct types that both designate Integer, while Float_Ref designates
  // Float. An access value of Ref1 should therefore fit Ref2 and be refused by Float_Ref.
  AcDeclEntity *ref1 = m.accessType(p, "Ref1", std.integer), *ref2 = m.accessType(p, "Ref2", std.integer);
  AcDeclEntity *floatRef = m.accessType(p, "Float_Ref", std.floatType);
  AcDeclEntity *hidden = m.privateType(p, "Hidden");
  AcDeclEntity *hiddenFull = m.arrayType(p, "Hidden_Full", {std.integer}, std.character);
  // The completion link is what lets a string reach the character array behind the private type
  // Hidden.
  m.run.relate(hidden, AC_REL_COMPLETED_BY, hiddenFull);
  AcDeclEntity *unknown = nullptr;
  acUnknownEntity(m.al, p, memString("U", "test"), 0, &unknown);
  acDeclNoPosition(m.al, unknown);
  // The operator code is 1 for "and then" and 2 for "or else".
  auto shortCircuit = [&](RslvExpr *left, RslvExpr *right, int16_t op) {
    return rslvCreateExprShortCircuitOp(left, right, op, nullptr);
  };
  auto allocator = [&](AcDeclEntity *designated) {
    return rslvCreateExprAllocator(memString("new Integer", "test"),
                                   rslvCreateResolved(designated, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr,
                                                      4, 0.0),
                                   hp);
  };
  // A static Boolean operand, with value 1 for True and 0 for False. Two true operands under "and
  // then" give the value 1.0, yet the result's staticKind is still expected to be 4.
  auto boolean = [&](const char *text, double value) { return typed(text, std.boolean, 2, value); };
  const struct {
    const char *what;
    std::function<RslvExpr *()> make;
    AcDeclEntity *expected;
    int code;
    const char *text;
    AcDeclEntity *type;  // of the resolution afterwards
    // Also steers the check on failures when type is null: 0 demands that no resolution exists,
    // while another value leaves the resolution unchecked, as in the row for the unresolved
    // string.
    int16_t kind;
    double value;
  } cases[] = {
      {"universal integer to Integer", [&] { return literal("5", std.universalInteger, 3, 5); }, std.integer, 0, "",
       std.integer, 3, 5},
      {"universal integer to Float", [&] { return literal("5", std.universalInteger, 3, 5); }, std.floatType, 101,
       "5", std.universalInteger, 3, 5},
      {"real literal to a formal digits type", [&] { return literal("1.5", std.universalFloat, 1, 1.5); }, digits, 0,
       "", digits, 1, 1.5},
      {"tagged value to its class-wide type", [&] { return typed("X", t1); }, t1Class, 0, "", t1, 4, 0},
      {"tagged value to an unrelated class", [&] { return typed("X", t1); }, t2Class, 101, "X", t1, 4, 0},
      {"access value, designated types fit", [&] { return typed("R", ref1); }, ref2, 0, "", ref2, 4, 0},
      {"access value, designated types differ", [&] { return typed("R", ref1); }, floatRef, 101, "R", ref1, 4, 0},
      {"a literal is never resolved afresh", [&] { return literal("7", std.integer, 3, 7); }, std.boolean, 101, "7",
       std.integer, 3, 7},
      {"an unknown expected type is given first",
       [&] { return rslvCreateExprName(rslvCreateNameSimN("Z", hp, 1, 1)); }, unknown, 0, "", unknown, 4, 0},
      {"string to String", [&] { return string("\"abc\""); }, std.string, 0, "", std.string, 4, 0},
      {"unresolved string to a private view of a character array", [&] { return unresolvedString("\"abc\""); },
       hidden, 101, "\"abc\"", nullptr, 4, 0},
      {"string retried through the full view", [&] { return string("\"abc\""); }, hidden, 0, "", hiddenFull, 4,
       0},
      {"null to an access type", [&] { return rslvCreateExprNULL("null", hp); }, ref1, 0, "", ref1, 4, 0},
      {"null to Integer", [&] { return rslvCreateExprNULL("null", hp); }, std.integer, 101, "null", nullptr, 0, 0},
      {"and then of two true operands", [&] { return shortCircuit(boolean("A", 1), boolean("B", 1), 1); },
       std.boolean, 0, "", std.boolean, 4, 1.0},
      {"or else of two false operands", [&] { return shortCircuit(boolean("A", 0), boolean("B", 0), 2); },
       std.boolean, 0, "", std.boolean, 4, 0.0},
      {"and then of a non-static operand", [&] { return shortCircuit(typed("A", std.boolean), boolean("B", 1), 1); },
       std.boolean, 0, "", std.boolean, 4, 0.0},
      {"short circuit, left operand of another type",
       [&] { return shortCircuit(typed("A", std.integer), boolean("B", 1), 1); }, std.boolean, 101, "A", nullptr, 0,
       0},
      {"short circuit, right operand of another type",
       [&] { return shortCircuit(boolean("A", 1), typed("B", std.integer), 1); }, std.boolean, 101, "B", nullptr, 0,
       0},
      {"allocator of a fitting type", [&] { return allocator(std.integer); }, ref1, 0, "", ref1, 4, 0},
      {"allocator of another type", [&] { return allocator(std.floatType); }, ref1, 101, "new Integer",
       std.floatType, 4, 0},
  };
  for (const auto &c : cases) {
    RslvExpr *e = c.make();
    EXPECT_EQ(rslvResolveExprToType(e, c.expected), c.code) << c.what;
    EXPECT_EQ(rslvErrCode(), c.code) << c.what;
    // A successful row expects an empty text even right after a failed one: the digits row follows
    // a row that ended with "5". As rslvErrClear leaves the text in place, the next row's own
    // calls have to empty it.
    EXPECT_STREQ(rslvErrText(), c.text) << c.what;
    if (c.type) {
      ASSERT_NE(e->resolution, nullptr) << c.what;
      // The type afterwards need not be the expected one. X of type T1 keeps T1 when it fits T1's
      // class, an access value of Ref1 takes on Ref2, and the string given to Hidden ends with
      // Hidden_Full.
      EXPECT_EQ(e->resolution->type, c.type) << c.what;
      EXPECT_EQ(e->resolution->staticKind, c.kind) << c.what;
      EXPECT_EQ(e->resolution->staticValue, c.value) << c.what;
    } else if (c.code != 0 && c.kind == 0) {
      EXPECT_EQ(e->resolution, nullptr) << c.what;
    }
    rslvFreeExpr(e);
    rslvErrClear();
  }
}

// The table above doesn't look at the kind of the expression. A fitted allocator must also have
// its node turned into kind 1.
TEST_F(Exprs, AllocatorBecomesResolved) {
  AcDeclEntity *ref = m.accessType(p, "Ref", std.integer);
  RslvExpr *e = rslvCreateExprAllocator(memString("new Integer", "test"),
                                        rslvCreateResolved(std.integer, rslv_NullHandle, rslv_NullHandle, nullptr,
                                                           nullptr, 4, 0.0),
                                        hp);
  ASSERT_EQ(rslvResolveExprToType(e, ref), 0);
  EXPECT_EQ(e->kind, 1);
  rslvFreeExpr(e);
}

TEST_F(Exprs, AccessAttributeOfASubprogramRecordsItsTyping) {
  ASYMHandle f = function("F", std.integer);
  AcDeclEntity *fnRef = m.accessType(p, "Fn_Ref", std.integer);
  // The prefix stands at 3:7 and the designator at 3:9. The record expected below carries 3:7, so
  // the typing is logged at the prefix.
  RslvAttr *a = rslvCreateAttr(rslvCreateNameResolved("F", hp, 3, 7,
                                                      rslvCreateResolved(std.integer, f, rslv_NullHandle, nullptr,
                                                                         nullptr, 4, 0.0)),
                               rslvCreateAttrDsgACCESS("Access", 3, 9));
  RslvExpr *e = rslvCreateExprResolved(memString("F'Access", "test"),
                                       rslvCreateResolved(std.integer, rslv_NullHandle, rslv_NullHandle, nullptr,
                                                          nullptr, 4, 0.0),
                                       hp);
  // The expression is created as an ordinary resolved one and then turned into an attribute by
  // hand. Kind and operand have to change together, since the operand must be an RslvAttr for this
  // kind.
  e->kind = 8;
  e->operand = a;
  // Fn_Ref is an access-to-object type here; the attribute fits it when it designates F's type.
  EXPECT_EQ(rslvResolveExprToType(e, fnRef), 0);
  EXPECT_EQ(e->resolution->type, fnRef);
  EXPECT_EQ(dec.log, (std::vector<std::string>{"decAccessAttrTypedAdd P P.F P.Fn_Ref 3:7"}));
  rslvFreeExpr(e);
}

// A value of the full type is offered where the private type is expected. It fits only when the
// resolver may try again with the full view, which the last argument of
// rslv_ResolveExprToTypeByClass switches on or off.
TEST_F(Exprs, PrivateViewsAndTheGivenClass) {
  AcDeclEntity *hidden = m.privateType(p, "Hidden");
  AcDeclEntity *full = m.fullIntegerType(p, hidden);
  const struct {
    const char *what;
    std::function<int(RslvExpr *)> resolve;
    int code;
  } cases[] = {
      {"through the full view", [&](RslvExpr *e) { return rslvResolveExprToType(e, hidden); }, 0},
      {"class given, no retry", [&](RslvExpr *e) { return rslv_ResolveExprToTypeByClass(e, hidden, 12, 0); }, 101},
      {"class given, retried", [&](RslvExpr *e) { return rslv_ResolveExprToTypeByClass(e, hidden, 12, 1); }, 0},
  };
  for (const auto &c : cases) {
    RslvExpr *e = typed("X", full);
    EXPECT_EQ(c.resolve(e), c.code) << c.what;
    // The value keeps its full type in all three rows, including the one that is refused.
    EXPECT_EQ(e->resolution->type, full) << c.what;
    rslvFreeExpr(e);
    rslvErrClear();
  }
}

// A and B are each recorded as the completion of the other, so following full views never reaches
// an end by itself. The resolver has to stop and report the plain mismatch, 101, with the
// expression's text.
TEST_F(Exprs, FullViewsThatLeadBackEndWith101) {
  AcDeclEntity *a = m.privateType(p, "A"), *b = m.privateType(p, "B");
  m.run.relate(a, AC_REL_COMPLETED_BY, b);
  m.run.relate(b, AC_REL_COMPLETED_BY, a);
  RslvExpr *e = typed("X", std.integer);
  EXPECT_EQ(rslvResolveExprToType(e, a), 101);
  EXPECT_STREQ(rslvErrText(), "X");
  rslvFreeExpr(e);
}

TEST_F(Exprs, WithoutAnExpectedType) {
  // A null expression is an ordinary error, not a crash, and there is no expression text to report
  // with it.
  EXPECT_EQ(rslvResolveExpr(nullptr), 103);
  EXPECT_STREQ(rslvErrText(), "");

  // "+"(1, 2): computed without looking the operator up.
  RslvExpr *sum = rslvCreateExprName(call("\"+\"", positional({literal("1", std.universalInteger, 3, 1),
                                                                literal("2", std.universalInteger, 3, 2)})));
  EXPECT_EQ(rslvResolveExpr(sum), 0);
  ASSERT_NE(sum->resolution, nullptr);
  EXPECT_EQ(sum->resolution->type, std.universalInteger);
  EXPECT_EQ(sum->resolution->staticKind, 3);
  // The literals 1 and 2 are both universal and static, so the sum is folded to 3.0 and stays a
  // static universal integer.
  EXPECT_EQ(sum->resolution->staticValue, 3.0);
  EXPECT_TRUE(dec.log.empty());
  rslvFreeExpr(sum);

  // A first operand that is not universal: the semantic analysis builds the name afresh.
  RslvName *n = call("\"+\"", positional({typed("I", std.integer), literal("2", std.universalInteger, 3, 2)}));
  RslvName *out = nullptr;
  // On success the rebuilt name takes the place of n, and the test goes on to free out alone.
  // After the failure further down it is n that is still there to be freed.
  EXPECT_EQ(rslvMakeExpResolvedWithUniversals(n, &out), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->kind, 3);
  EXPECT_STREQ(out->text, "\"+\"(I, 2)");
  EXPECT_EQ(dec.log, (std::vector<std::string>{"expNameIdxedCmpon \"+\" (I, 2)"}));
  rslvFreeName(out);

  // The builder fails: 103 with the name's text, the name kept without its parts.
  dec.log.clear();
  // Makes the double's builder of indexed names report failure. It is set back to 0 afterwards
  // because the selected component below needs that builder to work again.
  dec.idxedStatus = 1;
  n = call("F", positional({typed("I", std.integer)}));
  EXPECT_EQ(rslvMakeExpResolvedWithUniversals(n, &out), 103);
  EXPECT_STREQ(rslvErrText(), "F(...)");
  // Before this call out still held the name freed above, so a null here proves that the failing
  // call writes to it.
  EXPECT_EQ(out, nullptr);
  // The parts must be gone from the name, so that rslvFreeName(n) can't reach operands the failed
  // rebuild has already taken.
  EXPECT_EQ(n->part1, nullptr);
  EXPECT_EQ(n->part2, nullptr);
  rslvFreeName(n);
  dec.idxedStatus = 0;

  // A selected component whose prefix is rebuilt is built again too.
  dec.log.clear();
  RslvName *selected = rslvCreateNameSelectedCmpon("F(I).C", nullptr, call("F", positional({typed("I", std.integer)})),
                                                   rslvCreateSelectorSimN("C", 1, 8));
  EXPECT_EQ(rslvMakeExpResolvedWithUniversals(selected, &out), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->kind, 4);
  // The log order matters: the prefix F(I) is rebuilt first, and the selection of C is then built
  // on the new prefix.
  EXPECT_EQ(dec.log, (std::vector<std::string>{"expNameIdxedCmpon F (I)", "expNameSelectedCmpon F(I) C"}));
  rslvFreeName(out);

  // A(1)(2) with A resolved: nothing inside can be rebuilt, the name is left as it is.
  dec.log.clear();
  AcDeclEntity *matrix = m.arrayType(p, "Matrix", {std.integer}, std.integer);
  RslvName *a = rslvCreateNameResolved("A", hp, 1, 1, rslvCreateResolved(matrix, rslv_NullHandle, rslv_NullHandle,
                                                                         nullptr, nullptr, 4, 0.0));
  RslvName *inner = rslvCreateNameIdxedCmpon("A(1)", hp, 1, 1, nullptr, a,
                                             positional({literal("1", std.universalInteger, 3, 1)}));
  RslvName *outer = rslvCreateNameIdxedCmpon("A(1)(2)", hp, 1, 1, nullptr, inner,
                                             positional({literal("2", std.universalInteger, 3, 2)}));
  // Success with a null out means there was nothing to rebuild, so a caller must carry on with the
  // name it passed in. The pointer checks below confirm that both levels still hold their original
  // parts.
  EXPECT_EQ(rslvMakeExpResolvedWithUniversals(outer, &out), 0);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(outer->part1, inner);
  EXPECT_EQ(inner->part1, a);
  EXPECT_TRUE(dec.log.empty());
  rslvFreeName(outer);
}

// The expected type is the one declared by the mini System's address entity. Any mismatch is
// reported as 139 with the expression's text, not as the general 101.
TEST_F(Exprs, AddressClauseExpression) {
  AcDeclEntity *address = nullptr;
  alDeclType(m.al, f.address.declaration, &address);
  RslvExpr *good = typed("A", address);
  EXPECT_EQ(rslvResolveAddressExpr(good), 0);
  rslvFreeExpr(good);
  RslvExpr *bad = typed("I", std.integer);
  EXPECT_EQ(rslvResolveAddressExpr(bad), 139);
  EXPECT_STREQ(rslvErrText(), "I");
  rslvFreeExpr(bad);
}

// Both packages are needed before the expression is looked at, and each has its own code when
// absent: 115 for Standard and 140 for System.
TEST(ExprsWithout, AddressNeedsStandardAndSystem) {
  const struct {
    const char *what;
    AdaMiniStandardOptions options;
    int code;
  } cases[] = {
      {"no Standard", {.standardUnits = 0}, 115},
      {"no System", {.systemUnits = 0}, 140},
  };
  for (const auto &c : cases) {
    // Every row needs a library of its own, so the resolver is started on it and finished again
    // within the loop, before f is destroyed.
    AdaMiniStandard f(c.options);
    rslvInit(f.model.al);
    RslvExpr *e = rslvCreateExprNULL("null", ASYMHandle{});
    EXPECT_EQ(rslvResolveAddressExpr(e), c.code) << c.what;
    EXPECT_STREQ(rslvErrText(), "") << c.what;
    // The failed search for the package must not leave an error behind in the symbol layer. The
    // resolver's code is the only one a caller should see.
    EXPECT_EQ(asymErrGet(), 0) << c.what;
    rslvFreeExpr(e);
    rslvErrClear();
    rslv_Finish();
    asymLookupCacheFree();
  }
}

}  // namespace
