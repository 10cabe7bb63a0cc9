#include "base/sysmem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sstream>

#include "tests/base/child_sandbox.h"

using ::testing::ExitedWithCode;
using ::testing::KilledBySignal;

namespace {

// The allocator is process-global: each case works in a forked child.

// The trace with the address that ends each line taken off.
std::string withoutAddresses(const std::string &trace) {
  std::istringstream in(trace);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    const size_t blank = line.rfind(' ');
    const bool hex = blank != std::string::npos &&
                     line.find_first_not_of("0123456789ABCDEF", blank + 1) == std::string::npos;
    out += (hex ? line.substr(0, blank) : line) + "\n";
  }
  return out;
}

// Opens the trace (as the named-memory module would hand it over) and switches it on.
void traceTo(const char *file) {
  sysmemOutputSet(std::fopen(file, "w"));
}

TEST(Sysmem, SizeClassesFromTheTrace) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter({"sysmem:trace"});
        traceTo("trace.txt");
        for (uint32_t size : {1u, 8u, 9u, 4088u, 4089u}) sysmemAlloc(size);
        ChildSandbox::leave(0);
      },
      ExitedWithCode(0), "");
  const std::string trace = box.read("trace.txt");
  // One chunk for the small blocks, then a block of each class from it; the
  // large one is taken from the C library on its own.
  EXPECT_EQ(withoutAddresses(trace),
            "SYSMEM:  Alloc (65536) to SystemAlloc\n"
            "SYSMEM:  Alloc (16) from SystemAlloc\n"
            "SYSMEM:  Alloc (16) from SystemAlloc\n"
            "SYSMEM:  Alloc (32) from SystemAlloc\n"
            "SYSMEM:  Alloc (4096) from SystemAlloc\n"
            "SYSMEM:  Alloc (4112) to SystemAlloc\n"
            "SYSMEM:  Alloc (4112) from SystemAlloc\n")
      << trace;
}

TEST(Sysmem, ReuseAndReallocation) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter({});
        struct Check {
          const char *what;
          bool ok;
        };
        auto *p10 = static_cast<char *>(sysmemAlloc(10));
        std::memcpy(p10, "0123456789", 10);
        char *p20 = static_cast<char *>(sysmemRealloc(p10, 20));
        const bool inPlace = p20 == p10;
        char *p30 = static_cast<char *>(sysmemRealloc(p20, 30));
        const bool moved = p30 != p20 && std::memcmp(p30, "0123456789", 10) == 0;
        void *c5 = sysmemAlloc(60);  // class 5
        sysmemFree(c5, 0);
        const bool reused = sysmemAlloc(70) == c5;  // also class 5
        // A class-4088 block comes back from its free list, a large one from the C library.
        void *big = sysmemAlloc(4088);
        sysmemFree(big, 0);
        const bool bigReused = sysmemAlloc(4080) == big;
        char *shrunk = static_cast<char *>(sysmemRealloc(p30, 2));
        const bool shrinkMoved = shrunk != p30 && std::memcmp(shrunk, "01", 2) == 0;
        const bool tooBig = sysmemAlloc(0x80000000u) == nullptr && sysmemRealloc(shrunk, 0xFFFFFFFFu) == nullptr;
        for (Check c : {Check{"in place", inPlace}, {"moved", moved}, {"reused", reused}, {"big reused", bigReused},
                        {"shrink", shrinkMoved}, {"too big", tooBig}})
          if (!c.ok) {
            std::fprintf(stderr, "failed: %s\n", c.what);
            ChildSandbox::leave(1);
          }
        ChildSandbox::leave(0);
      },
      ExitedWithCode(0), "");
}

TEST(Sysmem, ChunkRemainderGoesToItsFreeList) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter({"sysmem:trace"});
        traceTo("trace.txt");
        for (int i = 0; i < 15; ++i) sysmemAlloc(4088);  // 15 * 4096 bytes of the first chunk
        char *last = static_cast<char *>(sysmemAlloc(4050));  // class 254: 4064 bytes, 32 left
        sysmemAlloc(30);                                      // class 3 does not fit: new chunk
        char *fromRest = static_cast<char *>(sysmemAlloc(10));  // class 2: the 32 bytes left over
        ChildSandbox::leave(fromRest == last + 4064 ? 0 : 1);
      },
      ExitedWithCode(0), "");
  const std::string trace = box.read("trace.txt");
  EXPECT_NE(trace.find("SYSMEM:  Move SystemAlloc to Freelist [2] "), std::string::npos) << trace;
  EXPECT_NE(trace.find("SYSMEM:  Alloc from Freelist [2] "), std::string::npos) << trace;
}

TEST(SysmemDeathTest, FatalMessages) {
  struct Case {
    const char *name;
    void (*fault)(void *scratch);
    const char *message;
  };
  const Case cases[] = {
      {"double free",
       [](void *) {
         void *p = sysmemAlloc(24);
         sysmemFree(p, 0);
         sysmemFree(p, 0);
       },
       "Fatal Error: detected duplicate free of x[0-9A-F]+\n"},
      {"foreign free", [](void *scratch) { sysmemFree(scratch, 0); },
       "Fatal Error: detected unallocated or corrupted free of x[0-9A-F]+\n"},
      {"realloc of freed",
       [](void *) {
         void *p = sysmemAlloc(24);
         sysmemFree(p, 0);
         sysmemRealloc(p, 10);
       },
       "Fatal Error: detected realloc of freed item x[0-9A-F]+\n"},
      {"foreign realloc", [](void *scratch) { sysmemRealloc(scratch, 10); },
       "Fatal Error: detected realloc of unallocated or corrupted item x[0-9A-F]+\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ChildSandbox box;
    EXPECT_EXIT(
        {
          box.enter({});
          alignas(16) static char scratch[64];  // zero header: no marker at all
          c.fault(scratch + 8);
        },
        KilledBySignal(SIGABRT), c.message);
  }
}

TEST(SysmemDeathTest, FreecheckCatchesDoubleFreeAfterReuse) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter({"mem:freecheck"});
        char *p = static_cast<char *>(sysmemAlloc(40));  // class 3
        sysmemFree(p, 0);
        char *again = static_cast<char *>(sysmemAlloc(24));  // class 2: the retired block's rest
        if (again != p + 16) ChildSandbox::leave(1);
        std::memset(again, 0x55, 24);
        sysmemFree(p, 0);
      },
      KilledBySignal(SIGABRT), "Fatal Error: detected duplicate free of x[0-9A-F]+\n");
}

TEST(SysmemDeathTest, WithoutFreecheckReuseHidesTheDoubleFree) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter({});
        void *p = sysmemAlloc(40);
        sysmemFree(p, 0);
        if (sysmemAlloc(40) != p) ChildSandbox::leave(1);
        sysmemFree(p, 0);  // the block is live again under its new owner
        ChildSandbox::leave(0);
      },
      ExitedWithCode(0), "");
}

TEST(Sysmem, StatisticsLine) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter({});
        void *a = sysmemAlloc(10);
        sysmemAlloc(20);
        void *c = sysmemAlloc(30);
        a = sysmemRealloc(a, 12);  // in place: counted as a reallocation only
        c = sysmemRealloc(c, 100); // moves: neither an allocation nor a free
        sysmemFree(a, 0);
        sysmemStatsPrint();
        ChildSandbox::leave(0);
      },
      ExitedWithCode(0), "^MEM: A=3 F=1 R=2  MA=162 CA=120  CurAct=2  MaxAct=4\n$");
}

// The current and peak bytes that a measurement reads: differences, as the process allocates too.
TEST(Sysmem, CurrentAndPeakBytes) {
  int32_t current = 0, peak = 0;
  sysmemStatsBytes(&current, &peak);
  void *a = sysmemAlloc(1000);
  void *b = sysmemAlloc(500);
  sysmemFree(a, 0);
  int32_t nowCurrent = 0, nowPeak = 0;
  sysmemStatsBytes(&nowCurrent, &nowPeak);
  EXPECT_EQ(nowCurrent - current, 500);
  EXPECT_GE(nowPeak, current + 1500);
  sysmemFree(b, 0);
  sysmemStatsBytes(&nowCurrent, nullptr);
  EXPECT_EQ(nowCurrent, current);
}

}  // namespace
