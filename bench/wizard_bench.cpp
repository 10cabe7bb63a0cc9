// The main wizard: from the start-up to the first paint of the main window
// with 50 recent projects, and Next on a project of 10,000 sources (current
// Version) until step 1 shows. Needs an X display: run by hand under
// xvfb-run.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <wx/listbox.h>

#include <fstream>
#include <string>
#include <vector>

#include "bench/gui_bench_project.h"
#include "bench/gui_toolkit.h"
#include "gui/app.h"
#include "gui/edition.h"
#include "gui/main_frame.h"
#include "gui/window_manager.h"

namespace {

// A preferences folder next to the generated project, with 50 recent projects (the generated one last,
// shown first).
std::string preferencesFolder() {
  static std::string folder;
  if (!folder.empty()) return folder;
  const std::string &project = gui_bench_project::project();
  const std::string base = project.substr(0, project.rfind('/'));
  folder = base + "/ini";
  std::filesystem::create_directories(folder);
  std::ofstream ini(folder + "/folivant_c.ini");
  ini << "[PAST_PROJECTS]\n";
  for (int i = 0; i < 49; i++) {
    const std::string path = base + "/recent" + std::to_string(i) + ".qdc";
    appProjectDbCreate(path.c_str());
    ini << i << "=" << path << "\n";
  }
  ini << "49=" << project << "\n";
  return folder;
}

MainFrame *start() {
  setenv("ZOT_INIDIR", preferencesFolder().c_str(), 1);
  WindowManager::destroyForTests();
  static char program[] = "folivant_c", noLog[] = "-no_crash_log";
  char *argv[] = {program, noLog, nullptr};
  SettingsFile *preferences = nullptr;
  return dynamic_cast<MainFrame *>(guiAppStart(2, argv, &preferences));
}

void finish(MainFrame *frame) {
  frame->Close(true);
  wxTheApp->Yield(true);
}

void BM_StartToFirstPaint(benchmark::State &state) {
  if (!benchToolkitStarted()) {
    state.SkipWithError("no X display");
    return;
  }
  preferencesFolder();
  for (auto _ : state) {
    MainFrame *frame = start();
    frame->Update();
    state.PauseTiming();
    finish(frame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_NextToStepOne(benchmark::State &state) {
  if (!benchToolkitStarted()) {
    state.SkipWithError("no X display");
    return;
  }
  preferencesFolder();
  MainFrame *frame = start();
  for (auto _ : state) {
    state.PauseTiming();
    frame->projectPanel()->closeProject();
    frame->showStep(0);
    frame->projectPanel()->list()->SetSelection(0);  // the generated project
    frame->updateStep();
    state.ResumeTiming();
    frame->nextStep();
    frame->Update();
    if (frame->step() != 1) state.SkipWithError("step 1 not reached");
  }
  finish(frame);
}
BENCHMARK(BM_NextToStepOne)->Unit(benchmark::kMillisecond);

}  // namespace
