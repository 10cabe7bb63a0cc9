// Simple-name resolution on the mini Standard with the model-backed double of the semantic
// analysis: 10,000 identifiers resolved in turn from a scope chain five levels deep, whose unit
// declares 200 objects and uses 10 packages, with and without the lookup cache.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ada/resolve/rslv.h"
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

}  // namespace
