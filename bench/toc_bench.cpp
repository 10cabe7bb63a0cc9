// The table of contents of a 5,000-file C++ project with 20 selected code
// sets of 500 files each: the counts of the project and of every set (the
// per-set metric values dominate) and the four pages.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/start.h"
#include "project/c_publisher_settings.h"
#include "project/c_settings.h"
#include "project/code_sets.h"
#include "publish/dirs.h"
#include "publish/messages.h"
#include "publish/toc.h"
#include "qdb/index/db.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/writer.h"

namespace {

namespace fs = std::filesystem;

// Builds a project database once, then times GenerateToc() alone on it. The order of the set-up
// matters: the database is open before files and metrics are written between update begin and end,
// and the code sets, the output folder and dirsInit() come before the first page is made. Each
// pass writes to the same output folder.
constexpr int kFiles = 5000, kSets = 20, kFilesPerSet = 500;

void BM_TableOfContents(benchmark::State &state) {
  qorvexStart(nullptr);
  std::string root = (fs::temp_directory_path() / "qorvex-tocbench-XXXXXX").string();
  if (!mkdtemp(root.data())) std::abort();
  std::string db = root + "/p.qdb";
  qdbDbCreate(db.c_str(), 4);
  qdbDbOpen(db.c_str());
  std::vector<std::string> files;
  for (int i = 0; i < kFiles; i++) files.push_back(root + "/src/f" + std::to_string(i) + ".c");
  std::vector<const char *> names;
  for (const std::string &f : files) names.push_back(f.c_str());
  // The list ends in a null that kFiles does not count. Its pointers borrow from files, which must
  // not change from here on.
  names.push_back(nullptr);
  cProjSetSources(names.data(), kFiles);
  const int32_t codeFile = 260;  // "C Code File"
  QdbMetric *lines = qdbMetricLookup("CountLine"), *code = qdbMetricLookup("CountLineCode");
  qdbDbUpdateBegin();
  for (int i = 0; i < kFiles; i++) {
    QdbWEntity *file = qdbWriteFileBegin(files[i].c_str(), nullptr, codeFile, 4);
    qdbWriteMetric(file, lines, 100 + i % 50);
    qdbWriteMetric(file, code, 80 + i % 40);
    qdbWriteFileEnd();
  }
  qdbDbUpdateEnd();
  std::vector<std::string> sets;
  for (int s = 0; s < kSets; s++) {
    sets.push_back("set" + std::to_string(s));
    // Sets start 250 files apart and hold 500, so neighbours share half and each file is in two
    // sets; set 19 starts at 4750 and wraps round to files 0 to 249.
    for (int i = 0; i < kFilesPerSet; i++) Collection::AddFile(sets.back().c_str(), files[(s * 250 + i) % kFiles].c_str());
  }
  // Taken only once sets is complete, since growing the vector moves the strings and would leave
  // earlier pointers dangling.
  std::vector<const char *> selected;
  for (const std::string &s : sets) selected.push_back(s.c_str());
  cProjSetFvCollectionsAll(0);
  cProjSetFvCollectionsSelected(selected.data(), kSets);
  cProjSetFvOutputDir((root + "/out").c_str());
  fv_MessagesReset(nullptr);
  dirsInit();
  for (auto _ : state) GenerateToc();
  qdbDbClose();
  fs::remove_all(root);
}
BENCHMARK(BM_TableOfContents)->Unit(benchmark::kMillisecond);

}  // namespace
