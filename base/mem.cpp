// Named memory. Behind the operations sit three allocators chosen once per
// process by the "mem" switches: the C library's heap (default), the
// size-class block allocator, or guarded blocks on top of the latter. Every
// operation runs in one frame: initialise, check all guarded blocks, do the
// work, check again, report out of memory, trace, stop on failure.
#include "base/mem.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/debug.h"
#include "base/process.h"
#include "base/sysmem.h"

namespace {

constexpr uint32_t kVerifySlots = 100000;
// The guards are bare bytes without a NUL; their sizes enter the pointer arithmetic and the
// comparisons through sizeof.
constexpr char kHeadGuard[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
constexpr char kTailGuard[8] = {'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'};
constexpr uint32_t kGuardBytes = sizeof kHeadGuard + sizeof kTailGuard;

// Holds the address handed to the caller, which lies past the head guard, and the size without
// guards.
struct VerifyEntry {
  char *user;
  uint32_t size;
};

bool initialised;
int verifyOn;
int traceOn;
int statsOn;
int allocSys = 1;
int stdLog;
FILE *traceOut;
VerifyEntry *verifyTable;
// Entries 0 to verifyCount - 1 are the live blocks, kept without gaps so that scans can stop at
// the count.
uint32_t verifyCount;

// Both helpers replace a null pointer, which must not reach a %s conversion.
const char *caller(const char *name) { return name ? name : "??"; }
const char *shown(const char *text) { return text ? text : "(null)"; }

void traceLine(const char *format, auto... args) { debugPrint(traceOut, format, args...); }

void mem_Init() {
  // Set before the switches are read, so that an operation started from within those calls would
  // not begin initialising again.
  initialised = true;
  debugSwitch("mem", "verify", DEBUG_BOOL, &verifyOn);
  debugSwitch("mem", "trace", DEBUG_BOOL, &traceOn);
  debugSwitch("mem", "stats", DEBUG_BOOL, &statsOn);
  // Both switch names write to the same flag.
  debugSwitch("mem", "allocsys", DEBUG_BOOL, &allocSys);
  debugSwitch("mem", "sysalloc", DEBUG_BOOL, &allocSys);
  debugSwitch("mem", "stdlog", DEBUG_BOOL, &stdLog);
  // Comes after the switches are read, so asking for stats overrides either of them.
  if (statsOn) allocSys = 0;  // the block allocator keeps the counters
  if (verifyOn) verifyTable = static_cast<VerifyEntry *>(std::calloc(kVerifySlots, sizeof(VerifyEntry)));
  if (!verifyOn && !traceOn) return;
  traceOut = debugOutputOpen("MEM", stdLog ? "log.txt" : nullptr);
  sysmemOutputSet(traceOut);
}

// --- guarded blocks -------------------------------------------------------

void writeGuards(char *user, uint32_t size) {
  std::memcpy(user - sizeof kHeadGuard, kHeadGuard, sizeof kHeadGuard);
  std::memcpy(user + size, kTailGuard, sizeof kTailGuard);
}

// True when every live guarded block still has both guards.
bool mem_VerifyCheck() {
  // Without a table there are no guarded blocks to check. Otherwise the scan covers each live
  // block and stops at the first damaged one, so its cost grows with the number of live blocks.
  if (!verifyTable) return true;
  for (uint32_t i = 0; i < verifyCount; ++i) {
    const VerifyEntry &e = verifyTable[i];
    const char *damage = nullptr;
    if (std::memcmp(e.user - sizeof kHeadGuard, kHeadGuard, sizeof kHeadGuard) != 0)
      damage = "head";
    else if (std::memcmp(e.user + e.size, kTailGuard, sizeof kTailGuard) != 0)
      damage = "tail";
    if (damage) {
      traceLine("MEM_VERIFY: corrupt %s for user allocation at x%llX\n", damage, debugAddress(e.user));
      return false;
    }
  }
  return true;
}

// The format must contain exactly one conversion, for the address.
[[noreturn]] void verifyFatal(const char *format, const void *p) {
  traceLine(format, debugAddress(p));
  sysAbort();
}

VerifyEntry *verifyFind(const void *user) {
  for (uint32_t i = 0; i < verifyCount; ++i)
    if (verifyTable[i].user == user) return &verifyTable[i];
  return nullptr;
}

// Added in 64 bits because a 32-bit sum could wrap to a tiny request. With 16 guard bytes the
// largest size that fits is 4294967279.
bool guardedSizeFits(uint32_t size) { return uint64_t{size} + kGuardBytes <= UINT32_MAX; }

void *mem_VerifyAlloc(uint32_t size) {
  // A full table stops the process: a guarded block without an entry could be neither checked nor
  // freed later.
  if (verifyCount >= kVerifySlots) {
    traceLine("MEM_VERIFY: out of internal allocation verification space (%d allocations)\n", kVerifySlots);
    sysAbort();
  }
  if (!guardedSizeFits(size)) return nullptr;
  auto *block = static_cast<char *>(sysmemAlloc(size + kGuardBytes));
  if (!block) return nullptr;
  // For a size of 10 the block has 26 bytes: the head guard at 0, the caller's data at 8 and the
  // tail guard at 18. Freeing and resizing must therefore step back 8 bytes to reach the real
  // start.
  char *user = block + sizeof kHeadGuard;
  verifyTable[verifyCount++] = {user, size};
  writeGuards(user, size);
  return user;
}

void mem_VerifyFree(void *user) {
  // An address without an entry was never handed out here or is already freed, and stops the
  // process. After the free, the last entry moves into the vacated slot, so the table does not
  // keep allocation order.
  VerifyEntry *e = verifyFind(user);
  if (!e) verifyFatal("MEM_VERIFY: unexpected (duplicate?) free of x%llX\n", user);
  sysmemFree(static_cast<char *>(user) - sizeof kHeadGuard, 0);
  *e = verifyTable[--verifyCount];
}

void *mem_VerifyRealloc(void *user, uint32_t size) {
  // Look the block up first: a block the table does not know is not ours to resize.
  VerifyEntry *e = verifyFind(user);
  if (!e) verifyFatal("MEM_VERIFY: unexpected realloc of x%llX\n", user);
  // A null return here or below leaves the entry as it was; the caller's frame then reports out of
  // memory.
  if (!guardedSizeFits(size)) return nullptr;
  auto *block = static_cast<char *>(sysmemRealloc(static_cast<char *>(user) - sizeof kHeadGuard, size + kGuardBytes));
  if (!block) return nullptr;
  char *moved = block + sizeof kHeadGuard;
  *e = {moved, size};
  // The tail guard has to be written at the new end, and the entry must carry the new address and
  // size before the frame's second check reads them.
  writeGuards(moved, size);
  return moved;
}

// --- allocator dispatch ---------------------------------------------------

void *mem_SysAlloc(uint32_t size) {
  // The C heap is tested first, so guarded blocks arise only when allocSys is off, even with
  // verify on. Allocating, resizing and freeing test the switches in the same order; a block
  // returns to the allocator it came from only if they have not changed in between.
  if (allocSys) return std::malloc(size);
  if (verifyOn) return mem_VerifyAlloc(size);
  return sysmemAlloc(size);
}

void *mem_SysRealloc(void *block, uint32_t size) {
  if (!block) return mem_SysAlloc(size);
  if (allocSys) return std::realloc(block, size);
  if (verifyOn) return mem_VerifyRealloc(block, size);
  return sysmemRealloc(block, size);
}

// foreignAllowed reaches only the block allocator; the other two branches ignore it.
void mem_SysFree(void *block, bool foreignAllowed) {
  if (allocSys)
    std::free(block);
  else if (verifyOn)
    mem_VerifyFree(block);
  else
    sysmemFree(block, foreignAllowed);
}

// --- the frame around every operation --------------------------------------

struct Frame {
  bool failed = false;

  Frame() {
    if (!initialised) mem_Init();
    // Damage found here is only remembered; the operation still runs, and finish stops the
    // process.
    if (verifyOn) failed = !mem_VerifyCheck();
  }

  // After the work: the second check, the out-of-memory report when `result`
  // is null, the trace line, and the stop on any failure.
  void finish(const void *result, uint32_t requested, const char *name, auto traceWriter) {
    // Skipped when the first check failed, so the same damage is not reported twice.
    if (verifyOn && !failed) failed = !mem_VerifyCheck();
    if (!result) {
      std::printf("Fatal Error: Out of memory\n");
      std::printf("  on memory request of %u from %s\n", requested, caller(name));
      sysmemStatsPrint();
      failed = true;
    }
    // The trace line comes before the stop, so a failing operation is still recorded.
    if (traceOn) traceWriter();
    if (failed) sysAbort();
  }

  // For operations with no allocation to report (frees).
  void finish() {
    if (verifyOn && !failed) failed = !mem_VerifyCheck();
    if (failed) sysAbort();
  }
};

void traceAlloc(const void *p, uint32_t size, const char *name) {
  traceLine("ALLOC:   x%llX (%u) -- %s\n", debugAddress(p), size, caller(name));
}

void freeBlock(void *block, const char *name, bool foreignAllowed) {
  Frame frame;
  // Traced before the allocator sees the block, so the line stands even if it then stops.
  if (block && traceOn) traceLine("FREE:    x%llX -- %s\n", debugAddress(block), caller(name));
  if (block) mem_SysFree(block, foreignAllowed);
  frame.finish();
}

// The C library's heap with neither checks nor trace, as a run without "mem" switches has it: the operations go
// straight to it. The switches are read each time, as they may be set while the program runs.
inline bool plainHeap() { return initialised && allocSys && !verifyOn && !traceOn; }

char *allocText(const char *text, uint32_t bytes, const char *name, auto traceWriter) {
  // If malloc fails here, control falls through to the frame, which tries again and reports the
  // failure. bytes counts the closing NUL and must be at least 1.
  if (plainHeap()) {
    if (auto *copy = static_cast<char *>(std::malloc(bytes))) {
      std::memcpy(copy, text, bytes - 1);
      copy[bytes - 1] = 0;
      return copy;
    }
  }
  Frame frame;
  auto *copy = static_cast<char *>(mem_SysAlloc(bytes));
  if (copy) {
    std::memcpy(copy, text, bytes - 1);
    copy[bytes - 1] = 0;
  }
  // The trace writer is handed the copy because its address is not known when the caller builds
  // the writer.
  frame.finish(copy, bytes, name, [&] { traceWriter(copy); });
  return copy;
}

uint32_t decimalDigits(uint64_t magnitude) {
  // Starts at 1 so that zero counts as one digit; 1205 is divided to 120, 12 and 1, giving 4.
  uint32_t digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits;
}

}  // namespace

void *memAlloc(uint32_t size, const char *name) {
  // Before the first operation plainHeap is false, so that one always passes through the frame,
  // which reads the switches. A failed malloc also drops into it for a second attempt and the
  // report.
  if (size && plainHeap())
    if (void *p = std::malloc(size)) return p;
  Frame frame;
  if (size == 0) {
    // An empty request is not a failure: the guards are still checked, and null is returned
    // without an out-of-memory report.
    frame.finish();
    return nullptr;
  }
  void *p = mem_SysAlloc(size);
  frame.finish(p, size, name, [&] { traceAlloc(p, size, name); });
  return p;
}

void *memAllocZero(uint32_t size, const char *name) {
  void *p = memAlloc(size, name);
  if (p) std::memset(p, 0, size);
  return p;
}

void *memAllocCopy(const void *source, uint32_t size, const char *name) {
  Frame frame;
  if (size == 0) {
    frame.finish();
    return nullptr;
  }
  void *p = mem_SysAlloc(size);
  // With a null source the block is still returned, its contents unset.
  if (p && source) std::memcpy(p, source, size);
  frame.finish(p, size, name, [&] { traceAlloc(p, size, name); });
  return p;
}

void *memRealloc(void *block, uint32_t size, const char *name) {
  // A null block makes this a plain allocation, traced as one; a size of zero makes it a free.
  if (!block) return memAlloc(size, name);
  if (size == 0) {
    memFree(block, name);
    return nullptr;
  }
  Frame frame;
  void *p = mem_SysRealloc(block, size);
  frame.finish(p, size, name, [&] {
    traceLine("REALLOC: x%llX --> x%llX (%u) -- %s\n", debugAddress(block), debugAddress(p), size, caller(name));
  });
  return p;
}

void memFree(void *block, const char *name) {
  if (plainHeap()) {
    // Null needs no test, as the C library's free accepts it.
    std::free(block);
    return;
  }
  freeBlock(block, name, false);
}

// Takes the framed path even on the plain heap, unlike memFree.
void memFreeChecked(void *block, const char *name) { freeBlock(block, name, true); }

char *memString(const char *text, const char *name) {
  if (!text) {
    Frame().finish();
    return nullptr;
  }
  const auto bytes = static_cast<uint32_t>(std::strlen(text) + 1);
  return allocText(text, bytes, name, [&](const char *copy) {
    traceLine("ALLOC_STR: x%llX (%u) [%s] -- %s\n", debugAddress(copy), bytes, text, shown(name));
  });
}

char *memStringN(const char *text, uint32_t n, const char *name) {
  if (!text) {
    Frame().finish();
    return nullptr;
  }
  Frame frame;
  const uint32_t bytes = n + 1;
  // An n of 4294967295 wraps bytes to 0; the null chosen then ends in the out-of-memory report
  // instead of a write into too small a block.
  auto *copy = static_cast<char *>(bytes ? mem_SysAlloc(bytes) : nullptr);
  if (copy) {
    std::strncpy(copy, text, n);  // stops at the text's end and fills up with NULs
    // strncpy adds no NUL when the text has n or more characters: "abcdef" with n = 3 gives "abc"
    // and needs this one.
    copy[n] = 0;
  }
  frame.finish(copy, bytes, name, [&] {
    traceLine("ALLOC_STR: x%llX (%u) [%s] -- %s\n", debugAddress(copy), bytes, copy, shown(name));
  });
  return copy;
}

char *memReallocString(void *block, const char *text, const char *name) {
  Frame frame;
  // A null text frees the block, if there is one, and returns null; a null block with a text
  // becomes a new allocation.
  if (!text) {
    if (block) mem_SysFree(block, false);
    frame.finish();
    return nullptr;
  }
  const auto bytes = static_cast<uint32_t>(std::strlen(text) + 1);
  auto *p = static_cast<char *>(mem_SysRealloc(block, bytes));
  if (p) std::memmove(p, text, bytes);
  frame.finish(p, bytes, name, [&] {
    traceLine("REALLOC_STR: x%llX (%u) [%s] -- %s\n", debugAddress(p), bytes, text, shown(name));
  });
  return p;
}

int *memInt(int value, const char *name) {
  Frame frame;
  auto *p = static_cast<int *>(mem_SysAlloc(sizeof(int)));
  if (p) *p = value;
  frame.finish(p, sizeof(int), name, [&] { traceAlloc(p, sizeof(int), name); });
  return p;
}

char *memLong(int32_t value, const char *name) {
  // Widened before negation, because the magnitude of the lowest int32_t does not fit in 32 bits.
  const uint64_t magnitude = value < 0 ? -int64_t{value} : value;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%" PRId32, value);
  // For -120 this is 3 digits, a sign and the NUL, 5 bytes in all.
  const uint32_t bytes = decimalDigits(magnitude) + (value < 0 ? 1 : 0) + 1;
  return allocText(digits, bytes, name, [&](const char *copy) {
    traceLine("ALLOC_LONG: x%llX [%" PRId32 "] -- %s\n", debugAddress(copy), value, shown(name));
  });
}

char *memULong(uint32_t value, const char *name) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%" PRIu32, value);
  const uint32_t bytes = decimalDigits(value) + 1;
  return allocText(digits, bytes, name, [&](const char *copy) {
    traceLine("ALLOC_ULONG: x%llX [%" PRIu32 "] -- %s\n", debugAddress(copy), value, shown(name));
  });
}

char *memFloat(double value, int precision, const char *name) {
  // Sized to the value: a large number or precision never overruns a fixed area.
  const int length = std::snprintf(nullptr, 0, "%.*f", precision, value);
  std::string work(static_cast<size_t>(length > 0 ? length : 0), '\0');
  std::snprintf(work.data(), work.size() + 1, "%.*f", precision, value);
  // The allocation itself is traced under the name memFloat; the caller's name appears only in the
  // line below. traceOn is current there, as memString has initialised the switches if needed.
  char *text = memString(work.c_str(), "memFloat");
  if (traceOn) traceLine("ALLOC_FLOAT: x%llX [%.*f] -- %s\n", debugAddress(text), precision, value, shown(name));
  return text;
}

void memZero(void *address, uint32_t count) {
  if (address && count) std::memset(address, 0, count);
}

void memSet(void *address, int byte, uint32_t count) {
  if (address && count) std::memset(address, byte, count);
}

int memCompare(const void *a, const void *b, uint32_t count) {
  // Returns before the pointers are read, so they may be null when count is 0.
  if (count == 0) return 0;
  return std::memcmp(a, b, count);
}

void memMove(void *destination, const void *source, uint32_t count) {
  if (destination && source && count) std::memmove(destination, source, count);
}

void memStatsPrint() {
  // This runs outside any frame, so the switches may not have been read yet.
  if (!initialised) mem_Init();
  if (statsOn) sysmemStatsPrint();
}
