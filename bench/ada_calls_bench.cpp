// Calls and attributes built with the actions in the parser's order: a call among three visible
// homographs of which one fits (with its call reference), dispatching calls among twenty
// candidates narrowed to the primitive operation, and the attributes X'First and T'Image(V).
#include <benchmark/benchmark.h>

#include <string>

#include "ada/library/ac_records.h"
#include "tests/ada/semantics/calls_fixture.h"

namespace {

struct Unit : CallsFixture {
  void TestBody() override {}
  Unit() {
    // K (I, J : Integer), K (B : Boolean), K (I : Integer; F : Boolean): only the first takes (A, B).
    AcDeclEntity *k1 = m.functionSpec(p, "K", std.integer, {60, 13});
    m.param(k1, "I", std.integer);
    m.param(k1, "J", std.integer);
    AcDeclEntity *k2 = m.functionSpec(p, "K", std.integer, {61, 13});
    m.param(k2, "B", std.boolean);
    AcDeclEntity *k3 = m.functionSpec(p, "K", std.integer, {62, 13});
    m.param(k3, "I", std.integer);
    m.param(k3, "F", std.boolean);
    for (AcDeclEntity *k : {k1, k2, k3}) s.leave(s.subprogram(hp, k, ASYM_FUNCTION));
    // Paint (S : Shape), primitive, and nineteen Paint (S : Shape'Class; D1 .. Dn : Integer := 0).
    AcDeclEntity *primitive = m.procedureSpec(p, "Paint", {63, 14});
    m.param(primitive, "S", shape);
    s.leave(s.subprogram(hp, primitive, ASYM_PROCEDURE));
    for (int n = 1; n <= 19; n++) {
      AcDeclEntity *paint = m.procedureSpec(p, "Paint", {uint32_t(63 + n), 14});
      m.param(paint, "S", classWide);
      for (int d = 1; d <= n; d++) {
        AcDeclEntity *formal = m.param(paint, ("D" + std::to_string(d)).c_str(), std.integer);
        acInitValue(m.al, formal, nullptr, 0, 0.0, nullptr);
      }
      s.leave(s.subprogram(hp, paint, ASYM_PROCEDURE));
    }
  }
  void referencesDrop() {
    if (p->temp && p->temp->pendingRefs) {
      ac_DeclRefListFree(p->temp->pendingRefs, 0);
      p->temp->pendingRefs = nullptr;
    }
  }
};

void perCall(benchmark::State &state, int calls) {
  state.counters["time/call"] =
      benchmark::Counter(calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Pending references are dropped between rounds, as the writer would take them with the unit.
template <typename Build>
void rounds(benchmark::State &state, Unit &u, int calls, Build build) {
  int failed = 0;
  for (auto _ : state) {
    for (int k = 0; k < calls; k++) {
      ExpNode *out = nullptr;
      failed += build(&out) != 0 || !out || !reinterpret_cast<RslvName *>(out)->resolution;
      rslvFreeName(reinterpret_cast<RslvName *>(out));
      if (k % 1000 == 999) {
        state.PauseTiming();
        u.referencesDrop();
        state.ResumeTiming();
      }
    }
  }
  perCall(state, calls);
  state.counters["failed"] = failed;
}

void BM_CallAmongThreeHomographs(benchmark::State &state) {
  Unit u;
  rounds(state, u, 100000, [&](ExpNode **out) {
    return expNameIdxedCmpon(u.name("K"), u.list({u.primary("A"), u.primary("B")}), out);
  });
}
BENCHMARK(BM_CallAmongThreeHomographs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DispatchingCallAmongTwenty(benchmark::State &state) {
  Unit u;
  rounds(state, u, 10000,
         [&](ExpNode **out) { return expNameIdxedCmpon(u.name("Paint"), u.list({u.primary("C")}), out); });
}
BENCHMARK(BM_DispatchingCallAmongTwenty)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstOfAnArray(benchmark::State &state) {
  Unit u;
  int failed = 0;
  for (auto _ : state) {
    for (int k = 0; k < 100000; k++) {
      ExpNode *n = nullptr, *e = nullptr;
      failed += u.attribute(u.name("Arr_X", true), "First", &n) != 0 || expPriName(n, &e) != 0 || !e;
      rslvFreeExpr(reinterpret_cast<RslvExpr *>(e));
      if (k % 1000 == 999) {
        state.PauseTiming();
        u.referencesDrop();
        state.ResumeTiming();
      }
    }
  }
  perCall(state, 100000);
  state.counters["failed"] = failed;
}
BENCHMARK(BM_FirstOfAnArray)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImageOfAValue(benchmark::State &state) {
  Unit u;
  rounds(state, u, 100000, [&](ExpNode **out) {
    ExpNode *n = nullptr;
    if (const int code = u.attribute(u.name("Color", true), "Image", &n); code != 0) return code;
    return expNameIdxedCmpon(n, u.list({u.primary("V")}), out);
  });
}
BENCHMARK(BM_ImageOfAValue)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
