// The analysis driver's hot paths apart from the front end: include lookups
// over many project paths and files (a hit deep in the path list with a warm
// cache, and a miss that falls through to the lazy scan of the project
// files), loading a 1 MB source with and without regular-expression ignores,
// and a whole run that finds nothing to analyse among 2,000 unchanged files.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analyse_c/driver.h"
#include "analyse_c/file_language.h"
#include "analyse_c/include_search.h"
#include "base/mem.h"
#include "programs/start.h"
#include "project/c_settings.h"
#include "qdb/index/db.h"
#include "qdb/index/writer.h"

namespace {

constexpr int32_t kCodeFile = 260;
constexpr int kLangCpp = 4;

std::string makeTemp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qorvex-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

void touch(const std::string &path, const std::string &content = "\n") {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << content;
}

// 50 project paths (the header in the 40th) and 2,000 project files.
struct SearchTree {
  std::string root = makeTemp();
  SearchTree() {
    for (int i = 0; i < 50; i++) std::filesystem::create_directories(root + "/inc" + std::to_string(i));
    touch(root + "/inc39/deep.h");
    touch(root + "/src/x.c");
  }
  ~SearchTree() { std::filesystem::remove_all(root); }
  void setUp() {
    inclInit();
    inclSetLazy(1);
    for (int i = 0; i < 50; i++) inclAddProjectPath((root + "/inc" + std::to_string(i)).c_str());
    for (int i = 0; i < 2000; i++) inclProjectAddFile((root + "/proj/m" + std::to_string(i) + "/f.h").c_str());
  }
};

void BM_IncludeLookupHit(benchmark::State &state) {
  SearchTree tree;
  tree.setUp();
  std::string from = tree.root + "/src/x.c";
  for (auto _ : state) {
    char *found = inclLookup(from.c_str(), "deep.h", 1, nullptr, 0, 1);
    benchmark::DoNotOptimize(found);
    memFree(found, "incl");
  }
  inclFree();
}
BENCHMARK(BM_IncludeLookupHit);

void BM_IncludeLookupMissThroughLazyScan(benchmark::State &state) {
  SearchTree tree;
  tree.setUp();
  std::string from = tree.root + "/src/x.c";
  for (auto _ : state) {
    char *found = inclLookup(from.c_str(), "none/missing.h", 0, nullptr, 0, 1);
    benchmark::DoNotOptimize(found);
  }
  inclFree();
}
BENCHMARK(BM_IncludeLookupMissThroughLazyScan);

void BM_LoadSource(benchmark::State &state) {
  std::string root = makeTemp();
  std::string name = root + "/big.c";
  std::string text;
  while (text.size() < (1 << 20)) text += "static int __far value_of_something = compute(a, b) ?\?! 3; /* note */\n";
  touch(name, text);
  fileRegexIgnoreClear();
  const char *ignores[] = {"__near|__far", "__declspec\\([^)]*\\)", "__asm", "#pragma warning.*$", "_Pragma"};
  for (int i = 0; i < state.range(0); i++) fileRegexIgnoreAdd(ignores[i]);
  for (auto _ : state) {
    int lines = 0;
    char *loaded = fileLoadSource(name.c_str(), &lines);
    benchmark::DoNotOptimize(loaded);
    memFree(loaded, "filLoad");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  fileRegexIgnoreClear();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadSource)->Arg(0)->Arg(5);

void quiet(int, const char *, int, float, const char *) {}

// 2,000 project files analysed before and unchanged since: the run only checks and finishes.
void BM_RunWithNothingToAnalyse(benchmark::State &state) {
  qorvexStart(nullptr);
  std::string root = makeTemp();
  std::string db = root + "/p.qdb";
  qdbDbCreate(db.c_str(), kLangCpp);
  qdbDbOpen(db.c_str());
  std::vector<std::string> files;
  for (int i = 0; i < 2000; i++) {
    files.push_back(root + "/src/f" + std::to_string(i) + ".c");
    touch(files.back());
  }
  std::vector<const char *> names;
  for (const std::string &f : files) names.push_back(f.c_str());
  names.push_back(nullptr);
  cProjSetSources(names.data(), int(files.size()));
  cProjWrite();
  qdbDbUpdateBegin();
  for (const std::string &f : files) {
    qdbWriteFileBegin(f.c_str(), nullptr, kCodeFile, kLangCpp);
    qdbWriteFileEnd();
  }
  qdbDbUpdateEnd();
  for (auto _ : state) benchmark::DoNotOptimize(qorcParse(quiet, 0, nullptr));
  qdbDbClose();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_RunWithNothingToAnalyse)->Unit(benchmark::kMillisecond);

}  // namespace
