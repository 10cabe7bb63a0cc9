// Block storage under the loads an update puts on it: replacing file records
// (release one block, store another) in a file of 10k blocks, where the
// first-fit walk dominates; and compacting a 100 MB file at the end of an
// update, which copies every used block into a new file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "qdb/store/int_codec.h"
#include "qdb/store/storage.h"

namespace {

std::string tempDir() {
  char pattern[] = "/tmp/qdbsbenchXXXXXX";
  if (!mkdtemp(pattern)) abort();
  return pattern;
}

// Header, then blocks of the given payload lengths; every odd one free when holes is set.
void writeImage(const std::string &path, const std::vector<uint32_t> &lengths, bool holes) {
  if (qdb_sDbCreate(path.c_str(), 0x100047, 4) != 0) abort();
  int fd = open(path.c_str(), O_WRONLY | O_APPEND);
  std::vector<uint8_t> block;
  for (size_t i = 0; i < lengths.size(); i++) {
    block.assign(6 + lengths[i], uint8_t('a' + i % 26));
    block[0] = holes && i % 2 ? 0 : 1;
    qdb_sIntEncode(block.data() + 1, lengths[i], 4);
    block[5] = 1;
    if (write(fd, block.data(), block.size()) != ssize_t(block.size())) abort();
  }
  close(fd);
}

void BM_StoreReleaseChurn(benchmark::State &state) {
  const int count = int(state.range(0));
  std::string dir = tempDir(), path = dir + "/churn.qdb";
  std::mt19937 random(7);
  std::uniform_int_distribution<uint32_t> size(16, 2048);
  std::vector<uint32_t> lengths(count);
  for (uint32_t &n : lengths) n = size(random);
  writeImage(path, lengths, false);
  QdbStorage *s = nullptr;
  if (qdb_sDbOpen(path.c_str(), &s) != 0 || qdb_sDbWriteBegin(s) != 0) abort();
  std::vector<QdbBlock *> blocks;
  QdbBlock **list;
  int32_t n;
  qdb_sBlockList(s, &list, &n);
  blocks.assign(list, list + n);
  std::vector<char> payload(2048, 'p');
  std::uniform_int_distribution<size_t> pick(0, blocks.size() - 1);
  for (auto _ : state) {
    size_t i = pick(random);
    qdb_sBlockRelease(blocks[i]);
    if (qdb_sBlockStore(s, payload.data(), size(random), 1, &blocks[i]) != 0) abort();
  }
  qdb_sDbThresholdSet(s, 0);
  qdb_sDbWriteEnd(s);
  qdb_sDbFileClose(s);
  unlink(path.c_str());
  rmdir(dir.c_str());
}
BENCHMARK(BM_StoreReleaseChurn)->Arg(10000);

void BM_Compaction(benchmark::State &state) {
  const uint32_t blockSize = 64 * 1024;
  const size_t blocks = size_t(state.range(0)) * 1024 * 1024 / blockSize;
  std::string dir = tempDir(), path = dir + "/compact.qdb";
  std::vector<uint32_t> lengths(blocks, blockSize);
  for (auto _ : state) {
    state.PauseTiming();
    writeImage(path, lengths, true);  // half the payload free: under the 75 % threshold
    QdbStorage *s = nullptr;
    if (qdb_sDbOpen(path.c_str(), &s) != 0 || qdb_sDbWriteBegin(s) != 0) abort();
    state.ResumeTiming();
    if (qdb_sDbCompact(s) != 0) abort();
    state.PauseTiming();
    qdb_sDbWriteEnd(s);
    qdb_sDbFileClose(s);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(blocks / 2) * blockSize);
  unlink(path.c_str());
  rmdir(dir.c_str());
}
BENCHMARK(BM_Compaction)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
