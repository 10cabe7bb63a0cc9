// The Visio view writer on the drawing-file layer: a Tree view of 1,000
// nodes and 999 relations (function i calls 8i + 1 to 8i + 8) laid out and
// written through qgvWrite with saving on. Counters: the time per node and
// the share of a write spent measuring texts (one layout's measuring, timed
// apart, over the time of a whole write).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "base/zothome.h"
#include "bench/tree_call_graph.h"
#include "qgraph/qgv_writer.h"
#include "qgraph/visio_automation.h"

namespace {

// The writer's host, timing the writer's text measuring.
class TimedVisioHost : public VisioDiagHost {
 public:
  explicit TimedVisioHost(double *seconds) : seconds_(seconds) {}
  void TextSize(const char *text, int *width, int *height, int textColor, int backgroundColor) override {
    const auto start = std::chrono::steady_clock::now();
    VisioDiagHost::TextSize(text, width, height, textColor, backgroundColor);
    *seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  double *seconds_;
};

void BM_QgvWriteTree1000(benchmark::State &state) {
  const int functions = 1000;
  std::vector<std::pair<int, int>> calls;
  for (int i = 1; i < functions; i++) calls.emplace_back((i - 1) / 8, i);
  CallGraph graph(functions, calls);
  graph.addFontsAndViews("");
  QdbEntity *root = graph.root();
  ViewConfig *view = viewlogConfigForEntity(viewlogLookup("Calls"), root);
  const std::string out = std::string(zothomeGet(nullptr)) + "/tree.vsd";
  std::unique_ptr<VisioAutomation> layer(visioFileLayerNew());
  visioAutomationSet(layer.get());
  double textSeconds = 0, totalSeconds = 0;
  int result = 0;
  const Qgv_FontSpec font{"Times New Roman", 10, 0, 0, 0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::string text;
    result = qgvWrite(nullptr, view, root, nullptr, &font, 1, out.c_str(), &text, nullptr);
    totalSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // The measuring of one layout, on a host that times it (the writer's font is still set).
  Diagram *d = diagNew(view, root, nullptr, new TimedVisioHost(&textSeconds), 1);
  diagListRemove(d);
  qgvWriterFree();
  visioAutomationSet(nullptr);
  if (result != 0) state.SkipWithError("the write failed");
  const double perWrite = totalSeconds / double(state.iterations());
  state.counters["us_per_node"] = perWrite * 1e6 / functions;
  state.counters["measuring_share"] = perWrite > 0 ? textSeconds / perWrite : 0;
}
BENCHMARK(BM_QgvWriteTree1000)->Unit(benchmark::kMillisecond);

}  // namespace
