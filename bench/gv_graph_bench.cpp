// Script graphs laid out by graphviz: a graph of 1,000 named nodes and 1,500
// edges laid out with dot and drawn through GvGraph onto an SVG file, and the
// same graph through Graph to an SVG file by graphviz's own driver, to show
// what the device path costs over graphviz's. Each reports the process's
// peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/zothome.h"
#include "qgraph/graphviz_graph.h"
#include "qgraph/gv_graph.h"
#include "qgraph/svg_device.h"

namespace {

const int kNodes = 1000, kEdges = 1500;

// Each node but the first hangs below an earlier one; the other 501 edges join pseudo-random pairs
// downwards, so dot ranks a connected, mostly tree-shaped graph with crossings to reduce.
std::vector<std::pair<int, int>> edges() {
  std::vector<std::pair<int, int>> out;
  for (int i = 1; i < kNodes; i++) out.emplace_back((i - 1) / 3, i);
  unsigned seed = 12345;
  while (int(out.size()) < kEdges) {
    seed = seed * 1103515245u + 12345u;
    const int a = int((seed >> 8) % kNodes);
    seed = seed * 1103515245u + 12345u;
    const int b = int((seed >> 8) % kNodes);
    if (a != b) out.emplace_back(std::min(a, b), std::max(a, b));
  }
  return out;
}

std::string label(int i) { return "function_" + std::to_string(i); }

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024;
}

std::string output(const char *file) {
  zothomeSet(QORVEX_BUILD_HOME);  // the SVG device's fonts
  return std::string(QORVEX_BUILD_HOME) + "/" + file;
}

void BM_GvGraphSvg(benchmark::State &state) {
  const std::string out = output("gv_graph.svg");
  const auto pairs = edges();
  for (auto _ : state) {
    Graph::Svg device(out.c_str());
    GvGraph gv(&device, nullptr);
    Agraph_s *g = gv.Agraph();
    std::vector<Agnode_s *> nodes;
    for (int i = 0; i < kNodes; i++)
      nodes.push_back(gv.NewNode(g, ("n" + std::to_string(i)).c_str(), label(i).c_str(), nullptr, nullptr));
    for (const auto &[tail, head] : pairs) gv.NewEdge(g, nodes[tail], nodes[head], nullptr, nullptr);
    gv.Render();
  }
  if (!std::filesystem::exists(out)) state.SkipWithError("nothing was written");
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_GvGraphSvg)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GraphFileSvg(benchmark::State &state) {
  const std::string out = output("graph_file.svg");
  const auto pairs = edges();
  for (auto _ : state) {
    Graph::Graph graph(out.c_str());
    std::vector<Agnode_s *> nodes;
    graph.SetNodeAttr("label", "", nullptr);
    for (int i = 0; i < kNodes; i++) {
      nodes.push_back(graph.NewNode(("n" + std::to_string(i)).c_str()));
      graph.SetNodeAttr("label", label(i).c_str(), nodes.back());
    }
    for (const auto &[tail, head] : pairs) graph.NewEdge(nodes[tail], nodes[head]);
    graph.Layout();
  }
  if (!std::filesystem::exists(out)) state.SkipWithError("nothing was written");
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_GraphFileSvg)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
