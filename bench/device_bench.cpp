// Drawing devices: measuring texts (a cache miss measures with gd and
// FreeType, a hit is a key and a lookup), and whole drawings of 2000 labelled
// rectangles on a 2000 × 2000 PNG and on SVG. The peak resident size of the
// process is reported as the counter "peak_MB".
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/zothome.h"
#include "qgraph/raster_device.h"
#include "qgraph/svg_device.h"

namespace {

constexpr int kLabels = 10000;
constexpr int kBoxes = 2000;

std::vector<std::string> labels(int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back("label " + std::to_string(i));
  return out;
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

void measureAll(Graph::Device &device, const std::vector<std::string> &texts) {
  Graph::Device::Font *font = device.GetFont("default", 10, 0);
  Graph::Device::Color *black = device.GetColor("black");
  for (const std::string &t : texts) benchmark::DoNotOptimize(device.GetText(t.c_str(), font, black, nullptr));
}

void BM_TextMiss(benchmark::State &state) {
  zothomeSet(QORVEX_BUILD_HOME);
  const auto texts = labels(kLabels);
  for (auto _ : state) {
    Graph::File device("/dev/null");
    measureAll(device, texts);
  }
  state.SetItemsProcessed(state.iterations() * kLabels);
}

void BM_TextHit(benchmark::State &state) {
  zothomeSet(QORVEX_BUILD_HOME);
  const auto texts = labels(kLabels);
  Graph::File device("/dev/null");
  measureAll(device, texts);
  for (auto _ : state) measureAll(device, texts);
  state.SetItemsProcessed(state.iterations() * kLabels);
}

void drawBoxes(Graph::Device &device, const std::vector<std::string> &texts) {
  device.Begin(2000, 2000, nullptr);
  Graph::Device::Pen *pen = device.GetPen(device.GetColor("black"), 0, 1);
  Graph::Device::Color *fill = device.GetColor("#ffffcc");
  Graph::Device::Font *font = device.GetFont("default", 10, 0);
  for (int i = 0; i < kBoxes; ++i) {
    const int x = 20 + (i % 40) * 49, y = 20 + (i / 40) * 39;
    device.DrawRectangle(x, y, x + 45, y + 30, 4, pen, fill);
    device.DrawText(x + 3, y + 8, device.GetText(texts[size_t(i)].c_str(), font, device.GetColor("black"), nullptr));
  }
  device.End();
}

void BM_PngDrawing(benchmark::State &state) {
  zothomeSet(QORVEX_BUILD_HOME);
  const auto texts = labels(kBoxes);
  char path[] = "/tmp/qorvex-bench-XXXXXX.png";
  close(mkstemps(path, 4));
  for (auto _ : state) {
    Graph::File device(path);  // a new device measures every label again
    drawBoxes(device, texts);
  }
  std::remove(path);
  state.counters["peak_MB"] = peakMegabytes();
}

void BM_SvgDrawing(benchmark::State &state) {
  zothomeSet(QORVEX_BUILD_HOME);
  const auto texts = labels(kBoxes);
  char path[] = "/tmp/qorvex-bench-XXXXXX.svg";
  close(mkstemps(path, 4));
  Graph::Svg device(path);
  drawBoxes(device, texts);  // the labels are measured once, outside the timing
  for (auto _ : state) drawBoxes(device, texts);
  std::remove(path);
  state.counters["peak_MB"] = peakMegabytes();
}

}  // namespace

BENCHMARK(BM_TextMiss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextHit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvgDrawing)->Unit(benchmark::kMillisecond);
