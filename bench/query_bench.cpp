// The query interface at full size, on databases generated through the writer
// once per process:
//   - a project of 200 files with 100k entities and 1M stored references:
//     qdbEntityHasRef over every entity for a kind with relation flags (answered
//     from the flags, no reference read) and for one without (references read),
//     and qdbEntityRefs over every entity;
//   - one 50k-line file with 10k identifiers, one a line on every fifth line,
//     among them a thousand names with two overloads each: the position lookup
//     of every identifier occurrence, as the source pages ask it.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/generated_project.h"
#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/lookup.h"
#include "qdb/index/reference.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"

namespace {

using namespace generated_project;
constexpr int kLines = 50000, kIdentifiers = 10000, kOverloaded = 1000;

std::string dir;
std::string current;  // the database open now: "project" or "lines"

std::string makeDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-query-XXXXXX").string();
  if (!mkdtemp(pattern.data())) abort();
  return pattern;
}

void removeAll() {
  qdbDbClose();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

bool createAndBegin(const std::string &path) {
  if (qdbDbCreate(path.c_str(), kLangCpp) || qdbDbOpen(path.c_str()) || qdbDbUpdateBegin()) return false;
  return true;
}

void writeProject(const std::string &path) {
  if (!createAndBegin(path)) abort();
  writeGeneratedProject(dir);
  qdbDbUpdateEnd();
}

// Identifier i is declared on line 5i+1; names below kOverloaded have a twin whose definition lies
// 2 lines further down. Each is called once from the file's function main on its own line.
void writeLines(const std::string &path) {
  if (!createAndBegin(path)) abort();
  QdbWEntity *own = qdbWriteFileBegin((dir + "/big.c").c_str(), nullptr, kCodeFile, kLangCpp);
  QdbWEntity *main = qdbWriteEntity("main", nullptr, nullptr, nullptr, kFunction, nullptr);
  qdbWriteReference(own, main, kDefine, kLines, 1, nullptr, 0);
  for (int i = 0; i < kIdentifiers; i++) {
    std::string name = "id" + std::to_string(i);
    int line = 5 * i + 1;
    QdbWEntity *e = qdbWriteEntity(name.c_str(), nullptr, "a", nullptr, kFunction, nullptr);
    qdbWriteReference(own, e, kDefine, line, 5, nullptr, 0);
    qdbWriteReference(main, e, kCall, line + 1, 3, nullptr, 0);
    if (i < kOverloaded) {
      QdbWEntity *twin = qdbWriteEntity(name.c_str(), nullptr, "b", nullptr, kFunction, nullptr);
      qdbWriteReference(own, twin, kDefine, line + 2, 5, nullptr, 0);
    }
  }
  if (qdbWriteFileEnd()) abort();
  qdbDbUpdateEnd();
}

// Opens the named database, generating both on the first call.
void use(const std::string &which) {
  if (dir.empty()) {
    qorvexStart(nullptr);
    dir = makeDir();
    writeProject(dir + "/project.qdb");
    qdbDbClose();
    writeLines(dir + "/lines.qdb");
    qdbDbClose();
    atexit(removeAll);
  }
  if (current == which) return;
  qdbDbClose();
  if (qdbDbOpen((dir + "/" + which + ".qdb").c_str()) != QDB_OK) abort();
  current = which;
}

void hasRef(benchmark::State &state, const char *kinds) {
  use("project");
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  QdbKindList *list = qdbKindParse(kinds);
  for (auto _ : state) {
    int64_t yes = 0;
    for (int32_t i = 0; i < count; i++) yes += qdbEntityHasRef(all[i], qdbKindListCopy(list));
    benchmark::DoNotOptimize(yes);
  }
  qdbKindListFree(list);
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_EntityHasRefFlagged(benchmark::State &state) { hasRef(state, "c call"); }
void BM_EntityHasRefFlagless(benchmark::State &state) { hasRef(state, "c set"); }

void BM_EntityRefs(benchmark::State &state) {
  use("project");
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  int64_t references = 0;
  for (auto _ : state) {
    for (int32_t i = 0; i < count; i++) {
      QdbReference **refs = nullptr;
      int32_t n = 0;
      qdbEntityRefs(all[i], &refs, &n);
      references += n;
      qdbListReferenceFree(refs);
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["refs/entity"] = double(references) / double(state.iterations() * count);
}

void BM_LookupCompoolPerIdentifier(benchmark::State &state) {
  use("lines");
  QdbEntity *file = qdbLookupFile("big.c");
  if (!file) abort();
  std::vector<std::string> names;
  for (int i = 0; i < kIdentifiers; i++) names.push_back("id" + std::to_string(i));
  for (auto _ : state) {
    int64_t found = 0;
    // Each identifier at its declaration and at its call, as a source page shows them.
    for (int i = 0; i < kIdentifiers; i++) {
      int32_t line = 0;
      found += qdbLookupCompool(file, names[size_t(i)].c_str(), 5 * i + 1, 5, &line) != nullptr;
      found += qdbLookupCompool(file, names[size_t(i)].c_str(), 5 * i + 2, 3, &line) != nullptr;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * 2 * kIdentifiers);
}

}  // namespace

BENCHMARK(BM_EntityHasRefFlagged)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityHasRefFlagless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityRefs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupCompoolPerIdentifier)->Unit(benchmark::kMillisecond);
