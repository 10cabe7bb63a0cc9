// The predefined library's cost: the driver's run over a new Ada 95 project holding nothing but the
// library of the install home (the build tree), which every Ada analysis pays first; and the
// semantic bench's parse of a generated package of records with defaulted components.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ada/front/driver.h"
#include "base/zothome.h"
#include "bench/ada_runtime_project.h"
#include "programs/start.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

void BM_AnalyzePredefinedLibraryOnly(benchmark::State &state) {
  qorvexStart(nullptr);
  zothomeSet(QORVEX_BUILD_HOME);
  const std::string folder = adaBenchFolder();
  const std::string db = folder + "/library.qdb";
  adaProjDbCreate(db.c_str(), 2, nullptr);
  qdbDbOpen(db.c_str());
  const char **sources = nullptr;
  const int files = adaProjGetSources(&sources, nullptr, 1);
  for (auto _ : state) benchmark::DoNotOptimize(qoradaAnalyze(nullptr, 1, 0));
  state.counters["files"] = double(files);
  qdbDbClose();
  qdb_pProjectRelease();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyzePredefinedLibraryOnly)->Unit(benchmark::kMillisecond);

// package P is  type R1 is record C1 : Integer := 1; ... C20 : Integer := 20; end record; ... end P;
std::string recordsPackage(int records, int components, size_t *lines) {
  std::string text = "package P is\n";
  *lines = 2;
  for (int r = 1; r <= records; r++) {
    text += "   type R" + std::to_string(r) + " is record\n";
    for (int c = 1; c <= components; c++)
      text += "      C" + std::to_string(c) + " : Integer := " + std::to_string(c) + ";\n";
    text += "   end record;\n";
    *lines += size_t(components) + 2;
  }
  return text + "end P;\n";
}

void BM_ParseRecordsWithDefaults(benchmark::State &state) {
  size_t lines = 0;
  const std::string text = recordsPackage(2000, 20, &lines);
  for (auto _ : state) {
    state.PauseTiming();
    auto *a = new AdaAnalysis;
    const std::string file = a->path("p.ads");
    std::ofstream(file) << text;
    state.ResumeTiming();
    a->parseFile(file);
    state.PauseTiming();
    delete a;
    state.ResumeTiming();
  }
  state.counters["lines"] = double(lines);
  state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseRecordsWithDefaults)->Unit(benchmark::kMillisecond);

}  // namespace
