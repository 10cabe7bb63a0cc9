// Views drawn by name through the view display: a 2,000-node call tree (f0
// calls 1,999 leaves) reloaded, laid out and painted onto an SVG file, and
// in the compact view of the image-export benchmark ("FontSize" 8,
// "DrawNodeY" 2, "DrawSib" 2) onto a PNG image, with the time the devices
// spent measuring texts beside the total and the process's peak memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/zothome.h"
#include "bench/tree_call_graph.h"
#include "qgraph/raster_device.h"
#include "qgraph/svg_device.h"
#include "qgraph/view_display.h"

namespace {

const char *const kCompactView =
    "Tree VIEW \"Compact\" { StartEntity: c function; Relation: c call; Entity: c function;\n"
    "  FontSize: 8; DrawNodeY: 2; DrawSib: 2; }\n";

// A device that times its text measuring.
template <typename Base>
class Timed : public Base {
 public:
  Timed(const char *path, double *seconds) : Base(path), seconds_(seconds) {}
  Graph::Device::Text *NewText(const char *string, Graph::Device::Font *font, Graph::Device::Color *color,
                               Graph::Device::Color *background) override {
    const auto start = std::chrono::steady_clock::now();
    Graph::Device::Text *text = Base::NewText(string, font, color, background);
    *seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return text;
  }

 private:
  double *seconds_;
};

template <typename DeviceType>
void drawView(benchmark::State &state, const char *viewName, const char *file) {
  std::vector<std::pair<int, int>> calls;
  for (int i = 1; i < 2000; i++) calls.emplace_back(0, i);
  CallGraph graph(2000, calls);
  graph.addFontsAndViews(kCompactView);
  QdbEntity *root = graph.root();
  const std::string out = std::string(zothomeGet(nullptr)) + "/" + file;
  double textSeconds = 0;
  int width = 0, height = 0;
  for (auto _ : state) {
    ViewDisplay display(viewName, root, new Timed<DeviceType>(out.c_str(), &textSeconds));
    display.Redraw();
    diagSize(display.State()->diagram, &width, &height);
  }
  if (!std::filesystem::exists(out)) state.SkipWithError("nothing was written");
  state.counters["text_ms"] = benchmark::Counter(textSeconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["width"] = width;
  state.counters["height"] = height;
  state.counters["peak_MB"] = CallGraph::peakMegabytes();
}

void BM_ViewDisplaySvg2000(benchmark::State &state) { drawView<Graph::Svg>(state, "Calls", "tree.svg"); }
BENCHMARK(BM_ViewDisplaySvg2000)->Unit(benchmark::kMillisecond);

void BM_ViewDisplayFileCompact2000(benchmark::State &state) {
  drawView<Graph::File>(state, "Compact", "tree.png");
}
BENCHMARK(BM_ViewDisplayFileCompact2000)->Unit(benchmark::kMillisecond);

}  // namespace
