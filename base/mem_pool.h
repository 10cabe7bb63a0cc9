// Pools of equal-sized blocks for the large, long-lived holders of a run (a
// project's entities). Blocks are cut in turn from chunks of 2 MB, aligned to
// 2 MB; once a pool has filled a few chunks, its further chunks are advised for
// transparent huge pages, so that the many scattered reads of a large holder
// miss the TLB less. A small run stays on small pages and holds no more than
// it touches. A freed block is taken again by the same pool; chunks go back to
// the system when the pool is deleted. Under the address sanitizer every block
// is a block of the C library's heap, so that overruns and leaks are still seen.
#pragma once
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
