// The metrics step on the generated project (700 files, 8,000 functions)
// with default settings and no code set, and code-set membership: 50,000
// entities looked up against a 5,000-file code set.
// Goal (Release, one core): the step under 0.8 s.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <string>
#include <vector>

#include "bench/project_generator.h"
#include "project/c_publisher_settings.h"
#include "project/code_sets.h"
#include "publish/dirs.h"
#include "publish/messages.h"
#include "publish/metrics_pages.h"
#include "publish/report_table.h"
#include "qdb/index/entity.h"

namespace {

double seconds(const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

void BM_MetricsStep(benchmark::State &state) {
  GeneratedProject project;
  cProjSetFvOutputDir((project.root + "/out").c_str());
  for (int row = 0; row < FV_ROWS; row++) cProjSetFvReportEnabled(fvRowTitle(row), row == FV_ROW_METRICS);
  fv_MessagesReset(nullptr);
  dirsInit();
  double user = 0, system = 0;
  for (auto _ : state) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    GenerateMetrics();
    getrusage(RUSAGE_SELF, &after);
    user += seconds(after.ru_utime) - seconds(before.ru_utime);
    system += seconds(after.ru_stime) - seconds(before.ru_stime);
  }
  // The process's own CPU apart: on a loaded machine the file system's share of wall time varies widely.
  state.counters["user_s"] = benchmark::Counter(user, benchmark::Counter::kAvgIterations);
  state.counters["system_s"] = benchmark::Counter(system, benchmark::Counter::kAvgIterations);
  state.counters["lines"] = double(project.lines);
  state.counters["references"] = double(project.references);
}
BENCHMARK(BM_MetricsStep)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every entity of the generated project (some 52,000) against a code set of 5,000 files: the
// project's 700 and more that hold nothing.
void BM_CodeSetMembership(benchmark::State &state) {
  GeneratedProject project;
  std::vector<std::string> names = project.files;
  for (int i = 0; names.size() < 5000; i++) names.push_back(project.root + "/other/o" + std::to_string(i) + ".c");
  std::vector<const char *> list;
  for (const std::string &name : names) list.push_back(name.c_str());
  cProjSetSources(list.data(), int(list.size()));
  Collection::SetFiles("big", int(list.size()), list.data());
  CodeSetFiles set;
  set.Load("big");
  QdbEntity **entities = nullptr;
  int32_t count = 0;
  qdbListEntity(&entities, &count);
  int in = 0;
  for (auto _ : state) {
    in = 0;
    for (int32_t i = 0; i < count; i++) in += set.Contains(entities[i], 0);
    benchmark::DoNotOptimize(in);
  }
  state.counters["entities"] = count;
  state.counters["in_set"] = in;
}
BENCHMARK(BM_CodeSetMembership)->Unit(benchmark::kMillisecond);

}  // namespace
