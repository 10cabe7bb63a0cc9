// Drawing-device plug-ins: a plug-in draws one line and one polygon of
// 10,000 points each on a device that discards them. The counter
// "allocations" is the program's allocations (operator new) per drawing after
// the first: the point buffers of line and polygon are reused.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/generated_databases.h"
#include "bench/perl_start.h"
#include "qgraph/device.h"
#include "qperl/graph_device_display.h"
#include "qperl/runners.h"
#include "qperl/script_catalog.h"

namespace {

std::atomic<long long> allocations{0};

class NullDevice : public Graph::Device {
 public:
  Text *NewText(const char *string, Font *font, Color *color, Color *background) override {
    return new Text(string, font, 0, 0, color, background);
  }
  void BeginDrawing(int, int, Color *, int, int) override {}
  void EndDrawing() override {}
  void Ellipse(int, int, int, int, Pen *, Color *) override {}
  void Polyline(const Graph::Point *, int count, Pen *) override { benchmark::DoNotOptimize(count); }
  void Polygon(const Graph::Point *, int count, Pen *, Color *) override { benchmark::DoNotOptimize(count); }
  void Rectangle(int, int, int, int, int, Pen *, Color *) override {}
  void TextOut(int, int, Text *, Color *) override {}
};

void BM_LineAndPolygonOf10000Points(benchmark::State &state) {
  benchPerlStart();
  const std::string dir = generatedDatabaseDir() + "/device_plugins";
  std::system(("mkdir -p '" + dir + "'").c_str());
  FILE *out = std::fopen((dir + "/points.qpl").c_str(), "w");
  std::fputs(
      "package BP;\n"  // short: the runner's "BP::do_draw" needs no heap text

      "sub name { 'Points' } sub kind { 'Graph::Device' } sub base { 'Graph' } sub description { 'd' }\n"
      "sub default_active { 1 } sub test_global { 1 }\n"
      "our @points = map { ($_ % 500, int($_ / 500)) } 0 .. 9999;\n"
      "sub do_draw { my $d = shift; my $p = $d->pen($d->color('red'));\n"
      "  $d->line(\\@points, $p); $d->polygon(\\@points, $p, $d->color('blue')) }\n1;\n",
      out);
  std::fclose(out);
  const char *dirs[] = {dir.c_str()};
  ScriptDirsSet(1, dirs);
  GraphDisplay *display = GraphDeviceDisplayCreate(new NullDevice, "Points", nullptr);
  display->Draw();  // the buffers grow once
  long long drawn = 0, before = allocations.load();
  for (auto _ : state) {
    display->Draw();
    ++drawn;
  }
  state.counters["allocations"] = drawn ? double(allocations.load() - before) / double(drawn) : 0;
  delete display;
  ScriptDirsSet(0, nullptr);
}
BENCHMARK(BM_LineAndPolygonOf10000Points)->Unit(benchmark::kMicrosecond);

}  // namespace

void *operator new(std::size_t size) {
  ++allocations;
  if (void *p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
