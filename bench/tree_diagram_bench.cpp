// Tree building with the tests' host: a call tree of fan-out 12 over three
// levels (1,885 nodes) in the crossing and the non-crossing layout, and a
// diamond-rich call graph (every function of a layer calls every function of
// the next) built with duplicate subtrees up to 5,000 nodes, where each added
// relation asks whether its target is an ancestor. The counters give the
// nodes built and the heap bytes a built tree holds per node.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "base/list.h"
#include "bench/tree_call_graph.h"
#include "qgraph/tree_diagram.h"

namespace {

void build(benchmark::State &state, CallGraph &graph, const char *layout, bool limit) {
  Diagram *d = graph.diagram({{"Layout", layout}});
  if (limit) diagOptionSet(d, "Limit", "5000");
  size_t before = mallinfo2().uordblks;
  diagReload(d, 0);
  size_t after = mallinfo2().uordblks;
  int nodes = lsCount(d->tree->nodes);
  for (auto _ : state) diagReload(d, 0);
  state.counters["nodes"] = nodes;
  state.counters["bytes_per_node"] = nodes ? double(after - before) / nodes : 0;
  diagListRemove(d);
}

// f0 calls 12 functions, each of which calls 12 more, three levels deep.
std::vector<std::pair<int, int>> fanOut(int *functions) {
  std::vector<std::pair<int, int>> calls;
  std::vector<int> layer{0};
  int next = 1;
  for (int depth = 0; depth < 3; depth++) {
    std::vector<int> below;
    for (int caller : layer)
      for (int k = 0; k < 12; k++) {
        calls.emplace_back(caller, next);
        below.push_back(next++);
      }
    layer = below;
  }
  *functions = next;
  return calls;
}

void BM_TreeFanOut(benchmark::State &state) {
  int functions = 0;
  std::vector<std::pair<int, int>> calls = fanOut(&functions);
  CallGraph graph(functions, calls);
  build(state, graph, state.range(0) == 1 ? "Crossing" : "NonCrossing", false);
}
BENCHMARK(BM_TreeFanOut)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// f0 calls the first layer; every function of a layer calls every function of the next.
void BM_TreeDiamonds(benchmark::State &state) {
  const int layers = 6, width = 4;
  std::vector<std::pair<int, int>> calls;
  for (int k = 0; k < width; k++) calls.emplace_back(0, 1 + k);
  for (int l = 0; l + 1 < layers; l++)
    for (int a = 0; a < width; a++)
      for (int b = 0; b < width; b++) calls.emplace_back(1 + l * width + a, 1 + (l + 1) * width + b);
  CallGraph graph(1 + layers * width, calls);
  build(state, graph, "NonCrossing", true);
}
BENCHMARK(BM_TreeDiamonds)->Unit(benchmark::kMillisecond);

}  // namespace
