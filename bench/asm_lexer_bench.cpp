// The MASM lexer's throughput on a generated 5 MB source of words (keywords
// and plain names), numbers, strings, comments and tabs, and a whole
// analysis of that source with a record stream that writes nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "analyse_c/asm/assembler.h"
#include "analyse_c/asm/masm_lexer.h"
#include "analyse_c/asm/message.h"
#include "analyse_c/asm/record.h"

namespace {

// Builds the text once, on the first call, and hands each caller its own copy. Both benchmarks
// take that copy before their timed loop, so generating it is not measured. One loop constructs a
// lexer over the text and counts its lexemes; the other analyses the same text from a temporary
// file. Both derive their byte rate from the text's length.
std::string source() {
  static std::string text;
  if (!text.empty()) return text;
  const char *lines[] = {
      "\tmov eax, [ebx+4]\t; load the count\n",
      "name%d PROC USES esi, a:DWORD, b:PTR ITEM\n",
      "\tinvoke helper%d, addr text, 0FFh\n",
      "label%d:\tcmp ecx, 1.5e+3\n",
      "text%d db \"a string, with commas\", 0\n",
      "name%d ENDP\n",
  };
  char line[128];
  // The counter picks the template and also fills its %d: i = 7 takes template 1 and gives "name7
  // PROC". The size is tested before each line is added, so the text ends less than one line past
  // 5 MiB.
  for (int i = 0; text.size() < 5u * 1024 * 1024; i++) {
    std::snprintf(line, sizeof line, lines[i % 6], i);
    text += line;
  }
  return text;
}

void BM_MasmLexer(benchmark::State &state) {
  std::string text = source();
  int64_t lexemes = 0;
  for (auto _ : state) {
    MasmLexer lexer(text.c_str(), LexerState{}, 1, 1, 8, 1);
    lexemes += lexer.Count();
    benchmark::DoNotOptimize(lexer.First());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  state.counters["lexemes/s"] = benchmark::Counter(double(lexemes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MasmLexer)->Unit(benchmark::kMillisecond);

void BM_MasmAnalyse(benchmark::State &state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return;
  std::string path = pattern + "/big.asm";
  std::string text = source();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the analysis opens it.
  std::ofstream(path) << text;
  std::unique_ptr<Assembler> masm(asmCreate("MASM IA32"));
  Message message;
  Record record;
  for (auto _ : state) benchmark::DoNotOptimize(masm->Analyse(File{path, 8}, &message, &record));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_MasmAnalyse)->Unit(benchmark::kMillisecond);

}  // namespace
