// Benchmarks that release a large structure while the clock is stopped: the allocator merges the
// many small chunks freed there at its next large request, which would charge that release to
// the timed step. settleAllocator() makes one such request before the clock runs again (without
// handing memory back to the system, which would cost page faults later). Called before the next
// round's structure is built, it also lays that structure out as the first round's was, instead
// of scattering it over the previous round's freed chunks.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>

inline void settleAllocator() {
  void *large = std::malloc(4096);
  benchmark::DoNotOptimize(large);
  std::free(large);
}
