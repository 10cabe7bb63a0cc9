// Keys for the benchmarks of the keyed containers, which measure each container
// against std::map: address keys 1..n and identifier-like text keys, in
// sequential or shuffled order, and the arguments (key count, random order)
// that choose them.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

// 1..n, shuffled with the given seed when random.
inline std::vector<uintptr_t> numberKeys(int64_t n, bool random, unsigned seed) {
  std::vector<uintptr_t> keys(size_t(n), 0);
  for (size_t i = 0; i < keys.size(); i++) keys[i] = i + 1;
  if (random) std::shuffle(keys.begin(), keys.end(), std::mt19937(seed));
  return keys;
}

// Texts sharing a prefix, as identifiers in one scope often do; sequential order is strcmp order.
inline std::vector<std::string> textKeys(int64_t n, bool random, unsigned seed) {
  std::vector<std::string> keys;
  keys.reserve(size_t(n));
  char buffer[32];
  for (uintptr_t k : numberKeys(n, random, seed)) {
    std::snprintf(buffer, sizeof buffer, "name_%08lu", static_cast<unsigned long>(k));
    keys.emplace_back(buffer);
  }
  return keys;
}

// The keys the benchmark's arguments ask for.
template <bool Text>
auto keysFor(const benchmark::State &state, unsigned seed) {
  if constexpr (Text)
    return textKeys(state.range(0), state.range(1) != 0, seed);
  else
    return numberKeys(state.range(0), state.range(1) != 0, seed);
}

// A key as the containers take it, and as the std::map they are measured against takes it.
inline void *keyOf(uintptr_t k) { return reinterpret_cast<void *>(k); }
inline void *keyOf(const std::string &k) { return const_cast<char *>(k.c_str()); }
inline uintptr_t mapKeyOf(uintptr_t k) { return k; }
inline const char *mapKeyOf(const std::string &k) { return k.c_str(); }

struct TextLess {
  bool operator()(const char *a, const char *b) const { return std::strcmp(a, b) < 0; }
};

// The arguments: 100000 and 1000000 keys, each in sequential and in random order.
inline void keySizes(benchmark::internal::Benchmark *b) {
  b->ArgNames({"n", "random"})->Unit(benchmark::kMillisecond);
  for (int64_t n : {100000, 1000000})
    for (int64_t random : {0, 1}) b->Args({n, random});
}
