// Bookmarks read at the open of a project whose settings hold 10,000 marks of
// one file, stored in ascending order as the write listener stores them.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "programs/start.h"
#include "project/bookmarks.h"
#include "project/settings.h"
#include "qdb/index/db.h"

namespace {

constexpr int kMarks = 10000;

struct Project {
  std::string dir;
  Project() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-bookmarks-XXXXXX").string();
    if (!mkdtemp(pattern.data())) abort();
    dir = pattern;
    const std::string path = dir + "/marks.qdb";
    qorvexStart(nullptr);
    if (qdbDbCreate(path.c_str(), 3) || qdbDbOpenNoIndex(path.c_str())) abort();
    std::vector<int> lines;
    for (int i = 1; i <= kMarks; i++) lines.push_back(i * 3);
    BookmarkAdd(kMarks, (dir + "/src/big.c").c_str(), lines.data());
    if (qdb_pDbWrite()) abort();
  }
  ~Project() {
    qdbDbClose();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

void BM_ReadTenThousandMarksOfOneFile(benchmark::State &state) {
  static Project p;
  for (auto _ : state) MsgProjectRead();
  const char **files = nullptr;
  const int *lines = nullptr;
  if (BookmarkList(&files, &lines) != kMarks) state.SkipWithError("marks lost");
}
BENCHMARK(BM_ReadTenThousandMarksOfOneFile)->Unit(benchmark::kMillisecond);

}  // namespace
