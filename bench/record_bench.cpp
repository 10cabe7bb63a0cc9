// File-record codec on a large C file: 10k entities and 100k references
// (50k written pairs, lines to 20000, columns to 200). Encoding the writer
// file into a payload; decoding the record (header, pool, file-entities);
// decoding it and reading all references at once; and reading each entity's
// references one by one as the queries do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/mem.h"
#include "qdb/store/file_record.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/record.h"
#include "qdb/store/writer_records.h"
#include "tests/qdb/writer_file.h"

namespace {

// Counts single reference records, not pairs: each written pair adds two, so the constructor makes
// half as many passes.
constexpr int kEntities = 10000, kReferences = 100000;

// One large file built as the tests build theirs.
struct BigFile : WriterFile {
  BigFile() : WriterFile("src/big.c", 3) {
    // The fixed seed makes each run build the same file, so timings from different runs compare.
    // Adding or reordering calls to random() changes all the data after them.
    std::mt19937 random(7);
    for (int i = 0; i < kEntities; i++) {
      // The remainder leaves 3000 distinct names for 10,000 entities: numbers 1, 3001, 6001 and
      // 9001 are all "name1". The long name appends the full number, as in "ns::name13001".
      std::string name = "name" + std::to_string(i % 3000);  // some names repeat
      QdbWEntity *e = entity(name.c_str(), i == 0 ? 260 : i % 4 == 0 ? 263 : 273);  // file, functions, globals
      e->longName = file.strings->Add(("ns::" + name + std::to_string(i)).c_str());
      // The parent's index lies below i, so following parents reaches entity 0 without a cycle.
      // Entity 0 is handled apart because it has no predecessor, and random() % 0 would be
      // undefined.
      e->parent = i == 0 ? nullptr : &entities[random() % i];
      if (e->metrics) std::fill(metrics.back().begin(), metrics.back().end(), 42);
    }
    // One pass records a use and its inverse at the same line and column. The 50,000 passes thus
    // give exactly the kReferences that BM_DecodeAllReferences checks for.
    for (int i = 0; i < kReferences / 2; i++) {
      QdbWEntity *a = &entities[random() % kEntities], *b = &entities[random() % kEntities];
      int32_t line = 1 + random() % 20000, column = 1 + random() % 200;
      reference(a, b, 585, line, column);  // C Use
      reference(b, a, 586, line, column);  // C Useby
    }
  }
  // The payload is a heap block that the caller must release with memFree, so the bytes are copied
  // into a vector first.
  std::vector<uint8_t> encode() {
    uint8_t *payload;
    uint32_t length;
    qdb_rWriteFile(&file, &payload, &length);
    std::vector<uint8_t> bytes(payload, payload + length);
    memFree(payload, "bench");
    return bytes;
  }
};

BigFile &bigFile() {
  // Built on the first call and shared by later ones. Callers fetch it before their timed loop,
  // which keeps the construction out of the measurement.
  static BigFile file;
  return file;
}

const std::vector<uint8_t> &bigPayload() {
  static std::vector<uint8_t> payload = bigFile().encode();
  return payload;
}

// Encodes the same file again in each iteration. Releasing the payload is inside the loop, so its
// cost counts too.
void BM_Encode(benchmark::State &state) {
  BigFile &big = bigFile();
  for (auto _ : state) {
    uint8_t *payload;
    uint32_t length;
    qdb_rWriteFile(&big.file, &payload, &length);
    benchmark::DoNotOptimize(payload);
    memFree(payload, "bench");
  }
  state.SetBytesProcessed(state.iterations() * bigPayload().size());
}
BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);

// Head and entities are decoded from the shared bytes into a new QdbFile each time, and freeing it
// is part of the time.
void BM_DecodeEntities(benchmark::State &state) {
  const std::vector<uint8_t> &payload = bigPayload();
  for (auto _ : state) {
    QdbFile *file;
    qdb_rReadFileHeadBytes(payload.data(), (uint32_t)payload.size(), &file);
    if (qdb_rReadFile(file)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(file->fentities);
    qdb_rFileFree(file);
  }
  state.SetBytesProcessed(state.iterations() * payload.size());
}
BENCHMARK(BM_DecodeEntities)->Unit(benchmark::kMillisecond);

void BM_DecodeAllReferences(benchmark::State &state) {
  const std::vector<uint8_t> &payload = bigPayload();
  for (auto _ : state) {
    QdbFile *file;
    qdb_rReadFileHeadBytes(payload.data(), (uint32_t)payload.size(), &file);
    QdbFReference *list;
    int32_t count;
    // The references are read with only the head decoded, without a qdb_rReadFile before.
    // Comparing the count with kReferences makes a partial read fail the benchmark instead of
    // looking fast.
    if (qdb_rReadFileRefs(file, -1, -1, &list, &count) || count != kReferences) state.SkipWithError("refs failed");
    memFree(list, "bench");
    qdb_rFileFree(file);
  }
  state.SetItemsProcessed(state.iterations() * kReferences);
}
BENCHMARK(BM_DecodeAllReferences)->Unit(benchmark::kMillisecond);

void BM_EntityRefsOneByOne(benchmark::State &state) {
  const std::vector<uint8_t> &payload = bigPayload();
  QdbFile *file;
  qdb_rReadFileHeadBytes(payload.data(), (uint32_t)payload.size(), &file);
  // Decoded once ahead of the loop, so that only the reads per entity are timed.
  qdb_rReadFile(file);
  for (auto _ : state) {
    for (int32_t i = 0; i < file->entityCount; i++) {
      QdbFReference *list;
      int32_t count;
      qdb_rReadEntityRefs(&file->fentities[i], &list, &count);
      memFree(list, "bench");
    }
  }
  qdb_rFileFree(file);
  // Counts references, not entities, so the rate can be set beside that of BM_DecodeAllReferences.
  state.SetItemsProcessed(state.iterations() * kReferences);
}
BENCHMARK(BM_EntityRefsOneByOne)->Unit(benchmark::kMillisecond);

}  // namespace
