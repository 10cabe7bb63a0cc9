// Threaded tables against std::map: tblInsert, tblLookup and tblDelete of every
// key, with address keys (tblCBComparePointer) and text keys (tblCBCompare), in
// sequential and random order, plus a walk along the key-order thread.
// Arguments: key count, random order (0 or 1).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <type_traits>

#include "base/table.h"
#include "bench/bench_keys.h"

namespace {

// Runs each operation on a TblTable and on a std::map under the same loop, so that the two differ
// only in the container. built() and mapBuilt() fill them from the keys of keysFor, with null as
// every value, and the caller destroys the result. Insert and delete need a new container in each
// pass and stop the clock around the part that is not measured; lookup and walk leave the
// container as it is and share one over all passes.
constexpr unsigned kSeed = 11;  // of the random key order

// The map's key type follows Text: C strings ordered by TextLess, or plain integers in the default
// order.
template <bool Text>
using Map =
    std::conditional_t<Text, std::map<const char *, void *, TextLess>, std::map<uintptr_t, void *>>;

template <bool Text>
TblTable *built(const auto &keys) {
  TblTable *t = tblCreate(1, Text ? tblCBCompare : tblCBComparePointer, nullptr);
  for (const auto &k : keys) tblInsert(t, keyOf(k), nullptr);
  return t;
}

template <bool Text>
Map<Text> *mapBuilt(const auto &keys) {
  auto *m = new Map<Text>;
  for (const auto &k : keys) m->emplace(mapKeyOf(k), nullptr);
  return m;
}

// Each pass touches every key once, so the rate is per key and can be compared between table
// sizes.
void perKey(benchmark::State &state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <bool Text>
void tblInsert(benchmark::State &state) {
  auto keys = keysFor<Text>(state, kSeed);
  for (auto _ : state) {
    TblTable *t = built<Text>(keys);
    state.PauseTiming();
    // Only the build is timed; the table must still go in each pass, or memory would grow with the
    // number of passes.
    tblDestroy(t);
    state.ResumeTiming();
  }
  perKey(state);
}

template <bool Text>
void mapInsert(benchmark::State &state) {
  auto keys = keysFor<Text>(state, kSeed);
  for (auto _ : state) {
    auto *m = mapBuilt<Text>(keys);
    state.PauseTiming();
    delete m;
    state.ResumeTiming();
  }
  perKey(state);
}

// Looked up in the order they were inserted.
template <bool Text>
void tblLookup(benchmark::State &state) {
  auto keys = keysFor<Text>(state, kSeed);
  TblTable *t = built<Text>(keys);
  for (auto _ : state)
    for (const auto &k : keys) {
      void *data;
      // Inside this function the plain name finds the benchmark itself. The TblTable argument also
      // brings in the library's tblLookup, and that is the one whose parameters fit.
      benchmark::DoNotOptimize(tblLookup(t, keyOf(k), &data));
    }
  tblDestroy(t);
  perKey(state);
}

template <bool Text>
void mapLookup(benchmark::State &state) {
  auto keys = keysFor<Text>(state, kSeed);
  auto *m = mapBuilt<Text>(keys);
  for (auto _ : state)
    for (const auto &k : keys) benchmark::DoNotOptimize(m->find(mapKeyOf(k)));
  delete m;
  perKey(state);
}

// Deleted in the order they were inserted, down to an empty table.
template <bool Text>
void tblDelete(benchmark::State &state) {
  auto keys = keysFor<Text>(state, kSeed);
  for (auto _ : state) {
    state.PauseTiming();
    // A pass uses its table up, so each one starts from a full table built off the clock.
    TblTable *t = built<Text>(keys);
    state.ResumeTiming();
    // As in the lookup, the TblTable argument leads this call to the library's tblDelete and not
    // back to the benchmark.
    for (const auto &k : keys) benchmark::DoNotOptimize(tblDelete(t, keyOf(k)));
    state.PauseTiming();
    tblDestroy(t);
    state.ResumeTiming();
  }
  perKey(state);
}

template <bool Text>
void mapDelete(benchmark::State &state) {
  auto keys = keysFor<Text>(state, kSeed);
  for (auto _ : state) {
    state.PauseTiming();
    auto *m = mapBuilt<Text>(keys);
    state.ResumeTiming();
    for (const auto &k : keys) benchmark::DoNotOptimize(m->erase(mapKeyOf(k)));
    state.PauseTiming();
    delete m;
    state.ResumeTiming();
  }
  perKey(state);
}

void tblWalk(benchmark::State &state) {
  auto keys = keysFor<false>(state, kSeed);
  TblTable *t = built<false>(keys);
  for (auto _ : state) {
    uintptr_t sum = 0;
    // The table keeps the position of the walk itself, so two walks over one table cannot overlap.
    // A result of 0 means there is a current key; the first other value ends the loop.
    for (int s = tblSetCurrent(t, TBL_FIRST); s == 0; s = tblNext(t))
      sum += reinterpret_cast<uintptr_t>(tblCurrentKey(t));
    // Using the sum keeps the compiler from dropping the key reads; an overflow of the unsigned
    // sum only wraps.
    benchmark::DoNotOptimize(sum);
  }
  tblDestroy(t);
  perKey(state);
}

void mapWalk(benchmark::State &state) {
  auto keys = keysFor<false>(state, kSeed);
  auto *m = mapBuilt<false>(keys);
  for (auto _ : state) {
    uintptr_t sum = 0;
    for (const auto &entry : *m) sum += entry.first;
    benchmark::DoNotOptimize(sum);
  }
  delete m;
  perKey(state);
}

// The names given here replace the template ones in the output, so that both containers' rows read
// operation/key type.
BENCHMARK(tblInsert<false>)->Name("tblInsert/pointer")->Apply(keySizes);
BENCHMARK(mapInsert<false>)->Name("mapInsert/pointer")->Apply(keySizes);
BENCHMARK(tblLookup<false>)->Name("tblLookup/pointer")->Apply(keySizes);
BENCHMARK(mapLookup<false>)->Name("mapLookup/pointer")->Apply(keySizes);
BENCHMARK(tblDelete<false>)->Name("tblDelete/pointer")->Apply(keySizes);
BENCHMARK(mapDelete<false>)->Name("mapDelete/pointer")->Apply(keySizes);
BENCHMARK(tblInsert<true>)->Name("tblInsert/text")->Apply(keySizes);
BENCHMARK(mapInsert<true>)->Name("mapInsert/text")->Apply(keySizes);
BENCHMARK(tblLookup<true>)->Name("tblLookup/text")->Apply(keySizes);
BENCHMARK(mapLookup<true>)->Name("mapLookup/text")->Apply(keySizes);
BENCHMARK(tblDelete<true>)->Name("tblDelete/text")->Apply(keySizes);
BENCHMARK(mapDelete<true>)->Name("mapDelete/text")->Apply(keySizes);
// The walks have address keys only. They go in key order whatever the insertion order, so the
// random argument changes only how the container was built.
BENCHMARK(tblWalk)->Apply(keySizes);
BENCHMARK(mapWalk)->Apply(keySizes);

}  // namespace
