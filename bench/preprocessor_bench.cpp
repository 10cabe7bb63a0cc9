// The C preprocessor through the analysis run (the declaration loop reads the
// token stream, so the lexer and the stream are in these figures too;
// token_stream_bench splits the three): a generated 50,000-line file dense with object-like and
// function-like macros and a 20-level nested expansion, and the openvswitch
// sources (when /usr/src/openvswitch/openvswitch.tar.gz is installed) with the
// system compiler's predefined macros and include folders. Bytes count every
// file each time it is read; the compiler's own `cc -E` time over the same
// main files is printed beside ours, and peak memory is reported.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "analyse_c/driver.h"
#include "analyse_c/file_queue.h"
#include "analyse_c/include_search.h"
#include "analyse_c/parse/front_end.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/preprocessor.h"
#include "programs/start.h"
#include "project/c_settings.h"
#include "qdb/index/db.h"
#include "bench/c_sources.h"

namespace {

using namespace bench_c;

// Tokens the run hands on, counted once by reading the main files directly.
int64_t countTokens(const std::vector<std::string> &mains) {
  int64_t tokens = 0;
  for (const std::string &m : mains) {
    inclInit();
    macroInit();
    parsServicesSupply();
    pp_analyzeInit();
    if (pp_fileOpen(m.c_str(), 1, nullptr, 0) == 0) {
      int line, column, length;
      const char *text;
      DeclFile *file;
      while (ppToken(&line, &column, &text, &length, &file) != 0) tokens++;
      macroFileEnd();
      pp_onceFree();
    }
    macroFinish();
    inclFree();
  }
  return tokens;
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

void runProject(benchmark::State &state, const std::vector<std::string> &mains, const std::vector<std::string> &includes,
                const std::vector<std::string> &defines, const std::string &systemPaths) {
  Project project(mains, includes, defines, systemPaths);
  int64_t bytes = 0;
  for (auto _ : state) {
    bytesRead = 0;
    qorcParse(countOpens, 1, nullptr);
    bytes += bytesRead;
  }
  state.SetBytesProcessed(bytes);
  state.counters["peak_MB"] = peakMegabytes();
}

std::string generated(int lines) {
  std::string text =
      "#define ONE 1\n#define TWO (ONE + ONE)\n#define SQ(x) ((x) * (x))\n#define MAX(a, b) ((a) > (b) ? (a) : (b))\n"
      "#define CAT(a, b) a##b\n#define STR(a) #a\n#define CALL(f, ...) f(__VA_ARGS__)\n#define N0 value\n";
  for (int i = 1; i <= 20; i++)
    text += "#define N" + std::to_string(i) + "(x) N" + std::to_string(i - 1) + "(x) + x\n";
  text += "#define N0(x) x\n";
  int n = 0;
  while (n < lines) {
    text += "int CAT(v, " + std::to_string(n) + ") = MAX(SQ(TWO), ONE) + CALL(SQ, " + std::to_string(n) + ");\n";
    text += "const char *CAT(s, " + std::to_string(n) + ") = STR(TWO);\n";
    text += "#if TWO > ONE && defined(SQ)\nlong CAT(w, " + std::to_string(n) + ") = N20(" + std::to_string(n) +
            ");\n#else\nint never;\n#endif\n";
    n += 7;
  }
  return text;
}

void BM_GeneratedMacroDenseFile(benchmark::State &state) {
  std::string root = makeTemp();
  std::string main = root + "/dense.c";
  std::ofstream(main) << generated(50000);
  state.counters["tokens/s"] =
      benchmark::Counter(double(countTokens({main})), benchmark::Counter::kIsIterationInvariantRate);
  runProject(state, {main}, {}, {}, "");
  fs::remove_all(root);
}
BENCHMARK(BM_GeneratedMacroDenseFile)->Unit(benchmark::kMillisecond);

void BM_OpenvswitchSources(benchmark::State &state) {
  Openvswitch sources;
  if (!sources.present) {
    state.SkipWithError("openvswitch-source is not installed");
    return;
  }
  const std::vector<std::string> &mains = sources.mains, &includes = sources.includes;
  // The compiler over the same main files, for comparison.
  std::vector<std::string> cc = {"cc", "-E", "-w"};
  for (const std::string &i : includes) cc.push_back("-I" + i);
  auto start = std::chrono::steady_clock::now();
  for (const std::string &m : mains) {
    cc.push_back(m);
    runProgram(cc);
    cc.pop_back();
  }
  double ccSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["cc_E_seconds"] = ccSeconds;
  state.counters["main_files"] = double(mains.size());
  runProject(state, mains, includes, {"@" + sources.defs}, sources.systems);
}
BENCHMARK(BM_OpenvswitchSources)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
