// Pools of equal-sized blocks for the large, long-lived holders of a run (a
// project's entities). Blocks are cut in turn from chunks of 2 MB, aligned to
// 2 MB; once a pool has filled a few chunks, its further chunks are advised for
// transparent huge pages, so that the many scattered reads of a large holder
// miss the TLB less. A small run stays on small pages and holds no more than
// it touches. A freed block is taken again by the same pool; chunks go back to
// the system when the pool is deleted. Under the address sanitizer every block
// is a block of the C library's heap, so that overruns and leaks are still seen.
// A pool, and the shared pools of the sized blocks, serve one thread at a time.
#pragma once
#include <cstddef>
#include <cstdint>

struct MemPool;

// Blocks of blockSize bytes (at least a pointer's size), aligned for pointers and
// 8-byte numbers; name is shown when memory runs out.
MemPool *memPoolNew(uint32_t blockSize, const char *name);
void *memPoolAlloc(MemPool *pool);             // uninitialised; running out of memory is fatal
void memPoolFree(MemPool *pool, void *block);  // null is ignored
// Frees the pool with its chunks. Blocks not freed before go with them; under
// the sanitizer they stay and are reported as leaks.
void memPoolDelete(MemPool *pool);

// Blocks for the standard containers of a large holder (the rings of a name
// table): sizes up to kMemPoolSizedLargest come from pools of power-of-two
// sizes shared by every such container, larger ones from the C++ heap. A block
// is given back with the size it was asked for.
inline constexpr size_t kMemPoolSizedLargest = 512;
void *memPoolAllocSized(size_t bytes);
void memPoolFreeSized(void *block, size_t bytes);

template <class T>
struct MemPoolAllocator {
  static_assert(alignof(T) <= 8, "pool blocks are aligned for 8 bytes");
  using value_type = T;
  MemPoolAllocator() = default;
  template <class U>
  MemPoolAllocator(const MemPoolAllocator<U> &) {}
  T *allocate(size_t n) { return static_cast<T *>(memPoolAllocSized(n * sizeof(T))); }
  void deallocate(T *p, size_t n) { memPoolFreeSized(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const MemPoolAllocator<U> &) const { return true; }
};
