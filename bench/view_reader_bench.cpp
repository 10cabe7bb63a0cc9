// Loading the shipped view files of a C/C++ and Ada database (ada.cfg, then
// c.cfg: scanning, parsing, kind expressions and the property contexts), as
// every program does when it opens a database of another set of languages.
// The build tree is the install home that holds them.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "base/zothome.h"
#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/store/status.h"
#include "qgraph/view_reader.h"
#include "qgraph/view_registry.h"

namespace {

std::string dir;

void removeAll() {
  qdbDbClose();
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void open() {
  if (!dir.empty()) return;
  std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  zothomeSet(build.c_str());
  std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-views-XXXXXX").string();
  if (!mkdtemp(pattern.data())) abort();
  dir = pattern;
  atexit(removeAll);
  qorvexStart(nullptr);
  if (qdbDbCreateML((dir + "/views.qdb").c_str(), 1 | 2, 0) != QDB_OK) abort();
}

void BM_LoadShippedViews(benchmark::State &state) {
  open();
  for (auto _ : state) {
    configForgetLanguages();
    if (configLoadForLanguages() != 0 || !viewlogLookup("Declaration")) state.SkipWithError("the views did not load");
  }
}
BENCHMARK(BM_LoadShippedViews)->Unit(benchmark::kMillisecond);

}  // namespace
