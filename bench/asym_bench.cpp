// The symbol layer: 100,000 symbols entered into 1,000 scopes as the grammar actions enter them,
// with the heap each symbol takes (its body and its share of the block storage), and the profile
// text of a function of five parameters.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "ada/library/asym.h"
#include "base/mem.h"
#include "tests/ada/model_builder.h"

namespace {

// Times two uses of the symbol layer over a model built before the loop. The first opens the
// libraries, adds a unit, fills it and closes everything again in each pass, so setup and teardown
// are part of its time. The second sets up one function symbol and times only the making and
// freeing of its profile text.
void BM_EnterSymbols(benchmark::State &state) {
  AdaModelBuilder model;
  AcDeclEntity *p = model.packageSpec(model.unit("p.ads"), "P");
  AcDeclEntity *x = model.object(p, "X", model.standard().integer);
  std::vector<std::string> names;
  for (int i = 0; i < 100; i++) names.push_back("Symbol_" + std::to_string(i));
  double bytes = 0;
  for (auto _ : state) {
    asymInit();
    asymOpenAllLibs(model.al, "application");
    ASYMLibrary *library = asymCurrentLibrary();
    const ASYMHandle root{library->table, nullptr, library->declaration};
    ASYMHandle unit{};
    asymLibUnitAdd(root, nullptr, "P", p, p, ASYM_PACKAGE_SPEC, ASYMHandle{}, &unit);
    // Taken after the unit is added, so that the difference covers only what the scopes and their
    // symbols allocate.
    const size_t before = mallinfo2().uordblks;
    for (int scope = 0; scope < 1000; scope++) {
      ASYMHandle inner{};
      asymSymScopeAdd(unit, names[size_t(scope % 100)].c_str(), p, p, 0, ASYM_PROCEDURE, &inner);
      // These 99 symbols and the scope's own make 100, so 1,000 scopes give the 100,000 that the
      // heap growth is divided by.
      for (int i = 0; i < 99; i++) {
        ASYMHandle h{};
        asymSymAdd(inner, names[size_t(i)].c_str(), x, x, ASYM_OBJECT, &h);
      }
    }
    // Read before the teardown below can give memory back. Each pass overwrites the value, so the
    // counter shows the last one.
    bytes = double(mallinfo2().uordblks - before) / 100000.0;
    asymClose();
    asym_Finish();
  }
  state.SetItemsProcessed(state.iterations() * 100000);
  state.counters["bytes_per_symbol"] = bytes;
}
BENCHMARK(BM_EnterSymbols)->Unit(benchmark::kMillisecond);

void BM_ProfileOfFiveParameters(benchmark::State &state) {
  AdaModelBuilder model;
  const AdaStandard &std = model.standard();
  AcDeclEntity *p = model.packageSpec(model.unit("p.ads"), "P");
  AcDeclEntity *t = model.integerType(p, "T");
  AcDeclEntity *f = model.functionSpec(p, "F", t);
  // The character code decides the type: 'A' is 65, so A, C and E are odd and take Integer, while
  // B and D take T.
  for (const char *n : {"A", "B", "C", "D", "E"}) model.param(f, n, n[0] % 2 ? std.integer : t);
  asymInit();
  asymOpenAllLibs(model.al, "application");
  ASYMLibrary *library = asymCurrentLibrary();
  ASYMHandle unit{}, h{};
  asymLibUnitAdd({library->table, nullptr, library->declaration}, nullptr, "P", p, p, ASYM_PACKAGE_SPEC,
                 ASYMHandle{}, &unit);
  AsymSymBody *body = nullptr;
  asym_SymBodyCreate(ASYM_FUNCTION, f, 1, &body);
  SymdbTable *scope = nullptr;
  asym_HandleScope(unit, 1, &scope);
  h = {scope, symdb_add(scope, "F", body, ASYM_FUNCTION), f};
  for (auto _ : state) {
    char *profile = asymParamProfile(h);
    benchmark::DoNotOptimize(profile);
    memFree(profile, "bench");
  }
  asymClose();
  asym_Finish();
}
BENCHMARK(BM_ProfileOfFiveParameters);

}  // namespace
