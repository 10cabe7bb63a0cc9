// The Ada analysis run over the GNAT runtime's Ada 95 part as a project, with
// the lower layers as they stand: a rebuild (preprocessing, pre-scan, ordering,
// scan, parse, counters) and an update with nothing changed.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ada/front/driver.h"
#include "ada/front/front_services.h"
#include "project/ada_settings.h"
#include "project/database_services.h"
#include "project/settings.h"
#include "qdb/db.h"
#include "tests/ada/ada_sources.h"
#include "tests/base/test_support.h"

namespace {

std::vector<std::string> ada95Files() {
  std::set<std::string> names;
  const std::string list = readFile(std::string(QORVEX_TEST_FIXTURES) + "/ada/runtime_ada95.txt");
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    const std::string name = list.substr(start, end - start);
    if (!name.empty() && name[0] != '#') names.insert(name);
    start = end + 1;
  }
  std::vector<std::string> paths;
  for (const std::string &path : adaRuntimeFiles())
    if (names.count(std::filesystem::path(path).filename().string())) paths.push_back(path);
  return paths;
}

struct RuntimeProject {
  std::string folder;
  RuntimeProject() {
    qdb_pServicesSupply();
    adafront_ServicesSupply();
    qdb_Init(nullptr);
    char pattern[] = "/tmp/qorvex-bench-XXXXXX";
    folder = mkdtemp(pattern);
    std::filesystem::create_directories(folder + "/std");
    writeFile(folder + "/std/standard.ads", "package Standard is type Integer is range -10 .. 10; end Standard;\n");
    const std::string db = folder + "/runtime.qdb";
    adaProjDbCreate(db.c_str(), 2, (folder + "/std").c_str());
    qdbDbOpen(db.c_str());
    for (const std::string &path : ada95Files()) adaProjSourceAdd(path.c_str(), nullptr);
  }
  ~RuntimeProject() {
    qdbDbClose();
    qdb_pProjectRelease();
    std::filesystem::remove_all(folder);
  }
};

void peak(benchmark::State &state) {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak MB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_AnalyzeRuntimeRebuild(benchmark::State &state) {
  if (adaRuntimeFiles().empty()) {
    state.SkipWithError("gnat-12 is not installed");
    return;
  }
  RuntimeProject project;
  for (auto _ : state) benchmark::DoNotOptimize(qoradaAnalyze(nullptr, 1, 0));
  peak(state);
}
BENCHMARK(BM_AnalyzeRuntimeRebuild)->Unit(benchmark::kMillisecond)->Iterations(1);

// No compilation is written until the semantic analysis lands, so "nothing changed" is the run
// without a file list: the set-up, the predefined library's steps and the finish.
void BM_AnalyzeRuntimeNoFiles(benchmark::State &state) {
  if (adaRuntimeFiles().empty()) {
    state.SkipWithError("gnat-12 is not installed");
    return;
  }
  RuntimeProject project;
  for (auto _ : state) benchmark::DoNotOptimize(qoradaAnalyze(nullptr, 0, 1));
}
BENCHMARK(BM_AnalyzeRuntimeNoFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
