// The graphics a published site has for each function: its declaration
// (callers on the left, callees on the right) and its call tree, drawn and
// written as PNG files as qgr_FileDraw does, one function after another,
// as the publisher makes them. 1,200 functions with names as long as real
// code's, each calling four others (so called by about four), the tree two
// levels deep in the default view; and a label drawn alone. The file sizes
// are reported beside the time, as cheaper writing must not make them grow.
#include <benchmark/benchmark.h>
#include <gd.h>
#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "base/zothome.h"
#include "bench/tree_call_graph.h"
#include "qgraph/image_export.h"
#include "qgraph/image_paint.h"

namespace {

const char *const kViews =
    "Decl VIEW \"Declaration\" { StartEntity: c function;\n"
    "  SUBVIEW OuterLeft { Title: \"Called By\"; Relation: c callby; Entity: c function; }\n"
    "  SUBVIEW OuterRight { Title: \"Calls\"; Relation: c call; Entity: c function; } }\n"
    "Tree VIEW \"Invocation\" { StartEntity: c function; Relation: c call; Entity: c function; Level: 2; }\n";

constexpr int kFunctions = 1200;

// Function i calls 4 others spread over the graph.
std::vector<std::pair<int, int>> calls() {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < kFunctions; i++)
    for (int k = 1; k <= 4; k++) out.emplace_back(i, (i * 7 + k * 131) % kFunctions);
  return out;
}

struct Graphics {
  Graphics() : graph(kFunctions, calls(), CallGraph::kViews, "bt_gatt_client_read_value_") {
    graph.addFontsAndViews(kViews);
    QdbEntity **all = nullptr;
    int32_t count = 0;
    qdbListEntity(&all, &count);
    for (int32_t i = 0; i < count; i++)
      if (qdbEntityKind(all[i]) == CallGraph::kFunction) functions.push_back(all[i]);
  }
  CallGraph graph;
  std::vector<QdbEntity *> functions;
};

Graphics &graphics() {
  static Graphics g;
  return g;
}

void drawEach(benchmark::State &state, const char *view) {
  Graphics &g = graphics();
  const std::string out = std::string(zothomeGet(nullptr)) + "/entity.png";
  size_t next = 0;
  double bytes = 0;
  int failed = 0;
  for (auto _ : state) {
    QdbEntity *entity = g.functions[next++ % g.functions.size()];
    failed += qgr_FileDraw(view, entity, "Level=2", out.c_str(), 8000, 6000, 0, 1) != QGR_OK;
    struct stat st {};
    if (stat(out.c_str(), &st) == 0) bytes += double(st.st_size);
  }
  if (failed) state.SkipWithError("an export failed");
  state.counters["png_bytes"] = benchmark::Counter(bytes, benchmark::Counter::kAvgIterations);
}

void BM_EntityGraphicDeclaration(benchmark::State &state) { drawEach(state, "Declaration"); }
BENCHMARK(BM_EntityGraphicDeclaration)->Unit(benchmark::kMicrosecond);

void BM_EntityGraphicTree(benchmark::State &state) { drawEach(state, "Invocation"); }
BENCHMARK(BM_EntityGraphicTree)->Unit(benchmark::kMicrosecond);

// One node label, measured once and drawn many times, in the default face at 10 points.
void BM_EntityGraphicLabel(benchmark::State &state) {
  graphics();
  ImageDiagHost host;
  host.SetFont("default", 10);
  gdImagePtr image = gdImageCreate(400, 40);
  gdImageColorAllocate(image, 255, 255, 255);
  const int ink = gdImageColorAllocate(image, 0, 0, 0);
  for (auto _ : state)
    qgr_DrawText(image, "bt_gatt_client_read_long_value", QGR_ALIGN_CENTRE, QGR_ALIGN_CENTRE, 0, 0, 400, 40, ink);
  gdImageDestroy(image);
}
BENCHMARK(BM_EntityGraphicLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
