// The IA64 lexer's throughput on a generated 5 MB source dense in registers
// and completer-suffixed mnemonics, and the directive preprocessor on a file
// with 10,000 '#if' groups and 10,000 macro uses, analysed with a record
// stream that writes nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "analyse_c/asm/assembler.h"
#include "analyse_c/asm/ia64_lexer.h"
#include "analyse_c/asm/message.h"
#include "analyse_c/asm/record.h"

namespace {

// The text is built on the first call and kept; later calls return a copy of it.
std::string source() {
  static std::string text;
  if (!text.empty()) return text;
  const char *lines[] = {
      "\tld8.s.nta r%d = [r33], 8\t// load with hints\n",
      "\tcmp4.lt.unc p6, p7 = r14, loc%d\n",
      "(p6)\tbr.call.sptk.many b0 = helper%d#\n",
      "\tfma.s1 f%d = f8, f9, f10 ;;\n",
      "label%d:\tmov ar.lc = r%d\n",
      "\tst8.spill.nta [r12] = r%d, 16\n",
      "\tlfetch.excl.nt2 [in%d]\n",
      "\tadd r%d = 0x1F, r2\n",
  };
  char line[128];
  // Stops after the first line that brings the text to 5,242,880 bytes or more, so it overshoots
  // by less than one line.
  for (int i = 0; text.size() < 5u * 1024 * 1024; i++) {
    // Only the label template uses both numbers, and snprintf ignores the spare argument for the
    // others: i = 100 picks template 4 and gives "label100:" with r4, since 100 % 96 is 4.
    std::snprintf(line, sizeof line, lines[i % 8], i % 128, i % 96);
    text += line;
  }
  return text;
}

void BM_Ia64Lexer(benchmark::State &state) {
  std::string text = source();
  int64_t lexemes = 0;
  for (auto _ : state) {
    Ia64Lexer lexer(text.c_str(), LexerState{}, 1, 1, 8, 1);
    lexemes += lexer.Count();
    benchmark::DoNotOptimize(lexer.First());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  // lexemes is summed over all iterations, and kIsRate divides that total by the elapsed time.
  state.counters["lexemes/s"] = benchmark::Counter(double(lexemes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Ia64Lexer)->Unit(benchmark::kMillisecond);

// The condition holds when i % 9 is 5 to 8: group 5 keeps v5 = SCALE(5) + W, while group 4 falls
// to #else and keeps bad4 = 1. SCALE's body names W, so one macro's expansion contains another.
std::string directiveSource() {
  std::string text = "#define W 8\n#define SCALE(a) a*W\n#define ON 1\n";
  char line[256];
  for (int i = 0; i < 10000; i++) {
    std::snprintf(line, sizeof line,
                  "#if ON && %d > 4\nv%d = SCALE(%d) + W\n#else\nbad%d = 1\n#endif\n", i % 9, i, i, i);
    text += line;
  }
  return text;
}

void BM_Ia64DirectivePreprocessor(benchmark::State &state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return;
  std::string path = pattern + "/groups.s";
  std::string text = directiveSource();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Analyse opens it.
  std::ofstream(path) << text;
  std::unique_ptr<Assembler> ia64(asmCreate("Intel IA64"));
  ia64->SetSaveMacroExpansions(1);
  Message message;
  Record record;
  // One assembler, message and record serve all iterations, so only the analysis is timed, not
  // their construction.
  for (auto _ : state) ia64->Analyse(File{path, 8}, &message, &record);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_Ia64DirectivePreprocessor)->Unit(benchmark::kMillisecond);

}  // namespace
