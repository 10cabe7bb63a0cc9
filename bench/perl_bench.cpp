// The embedded interpreter's costs: a package function with one Arg and a
// scalar result, a one-line script through Qorvex::Script::run, and making
// the interpreter with its object layer (destroyed and made again).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bench/perl_start.h"
#include "qperl/interpreter.h"
#include "qperl/runners.h"

namespace {

// A script file made for the benchmark (removed by the caller); "" when it cannot be made.
std::string scriptFile(const std::string &text) {
  char path[] = "/tmp/perl_bench_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return "";
  bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
  close(fd);
  return written ? path : "";
}

void BM_PackageFunction(benchmark::State &state) {
  benchPerlStart();
  std::string script = scriptFile("sub Bench::twice { $_[0] * 2 }\n");
  if (ScriptRunFile(script.c_str(), nullptr, nullptr, nullptr) != 0) state.SkipWithError("no interpreter");
  unlink(script.c_str());
  for (auto _ : state) {
    const char *result = nullptr;
    PackageFunction("Bench", "twice", &result, new Arg(21));
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_PackageFunction);

void BM_ScriptRunFile(benchmark::State &state) {
  benchPerlStart();
  std::string script = scriptFile("my $x = 1;\n");
  if (script.empty()) state.SkipWithError("no script file");
  for (auto _ : state) benchmark::DoNotOptimize(ScriptRunFile(script.c_str(), "a b", nullptr, nullptr));
  unlink(script.c_str());
}
BENCHMARK(BM_ScriptRunFile);

void BM_MakeInterpreter(benchmark::State &state) {
  benchPerlStart();
  for (auto _ : state) {
    ScriptInterpreterDestroy();
    benchmark::DoNotOptimize(ScriptInterpreter());
  }
}
BENCHMARK(BM_MakeInterpreter)->Unit(benchmark::kMillisecond);

}  // namespace
