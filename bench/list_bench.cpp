// Linked lists: walking by increasing positions with lsGet (one step per
// access, from the current element) against the walk through the current
// element and std::list iteration; appending; adding to a unique list.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <list>
#include <set>

#include "base/list.h"

namespace {

void *asDatum(intptr_t n) { return reinterpret_cast<void *>(n); }

LsList *listOfSize(int64_t n) {
  LsList *l = lsNew();
  for (intptr_t i = 1; i <= n; i++) lsAdd(l, LS_LAST, asDatum(i));
  return l;
}

void report(benchmark::State &state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LsGetWalk(benchmark::State &state) {
  LsList *l = listOfSize(state.range(0));
  const auto n = int32_t(state.range(0));
  for (auto _ : state)
    for (int32_t k = 1; k <= n; k++) {
      void *datum;
      lsGet(l, k, &datum);
      benchmark::DoNotOptimize(datum);
    }
  lsDestroy(l);
  report(state);
}
BENCHMARK(BM_LsGetWalk)->Arg(1000)->Arg(100000)->Arg(1000000);

// The usual walk: first, then the current element and the next one.
void BM_LsCurrentWalk(benchmark::State &state) {
  LsList *l = listOfSize(state.range(0));
  for (auto _ : state)
    for (lsSetCurrent(l, LS_FIRST); lsHasCurrent(l); lsSetCurrent(l, LS_NEXT))
      benchmark::DoNotOptimize(lsGetData(l, LS_CURRENT));
  lsDestroy(l);
  report(state);
}
BENCHMARK(BM_LsCurrentWalk)->Arg(1000)->Arg(100000)->Arg(1000000);

void BM_StdListWalk(benchmark::State &state) {
  std::list<void *> l;
  for (intptr_t i = 1; i <= state.range(0); i++) l.push_back(asDatum(i));
  for (auto _ : state)
    for (void *datum : l) benchmark::DoNotOptimize(datum);
  report(state);
}
BENCHMARK(BM_StdListWalk)->Arg(1000)->Arg(100000)->Arg(1000000);

void BM_LsAppend(benchmark::State &state) {
  for (auto _ : state) {
    LsList *l = listOfSize(state.range(0));
    state.PauseTiming();
    lsDestroy(l);
    state.ResumeTiming();
  }
  report(state);
}
BENCHMARK(BM_LsAppend)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StdListAppend(benchmark::State &state) {
  for (auto _ : state) {
    auto *l = new std::list<void *>;
    for (intptr_t i = 1; i <= state.range(0); i++) l->push_back(asDatum(i));
    state.PauseTiming();
    delete l;
    state.ResumeTiming();
  }
  report(state);
}
BENCHMARK(BM_StdListAppend)->Arg(100000)->Unit(benchmark::kMillisecond);

// A unique list answers duplicates through its index: compare with a std::set
// beside a std::list.
void BM_LsUniqueAdd(benchmark::State &state) {
  for (auto _ : state) {
    LsList *l = lsCMPNew(symCBComparePointer, nullptr);
    for (intptr_t i = 1; i <= state.range(0); i++) lsAdd(l, LS_LAST, asDatum((i * 7919) % 100003));
    state.PauseTiming();
    lsDestroy(l);
    state.ResumeTiming();
  }
  report(state);
}
BENCHMARK(BM_LsUniqueAdd)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_StdSetListAdd(benchmark::State &state) {
  for (auto _ : state) {
    auto *seen = new std::set<void *>;
    auto *l = new std::list<void *>;
    for (intptr_t i = 1; i <= state.range(0); i++) {
      void *datum = asDatum((i * 7919) % 100003);
      if (seen->insert(datum).second) l->push_back(datum);
    }
    state.PauseTiming();
    delete l;
    delete seen;
    state.ResumeTiming();
  }
  report(state);
}
BENCHMARK(BM_StdSetListAdd)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
