// Graphic filters as the diagram engines ask them: the action for each of
// 100,000 entities (100 files of 1,000 functions with type texts) under 20
// enabled filters of all three criteria, none of which matches.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "programs/start.h"
#include "project/graphic_filters.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/writer.h"

namespace {

constexpr int32_t kCodeFile = 260, kFunction = 263;
constexpr int kLangC = 3, kFiles = 100, kPerFile = 1000;

// The constructor builds the database and leaves it open, so the pointers in entities stay usable
// until the destructor closes it, and only then is the folder removed.
struct Project {
  std::string dir;
  std::vector<QdbEntity *> entities;
  Project() {
    // mkdtemp replaces the six X's in place, so it needs a writable string; dir then takes the
    // finished name.
    std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-filters-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    dir = pattern;
    const std::string path = dir + "/filters.qdb";
    qorvexStart(nullptr);
    // Each call returns nonzero on failure and || stops at the first, so the update begins only on
    // a database that was created and opened.
    if (qdbDbCreate(path.c_str(), kLangC) || qdbDbOpen(path.c_str()) || qdbDbUpdateBegin()) abort();
    for (int k = 0; k < kFiles; k++) {
      const std::string file = dir + "/src/module" + std::to_string(k) + ".c";
      qdbWriteFileBegin(file.c_str(), nullptr, kCodeFile, kLangC);
      for (int i = 0; i < kPerFile; i++) {
        const std::string name = "module" + std::to_string(k) + "_function" + std::to_string(i);
        qdbWriteEntity(name.c_str(), nullptr, nullptr, i % 2 ? "int (void)" : "unsigned long (char *)", kFunction,
                       nullptr);
      }
      if (qdbWriteFileEnd()) abort();
    }
    qdbDbUpdateEnd();
    QdbEntity **all = nullptr;
    int32_t count = 0;
    qdbListEntity(&all, &count);
    // Keeps functions only, so that entities of other kinds are not among those asked about.
    for (int32_t i = 0; i < count; i++)
      if (qdbEntityKind(all[i]) == kFunction) entities.push_back(all[i]);

    GraphicFilterSet set;
    // The actions run 1, 2, 3, 1, 2, 3, 1, 2; names such as module0_function5 contain no
    // "_helper".
    for (int i = 0; i < 8; i++) set.add(1, ("*_helper" + std::to_string(i)).c_str(), 1 + i % 3);
    for (const char *file : {"*.h", "*.hpp", "test_*.c", "*/generated/*.c", "*/third_party/*", "gen?.c"})
      set.add(2, file, 2);
    for (const char *type : {"struct *", "class *", "*[]", "void (*)(*)", "double*", "float*"}) set.add(3, type, 3);
    set.setEnabled(1);
  }
  ~Project() {
    qdbDbClose();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

// Built on the first call, which the benchmark makes before its loop, so generation is not timed.
Project &project() {
  static Project p;
  return p;
}

void BM_ActionForEveryEntity(benchmark::State &state) {
  Project &p = project();
  GraphicFilterSet set;
  int hidden = 0;
  for (auto _ : state) {
    for (QdbEntity *e : p.entities) hidden += set.actionFor(e);
    benchmark::DoNotOptimize(hidden);
  }
  // All filters carry actions from 1 to 3, so a single match leaves the sum above zero.
  if (hidden) state.SkipWithError("a filter matched");
  state.SetItemsProcessed(state.iterations() * int64_t(p.entities.size()));
}
BENCHMARK(BM_ActionForEveryEntity)->Unit(benchmark::kMillisecond);

}  // namespace
