// The GUI's project object made for an existing project of 10,000 sources:
// in 200 folders with the current Version (no names rewritten), and in 100
// folders with "1.3 b61", whose open takes every source's on-disk spelling
// (one in ten stored in another letter case) and stores the names back. The
// database is opened and closed around each run, outside the timing; the
// directory listings and stat calls of a run are counted, so a source
// spelled as stored is seen to cost one stat and no listing.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>

#include "bench/gui_bench_project.h"
#include "gui/project.h"

namespace {

int listings = 0, stats = 0;

}  // namespace

// Counting wrappers over the C library's calls: the project's code is linked into this program.
extern "C" DIR *opendir(const char *name) {
  static auto real = reinterpret_cast<DIR *(*)(const char *)>(dlsym(RTLD_NEXT, "opendir"));
  listings++;
  return real(name);
}
// stat and lstat by their symbols, under either spelling of the large-file headers.
#define COUNTED(name, symbol)                                                                        \
  extern "C" int name(const char *path, void *buffer) __asm__(symbol);                            \
  extern "C" int name(const char *path, void *buffer) {                                           \
    static auto real = reinterpret_cast<int (*)(const char *, void *)>(dlsym(RTLD_NEXT, symbol)); \
    stats++;                                                                                       \
    return real(path, buffer);                                                                     \
  }
COUNTED(countedStat, "stat")
COUNTED(countedStat64, "stat64")
COUNTED(countedLstat, "lstat")
COUNTED(countedLstat64, "lstat64")
#undef COUNTED

namespace {

using gui_bench_project::kFilesPerFolder;
using gui_bench_project::kFolders;
using gui_bench_project::project;

void opened(benchmark::State &state, const std::string &path, void (*before)(), int sources) {
  int64_t listed = 0, statted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    qdbDbOpenNoIndex(path.c_str());
    if (before) before();
    listings = stats = 0;
    state.ResumeTiming();
    GuiProject *made = GuiProject::initFromFile(path.c_str(), nullptr);
    benchmark::DoNotOptimize(made->sources.size());
    state.PauseTiming();
    listed += listings;
    statted += stats;
    delete made;
    qdbDbClose();
    qdb_pProjectRelease();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * sources);
  state.counters["listings"] = double(listed) / double(state.iterations());
  state.counters["stats"] = double(statted) / double(state.iterations());
}

void BM_GuiProjectFromFile(benchmark::State &state) {
  opened(state, project(), nullptr, kFolders * kFilesPerFolder);
}
BENCHMARK(BM_GuiProjectFromFile)->Unit(benchmark::kMillisecond);

// 100 folders of 100 sources stored by an older version, every tenth name in capitals.
constexpr int kOldFolders = 100, kOldPerFolder = 100;
std::vector<std::string> &storedNames() {
  static std::vector<std::string> names;
  return names;
}

const std::string &olderProject() {
  static std::string path;
  static gui_bench_project::Folder made;
  if (!path.empty()) return path;
  qorvexStart(nullptr);
  char folder[] = "/tmp/qorvex-bench-XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  made.path = folder;
  path = std::string(folder) + "/p.qdc";
  mkdir((made.path + "/tree").c_str(), 0755);
  for (int d = 0; d < kOldFolders; d++) {
    const std::string dir = std::string(folder) + "/tree/src" + std::to_string(d);
    mkdir(dir.c_str(), 0755);
    for (int f = 0; f < kOldPerFolder; f++) {
      const std::string file = "file" + std::to_string(f) + ".c";
      if (FILE *opened = std::fopen((dir + "/" + file).c_str(), "w")) std::fclose(opened);
      std::string stored = file;
      if (f % 10 == 0)
        for (char &c : stored) c = char(std::toupper(static_cast<unsigned char>(c)));
      storedNames().push_back(dir + "/" + stored);
    }
  }
  if (cProjDbCreate(path.c_str()) != 0) std::abort();
  qdbDbClose();
  qdb_pProjectRelease();
  return path;
}

// Each run finds the names as the older version stored them (the run before stored them corrected). The
// settings store an existing file under its on-disk spelling, so the tree is away while they are stored.
void storeOlderNames() {
  std::vector<const char *> pointers;
  for (const std::string &name : storedNames()) pointers.push_back(name.c_str());
  const std::string tree = olderProject().substr(0, olderProject().rfind('/')) + "/tree";
  std::rename(tree.c_str(), (tree + ".away").c_str());
  cProjSetSources(pointers.data(), int(pointers.size()));
  cProjSetVersion("1.3 b61");
  cProjWrite();
  std::rename((tree + ".away").c_str(), tree.c_str());
}

void BM_GuiProjectFromOlderVersion(benchmark::State &state) {
  opened(state, olderProject(), storeOlderNames, kOldFolders * kOldPerFolder);
}
BENCHMARK(BM_GuiProjectFromOlderVersion)->Unit(benchmark::kMillisecond);

}  // namespace
