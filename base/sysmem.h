// Size-class block allocator: the system's own heap over the C library. Small
// blocks (up to 4088 bytes) come from per-class free lists carved from 64 KB
// chunks; every block has an 8-byte header whose marker catches double and
// foreign frees. Switches: "sysmem"/"trace", "mem"/"freecheck".
#pragma once
#include <cstdint>
#include <cstdio>

void *sysmemAlloc(uint32_t size);  // null when the C library has no memory
// Frees a block; with foreignAllowed set, an address without a marker is
// handed to the C library's free instead of being reported.
void sysmemFree(void *address, int foreignAllowed);
void *sysmemRealloc(void *address, uint32_t size);  // null: out of memory, old block still valid
void sysmemStatsPrint();                             // "MEM: A=.. F=.." on standard output
// The bytes requested by the blocks live now and the most live at one time.
void sysmemStatsBytes(int32_t *current, int32_t *peak);
void sysmemOutputSet(FILE *stream);                  // the trace output
