// Names through the semantic analysis on a library made with the test builders: selected names
// Pkg_i.Obj_j and simple names seen through a use clause (500 packages of 200 declarations, and
// 5,000 packages of 20), and a context clause of 200 with clauses of present and of missing units.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ada/front/source_file.h"
#include "ada/library/ac_records.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

struct Library {
  AdaAnalysis a;
  std::vector<std::string> packages;
  ASYMHandle user{};  // a unit of its own, outside every package
  AcDeclEntity *userDecl = nullptr;
  int objects;

  Library(int count, int perPackage) : objects(perPackage) {
    const AdaStandard &std = a.model.standard();
    for (int i = 0; i < count; i++) {
      const std::string name = "Pkg_" + std::to_string(i);
      AcDeclEntity *p = a.model.packageSpec(a.model.unit(a.path(name + ".ads").c_str()), name.c_str(), {1, 9});
      ASYMHandle hp = a.standard.scopes.unit(p, ASYM_PACKAGE_SPEC);
      for (int j = 0; j < perPackage; j++) {
        const std::string object = "Obj_" + std::to_string(j);
        a.standard.scopes.symbol(hp, a.model.object(p, object.c_str(), std.integer, {uint32_t(2 + j), 4}),
                                 ASYM_OBJECT);
      }
      packages.push_back(name);
    }
    userDecl = a.model.procedureBody(a.model.unit(a.path("user.adb").c_str()), "User", nullptr, {1, 11});
    user = a.standard.scopes.unit(userDecl, ASYM_PROCEDURE);
  }
  // The unit's pending references go, so that a long run measures names, not a growing chain.
  void referencesDrop() {
    if (userDecl->temp && userDecl->temp->pendingRefs) {
      acUnitCleanupRefs(userDecl);
    }
  }
  static void acUnitCleanupRefs(AcDeclEntity *d) {
    ac_DeclRefListFree(d->temp->pendingRefs, 0);
    d->temp->pendingRefs = nullptr;
  }
};

RslvName *simple(ASYMHandle context, const char *text) {
  ExpNode *n = nullptr;
  exp_NameSimN(context, ASYMHandle{}, 3, 4, text, &n);
  return reinterpret_cast<RslvName *>(n);
}

RslvName *selected(RslvName *prefix, const char *text) {
  ExpNode *selector = nullptr, *out = nullptr;
  expSelectorSimN(text, 3, 10, &selector);
  expNameSelectedCmpon(reinterpret_cast<ExpNode *>(prefix), selector, &out);
  return reinterpret_cast<RslvName *>(out);
}

constexpr int kNames = 100000;

// Resolves kNames names per iteration, the k-th made by name(k); the unit's references and the
// lookup cache are emptied between iterations.
template <class Make>
void names(benchmark::State &state, Library &lib, Make name) {
  int unresolved = 0;
  for (auto _ : state) {
    for (int k = 0; k < kNames; k++) {
      RslvName *n = name(k);
      unresolved += !n || !n->resolution;
      rslvFreeName(n);
    }
    state.PauseTiming();
    asymLookupCacheFree();
    lib.referencesDrop();
    state.ResumeTiming();
  }
  state.counters["time/name"] = benchmark::Counter(kNames, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
  state.counters["unresolved"] = unresolved;
}

std::vector<std::string> objectNames(const Library &lib) {
  std::vector<std::string> objects;
  for (int j = 0; j < lib.objects; j++) objects.push_back("Obj_" + std::to_string(j));
  return objects;
}

void BM_SelectedNames(benchmark::State &state) {
  Library lib(int(state.range(0)), int(state.range(1)));
  const std::vector<std::string> objects = objectNames(lib);
  const size_t count = lib.packages.size();
  names(state, lib, [&](int k) {
    return selected(simple(lib.user, lib.packages[size_t(k) % count].c_str()),
                    objects[size_t(k) / count % objects.size()].c_str());
  });
}
BENCHMARK(BM_SelectedNames)->Args({500, 200})->Args({5000, 20})->Unit(benchmark::kMillisecond)->Iterations(2);

LsList *oneName(const std::string &text, uint32_t line) {
  LsList *ids = nullptr, *list = nullptr;
  expStringRefListCreate(&ids);
  expStringRefListAdd(ids, LS_LAST, expStringRefCreate(text.c_str(), line, 5));
  expListCreate(&list);
  expListAdd(list, LS_LAST, ids);
  return list;
}

void BM_SimpleNamesThroughAUseClause(benchmark::State &state) {
  Library lib(int(state.range(0)), int(state.range(1)));
  expDeclUseCl(lib.user, 0, oneName(lib.packages[lib.packages.size() / 2], 2), 0);
  const std::vector<std::string> objects = objectNames(lib);
  names(state, lib, [&](int k) { return simple(lib.user, objects[size_t(k) % objects.size()].c_str()); });
}
BENCHMARK(BM_SimpleNamesThroughAUseClause)->Args({500, 200})->Args({5000, 20})->Unit(benchmark::kMillisecond)->Iterations(2);

// A context clause of n with clauses (range 1) of present units (range 0: 1) or of missing ones (0),
// on a unit of an open file. Each run has a library of its own, as each file of a real run finds the
// units of the files before it written and cleaned up.
void BM_ContextClauseOfWiths(benchmark::State &state) {
  const bool present = state.range(0) != 0;
  const int n = int(state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    {
      Library lib(n, 5);
      const std::string file = lib.a.path("ctx.adb");
      std::ofstream(file) << "procedure Ctx is begin null; end Ctx;\n";
      fileOpen(lib.a.library, file.c_str(), nullptr);
      ASYMHandle compilation{}, unit{};
      fileCurrentUnit(&compilation);
      expCompUnit(compilation, &unit);
      LsList *items = nullptr;
      expContextItemListCreate(&items);
      for (int i = 0; i < n; i++)
        expContextItemWith(items, oneName(present ? lib.packages[size_t(i)] : "Gone_" + std::to_string(i), uint32_t(i + 1)));
      state.ResumeTiming();
      exp_Context(unit, items, unit.declaration);
      state.PauseTiming();
      expErrClear();
      lsDestroy(items);
      expFileEnd(compilation);
      fileClose();
    }
    state.ResumeTiming();
  }
  state.counters["time/clause"] = benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}
BENCHMARK(BM_ContextClauseOfWiths)
    ->Args({1, 200})
    ->Args({0, 200})
    ->Args({0, 400})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
