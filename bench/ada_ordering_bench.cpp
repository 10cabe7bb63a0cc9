// The Ada ordering: the dependency pre-scan over every GNAT runtime source
// (preprocessor included), orderings from stored unit lists alone: 5,000
// files needing 20 units each, and a chain of 20,000 files (which must not
// exhaust the stack); and a second ordering of the runtime project with
// nothing changed.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "ada/front/front_services.h"
#include "ada/front/order_run.h"
#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "ada/front/prescan_parse.h"
#include "bench/ada_runtime_project.h"
#include "project/ada_settings.h"
#include "project/database_services.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "tests/ada/ada_sources.h"

namespace {

void BM_PrescanRuntime(benchmark::State &state) {
  const std::vector<std::string> &files = adaRuntimeFiles();
  if (files.empty()) {
    state.SkipWithError("gnat-12 is not installed");
    return;
  }
  size_t bytes = 0;
  for (const std::string &f : files) bytes += size_t(std::filesystem::file_size(f));
  ppKindSet(PP_STYLE_ADA);
  ppMacroInit();
  evalInit();
  for (auto _ : state) {
    adadeclScanInit(1);
    for (const std::string &f : files) {
      LsList *declares, *depends, *renamings;
      adadeclScanFile(f.c_str(), &declares, &depends, &renamings);
      lsDestroy(declares);
      lsDestroy(depends);
      lsDestroy(renamings);
    }
    adadeclScanEnd();
  }
  macroTerm();
  evalTerm();
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_PrescanRuntime)->Unit(benchmark::kMillisecond);

// An Ada 95 database in a folder of its own whose sources exist only as settings (their files are
// missing, so nothing is pre-scanned): file i declares unit Ui and needs the units given.
struct StoredProject {
  std::string folder;
  explicit StoredProject(int files, const std::function<std::vector<int>(int)> &needs) {
    folder = adaBenchFolder();
    const std::string db = folder + "/ada.qdb";
    adaProjDbCreate(db.c_str(), 2, folder.c_str());
    qdbDbOpen(db.c_str());
    std::vector<std::string> names;
    for (int i = 0; i < files; i++) names.push_back(folder + "/u" + std::to_string(i) + ".ads");
    std::vector<const char *> pointers;
    for (const std::string &n : names) pointers.push_back(n.c_str());
    adaProjSetSources(pointers.data(), files);
    for (int i = 0; i < files; i++) {
      const std::string own = i == 0 ? "standard-spec" : "U" + std::to_string(i) + "-spec";
      std::vector<std::string> depends;
      for (int n : needs(i)) depends.push_back(n == 0 ? "standard-spec" : "U" + std::to_string(n) + "-spec");
      std::vector<const char *> d;
      for (const std::string &t : depends) d.push_back(t.c_str());
      const char *declares[] = {own.c_str()};
      adaProjSetParseDeclaresEntities(names[size_t(i)].c_str(), declares, 1);
      adaProjSetParseDependsEntities(names[size_t(i)].c_str(), d.data(), int(d.size()));
      adaProjSetParseRenamedEntities(names[size_t(i)].c_str(), nullptr, 0);
    }
  }
  ~StoredProject() {
    qdbDbClose();
    qdb_pProjectRelease();
    std::filesystem::remove_all(folder);
  }
};

void order(benchmark::State &state, StoredProject &) {
  for (auto _ : state) {
    const char *const *names = nullptr;
    int count = 0;
    ordOrderUpdate(&names, nullptr, &count, 1);
    benchmark::DoNotOptimize(count);
  }
}

void BM_Order5000Files20Needs(benchmark::State &state) {
  StoredProject project(5000, [](int i) {
    std::vector<int> needs;
    for (int k = 1; k <= 20 && i - k >= 0; k++) needs.push_back((i - k) * 7 % (i > 0 ? i : 1));
    return needs;
  });
  order(state, project);
}
BENCHMARK(BM_Order5000Files20Needs)->Unit(benchmark::kMillisecond);

void BM_OrderChain20000(benchmark::State &state) {
  StoredProject project(20000, [](int i) { return i > 0 ? std::vector<int>{i - 1} : std::vector<int>{}; });
  order(state, project);
}
BENCHMARK(BM_OrderChain20000)->Unit(benchmark::kMillisecond);

// The runtime's Ada 95 part ordered once and every file given its record: a second ordering reads
// the stored lists and finds nothing changed.
void BM_OrderRuntimeUnchanged(benchmark::State &state) {
  if (adaRuntimeFiles().empty()) {
    state.SkipWithError("gnat-12 is not installed");
    return;
  }
  AdaRuntimeProject project;
  ppKindSet(PP_STYLE_ADA);
  ppMacroInit();
  evalInit();
  const char *const *names = nullptr;
  int count = 0;
  ordOrderRebuild(&names, nullptr, &count);
  project.writeRecords();
  for (auto _ : state) {
    ordOrderUpdate(&names, nullptr, &count, 1);
    benchmark::DoNotOptimize(count);
  }
  state.counters["files"] = double(count);
  evalTerm();
  macroTerm();
}
BENCHMARK(BM_OrderRuntimeUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
