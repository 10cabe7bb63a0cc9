// Benchmarks that release a large structure while the clock is stopped: the allocator merges the
// many small chunks freed there at its next large request, which would charge that release to
// the timed step. settleAllocator() makes one such request before the clock runs again (without
// handing memory back to the system, which would cost page faults later).
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>

inline void settleAllocator() {
  void *large = std::malloc(4096);
  benchmark::DoNotOptimize(large);
  std::free(large);
}
