/*
 * Runs allocator calls mostly in death-test children and judges them from outside, by exit status,
 * stderr text and the log left behind. The usual path is to create a ChildSandbox in the parent,
 * call enter() in the child with the switches before the first mem call, note() the addresses of
 * interest, and end with leave() or an abort. The parent then reads the addresses and the log back
 * through the same box. Nonzero leave() codes differ within a body, so the status tells which
 * check failed.
 */
#include "base/mem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include "base/sysmem.h"
#include "tests/base/child_sandbox.h"

using ::testing::ExitedWithCode;
using ::testing::KilledBySignal;

namespace {

// Every case runs its mem calls in a forked child: the module binds its
// switches once per process.

TEST(MemTrace, LinesOfEveryOperation) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter({"mem:trace", "mem:stdlog"});
        void *a = memAlloc(10, "tA");
        box.note(a);
        if (memAlloc(0, "tZero") != nullptr) ChildSandbox::leave(2);
        memFree(nullptr, "tNull");
        void *b = memRealloc(nullptr, 7, "tR");
        box.note(b);
        void *b2 = memRealloc(b, 100, "tR2");
        box.note(b2);
        if (memRealloc(b2, 0, "tR0") != nullptr) ChildSandbox::leave(3);
        char *s = memString("hey", "tS");
        box.note(s);
        char *n = memStringN("hello", 3, "tN");
        box.note(n);
        char *l = memLong(-10, "tL");
        box.note(l);
        char *u = memULong(4294967295u, "tU");
        box.note(u);
        char *f = memFloat(3.14159, 2, "tF");
        box.note(f);
        int *i = memInt(42, "tI");
        box.note(i);
        char *rs = memReallocString(nullptr, "abc", "tRS");
        box.note(rs);
        if (memReallocString(nullptr, nullptr, "tRSnull") != nullptr) ChildSandbox::leave(4);
        if (memString(nullptr, "tSnull") || memStringN(nullptr, 3, "tSNnull")) ChildSandbox::leave(5);
        memFree(a, nullptr);
        ChildSandbox::leave(0);
      },
      ExitedWithCode(0), "");
  const auto v = box.values();
  ASSERT_EQ(v.size(), 10u);
  const std::string expected = "ALLOC:   " + hexAddress(v[0]) + " (10) -- tA\n" +
                               "ALLOC:   " + hexAddress(v[1]) + " (7) -- tR\n" +
                               "REALLOC: " + hexAddress(v[1]) + " --> " + hexAddress(v[2]) + " (100) -- tR2\n" +
                               "FREE:    " + hexAddress(v[2]) + " -- tR0\n" +
                               "ALLOC_STR: " + hexAddress(v[3]) + " (4) [hey] -- tS\n" +
                               "ALLOC_STR: " + hexAddress(v[4]) + " (4) [hel] -- tN\n" +
                               "ALLOC_LONG: " + hexAddress(v[5]) + " [-10] -- tL\n" +
                               "ALLOC_ULONG: " + hexAddress(v[6]) + " [4294967295] -- tU\n" +
                               "ALLOC_STR: " + hexAddress(v[7]) + " (5) [3.14] -- memFloat\n" +
                               "ALLOC_FLOAT: " + hexAddress(v[7]) + " [3.14] -- tF\n" +
                               "ALLOC:   " + hexAddress(v[8]) + " (4) -- tI\n" +
                               "REALLOC_STR: " + hexAddress(v[9]) + " (4) [abc] -- tRS\n" +
                               "FREE:    " + hexAddress(v[0]) + " -- ??\n";
  EXPECT_EQ(box.read("log.txt"), expected);
}

TEST(MemTrace, NoTraceFileWithoutSwitches) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter({});
        memFree(memAlloc(8, "x"), "x");
        ChildSandbox::leave(0);
      },
      ExitedWithCode(0), "");
  EXPECT_EQ(box.read("log.txt"), "");
}

// The texts and block sizes of the copying operations under the block
// allocator, whose header holds the requested size just in front of the
// block; exits nonzero on a mismatch.
void checkTextsAndSizes() {
  // Reads the 32-bit word in front of the block, which holds the size only under mem:allocsys=off,
  // so the caller must enter the sandbox with that switch first.
  auto sizeOf = [](const void *p) { return reinterpret_cast<const uint32_t *>(p)[-1]; };
  struct Case {
    char *text;
    const char *expected;
    // Normally the text length plus terminator: "-2147483648" has 11 characters, so 12. memStringN
    // reserves by its limit instead, so ("hi", 5) holds "hi" in a block of 6. memFloat(-0.5, 0)
    // rounds to zero but keeps the sign, giving "-0" and 3.
    uint32_t size;
  } cases[] = {
      {memLong(-10, "t"), "-10", 4},
      {memLong(0, "t"), "0", 2},
      {memLong(INT32_MIN, "t"), "-2147483648", 12},
      {memULong(4294967295u, "t"), "4294967295", 11},
      {memStringN("hi", 0, "t"), "", 1},
      {memStringN("hi", 5, "t"), "hi", 6},
      {memString("", "t"), "", 1},
      {memFloat(-0.5, 0, "t"), "-0", 3},
      {memFloat(2.0, 3, "t"), "2.000", 6},
  };
  for (const Case &c : cases)
    if (std::strcmp(c.text, c.expected) != 0 || sizeOf(c.text) != c.size) {
      std::fprintf(stderr, "bad [%s] size %u, expected [%s] %u\n", c.text, sizeOf(c.text), c.expected, c.size);
      ChildSandbox::leave(1);
    }
  // A value far wider than any fixed work area.
  char *wide = memFloat(1e300, 20, "t");
  // 1e300 prints 301 digits before the point; the point and 20 decimals add 21, making 322
  // characters.
  if (std::strlen(wide) != 301 + 21) ChildSandbox::leave(2);
  int *i = memInt(-7, "t");
  if (*i != -7 || sizeOf(i) != 4) ChildSandbox::leave(3);
  auto *z = static_cast<unsigned char *>(memAllocZero(33, "t"));
  for (int k = 0; k < 33; ++k)
    if (z[k]) ChildSandbox::leave(4);
  const char src[] = "copy me";
  if (std::memcmp(memAllocCopy(src, sizeof src, "t"), src, sizeof src) != 0) ChildSandbox::leave(5);
  if (memAllocCopy(src, 0, "t") != nullptr) ChildSandbox::leave(6);
  char *grown = memReallocString(memString("ab", "t"), "a longer text", "t");
  if (std::strcmp(grown, "a longer text") != 0) ChildSandbox::leave(7);
  ChildSandbox::leave(0);
}

TEST(MemTexts, ContentsAndExactSizes) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter({"mem:allocsys=off"});
        checkTextsAndSizes();
      },
      ExitedWithCode(0), "");
}

TEST(MemRaw, MoveCompareSet) {
  char buf[] = "abcdefgh";
  // The ranges share bytes 2 to 4. A forward copy would overwrite 'c' before reading it and yield
  // "abababah".
  memMove(buf + 2, buf, 5);  // destination above the source: copied backwards
  EXPECT_STREQ(buf, "ababcdeh");
  memMove(buf, buf + 2, 5);
  EXPECT_STREQ(buf, "abcdedeh");
  memMove(nullptr, buf, 3);
  memMove(buf, nullptr, 3);
  EXPECT_STREQ(buf, "abcdedeh");
  EXPECT_LT(memCompare("abc", "abd", 3), 0);
  EXPECT_EQ(memCompare("abc", "abd", 2), 0);
  // Bytes compare as unsigned: 0xff counts as 255, where a signed char would make it -1.
  EXPECT_GT(memCompare("\xff", "\x01", 1), 0);
  memSet(buf, 'z', 3);
  EXPECT_STREQ(buf, "zzzdedeh");
  memZero(buf + 4, 4);
  EXPECT_STREQ(buf, "zzzd");
}

// --- guarded blocks ---------------------------------------------------------

constexpr std::initializer_list<const char *> kGuarded = {"mem:verify", "mem:stdlog", "mem:allocsys=off"};

// Index 8 is the first byte past an 8-byte block. The write itself goes unnoticed; the following
// memAlloc finds the damage, logs the address and aborts. The address is noted before the damage
// because the child does not survive that call.
TEST(MemVerifyDeathTest, ByteWrittenPastBlockIsCaughtByTheNextOperation) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter(kGuarded);
        auto *p = static_cast<char *>(memAlloc(8, "victim"));
        box.note(p);
        p[8] = 'X';
        memAlloc(4, "next");
      },
      KilledBySignal(SIGABRT), "");
  const auto v = box.values();
  ASSERT_EQ(v.size(), 1u);
  const std::string log = box.read("log.txt");
  EXPECT_NE(log.find("MEM_VERIFY: corrupt tail for user allocation at " + hexAddress(v[0]) + "\n"), std::string::npos)
      << log;
  // Without the trace switch the log holds only the verification line.
  EXPECT_EQ(log.find("ALLOC:"), std::string::npos);
}

TEST(MemVerifyDeathTest, ByteWrittenBeforeBlockIsACorruptHead) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter({"mem:verify", "mem:stdlog", "mem:allocsys=off", "mem:trace"});
        auto *p = static_cast<char *>(memAlloc(8, "victim"));
        box.note(p);
        p[-1] = 'X';
        memFree(memAlloc(4, "next"), "next");
      },
      KilledBySignal(SIGABRT), "");
  const auto v = box.values();
  ASSERT_EQ(v.size(), 1u);
  const std::string log = box.read("log.txt");
  // The position is kept so that the next search starts there and proves that the trace line
  // follows the corruption line.
  const size_t corrupt = log.find("MEM_VERIFY: corrupt head for user allocation at " + hexAddress(v[0]) + "\n");
  ASSERT_NE(corrupt, std::string::npos) << log;
  // The failing operation writes its trace line before it stops.
  EXPECT_NE(log.find("-- next\n", corrupt), std::string::npos) << log;
  EXPECT_EQ(log.find("FREE:"), std::string::npos) << log;
}

TEST(MemVerifyDeathTest, DoubleFree) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter(kGuarded);
        void *p = memAlloc(16, "twice");
        box.note(p);
        memFree(p, "first");
        memFree(p, "second");
      },
      KilledBySignal(SIGABRT), "");
  const auto v = box.values();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_NE(box.read("log.txt").find("MEM_VERIFY: unexpected (duplicate?) free of " + hexAddress(v[0]) + "\n"),
            std::string::npos);
}

// Block i is filled to its last byte, right up to the tail guard. Even-numbered blocks then grow
// to 3 * i + 50 bytes, while odd ones are freed at their first size.
TEST(MemVerify, HealthyBlocksSurviveReallocAndFree) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter(kGuarded);
        char *blocks[50];
        for (int i = 0; i < 50; ++i) {
          blocks[i] = static_cast<char *>(memAlloc(i + 1, "fill"));
          std::memset(blocks[i], 'a' + i % 26, i + 1);
        }
        for (int i = 0; i < 50; i += 2) blocks[i] = static_cast<char *>(memRealloc(blocks[i], 3 * i + 50, "grow"));
        for (int i = 0; i < 50; ++i) memFree(blocks[i], "empty");
        ChildSandbox::leave(0);
      },
      ExitedWithCode(0), "");
  EXPECT_EQ(box.read("log.txt").find("MEM_VERIFY"), std::string::npos);
}

// --- out of memory and statistics --------------------------------------------

TEST(MemDeathTest, OutOfMemoryIsFatal) {
  ChildSandbox box;
  // The request for 2^31 bytes fails without being counted, so every figure is 0. The statistics
  // line follows the error although mem:stats is not set.
  EXPECT_EXIT(
      {
        box.enter({"mem:allocsys=off"});
        memAlloc(0x80000000u, "huge");
      },
      KilledBySignal(SIGABRT),
      "Fatal Error: Out of memory\n  on memory request of 2147483648 from huge\nMEM: A=0 F=0 R=0  MA=0 CA=0  "
      "CurAct=0  MaxAct=0\n");
}

// 0xFFFFFFF0 is 16 below 2^32, so adding 16 or more bytes of overhead in 32-bit arithmetic would
// wrap to a tiny size. The request must fail instead, with its original size in the message.
TEST(MemDeathTest, OutOfMemoryUnderVerifyStillStops) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter(kGuarded);
        memFree(memAlloc(10, "fine"), "fine");
        memRealloc(memAlloc(10, "small"), 0xFFFFFFF0u, "huge");
      },
      KilledBySignal(SIGABRT), "on memory request of 4294967280 from huge");
}

#if defined(__SANITIZE_ADDRESS__)
TEST(MemDeathTest, OutOfMemoryFromTheCHeap) {
  // Only the sanitizer's allocator can be made to refuse a request; its
  // options are read at start-up, so the child is a fresh process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Set in the parent because the new process inherits it. The 64 MB limit lies below the 256 MB
  // request, and the first option makes the allocator return null instead of stopping the process
  // itself.
  setenv("ASAN_OPTIONS", "allocator_may_return_null=1:max_allocation_size_mb=64", 1);
  // dup2 sends stdout to stderr, since a death test matches only stderr.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        memAlloc(0x10000000u, "tooBig");
      },
      KilledBySignal(SIGABRT), "Fatal Error: Out of memory\n  on memory request of 268435456 from tooBig\n");
  unsetenv("ASAN_OPTIONS");
  GTEST_FLAG_SET(death_test_style, "fast");
}
#endif

// MA sums all requests, 10 + 20 + 30 = 60, and CA drops by the freed 20 to 40. CurAct is 3 - 1 =
// 2, while MaxAct keeps the peak of 3. The anchors reject any other output.
TEST(MemStats, LineAfterThreeAllocationsAndOneFree) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        // stats forces the block allocator even against an explicit allocsys.
        box.enter({"mem:stats", "mem:allocsys=on"});
        void *a = memAlloc(10, "a");
        void *b = memAlloc(20, "b");
        memAlloc(30, "c");
        memFree(b, "b");
        (void)a;
        memStatsPrint();
        ChildSandbox::leave(0);
      },
      ExitedWithCode(0), "^MEM: A=3 F=1 R=0  MA=60 CA=40  CurAct=2  MaxAct=3\n$");
}

TEST(MemStats, NothingPrintedWithoutTheSwitch) {
  ChildSandbox box;
  EXPECT_EXIT(
      {
        box.enter({});
        memStatsPrint();
        ChildSandbox::leave(0);
      },
      ExitedWithCode(0), "^$");
}

}  // namespace
