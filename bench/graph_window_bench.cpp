// The interactive device on a canvas showing "Calls" of f0 over 1,000 nodes
// (f0 calls 999 leaves): a repaint of the canvas, once laid out, and a
// pointer move over the drawing's 1,000 node regions, dispatched to the last
// node's region. Needs an X display: run by hand under xvfb-run (the
// sanitized tree only builds it).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <utility>
#include <vector>

#include "bench/gui_toolkit.h"
#include "bench/tree_call_graph.h"
#include "gui/graph_window.h"
#include "qgraph/hit_region.h"

namespace {

// A frame with the canvas showing the tree, painted once.
struct Shown {
  Shown() : graph(1000, calls()) {
    frame = new wxFrame(nullptr, wxID_ANY, "Calls", wxPoint(0, 0), wxSize(800, 600));
    canvas = new GraphCanvas(frame);
    frame->Show();
    canvas->ShowGraph(graph.root(), "Calls");
    for (int i = 0; i < 20 && !canvas->Device()->Paints(); i++) {  // until the window is up and painted
      wxMilliSleep(50);
      wxTheApp->Yield(true);
    }
  }
  ~Shown() { frame->Destroy(); }
  static std::vector<std::pair<int, int>> calls() {
    std::vector<std::pair<int, int>> out;
    for (int i = 1; i < 1000; i++) out.emplace_back(0, i);
    return out;
  }
  CallGraph graph;
  wxFrame *frame;
  GraphCanvas *canvas;
};

void BM_CanvasRepaint1000(benchmark::State &state) {
  if (!benchToolkitStarted()) {
    state.SkipWithError("no X display");
    return;
  }
  Shown shown;
  for (auto _ : state) {
    shown.canvas->Refresh();
    shown.canvas->Update();  // paints now
  }
  state.counters["paints"] = shown.canvas->Device()->Paints();
}
BENCHMARK(BM_CanvasRepaint1000)->Unit(benchmark::kMillisecond);

void BM_PointerMove1000(benchmark::State &state) {
  if (!benchToolkitStarted()) {
    state.SkipWithError("no X display");
    return;
  }
  Shown shown;
  RegionList *regions = shown.canvas->Device()->GetRegions();
  if (!regions || regions->Count() < 1000) {
    state.SkipWithError("the drawing left too few regions");
    return;
  }
  HitRegion *last = regions->At(regions->Count() - 1);  // the last node before the background
  for (auto _ : state) shown.canvas->Device()->MouseMove(last->x1 + 1, last->y1 + 1);
  state.counters["regions"] = regions->Count();
}
BENCHMARK(BM_PointerMove1000)->Unit(benchmark::kMicrosecond);

}  // namespace
