// Entering declarations of the model: filling on first use the scope of a stored package of 5,000
// declarations, recording references to 50 other units, and the derivable subprograms of a type in
// a package of 2,000 subprograms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ada/library/asym.h"
#include "base/list.h"
#include "bench/settle_allocator.h"
#include "tests/ada/scope_builder.h"

namespace {

// Each benchmark prepares its model and scopes before the loop, so that the loop times little more
// than one operation of the symbol layer. The first must undo that operation after each pass, with
// the clock stopped, to find the scope unfilled again. The second walks round a fixed set of
// targets, and the third starts each pass with an empty list and destroys the result.
void BM_FillStoredPackage(benchmark::State &state) {
  AdaModelBuilder m;
  const AdaStandard &std = m.standard();
  AcDeclEntity *p = m.packageSpec(m.unit("big.ads"), "Big");
  for (int i = 0; i < 1000; i++) m.integerType(p, ("T" + std::to_string(i)).c_str())->operatorMask = 0x1BB;
  for (int i = 0; i < 2000; i++) {
    AcDeclEntity *sub = m.procedureSpec(p, ("S" + std::to_string(i)).c_str());
    m.param(sub, "X", std.integer);
    m.param(sub, "Y", std.boolean);
  }
  // With the 1,000 types and 2,000 subprograms above, these objects make up the 5,000
  // declarations; the 4,000 parameters come on top.
  for (int i = 0; i < 2000; i++) m.object(p, ("O" + std::to_string(i)).c_str(), std.integer);
  AdaScopeBuilder s(m);
  SymdbSymbol *unit = symdb_find_unit_spec(s.library.table, "Big", nullptr);
  for (auto _ : state) {
    SymdbTable *made = symdb_scope_table(s.library.table, unit, true);
    state.PauseTiming();
    symdb_free_table(&made, asym_CBSymFree);
    settleAllocator();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillStoredPackage)->Unit(benchmark::kMillisecond);

void BM_References(benchmark::State &state) {
  AdaModelBuilder m;
  const AdaStandard &std = m.standard();
  AdaScopeBuilder s(m);
  AcDeclEntity *a = m.packageSpec(m.unit("a.ads"), "A");
  ASYMHandle ha = s.unit(a, ASYM_PACKAGE_SPEC);
  ASYMHandle from = s.scope(ha, m.procedureSpec(a, "P"), ASYM_PROCEDURE);
  std::vector<ASYMHandle> targets;
  for (int i = 0; i < 50; i++) {
    const std::string name = "U" + std::to_string(i);
    AcDeclEntity *u = m.packageSpec(m.unit((name + ".ads").c_str()), name.c_str());
    ASYMHandle hu = s.unit(u, ASYM_PACKAGE_SPEC);
    targets.push_back(s.symbol(hu, m.object(u, "X", std.integer), ASYM_OBJECT));
  }
  size_t i = 0;
  for (auto _ : state) {
    asymReference(from, targets[i], nullptr);
    // The index runs from 0 to 49 and wraps, so from the 51st pass on each call repeats a pair of
    // scope and target already recorded.
    i = (i + 1) % targets.size();
  }
}
BENCHMARK(BM_References);

void BM_DerivableSubs(benchmark::State &state) {
  AdaModelBuilder m;
  const AdaStandard &std = m.standard();
  AdaScopeBuilder s(m);
  AcDeclEntity *p = m.packageSpec(m.unit("p.ads"), "P");
  ASYMHandle hp = s.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *t = m.integerType(p, "T");
  ASYMHandle ht = s.symbol(hp, t, ASYM_TYPE);
  for (int i = 0; i < 2000; i++) {
    AcDeclEntity *sub = m.procedureSpec(p, ("S" + std::to_string(i)).c_str());
    ASYMHandle h = s.scope(hp, sub, ASYM_PROCEDURE);
    // Odd i gives the parameter type T and even i gives Integer, so 1,000 of the subprograms have
    // T in their profile and the other 1,000 do not.
    s.param(h, m.param(sub, "X", i % 2 ? t : std.integer));
  }
  for (auto _ : state) {
    LsList *list = nullptr;
    asymDerivableSubs(ht, &list, 0);
    benchmark::DoNotOptimize(list);
    lsDestroy(list);
  }
}
BENCHMARK(BM_DerivableSubs)->Unit(benchmark::kMicrosecond);

}  // namespace
