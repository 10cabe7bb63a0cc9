// Size-class block allocator. A block is an 8-byte header {marker, requested
// size} followed by the caller's bytes, in c * 16 bytes where c = (n + 23) / 16.
// A free block keeps the freed marker in its header and the link to the next
// free block in the first 8 bytes of its body (a pointer does not fit the
// 32-bit size word).
#include "base/sysmem.h"

#include <cstdlib>
#include <cstring>

#include "base/debug.h"

namespace {

constexpr uint32_t kLive = 0x41424344;
constexpr uint32_t kFreed = 0x45464748;
constexpr uint32_t kSmallClasses = 256;
constexpr uint32_t kChunkSize = 65536;
constexpr uint64_t kLargestRequest = 0x7FFFFFFF;  // 2^31 and above is out of memory

struct Header {
  uint32_t marker;
  uint32_t size;
};
static_assert(sizeof(Header) == 8);

struct Stats {
  int32_t allocs, frees, reallocs, maxBytes, bytes, live, maxLive;
};

bool initialised;
int traceOn;
int freeCheck;
FILE *traceOut;
Header *freeLists[kSmallClasses + 1];
char *chunk;
uint32_t chunkLeft;
Stats stats;

uint32_t classOf(uint64_t size) { return static_cast<uint32_t>((size + 23) / 16); }

char *body(Header *h) { return reinterpret_cast<char *>(h) + sizeof(Header); }
Header *headerOf(void *p) { return reinterpret_cast<Header *>(static_cast<char *>(p) - sizeof(Header)); }

Header *nextFree(Header *h) {
  Header *next;
  std::memcpy(&next, body(h), sizeof next);
  return next;
}

void trace(const char *format, auto... args) {
  if (traceOn) debugPrint(traceOut, format, args...);
}

void traceNextFree(Header *next) {
  if (next)
    trace(" -- next free is %llX\n", debugAddress(next));
  else
    trace(" -- next free is NULL\n");
}

// Puts a free block of class c in front of its list; the caller traces the reason.
void pushFree(Header *h, uint32_t c) {
  h->marker = kFreed;
  Header *next = freeLists[c];
  std::memcpy(body(h), &next, sizeof next);
  freeLists[c] = h;
}

[[noreturn]] void fatal(const char *format, void *p) {
  debugFatal(format, debugAddress(p));
}

void sysmem_Init() {
  initialised = true;
  debugSwitch("sysmem", "trace", DEBUG_BOOL, &traceOn);
  debugSwitch("mem", "freecheck", DEBUG_BOOL, &freeCheck);
  if (traceOn && !traceOut) traceOut = debugOutputOpen("SYSMEM", nullptr);
}

Header *sysmem_SystemAlloc(uint32_t c) {
  const uint32_t bytes = c * 16;
  if (c > kSmallClasses) {
    void *p = std::malloc(bytes);
    if (p) trace("SYSMEM:  Alloc (%d) to SystemAlloc %llX\n", bytes, debugAddress(p));
    return static_cast<Header *>(p);
  }
  if (chunkLeft < bytes && chunkLeft > 0) {
    auto *rest = reinterpret_cast<Header *>(chunk);
    const uint32_t restClass = chunkLeft / 16;
    pushFree(rest, restClass);
    trace("SYSMEM:  Move SystemAlloc to Freelist [%d] %llX", restClass, debugAddress(rest));
    traceNextFree(nextFree(rest));
    chunkLeft = 0;
  }
  if (chunkLeft == 0) {
    chunk = static_cast<char *>(std::malloc(kChunkSize));
    if (!chunk) return nullptr;
    chunkLeft = kChunkSize;
    trace("SYSMEM:  Alloc (%d) to SystemAlloc %llX\n", kChunkSize, debugAddress(chunk));
  }
  auto *h = reinterpret_cast<Header *>(chunk);
  chunk += bytes;
  chunkLeft -= bytes;
  return h;
}

void countAlloc(uint32_t size) {
  ++stats.allocs;
  ++stats.live;
  stats.bytes += static_cast<int32_t>(size);
  if (stats.bytes > stats.maxBytes) stats.maxBytes = stats.bytes;
  if (stats.live > stats.maxLive) stats.maxLive = stats.live;
}

}  // namespace

void *sysmemAlloc(uint32_t size) {
  if (!initialised) sysmem_Init();
  if (size > kLargestRequest) return nullptr;
  const uint32_t c = classOf(size);
  countAlloc(size);
  Header *h;
  if (c <= kSmallClasses && freeLists[c]) {
    h = freeLists[c];
    freeLists[c] = nextFree(h);
    trace("SYSMEM:  Alloc from Freelist [%d] %llX", c, debugAddress(h));
    traceNextFree(freeLists[c]);
  } else {
    h = sysmem_SystemAlloc(c);
    if (!h) return nullptr;
    trace("SYSMEM:  Alloc (%d) from SystemAlloc %llX\n", c * 16, debugAddress(h));
  }
  h->marker = kLive;
  h->size = size;
  return body(h);
}

void sysmemFree(void *address, int foreignAllowed) {
  if (!initialised) sysmem_Init();
  if (!address) return;
  ++stats.frees;
  Header *h = headerOf(address);
  if (h->marker == kFreed) fatal("Fatal Error: detected duplicate free of x%llX\n", address);
  if (h->marker != kLive) {
    if (foreignAllowed) {
      std::free(address);
      return;
    }
    fatal("Fatal Error: detected unallocated or corrupted free of x%llX\n", address);
  }
  --stats.live;
  h->marker = kFreed;
  const uint32_t c = classOf(h->size);
  stats.bytes -= static_cast<int32_t>(h->size);
  if (c > kSmallClasses) {
    trace("SYSMEM:  Free to system %llX\n", debugAddress(h));
    if (!freeCheck) std::free(h);  // with freecheck the block stays marked freed for good
    return;
  }
  Header *target = h;
  uint32_t targetClass = c;
  if (freeCheck) {
    // Retire the header and first 8 bytes so the freed marker stays in place
    // and a later free of this address is still caught.
    if (c == 1) return;
    target = reinterpret_cast<Header *>(reinterpret_cast<char *>(h) + 16);
    targetClass = c - 1;
  }
  pushFree(target, targetClass);
  trace("SYSMEM:  Free to Freelist [%d] %llX", targetClass, debugAddress(target));
  traceNextFree(nextFree(target));
}

void *sysmemRealloc(void *address, uint32_t size) {
  if (!initialised) sysmem_Init();
  if (!address) return sysmemAlloc(size);
  ++stats.reallocs;
  Header *h = headerOf(address);
  if (h->marker == kFreed) fatal("Fatal Error: detected realloc of freed item x%llX\n", address);
  if (h->marker != kLive) fatal("Fatal Error: detected realloc of unallocated or corrupted item x%llX\n", address);
  if (size > kLargestRequest) return nullptr;
  const uint32_t oldSize = h->size;
  const uint32_t c = classOf(oldSize);
  if (c <= kSmallClasses && classOf(size) == c) {
    h->size = size;
    stats.bytes += static_cast<int32_t>(size) - static_cast<int32_t>(oldSize);
    if (stats.bytes > stats.maxBytes) stats.maxBytes = stats.bytes;
    return address;
  }
  // A moving reallocation counts as neither an allocation nor a free.
  --stats.allocs;
  --stats.frees;
  void *moved = sysmemAlloc(size);
  if (!moved) {
    ++stats.frees;
    return nullptr;
  }
  std::memcpy(moved, address, oldSize < size ? oldSize : size);
  sysmemFree(address, 0);
  return moved;
}

void sysmemStatsPrint() {
  std::printf("MEM: A=%d F=%d R=%d  MA=%d CA=%d  CurAct=%d  MaxAct=%d\n", stats.allocs, stats.frees,
              stats.reallocs, stats.maxBytes, stats.bytes, stats.live, stats.maxLive);
  std::fflush(stdout);
}

void sysmemStatsBytes(int32_t *current, int32_t *peak) {
  if (current) *current = stats.bytes;
  if (peak) *peak = stats.maxBytes;
}

void sysmemOutputSet(FILE *stream) { traceOut = stream; }
