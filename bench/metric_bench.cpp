// Metric values at project size: a C++ database of 1000 files, each with
// classes, member functions with stored values and uses across files, plus
// one class whose scope holds 2000 member functions with locals that use
// members of 500 other classes. Measured: the coupling count of that class,
// project values over all 1000 files, and one pass over every entity's
// metrics as the metrics pages make it.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"

namespace {

constexpr int32_t kCodeFile = 260, kClass = 259, kMemberFunction = 313, kMemberObject = 318, kLocal = 275;
constexpr int32_t kDefine = 533, kCall = 519, kUse = 585, kTyped = 581;
constexpr int kLangCpp = 4;
// Together these give 5,000 classes and 40,000 member functions, before those of Big.
constexpr int kFiles = 1000, kClassesPerFile = 5, kMethodsPerClass = 8;
constexpr int kBigMethods = 2000, kBigLocals = 5, kTargets = 500;

std::string dir;

// A negative b means there is no second number: name("T", 7) is "T7", while name("C", 3, 1) is
// "C3_1".
std::string name(const char *prefix, int a, int b = -1) {
  char text[64];
  if (b < 0)
    snprintf(text, sizeof text, "%s%d", prefix, a);
  else
    snprintf(text, sizeof text, "%s%d_%d", prefix, a, b);
  return text;
}

// A file of classes whose member functions carry stored values and call a function of the previous file.
void writeFile(int k) {
  QdbWEntity *own = qdbWriteFileBegin((dir + name("/f", k) + ".cpp").c_str(), nullptr, kCodeFile, kLangCpp);
  qdbWriteMetric(own, qdbMetricLookup("CountLine"), 400);
  qdbWriteMetric(own, qdbMetricLookup("CountLineCode"), 300);
  qdbWriteMetric(own, qdbMetricLookup("CountLineComment"), 60);
  for (int c = 0; c < kClassesPerFile; c++) {
    QdbWEntity *cls = qdbWriteEntity(name("C", k, c).c_str(), nullptr, nullptr, nullptr, kClass, nullptr);
    qdbWriteReference(own, cls, kDefine, c + 1, 1, nullptr, 0);
    QdbWEntity *field = qdbWriteEntity(name("x", k, c).c_str(), nullptr, nullptr, nullptr, kMemberObject, cls);
    qdbWriteReference(cls, field, kDefine, c + 1, 2, nullptr, 0);
    for (int m = 0; m < kMethodsPerClass; m++) {
      // c * 100 + m keeps the names within a file distinct as long as a class has at most 100
      // methods: class 2, method 5 of file 7 is m7_205.
      QdbWEntity *f =
          qdbWriteEntity(name("m", k, c * 100 + m).c_str(), nullptr, nullptr, nullptr, kMemberFunction, cls);
      qdbWriteReference(cls, f, kDefine, c + 1, 3, nullptr, 0);
      // The function gets two definitions at the same place, one from its class and one from the
      // file.
      qdbWriteReference(own, f, kDefine, c + 1, 3, nullptr, 0);
      qdbWriteReference(f, field, kUse, c + 1, 4, nullptr, 0);
      qdbWriteMetric(f, qdbMetricLookup("Cyclomatic"), m + 1);
      qdbWriteMetric(f, qdbMetricLookup("CountLine"), 10 + m);
      qdbWriteMetric(f, qdbMetricLookup("CountStmtExe"), m);
    }
  }
  qdbWriteFileEnd();
}

// The class Big: 2000 member functions, each with locals typed as and using members of other classes.
void writeBig() {
  QdbWEntity *own = qdbWriteFileBegin((dir + "/big.cpp").c_str(), nullptr, kCodeFile, kLangCpp);
  std::vector<QdbWEntity *> classes, fields;
  // The target classes are written before Big so that its methods have entities to refer to. Both
  // vectors share an index: fields[t] is the member of classes[t].
  for (int t = 0; t < kTargets; t++) {
    classes.push_back(qdbWriteEntity(name("T", t).c_str(), nullptr, nullptr, nullptr, kClass, nullptr));
    fields.push_back(qdbWriteEntity(name("tf", t).c_str(), nullptr, nullptr, nullptr, kMemberObject, classes.back()));
    qdbWriteReference(classes.back(), fields.back(), kDefine, 1, 1, nullptr, 0);
  }
  QdbWEntity *big = qdbWriteEntity("Big", nullptr, nullptr, nullptr, kClass, nullptr);
  qdbWriteReference(own, big, kDefine, 2, 1, nullptr, 0);
  for (int m = 0; m < kBigMethods; m++) {
    QdbWEntity *f = qdbWriteEntity(name("big", m).c_str(), nullptr, nullptr, nullptr, kMemberFunction, big);
    qdbWriteReference(big, f, kDefine, m + 3, 1, nullptr, 0);
    for (int l = 0; l < kBigLocals; l++) {
      QdbWEntity *local = qdbWriteEntity(name("v", m, l).c_str(), nullptr, nullptr, nullptr, kLocal, f);
      qdbWriteReference(f, local, kDefine, m + 3, l + 2, nullptr, 0);
      // Steps of 7 spread the local types over all 500 targets, wrapping at the end: method 1
      // takes T7 to T11, method 71 takes T497 to T499, then T0 and T1.
      qdbWriteReference(local, classes[size_t((m * 7 + l) % kTargets)], kTyped, m + 3, l + 2, nullptr, 0);
      // The step of 13 makes most methods use fields of other classes than their locals are typed
      // as: method 1 uses tf13 to tf17. Only the remainder keeps the index inside the vector.
      qdbWriteReference(f, fields[size_t((m * 13 + l) % kTargets)], kUse, m + 3, l + 2, nullptr, 0);
      qdbWriteReference(f, local, kUse, m + 3, l + 2, nullptr, 0);
    }
    // Method 0 gets no such reference; for the rest the target wraps, so method 501 refers to tf1.
    if (m) qdbWriteReference(f, fields[size_t(m % kTargets)], kCall, m + 3, 9, nullptr, 0);
  }
  qdbWriteFileEnd();
}

// Writes the database once per process; later calls find it open.
bool ready() {
  // An open database is the sign that the setup has run, so the benchmarks share one database and
  // whichever runs first builds it, outside its timed loop.
  if (qdbDbIsOpen()) return true;
  qorvexStart(nullptr);
  // A writable array, since mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/qorvex-metric-bench-XXXXXX";
  if (!mkdtemp(pattern)) return false;
  dir = pattern;
  const std::string path = dir + "/bench.qdb";
  if (qdbDbCreate(path.c_str(), kLangCpp) != QDB_OK || qdbDbOpen(path.c_str()) != QDB_OK) return false;
  // The file writes below all happen between this call and qdbDbUpdateEnd.
  if (qdbDbUpdateBegin() != QDB_OK) return false;
  for (int k = 0; k < kFiles; k++) writeFile(k);
  writeBig();
  qdbDbUpdateEnd();
  // Closes the database before removing the folder it lies in. The handler is registered after the
  // global dir was constructed, so it runs before dir is destroyed. The error_code overload keeps
  // a failed removal from throwing during exit.
  std::atexit([] {
    qdbDbClose();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  });
  return true;
}

// Walks the whole entity list and compares the exact name, case included, so "Big" does not match
// the method "big0". Returns the first match, or null when there is none; callers should keep it
// out of timed loops.
QdbEntity *entityNamed(const char *wanted) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  for (int32_t i = 0; i < count; i++)
    if (std::string(all[i]->fentities[0]->name) == wanted) return all[i];
  return nullptr;
}

void BM_CouplingLargeScope(benchmark::State &state) {
  // SkipWithError does not leave the function by itself; without the return the code below would
  // query a database that is not there.
  if (!ready()) return state.SkipWithError("database not written");
  QdbEntity *big = entityNamed("Big");
  QdbMetric *coupled = qdbMetricLookup("CountClassCoupled");
  double value = 0;
  // The assignment keeps the last result for the counter, while DoNotOptimize keeps the call from
  // being dropped.
  for (auto _ : state) benchmark::DoNotOptimize(value = qdbMetricValue(big, coupled));
  state.counters["coupled"] = value;
}
BENCHMARK(BM_CouplingLargeScope)->Unit(benchmark::kMillisecond);

void BM_ProjectValues(benchmark::State &state) {
  if (!ready()) return state.SkipWithError("database not written");
  const char *names[] = {"CountDeclFile", "CountLine", "RatioCommentToCode", "CountDeclClass", "CountDeclFunction"};
  // One iteration is all five metrics together, with the lookup of each by name included in the
  // time.
  for (auto _ : state)
    for (const char *n : names) benchmark::DoNotOptimize(qdbMetricValueProject(qdbMetricLookup(n)));
}
BENCHMARK(BM_ProjectValues)->Unit(benchmark::kMillisecond);

// Every metric of every entity, as the metrics pages ask for them.
void BM_AllEntitiesMetrics(benchmark::State &state) {
  if (!ready()) return state.SkipWithError("database not written");
  int64_t values = 0;
  for (auto _ : state) {
    // Fetching the entity list is part of the timed pass, as is fetching the metric list of each
    // entity.
    QdbEntity **all = nullptr;
    int32_t count = 0;
    qdbListEntity(&all, &count);
    for (int32_t i = 0; i < count; i++) {
      QdbMetric **metrics = nullptr;
      int n = qdbMetricListEntity(all[i], &metrics);
      for (int j = 0; j < n; j++) {
        benchmark::DoNotOptimize(qdbMetricValue(all[i], metrics[j]));
        values++;
      }
    }
  }
  // The count adds up over all iterations, so it is divided by their number to give the values of
  // one pass.
  state.counters["values"] = benchmark::Counter(double(values), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AllEntitiesMetrics)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
