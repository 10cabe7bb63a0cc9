// The Sources page of the Project Configuration window: adding a generated
// tree of 2,000 directories and 20,000 files with its sub-directories (the
// total, and the longest time between two event yields, taken by wrapping
// the GUI's yield at link time), and filling the tree of a project of
// 10,000 sources in 200 directories. Needs an X display: run by hand under
// xvfb-run.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <wx/checkbox.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/gui_bench_project.h"
#include "bench/gui_toolkit.h"
#include "gui/project.h"
#include "gui/project_config.h"
#include "gui/sources_page.h"
#include "gui/sources_tree.h"

namespace {

using Clock = std::chrono::steady_clock;
bool timingYields = false;
Clock::time_point lastYield;
double longestGap = 0;
int yields = 0;

}  // namespace

// The GUI's guiYield(), wrapped (-Wl,--wrap) so that the gaps between yields are seen.
extern "C" void __real__Z8guiYieldv();
extern "C" void __wrap__Z8guiYieldv() {
  if (timingYields) {
    const Clock::time_point now = Clock::now();
    longestGap = std::max(longestGap, std::chrono::duration<double>(now - lastYield).count());
    lastYield = now;
    yields++;
  }
  __real__Z8guiYieldv();
}

namespace {

constexpr int kTop = 20, kPerTop = 100, kFilesPerDirectory = 10;  // 2,000 leaf directories

// <project folder>/tree: 20 folders of 100 folders of 10 files each; made once.
const std::string &generatedTree() {
  static std::string root;
  if (!root.empty()) return root;
  const std::string &project = gui_bench_project::project();
  root = project.substr(0, project.rfind('/')) + "/tree";
  mkdir(root.c_str(), 0755);
  for (int t = 0; t < kTop; t++) {
    const std::string top = root + "/top" + std::to_string(t);
    mkdir(top.c_str(), 0755);
    for (int d = 0; d < kPerTop; d++) {
      const std::string folder = top + "/dir" + std::to_string(d);
      mkdir(folder.c_str(), 0755);
      for (int f = 0; f < kFilesPerDirectory; f++)
        if (FILE *file = std::fopen((folder + "/f" + std::to_string(f) + ".c").c_str(), "w")) std::fclose(file);
    }
  }
  return root;
}

struct Opened {
  GuiProject *project = nullptr;
  wxFrame *parent = nullptr;
  Opened() {
    qdbDbOpenNoIndex(gui_bench_project::project().c_str());
    project = GuiProject::initFromFile(gui_bench_project::project().c_str(), nullptr);
    project->setFilters("*.c", "");
    parent = new wxFrame(nullptr, wxID_ANY, "bench");
  }
  ~Opened() {
    if (ProjectConfigDialog::open()) ProjectConfigDialog::open()->onCancel();
    parent->Destroy();
    wxTheApp->Yield(true);
    delete project;
    qdbDbClose();
    qdb_pProjectRelease();
  }
  ProjectConfigDialog *dialog() { return guiProjectConfigDialogCreate(parent, 1, project, nullptr, nullptr); }
};

void BM_AddGeneratedTree(benchmark::State &state) {
  if (!benchToolkitStarted()) {
    state.SkipWithError("no X display");
    return;
  }
  const std::string root = generatedTree();
  Opened opened;
  double longest = 0;
  int64_t yielded = 0;
  size_t files = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (ProjectConfigDialog::open()) ProjectConfigDialog::open()->onCancel();
    wxTheApp->Yield(true);
    SourcesPage *page = opened.dialog()->sourcesPage();
    page->subdirsBox()->SetValue(true);
    longestGap = 0;
    yields = 0;
    lastYield = Clock::now();
    timingYields = true;
    state.ResumeTiming();
    page->addDirectory(root.c_str());
    state.PauseTiming();
    timingYields = false;
    const double trailing = std::chrono::duration<double>(Clock::now() - lastYield).count();
    state.counters["inner_gap_ms"] = longestGap * 1000;  // between the search's own yields
    state.counters["after_last_ms"] = trailing * 1000;   // adding the found files to the tree, showing the folder
    longestGap = std::max(longestGap, trailing);
    longest = std::max(longest, longestGap);
    yielded += yields;
    files = page->tree()->checkedFiles().size();
    state.ResumeTiming();
  }
  state.counters["files"] = double(files);
  state.counters["longest_gap_ms"] = longest * 1000;
  state.counters["yields"] = double(yielded) / double(state.iterations());
}
BENCHMARK(BM_AddGeneratedTree)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FillTree(benchmark::State &state) {
  if (!benchToolkitStarted()) {
    state.SkipWithError("no X display");
    return;
  }
  Opened opened;
  SourcesPage *page = opened.dialog()->sourcesPage();
  for (auto _ : state) page->refresh(opened.project);
  state.counters["files"] = double(page->tree()->checkedFiles().size());
}
BENCHMARK(BM_FillTree)->Unit(benchmark::kMillisecond);

}  // namespace
