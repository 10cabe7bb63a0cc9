// The diagram graph access at the size of a busy node: one function with
// 20,000 call references to 2,000 other functions, read as relations (one per
// target, filtered in one pass) and as references, as the tree engine does
// for every node it expands.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/list.h"
#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"
#include "qgraph/graph_access.h"

namespace {

// Both benchmarks read the calls of one function from a database that open() writes on first use
// and keeps open until exit. Each makes a list of the wanted kinds once, then fetches, counts and
// frees a result list per iteration, so freeing is timed too.
constexpr int32_t kCodeFile = 260, kFunction = 263, kCall = 519, kDefine = 533;
constexpr int kLangCpp = 4;
constexpr int kTargets = 2000, kReferences = 20000;

std::string dir;
// Doubles as the sign that the database is ready; it stays usable because the database is closed
// only at exit.
QdbEntity *caller = nullptr;

void removeAll() {
  qdbDbClose();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void open() {
  if (caller) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-graph-XXXXXX").string();
  if (!mkdtemp(pattern.data())) abort();
  dir = pattern;
  atexit(removeAll);
  qorvexStart(nullptr);
  const std::string path = dir + "/graph.qdb";
  if (qdbDbCreate(path.c_str(), kLangCpp) || qdbDbOpen(path.c_str()) || qdbDbUpdateBegin()) abort();
  QdbWEntity *own = qdbWriteFileBegin((dir + "/big.c").c_str(), nullptr, kCodeFile, kLangCpp);
  QdbWEntity *from = qdbWriteEntity("caller", nullptr, nullptr, nullptr, kFunction, nullptr);
  qdbWriteReference(own, from, kDefine, 1, 1, nullptr, 0);
  std::vector<QdbWEntity *> targets;
  for (int i = 0; i < kTargets; i++) {
    targets.push_back(qdbWriteEntity(("t" + std::to_string(i)).c_str(), nullptr, nullptr, nullptr, kFunction, nullptr));
    qdbWriteReference(own, targets.back(), kDefine, i + 2, 1, nullptr, 0);
  }
  for (int j = 0; j < kReferences; j++)
    qdbWriteReference(from, targets[size_t((j * 7) % kTargets)], kCall, kTargets + 2 + j, 5, nullptr, 0);
  if (qdbWriteFileEnd()) abort();
  qdbDbUpdateEnd();
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  // The writer's handle has another type than the graph access takes, so the caller is found again
  // by name among the stored entities.
  for (int32_t i = 0; i < count && !caller; i++)
    if (std::string(dgEntityName(all[i])) == "caller") caller = all[i];
  if (!caller) abort();
}

void BM_RelationList(benchmark::State &state) {
  open();
  LsList *calls = lsNew();
  dgKindListAdd(calls, kCall);
  for (auto _ : state) {
    LsList *relations = nullptr;
    dgRelationList(caller, calls, nullptr, &relations);
    // The ten calls to one target must merge into one relation, giving 2,000 from 20,000
    // references.
    if (lsCount(relations) != kTargets) state.SkipWithError("wrong relation count");
    lsDestroy(relations);
  }
  lsDestroy(calls);
}
BENCHMARK(BM_RelationList)->Unit(benchmark::kMillisecond);

void BM_ReferenceList(benchmark::State &state) {
  open();
  LsList *calls = lsNew();
  dgKindListAdd(calls, kCall);
  for (auto _ : state) {
    LsList *references = nullptr;
    dgReferenceList(caller, calls, nullptr, &references);
    if (lsCount(references) != kReferences) state.SkipWithError("wrong reference count");
    // A reference list has its own destroy function, unlike the relation list above, which
    // lsDestroy frees.
    dgReferenceListDestroy(references);
  }
  lsDestroy(calls);
}
BENCHMARK(BM_ReferenceList)->Unit(benchmark::kMillisecond);

}  // namespace
