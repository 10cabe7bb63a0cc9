// Ada information trees at the size of a large library package: package Pk
// declares 5,000 entities, 500 of each kind its "Global" group lists
// (constants, record types, exceptions, objects, procedures, packages, tasks,
// task types, protected units and protected types), and holds 20,000
// references (its declarations, and the procedures' calls, uses and sets).
// Measured: the first level of Pk's view and then every row of "Global", as
// an entity page needs them. The database is written through the writer once.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <string>

#include "bench/generated_databases.h"
#include "bench/info_headings.h"
#include "browse/info.h"
#include "qdb/index/writer.h"

namespace {

constexpr int kLangAda = 2;
constexpr int32_t kFile = 4123, kPackage = 4140, kProcedure = 4143, kObject = 4137;
constexpr int32_t kDeclare = 8212, kCall = 8199, kUse = 8289, kSet = 8275;
// The group kinds, 500 entities each; procedures and objects are the reference ends.
constexpr int32_t kGroupKinds[] = {4113, 4186, 4119, kObject, kProcedure, kPackage, 4158, 4162, 4146, 4150};
constexpr int kPerKind = 500;

void writePackage() {
  std::string source = generatedDatabaseDir() + "/pk.ads";
  QdbWEntity *file = qdbWriteFileBegin(source.c_str(), nullptr, kFile, kLangAda);
  QdbWEntity *pk = qdbWriteEntity("Pk", "Pk", nullptr, nullptr, kPackage, nullptr);
  qdbWriteReference(file, pk, kDeclare, 1, 9, nullptr, 0);
  QdbWEntity *procedures[kPerKind], *objects[kPerKind];
  int line = 2;
  for (int32_t kind : kGroupKinds)
    for (int i = 0; i < kPerKind; i++, line++) {
      std::string name = "E" + std::to_string(line), longName = "Pk." + name;
      QdbWEntity *e = qdbWriteEntity(name.c_str(), longName.c_str(), nullptr, "Integer", kind, pk);
      qdbWriteReference(pk, e, kDeclare, line, 4, nullptr, 0);
      if (kind == kProcedure) procedures[i] = e;
      if (kind == kObject) objects[i] = e;
    }
  // 5,000 declarations above; each procedure makes 10 calls, 10 uses and 10 sets: 15,000 more.
  for (int i = 0; i < kPerKind; i++)
    for (int k = 1; k <= 10; k++) {
      qdbWriteReference(procedures[i], procedures[(i + k) % kPerKind], kCall, line, k, nullptr, 0);
      qdbWriteReference(procedures[i], objects[(i + k) % kPerKind], kUse, line, 20 + k, nullptr, 0);
      qdbWriteReference(procedures[i], objects[(i + 2 * k) % kPerKind], kSet, line, 40 + k, nullptr, 0);
    }
  if (qdbWriteFileEnd()) abort();
}

void BM_PackageFirstLevelAndEveryGlobalRow(benchmark::State &state) {
  generatedDatabaseUse("adainfo", kLangAda, writePackage);
  QdbEntity *pk = generatedDatabaseEntity("Pk");
  int64_t rows = 0;
  for (auto _ : state) {
    InfoView *view = infoView(pk);
    InfoField **fields = nullptr;
    infoViewFields(view, &fields);
    InfoField **groups = nullptr;
    rows = 0;
    int count = infoFieldChildren(firstLevelHeading(fields, "Ada Global"), &groups);
    for (int g = 0; g < count; g++) rows += infoFieldChildren(groups[g], nullptr);
    infoViewDestroy(view);
  }
  if (rows != int64_t(std::size(kGroupKinds)) * kPerKind) state.SkipWithError("Global has the wrong rows");
  state.counters["rows"] = double(rows);
}
BENCHMARK(BM_PackageFirstLevelAndEveryGlobalRow)->Unit(benchmark::kMillisecond);

}  // namespace
