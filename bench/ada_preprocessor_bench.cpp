// The Ada source preprocessor: every GNAT runtime source (no directives, the
// common case) in the Ada style, a generated file of nested constructs whose
// conditions expand project definitions, and one evaluation of a condition.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "base/mem.h"
#include "tests/ada/ada_sources.h"

namespace {

// Two of the three benchmarks hand an open file to ppAnalyze and the third times eval alone. Each
// holds one Analysis for its whole run, so the macro table and the evaluator are set up before the
// timed loop and torn down when the function returns. The text from ppAnalyze belongs to the
// caller, and since it is freed inside the loop, the figures include that cost. Throughput counts
// input bytes, not output.
struct Analysis {
  explicit Analysis(int style) {
    ppKindSet(style);
    ppMacroInit();
    evalInit();
    for (const char *d : {"DEBUG", "LEVEL=3", "MODE=FAST", "TARGET=Linux"}) macroDefineText(d, 1);
  }
  ~Analysis() {
    macroTerm();
    evalTerm();
  }
};

size_t sizeOf(const std::string &path) {
  // Opening at the end makes tellg the file's size; a file that cannot be opened counts as 0
  // bytes.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? size_t(in.tellg()) : 0;
}

void peak(benchmark::State &state) {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes, as a high-water mark of the whole process, so benchmarks
  // run earlier in the same process count too.
  state.counters["peak MB"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_RuntimeSources(benchmark::State &state) {
  const std::vector<std::string> &files = adaRuntimeFiles();
  if (files.empty()) {
    state.SkipWithError("gnat-12 is not installed");
    return;
  }
  size_t bytes = 0, largest = 0;
  for (const std::string &f : files) {
    bytes += sizeOf(f);
    largest = std::max(largest, sizeOf(f));
  }
  Analysis analysis(PP_STYLE_ADA);
  for (auto _ : state)
    for (const std::string &f : files) {
      FILE *file = std::fopen(f.c_str(), "r");
      char *text = ppAnalyze(file);
      benchmark::DoNotOptimize(text);
      memFree(text, "bench");
      std::fclose(file);
    }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.counters["largest file KB"] = double(largest) / 1024.0;
  peak(state);
}
BENCHMARK(BM_RuntimeSources)->Unit(benchmark::kMillisecond);

// 100,000 lines: 1,000 constructs, nested ten deep, each with an ELSIF and an ELSE branch.
std::string generated() {
  std::string text;
  int lines = 0;
  auto line = [&](const std::string &s) {
    text += s;
    text += '\n';
    lines++;
  };
  // A group is 10 x 93 lines plus 10 ENDIFs, 940 in all; 100 groups make 94,000 lines and the
  // filler adds the last 6,000.
  for (int group = 0; group < 100; group++) {
    for (int depth = 0; depth < 10; depth++) {
      // The compared level runs 0 to 3, so only depths 3 and 7 match the definition LEVEL=3. Each
      // deeper construct opens inside the ELSE branch of the one above, since the ENDIFs come
      // after all ten.
      line("pragma IF LEVEL = " + std::to_string(depth % 4) + " AND DEBUG'defined then");
      for (int i = 0; i < 30; i++) line("   Count := Count + " + std::to_string(i) + ";  -- active or not");
      line("pragma ELSIF MODE = FAST OR TARGET = Linux;");
      for (int i = 0; i < 30; i++) line("   Total := Total * " + std::to_string(i) + ";");
      line("pragma ELSE;");
      for (int i = 0; i < 30; i++) line("   null;");
    }
    for (int depth = 0; depth < 10; depth++) line("pragma ENDIF;");
  }
  while (lines < 100000) line("--  filler");
  return text;
}

void BM_NestedConstructs(benchmark::State &state) {
  const std::string text = generated();
  FILE *file = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), file);
  Analysis analysis(PP_STYLE_ADA);
  for (auto _ : state) {
    // Needed in the first round too: writing left the position at the end of the file.
    std::rewind(file);
    char *out = ppAnalyze(file);
    benchmark::DoNotOptimize(out);
    memFree(out, "bench");
  }
  std::fclose(file);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_NestedConstructs)->Unit(benchmark::kMillisecond);

// Ten tokens, two of them names the table replaces.
void BM_EvalCondition(benchmark::State &state) {
  Analysis analysis(PP_STYLE_ADA);
  // Expanded once, outside the loop, so that only evaluation is timed. LEVEL becomes 3, and 3 + 2
  // * 3 = 9 holds.
  char *expanded = ppMacroExpandLine(" LEVEL + 2 * 3 = 9 AND NOT MODE = SLOW;");
  for (auto _ : state) benchmark::DoNotOptimize(eval(memString(expanded, "bench")));
  memFree(expanded, "bench");
}
BENCHMARK(BM_EvalCondition);

}  // namespace
