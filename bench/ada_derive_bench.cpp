// Derived types: 200 tagged hierarchies (one package each), every level a record extension of the
// one above with 20 primitive operations that override the parent's. Timed: the derivation (the
// inherited copies of the parent's operations included) and the override search of the 20
// operations, per derived type; the declarations of the operations themselves are the model's and
// are left out. Run at 10 and 20 levels: linear growth keeps the time per derived type flat.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/resolve/rslv.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

constexpr int kHierarchies = 200;
constexpr int kOperations = 20;

struct Hierarchy {
  AdaAnalysis &a;
  AcDeclEntity *p;
  ASYMHandle hp;

  // procedure Op_k (X : type); for each k, entered as the unit actions enter a subprogram.
  std::vector<AcDeclEntity *> operations(AcDeclEntity *type, uint32_t line) {
    std::vector<AcDeclEntity *> ops;
    for (int k = 0; k < kOperations; k++) {
      const std::string name = "Op_" + std::to_string(k);
      AcDeclEntity *d = a.model.procedureSpec(p, name.c_str(), {line, 13});
      a.model.param(d, "X", type, 2, type->name, {line, 20});
      a.standard.scopes.subprogram(hp, d, ASYM_PROCEDURE);
      ops.push_back(d);
    }
    return ops;
  }
  ExpNode *indication(const std::string &mark, uint32_t line) {
    ExpNode *n = nullptr, *typeMark = nullptr;
    exp_NameSimN(hp, ASYMHandle{}, line, 20, mark.c_str(), &n);
    expTyMkResolve(n, &typeMark);
    RslvSubtyInd *ind = rslvCreateSubtyIndTyMkConstrt(reinterpret_cast<RslvName *>(typeMark), nullptr, nullptr);
    rslvFreeName(reinterpret_cast<RslvName *>(typeMark));
    return reinterpret_cast<ExpNode *>(ind);
  }
};

void BM_DeriveHierarchies(benchmark::State &state) {
  const int depth = static_cast<int>(state.range(0));
  std::chrono::steady_clock::duration derivations{}, searches{};
  int derived = 0;
  for (auto _ : state) {
    AdaAnalysis a;
    for (int h = 0; h < kHierarchies; h++) {
      const std::string unit = "h" + std::to_string(h);
      AcDeclEntity *p = a.model.packageSpec(a.model.unit(a.path(unit + ".ads").c_str()), ("H" + std::to_string(h)).c_str(),
                                            {1, 9});
      Hierarchy hierarchy{a, p, a.standard.scopes.unit(p, ASYM_PACKAGE_SPEC)};
      AcDeclEntity *root = a.model.recordType(p, "T0", true, false, {2, 8});
      a.standard.scopes.symbol(hierarchy.hp, root, ASYM_TYPE);
      hierarchy.operations(root, 3);
      for (int level = 1; level <= depth; level++) {
        const uint32_t line = static_cast<uint32_t>(10 * level);
        const std::string name = "T" + std::to_string(level);
        const ASYMHandle head = a.standard.scopes.symbol(hierarchy.hp, a.model.incompleteType(p, name.c_str(), {line, 8}),
                                                         ASYM_TYPE);
        ExpNode *parent = hierarchy.indication("T" + std::to_string(level - 1), line);
        auto start = std::chrono::steady_clock::now();
        ASYMHandle region{};
        expDerivedTyDef(head, 0, parent, line, 8, &region);
        expRecordExtension(region);
        derivations += std::chrono::steady_clock::now() - start;
        const std::vector<AcDeclEntity *> ops = hierarchy.operations(head.declaration, line + 1);
        start = std::chrono::steady_clock::now();
        for (AcDeclEntity *op : ops) decPrimitiveOpsCheck(op);
        searches += std::chrono::steady_clock::now() - start;
        derived++;
      }
    }
    asymLookupCacheFree();
  }
  auto us = [derived](std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / derived;
  };
  state.counters["us/derived type"] = us(derivations + searches);
  state.counters["us derivation"] = us(derivations);
  state.counters["us override search"] = us(searches);
  state.counters["derived types"] = derived;
}
BENCHMARK(BM_DeriveHierarchies)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
