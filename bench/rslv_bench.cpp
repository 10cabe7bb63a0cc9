// Simple-name resolution on the mini Standard with the model-backed double of the semantic
// analysis: 10,000 identifiers resolved in turn from a scope chain five levels deep, whose unit
// declares 200 objects and uses 10 packages, with and without the lookup cache. Parameter checks:
// 50 candidates of 10 parameters each against a call with 10 named actuals; a call with 10 named
// actuals checked against 20 overloaded candidates and resolved for the one left.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ada/resolve/rslv.h"
#include "base/mem.h"
#include "tests/ada/mini_standard.h"
#include "tests/ada/semantics_double.h"

namespace {

SymdbTable *scopeOf(ASYMHandle h) {
  SymdbTable *t = nullptr;
  asym_HandleScope(h, 1, &t);
  return t;
}

struct Chain {
  AdaMiniStandard f;
  AdaSemanticsDouble dec{f.model.al};
  ASYMHandle at{};
  std::vector<std::string> names;

  Chain() {
    AdaModelBuilder &m = f.model;
    AdaScopeBuilder &s = f.scopes;
    rslvInit(m.al);
    AcDeclEntity *p = m.packageSpec(m.unit("deep.ads"), "Deep");
    at = s.unit(p, ASYM_PACKAGE_SPEC);
    for (int i = 0; i < 200; i++)
      s.symbol(at, m.object(p, ("Item_" + std::to_string(i)).c_str(), m.standard().integer), ASYM_OBJECT);
    for (int i = 0; i < 10; i++) {
      const std::string name = "Used_" + std::to_string(i);
      AcDeclEntity *u = m.packageSpec(m.unit((name + ".ads").c_str()), name.c_str());
      ASYMHandle hu = s.unit(u, ASYM_PACKAGE_SPEC);
      s.symbol(hu, m.object(u, ("Used_Item_" + std::to_string(i)).c_str(), m.standard().integer), ASYM_OBJECT);
      symdb_with_table(s.library.table, scopeOf(at), name.c_str(), nullptr, nullptr, nullptr);
      symdb_use_link(scopeOf(at), scopeOf(hu));
    }
    for (int level = 0; level < 5; level++)
      at = s.scope(at, m.procedureBody(p, ("Level_" + std::to_string(level)).c_str()), ASYM_PROCEDURE);
    for (int i = 0; i < 10000; i++) {
      const int k = i % 25;
      names.push_back(k < 20 ? "Item_" + std::to_string((i * 7) % 200)
                             : k < 23 ? "Used_Item_" + std::to_string(i % 10) : k == 23 ? "Boolean" : "Integer");
    }
  }
  ~Chain() { rslv_Finish(); }
};

void resolveNames(benchmark::State &state, bool cached) {
  Chain c;
  if (cached) asymLookupCacheReset();
  size_t i = 0;
  for (auto _ : state) {
    RslvName *n = nullptr;
    rslvNameSimN(c.at, 1, 1, c.names[i].c_str(), &n);
    benchmark::DoNotOptimize(n);
    rslvFreeName(n);
    if (++i == c.names.size()) {
      i = 0;
      state.PauseTiming();
      c.dec.log.clear();  // the double's log would otherwise grow with every name
      state.ResumeTiming();
    }
  }
  asymLookupCacheFree();
}

void BM_SimpleNamesCached(benchmark::State &state) { resolveNames(state, true); }
void BM_SimpleNamesUncached(benchmark::State &state) { resolveNames(state, false); }
// A fixed count: every resolved name leaves a reference in the model.
BENCHMARK(BM_SimpleNamesCached)->Iterations(100000);
BENCHMARK(BM_SimpleNamesUncached)->Iterations(100000);

// Procedures Q of 10 Integer parameters; those from `matching` on have the parameter names
// P_0 .. P_9, the earlier ones lose them from a point that moves along the list.
struct Overloads {
  AdaMiniStandard f;
  AdaSemanticsDouble dec{f.model.al};
  ASYMHandle hp{};
  std::vector<ASYMHandle> candidates;
  RslvAggr *actuals = nullptr;

  Overloads(int count, int matching) {
    AdaModelBuilder &m = f.model;
    rslvInit(m.al);
    AcDeclEntity *integer = m.standard().integer;
    AcDeclEntity *p = m.packageSpec(m.unit("calls.ads"), "Calls");
    hp = f.scopes.unit(p, ASYM_PACKAGE_SPEC);
    for (int c = 0; c < count; c++) {
      AcDeclEntity *d = m.procedureSpec(p, "Q");
      ASYMHandle h = f.scopes.scope(hp, d, ASYM_PROCEDURE);
      for (int i = 0; i < 10; i++) {
        const std::string name = (i < c * 10 / count || c >= matching ? "P_" : "R_") + std::to_string(i);
        asymAddParam(h, m.param(d, name.c_str(), integer), name.c_str(), 2, integer, 0, 0);
      }
      f.scopes.leave(h);
      candidates.push_back(h);
    }
    LsList *list = rslvCmponAscListNew();
    for (int i = 0; i < 10; i++) {
      LsList *choices = rslvChoiceListNew();
      const std::string name = "P_" + std::to_string(i);
      lsAdd(choices, LS_LAST,
            rslvCreateChoiceSimExpr(rslvCreateExprName(rslvCreateNameSimN(name.c_str(), hp, 1, 1))));
      RslvExpr *value = rslvCreateExprResolved(
          memString("V", "bench"),
          rslvCreateResolved(integer, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, RSLV_NOT_STATIC, 0.0), hp);
      lsAdd(list, LS_LAST, rslvCreateCmponAscChoiceExpr(choices, value));
    }
    actuals = rslvCreateAggr(nullptr, list);
  }
  ~Overloads() {
    rslvFreeAggr(actuals);
    rslv_Finish();
  }
};

void BM_CheckParams(benchmark::State &state) {
  Overloads o(50, 49);
  for (auto _ : state) {
    int matching = 0;
    for (ASYMHandle h : o.candidates) matching += rslvCheckParams(h, o.actuals);
    benchmark::DoNotOptimize(matching);
  }
}
BENCHMARK(BM_CheckParams)->Unit(benchmark::kMicrosecond);

// Each iteration records a call in the model, so the count is fixed.
void BM_CallOfOverloads(benchmark::State &state) {
  Overloads o(20, 19);
  for (auto _ : state) {
    ASYMHandle chosen{};
    int left = 0;
    for (ASYMHandle h : o.candidates)
      if (rslvCheckParams(h, o.actuals)) {
        chosen = h;
        left++;
      }
    RslvName *call = rslvCreateNameResolved("Q", o.hp, 1, 1,
                                            rslvCreateResolved(nullptr, chosen, rslv_NullHandle, nullptr, nullptr,
                                                               RSLV_NOT_STATIC, 0.0));
    RslvResolved *r = nullptr;
    rslvResolveParams(call, o.actuals, 0, &r);
    benchmark::DoNotOptimize(left);
    rslvFreeResolved(r);
    rslvFreeName(call);
    state.PauseTiming();
    o.dec.log.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CallOfOverloads)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
