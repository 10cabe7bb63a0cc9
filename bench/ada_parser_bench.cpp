// The Ada parser over every GNAT runtime source: scanned through the
// preprocessor and parsed with the grammar's actions, the real counters and
// comment hooks, and the double of the semantic analysis answering without
// recording; the resolver nodes made and the name actions run per second, and
// the peak memory of a run;
// beside it the same automaton with the pre-scan's actions only, as the baseline.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ada/front/counters.h"
#include "ada/front/host_messages.h"
#include "ada/front/parse_state.h"
#include "ada/front/parser.h"
#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "ada/front/prescan_parse.h"
#include "ada/front/scanner.h"
#include "tests/ada/ada_sources.h"
#include "tests/ada/front/exp_double.h"

namespace {

void ignore(const CntRecord *) {}
void quiet(int, const char *, int, float, const char *) {}

size_t sizeOf(const std::string &path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? size_t(in.tellg()) : 0;
}

int parseFile(const std::string &path) {
  FILE *file = std::fopen(path.c_str(), "r");
  if (!file) return 1;
  cntFileStart();
  lexSetInput(file, 1);
  yaccReset();
  expDouble.log.clear();
  const int result = yyparse();
  cnt_EndFile(ASYMHandle{}, lexLine());
  lexInputClose();
  return result;
}

struct Analysis {
  Analysis() {
    ppKindSet(PP_STYLE_ADA);
    ppMacroInit();
    evalInit();
    qorada_SetCallbacks(quiet, QORADA_PHASE_ANALYSIS);
    cntInit(ignore);
    lexInit(1);
    expDoubleReset();
    expDouble.recording = false;
    yaccInit();
  }
  ~Analysis() {
    yaccFinish();
    cntFinish();
    qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
    evalTerm();
    macroTerm();
  }
};

// The grammar with the actions built so far, the semantic analysis answering at once.
void BM_ParseRuntimeSources(benchmark::State &state) {
  const std::vector<std::string> &files = adaRuntimeFiles();
  if (files.empty()) {
    state.SkipWithError("gnat-12 is not installed");
    return;
  }
  size_t bytes = 0;
  for (const std::string &f : files) bytes += sizeOf(f);
  Analysis analysis;
  int abandoned = 0;
  for (auto _ : state)
    for (const std::string &f : files) abandoned += parseFile(f);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak MB"] = double(usage.ru_maxrss) / 1024.0;
  state.counters["abandoned"] = double(abandoned) / double(state.iterations());
  state.counters["nodes/s"] = benchmark::Counter(double(expDouble.nodes), benchmark::Counter::kIsRate);
  state.counters["names/s"] = benchmark::Counter(double(expDouble.names), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseRuntimeSources)->Unit(benchmark::kMillisecond);

// The baseline for the actions' cost: the same rules and automaton under the dependency pre-scan's
// actions only (units pushed and popped, names joined), read by the same matcher without line kinds,
// comments or counters. The ratio of the two cases is what the actions add.
void BM_ParseRuntimeSourcesSyntaxOnly(benchmark::State &state) {
  const std::vector<std::string> &files = adaRuntimeFiles();
  if (files.empty()) {
    state.SkipWithError("gnat-12 is not installed");
    return;
  }
  size_t bytes = 0;
  for (const std::string &f : files) bytes += sizeOf(f);
  Analysis analysis;
  for (auto _ : state) {
    adadeclScanInit(1);
    for (const std::string &f : files) {
      LsList *declares, *depends, *renamings;
      adadeclScanFile(f.c_str(), &declares, &depends, &renamings);
      lsDestroy(declares);
      lsDestroy(depends);
      lsDestroy(renamings);
    }
    adadeclScanEnd();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_ParseRuntimeSourcesSyntaxOnly)->Unit(benchmark::kMillisecond);

}  // namespace
