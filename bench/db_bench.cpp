// The database's main road at full size: 1000 files, 200k entities and 2M
// stored references (1M written, each with its inverse), generated through
// the writer once per process. Measured: opening with the entity index built
// (time, and the process's peak memory as a counter), an update that rewrites
// a tenth of the files, and closing. The database is generated in a child
// process so the peak memory counter is the open's own.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/large_database.h"
#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"

namespace {

using namespace large_database;

double peakMegabytes() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_OpenAndIndex(benchmark::State &state) {
  generate();
  for (auto _ : state) {
    if (qdbDbOpen(path.c_str()) != QDB_OK) {
      state.SkipWithError("open failed");
      break;
    }
    state.PauseTiming();
    qdbDbClose();
    state.ResumeTiming();
  }
  state.counters["peak_rss_MB"] = peakMegabytes();
  state.counters["entities"] = kFiles * kEntitiesPerFile;
  state.counters["references"] = double(kFiles) * kReferencesPerFile;
}
BENCHMARK(BM_OpenAndIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

// Begin, a tenth of the files rewritten with other entity names, end (storage and re-indexing).
void BM_UpdateTenthOfTheFiles(benchmark::State &state) {
  generate();
  if (qdbDbOpen(path.c_str()) != QDB_OK) {
    state.SkipWithError("open failed");
    return;
  }
  int round = 0;
  for (auto _ : state) {
    const char *prefix = round++ % 2 ? "f" : "g";
    if (qdbDbUpdateBegin() != QDB_OK) {
      state.SkipWithError("update begin failed");
      break;
    }
    for (int k = 0; k < kFiles / 10; k++) writeFile(k * 10, prefix);
    qdbDbUpdateEnd();
  }
  int32_t count = 0;
  qdbListEntity(nullptr, &count);
  state.counters["entities"] = count;
  state.counters["peak_rss_MB"] = peakMegabytes();
  qdbDbClose();
}
BENCHMARK(BM_UpdateTenthOfTheFiles)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_Close(benchmark::State &state) {
  generate();
  for (auto _ : state) {
    state.PauseTiming();
    if (qdbDbOpen(path.c_str()) != QDB_OK) {
      state.SkipWithError("open failed");
      break;
    }
    state.ResumeTiming();
    qdbDbClose();
  }
}
BENCHMARK(BM_Close)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
