// The Visio drawing device on the drawing-file layer: a graph of 500 labelled
// nodes and 700 labelled edges with arrow heads, drawn and saved, as a view
// drawn into a ".vsd" file does. The counter "measuring" is the share of the
// time spent measuring texts (the device's NewText, timed alone).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/zothome.h"
#include "programs/start.h"
#include "qgraph/visio_device.h"

namespace {

constexpr int kNodes = 500, kEdges = 700;

std::string labelOf(const char *prefix, int i) { return prefix + std::to_string(i); }

void draw(Graph::Visio &device, const std::vector<std::string> &labels) {
  device.Begin(2000, 3000, nullptr);
  Graph::Device::Pen *pen = device.GetPen(device.GetColor("black"), 0, 1);
  Graph::Device::Color *fill = device.GetColor("#FFFFCC"), *ink = device.GetColor("black");
  Graph::Device::Font *font = device.GetFont("arial", 10, 0);
  std::vector<int> keys(kNodes + kEdges);
  for (int i = 0; i < kNodes; ++i) {
    const int x = (i % 25) * 80, y = (i / 25) * 140;
    device.BeginNode(&keys[i]);
    device.DrawRectangle(x, y, x + 70, y + 30, 0, pen, fill);
    device.DrawText(x + 4, y + 8, device.GetText(labels[i].c_str(), font, ink, nullptr));
    device.FinishNode();
  }
  for (int e = 0; e < kEdges; ++e) {
    const int from = e % kNodes, to = (e * 7 + 25) % kNodes;
    const Graph::Point line[] = {{(from % 25) * 80 + 35, (from / 25) * 140 + 30}, {(to % 25) * 80 + 35, (to / 25) * 140}};
    const Graph::Point head[] = {{line[1].x - 3, line[1].y - 6}, {line[1].x + 3, line[1].y - 6}, line[1]};
    device.BeginEdge(&keys[kNodes + e]);
    device.DrawPolyline(line, 2, pen);
    device.DrawPolygon(head, 3, pen, ink);
    device.DrawText((line[0].x + line[1].x) / 2, (line[0].y + line[1].y) / 2,
                    device.GetText(labels[kNodes + e].c_str(), font, ink, nullptr));
    device.FinishEdge();
    device.ConnectEdge(&keys[kNodes + e], &keys[from], &keys[to]);
  }
  device.End();
}

void BM_VisioDrawingOf500NodesAnd700Edges(benchmark::State &state) {
  zothomeSet(QORVEX_BUILD_HOME);  // the fonts
  qorvexStart(nullptr);
  const std::string path = (std::filesystem::temp_directory_path() / "qorvex-visio-bench.vsd").string();
  std::vector<std::string> labels;
  for (int i = 0; i < kNodes; ++i) labels.push_back(labelOf("function_", i));
  for (int e = 0; e < kEdges; ++e) labels.push_back(labelOf("", e));
  double measuring = 0, total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Graph::Visio device(path.c_str());
    draw(device, labels);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The texts alone, measured again on a device of their own.
    Graph::Visio measurer(nullptr);
    Graph::Device::Font *font = measurer.GetFont("arial", 10, 0);
    const auto measured = std::chrono::steady_clock::now();
    for (const std::string &label : labels) delete measurer.NewText(label.c_str(), font, nullptr, nullptr);
    measuring += std::chrono::duration<double>(std::chrono::steady_clock::now() - measured).count();
  }
  state.counters["measuring"] = total > 0 ? measuring / total : 0;
  std::filesystem::remove(path);
}
BENCHMARK(BM_VisioDrawingOf500NodesAnd700Edges)->Unit(benchmark::kMillisecond);

}  // namespace
