// The graph list of one entity as the publisher asks for it once per entity of
// a site: with 50 graph plug-ins in 3 folders (half graphviz, half device
// plug-ins) whose files did not change, and with no plug-in installed, where
// the catalog reads the folders but makes no interpreter.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/generated_databases.h"
#include "bench/perl_start.h"
#include "qdb/index/writer.h"
#include "qgraph/graph_list.h"
#include "qperl/script_catalog.h"

namespace {

constexpr int32_t kCodeFile = 260, kFunction = 263, kDefine = 533;

// hub.c: the one function hub.
void writeHub() {
  QdbWEntity *file = qdbWriteFileBegin((generatedDatabaseDir() + "/hub.c").c_str(), nullptr, kCodeFile, 4);
  qdbWriteReference(file, qdbWriteEntity("hub", nullptr, nullptr, "int", kFunction, nullptr), kDefine, 1, 5, nullptr, 0);
  if (qdbWriteFileEnd()) abort();
}

std::string pluginFolders() {
  const std::string root = generatedDatabaseDir() + "/plugin_list";
  for (int folder = 0; folder < 3; ++folder) std::filesystem::create_directories(root + "/" + std::to_string(folder));
  for (int i = 0; i < 50; ++i) {
    const bool gv = i % 2 == 0;
    const std::string path = root + "/" + std::to_string(i % 3) + "/p" + std::to_string(i) + ".qpl";
    FILE *out = std::fopen(path.c_str(), "w");
    std::fprintf(out,
                 "package BenchPlugin%d;%s\n"
                 "sub name { 'Plugin %d' } sub kind { '%s' } sub base { 'Graph' } sub description { 'd' }\n"
                 "sub default_active { 1 } sub test_entity { %d } sub test_global { 1 }\n1;\n",
                 i, gv ? " our @ISA = ('Qorvex::Graph::Gv');" : "", i, gv ? "Graph::Gv" : "Graph::Device", i % 5 ? 1 : -1);
    std::fclose(out);
  }
  return root;
}

void listGraphs(benchmark::State &state, bool plugins) {
  benchPerlStart();
  generatedDatabaseUse("plugin_list_hub", 4, writeHub);
  QdbEntity *hub = generatedDatabaseEntity("hub");
  const std::string root = plugins ? pluginFolders() : generatedDatabaseDir() + "/no_plugins";
  std::filesystem::create_directories(root);
  const std::string folders[] = {root + "/0", root + "/1", root + "/2"};
  const char *dirs[] = {plugins ? folders[0].c_str() : root.c_str(), folders[1].c_str(), folders[2].c_str()};
  ScriptDirsSet(plugins ? 3 : 1, dirs);
  int count = 0;
  for (auto _ : state) {
    GraphList list(hub);
    count = list.Count();
    benchmark::DoNotOptimize(count);
  }
  state.counters["graphs"] = count;
  ScriptList(nullptr, 0, 0, nullptr);
  ScriptDirsSet(0, nullptr);
}

void BM_GraphListWith50Plugins(benchmark::State &state) { listGraphs(state, true); }
void BM_GraphListWithoutPlugins(benchmark::State &state) { listGraphs(state, false); }
BENCHMARK(BM_GraphListWith50Plugins)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphListWithoutPlugins)->Unit(benchmark::kMicrosecond);

}  // namespace
