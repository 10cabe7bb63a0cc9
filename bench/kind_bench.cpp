// The hot paths of the kind registry: checking a kind against a cached filter
// (once per row of every report and page), the first evaluation of a filter
// of negated words alone (it starts from every kind), and lookup by id.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "base/list.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"

namespace {

// Kinds spread over all twelve blocks, so lookups walk the block array to every depth.
const std::vector<int32_t> &sampleKinds() {
  static const std::vector<int32_t> kinds = {4125, 8200, 263, 520, 1033, 2050, 16437, 32770, 65572, 131076, 262145,
                                             524290, 419, 331, 8313, 262409};
  return kinds;
}

void BM_KindCheckCached(benchmark::State &state, const char *filter) {
  qdb_kInit();
  benchmark::DoNotOptimize(qdbKindCheck(263, filter));  // parsed and cached here
  const auto &kinds = sampleKinds();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qdbKindCheck(kinds[i], filter));
    i = (i + 1) % kinds.size();
  }
}
BENCHMARK_CAPTURE(BM_KindCheckCached, global_function, "c function ~static ~member ~unresolved ~unknown");
BENCHMARK_CAPTURE(BM_KindCheckCached, c_function, "c function");
BENCHMARK_CAPTURE(BM_KindCheckCached, not_unresolved_1053_kinds, "~unresolved");

// Parsing and evaluation as on a cache miss (the cache itself would answer every later call).
void BM_FirstParseNegatedOnly(benchmark::State &state) {
  qdb_kInit();
  for (auto _ : state) {
    LsList *alternatives = qdb_kParseOr("~unresolved ~unknown");
    QdbKindList *list = qdb_kParseList(alternatives);
    benchmark::DoNotOptimize(list);
    qdbKindListFree(list);
    lsDestroy(alternatives);
  }
}
BENCHMARK(BM_FirstParseNegatedOnly);

void BM_FirstParsePlain(benchmark::State &state) {
  qdb_kInit();
  for (auto _ : state) {
    LsList *alternatives = qdb_kParseOr("c function ~static ~member ~unresolved ~unknown");
    QdbKindList *list = qdb_kParseList(alternatives);
    benchmark::DoNotOptimize(list);
    qdbKindListFree(list);
    lsDestroy(alternatives);
  }
}
BENCHMARK(BM_FirstParsePlain);

void BM_KindLookupById(benchmark::State &state) {
  qdb_kInit();
  const auto &kinds = sampleKinds();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qdb_kFind(kinds[i]));
    i = (i + 1) % kinds.size();
  }
}
BENCHMARK(BM_KindLookupById);

void BM_KindNameLong(benchmark::State &state) {
  qdb_kInit();
  const auto &kinds = sampleKinds();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qdbKindNameLong(kinds[i]));
    i = (i + 1) % kinds.size();
  }
}
BENCHMARK(BM_KindNameLong);

}  // namespace
