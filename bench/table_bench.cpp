// Threaded tables against std::map: tblInsert, tblLookup and tblDelete of every
// key, with address keys (tblCBComparePointer) and text keys (tblCBCompare), in
// sequential and random order, plus a walk along the key-order thread.
// Arguments: key count, random order (0 or 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "base/table.h"

namespace {

std::vector<uintptr_t> numberKeys(int64_t n, bool random) {
  std::vector<uintptr_t> keys(size_t(n), 0);
  for (size_t i = 0; i < keys.size(); i++) keys[i] = i + 1;
  if (random) std::shuffle(keys.begin(), keys.end(), std::mt19937(11));
  return keys;
}

// Identifier-like texts with a common prefix; sequential order is strcmp order.
std::vector<std::string> textKeys(int64_t n, bool random) {
  std::vector<std::string> keys;
  keys.reserve(size_t(n));
  char buffer[32];
  for (uintptr_t k : numberKeys(n, random)) {
    std::snprintf(buffer, sizeof buffer, "name_%08lu", static_cast<unsigned long>(k));
    keys.emplace_back(buffer);
  }
  return keys;
}

void *keyOf(uintptr_t k) { return reinterpret_cast<void *>(k); }
void *keyOf(const std::string &k) { return const_cast<char *>(k.c_str()); }
uintptr_t mapKeyOf(uintptr_t k) { return k; }
const char *mapKeyOf(const std::string &k) { return k.c_str(); }

struct TextLess {
  bool operator()(const char *a, const char *b) const { return std::strcmp(a, b) < 0; }
};
template <bool Text>
using Map =
    std::conditional_t<Text, std::map<const char *, void *, TextLess>, std::map<uintptr_t, void *>>;

template <bool Text>
auto keysFor(const benchmark::State &state) {
  if constexpr (Text)
    return textKeys(state.range(0), state.range(1) != 0);
  else
    return numberKeys(state.range(0), state.range(1) != 0);
}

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

void perKey(benchmark::State &state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <bool Text>
void tblInsert(benchmark::State &state) {
  auto keys = keysFor<Text>(state);
  for (auto _ : state) {
    TblTable *t = built<Text>(keys);
    state.PauseTiming();
    tblDestroy(t);
    state.ResumeTiming();
  }
  perKey(state);
}

template <bool Text>
void mapInsert(benchmark::State &state) {
  auto keys = keysFor<Text>(state);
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
  auto keys = keysFor<Text>(state);
  TblTable *t = built<Text>(keys);
  for (auto _ : state)
    for (const auto &k : keys) {
      void *data;
      benchmark::DoNotOptimize(tblLookup(t, keyOf(k), &data));
    }
  tblDestroy(t);
  perKey(state);
}

template <bool Text>
void mapLookup(benchmark::State &state) {
  auto keys = keysFor<Text>(state);
  auto *m = mapBuilt<Text>(keys);
  for (auto _ : state)
    for (const auto &k : keys) benchmark::DoNotOptimize(m->find(mapKeyOf(k)));
  delete m;
  perKey(state);
}

// Deleted in the order they were inserted, down to an empty table.
template <bool Text>
void tblDelete(benchmark::State &state) {
  auto keys = keysFor<Text>(state);
  for (auto _ : state) {
    state.PauseTiming();
    TblTable *t = built<Text>(keys);
    state.ResumeTiming();
    for (const auto &k : keys) benchmark::DoNotOptimize(tblDelete(t, keyOf(k)));
    state.PauseTiming();
    tblDestroy(t);
    state.ResumeTiming();
  }
  perKey(state);
}

template <bool Text>
void mapDelete(benchmark::State &state) {
  auto keys = keysFor<Text>(state);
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
  auto keys = keysFor<false>(state);
  TblTable *t = built<false>(keys);
  for (auto _ : state) {
    uintptr_t sum = 0;
    for (int s = tblSetCurrent(t, TBL_FIRST); s == 0; s = tblNext(t))
      sum += reinterpret_cast<uintptr_t>(tblCurrentKey(t));
    benchmark::DoNotOptimize(sum);
  }
  tblDestroy(t);
  perKey(state);
}

void mapWalk(benchmark::State &state) {
  auto keys = keysFor<false>(state);
  auto *m = mapBuilt<false>(keys);
  for (auto _ : state) {
    uintptr_t sum = 0;
    for (const auto &entry : *m) sum += entry.first;
    benchmark::DoNotOptimize(sum);
  }
  delete m;
  perKey(state);
}

void sizes(benchmark::internal::Benchmark *b) {
  b->ArgNames({"n", "random"})->Unit(benchmark::kMillisecond);
  for (int64_t n : {100000, 1000000})
    for (int64_t random : {0, 1}) b->Args({n, random});
}

BENCHMARK(tblInsert<false>)->Name("tblInsert/pointer")->Apply(sizes);
BENCHMARK(mapInsert<false>)->Name("mapInsert/pointer")->Apply(sizes);
BENCHMARK(tblLookup<false>)->Name("tblLookup/pointer")->Apply(sizes);
BENCHMARK(mapLookup<false>)->Name("mapLookup/pointer")->Apply(sizes);
BENCHMARK(tblDelete<false>)->Name("tblDelete/pointer")->Apply(sizes);
BENCHMARK(mapDelete<false>)->Name("mapDelete/pointer")->Apply(sizes);
BENCHMARK(tblInsert<true>)->Name("tblInsert/text")->Apply(sizes);
BENCHMARK(mapInsert<true>)->Name("mapInsert/text")->Apply(sizes);
BENCHMARK(tblLookup<true>)->Name("tblLookup/text")->Apply(sizes);
BENCHMARK(mapLookup<true>)->Name("mapLookup/text")->Apply(sizes);
BENCHMARK(tblDelete<true>)->Name("tblDelete/text")->Apply(sizes);
BENCHMARK(mapDelete<true>)->Name("mapDelete/text")->Apply(sizes);
BENCHMARK(tblWalk)->Apply(sizes);
BENCHMARK(mapWalk)->Apply(sizes);

}  // namespace
