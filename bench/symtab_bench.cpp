// Symbol tables against std::map: building a table and looking every key up,
// with integer keys (address compare) and text keys, in sequential and random
// order. Arguments: key count, random order (0 or 1).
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

#include "base/symtab.h"

namespace {

std::vector<intptr_t> numberKeys(int64_t n, bool random) {
  std::vector<intptr_t> keys(static_cast<size_t>(n));
  for (size_t i = 0; i < keys.size(); i++) keys[i] = intptr_t(i) + 1;
  if (random) std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
  return keys;
}

// Texts sharing a prefix, as identifiers in one scope often do.
std::vector<std::string> textKeys(int64_t n, bool random) {
  std::vector<std::string> keys;
  char buffer[32];
  for (intptr_t k : numberKeys(n, random)) {
    std::snprintf(buffer, sizeof buffer, "name_%08ld", long(k));
    keys.emplace_back(buffer);
  }
  return keys;
}

void *asKey(intptr_t k) { return reinterpret_cast<void *>(k); }
void *asKey(const std::string &k) { return const_cast<char *>(k.c_str()); }

struct TextLess {
  bool operator()(const char *a, const char *b) const { return std::strcmp(a, b) < 0; }
};
using NumberMap = std::map<intptr_t, void *>;
using TextMap = std::map<const char *, void *, TextLess>;
intptr_t mapKey(intptr_t k) { return k; }
const char *mapKey(const std::string &k) { return k.c_str(); }

SymTable *symBuilt(const auto &keys, SymCompare compare) {
  SymTable *t = symCMPNew(compare, nullptr);
  for (const auto &k : keys) symInsert(t, asKey(k), nullptr);
  return t;
}

template <typename Map>
void mapBuild(Map &m, const auto &keys) {
  for (const auto &k : keys) m.emplace(mapKey(k), nullptr);
}

template <bool Text>
auto keysFor(const benchmark::State &state) {
  if constexpr (Text)
    return textKeys(state.range(0), state.range(1) != 0);
  else
    return numberKeys(state.range(0), state.range(1) != 0);
}

void report(benchmark::State &state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <bool Text>
void BM_SymInsert(benchmark::State &state) {
  auto keys = keysFor<Text>(state);
  SymCompare compare = Text ? symCBCompare : symCBComparePointer;
  for (auto _ : state) {
    SymTable *t = symBuilt(keys, compare);
    state.PauseTiming();
    symDestroy(t);
    state.ResumeTiming();
  }
  report(state);
}

template <bool Text>
void BM_MapInsert(benchmark::State &state) {
  auto keys = keysFor<Text>(state);
  for (auto _ : state) {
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
  auto keys = keysFor<Text>(state);
  SymTable *t = symBuilt(keys, Text ? symCBCompare : symCBComparePointer);
  for (auto _ : state)
    for (const auto &k : keys) {
      void *data;
      benchmark::DoNotOptimize(symLookup(t, asKey(k), &data));
    }
  symDestroy(t);
  report(state);
}

template <bool Text>
void BM_MapLookup(benchmark::State &state) {
  auto keys = keysFor<Text>(state);
  std::conditional_t<Text, TextMap, NumberMap> m;
  mapBuild(m, keys);
  for (auto _ : state)
    for (const auto &k : keys) benchmark::DoNotOptimize(m.find(mapKey(k)));
  report(state);
}

void sizes(benchmark::internal::Benchmark *b) {
  b->ArgNames({"n", "random"})->Unit(benchmark::kMillisecond);
  for (int64_t n : {100000, 1000000})
    for (int64_t random : {0, 1}) b->Args({n, random});
}

BENCHMARK(BM_SymInsert<false>)->Apply(sizes);
BENCHMARK(BM_MapInsert<false>)->Apply(sizes);
BENCHMARK(BM_SymLookup<false>)->Apply(sizes);
BENCHMARK(BM_MapLookup<false>)->Apply(sizes);
BENCHMARK(BM_SymInsert<true>)->Apply(sizes);
BENCHMARK(BM_MapInsert<true>)->Apply(sizes);
BENCHMARK(BM_SymLookup<true>)->Apply(sizes);
BENCHMARK(BM_MapLookup<true>)->Apply(sizes);

}  // namespace
