// The Ada analysis model at the size of a large run: 100,000 declarations
// (names of about 12 characters, long names built, four relations each) placed
// in 1,000 packages over 100 compilations, then the clean-up of each
// compilation after it would have been written. Besides the time per
// declaration it reports the bytes per declaration that the block allocator
// holds before and after the clean-up, which gives the temporary data back.
// Run it with the block allocator (the default here sets mem:allocsys=off).
//
// The override test of a new primitive operation against each of its parent
// type's operations reads both profiles through the profile cache: 2,000 new
// operations against 50 parent operations, with the cache empty (each profile
// built once in the pass) and filled; and one cached profile asked for again.
//
// Instances and use clauses: a generic package of 2,000 declarations (500
// types with three primitive operations of two parameters each) copied into an
// instance with its formal replaced; and the marking of the use clauses needed
// by 100,000 references from a block five scopes deep, with 20 use clauses in
// its units, once the use tables are built.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/ac_references.h"
#include "ada/library/al_store.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/profile_cache.h"
#include "base/debug.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/sysmem.h"
#include "tests/ada/model_builder.h"

namespace {

constexpr int kCompilations = 100;
constexpr int kPackagesPerCompilation = 10;
constexpr int kDeclarationsPerPackage = 100;
constexpr double kDeclarations = double(kCompilations) * kPackagesPerCompilation * kDeclarationsPerPackage;

// The counters are those of the block allocator, which the model then uses.
const bool blockAllocator = [] {
  char program[] = "ada_model_bench", flag[] = "-DEBUG", setting[] = "mem:allocsys=off";
  char *argv[] = {program, flag, setting, nullptr};
  int argc = 3;
  debugArgs(&argc, argv);
  return true;
}();

int32_t liveBytes() {
  int32_t current = 0;
  sysmemStatsBytes(&current, nullptr);
  return current;
}

struct Run {
  ALDatabase *al = nullptr;
  AcDeclEntity *library = nullptr;
  std::vector<AcDeclEntity *> compilations;
  Run() {
    acInit();
    alInit();
    alDBOpen("application", 0, &al);
    acLibarary(al, "application", &library);
  }
  ~Run() {
    alDBClose(al);
    al_Finish();
    ac_Finish();
  }
};

AcDeclEntity *declare(ALDatabase *al, int32_t kind, AcDeclEntity *parent, const char *name, uint32_t line) {
  AcDeclEntity *d = ac_DeclEntityAlloc(kind, parent, memString(name, "ada_model_bench"));
  d->longName = ac_LongnameBuild(parent, name);
  acDeclPosition(al, d, line, 4);
  return d;
}

void build(Run &run) {
  char name[32];
  for (int c = 0; c < kCompilations; c++) {
    std::snprintf(name, sizeof name, "unit_%03d.ads", c);
    AcDeclEntity *compilation = nullptr;
    acCompilation(run.al, run.library, name, &compilation);
    run.compilations.push_back(compilation);
    for (int p = 0; p < kPackagesPerCompilation; p++) {
      std::snprintf(name, sizeof name, "Package_%03d", p);
      AcDeclEntity *package = declare(run.al, AC_PACKAGE_SPEC, compilation, name, uint32_t(p + 1));
      AcDeclEntity *type = declare(run.al, AC_INTEGER_TYPE, package, "Counter_Type", 2);
      AcDeclEntity *previous = type;
      for (int d = 0; d < kDeclarationsPerPackage; d++) {
        std::snprintf(name, sizeof name, "Object_%05d", d);
        AcDeclEntity *object = declare(run.al, AC_OBJECT, package, name, uint32_t(d + 3));
        ac_DeclRelationAdd(object, ac_DeclRefAlloc(AC_REL_TYPED, type, uint32_t(d + 3), 20));
        ac_DeclRelationAdd(object, ac_DeclRefAlloc(AC_REL_USE, previous, uint32_t(d + 3), 30));
        ac_DeclRelationAdd(object, ac_DeclRefAlloc(AC_REL_SET, object, uint32_t(d + 3), 4));
        ac_DeclRelRefsAdd(object, ac_DeclRefAlloc(AC_REL_REF, type, uint32_t(d + 3), 40));
        previous = object;
      }
    }
  }
}

void cleanup(Run &run) {
  for (AcDeclEntity *compilation : run.compilations) acUnitCleanup(compilation);
}

void BM_AdaModelBuild(benchmark::State &state) {
  double before = 0, after = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Run run;
      const int32_t empty = liveBytes();
      state.ResumeTiming();
      build(run);
      state.PauseTiming();
      before = (liveBytes() - empty) / kDeclarations;
      cleanup(run);
      after = (liveBytes() - empty) / kDeclarations;
    }
    state.ResumeTiming();
  }
  state.counters["per_declaration"] =
      benchmark::Counter(kDeclarations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["bytes_before_cleanup"] = before;
  state.counters["bytes_after_cleanup"] = after;
}
BENCHMARK(BM_AdaModelBuild)->Unit(benchmark::kMillisecond);

void BM_AdaModelCleanup(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      Run run;
      build(run);
      state.ResumeTiming();
      cleanup(run);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["per_declaration"] =
      benchmark::Counter(kDeclarations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AdaModelCleanup)->Unit(benchmark::kMillisecond);

constexpr int kNewOperations = 2000;
constexpr int kParentOperations = 50;

// Package Parent with type T and 50 operations Op_nn (X : T; N : Integer; B : Boolean), and package
// Child with D derived from T and 2,000 operations of the same names and shapes on D.
struct OverrideModel {
  AdaModelBuilder b;
  AcDeclEntity *parentType = nullptr, *derived = nullptr;
  std::vector<AcDeclEntity *> parentOps, newOps;
  OverrideModel() {
    const AdaStandard &s = b.standard();
    AcDeclEntity *parent = b.packageSpec(b.unit("parent.ads"), "Parent");
    AcDeclEntity *child = b.packageSpec(b.unit("child.ads"), "Child");
    parentType = b.integerType(parent, "T");
    derived = b.derivedType(child, "D", parentType);
    char name[32];
    auto operation = [&](AcDeclEntity *in, int n, AcDeclEntity *type) {
      std::snprintf(name, sizeof name, "Op_%02d", n % kParentOperations);
      AcDeclEntity *op = b.procedureSpec(in, name);
      b.param(op, "X", type);
      b.param(op, "N", s.integer);
      b.param(op, "B", s.boolean);
      return op;
    };
    for (int n = 0; n < kParentOperations; n++) parentOps.push_back(operation(parent, n, parentType));
    for (int n = 0; n < kNewOperations; n++) newOps.push_back(operation(child, n, derived));
  }
  int pass() {
    int overrides = 0;
    for (AcDeclEntity *op : newOps)
      for (AcDeclEntity *parentOp : parentOps)
        overrides += alIsOperationOverride(b.al, op, derived, parentOp, parentType);
    return overrides;
  }
  void forget() {
    for (AcDeclEntity *op : newOps) alProfileForget(op);
    for (AcDeclEntity *op : parentOps) alProfileForget(op);
  }
};

void overridePasses(benchmark::State &state, bool cold) {
  OverrideModel model;
  model.pass();
  int overrides = 0;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      model.forget();
      state.ResumeTiming();
    }
    overrides = model.pass();
  }
  if (overrides != kNewOperations) state.SkipWithError("every new operation overrides exactly one");
  state.counters["per_pair"] = benchmark::Counter(double(kNewOperations) * kParentOperations,
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}

void BM_AdaOperationOverrideFirstPass(benchmark::State &state) { overridePasses(state, true); }
BENCHMARK(BM_AdaOperationOverrideFirstPass)->Unit(benchmark::kMillisecond);
void BM_AdaOperationOverrideCached(benchmark::State &state) { overridePasses(state, false); }
BENCHMARK(BM_AdaOperationOverrideCached)->Unit(benchmark::kMillisecond);

void BM_AdaParamProfileSaveCached(benchmark::State &state) {
  OverrideModel model;
  AcDeclEntity *op = model.newOps.front();
  char *text = nullptr;
  al_ParamProfileSave(model.b.al, op, &text);
  memFree(text, "ada_model_bench");
  for (auto _ : state) {
    al_ParamProfileSave(model.b.al, op, &text);
    benchmark::DoNotOptimize(text);
    memFree(text, "ada_model_bench");
  }
}
BENCHMARK(BM_AdaParamProfileSaveCached);

constexpr int kGenericTypes = 500;
constexpr int kOperationsPerType = 3;

void BM_AdaInstanceCopyUnit(benchmark::State &state) {
  AdaModelBuilder b;
  const AdaStandard &s = b.standard();
  AcDeclEntity *g = b.generic(b.unit("g.ads"));
  AcDeclEntity *f = b.formalPrivateType(g, "F");
  b.packageSpec(g, "G");
  b.closeFormals(g);
  char name[32];
  for (int t = 0; t < kGenericTypes; t++) {
    std::snprintf(name, sizeof name, "Type_%03d", t);
    AcDeclEntity *type = b.recordType(g, name);
    for (int o = 0; o < kOperationsPerType; o++) {
      std::snprintf(name, sizeof name, "Operation_%d", o);
      AcDeclEntity *op = b.procedureSpec(g, name);
      b.param(op, "X", type);
      b.param(op, "Y", f);
    }
  }
  int instances = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::snprintf(name, sizeof name, "instance_%d.ads", instances++);
    AcDeclEntity *instance = b.packageSpec(b.unit(name), "I");
    LsList *list = nullptr, *copied = nullptr;
    acReplaceListNew(&list);
    acReplaceAdd(b.al, list, f, s.integer);
    state.ResumeTiming();
    acInstanceCopyUnit(b.al, instance, g, list, 0, 1, 1, &copied);
    state.PauseTiming();
    lsDestroy(copied);
    acReplaceListFree(list);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AdaInstanceCopyUnit)->Unit(benchmark::kMillisecond);

constexpr int kReferences = 100000;
constexpr int kUsedPackages = 20;

void BM_AdaUseNeeded(benchmark::State &state) {
  AdaModelBuilder b;
  const AdaStandard &s = b.standard();
  char name[32];
  std::vector<AcDeclEntity *> entities;
  AcDeclEntity *spec = b.packageSpec(b.unit("p.ads"), "P");
  AcDeclEntity *body = b.packageBody(b.unit("p.adb"), "P", spec);
  for (int u = 0; u < kUsedPackages; u++) {
    std::snprintf(name, sizeof name, "q%02d.ads", u);
    AcDeclEntity *used = b.packageSpec(b.unit(name), name);
    entities.push_back(b.object(used, "Item", s.integer));
    b.use(u % 2 ? body : spec, used);
  }
  AcDeclEntity *scope = b.block(b.block(b.block(b.procedureBody(body, "Run"))));
  for (AcDeclEntity *entity : entities) acUseNeeded(b.al, scope, entity, nullptr, 0);  // builds the tables
  for (auto _ : state)
    for (int r = 0; r < kReferences; r++) acUseNeeded(b.al, scope, entities[r % kUsedPackages], nullptr, 0);
  state.counters["per_reference"] = benchmark::Counter(
      kReferences, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AdaUseNeeded)->Unit(benchmark::kMillisecond);

}  // namespace
