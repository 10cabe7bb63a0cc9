// Symbol tables against std::map: building a table and looking every key up,
// with integer keys (address compare) and text keys, in sequential and random
// order. Arguments: key count, random order (0 or 1).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <type_traits>

#include "base/symtab.h"
#include "bench/bench_keys.h"

namespace {

// Times the same work on a SymTable and a std::map so that the figures can be set side by side.
// Both sides draw their keys from keysFor with one seed, and every stored value is null. The
// insert benchmarks build a container in each pass, the lookup ones build it once before the loop,
// and report() turns passes into keys per second.
constexpr unsigned kSeed = 7;  // of the random key order

using NumberMap = std::map<uintptr_t, void *>;
using TextMap = std::map<const char *, void *, TextLess>;

// The caller owns the table and ends it with symDestroy.
SymTable *symBuilt(const auto &keys, SymCompare compare) {
  SymTable *t = symCMPNew(compare, nullptr);
  for (const auto &k : keys) symInsert(t, keyOf(k), nullptr);
  return t;
}

template <typename Map>
void mapBuild(Map &m, const auto &keys) {
  for (const auto &k : keys) m.emplace(mapKeyOf(k), nullptr);
}

// Each pass handles every key once, so 10 passes over 1,000 keys count as 10,000 items.
void report(benchmark::State &state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <bool Text>
void BM_SymInsert(benchmark::State &state) {
  auto keys = keysFor<Text>(state, kSeed);
  SymCompare compare = Text ? symCBCompare : symCBComparePointer;
  for (auto _ : state) {
    SymTable *t = symBuilt(keys, compare);
    // Destruction is kept off the clock, which leaves the build alone in the figure.
    state.PauseTiming();
    symDestroy(t);
    state.ResumeTiming();
  }
  report(state);
}

template <bool Text>
void BM_MapInsert(benchmark::State &state) {
  auto keys = keysFor<Text>(state, kSeed);
  for (auto _ : state) {
    // On the heap so that delete can run while the clock is stopped; a local map would be
    // destroyed at the end of the body, after timing has resumed.
    auto *m = new std::conditional_t<Text, TextMap, NumberMap>;
    mapBuild(*m, keys);
    state.PauseTiming();
    delete m;
    state.ResumeTiming();
  }
  report(state);
}

// Built and looked up in the same key order.
template <bool Text>
void BM_SymLookup(benchmark::State &state) {
  auto keys = keysFor<Text>(state, kSeed);
  SymTable *t = symBuilt(keys, Text ? symCBCompare : symCBComparePointer);
  for (auto _ : state)
    for (const auto &k : keys) {
      void *data;
      benchmark::DoNotOptimize(symLookup(t, keyOf(k), &data));
    }
  symDestroy(t);
  report(state);
}

template <bool Text>
void BM_MapLookup(benchmark::State &state) {
  auto keys = keysFor<Text>(state, kSeed);
  std::conditional_t<Text, TextMap, NumberMap> m;
  mapBuild(m, keys);
  for (auto _ : state)
    for (const auto &k : keys) benchmark::DoNotOptimize(m.find(mapKeyOf(k)));
  report(state);
}

BENCHMARK(BM_SymInsert<false>)->Apply(keySizes);
BENCHMARK(BM_MapInsert<false>)->Apply(keySizes);
BENCHMARK(BM_SymLookup<false>)->Apply(keySizes);
BENCHMARK(BM_MapLookup<false>)->Apply(keySizes);
BENCHMARK(BM_SymInsert<true>)->Apply(keySizes);
BENCHMARK(BM_MapInsert<true>)->Apply(keySizes);
BENCHMARK(BM_SymLookup<true>)->Apply(keySizes);
BENCHMARK(BM_MapLookup<true>)->Apply(keySizes);

}  // namespace
