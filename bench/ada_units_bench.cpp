// Library units across compilations: finding units by name in a library of 2,000 units (500 of
// them with a child), looking a stored unit with 20 with clauses up the first time (its clauses
// put back) and again, making the scope of a body whose declaration has 20 with clauses, and a
// sequence of 500 stored units analysed one after the other in free-unneeded mode, each unit no
// later unit withs released (memory in use reported as counters).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/asym.h"
#include "base/list.h"
#include "bench/settle_allocator.h"
#include "tests/ada/front_double.h"
#include "tests/ada/scope_builder.h"

namespace {

std::string name(const char *stem, int i) { return stem + std::to_string(i); }

// 2,000 packages U0 .. U1999, each with a body and five objects; the first 500 with a child C;
// Client withs U0 .. U19. Everything stored: the library is opened after the model is built.
struct Library {
  AdaModelBuilder m;
  std::vector<AcDeclEntity *> units;
  AcDeclEntity *client = nullptr;
  AcDeclEntity *clientBody = nullptr;
  Library() {
    const AdaStandard &std = m.standard();
    for (int i = 0; i < 2000; i++) {
      const std::string n = name("U", i);
      AcDeclEntity *u = m.packageSpec(m.unit((n + ".ads").c_str()), n.c_str());
      for (int k = 0; k < 5; k++) m.object(u, name("X", k).c_str(), std.integer);
      m.packageBody(m.unit((n + ".adb").c_str()), n.c_str(), u);
      if (i < 500) m.childOf(m.packageSpec(m.unit((n + "-c.ads").c_str()), "C"), u);
      units.push_back(u);
    }
    client = m.packageSpec(m.unit("client.ads"), "Client");
    for (int i = 0; i < 20; i++) m.with(client, units[i]);
    clientBody = m.packageBody(m.unit("client.adb"), "Client", client);
  }
};

Library &library() {
  static Library *lib = new Library();  // built once for every benchmark of the file
  return *lib;
}

void BM_CompUnitsWithName(benchmark::State &state) {
  AdaScopeBuilder s(library().m);
  int i = 0;
  for (auto _ : state) {
    LsList *units = nullptr;
    const std::string n = i % 2 ? name("U", i % 2000) : name("U", i % 500) + ".C";
    asym_CompUnitsWithName(n.c_str(), &units);
    benchmark::DoNotOptimize(units);
    lsDestroy(units);
    i = (i + 7) % 2000;
  }
}
BENCHMARK(BM_CompUnitsWithName)->Unit(benchmark::kMicrosecond);

void BM_GlobalSpecForBody(benchmark::State &state) {
  AdaScopeBuilder s(library().m);
  int i = 0;
  for (auto _ : state) {
    ASYMHandle spec{};
    int excluded = 0;
    asymLookupGlobalSpecForBody(name("U", i).c_str(), nullptr, ASYM_PACKAGE_BODY, &spec, &excluded);
    benchmark::DoNotOptimize(spec);
    i = (i + 7) % 2000;
  }
}
BENCHMARK(BM_GlobalSpecForBody)->Unit(benchmark::kMicrosecond);

// The first lookup makes the unit's scope and puts its 20 with clauses back (making the withed
// units' scopes); the library is opened afresh for each round.
void BM_LookupLibUnitFirst(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto *s = new AdaScopeBuilder(library().m);
    settleAllocator();
    state.ResumeTiming();
    ASYMHandle unit{};
    asymLookupLibUnit("Client", 0, &unit, nullptr);
    benchmark::DoNotOptimize(unit);
    state.PauseTiming();
    delete s;
    state.ResumeTiming();
  }
}
// Each round opens the library of 4,500 units with the clock stopped: a fixed count of rounds keeps
// the run short.
BENCHMARK(BM_LookupLibUnitFirst)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_LookupLibUnitAgain(benchmark::State &state) {
  AdaScopeBuilder s(library().m);
  ASYMHandle unit{};
  asymLookupLibUnit("Client", 0, &unit, nullptr);
  for (auto _ : state) {
    asymLookupLibUnit("Client", 0, &unit, nullptr);
    benchmark::DoNotOptimize(unit);
  }
}
BENCHMARK(BM_LookupLibUnitAgain)->Unit(benchmark::kMicrosecond);

int packageBodies(SymdbTable *, SymdbSymbol *symbol, int) {
  int kind = 0;
  symdb_symbol_info(symbol, nullptr, nullptr, &kind);
  return kind == ASYM_PACKAGE_BODY ? 0 : 1;
}

// Making and filling, on first use, the scope of Client's body: its declaration (with 20 with
// clauses) is found, made and joined on the way.
void BM_BodyScopeFirstUse(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto *s = new AdaScopeBuilder(library().m);
    SymdbSymbol *body = symdb_find(s->library.table, "Client", packageBodies);
    settleAllocator();
    state.ResumeTiming();
    SymdbTable *scope = symdb_scope_table(s->library.table, body, true);
    benchmark::DoNotOptimize(scope);
    state.PauseTiming();
    delete s;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BodyScopeFirstUse)->Unit(benchmark::kMicrosecond)->Iterations(300);

size_t inUse() { return mallinfo2().uordblks; }

// 500 packages of 200 declarations with a body, each withing the three before it, analysed in
// order; before each unit the front end releases the unit no later unit withs any more.
void BM_UnitSequenceFreeUnneeded(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto *front = new AdaFrontDouble();
    auto *m = new AdaModelBuilder();
    const AdaStandard &std = m->standard();
    std::vector<AcDeclEntity *> specs;
    for (int i = 0; i < 500; i++) {
      const std::string n = name("P", i);
      AcDeclEntity *p = m->packageSpec(m->unit((n + ".ads").c_str()), n.c_str());
      for (int k = 0; k < 200; k++) m->object(p, name("X", k).c_str(), std.integer);
      for (int w = i - 3; w < i; w++)
        if (w >= 0) m->with(p, specs[size_t(w)]);
      m->packageBody(m->unit((n + ".adb").c_str()), n.c_str(), p);
      specs.push_back(p);
    }
    auto *s = new AdaScopeBuilder(*m);
    asymFreeUnneededSet(1);
    size_t afterTen = 0, peak = 0;
    state.ResumeTiming();
    for (int i = 0; i < 500; i++) {
      if (i >= 4) {
        // P(i-4) is withed by no unit from P(i) on: its declaration and body go.
        LsList *release = asym_HandleListNew();
        LsList *found = nullptr;
        asym_CompUnitsWithName(name("P", i - 4).c_str(), &found);
        for (LsElement *e = found->first; e; e = e->next) asym_HandleListAdd(release, *static_cast<ASYMHandle *>(e->datum));
        lsDestroy(found);
        front->releaseLists.push_back(release);
      }
      asymFreeUnneededUnits();
      ASYMHandle unit{};
      asymLookupLibUnit(name("P", i).c_str(), 0, &unit, nullptr);
      ASYMHandle body{};
      asymLookupBodyforSpec(unit, &body);
      SymdbTable *scope = nullptr;
      asym_HandleScope(body, 1, &scope);
      acUnitCleanup(specs[size_t(i)]);
      const size_t now = inUse();
      if (i == 9) afterTen = now;
      if (now > peak) peak = now;
    }
    state.PauseTiming();
    asymFreeUnneededSet(0);
    state.counters["after_10_units_MB"] = double(afterTen) / 1e6;
    state.counters["peak_MB"] = double(peak) / 1e6;
    delete s;
    delete m;
    delete front;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UnitSequenceFreeUnneeded)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
