// The semantic analysis's test bench parsing the GNAT runtime's Ada 95 part, as the driver parses
// its files: the floor that the analysis's figures are read against as its actions are built.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/ada/ada_sources.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

std::vector<std::string> ada95Files() {
  std::set<std::string> names;
  std::ifstream list(std::string(QORVEX_TEST_FIXTURES) + "/ada/runtime_ada95.txt");
  for (std::string line; std::getline(list, line);)
    if (!line.empty() && line[0] != '#') names.insert(line);
  std::vector<std::string> paths;
  for (const std::string &path : adaRuntimeFiles())
    if (names.count(std::filesystem::path(path).filename().string())) paths.push_back(path);
  return paths;
}

size_t linesOf(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  size_t lines = 0;
  for (std::string line; std::getline(in, line);) lines++;
  return lines;
}

void BM_ParseAda95Part(benchmark::State &state) {
  const std::vector<std::string> files = ada95Files();
  if (files.empty()) {
    state.SkipWithError("gnat-12 is not installed");
    return;
  }
  size_t lines = 0;
  for (const std::string &f : files) lines += linesOf(f);
  for (auto _ : state) {
    AdaAnalysis a;  // one run: the file module opens each file once
    for (const std::string &f : files) a.parseFile(f);
  }
  state.counters["files"] = double(files.size());
  state.counters["lines"] = double(lines);
  state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseAda95Part)->Unit(benchmark::kMillisecond);

}  // namespace
