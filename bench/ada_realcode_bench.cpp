// Real Ada code through the whole chain beside gcc: the driver's rebuild of the GNAT runtime's Ada 95
// part as one project (the install home's predefined library included, the runtime's own files of its
// units left out) against gcc -c -gnatc over the same files, one process per file in sequence as a
// build runs it; the update after one body of the runtime is touched; and the whole runtime, Ada 2005
// and 2012 files included, as one project. Wall time, lines per second of the project's files and
// peak memory (gcc's: the largest of its processes).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/ada/ada_sources.h"
#include "tests/ada/gnat_xref.h"
#include "tests/ada/runtime_project.h"

namespace {

size_t linesOf(const std::vector<std::string> &files) {
  size_t lines = 0;
  for (const std::string &path : files) {
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines++;
  }
  return lines;
}

double peakMb(int who) {
  struct rusage usage {};
  getrusage(who, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

bool skipped(benchmark::State &state) {
  if (!adaRuntimeFiles().empty()) return false;
  state.SkipWithError("gnat-12 is not installed");
  return true;
}

void BM_RuntimeAda95RebuildBesideGcc(benchmark::State &state) {
  if (skipped(state)) return;
  const std::vector<std::string> files = adaRuntimeProjectFiles(false);
  const double lines = double(linesOf(files));
  double analysis = 0, gcc = 0, gccPeak = 0;
  size_t refused = 0, compiled = 0;
  // gcc first: a process spawned shares the spawner's memory until it runs gcc, so its peak is at
  // least the benchmark's own size at that time, which is small before the analysis.
  const double before = peakMb(RUSAGE_SELF);
  for (auto _ : state) {
    state.PauseTiming();
    TempDir folder;
    const std::vector<std::string> units = gnatCompiledFiles(files);
    compiled = units.size();
    const auto start = std::chrono::steady_clock::now();
    refused = gnatCheck(units, folder.path(), {"-gnat95", "-gnatg"}).size();
    gcc = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    gccPeak = peakMb(RUSAGE_CHILDREN);  // before any later child (a folder's removal) adds its own
    state.ResumeTiming();
    AdaProjectAnalysis run(files);
    analysis = run.seconds;
  }
  state.counters["peak MB before"] = before;
  state.counters["files"] = double(files.size());
  state.counters["lines"] = lines;
  state.counters["analysis s"] = analysis;
  state.counters["lines/s"] = lines / analysis;
  state.counters["peak MB"] = peakMb(RUSAGE_SELF);
  state.counters["gcc files"] = double(compiled);
  state.counters["gcc refused"] = double(refused);
  state.counters["gcc s"] = gcc;
  state.counters["gcc lines/s"] = lines / gcc;
  state.counters["gcc peak MB"] = gccPeak;
}
BENCHMARK(BM_RuntimeAda95RebuildBesideGcc)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// One body touched after a rebuild: the update analyses it, its dependents and what they depend on.
void BM_RuntimeAda95UpdateAfterOneBody(benchmark::State &state) {
  if (skipped(state)) return;
  // The runtime's own files stay as they are: the project is made of copies.
  TempDir copies;
  AdaProjectAnalysis run(adaCopiedFiles(adaRuntimeProjectFiles(false), copies.path()));
  const std::string touched = copies.at("s-stoele.adb");
  if (!std::filesystem::exists(touched)) {
    state.SkipWithError("s-stoele.adb is not in the project");
    return;
  }
  size_t parsed = 0;
  // The database keeps times in seconds: each round dates the file a second later, all in the past.
  const auto first = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::last_write_time(touched, first + std::chrono::seconds(++round));
    state.ResumeTiming();
    run.analyze(false);
    parsed = run.run.parsed.size();
  }
  state.counters["parsed"] = double(parsed);
}
BENCHMARK(BM_RuntimeAda95UpdateAfterOneBody)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeRuntimeRebuild(benchmark::State &state) {
  if (skipped(state)) return;
  const std::vector<std::string> files = adaWithoutLibraryUnits(adaRuntimeFiles());
  double seconds = 0;
  int status = 0;
  for (auto _ : state) {
    AdaProjectAnalysis run(files);
    seconds = run.seconds;
    status = run.status;
  }
  state.counters["files"] = double(files.size());
  state.counters["lines/s"] = double(linesOf(files)) / seconds;
  state.counters["status"] = status;
  state.counters["peak MB"] = peakMb(RUSAGE_SELF);
}
BENCHMARK(BM_WholeRuntimeRebuild)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
