// Entity filters and entity-name categories on generated databases, each
// written through the writer once per process:
//   - a C++ project of 100 files with 100,000 entities (80,000 functions,
//     20,000 objects) and 400,000 references: "Functions" (sort and naming)
//     and "Root Calls" (reference conditions), each from a fresh expansion,
//     and all 19 C++ filters in a row;
//   - one 50,000-line file with 10,000 classes, functions and macros, each
//     defined on one line and used on the next: the category of all 20,000
//     identifier occurrences, with the file's name table prepared and without.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "browse/category.h"
#include "browse/filter.h"
#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/lookup.h"
#include "qdb/index/writer.h"

namespace {

// Each benchmark first calls use(), which generates the database it needs on the first request and
// otherwise leaves it open or reopens it. The filter benchmarks then expand filters on the project
// and compare the number of entities with what writeProject wrote. The category benchmarks share
// lookUpAll, which asks a CategorySet for each name at the positions where writeNames placed it.
// The folder and the name of the open database are kept between benchmarks.
constexpr int32_t kCodeFile = 260, kClass = 259, kFunction = 263, kMacro = 269, kObject = 273;
constexpr int32_t kCall = 519, kDefine = 533, kSet = 575, kUse = 585;
constexpr int kLangCpp = 4;
// Per file, 800 definitions, 2,400 calls and 800 sets make 4,000 references, so 100 files give
// 400,000.
constexpr int kFiles = 100, kFunctionsPerFile = 800, kObjectsPerFile = 200, kCallsPerFile = 2400;
constexpr int kLines = 50000, kNamed = 10000;

std::string dir;
std::string current;  // the database open now: "project" or "names"

// Registered after dir was constructed, so at exit it runs before dir is destroyed. The error code
// keeps a failed removal from throwing during exit.
void removeAll() {
  qdbDbClose();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

// The first nonzero result aborts without trying the later steps. The update is left open, so the
// caller must end it with qdbDbUpdateEnd.
void begin(const std::string &path) {
  if (qdbDbCreate(path.c_str(), kLangCpp) || qdbDbOpen(path.c_str()) || qdbDbUpdateBegin()) abort();
}

void writeProject(const std::string &path) {
  begin(path);
  for (int k = 0; k < kFiles; k++) {
    std::string name = dir + "/src" + std::to_string(k) + ".c";
    QdbWEntity *own = qdbWriteFileBegin(name.c_str(), nullptr, kCodeFile, kLangCpp);
    std::vector<QdbWEntity *> functions, objects;
    for (int i = 0; i < kFunctionsPerFile; i++) {
      std::string f = "fn" + std::to_string(i) + "_" + std::to_string(k);
      functions.push_back(qdbWriteEntity(f.c_str(), nullptr, nullptr, nullptr, kFunction, nullptr));
      qdbWriteReference(own, functions.back(), kDefine, i + 1, 1, nullptr, 0);
    }
    for (int i = 0; i < kObjectsPerFile; i++) {
      std::string o = "obj" + std::to_string(i) + "_" + std::to_string(k);
      objects.push_back(qdbWriteEntity(o.c_str(), nullptr, nullptr, nullptr, kObject, nullptr));
    }
    // The even functions call odd ones, three calls each (so they are the roots); every function sets an object.
    for (int j = 0; j < kCallsPerFile; j++) {
      // With j = 0, 1, 2 function 0 calls functions 1, 23 and 45; j = 1200 to 1202 repeats these
      // pairs on other lines. Callers stay even and callees odd, so no caller is itself called,
      // which the count in BM_RootCalls relies on.
      QdbWEntity *caller = functions[size_t((j / 3) * 2 % kFunctionsPerFile)];
      QdbWEntity *callee = functions[size_t(2 * ((j * 11) % (kFunctionsPerFile / 2)) + 1)];
      qdbWriteReference(caller, callee, kCall, j + 1, 4, nullptr, 0);
    }
    // The 200 objects are shared in turn: functions 0, 200, 400 and 600 all set object 0.
    for (int i = 0; i < kFunctionsPerFile; i++)
      qdbWriteReference(functions[size_t(i)], objects[size_t(i % kObjectsPerFile)], kSet, i + 1, 8, nullptr, 0);
    if (qdbWriteFileEnd()) abort();
  }
  qdbDbUpdateEnd();
}

int32_t nameKind(int i) { return i % 3 == 0 ? kClass : i % 3 == 1 ? kFunction : kMacro; }

void writeNames(const std::string &path) {
  begin(path);
  QdbWEntity *own = qdbWriteFileBegin((dir + "/names.c").c_str(), nullptr, kCodeFile, kLangCpp);
  QdbWEntity *user = qdbWriteEntity("user", nullptr, nullptr, nullptr, kFunction, nullptr);
  qdbWriteReference(own, user, kDefine, kLines, 1, nullptr, 0);
  for (int i = 0; i < kNamed; i++) {
    std::string name = "name" + std::to_string(i);
    QdbWEntity *e = qdbWriteEntity(name.c_str(), nullptr, nullptr, nullptr, nameKind(i), nullptr);
    qdbWriteReference(own, e, kDefine, 5 * i + 1, 7, nullptr, 0);
    qdbWriteReference(user, e, kUse, 5 * i + 2, 3, nullptr, 0);
  }
  if (qdbWriteFileEnd()) abort();
  qdbDbUpdateEnd();
}

// Does nothing when the database is already open, so benchmarks in a row on the same one share it.
// The first call also starts the program and makes the folder.
void use(const std::string &which) {
  if (current == which) return;
  if (dir.empty()) {
    qorvexStart(nullptr);
    std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-filter-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    dir = pattern;
    atexit(removeAll);
  }
  std::string path = dir + "/" + which + ".qdb";
  qdbDbClose();
  if (!std::filesystem::exists(path)) {
    if (which == "project")
      writeProject(path);
    else
      writeNames(path);
    // Closed after writing, so a new database is opened by the same call below as an existing one.
    qdbDbClose();
  }
  if (qdbDbOpen(path.c_str())) abort();
  current = which;
}

// Without the reset, later iterations could reuse the previous expansion instead of measuring a
// new one.
int expandFresh(const char *title) {
  BrowserFilter *filter = filterLookup(title);
  filterReset(filter);
  int count = 0;
  filterExpand(filter, nullptr, nullptr, &count, nullptr);
  return count;
}

void BM_Functions(benchmark::State &state) {
  use("project");
  int count = 0;
  for (auto _ : state) count = expandFresh("Functions");
  if (count != kFiles * kFunctionsPerFile) state.SkipWithError("wrong count");
}
BENCHMARK(BM_Functions)->Unit(benchmark::kMillisecond);

void BM_RootCalls(benchmark::State &state) {
  use("project");
  int count = 0;
  for (auto _ : state) count = expandFresh("Root Calls");
  // Half of the functions, the 400 even ones of each file, are callers that nobody calls: 40,000
  // in all.
  if (count != kFiles * kFunctionsPerFile / 2) state.SkipWithError("wrong count");
}
BENCHMARK(BM_RootCalls)->Unit(benchmark::kMillisecond);

// Fetching the filter list is part of the measured time, together with the reset and expansion of
// each filter.
void BM_AllFilters(benchmark::State &state) {
  use("project");
  for (auto _ : state) {
    BrowserFilter **filters = nullptr;
    int count = 0;
    filterList(&filters, &count, 0);
    for (int i = 0; i < count; i++) {
      filterReset(filters[i]);
      filterExpand(filters[i], nullptr, nullptr, nullptr, nullptr);
    }
    if (count != 19) state.SkipWithError("not the 19 C++ filters");
  }
}
BENCHMARK(BM_AllFilters)->Unit(benchmark::kMillisecond);

void lookUpAll(benchmark::State &state, bool prepared) {
  use("names");
  // The variable turns the preparation off and holds for the whole process, so it is unset at the
  // end to keep it from later benchmarks.
  if (!prepared) setenv("ZOT_DISABLE_ENTITY_SYNTAX_HIGHLIGHT_OPTIMIZE", "1", 1);
  QdbEntity *file = qdbLookupFile((dir + "/names.c").c_str());
  std::vector<std::string> names;
  for (int i = 0; i < kNamed; i++) names.push_back("name" + std::to_string(i));
  for (auto _ : state) {
    // A new set each time: without preparation nothing is kept from one pass to the next.
    state.PauseTiming();
    // Clearing current matters: use() would otherwise take the database for open and return at
    // once. The file is looked up again because the earlier entity came from the database just
    // closed.
    if (!prepared) {
      qdbDbClose();
      current.clear();
      use("names");
      file = qdbLookupFile((dir + "/names.c").c_str());
    }
    state.ResumeTiming();
    // Built inside the timed part, so the cost of constructing the set counts as well as the
    // 20,000 lookups.
    CategorySet set(file);
    int64_t found = 0;
    for (int i = 0; i < kNamed; i++) {
      found += set.Lookup(names[size_t(i)].c_str(), 5 * i + 1, 7) != nullptr;
      found += set.Lookup(names[size_t(i)].c_str(), 5 * i + 2, 3) != nullptr;
    }
    if (found != 2 * kNamed) state.SkipWithError("identifiers without category");
  }
  unsetenv("ZOT_DISABLE_ENTITY_SYNTAX_HIGHLIGHT_OPTIMIZE");
  state.SetItemsProcessed(state.iterations() * 2 * kNamed);
}

void BM_CategoriesPrepared(benchmark::State &state) { lookUpAll(state, true); }
BENCHMARK(BM_CategoriesPrepared)->Unit(benchmark::kMillisecond);

void BM_CategoriesUnprepared(benchmark::State &state) { lookUpAll(state, false); }
BENCHMARK(BM_CategoriesUnprepared)->Unit(benchmark::kMillisecond);

}  // namespace
