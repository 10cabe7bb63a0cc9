// The clean-up of a publishing run: dirsPurge over 100,000 old files in 1,000
// folders, all deleted (and the emptied folders removed). The tree is built
// again outside the timing for each iteration; one lstat per entry.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/datetime.h"
#include "publish/dirs.h"

namespace {

namespace fs = std::filesystem;

constexpr int folders = 1000, filesPerFolder = 100;

void build(const std::string &root) {
  char name[64];
  for (int d = 0; d < folders; d++) {
    std::snprintf(name, sizeof name, "/html%d", d);
    std::string folder = root + name;
    fs::create_directories(folder);
    for (int f = 0; f < filesPerFolder; f++) {
      std::snprintf(name, sizeof name, "/ib%d.html", d * filesPerFolder + f);
      int fd = open((folder + name).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
      if (fd >= 0) close(fd);
    }
  }
}

void BM_DirsPurge(benchmark::State &state) {
  std::string pattern = (fs::temp_directory_path() / "qorvex-purgebench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  std::string root = pattern + "/nav";
  for (auto _ : state) {
    state.PauseTiming();
    build(root);
    int64_t cutoff = timeSeconds() + 60;  // every file counts as older than the run
    state.ResumeTiming();
    dirsPurge(root.c_str(), cutoff);
    state.PauseTiming();
    if (fs::exists(root)) state.SkipWithError("the purge left the tree behind");
    state.ResumeTiming();
  }
  fs::remove_all(pattern);
  state.SetItemsProcessed(int64_t(state.iterations()) * folders * filesPerFolder);
}

BENCHMARK(BM_DirsPurge)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
