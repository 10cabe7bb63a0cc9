// Aggregates resolved to their type on the mini Standard: positional array aggregates of 10,000 and
// 20,000 integer literals (the time must grow linearly), and a record aggregate naming its 500
// components.
#include <benchmark/benchmark.h>

#include <string>

#include "ada/resolve/rslv.h"
#include "bench/settle_allocator.h"
#include "tests/ada/mini_standard.h"
#include "tests/ada/semantics_double.h"

namespace {

struct Unit {
  AdaMiniStandard f;
  AdaSemanticsDouble dec{f.model.al};
  AcDeclEntity *p = f.model.packageSpec(f.model.unit("big.ads"), "Big");
  ASYMHandle hp = f.scopes.unit(p, ASYM_PACKAGE_SPEC);
  Unit() { rslvInit(f.model.al); }
  ~Unit() { rslv_Finish(); }
};

RslvExpr *literal(ASYMHandle context, int value, AcDeclEntity *universal) {
  return rslvCreateExprNumericLiteral(std::to_string(value).c_str(), universal, RSLV_STATIC_INTEGER, value, context);
}

void BM_ArrayAggregate(benchmark::State &state) {
  Unit u;
  const AdaStandard &std = u.f.model.standard();
  AcDeclEntity *table = u.f.model.arrayType(u.p, "Table", {std.integer}, std.integer);
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    settleAllocator();  // before building: the elements laid out as in a first round
    LsList *list = rslvCmponAscListNew();
    for (int i = 0; i < count; i++)
      lsAdd(list, LS_LAST, rslvCreateCmponAscChoiceExpr(nullptr, literal(u.hp, i, std.universalInteger)));
    RslvExpr *e = rslvCreateExprAggr(rslvCreateAggr(nullptr, list), u.hp);
    settleAllocator();
    state.ResumeTiming();
    benchmark::DoNotOptimize(rslvResolveExprToType(e, table));
    state.PauseTiming();
    rslvFreeExpr(e);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ArrayAggregate)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_RecordAggregate(benchmark::State &state) {
  Unit u;
  const AdaStandard &std = u.f.model.standard();
  AcDeclEntity *record = u.f.model.recordType(u.p, "Wide");
  const int count = 500;
  for (int i = 0; i < count; i++) u.f.model.component(record, ("C_" + std::to_string(i)).c_str(), std.integer);
  for (auto _ : state) {
    state.PauseTiming();
    settleAllocator();  // before building: the elements laid out as in a first round
    LsList *list = rslvCmponAscListNew();
    for (int i = 0; i < count; i++) {
      LsList *choices = rslvChoiceListNew();
      const std::string name = "C_" + std::to_string(i);
      lsAdd(choices, LS_LAST, rslvCreateChoiceSimExpr(rslvCreateExprName(rslvCreateNameSimN(name.c_str(), u.hp, 1, 1))));
      lsAdd(list, LS_LAST, rslvCreateCmponAscChoiceExpr(choices, literal(u.hp, i, std.universalInteger)));
    }
    RslvExpr *e = rslvCreateExprAggr(rslvCreateAggr(nullptr, list), u.hp);
    u.dec.log.clear();
    settleAllocator();
    state.ResumeTiming();
    benchmark::DoNotOptimize(rslvResolveExprToType(e, record));
    state.PauseTiming();
    rslvFreeExpr(e);
    state.ResumeTiming();
  }
}
// Each resolution records 500 association references in the model: a fixed count.
BENCHMARK(BM_RecordAggregate)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
