// The C/C++ metrics export of the generated project (some 300,000 lines: 700
// files, 8,000 functions) with every C/C++ metric selected (the project's
// default) and the file column on, into a file in the project's folder.
// Goal (Release, one core): under 1 s; rows per second.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>

#include "analyse_c/host_callback.h"
#include "bench/project_generator.h"
#include "project/c_report_settings.h"
#include "publish/export/metrics_export.h"

namespace {

double seconds(const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

long rowsSeen = 0;
void countRows(int code, const char *, int line, float, const char *) {
  if (code == QORC_MSG_PROGRESS && line > rowsSeen) rowsSeen = line;
}

void BM_CMetricsExport(benchmark::State &state) {
  GeneratedProject project;
  const char **names = nullptr;
  int metrics = 0;
  cProjGetMetrics(&names, &metrics);
  cMetricsExportSetFuncFilenames(1);
  cMetricsExportSetFullFilenames(0);
  cMetricsExportSetTitles(1);
  qorcSetMsgFunc(countRows, QORC_MODE_METRICS_EXPORT);
  const std::string file = project.root + "/metrics.csv";
  double user = 0;
  long rows = 0;
  for (auto _ : state) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    if (cMetricsExport(file.c_str()) != 0) std::abort();
    getrusage(RUSAGE_SELF, &after);
    user += seconds(after.ru_utime) - seconds(before.ru_utime);
    rows += rowsSeen;
  }
  qorcClearMsgFunc();
  state.counters["rows"] = double(rowsSeen);
  state.counters["metrics"] = metrics;
  state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
  state.counters["user_s"] = benchmark::Counter(user, benchmark::Counter::kAvgIterations);
  state.counters["lines"] = double(project.lines);
}
BENCHMARK(BM_CMetricsExport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
