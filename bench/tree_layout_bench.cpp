// Tree layout with the tests' host: a 2,000-node call tree (every function
// calls eight more) laid out again in the crossing and the non-crossing
// layout; a 20,000-deep call chain laid out in each of the three layouts;
// and "Open All Nodes" on a non-crossing tree holding 3,000 duplicate nodes,
// where the 1,000-node bound stops expanding duplicates (the expansion and
// the layout that follows it are measured, the build before each is not).
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "base/list.h"
#include "bench/tree_call_graph.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/tree_interaction.h"
#include "qgraph/tree_layout.h"

namespace {

const char *const kLayouts[] = {"", "Crossing", "NonCrossing", "Vert"};

void relayout(benchmark::State &state, CallGraph &graph) {
  Diagram *d = graph.diagram({{"Layout", kLayouts[state.range(0)]}});
  diagReload(d, 0);
  for (auto _ : state) diagRelayout(d);
  state.counters["nodes"] = lsCount(d->tree->nodes);
  diagListRemove(d);
}

// Function i calls 8i + 1 to 8i + 8, as far as there are functions.
void BM_TreeLayoutCallTree(benchmark::State &state) {
  const int functions = 2000;
  std::vector<std::pair<int, int>> calls;
  for (int i = 1; i < functions; i++) calls.emplace_back((i - 1) / 8, i);
  CallGraph graph(functions, calls);
  relayout(state, graph);
}
BENCHMARK(BM_TreeLayoutCallTree)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_TreeLayoutChain(benchmark::State &state) {
  const int functions = 20000;
  std::vector<std::pair<int, int>> calls;
  for (int i = 0; i + 1 < functions; i++) calls.emplace_back(i, i + 1);
  CallGraph graph(functions, calls);
  relayout(state, graph);
}
BENCHMARK(BM_TreeLayoutChain)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// f0 calls 300 functions that each call one leaf, and 10 functions that each call those 300 again:
// 3,000 duplicates, from the 612th node of the list on.
void BM_TreeOpenAllNodes(benchmark::State &state) {
  const int repeated = 300, callers = 10;
  const int leaf = 1 + repeated + callers;
  std::vector<std::pair<int, int>> calls;
  for (int i = 1; i <= repeated + callers; i++) calls.emplace_back(0, i);
  for (int i = 1; i <= repeated; i++) calls.emplace_back(i, leaf);
  for (int c = repeated + 1; c <= repeated + callers; c++)
    for (int i = 1; i <= repeated; i++) calls.emplace_back(c, i);
  CallGraph graph(leaf + 1, calls);
  Diagram *d = graph.diagram({{"Layout", "NonCrossing"}, {"Duplicates", "Off"}});
  int before = 0, after = 0, duplicates = 0;
  for (auto _ : state) {
    state.PauseTiming();
    diagReload(d, 0);
    before = lsCount(d->tree->nodes);
    state.ResumeTiming();
    tree_setExpansion(d->tree, nullptr, TREE_EXPANDED, 1);
    after = lsCount(d->tree->nodes);
  }
  for (LsElement *e = d->tree->nodes->first; e; e = e->next)
    duplicates += static_cast<TreeDiagNode *>(e->datum)->duplicateOf != nullptr;
  state.counters["nodes_before"] = before;
  state.counters["nodes_after"] = after;
  state.counters["duplicates_left"] = duplicates;
  diagListRemove(d);
}
BENCHMARK(BM_TreeOpenAllNodes)->Unit(benchmark::kMillisecond);

}  // namespace
