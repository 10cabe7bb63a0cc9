// The drawing-file layer: a page of 2,000 rectangles with texts and colours
// and 3,000 lines glued between them, built through the automation interface
// and saved. Counters: the file's size ("file_KB") and the process's peak
// resident size ("peak_MB").
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qgraph/visio_automation.h"

namespace {

constexpr int kBoxes = 2000;
constexpr int kLines = 3000;

// Linux reports ru_maxrss in kilobytes, so the division gives megabytes. The peak belongs to the
// whole process and never falls between benchmarks.
double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

// Looks the cell up by its three indices, then writes the formula into it. Errors are not looked
// at here; the loop below checks the result of SaveAs.
void set(VisioAutomation &v, VisioHandle shape, int section, int row, int column, const char *formula) {
  VisioHandle cell;
  VisioError error;
  v.CellsSRC(shape, section, row, column, &cell, &error);
  v.FormulaU(cell, formula, &error);
}

void BM_PageOfGluedBoxes(benchmark::State &state) {
  char dir[] = "/tmp/visio_benchXXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string path = std::string(dir) + "/page.vsd";
  for (auto _ : state) {
    std::unique_ptr<VisioAutomation> v(visioFileLayerNew());
    VisioHandle app, doc, page;
    VisioError error;
    v->Start("", &app, &error);
    v->DocumentsAdd(app, "", &doc, &error);
    v->PagesItem(doc, 1, &page, &error);
    std::vector<VisioHandle> boxes(kBoxes);
    for (int i = 0; i < kBoxes; ++i) {
      // Fifty boxes to a row, each 1 wide and 0.5 high. Box 123 is column 23 of row 2, so x is
      // 34.5 and y is 2.
      const double x = (i % 50) * 1.5, y = (i / 50) * 1.0;
      v->DrawRectangle(page, x, y + 0.5, x + 1, y, &boxes[size_t(i)], &error);
      set(*v, boxes[size_t(i)], 1, 3, 0, "RGB(255, 255, 204)");
      set(*v, boxes[size_t(i)], 1, 2, 1, "RGB(0, 0, 128)");
      set(*v, boxes[size_t(i)], 3, 0, 7, "10 pt");
      v->Text(boxes[size_t(i)], ("function_" + std::to_string(i)).c_str(), &error);
    }
    for (int i = 0; i < kLines; ++i) {
      const VisioHandle from = boxes[size_t(i % kBoxes)], to = boxes[size_t((i * 7 + 1) % kBoxes)];
      VisioHandle line, begin, end;
      v->DrawLine(page, 0, 0, 1, 1, &line, &error);
      v->CellsSRC(line, 1, 4, 0, &begin, &error);
      v->CellsSRC(line, 1, 4, 2, &end, &error);
      v->GlueToPos(begin, from, 0.5, 0, &error);
      v->GlueToPos(end, to, 0.5, 1, &error);
      set(*v, line, 1, 2, 6, "5");
    }
    // Saving is part of the measured time. Each iteration writes to the same path, so the size
    // read after the loop is that of one page.
    if (v->SaveAs(doc, path.c_str(), &error) != 0) state.SkipWithError(error.message.c_str());
  }
  state.counters["file_KB"] = double(std::filesystem::file_size(path)) / 1024;
  state.counters["peak_MB"] = peakMegabytes();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PageOfGluedBoxes)->Unit(benchmark::kMillisecond);

}  // namespace
