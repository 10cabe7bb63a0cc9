// The multi-language store of a project with 10,000 sources of 5 resources
// each: reading it (inflated and decoded at every open), writing it back after
// one change, and the source states with their dependency pass beside the one
// disk lookup per source that they need. Set beside settings_bench's
// single-language figures for 10,000 files of 10 attributes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "programs/start.h"
#include "project/resource_store.h"
#include "project/sources.h"
#include "qdb/index/db.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"

namespace {

constexpr int kSources = 10000;

// A project in a fresh folder: every source on disk with a file record, the
// store written; it stays open. The folder goes with the object.
struct Project {
  std::string folder, path;
  std::vector<std::string> absolute;
  Project();
  ~Project() {
    qdbDbClose();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

int32_t codeFileKind() {
  int32_t *ids = nullptr;
  const int count = qdb_kListEntity(&ids);
  int32_t found = 0;
  for (int i = 0; i < count && !found; i++)
    if (strICmp(qdb_kNameLong(ids[i]), "c code file") == 0) found = ids[i];
  memFree(ids, "codeFileKind");
  if (!found) abort();
  return found;
}

Project::Project() {
  qorvexStart(nullptr);
  char pattern[] = "/tmp/qdbmlbenchXXXXXX";
  if (!mkdtemp(pattern)) abort();
  folder = pattern;
  path = folder + "/project.qdb";
  if (qdbDbCreateML(path.c_str(), 2, 1) != QDB_OK) abort();
  std::vector<std::string> names;
  for (int i = 0; i < kSources; i++) {
    const std::string dir = "src/module" + std::to_string(i / 100);
    std::filesystem::create_directories(folder + "/" + dir);
    names.push_back(dir + "/file" + std::to_string(i) + ".cpp");
    absolute.push_back(folder + "/" + names.back());
    std::ofstream(absolute.back()) << "int x;\n";
  }
  const int32_t kind = codeFileKind();
  if (qdbDbUpdateBegin() != QDB_OK) abort();
  for (const std::string &file : absolute) {
    qdbWriteFileBegin(file.c_str(), nullptr, kind, 4);
    if (qdbWriteFileEnd() != QDB_OK) abort();
  }
  qdbDbUpdateEnd();
  const char *defines[] = {"DEBUG", "VERSION=3", "NAME=\"x\""};
  for (int i = 0; i < kSources; i++) {
    const char *file = names[size_t(i)].c_str();
    AddSource(file);
    ProjectSetString("Language", "C++", file, 1);
    ProjectSetString("Library", "core", file, 1);
    ProjectSetValues("Defines", 3, defines, file, 1);
    ProjectSetValues("Includes", 2, defines, file, 1);
    const char *previous = names[size_t(i > 0 ? i - 1 : 0)].c_str();
    ProjectSetValues("Parse_Depends", 1, &previous, file, 1);  // a chain through every source
  }
  if (Qdb::Project::Write() != 0) abort();
}

void BM_ResourceStoreRead(benchmark::State &state) {
  Project project;
  for (auto _ : state) {
    if (Qdb::Project::Read() != 0) abort();
    benchmark::DoNotOptimize(ProjectStoreLoaded());
  }
  state.counters["payload_bytes"] = ProjectStoreLoaded()->payloadSize;
  state.counters["block_bytes"] = ProjectStoreLoaded()->blockSize;
  state.SetItemsProcessed(state.iterations() * kSources * 5);
}
BENCHMARK(BM_ResourceStoreRead)->Unit(benchmark::kMillisecond);

void BM_ResourceStoreWrite(benchmark::State &state) {
  Project project;
  int tab = 0;
  for (auto _ : state) {
    ProjectSetString("Tabsize", std::to_string(++tab).c_str(), nullptr, 1);  // one change: the whole block
    if (Qdb::Project::Write() != 0) abort();
  }
  state.SetItemsProcessed(state.iterations() * kSources * 5);
}
BENCHMARK(BM_ResourceStoreWrite)->Unit(benchmark::kMillisecond);

void BM_CheckStates(benchmark::State &state) {
  Project p;
  TouchSource(p.absolute.front().c_str());  // changed: every other source becomes dependent
  for (auto _ : state) {
    const char **names = nullptr;
    int *states = nullptr;
    benchmark::DoNotOptimize(CheckStates(&names, &states, 63, 0));
  }
  state.SetItemsProcessed(state.iterations() * kSources);
}
BENCHMARK(BM_CheckStates)->Unit(benchmark::kMillisecond);

void BM_DiskLookupPerSource(benchmark::State &state) {
  Project p;
  for (auto _ : state) {
    int64_t sum = 0;
    for (const std::string &file : p.absolute) sum += filModTime(file.c_str());
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kSources);
}
BENCHMARK(BM_DiskLookupPerSource)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The block codec alone, in memory: decode and encode.
void BM_ResourceBlockCodec(benchmark::State &state) {
  std::vector<uint8_t> block;
  {
    Project project;
    uint8_t *bytes = nullptr;
    uint32_t size = 0, payload = 0;
    if (!ProjectBlockEncode(ProjectStoreLoaded(), &bytes, &size, &payload)) abort();
    block.assign(bytes, bytes + size);
    memFree(bytes, "BM_ResourceBlockCodec");
  }
  size_t storeBytes = 0;
  for (auto _ : state) {
    bool trailing = false;
    state.PauseTiming();
    const size_t before = mallinfo2().uordblks;
    state.ResumeTiming();
    ProjectStore *store = ProjectBlockDecode(block.data(), uint32_t(block.size()), &trailing);
    state.PauseTiming();
    storeBytes = mallinfo2().uordblks - before;
    ProjectStoreFree(store);
    state.ResumeTiming();
  }
  state.counters["store_bytes"] = double(storeBytes);  // the decoded store in memory
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(block.size()));
}
BENCHMARK(BM_ResourceBlockCodec)->Unit(benchmark::kMillisecond);

void BM_SourcesRead(benchmark::State &state) {
  Project project;
  for (auto _ : state) SourcesRead();
  state.SetItemsProcessed(state.iterations() * kSources);
}
BENCHMARK(BM_SourcesRead)->Unit(benchmark::kMillisecond);

}  // namespace
