// Kind expressions of the views over the table of every registered kind of
// every language, as the view reader evaluates them for each property.
#include <benchmark/benchmark.h>

#include "base/list.h"
#include "qgraph/view_kinds.h"

namespace {

void BM_KindExpression(benchmark::State &state) {
  kindSignalDbOpen();
  for (auto _ : state) {
    LsList *kinds = nullptr;
    kindParse("c function ~static ~member ~unresolved ~unknown, c macro functional", &kinds);
    benchmark::DoNotOptimize(kinds);
    lsDestroy(kinds);
  }
}
BENCHMARK(BM_KindExpression)->Unit(benchmark::kMicrosecond);

void BM_KindTable(benchmark::State &state) {
  for (auto _ : state) kindSignalDbOpen();
}
BENCHMARK(BM_KindTable)->Unit(benchmark::kMillisecond);

}  // namespace
