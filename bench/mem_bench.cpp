// Named memory with every switch off against the C library, and churn of
// small blocks through the size-class allocator.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "base/mem.h"
#include "base/sysmem.h"

namespace {

void BM_MemAllocFree(benchmark::State &state) {
  const auto size = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    void *p = memAlloc(size, "bench");
    benchmark::DoNotOptimize(p);
    memFree(p, "bench");
  }
}
BENCHMARK(BM_MemAllocFree)->Arg(16)->Arg(256)->Arg(4096);

void BM_MallocFree(benchmark::State &state) {
  const auto size = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    void *p = std::malloc(size);
    // Makes the pointer count as used; otherwise the compiler may remove a malloc and free pair
    // whose block is not read.
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
}
BENCHMARK(BM_MallocFree)->Arg(16)->Arg(256)->Arg(4096);

// A working set of small blocks, freed and reallocated in random order.
template <void *(*Alloc)(uint32_t), void (*Free)(void *)>
void churn(benchmark::State &state) {
  // The fixed seed gives both allocators the same sequence of sizes and slots, so the two results
  // compare equal work.
  std::mt19937 random(42);
  std::uniform_int_distribution<uint32_t> size(1, 200);
  std::vector<void *> live(4096);
  // Every slot is filled before timing starts, so the loop can free whichever one it picks. The
  // set stays at 4096 blocks of 1 to 200 bytes, roughly 410 KB requested.
  for (void *&p : live) p = Alloc(size(random));
  std::uniform_int_distribution<size_t> pick(0, live.size() - 1);
  for (auto _ : state) {
    // A reference, so the new block takes the freed one's slot and the last loop frees each block
    // once.
    void *&p = live[pick(random)];
    Free(p);
    p = Alloc(size(random));
    benchmark::DoNotOptimize(p);
  }
  for (void *p : live) Free(p);
}

void *sysmemAllocBlock(uint32_t n) { return sysmemAlloc(n); }
// Fits the two-argument sysmemFree to the one-argument form churn takes.
void sysmemFreeBlock(void *p) { sysmemFree(p, 0); }
void *mallocBlock(uint32_t n) { return std::malloc(n); }
void freeBlock(void *p) { std::free(p); }

void BM_SysmemChurn(benchmark::State &state) { churn<sysmemAllocBlock, sysmemFreeBlock>(state); }
BENCHMARK(BM_SysmemChurn);

void BM_MallocChurn(benchmark::State &state) { churn<mallocBlock, freeBlock>(state); }
BENCHMARK(BM_MallocChurn);

}  // namespace
