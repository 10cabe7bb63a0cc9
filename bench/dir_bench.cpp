// Real letter case of a project's file list: 10,000 files in 100 folders,
// resolved one path at a time (every folder searched per path) and through a
// cache made for the batch (each folder searched once). Paths are given in
// lower case against mixed-case names on disk, or spelled exactly.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/directory.h"
#include "base/mem.h"

namespace {

namespace fs = std::filesystem;

constexpr int folders = 100, filesPerFolder = 100;

struct Tree {
  std::string root;
  std::vector<std::string> exact, lower;

  Tree() {
    std::string pattern = (fs::temp_directory_path() / "qorvex-dirbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    char name[64];
    for (int d = 0; d < folders; d++) {
      std::snprintf(name, sizeof name, "/Project/Src%03d", d);
      std::string folder = root + name;
      fs::create_directories(folder);
      for (int f = 0; f < filesPerFolder; f++) {
        std::snprintf(name, sizeof name, "/Module%04d.C", d * filesPerFolder + f);
        std::string path = folder + name;
        if (FILE *file = std::fopen(path.c_str(), "w")) std::fclose(file);
        exact.push_back(path);
        std::string low = path;
        for (size_t i = root.size(); i < low.size(); i++)
          low[i] = char(std::tolower(static_cast<unsigned char>(low[i])));
        lower.push_back(low);
      }
    }
  }
  ~Tree() { fs::remove_all(root); }
};

const Tree &tree() {
  static Tree t;
  return t;
}

void resolveAll(benchmark::State &state, bool cached) {
  const std::vector<std::string> &paths = state.range(0) ? tree().lower : tree().exact;
  for (auto _ : state) {
    DirCache *cache = cached ? dirCacheNew() : nullptr;
    for (const std::string &p : paths) {
      char *real = dirRealcase(p.c_str(), 1, cache);
      if (!real) state.SkipWithError("a path of the tree was not found");
      benchmark::DoNotOptimize(real);
      memFree(real, "bench");
    }
    dirCacheDelete(cache);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(paths.size()));
}

void BM_DirRealcaseNoCache(benchmark::State &state) { resolveAll(state, false); }
void BM_DirRealcaseCache(benchmark::State &state) { resolveAll(state, true); }

// Argument 1: paths in lower case (every folder and name needs a search); 0: exact spelling.
BENCHMARK(BM_DirRealcaseNoCache)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirRealcaseCache)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
