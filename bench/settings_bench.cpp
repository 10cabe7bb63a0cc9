// The settings of a project with 10,000 source files of 10 attributes each:
// reading them (decoded at every open of the database), writing them back
// after one change, and the block codec alone in memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/mem.h"
#include "programs/start.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/store/status.h"

namespace {

constexpr int kFiles = 10000, kAttributes = 10;

// A database in a fresh folder holding the settings; it stays open. The folder goes with the object.
struct Project {
  std::string folder;
  Project();
  ~Project() {
    qdbDbClose();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

Project::Project() {
  qorvexStart(nullptr);
  char pattern[] = "/tmp/qdbpbenchXXXXXX";
  if (!mkdtemp(pattern)) abort();
  folder = pattern;
  std::string path = folder + "/project.qdb";
  if (qdbDbCreate(path.c_str(), 4) != QDB_OK || qdbDbOpenNoIndex(path.c_str()) != QDB_OK) abort();
  std::vector<std::string> names;
  for (int i = 0; i < kFiles; i++) names.push_back("src/module" + std::to_string(i / 100) + "/file" + std::to_string(i) + ".cpp");
  std::vector<const char *> items;
  for (const std::string &name : names) items.push_back(name.c_str());
  qdb_pSetFileList(items.data(), int(items.size()));
  const char *defines[] = {"DEBUG", "VERSION=3", "NAME=\"x\""};
  for (const std::string &name : names) {
    const char *file = name.c_str();
    qdb_pSetByte(13, "Language", file, 2);
    qdb_pSetStringList(2, "Defines", file, defines, 3);
    qdb_pSetStringList(12, "Includes", file, defines, 2);
    qdb_pSetStringList(87, "AutoIncludes", file, nullptr, 0);
    qdb_pSetStringList(89, "Parse_Depends", file, defines, 3);
    qdb_pSetString(255, "Library", file, "core");
    qdb_pSetInt(300, "", file, 42);
    qdb_pSetInt(301, "", file, -1);
    qdb_pSetString(302, "", file, "");
    qdb_pSetString(303, "", file, nullptr);
  }
  if (qdb_pDbWrite() != QDB_OK) abort();
}

void BM_SettingsRead(benchmark::State &state) {
  Project project;
  for (auto _ : state) {
    qdb_pDbRead();
    benchmark::DoNotOptimize(qdb_pProjectLoaded());
  }
  state.SetItemsProcessed(state.iterations() * kFiles * kAttributes);
}
BENCHMARK(BM_SettingsRead)->Unit(benchmark::kMillisecond);

void BM_SettingsWrite(benchmark::State &state) {
  Project project;
  int tab = 0;
  for (auto _ : state) {
    qdb_pSetTab(++tab);  // one change, so that the whole block is written
    if (qdb_pDbWrite() != QDB_OK) abort();
  }
  state.SetItemsProcessed(state.iterations() * kFiles * kAttributes);
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMillisecond);

void BM_SettingsCodec(benchmark::State &state) {
  std::vector<uint8_t> block;
  uint8_t *bytes = nullptr;
  uint32_t size = 0;
  {
    Project project;
    qdb_pBlockEncode(&bytes, &size);
    block.assign(bytes, bytes + size);
    memFree(bytes, "BM_SettingsCodec");
  }
  for (auto _ : state) {
    qdb_pBlockDecode(block.data(), uint32_t(block.size()));
    qdb_pBlockEncode(&bytes, &size);
    memFree(bytes, "BM_SettingsCodec");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(block.size()));
  qdb_pProjectRelease();
}
BENCHMARK(BM_SettingsCodec)->Unit(benchmark::kMillisecond);

}  // namespace
