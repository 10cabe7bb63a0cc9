// Graphs from scripts: a script builds a graph of 1,000 labelled nodes and
// 1,500 edges (the shape of bench/gv_graph_bench.cpp, whose BM_GraphFileSvg
// is the same graph built in C++) with graph_node and graph_edge and renders
// it to SVG; the same building without the render gives the Perl calls'
// share of the whole. And ent_draw of the view "Invocation" into PNG for a
// function that calls 200 functions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/generated_databases.h"
#include "bench/perl_start.h"
#include "qdb/index/writer.h"
#include "qperl/runners.h"

namespace {

constexpr int kNodes = 1000, kEdges = 1500;
constexpr int32_t kCodeFile = 260, kFunction = 263, kCall = 519, kDefine = 533;
constexpr int kLangCpp = 4;

// As bench/gv_graph_bench.cpp: a tree below node 0, then pseudo-random downward pairs.
std::string edgeList() {
  std::string text;
  for (int i = 1; i < kNodes; i++) text += std::to_string((i - 1) / 3) + " " + std::to_string(i) + "\n";
  unsigned seed = 12345;
  for (int count = kNodes - 1; count < kEdges;) {
    seed = seed * 1103515245u + 12345u;
    const int a = int((seed >> 8) % kNodes);
    seed = seed * 1103515245u + 12345u;
    const int b = int((seed >> 8) % kNodes);
    if (a == b) continue;
    text += std::to_string(std::min(a, b)) + " " + std::to_string(std::max(a, b)) + "\n";
    count++;
  }
  return text;
}

// hub.c: hub calls callee0 .. callee199.
void writeHub() {
  const std::string path = generatedDatabaseDir() + "/hub.c";
  QdbWEntity *file = qdbWriteFileBegin(path.c_str(), nullptr, kCodeFile, kLangCpp);
  QdbWEntity *hub = qdbWriteEntity("hub", nullptr, nullptr, "int", kFunction, nullptr);
  qdbWriteReference(file, hub, kDefine, 1, 5, nullptr, 0);
  for (int i = 0; i < 200; i++) {
    QdbWEntity *callee = qdbWriteEntity(("callee" + std::to_string(i)).c_str(), nullptr, nullptr, "int", kFunction, nullptr);
    qdbWriteReference(file, callee, kDefine, 300 + i, 5, nullptr, 0);
    qdbWriteReference(hub, callee, kCall, 2 + i, 3, nullptr, 0);
  }
  if (qdbWriteFileEnd()) abort();
}

void setUp(benchmark::State &state) {
  static bool started = false;
  if (started) return;
  started = true;
  benchPerlStart();
  const std::string dir = generatedDatabaseDir();
  FILE *edges = std::fopen((dir + "/edges.txt").c_str(), "w");
  std::fputs(edgeList().c_str(), edges);
  std::fclose(edges);
  const std::string script = dir + "/graphs.pl";
  FILE *out = std::fopen(script.c_str(), "w");
  std::fprintf(out,
               "package Bench; use Qorvex;\n"
               "open(my $in, '<', '%s/edges.txt') or die; our @pairs = map { [split] } <$in>; close $in;\n"
               "sub build { my ($render) = @_; my $g = Qorvex::Api::graph_new('%s/script.svg');"
               " my @n = map { Qorvex::Api::graph_node($g, \"n$_\", \"function_$_\") } 0 .. %d;"
               " Qorvex::Api::graph_edge($g, $n[$_->[0]], $n[$_->[1]]) for @pairs;"
               " Qorvex::Api::graph_render($g) if $render; Qorvex::Api::graph_destroy($g); return 1 }\n"
               "sub draw { return Qorvex::Api::ent_draw($_[0], 'Invocation', '%s/hub.png') // 'drawn' }\n1;\n",
               dir.c_str(), dir.c_str(), kNodes - 1, dir.c_str());
  std::fclose(out);
  if (ScriptRunFile(script.c_str(), nullptr, nullptr, nullptr) != 0) state.SkipWithError("no interpreter");
}

void BM_ScriptGraphSvg(benchmark::State &state) {
  setUp(state);
  for (auto _ : state) PackageFunction("Bench", "build", nullptr, new Arg(1));
}
BENCHMARK(BM_ScriptGraphSvg)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same Perl calls without the layout and rendering: their share of the whole.
void BM_ScriptGraphCallsOnly(benchmark::State &state) {
  setUp(state);
  for (auto _ : state) PackageFunction("Bench", "build", nullptr, new Arg(0));
}
BENCHMARK(BM_ScriptGraphCallsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EntDrawInvocationOf200Callees(benchmark::State &state) {
  setUp(state);
  generatedDatabaseUse("hub", kLangCpp, writeHub);
  const int hub = qdbEntityId(generatedDatabaseEntity("hub"));
  for (auto _ : state) {
    const char *answer = nullptr;
    PackageFunction("Bench", "draw", &answer, new Arg(hub));
    if (!answer || std::string(answer) != "drawn") {
      state.SkipWithError(answer ? answer : "no answer");
      break;
    }
  }
}
BENCHMARK(BM_EntDrawInvocationOf200Callees)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
