// Reference recording: decRefAdd from three origins against the store's own acReference for the
// same records, the first and second half of a million calls apart (the pending chains grow), and
// decRefsDot over a name's list of three references.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/ac_references.h"
#include "ada/library/al_store.h"
#include "ada/semantics/dec.h"
#include "base/mem.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

// The three benchmarks share the Unit fixture: a package P with the type T, the origins A, B and
// C, and the target X. The first drives the store directly, the second goes through decRefAdd with
// the origins set beforehand, and the third builds its lists before the loop and times decRefsDot
// alone. The first two drop the pending records after each iteration with the clock paused, so
// each iteration starts with empty chains.
constexpr int kCalls = 1000000;

// Members are initialized in the order declared, and each uses earlier ones: p needs a, hp and t
// need p, and the objects need t. Reordering them would read members not yet built.
struct Unit {
  AdaAnalysis a;
  AcDeclEntity *p = a.model.packageSpec(a.model.unit(a.path("p.ads").c_str()), "P", {1, 9});
  ASYMHandle hp = a.standard.scopes.unit(p, ASYM_PACKAGE_SPEC);
  AcDeclEntity *t = a.model.integerType(p, "T", "range 1 .. 10", {2, 9});
  AcDeclEntity *origins[3] = {a.model.object(p, "A", t, {3, 4}), a.model.object(p, "B", t, {3, 7}),
                              a.model.object(p, "C", t, {3, 10})};
  AcDeclEntity *x = a.model.object(p, "X", t, {4, 4});
  // The origins are set outside this object, and this body runs before the members are destroyed,
  // so they are cleared while the model still exists.
  ~Unit() { decRefOriginClear(); }
  void originsSet() {
    LsList *list = al_CellListNew();
    for (AcDeclEntity *o : origins) al_CellListAppend(list, o);
    decRefOriginSet(list);
    lsDestroy(list);
  }
  // The records go with the unit's temporary data; the declarations stay.
  void pendingDrop() {
    for (AcDeclEntity *o : origins)
      if (o->temp && o->temp->pendingRefs) {
        // The pointer is reset after the free so that the next round starts a new chain instead of
        // following freed records.
        ac_DeclRefListFree(o->temp->pendingRefs, 0);
        o->temp->pendingRefs = nullptr;
      }
  }
};

double nsPer(std::chrono::steady_clock::duration d, double n) {
  return std::chrono::duration<double, std::nano>(d).count() / n;
}

// The store alone: three references per call, each with its position.
void BM_StoreReferences(benchmark::State &state) {
  Unit u;
  for (auto _ : state) {
    for (int i = 0; i < kCalls; i++)
      for (AcDeclEntity *o : u.origins) {
        AcDeclRef *ref = nullptr;
        acReference(u.a.al, o, u.x, 3, &ref);
        acRefPositionSet(u.a.al, ref, uint32_t(5 + i % 1000), 4);
      }
    state.PauseTiming();
    u.pendingDrop();
    state.ResumeTiming();
  }
  // Inverting the rate gives time per reference: an iteration of 0.3 s over 3,000,000 references
  // shows as 100 ns.
  state.counters["time/ref"] = benchmark::Counter(double(kCalls) * 3, benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoreReferences)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DecRefAddThreeOrigins(benchmark::State &state) {
  Unit u;
  u.originsSet();
  double first = 0, second = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls / 2; i++) decRefAdd(u.hp, u.x, uint32_t(5 + i % 1000), 4, 3, nullptr);
    const auto middle = std::chrono::steady_clock::now();
    // Carries on from i = 500,000, a multiple of 1,000, so the positions repeat those of the first
    // half and the chains' length is what differs.
    for (int i = kCalls / 2; i < kCalls; i++) decRefAdd(u.hp, u.x, uint32_t(5 + i % 1000), 4, 3, nullptr);
    const auto end = std::chrono::steady_clock::now();
    // Each call makes one reference per origin, so half the calls stand for 1,500,000 references.
    first += nsPer(middle - start, kCalls / 2 * 3.0);
    second += nsPer(end - middle, kCalls / 2 * 3.0);
    state.PauseTiming();
    u.pendingDrop();
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  // Both halves hold equally many references, so their plain mean is the overall figure; dividing
  // by n undoes the summing over iterations.
  state.counters["ns/ref"] = (first + second) / 2 / n;
  state.counters["first half ns/ref"] = first / n;
  state.counters["second half ns/ref"] = second / n;
}
BENCHMARK(BM_DecRefAddThreeOrigins)->Unit(benchmark::kMillisecond)->Iterations(3);

// Frees only the cell that holds the pointer, not the reference record it points to.
void freeCell(void *cell) { memFree(cell, "bench"); }

void BM_DecRefsDotListsOfThree(benchmark::State &state) {
  Unit u;
  u.originsSet();
  std::vector<LsList *> lists;
  lists.reserve(kCalls / 10);
  for (int i = 0; i < kCalls / 10; i++) {
    LsList *list = lsCBNew(freeCell);
    for (int k = 0; k < 3; k++) {
      AcDeclRef *ref = nullptr;
      // Emptied before each call, so these references are not recorded from A, B and C as in the
      // benchmark above.
      decRefOriginClear();
      // The first two references of a list go to T and the third to X, at 4, 5 and 6 in the
      // position's second number.
      decRefAdd(u.hp, k == 2 ? u.x : u.t, 6, uint32_t(4 + k), 3, &ref);
      auto *cell = static_cast<AcDeclRef **>(memAlloc(sizeof(AcDeclRef *), "bench"));
      *cell = ref;
      lsAdd(list, LS_LAST, cell);
    }
    lists.push_back(list);
  }
  // The same 100,000 lists serve every iteration and are destroyed afterwards, so decRefsDot must
  // leave them intact.
  for (auto _ : state)
    for (LsList *list : lists) decRefsDot(list);
  state.counters["time/ref"] = benchmark::Counter(double(lists.size()) * 3,
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
  for (LsList *list : lists) lsDestroy(list);
}
BENCHMARK(BM_DecRefsDotListsOfThree)->Unit(benchmark::kMillisecond);

}  // namespace
