// Named memory: every allocation, resize, string copy and free carries the
// calling operation's name, used in trace lines and in the out-of-memory report.
// Running out of memory is fatal (sysAbort); null comes back only for size 0 or
// a null text. Switches of module "mem": verify, trace, stats, allocsys
// (alias sysalloc), stdlog.
#pragma once
#include <cstdint>

void *memAlloc(uint32_t size, const char *name);
void *memAllocZero(uint32_t size, const char *name);
void *memAllocCopy(const void *source, uint32_t size, const char *name);
void *memRealloc(void *block, uint32_t size, const char *name);  // null block allocates, size 0 frees
void memFree(void *block, const char *name);
// memFree, except that under the block allocator a block without its markers
// goes to the C library's free instead of being reported.
void memFreeChecked(void *block, const char *name);

char *memString(const char *text, const char *name);              // null text gives null
char *memStringN(const char *text, uint32_t n, const char *name); // n chars (fewer if shorter) + NUL
char *memReallocString(void *block, const char *text, const char *name);  // null text frees

int *memInt(int value, const char *name);                // 4-byte block holding the value
char *memLong(int32_t value, const char *name);          // decimal text, sized exactly
char *memULong(uint32_t value, const char *name);
char *memFloat(double value, int precision, const char *name);  // "%.*f"

void memZero(void *address, uint32_t count);
void memSet(void *address, int byte, uint32_t count);
int memCompare(const void *a, const void *b, uint32_t count);
void memMove(void *destination, const void *source, uint32_t count);  // overlap-safe

void memStatsPrint();  // the block allocator's statistics line, when "stats" is on
