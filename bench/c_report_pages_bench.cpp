// The C/C++ report site at full size: all 17 reports as HTML in page mode 1
// (one page per initial letter), text output off, with the annotated source
// pages, on the generated project (some 300,000 lines, 8,000 functions).
// Goal (Release, one core): under 4 s with a peak resident size under 250 MB.
// Counters: the process's own CPU, the peak resident size and the bytes the
// run wrote into the report folder.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/project_generator.h"
#include "publish/reports/c_reports.h"

namespace {

double seconds(const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

uintmax_t folderBytes(const std::string &folder) {
  uintmax_t bytes = 0;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) bytes += entry.file_size();
  return bytes;
}

void BM_AllHtmlReportsByLetter(benchmark::State &state) {
  GeneratedProject project;
  std::string site = project.root + "/qorreports";
  int count = 0;
  const char *const *titles = nullptr;
  double user = 0, system = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(site);
    state.ResumeTiming();
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    creport_InitOnce();
    creportGetNames(&count, &titles);
    creportSelect(count, titles);
    creportSetHtml(site.c_str(), 1, 250);
    if (creportGenerate() != 0) std::abort();
    getrusage(RUSAGE_SELF, &after);
    user += seconds(after.ru_utime) - seconds(before.ru_utime);
    system += seconds(after.ru_stime) - seconds(before.ru_stime);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["user_s"] = benchmark::Counter(user, benchmark::Counter::kAvgIterations);
  state.counters["system_s"] = benchmark::Counter(system, benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
  state.counters["bytes"] = double(folderBytes(site));
  state.counters["lines"] = double(project.lines);
}
BENCHMARK(BM_AllHtmlReportsByLetter)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
