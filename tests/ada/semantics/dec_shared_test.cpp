// Steps many declarations share: a unit's counters stored as its metrics, the anonymous types, and
// a subtype indication's constraint applied by its kind.
#include <gtest/gtest.h>

#include "ada/front/counters.h"
#include "ada/front/driver.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/dec_metrics.h"
#include "ada/semantics/exp.h"
#include "base/mem.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/metric.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

// A single procedure unit Q is enough here; its scope handle hq serves the counters, the anonymous
// types and the names to resolve.
struct Shared : testing::Test {
  AdaAnalysis a;
  AdaModelBuilder &m = a.model;
  AdaScopeBuilder &s = a.standard.scopes;
  const AdaStandard &std = m.standard();
  AcDeclEntity *q = m.procedureBody(m.unit(a.path("q.adb").c_str()), "Q", nullptr, {1, 11});
  ASYMHandle hq = s.unit(q, ASYM_PROCEDURE);

  // Both error codes and the unknown-entities setting are module state, and tests here change
  // them, so they are put back for the next test.
  ~Shared() override {
    decErrClear();
    rslvErrClear();
    expUnknownEntitiesOn();
  }
  // Builds an expression that already carries its type and value, so applying a constraint finds
  // this operand resolved.
  RslvExpr *typed(const char *text, double value) {
    return rslvCreateExprResolved(memString(text, "test"),
                                  rslvCreateResolved(std.integer, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr,
                                                     3, value),
                                  hq);
  }
  // Builds a bare name in Q's scope that has not been resolved yet, the counterpart of typed().
  RslvExpr *named(const char *text) { return rslvCreateExprName(rslvCreateNameSimN(text, hq, 2, 20)); }
};

TEST_F(Shared, AUnitsCountersBecomeTheMetricsOfItsEntity) {
  CntRecord record{};
  // The unit handle decides which entity receives the metrics. The six counters all differ, so a
  // swapped pair would show, and the line counts add up: 7 + 3 + 30 = 40.
  record.unit = hq;
  record.lines = 40;
  record.commentLines = 7;
  record.blankLines = 3;
  record.codeLines = 30;
  record.cyclomatic = 9;
  record.maxNesting = 4;
  qorada_CounterEnd(&record);  // the driver's hook hands the record over
  const int32_t words[DEC_CNT_WORDS] = {};
  // Runs after the real counters are stored; zeros landing on Q would spoil the values checked
  // below.
  decCntMetricsStore(ASYMHandle{}, words);  // no declaration: nothing stored anywhere
  a.write({q});
  QdbEntity *entity = dbEntity("Q");
  ASSERT_NE(entity, nullptr);
  auto metric = [&](int id) { return qdb_eEntityMetricValue(entity, qdbMetricById(id)); };
  EXPECT_EQ(metric(QDB_METRIC_CYCLOMATIC), 9);
  EXPECT_EQ(metric(QDB_METRIC_MAX_NESTING), 4);
  EXPECT_EQ(metric(QDB_METRIC_COUNT_LINE), 40);
  EXPECT_EQ(metric(QDB_METRIC_COUNT_LINE_COMMENT), 7);
  EXPECT_EQ(metric(QDB_METRIC_COUNT_LINE_BLANK), 3);
  EXPECT_EQ(metric(QDB_METRIC_COUNT_LINE_CODE), 30);
}

TEST_F(Shared, AnonymousTypesAreEnteredInTheirScope) {
  ASYMHandle type{};
  EXPECT_EQ(decAnonymousTypeCreate(hq, 3, 8, &type), 0);
  ASSERT_NE(type.declaration, nullptr);
  EXPECT_STREQ(type.declaration->name, "_anonymous_type");
  EXPECT_EQ(type.declaration->parent, q);
  int16_t kind = 0;
  // The entry has an invented name but must still count as a type in the symbol table.
  EXPECT_EQ(asymSymKind(type, &kind), 0);
  EXPECT_EQ(kind, ASYM_TYPE);
  ASYMHandle array{};
  EXPECT_EQ(decAnonymousArrayTypeCreate(hq, 4, 8, &array), 0);
  // A second anonymous type in the same scope gets its own declaration rather than the first one
  // again.
  EXPECT_NE(array.declaration, type.declaration);
  ASYMHandle none{};
  // Without a scope the call reports failure and leaves the output handle null.
  EXPECT_NE(decAnonymousTypeCreate(ASYMHandle{}, 3, 8, &none), 0);
  EXPECT_TRUE(asymHandleIsNull(none));
}

// The list owns its discriminants: the callback frees each one on lsDestroy. All of them share the
// one type passed in.
LsList *discriminants(std::initializer_list<const char *> names, AcDeclEntity *type) {
  LsList *list = lsCBNew([](void *d) { rslvFreeDiscrim(static_cast<RslvDiscrim *>(d)); });
  for (const char *n : names) lsAdd(list, LS_LAST, rslvCreateDiscrim(memString(n, "test"), nullptr, nullptr, type, 0));
  return list;
}

TEST_F(Shared, DiscriminantConstraintsMatchByPositionAndByName) {
  LsList *known = discriminants({"D1", "D2"}, std.integer);
  struct Row {
    const char *choice;  // null: positional
    int resolverError;
  };
  // Each entry is one aggregate, and the error of its last row is the one expected after applying
  // it.
  const std::vector<std::vector<Row>> cases = {
      {{nullptr, 0}, {"D2", 0}},   // (1, D2 => 3)
      {{"d1", 0}, {"D2", 0}},      // names without case
      {{nullptr, 0}, {"D9", 118}}, // no such discriminant
  };
  for (const auto &rows : cases) {
    LsList *associations = rslvCmponAscListNew();
    // The first association gets 1 and the second 2, since value++ passes the old number on. The
    // text stays the same for both.
    double value = 1;
    for (const Row &row : rows) {
      LsList *choices = nullptr;
      if (row.choice) {
        choices = rslvChoiceListNew();
        lsAdd(choices, LS_LAST, rslvCreateChoiceSimExpr(named(row.choice)));
      }
      lsAdd(associations, LS_LAST, rslvCreateCmponAscChoiceExpr(choices, typed("1", value++)));
    }
    RslvConstrt *constraint = rslvCreateConstrtAggr(rslvCreateAggr(nullptr, associations));
    int out = -1;
    // Cleared for each case so that a resolver error from an earlier one cannot carry over.
    rslvErrClear();
    // A name that matches no discriminant does not fail the call: result, output and dec error
    // stay 0, and only the resolver's code becomes 118.
    EXPECT_EQ(decConstrtApply(constraint, known, &out), 0);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(rslvErrCode(), rows.back().resolverError) << rows.back().choice;
    EXPECT_EQ(decErrCode(), 0);
    EXPECT_EQ(decConstrtApply(constraint, nullptr, &out), 0);  // no discriminant list: nothing
    rslvFreeConstrt(constraint);
  }
  // The known discriminants serve all the cases, so they are freed only after the last constraint.
  lsDestroy(known);
}

TEST_F(Shared, ARangeBoundThatDoesNotResolveLeavesTheTakenOverError) {
  expUnknownEntitiesOff();
  // The lower bound is resolved to 1; the upper one is a name declared nowhere.
  RslvConstrt *range = rslvConstrtRngC(rslvCreateRngSimExprSimExpr(typed("1", 1), named("Nowhere")));
  int out = -1;
  // The call returns 0 and sets the output to 0 even though a bound fails, so a caller has to look
  // at decErrCode to notice.
  EXPECT_EQ(decConstrtApply(range, nullptr, &out), 0);
  EXPECT_EQ(out, 0);
  EXPECT_NE(decErrCode(), 0);
  EXPECT_NE(decErrCode(), 139);  // a resolver code the dec module knows
  EXPECT_EQ(rslvErrCode(), 0);   // taken over
  rslvFreeConstrt(range);

  // The code from the failed range would otherwise still be set when the good range is checked.
  decErrClear();
  RslvConstrt *resolved = rslvConstrtRngC(rslvCreateRngSimExprSimExpr(typed("1", 1), typed("2", 2)));
  EXPECT_EQ(decConstrtApply(resolved, nullptr, &out), 0);
  EXPECT_EQ(decErrCode(), 0);
  rslvFreeConstrt(resolved);

  // Digits and delta constraints apply their range once their expression is resolved.
  RslvConstrt *digits = rslvCreateConstrtFltgPointC(
      rslvCreateFltgPointC(typed("6", 6), rslvCreateRngSimExprSimExpr(typed("1", 1), named("Nowhere"))));
  // The digits expression is resolved to 6, so its range is processed and the unknown bound is
  // reported.
  EXPECT_EQ(decConstrtApply(digits, nullptr, &out), 0);
  EXPECT_NE(decErrCode(), 0);
  rslvFreeConstrt(digits);
  decErrClear();
  // The range has the same unknown bound as the digits case; the unresolved delta alone makes the
  // difference.
  RslvConstrt *delta = rslvCreateConstrtFixedPointC(
      rslvCreateFixedPointC(named("Unresolved"), nullptr, rslvCreateRngSimExprSimExpr(typed("1", 1), named("Nowhere"))));
  EXPECT_EQ(decConstrtApply(delta, nullptr, &out), 0);
  EXPECT_EQ(decErrCode(), 0);  // the delta is not resolved: the range is left alone
  rslvFreeConstrt(delta);
}

}  // namespace
