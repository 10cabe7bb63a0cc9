// Node labels as the tree engine makes them: "[name]" expanded and fitted
// with the default name settings (length 25, maximum 100, wrap, tolerance 10,
// wrap characters " ._-:"), for each of 10,000 entities whose names run from
// short to longer than a line.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/mem.h"
#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"
#include "qgraph/attributes.h"
#include "qgraph/text_fit.h"

namespace {

constexpr int32_t kCodeFile = 260, kFunction = 263, kDefine = 533;
constexpr int kLangCpp = 4;
constexpr int kEntities = 10000;

std::string dir;

void removeAll() {
  qdbDbClose();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void open() {
  if (!dir.empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-labels-XXXXXX").string();
  if (!mkdtemp(pattern.data())) abort();
  dir = pattern;
  atexit(removeAll);
  qorvexStart(nullptr);
  const std::string path = dir + "/labels.qdb";
  if (qdbDbCreate(path.c_str(), kLangCpp) || qdbDbOpen(path.c_str()) || qdbDbUpdateBegin()) abort();
  QdbWEntity *own = qdbWriteFileBegin((dir + "/names.c").c_str(), nullptr, kCodeFile, kLangCpp);
  for (int i = 0; i < kEntities; i++) {
    std::string name = "f" + std::to_string(i);
    for (int k = 0; k < i % 5; k++) name += "_part_of_name";  // up to 58 characters
    qdbWriteReference(own, qdbWriteEntity(name.c_str(), nullptr, nullptr, nullptr, kFunction, nullptr), kDefine, i + 1,
                      1, nullptr, 0);
  }
  if (qdbWriteFileEnd()) abort();
  qdbDbUpdateEnd();
  attribSignalDbOpen();
}

void BM_Labels(benchmark::State &state) {
  open();
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  for (auto _ : state) {
    for (int32_t i = 0; i < count; i++) {
      char *label = fmt_fit(attribExpand("[name]", nullptr, all[i]), FMT_POLICY_WRAP, 25, 100, 10, " ._-:");
      benchmark::DoNotOptimize(label);
      memFree(label, "BM_Labels");
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Labels)->Unit(benchmark::kMillisecond);

}  // namespace
