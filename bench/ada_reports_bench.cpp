// The Ada reports at full size, on Ada databases generated through the writer
// once per process:
//   - 10,000 units in 20 files, each of the units 100 to 9,999 called by
//     others, 5 calls a unit: the invocation tree with the subtree limit 1,
//     which expands each unit once and marks its other occurrences (goal:
//     under 1 s);
//   - 5,000 units with 10 withs each, the unit itself accessing every other
//     withed unit: the withs-not-needed query and report;
//   - 5,000 units with 5 calls and 5 withs each: every report as HTML pages,
//     one page per initial letter (goal: under 2 s on one core).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/list.h"
#include "bench/generated_databases.h"
#include "programs/start.h"
#include "publish/reports/ada_report_queries.h"
#include "publish/reports/ada_reports.h"
#include "qdb/index/db.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"

namespace {

constexpr int32_t kFile = 4123, kPackage = 4140, kProcedure = 4143;
constexpr int32_t kCall = 8199, kDeclareSpecFile = 8221, kWithSpec = 8307, kWithaccess = 8309;
constexpr int kLangAda95 = 2;

// Units u0 ... of a kind declared in files of equal share; each file's units get their references.
void writeUnits(int units, int files, int32_t kind, void (*each)(std::vector<QdbWEntity *> &inFile)) {
  int perFile = units / files;
  for (int f = 0; f < files; f++) {
    char name[32];
    snprintf(name, sizeof name, "/u%03d.adb", f);
    QdbWEntity *file = qdbWriteFileBegin((generatedDatabaseDir() + name).c_str(), nullptr, kFile, kLangAda95);
    std::vector<QdbWEntity *> inFile;
    for (int i = 0; i < perFile; i++) {
      int id = f * perFile + i;
      QdbWEntity *unit = qdbWriteEntity(("u" + std::to_string(id)).c_str(), nullptr, nullptr, nullptr, kind, nullptr);
      qdbWriteReference(file, unit, kDeclareSpecFile, i + 1, 1, nullptr, 0);
      inFile.push_back(unit);
    }
    each(inFile);
    if (qdbWriteFileEnd()) abort();
  }
}

// Calls stay within a file (a reference joins entities of one file): 500 units a file, of which
// the first 5 are roots and the others are called from units before them or after them.
void writeCallGraph() {
  writeUnits(10000, 20, kProcedure, [](std::vector<QdbWEntity *> &units) {
    int n = int(units.size());
    for (int i = 0; i < n; i++)
      for (int k = 0; k < 5; k++) {
        int callee = 5 + (i * 37 + k * 101 + 11) % (n - 5);
        qdbWriteReference(units[size_t(i)], units[size_t(callee)], kCall, i + 1, k + 1, nullptr, 0);
      }
  });
}

void writeWiths() {
  writeUnits(5000, 10, kPackage, [](std::vector<QdbWEntity *> &units) {
    int n = int(units.size());
    for (int i = 0; i < n; i++)
      for (int k = 0; k < 10; k++) {
        QdbWEntity *withed = units[size_t((i + 1 + k * 7) % n)];
        qdbWriteReference(units[size_t(i)], withed, kWithSpec, i + 1, k + 1, nullptr, 0);
        if (k % 2 == 0) qdbWriteReference(units[size_t(i)], withed, kWithaccess, i + 1, k + 20, nullptr, 0);
      }
  });
}

void writeCallsAndWiths() {
  writeUnits(5000, 10, kProcedure, [](std::vector<QdbWEntity *> &units) {
    int n = int(units.size());
    for (int i = 0; i < n; i++)
      for (int k = 0; k < 5; k++) {
        qdbWriteReference(units[size_t(i)], units[size_t(5 + (i * 37 + k * 101 + 11) % (n - 5))], kCall, i + 1,
                          k + 1, nullptr, 0);
        qdbWriteReference(units[size_t(i)], units[size_t((i + 1 + k * 7) % n)], kWithSpec, i + 1, k + 20, nullptr, 0);
      }
  });
}

void use(const std::string &name, void (*write)()) { generatedDatabaseUse(name, kLangAda95, write); }

void generate(const char *title, const std::string &text) {
  report_InitOnce();
  reportSelect(1, &title);
  reportSetMaxInvSubtrees(1);
  reportSetText(text.c_str());
  if (reportGenerate() != 0) abort();
}

void BM_InvocationTree(benchmark::State &state) {
  use("calls", writeCallGraph);
  std::string text = generatedDatabaseDir() + "/calls.txt";
  for (auto _ : state) generate("Invocation Tree", text);
  state.counters["bytes"] = double(std::filesystem::file_size(text));
}
BENCHMARK(BM_InvocationTree)->Unit(benchmark::kMillisecond);

void BM_WithsNotNeededQuery(benchmark::State &state) {
  use("withs", writeWiths);
  int listed = 0;
  for (auto _ : state) {
    LsList *units = report_queryWithsNotNeeded();
    listed = lsCount(units);
    lsDestroy(units);
  }
  state.counters["units"] = listed;
}
BENCHMARK(BM_WithsNotNeededQuery)->Unit(benchmark::kMillisecond);

void BM_WithsNotNeededReport(benchmark::State &state) {
  use("withs", writeWiths);
  std::string text = generatedDatabaseDir() + "/withs.txt";
  for (auto _ : state) generate("Withs Not Needed", text);
  state.counters["bytes"] = double(std::filesystem::file_size(text));
}
BENCHMARK(BM_WithsNotNeededReport)->Unit(benchmark::kMillisecond);

void BM_HtmlReports(benchmark::State &state) {
  use("html", writeCallsAndWiths);
  std::string site = generatedDatabaseDir() + "/html";
  for (auto _ : state) {
    report_InitOnce();
    int count = 0;
    const char *const *titles = nullptr;
    reportGetNames(&count, &titles);
    reportSelect(count, titles);
    reportSetMaxInvSubtrees(1);
    reportSetMaxWithSubtrees(1);
    reportSetHtml(site.c_str(), 1, 1000);
    if (reportGenerate() != 0) abort();
  }
  double bytes = 0, pages = 0;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(site))
    if (entry.is_regular_file()) bytes += double(entry.file_size()), pages++;
  state.counters["pages"] = pages;
  state.counters["bytes"] = bytes;
}
BENCHMARK(BM_HtmlReports)->Unit(benchmark::kMillisecond);

}  // namespace
