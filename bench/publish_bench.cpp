// Whole publishing runs with graph images, of a generated project of some
// 30,000 lines (80 code files, 800 functions): with one worker, with eight and
// with one per core (aim: a third of the one-worker wall time on 8 cores); again with
// nothing changed (aim: a quarter of the first run's CPU time, no file
// written); and after one code file changed (its file record replaced, as an
// update makes it). CPU time counts the drawing workers; run_thread_s is the
// run's own thread alone, which on an idle machine bounds the wall time from
// below; the counters give the images drawn and the files written by the
// timed run.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "base/zothome.h"
#include "bench/project_generator.h"
#include "project/c_publisher_settings.h"
#include "project/c_settings.h"
#include "publish/messages.h"
#include "publish/report_table.h"
#include "publish/run.h"
#include "publish/site/draw_workers.h"

namespace {

namespace fs = std::filesystem;

ProjectShape graphShape() {
  ProjectShape shape;
  shape.codeFiles = 80;
  shape.headers = 8;
  shape.functions = 800;
  shape.locals = 2000;
  shape.globals = 400;
  shape.macros = 200;
  shape.types = 150;
  return shape;
}

struct Times {
  double wall, user, system;  // the run's own and its reaped workers'
  double thread;              // the run's own thread, user and system: what no worker or helper shares
};

Times now() {
  auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  rusage self{}, children{}, thread{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  getrusage(RUSAGE_THREAD, &thread);
  return {std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(),
          seconds(self.ru_utime) + seconds(children.ru_utime), seconds(self.ru_stime) + seconds(children.ru_stime),
          seconds(thread.ru_utime) + seconds(thread.ru_stime)};
}

GeneratedProject *changing = nullptr;  // the project whose one file the next update changes
int changeSeed = 0;

int update(QorcMsgFunc, int, const char *) {
  if (changing && changeSeed) changing->rewriteCode(3, uint32_t(changeSeed));
  changeSeed = 0;
  return 0;
}
int instantReport(QorcMsgFunc) { return 0; }
int noCancel() { return 0; }
int instantAda(QoradaMsgFunc, int, int) { return 0; }
int instantAdaReport(QoradaMsgFunc) { return 0; }
void noAbort() {}
int quietHost(FvMessage) { return 0; }

// The project with the site and metrics rows on and graphs drawn, its settings saved.
void configure(GeneratedProject &project) {
  zothomeSet(QORVEX_BUILD_HOME);
  static const FvAnalysers analysers = {update, instantReport, noCancel, instantAda, instantAdaReport, noAbort};
  fv_AnalysersSet(&analysers);
  for (int row = 0; row < FV_ROWS; row++)
    cProjSetFvReportEnabled(fvRowTitle(row), row == FV_ROW_SITE || row == FV_ROW_METRICS ? 1 : 0);
  cProjSetFvGraphics(1);
  cProjSetFvOutputDir((project.root + "/out").c_str());
  cProjWrite();
}

// One run on the database opened afresh; the times, and the files and images it wrote.
void publishOnce(GeneratedProject &project, benchmark::State &state, Times &total, long &written, long &images,
                 long &imagesWritten) {
  qdbDbClose();
  if (qdbDbOpen(project.database.c_str())) state.SkipWithError("database not opened");
  auto started = fs::file_time_type::clock::now();
  Times start = now();
  fvPublish(quietHost, 0);
  Times end = now();
  total.wall += end.wall - start.wall;
  total.user += end.user - start.user;
  total.system += end.system - start.system;
  total.thread += end.thread - start.thread;
  written = images = imagesWritten = 0;
  std::error_code missing;
  for (const auto &entry : fs::recursive_directory_iterator(project.root + "/out", missing)) {
    if (!entry.is_regular_file()) continue;
    bool fresh = entry.last_write_time() >= started;
    bool image = entry.path().extension() == ".png";
    written += fresh;
    images += image;
    imagesWritten += fresh && image;
  }
}

void report(benchmark::State &state, const Times &total, long written, long images, long imagesWritten) {
  double runs = double(state.iterations());
  state.counters["wall_s"] = total.wall / runs;
  state.counters["cpu_s"] = (total.user + total.system) / runs;
  state.counters["user_s"] = total.user / runs;
  state.counters["sys_s"] = total.system / runs;
  state.counters["run_thread_s"] = total.thread / runs;
  state.counters["files_written"] = double(written);
  state.counters["images"] = double(images);
  state.counters["images_written"] = double(imagesWritten);
  state.counters["workers"] = double(siteDrawWorkers());
}

// range(0): the workers (0: one per core); range(1): 0 a first run into an empty folder, 1 a run
// again with nothing changed, 2 a run after one code file changed.
void BM_PublishWithGraphs(benchmark::State &state) {
  GeneratedProject project(graphShape());
  changing = &project;
  configure(project);
  siteDrawWorkersSet(int(state.range(0)));
  Times total{0, 0, 0, 0};
  long written = 0, images = 0, imagesWritten = 0;
  int seed = 1;
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ignored;
    if (state.range(1) == 0) fs::remove_all(project.root + "/out", ignored);
    Times unused{0, 0, 0, 0};
    if (state.range(1) != 0 && !fs::exists(project.root + "/out"))
      publishOnce(project, state, unused, written, images, imagesWritten);
    if (state.range(1) == 2) changeSeed = ++seed;
    state.ResumeTiming();
    publishOnce(project, state, total, written, images, imagesWritten);
  }
  report(state, total, written, images, imagesWritten);
  changing = nullptr;
  siteDrawWorkersSet(0);
  fv_AnalysersSet(nullptr);
}
BENCHMARK(BM_PublishWithGraphs)
    ->ArgNames({"workers", "again"})
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 2})
    ->Args({0, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
