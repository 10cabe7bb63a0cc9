// Program units through the semantic bench: the parse of a generated package spec and body of
// 5,000 procedures with three defaulted parameters each (about 20,000 lines; read beside the
// semantic bench's floor, the runtime's parse of ada_parse_bench), and the head of the n-th
// homograph of one name in one scope (the 500th against the 50th).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "ada/semantics/exp.h"
#include "tests/ada/semantics/analysis_fixture.h"

namespace {

constexpr int kSubprograms = 5000;

std::string profile(int i) {
  return "(A : Integer := " + std::to_string(i % 7) + "; B : in Integer := 2;\n      C : Integer := 3)";
}

// Two lines a procedure in the package declaration and in the body.
std::string generated(bool body) {
  std::string text = body ? "package body Gen is\n" : "package Gen is\n";
  for (int i = 0; i < kSubprograms; i++) {
    const std::string name = "P" + std::to_string(i);
    text += "   procedure " + name + " " + profile(i);
    text += body ? " is begin null; end " + name + ";\n" : ";\n";
  }
  return text + "end Gen;\n";
}

size_t linesOf(const std::string &text) {
  size_t lines = 0;
  for (char c : text) lines += c == '\n';
  return lines;
}

void BM_ParseGeneratedPackage(benchmark::State &state) {
  const std::string spec = generated(false), body = generated(true);
  std::string failure;
  for (auto _ : state) {
    state.PauseTiming();
    auto *a = new AdaAnalysis;
    std::ofstream(a->path("gen.ads")) << spec;
    std::ofstream(a->path("gen.adb")) << body;
    state.ResumeTiming();
    a->parseFile(a->path("gen.ads"));
    a->parseFile(a->path("gen.adb"));
    state.PauseTiming();
    for (const AdaMessage &m : a->messages)
      if (failure.empty() && m.text != "Processing") failure = m.text + " at line " + std::to_string(m.line);
    delete a;
    state.ResumeTiming();
  }
  if (!failure.empty()) state.SkipWithError(failure.c_str());
  const double lines = double(linesOf(spec) + linesOf(body));
  state.counters["lines"] = lines;
  state.counters["lines/s"] = benchmark::Counter(lines, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ParseGeneratedPackage)->Unit(benchmark::kMillisecond)->Iterations(5);

int headOf(ASYMHandle scope, ASYMHandle *out) {
  LsList *name = nullptr;
  expStringRefListCreate(&name);
  expStringRefListAdd(name, LS_LAST, expStringRefCreate("H", 3, 14));
  return expProcedureId(scope, name, nullptr, nullptr, 0, 0, out);
}

// Each round a fresh package holding n - 1 procedures H; the clock runs for the n-th head only.
void BM_HomographHead(benchmark::State &state) {
  const int n = int(state.range(0));
  AdaAnalysis a;
  int round = 0, failed = 0;
  for (auto _ : state) {
    const std::string name = "Pkg" + std::to_string(round++);
    AcDeclEntity *pkg = a.model.packageSpec(a.model.unit(a.path(name + ".ads").c_str()), name.c_str(), {1, 9});
    const ASYMHandle scope = a.standard.scopes.unit(pkg, ASYM_PACKAGE_SPEC);
    ASYMHandle out{};
    for (int i = 1; i < n; i++) headOf(scope, &out);
    const auto start = std::chrono::steady_clock::now();
    const int code = headOf(scope, &out);
    const auto end = std::chrono::steady_clock::now();
    failed += code != 0;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  if (failed) state.SkipWithError("a head failed");
}
BENCHMARK(BM_HomographHead)->Arg(50)->Arg(500)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
