// Expressions built with the actions in the parser's order: binary operators on Integer operands,
// a chain of "&" operands (linear in its length), and a long positional aggregate of pairs resolved
// against an array of records.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ada/library/ac_records.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

struct Unit {
  AdaAnalysis a;
  const AdaStandard &std = a.model.standard();
  AcDeclEntity *p = a.model.packageSpec(a.model.unit(a.path("p.ads").c_str()), "P", {1, 9});
  ASYMHandle hp = a.standard.scopes.unit(p, ASYM_PACKAGE_SPEC);
  Unit() {
    for (const char *name : {"A", "B"}) a.standard.scopes.symbol(hp, a.model.object(p, name, std.integer), ASYM_OBJECT);
    a.standard.scopes.symbol(hp, a.model.object(p, "S", std.string), ASYM_OBJECT);
    const ASYMHandle integer = a.standard.integer;
    asymDeclareIntegerOps(integer);
    asymDeclareAddingOps(integer);
    asymDeclareMultiplyOps(integer);
    asymDeclareEqualityOps(integer);
    asymDeclareRelationalOps(integer);
    asymDeclareConcatOp(a.standard.string, std.character);
  }
  ExpNode *name(const char *text) {
    ExpNode *n = nullptr, *e = nullptr;
    exp_NameSimN(hp, ASYMHandle{}, 3, 4, text, &n);
    expPriName(n, &e);
    return e;
  }
  void referencesDrop() {
    if (p->temp && p->temp->pendingRefs) {
      ac_DeclRefListFree(p->temp->pendingRefs, 0);
      p->temp->pendingRefs = nullptr;
    }
  }
};

constexpr int kCalls = 100000;

// The k-th call of the mixed sequence of +, *, = and <; 1 when it failed.
int operatorCall(Unit &u, int k, ExpNode *left, ExpNode *right) {
  static const char *const ops[] = {"+", "*", "=", "<"};
  const char *op = ops[k % 4];
  ExpNode *out = nullptr;
  int code = 0;
  if (op[0] == '+')
    code = expSimExprBinaryAddOpTerm(u.hp, 3, 6, left, op, right, &out);
  else if (op[0] == '*')
    code = expTermTermMulOpFactor(u.hp, 3, 6, left, op, right, &out);
  else
    code = expRelSimExprRelOpSimExpr(u.hp, 3, 6, left, op, right, &out);
  const int failed = code != 0 || !out;
  rslvFreeExpr(reinterpret_cast<RslvExpr *>(out));
  return failed;
}

void callCounters(benchmark::State &state, int failed) {
  state.counters["time/call"] = benchmark::Counter(kCalls, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
  state.counters["failed"] = failed;
}

// The operator actions alone: each iteration's operands (names as primaries, as the parser hands
// them over) are built outside the timing.
void BM_BinaryOperatorsOnIntegers(benchmark::State &state) {
  Unit u;
  int failed = 0;
  std::vector<ExpNode *> operands(2 * kCalls);
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t i = 0; i < operands.size(); i++) operands[i] = u.name(i % 2 ? "B" : "A");
    state.ResumeTiming();
    for (int k = 0; k < kCalls; k++) failed += operatorCall(u, k, operands[size_t(2 * k)], operands[size_t(2 * k + 1)]);
    state.PauseTiming();
    u.referencesDrop();
    state.ResumeTiming();
  }
  callCounters(state, failed);
}
BENCHMARK(BM_BinaryOperatorsOnIntegers)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same calls with their operands' names resolved in the timing, as a parse resolves them.
void BM_BinaryOperatorsWithTheirOperands(benchmark::State &state) {
  Unit u;
  int failed = 0;
  for (auto _ : state) {
    for (int k = 0; k < kCalls; k++) failed += operatorCall(u, k, u.name("A"), u.name("B"));
    state.PauseTiming();
    u.referencesDrop();
    state.ResumeTiming();
  }
  callCounters(state, failed);
}
BENCHMARK(BM_BinaryOperatorsWithTheirOperands)->Unit(benchmark::kMillisecond)->Iterations(3);

// S & S & ... & S, left to right as the grammar builds it.
void BM_ConcatenationChain(benchmark::State &state) {
  Unit u;
  const int n = int(state.range(0));
  for (auto _ : state) {
    ExpNode *chain = u.name("S");
    for (int k = 1; k < n; k++) {
      ExpNode *out = nullptr;
      expSimExprBinaryAddOpTerm(u.hp, 3, 6, chain, "&", u.name("S"), &out);
      chain = out;
    }
    rslvFreeExpr(reinterpret_cast<RslvExpr *>(chain));
    state.PauseTiming();
    u.referencesDrop();
    state.ResumeTiming();
  }
  state.counters["operands"] = n;
}
BENCHMARK(BM_ConcatenationChain)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Table'((L, U), ...) of n positional pairs, as the actions build it, resolved against an array of a
// record of two Integers.
void BM_PositionalAggregate(benchmark::State &state) {
  Unit u;
  AcDeclEntity *pair = u.a.model.recordType(u.p, "Pair", false, false);
  for (const char *c : {"L", "U"}) u.a.model.component(pair, c, u.std.integer);
  u.a.standard.scopes.symbol(u.hp, pair, ASYM_TYPE);
  AcDeclEntity *table = u.a.model.arrayType(u.p, "Table", {u.std.integer}, pair, "array (Integer range <>) of Pair");
  u.a.standard.scopes.symbol(u.hp, table, ASYM_TYPE);
  const int n = int(state.range(0));
  int failed = 0;
  for (auto _ : state) {
    LsList *pairs = nullptr;
    lsCreate(&pairs);
    for (int k = 0; k < n; k++) {
      LsList *inner = nullptr;
      lsCreate(&inner);
      for (int j = 0; j < 2; j++) {
        ExpNode *literal = nullptr, *association = nullptr;
        expPriNumericLiteral(u.hp, std::to_string(k + j).c_str(), &literal);
        expCmponAscChoiceExpr(nullptr, literal, &association);
        lsAdd(inner, LS_LAST, association);
      }
      ExpNode *aggregate = nullptr, *primary = nullptr, *association = nullptr;
      expAggrCreate(nullptr, inner, &aggregate);
      lsDestroy(inner);
      expPriAggr(u.hp, aggregate, &primary);
      expCmponAscChoiceExpr(nullptr, primary, &association);
      lsAdd(pairs, LS_LAST, association);
    }
    ExpNode *aggregate = nullptr, *mark = nullptr, *qualified = nullptr;
    expAggrCreate(nullptr, pairs, &aggregate);
    lsDestroy(pairs);
    exp_NameSimN(u.hp, ASYMHandle{}, 3, 4, "Table", &mark);
    failed += expQualifiedExprPrefixAggr(mark, aggregate, &qualified) != 0 || !qualified;
    rslvFreeExpr(reinterpret_cast<RslvExpr *>(qualified));
    expErrClear();
    state.PauseTiming();
    u.referencesDrop();
    state.ResumeTiming();
  }
  state.counters["pairs"] = n;
  state.counters["failed"] = failed;
}
BENCHMARK(BM_PositionalAggregate)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
