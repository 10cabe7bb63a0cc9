// The lexer and the token stream over the openvswitch sources (when
// /usr/src/openvswitch/openvswitch.tar.gz is installed), beside the
// preprocessor alone: each main file is read through ppToken, through
// lexToken, and through sNext, with the project set up as an analysis run
// sets it up (GNU C configuration, the compiler's macros and include
// folders). Reported: tokens/s, bytes/s (every file each time it is read),
// allocations per token on a second pass (the first warms the caches), and a
// marking pattern as the parser uses it over a generated 50,000-line file.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <memory>

#include "analyse_c/driver.h"
#include "analyse_c/include_search.h"
#include "analyse_c/parse/front_end.h"
#include "analyse_c/parse/lexer.h"
#include "analyse_c/parse/token_stream.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/preprocessor.h"
#include "bench/c_sources.h"

// Every allocation of the process is counted; the C library does the work.
extern "C" void *__libc_malloc(size_t size);
extern "C" void *__libc_calloc(size_t count, size_t size);
extern "C" void *__libc_realloc(void *block, size_t size);
namespace {
int64_t allocations = 0;
}
extern "C" void *malloc(size_t size) {
  allocations++;
  return __libc_malloc(size);
}
extern "C" void *calloc(size_t count, size_t size) {
  allocations++;
  return __libc_calloc(count, size);
}
extern "C" void *realloc(void *block, size_t size) {
  allocations++;
  return __libc_realloc(block, size);
}

namespace {

using namespace bench_c;

enum Reader { BY_PREPROCESSOR, BY_LEXER, BY_STREAM };

// One main file to its end through the reader; the tokens read.
int64_t readFile(const std::string &main, Reader reader) {
  int64_t tokens = 0;
  parsServicesSupply();
  if (pp_fileOpen(main.c_str(), 1, nullptr, 0) == 0) {
    pp_fileAutoIncludesAdd();
    int line, column, length;
    const char *text;
    DeclFile *file;
    if (reader == BY_PREPROCESSOR)
      while (ppToken(&line, &column, &text, &length, &file) != 0) tokens++;
    else if (reader == BY_LEXER)
      while (lexToken(&line, &column, &text, &length, &file, nullptr) != 0) tokens++;
    else
      for (tokens = 1; sNext() != 0;) tokens++;
  }
  while (pp_currentFileName()) pp_fileDestroy();
  macroFileEnd();
  inclFilePathsFree();
  sReset();
  pp_onceFree();
  return tokens;
}

const Openvswitch &openvswitch() {
  static const std::unique_ptr<Openvswitch> sources = std::make_unique<Openvswitch>();
  return *sources;
}

void readSources(benchmark::State &state, Reader reader) {
  const Openvswitch &sources = openvswitch();
  if (!sources.present) {
    state.SkipWithError("openvswitch-source is not installed");
    return;
  }
  Project project(sources.mains, sources.includes, {"@" + sources.defs}, sources.systems);
  qorcParse_stage1(countOpens);
  int64_t tokens = 0, bytes = 0, passTokens = 0, passAllocations = 0;
  for (const std::string &main : sources.mains) readFile(main, reader);  // warm-up
  for (auto _ : state) {
    bytesRead = 0;
    passTokens = 0;
    int64_t before = allocations;
    for (const std::string &main : sources.mains) passTokens += readFile(main, reader);
    passAllocations = allocations - before;
    tokens += passTokens;
    bytes += bytesRead;
  }
  qorcParse_finish();
  state.SetBytesProcessed(bytes);
  state.counters["tokens/s"] = benchmark::Counter(double(tokens), benchmark::Counter::kIsRate);
  state.counters["allocs/token"] = passTokens ? double(passAllocations) / double(passTokens) : 0.0;
}

void BM_OpenvswitchPpToken(benchmark::State &state) { readSources(state, BY_PREPROCESSOR); }
void BM_OpenvswitchLexToken(benchmark::State &state) { readSources(state, BY_LEXER); }
void BM_OpenvswitchSNext(benchmark::State &state) { readSources(state, BY_STREAM); }
BENCHMARK(BM_OpenvswitchPpToken)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenvswitchLexToken)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenvswitchSNext)->Unit(benchmark::kMillisecond)->Iterations(3);

// The parser's way of reading: mark, look 20 tokens ahead, go back, read on.
void BM_MarkReadTwentyPopReadOn(benchmark::State &state) {
  std::string root = makeTemp();
  std::string main = root + "/marks.c";
  {
    std::ofstream out(main);
    for (int i = 0; i < 50000; i++) out << "static int value_" << i << " = f(" << i << ", \"t\") + g[" << i << "];\n";
  }
  Project project({main}, {}, {}, "");
  qorcParse_stage1(countOpens);
  int64_t tokens = 0;
  for (auto _ : state) {
    parsServicesSupply();
    if (pp_fileOpen(main.c_str(), 1, nullptr, 0) != 0) break;
    for (int code = sTokenCode(); code != 0; code = sTokenCode()) {
      sPush();
      for (int i = 0; i < 20 && sNext() != 0; i++) {
      }
      sPop();
      for (int i = 0; i < 21 && code != 0; i++) code = sNext();
      tokens += 21;
    }
    while (pp_currentFileName()) pp_fileDestroy();
    macroFileEnd();
    sReset();
  }
  qorcParse_finish();
  state.counters["tokens/s"] = benchmark::Counter(double(tokens), benchmark::Counter::kIsRate);
  fs::remove_all(root);
}
BENCHMARK(BM_MarkReadTwentyPopReadOn)->Unit(benchmark::kMillisecond);

}  // namespace
