// Declaration diagrams with the tests' host: the "Declaration"-like view of
// a function with 500 callers and 500 callees, loaded and laid out again,
// and copied onto a second host (which loads and lays out afresh: a copy
// that took anything over would be faster than this and wrong).
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "base/list.h"
#include "bench/tree_call_graph.h"
#include "qgraph/decl_diagram.h"
#include "qgraph/diagram.h"
#include "tests/qgraph/recording_host.h"

namespace {

const char *const kViews =
    "Decl VIEW \"Declaration\" { StartEntity: c function;\n"
    "  SUBVIEW OuterUpperCenter { Title: \"Declared In\"; Relation: c definein, c declarein; }\n"
    "  SUBVIEW OuterLeft { Title: \"Called By\"; Relation: c callby; }\n"
    "  SUBVIEW OuterRight { Title: \"Calls\"; Relation: c call; }\n"
    "  SUBVIEW MiddleRight { Title: \"Defines\"; Relation: c define, c declare; }\n"
    "}\n";

// f0 is called by f1 ... f500 and calls f501 ... f1000.
CallGraph *callersAndCallees() {
  std::vector<std::pair<int, int>> calls;
  for (int i = 1; i <= 500; i++) calls.emplace_back(i, 0);
  for (int i = 501; i <= 1000; i++) calls.emplace_back(0, i);
  return new CallGraph(1001, calls, kViews);
}

void BM_DeclLoadAndLayout(benchmark::State &state) {
  CallGraph *graph = callersAndCallees();
  Diagram *d = graph->diagram("Declaration", 1);
  for (auto _ : state) diagReload(d, 0);
  state.counters["nodes"] = lsCount(d->decl->regions[DECL_OUTER_LEFT].nodes) +
                            lsCount(d->decl->regions[DECL_OUTER_RIGHT].nodes);
  delete graph;
}
BENCHMARK(BM_DeclLoadAndLayout)->Unit(benchmark::kMillisecond);

void BM_DeclCopy(benchmark::State &state) {
  CallGraph *graph = callersAndCallees();
  Diagram *d = graph->diagram("Declaration", 1);
  for (auto _ : state) diagListRemove(diagCopy(d, new RecordingHost, 0));
  delete graph;
}
BENCHMARK(BM_DeclCopy)->Unit(benchmark::kMillisecond);

}  // namespace
