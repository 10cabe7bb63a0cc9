// Name lookup on the mini Standard: Standard's names from a scope five levels deep with with and
// use links, a hit of the lookup cache, a predefined entity answered from its cache, and a lookup
// collecting 1,000 overloads of one name over 10 scopes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ada/library/asym.h"
#include "base/list.h"
#include "tests/ada/mini_standard.h"

namespace {

SymdbTable *scopeOf(ASYMHandle h) {
  SymdbTable *t = nullptr;
  asym_HandleScope(h, 1, &t);
  return t;
}

// Five nested procedures in a unit that withs 10 units and uses 5 of them.
ASYMHandle deepScope(AdaMiniStandard &f) {
  AdaModelBuilder &m = f.model;
  AdaScopeBuilder &s = f.scopes;
  AcDeclEntity *p = m.packageSpec(m.unit("deep.ads"), "Deep");
  ASYMHandle at = s.unit(p, ASYM_PACKAGE_SPEC);
  for (int i = 0; i < 10; i++) {
    const std::string name = "Withed_" + std::to_string(i);
    AcDeclEntity *w = m.packageSpec(m.unit((name + ".ads").c_str()), name.c_str());
    ASYMHandle hw = s.unit(w, ASYM_PACKAGE_SPEC);
    s.symbol(hw, m.object(w, "Item", m.standard().integer), ASYM_OBJECT);
    symdb_with_table(s.library.table, scopeOf(at), name.c_str(), nullptr, nullptr, nullptr);
    if (i % 2) symdb_use_link(scopeOf(at), scopeOf(hw));
  }
  for (int level = 0; level < 5; level++)
    at = s.scope(at, m.procedureBody(p, ("Level_" + std::to_string(level)).c_str()), ASYM_PROCEDURE);
  return at;
}

void BM_LookupStandardNameFromDeepScope(benchmark::State &state) {
  AdaMiniStandard f;
  const ASYMHandle at = deepScope(f);
  for (auto _ : state) {
    LsList *matches = nullptr;
    asym_Lookup(at, 1, "Boolean", &matches, nullptr);
    benchmark::DoNotOptimize(matches);
    lsDestroy(matches);
  }
}
BENCHMARK(BM_LookupStandardNameFromDeepScope);

void BM_CacheHit(benchmark::State &state) {
  AdaMiniStandard f;
  const ASYMHandle at = deepScope(f);
  asymLookupCacheReset();
  LsList *first = nullptr, *firstUses = nullptr;
  asymLookupCached(at, "Boolean", &first, &firstUses);
  lsDestroy(first);
  lsDestroy(firstUses);
  for (auto _ : state) {  // the copy into the caller's new lists included
    LsList *matches = nullptr, *uses = nullptr;
    asymLookupCached(at, "Boolean", &matches, &uses);
    lsDestroy(matches);
    lsDestroy(uses);
  }
  asymLookupCacheFree();
}
BENCHMARK(BM_CacheHit);

void BM_IntegerFromItsCache(benchmark::State &state) {
  AdaMiniStandard f;
  ASYMHandle h{};
  asymLookupInteger(&h);
  for (auto _ : state) {
    asymLookupInteger(&h);
    benchmark::DoNotOptimize(h);
  }
}
BENCHMARK(BM_IntegerFromItsCache);

void BM_Collect1000Overloads(benchmark::State &state) {
  AdaMiniStandard f;
  AdaModelBuilder &m = f.model;
  AcDeclEntity *p = m.packageSpec(m.unit("over.ads"), "Over");
  ASYMHandle at = f.scopes.unit(p, ASYM_PACKAGE_SPEC);
  for (int level = 0; level < 10; level++) {
    for (int i = 0; i < 100; i++) f.scopes.symbol(at, m.functionSpec(p, "Put", m.standard().integer), ASYM_FUNCTION);
    symdb_use_link(scopeOf(at), scopeOf(f.standard));  // duplicates to prune
    at = f.scopes.scope(at, m.procedureBody(p, "Inner"), ASYM_PROCEDURE);
  }
  size_t found = 0;
  for (auto _ : state) {
    LsList *matches = nullptr;
    asym_Lookup(at, 1, "Put", &matches, nullptr);
    found = size_t(lsCount(matches));
    lsDestroy(matches);
  }
  if (found != 1000) state.SkipWithError("not every overload was found");
}
BENCHMARK(BM_Collect1000Overloads)->Unit(benchmark::kMicrosecond);

}  // namespace
