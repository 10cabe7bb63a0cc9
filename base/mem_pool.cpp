// Pools of equal-sized blocks over 2 MB chunks of their own.
#include "base/mem_pool.h"

#include <sys/mman.h>

#include <bit>
#include <cstdlib>
#include <new>
#include <vector>

#include "base/mem.h"

#if defined(__SANITIZE_ADDRESS__)
#define MEM_POOL_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MEM_POOL_PLAIN 1
#endif
#endif
#ifndef MEM_POOL_PLAIN
#define MEM_POOL_PLAIN 0
#endif

namespace {

constexpr uintptr_t kChunkBytes = uintptr_t{2} << 20;  // a huge page
// Chunks a pool fills on small pages first: with huge pages a chunk is resident whole from its first use,
// which a small run would pay for in memory and not win back in time.
constexpr uint32_t kSmallPageChunks = 4;

struct FreeBlock {
  FreeBlock *next;
};

struct Chunk {
  void *start;
  bool mapped;  // else from the C library's heap
};

}  // namespace

struct MemPool {
  uint32_t blockSize;
  const char *name;
  FreeBlock *freeList = nullptr;
  char *cursor = nullptr;  // the newest chunk's unused part
  char *end = nullptr;
  std::vector<Chunk> chunks;
};

namespace {

// A chunk aligned to its size, so that the kernel can back it by one huge page.
void *mapChunk() {
  void *area = mmap(nullptr, 2 * kChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return nullptr;
  const auto base = reinterpret_cast<uintptr_t>(area);
  const uintptr_t start = (base + kChunkBytes - 1) & ~(kChunkBytes - 1);
  if (start > base) munmap(area, start - base);
  const uintptr_t tail = base + 2 * kChunkBytes - (start + kChunkBytes);
  if (tail) munmap(reinterpret_cast<void *>(start + kChunkBytes), tail);
  return reinterpret_cast<void *>(start);
}

void addChunk(MemPool *pool) {
  Chunk chunk{mapChunk(), true};
  if (!chunk.start) chunk = {memAlloc(kChunkBytes, pool->name), false};  // reports running out of memory
#ifdef MADV_HUGEPAGE
  if (chunk.mapped && pool->chunks.size() >= kSmallPageChunks) madvise(chunk.start, kChunkBytes, MADV_HUGEPAGE);
#endif
  pool->chunks.push_back(chunk);
  pool->cursor = static_cast<char *>(chunk.start);
  pool->end = pool->cursor + kChunkBytes;
}

// Blocks larger than a chunk are the C library's: a chunk holds at least one block.
bool plainBlocks(const MemPool *pool) { return MEM_POOL_PLAIN || pool->blockSize > kChunkBytes; }

}  // namespace

MemPool *memPoolNew(uint32_t blockSize, const char *name) {
  auto *pool = new MemPool;
  const uint32_t least = blockSize < sizeof(FreeBlock) ? sizeof(FreeBlock) : blockSize;
  pool->blockSize = (least + 7) & ~uint32_t{7};
  pool->name = name;
  return pool;
}

void *memPoolAlloc(MemPool *pool) {
  if (plainBlocks(pool)) return memAlloc(pool->blockSize, pool->name);
  if (FreeBlock *block = pool->freeList) {
    pool->freeList = block->next;
    return block;
  }
  if (static_cast<uintptr_t>(pool->end - pool->cursor) < pool->blockSize) addChunk(pool);
  void *block = pool->cursor;
  pool->cursor += pool->blockSize;
  return block;
}

void memPoolFree(MemPool *pool, void *block) {
  if (!block) return;
  if (plainBlocks(pool)) {
    memFree(block, pool->name);
    return;
  }
  auto *freed = static_cast<FreeBlock *>(block);
  freed->next = pool->freeList;
  pool->freeList = freed;
}

void memPoolDelete(MemPool *pool) {
  if (!pool) return;
  for (const Chunk &chunk : pool->chunks) {
    if (chunk.mapped)
      munmap(chunk.start, kChunkBytes);
    else
      memFree(chunk.start, pool->name);
  }
  delete pool;
}

namespace {

constexpr size_t kSizedClasses = std::bit_width(kMemPoolSizedLargest) - 3;  // 8, 16, ... the largest

size_t sizedClass(size_t bytes) { return bytes <= 8 ? 0 : std::bit_width(bytes - 1) - 3; }

MemPool *sizedPool(size_t c) {
  static MemPool *pools[kSizedClasses];
  if (!pools[c]) pools[c] = memPoolNew(uint32_t{8} << c, "pool");
  return pools[c];
}

}  // namespace

void *memPoolAllocSized(size_t bytes) {
  if (bytes > kMemPoolSizedLargest) return ::operator new(bytes);
  return memPoolAlloc(sizedPool(sizedClass(bytes)));
}

void memPoolFreeSized(void *block, size_t bytes) {
  if (!block) return;
  if (bytes > kMemPoolSizedLargest) {
    ::operator delete(block);
    return;
  }
  memPoolFree(sizedPool(sizedClass(bytes)), block);
}
