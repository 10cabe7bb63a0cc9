// The C/C++ reports at full size, on databases generated through the writer
// once per process:
//   - 200,000 entities (functions, objects, macros and types in 200 files):
//     the data dictionary's query, whose kind filter the database has cached
//     after the first parse, and the sort of all entities by report name;
//   - 8,000 functions, 4,000 names each defined in two files, a third of them
//     called: the used-function rule with overloads over every function;
//   - a project of 300 files of 1,000 lines (a class, 40 functions with
//     metrics, 20 objects, 5 macros, 200 calls and 100 uses a file): all 17
//     reports into one text file. Goal: under 3 s on one core.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/list.h"
#include "bench/generated_databases.h"
#include "programs/start.h"
#include "publish/reports/c_report_queries.h"
#include "publish/reports/c_reports.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/lookup.h"
#include "qdb/kinds/metric.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"

namespace {

// Fills databases with generated entities and times report queries, or a whole report run, over
// them. Each benchmark first calls use with a database name and the function that writes its
// content, then loops over the finished database. The three writers share fileBegin and define,
// and close each file with qdbWriteFileEnd before they begin the next.
constexpr int32_t kClass = 259, kCodeFile = 260, kFunction = 263, kMacro = 269, kObject = 273, kTypedef = 324;
constexpr int32_t kCall = 519, kDefine = 533, kSet = 575, kUse = 585;
constexpr int kLangCpp = 4;

// The number is padded to three digits: k = 7 gives "/p007.c" under the generated database's
// folder.
QdbWEntity *fileBegin(int k) {
  char name[32];
  snprintf(name, sizeof name, "/p%03d.c", k);
  return qdbWriteFileBegin((generatedDatabaseDir() + name).c_str(), nullptr, kCodeFile, kLangCpp);
}

// Creates the entity and records its definition in the file. The caller can use the returned
// entity as either end of further references or attach metrics to it.
QdbWEntity *define(QdbWEntity *file, const std::string &name, int32_t kind, int line) {
  QdbWEntity *e = qdbWriteEntity(name.c_str(), nullptr, nullptr, nullptr, kind, nullptr);
  qdbWriteReference(file, e, kDefine, line, 1, nullptr, 0);
  return e;
}

void writeEntities() {
  const int32_t kinds[] = {kFunction, kObject, kMacro, kTypedef};
  for (int k = 0; k < 200; k++) {
    QdbWEntity *file = fileBegin(k);
    // The kinds take turns, so each file holds 250 entities of each of the four. The file number
    // in the name keeps names distinct across files, as in e0_0 and e0_1.
    for (int i = 0; i < 1000; i++) define(file, "e" + std::to_string(i) + "_" + std::to_string(k), kinds[i % 4], i + 1);
    if (qdbWriteFileEnd()) abort();
  }
}

// Both passes write the same names, f0 to f3999, so each name ends up with two entities in
// different files.
void writeOverloads() {
  for (int k = 0; k < 2; k++) {
    QdbWEntity *file = fileBegin(k);
    std::vector<QdbWEntity *> functions;
    for (int i = 0; i < 4000; i++) functions.push_back(define(file, "f" + std::to_string(i), kFunction, i + 1));
    // Only f0 of the first file makes calls, to i = 0, 3, 6 and so on up to 3999, which is 1,334
    // targets including itself. The functions of the second file get no call of their own.
    if (k == 0)
      for (int i = 0; i < 4000; i += 3) qdbWriteReference(functions[0], functions[size_t(i)], kCall, i + 1, 5, nullptr, 0);
    if (qdbWriteFileEnd()) abort();
  }
}

void writeProject() {
  QdbMetric *lines = qdbMetricLookup("CountLine"), *code = qdbMetricLookup("CountLineCode"),
            *cyclomatic = qdbMetricLookup("Cyclomatic");
  for (int k = 0; k < 300; k++) {
    QdbWEntity *file = fileBegin(k);
    std::string tag = "_" + std::to_string(k);
    define(file, "Class" + tag, kClass, 1);
    std::vector<QdbWEntity *> functions, objects;
    for (int i = 0; i < 40; i++) {
      // A function starts every 25 lines, matching its CountLine of 25. The last starts at 10 + 39
      // * 25 = 985, inside the file's 1,000 lines.
      functions.push_back(define(file, "function" + std::to_string(i) + tag, kFunction, 10 + i * 25));
      qdbWriteMetric(functions.back(), lines, 25);
      qdbWriteMetric(functions.back(), code, 20);
      qdbWriteMetric(functions.back(), cyclomatic, 1 + i % 7);
    }
    for (int i = 0; i < 20; i++) objects.push_back(define(file, "object" + std::to_string(i) + tag, kObject, 2 + i));
    for (int i = 0; i < 5; i++) define(file, "MACRO" + std::to_string(i) + tag, kMacro, 3 + i);
    // Caller and target both repeat after 40 steps, so each function calls one other function five
    // times: function 0 calls 3 and function 1 calls 10. As 7 and 40 share no factor, the targets
    // differ and each function is also called five times.
    for (int j = 0; j < 200; j++)
      qdbWriteReference(functions[size_t(j % 40)], functions[size_t((j * 7 + 3) % 40)], kCall, 10 + j * 5, 3, nullptr, 0);
    // An odd j is a use and an even j a set. Since 20 is even, j % 20 keeps that parity: objects
    // with even numbers are only set, those with odd numbers only used.
    for (int j = 0; j < 100; j++)
      qdbWriteReference(functions[size_t(j % 40)], objects[size_t(j % 20)], j % 2 ? kUse : kSet, 11 + j * 9, 7,
                        nullptr, 0);
    qdbWriteMetric(file, lines, 1000);
    qdbWriteMetric(file, code, 800);
    if (qdbWriteFileEnd()) abort();
  }
}

void use(const std::string &name, void (*write)()) { generatedDatabaseUse(name, kLangCpp, write); }

void BM_QueryDictionary(benchmark::State &state) {
  use("entities", writeEntities);
  for (auto _ : state) {
    LsList *list = creport_queryDictionary();
    benchmark::DoNotOptimize(list);
    lsDestroy(list);
  }
}
BENCHMARK(BM_QueryDictionary)->Unit(benchmark::kMillisecond);

void BM_SortEntities(benchmark::State &state) {
  use("entities", writeEntities);
  QdbEntity **all = nullptr;
  qdbListEntity(&all, nullptr);
  for (auto _ : state) {
    // Sorting a duplicate leaves the listed array as it was, so each pass starts from the same
    // order. The copying is part of the measured time.
    LsList *list = creport_SortEntities(qdbListEntityDuplicate(all));
    benchmark::DoNotOptimize(list);
    lsDestroy(list);
  }
}
BENCHMARK(BM_SortEntities)->Unit(benchmark::kMillisecond);

void BM_FunctionIsUsed(benchmark::State &state) {
  use("overloads", writeOverloads);
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  for (auto _ : state) {
    int used = 0;
    for (int32_t i = 0; i < count; i++) used += creport_FunctionIsUsed(all[i], 1);
    benchmark::DoNotOptimize(used);
  }
}
BENCHMARK(BM_FunctionIsUsed)->Unit(benchmark::kMillisecond);

void BM_AllReportsIntoOneFile(benchmark::State &state) {
  use("project", writeProject);
  std::string text = generatedDatabaseDir() + "/all.txt";
  int count = 0;
  const char *const *titles = nullptr;
  for (auto _ : state) {
    creport_InitOnce();
    // Handing the full count and titles straight back to creportSelect chooses all the reports
    // without naming them here.
    creportGetNames(&count, &titles);
    creportSelect(count, titles);
    creportSetText(text.c_str());
    if (creportGenerate() != 0) abort();
  }
  state.counters["bytes"] = double(std::filesystem::file_size(text));
}
BENCHMARK(BM_AllReportsIntoOneFile)->Unit(benchmark::kMillisecond);

}  // namespace
