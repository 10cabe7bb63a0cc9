// The image export of call trees: a view laid out on the image host and
// written as a PNG, as qgr_FileDraw does (the view lookup and option copy
// left out), with the time the layout spent measuring texts beside the
// total. A 300-node tree in the default view, 2,000 leaves in a compact
// view ("FontSize" 8, "DrawNodeY" 2, "DrawSib" 2: about 600 × 32,000
// pixels) with the process's peak memory, and a declaration view of a
// function with 25 callers and 25 callees.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "base/zothome.h"
#include "bench/tree_call_graph.h"
#include "qgraph/image_export.h"

namespace {

const char *const kCompactView =
    "Tree VIEW \"Compact\" { StartEntity: c function; Relation: c call; Entity: c function;\n"
    "  FontSize: 8; DrawNodeY: 2; DrawSib: 2; }\n"
    "Decl VIEW \"Declaration\" { StartEntity: c function;\n"
    "  SUBVIEW OuterLeft { Title: \"Called By\"; Relation: c callby; Entity: c function; }\n"
    "  SUBVIEW OuterRight { Title: \"Calls\"; Relation: c call; Entity: c function; } }\n";

// The image host, timing its text measuring.
class TimedImageHost : public ImageDiagHost {
 public:
  explicit TimedImageHost(double *seconds) : seconds_(seconds) {}
  void TextSize(const char *text, int *width, int *height, int textColor, int backgroundColor) override {
    const auto start = std::chrono::steady_clock::now();
    ImageDiagHost::TextSize(text, width, height, textColor, backgroundColor);
    *seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  double *seconds_;
};

void drawView(benchmark::State &state, int functions, const std::vector<std::pair<int, int>> &calls,
              const char *viewName) {
  CallGraph graph(functions, calls);
  graph.addFontsAndViews(kCompactView);
  QdbEntity *root = graph.root();
  ViewConfig *view = viewlogConfigForEntity(viewlogLookup(viewName), root);
  const std::string out = std::string(zothomeGet(nullptr)) + "/tree.png";
  double textSeconds = 0;
  int width = 0, height = 0, result = 0;
  for (auto _ : state) {
    Diagram *d = diagNew(view, root, nullptr, new TimedImageHost(&textSeconds), 1);
    diagSize(d, &width, &height);
    result = qgr_FileSave(d, out.c_str(), 0, 0, 0);
  }
  if (result != QGR_OK) state.SkipWithError("the export failed");
  state.counters["text_ms"] = benchmark::Counter(textSeconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["width"] = width;
  state.counters["height"] = height;
  state.counters["peak_MB"] = CallGraph::peakMegabytes();
}

// Function i calls 8i + 1 to 8i + 8, as far as there are functions.
void BM_ImageExportTree300(benchmark::State &state) {
  const int functions = 300;
  std::vector<std::pair<int, int>> calls;
  for (int i = 1; i < functions; i++) calls.emplace_back((i - 1) / 8, i);
  drawView(state, functions, calls, "Calls");
}
BENCHMARK(BM_ImageExportTree300)->Unit(benchmark::kMillisecond);

// f0 calls 1,999 leaves.
void BM_ImageExportCompact2000(benchmark::State &state) {
  const int functions = 2000;
  std::vector<std::pair<int, int>> calls;
  for (int i = 1; i < functions; i++) calls.emplace_back(0, i);
  drawView(state, functions, calls, "Compact");
}
BENCHMARK(BM_ImageExportCompact2000)->Unit(benchmark::kMillisecond);

// f1 to f25 call f0, which calls f26 to f50.
void BM_ImageExportDecl50(benchmark::State &state) {
  std::vector<std::pair<int, int>> calls;
  for (int i = 1; i <= 25; i++) calls.emplace_back(i, 0);
  for (int i = 26; i <= 50; i++) calls.emplace_back(0, i);
  drawView(state, 51, calls, "Declaration");
}
BENCHMARK(BM_ImageExportDecl50)->Unit(benchmark::kMillisecond);

}  // namespace
