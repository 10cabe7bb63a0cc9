// The Ada scanner over every GNAT runtime source, through the preprocessor,
// with the real counters and comment hooks, each token text freed as a
// grammar action would; the peak memory of the largest file's scan; and the
// generic-unit pre-pass over the same files.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ada/front/counters.h"
#include "ada/front/generics.h"
#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "ada/front/scanner.h"
#include "ada/front/scanner_tokens.h"
#include "base/mem.h"
#include "tests/ada/ada_sources.h"

namespace {

void ignore(const CntRecord *) {}

size_t sizeOf(const std::string &path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? size_t(in.tellg()) : 0;
}

long scanFile(const std::string &path) {
  FILE *file = std::fopen(path.c_str(), "r");
  if (!file) return 0;
  cntFileStart();
  lexSetInput(file, 1);
  long tokens = 0;
  for (int code; (code = yylex()) != 0; tokens++)
    if (adaTokenOf(code)->form == ADA_VALUE_TEXT) memFree(yylval.text, "bench");
  cnt_EndFile(ASYMHandle{}, lexLine());
  lexInputClose();
  return tokens;
}

// The runtime's files and their bytes; false (the benchmark skipped) without gnat-12.
bool runtime(benchmark::State &state, size_t *bytes) {
  if (adaRuntimeFiles().empty()) {
    state.SkipWithError("gnat-12 is not installed");
    return false;
  }
  *bytes = 0;
  for (const std::string &f : adaRuntimeFiles()) *bytes += sizeOf(f);
  return true;
}

struct Analysis {
  Analysis() {
    ppKindSet(PP_STYLE_ADA);
    ppMacroInit();
    evalInit();
    cntInit(ignore);
    lexInit(1);
  }
  ~Analysis() {
    cntFinish();
    evalTerm();
    macroTerm();
  }
};

void BM_ScanRuntimeSources(benchmark::State &state) {
  size_t bytes;
  if (!runtime(state, &bytes)) return;
  const std::vector<std::string> &files = adaRuntimeFiles();
  Analysis analysis;
  long tokens = 0;
  for (auto _ : state)
    for (const std::string &f : files) tokens += scanFile(f);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.counters["tokens/s"] = benchmark::Counter(double(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScanRuntimeSources)->Unit(benchmark::kMillisecond);

// Run alone (--benchmark_filter=Largest) for the peak of one file's scan.
void BM_ScanLargestFile(benchmark::State &state) {
  size_t bytes;
  if (!runtime(state, &bytes)) return;
  const std::vector<std::string> &files = adaRuntimeFiles();
  std::string largest;
  for (const std::string &f : files)
    if (sizeOf(f) > sizeOf(largest)) largest = f;
  Analysis analysis;
  for (auto _ : state) benchmark::DoNotOptimize(scanFile(largest));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sizeOf(largest)));
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["file KB"] = double(sizeOf(largest)) / 1024.0;
  state.counters["peak MB"] = double(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ScanLargestFile)->Unit(benchmark::kMillisecond);

// The generic-unit pre-pass over the same files (each read raw, as the file module runs it).
void BM_Pass1RuntimeSources(benchmark::State &state) {
  size_t bytes;
  if (!runtime(state, &bytes)) return;
  const std::vector<std::string> &files = adaRuntimeFiles();
  for (auto _ : state)
    for (const std::string &f : files) {
      SymTable *table = nullptr;
      pass1Process(f.c_str(), &table);
      symDestroy(table);
    }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_Pass1RuntimeSources)->Unit(benchmark::kMillisecond);

}  // namespace
