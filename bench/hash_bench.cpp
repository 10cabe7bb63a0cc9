// Hash tables against std::map: looking every key up in a table of the bucket
// counts the analysers use, holding as many keys as buckets (the load callers
// size for) or four times as many. Text keys, with and without case.
// Arguments: bucket count, keys per bucket.
#include <benchmark/benchmark.h>

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "base/hash.h"

namespace {

std::vector<std::string> keysFor(const benchmark::State &state) {
  int64_t n = state.range(0) * state.range(1);
  std::vector<std::string> keys;
  char buffer[40];
  for (int64_t i = 0; i < n; i++) {
    std::snprintf(buffer, sizeof buffer, "Ada_Symbol_%ld_X", long(i * 7919 % 100003));
    keys.emplace_back(buffer);
  }
  return keys;
}

// Lookups in an order unrelated to insertion.
std::vector<const char *> probes(const std::vector<std::string> &keys) {
  std::vector<const char *> order;
  for (const auto &k : keys) order.push_back(k.c_str());
  std::shuffle(order.begin(), order.end(), std::mt19937(5));
  return order;
}

void perKey(benchmark::State &state, size_t keys) {
  state.SetItemsProcessed(state.iterations() * int64_t(keys));
}

template <bool NoCase>
void hshLookup(benchmark::State &state) {
  auto keys = keysFor(state);
  HshTable *t = NoCase ? hshCreate(int32_t(state.range(0)), nullptr, hshCBCompareNoCase,
                                   hshCBValueNoCase, nullptr)
                       : hshCreate(int32_t(state.range(0)), nullptr, nullptr, nullptr, nullptr);
  for (const auto &k : keys) hshAdd(t, const_cast<char *>(k.c_str()), nullptr);
  auto order = probes(keys);
  for (auto _ : state)
    for (const char *k : order) {
      void *data;
      benchmark::DoNotOptimize(hshLookup(t, k, &data));
    }
  hshDestroy(t);
  perKey(state, keys.size());
}

struct Less {
  bool operator()(const char *a, const char *b) const { return std::strcmp(a, b) < 0; }
};
struct LessNoCase {
  bool operator()(const char *a, const char *b) const { return strcasecmp(a, b) < 0; }
};

template <bool NoCase>
void mapLookup(benchmark::State &state) {
  auto keys = keysFor(state);
  std::map<const char *, void *, std::conditional_t<NoCase, LessNoCase, Less>> m;
  for (const auto &k : keys) m.emplace(k.c_str(), nullptr);
  auto order = probes(keys);
  for (auto _ : state)
    for (const char *k : order) benchmark::DoNotOptimize(m.find(k));
  perKey(state, keys.size());
}

void buckets(benchmark::internal::Benchmark *b) {
  b->ArgNames({"buckets", "load"})->Unit(benchmark::kMicrosecond);
  for (int64_t load : {1, 4})
    for (int64_t n : {100, 300, 2000, 5000}) b->Args({n, load});
}

BENCHMARK(hshLookup<false>)->Name("hshLookup")->Apply(buckets);
BENCHMARK(mapLookup<false>)->Name("mapLookup")->Apply(buckets);
BENCHMARK(hshLookup<true>)->Name("hshLookup/nocase")->Apply(buckets);
BENCHMARK(mapLookup<true>)->Name("mapLookup/nocase")->Apply(buckets);

}  // namespace
