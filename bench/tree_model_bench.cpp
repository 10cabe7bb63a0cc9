// The file tree's model where a large project's files meet the screen: the
// part of FileTreeCanvas::setFiles that is the model's (insert, sort, check
// against the sorted enabled list, open the top chain, layout) for 20,000
// paths, as 20 folders of 1,000 files and as one folder of 20,000, measured on
// fixed text metrics.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/text_metrics.h"
#include "gui/tree_model.h"

namespace {

class FixedMetrics : public GuiTextMetrics {
 public:
  void textExtent(const std::string &text, const wxFont *, int *width, int *height) override {
    if (width) *width = 8 * int(text.size());
    if (height) *height = 16;
  }
  int charWidth() override { return 8; }
};

GuiPaths paths(int folders, int files) {
  GuiPaths list;
  for (int d = 0; d < folders; d++)
    for (int f = 0; f < files; f++)
      list.push_back("/project/src/folder" + std::to_string(d) + "/file" + std::to_string(f) + ".c");
  return list;
}

void setFiles(benchmark::State &state) {
  const GuiPaths all = paths(int(state.range(0)), int(state.range(1)));
  GuiPaths enabled = all;
  std::sort(enabled.begin(), enabled.end());
  FixedMetrics metrics;
  for (auto _ : state) {
    TreeModel model(&metrics);
    model.setPaths(all);
    model.sortTree();
    model.setChecked(enabled, 1);
    model.openTopChain();
    model.relayout();
    benchmark::DoNotOptimize(model.rowCount);
  }
}
BENCHMARK(setFiles)->Args({20, 1000})->Args({1, 20000})->Unit(benchmark::kMillisecond);

}  // namespace
