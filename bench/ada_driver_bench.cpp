// The Ada analysis run over the GNAT runtime's Ada 95 part as a project, with
// the lower layers as they stand: a rebuild (preprocessing, pre-scan, ordering,
// scan, parse, counters) with the shares of its stages sampled from the front
// end's stage mark, and an update with nothing changed.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "ada/front/analysis_stage.h"
#include "ada/front/driver.h"
#include "bench/ada_runtime_project.h"
#include "bench/stage_sampler.h"
#include "tests/ada/ada_sources.h"

namespace {

void peak(benchmark::State &state) {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak MB"] = double(usage.ru_maxrss) / 1024.0;
}

// The files an update pre-scans (codes 7 and 8) and parses (10 and 11 with a file).
int prescanned = 0, parsed = 0;
void counting(int code, const char *file, int, float, const char *) {
  if (code == 7 || code == 8) prescanned++;
  if ((code == 10 || code == 11) && file) parsed++;
}

void BM_AnalyzeRuntimeRebuild(benchmark::State &state) {
  if (adaRuntimeFiles().empty()) {
    state.SkipWithError("gnat-12 is not installed");
    return;
  }
  AdaRuntimeProject project;
  stage_sampler::clear();
  for (auto _ : state) {
    stage_sampler::Sampler sampled(&adaStage);
    benchmark::DoNotOptimize(qoradaAnalyze(nullptr, 1, 0));
  }
  peak(state);
  stage_sampler::report(state, {"other%", "pp%", "prescan%", "order%", "scan%", "count%", "parse%", "write%"});
}
BENCHMARK(BM_AnalyzeRuntimeRebuild)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every file analysed (its record written, as the writer will once the semantic analysis makes
// compilations): the update pre-scans and parses nothing.
void BM_AnalyzeRuntimeUnchanged(benchmark::State &state) {
  if (adaRuntimeFiles().empty()) {
    state.SkipWithError("gnat-12 is not installed");
    return;
  }
  AdaRuntimeProject project;
  qoradaAnalyze(nullptr, 1, 0);
  project.writeRecords();
  prescanned = parsed = 0;
  for (auto _ : state) benchmark::DoNotOptimize(qoradaAnalyze(counting, 0, 0));
  state.counters["prescanned"] = double(prescanned) / double(state.iterations());
  state.counters["parsed"] = double(parsed) / double(state.iterations());
}
BENCHMARK(BM_AnalyzeRuntimeUnchanged)->Unit(benchmark::kMillisecond);

// The run without a file list: the set-up, the predefined library's steps and the finish.
void BM_AnalyzeRuntimeNoFiles(benchmark::State &state) {
  if (adaRuntimeFiles().empty()) {
    state.SkipWithError("gnat-12 is not installed");
    return;
  }
  AdaRuntimeProject project;
  for (auto _ : state) benchmark::DoNotOptimize(qoradaAnalyze(nullptr, 0, 1));
}
BENCHMARK(BM_AnalyzeRuntimeNoFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
