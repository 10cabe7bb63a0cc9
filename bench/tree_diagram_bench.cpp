// Tree building with the tests' host: a call tree of fan-out 12 over three
// levels (1,885 nodes) in the crossing and the non-crossing layout, and a
// diamond-rich call graph (every function of a layer calls every function of
// the next) built with duplicate subtrees up to 5,000 nodes, where each added
// relation asks whether its target is an ancestor. The counters give the
// nodes built and the heap bytes a built tree holds per node.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/zothome.h"
#include "programs/start.h"
#include "qdb/db.h"
#include "qdb/entity.h"
#include "qdb/entity_attributes.h"
#include "qdb/writer.h"
#include "qgraph/diagram.h"
#include "qgraph/tree_diagram.h"
#include "qgraph/view_kinds.h"
#include "qgraph/view_reader.h"
#include "qgraph/view_registry.h"
#include "tests/qgraph/recording_host.h"

namespace {

constexpr int32_t kCodeFile = 260, kFunction = 263, kCall = 519;
constexpr int kLangC = 3;

const char *const kViews =
    "OPTION \"Layout\" = \"Crossing\" { Layout: Crossing; }\n"
    "OPTION \"Layout\" = \"NonCrossing\" { Layout: NonCrossing; }\n"
    "OPTION \"Limit\" = \"5000\" { DuplicateSubtreesMaxNodes: 5000; }\n"
    "Tree VIEW \"Calls\" { StartEntity: c function; Relation: c call; Entity: c function; }\n";

// A database of named functions and calls (caller index, callee index).
class CallGraph {
 public:
  CallGraph(int functions, const std::vector<std::pair<int, int>> &calls) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-trees-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    dir_ = pattern;
    std::filesystem::create_directories(dir_ + "/conf/qorvex/configs");
    std::ofstream(dir_ + "/conf/qorvex/configs/c.cfg") << kViews;
    zothomeSet(dir_.c_str());
    qorvexStart(nullptr);
    const std::string path = dir_ + "/trees.qdb";
    if (qdbDbCreate(path.c_str(), kLangC) || qdbDbOpen(path.c_str()) || qdbDbUpdateBegin()) abort();
    qdbWriteFileBegin((dir_ + "/calls.c").c_str(), nullptr, kCodeFile, kLangC);
    std::vector<QdbWEntity *> made;
    for (int i = 0; i < functions; i++)
      made.push_back(qdbWriteEntity(("f" + std::to_string(i)).c_str(), nullptr, nullptr, nullptr, kFunction, nullptr));
    int line = 1;
    for (auto [from, to] : calls) qdbWriteReference(made[from], made[to], kCall, line++, 1, nullptr, 0);
    if (qdbWriteFileEnd()) abort();
    qdbDbUpdateEnd();
    kindSignalDbOpen();
    configForgetLanguages();
    if (configLoadForLanguages()) abort();
  }
  ~CallGraph() {
    diagListClear();
    qdbDbClose();
    configForgetLanguages();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  Diagram *diagram(const char *layout, bool limit) {
    QdbEntity **all = nullptr;
    int32_t count = 0;
    qdbListEntity(&all, &count);
    QdbEntity *root = nullptr;
    for (int32_t i = 0; i < count && !root; i++)
      if (qdbEntityKind(all[i]) == kFunction && std::string(qdbEntityName(all[i])) == "f0") root = all[i];
    Diagram *d = diagNew(viewlogConfigForEntity(viewlogLookup("Calls"), root), root, nullptr, new RecordingHost, 0);
    diagOptionSet(d, "Layout", layout);
    if (limit) diagOptionSet(d, "Limit", "5000");
    return d;
  }

 private:
  std::string dir_;
};

void build(benchmark::State &state, CallGraph &graph, const char *layout, bool limit) {
  Diagram *d = graph.diagram(layout, limit);
  size_t before = mallinfo2().uordblks;
  diagReload(d, 0);
  size_t after = mallinfo2().uordblks;
  int nodes = lsCount(d->tree->nodes);
  for (auto _ : state) diagReload(d, 0);
  state.counters["nodes"] = nodes;
  state.counters["bytes_per_node"] = nodes ? double(after - before) / nodes : 0;
  diagListRemove(d);
}

// f0 calls 12 functions, each of which calls 12 more, three levels deep.
std::vector<std::pair<int, int>> fanOut(int *functions) {
  std::vector<std::pair<int, int>> calls;
  std::vector<int> layer{0};
  int next = 1;
  for (int depth = 0; depth < 3; depth++) {
    std::vector<int> below;
    for (int caller : layer)
      for (int k = 0; k < 12; k++) {
        calls.emplace_back(caller, next);
        below.push_back(next++);
      }
    layer = below;
  }
  *functions = next;
  return calls;
}

void BM_TreeFanOut(benchmark::State &state) {
  int functions = 0;
  std::vector<std::pair<int, int>> calls = fanOut(&functions);
  CallGraph graph(functions, calls);
  build(state, graph, state.range(0) == 1 ? "Crossing" : "NonCrossing", false);
}
BENCHMARK(BM_TreeFanOut)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// f0 calls the first layer; every function of a layer calls every function of the next.
void BM_TreeDiamonds(benchmark::State &state) {
  const int layers = 6, width = 4;
  std::vector<std::pair<int, int>> calls;
  for (int k = 0; k < width; k++) calls.emplace_back(0, 1 + k);
  for (int l = 0; l + 1 < layers; l++)
    for (int a = 0; a < width; a++)
      for (int b = 0; b < width; b++) calls.emplace_back(1 + l * width + a, 1 + (l + 1) * width + b);
  CallGraph graph(1 + layers * width, calls);
  build(state, graph, "NonCrossing", true);
}
BENCHMARK(BM_TreeDiamonds)->Unit(benchmark::kMillisecond);

}  // namespace
