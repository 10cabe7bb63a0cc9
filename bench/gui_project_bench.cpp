// The GUI's project object made for an existing project of 10,000 sources in
// 200 folders (current Version, so no names are rewritten): reading the
// settings, the sources and the derived names. The database is opened and
// closed around each run, outside the timing.
#include <benchmark/benchmark.h>

#include "bench/gui_bench_project.h"
#include "gui/project.h"

namespace {

using gui_bench_project::kFilesPerFolder;
using gui_bench_project::kFolders;
using gui_bench_project::project;

void BM_GuiProjectFromFile(benchmark::State &state) {
  const std::string &path = project();
  for (auto _ : state) {
    state.PauseTiming();
    qdbDbOpenNoIndex(path.c_str());
    state.ResumeTiming();
    GuiProject *opened = GuiProject::initFromFile(path.c_str(), nullptr);
    benchmark::DoNotOptimize(opened->sources.size());
    state.PauseTiming();
    delete opened;
    qdbDbClose();
    qdb_pProjectRelease();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kFolders * kFilesPerFolder);
}
BENCHMARK(BM_GuiProjectFromFile)->Unit(benchmark::kMillisecond);

}  // namespace
