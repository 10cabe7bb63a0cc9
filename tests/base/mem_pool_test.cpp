/*
 * Checks a pool of fixed-size blocks, the variant that pools by size, and the container allocator
 * built on it. Blocks are filled with a value derived from their number and read back once all are
 * handed out, so overlapping blocks show up as wrong bytes. One test reads the process's memory
 * map to see which chunks are advised for huge pages. Expectations about reuse order and mappings
 * are dropped under AddressSanitizer.
 */
#include "base/mem_pool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in its own nested #if because a preprocessor without __has_feature could
// not parse it in the same condition.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// 2 MiB, the chunk size that the block counts and alignments below are worked out from.
constexpr uint32_t kChunk = 2u << 20;

// The flags of the mapping that holds p ("hg": advised for huge pages), from the process's own map.
std::string mappingFlags(const void *p) {
  std::ifstream smaps("/proc/self/smaps");
  const auto address = reinterpret_cast<uintptr_t>(p);
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream head(line);
    // A mapping starts with a line of the form "from-to" in hexadecimal, and the attribute lines
    // below it belong to that mapping. Lines that do not parse this way, dash included, are taken
    // as attributes.
    if (head >> std::hex >> from >> dash >> to && dash == '-') {
      // The end address is exclusive, so a pointer at the border belongs to the next mapping.
      inside = from <= address && address < to;
      continue;
    }
    if (inside && line.rfind("VmFlags:", 0) == 0) return line;
  }
  return {};
}

TEST(MemPool, BlocksOfManyChunksAreDistinctAlignedAndKeepTheirBytes) {
  // Sizes below a pointer, odd ones, one that leaves a chunk's end unused, and one larger than a chunk.
  for (uint32_t size : {1u, 13u, 312u, 4000u, kChunk + 24}) {
    SCOPED_TRACE(size);
    MemPool *pool = memPoolNew(size, "test");
    // Enough blocks for about three chunks and a few more, counting sizes below 8 as 8. For kChunk
    // + 24 the division gives 2, so nine blocks are made.
    const uint32_t count = 3 * kChunk / (size < 8 ? 8 : size) + 7;
    std::vector<unsigned char *> blocks;
    for (uint32_t i = 0; i < count; ++i) {
      auto *b = static_cast<unsigned char *>(memPoolAlloc(pool));
      ASSERT_NE(b, nullptr);
      ASSERT_EQ(reinterpret_cast<uintptr_t>(b) % 8, 0u);
      std::memset(b, static_cast<int>(i & 0xFF), size);
      blocks.push_back(b);
    }
    std::set<unsigned char *> distinct(blocks.begin(), blocks.end());
    EXPECT_EQ(distinct.size(), blocks.size());
    // Checked only after all blocks are filled, so a later block that overlaps an earlier one is
    // caught.
    for (uint32_t i = 0; i < count; ++i)
      for (uint32_t k = 0; k < size; ++k) ASSERT_EQ(blocks[i][k], i & 0xFF) << "block " << i << " byte " << k;
    for (unsigned char *b : blocks) memPoolFree(pool, b);
    memPoolDelete(pool);
  }
}

TEST(MemPool, FreedBlocksAreTakenAgainBeforeNewOnes) {
  MemPool *pool = memPoolNew(40, "test");
  void *a = memPoolAlloc(pool);
  void *b = memPoolAlloc(pool);
  memPoolFree(pool, nullptr);
  memPoolFree(pool, a);
  memPoolFree(pool, b);
  void *again1 = memPoolAlloc(pool);
  void *again2 = memPoolAlloc(pool);
  // The pool hands out the last freed block first, so freeing a, then b returns b, then a. Under
  // the sanitizer the blocks come from the C library, so only their being distinct is checked.
  if (!kSanitized) {
    EXPECT_EQ(again1, b);
    EXPECT_EQ(again2, a);
  }
  EXPECT_NE(again1, again2);
  memPoolFree(pool, again1);
  memPoolFree(pool, again2);
  memPoolDelete(pool);
  memPoolDelete(nullptr);
}

TEST(MemPool, OnlyTheChunksAfterTheFirstFewAreAdvisedForHugePages) {
  if (kSanitized) GTEST_SKIP() << "blocks are the C library's under the sanitizer";
  if (!std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled")) GTEST_SKIP() << "no huge pages in this kernel";
  // Two blocks fill a chunk exactly, so the first and last of twelve blocks lie in the first and
  // sixth chunk.
  MemPool *pool = memPoolNew(kChunk / 2, "test");
  std::vector<void *> blocks;
  for (int i = 0; i < 12; ++i) blocks.push_back(memPoolAlloc(pool));  // six chunks
  for (void *b : blocks) EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % (kChunk / 2), 0u);
  // The leading space makes the search match a whole flag's start, not letters inside another one.
  EXPECT_EQ(mappingFlags(blocks.front()).find(" hg"), std::string::npos) << mappingFlags(blocks.front());
  EXPECT_NE(mappingFlags(blocks.back()).find(" hg"), std::string::npos) << mappingFlags(blocks.back());
  for (void *b : blocks) memPoolFree(pool, b);
  memPoolDelete(pool);
}

TEST(MemPoolSized, BlocksOfEverySizeHoldTheirBytesAndGoBackBySize) {
  // Class edges, and sizes past the largest pooled one.
  const std::vector<size_t> sizes{1, 8, 9, 16, 17, 255, 256, 511, 512, 513, 4096};
  std::vector<std::pair<unsigned char *, size_t>> blocks;
  for (int round = 0; round < 3; ++round)
    for (size_t size : sizes) {
      auto *b = static_cast<unsigned char *>(memPoolAllocSized(size));
      ASSERT_NE(b, nullptr);
      ASSERT_EQ(reinterpret_cast<uintptr_t>(b) % 8, 0u);
      // Eleven sizes in three rounds make 33 blocks, so each block number fits in a byte and is
      // unique.
      std::memset(b, static_cast<int>(blocks.size()), size);
      blocks.emplace_back(b, size);
    }
  for (size_t i = 0; i < blocks.size(); ++i)
    for (size_t k = 0; k < blocks[i].second; ++k) ASSERT_EQ(blocks[i].first[k], i & 0xFF) << "block " << i;
  // The size must be the one asked for at allocation, as it is all that is passed along with the
  // pointer.
  for (auto [b, size] : blocks) memPoolFreeSized(b, size);
  memPoolFreeSized(nullptr, 8);
}

TEST(MemPoolSized, AContainerGrowingPastThePooledSizesKeepsItsElements) {
  std::vector<uint64_t, MemPoolAllocator<uint64_t>> values;
  // The vector reallocates as it grows, so its elements move through blocks of rising size up to
  // at least 8000 bytes.
  for (uint64_t i = 0; i < 1000; ++i) values.push_back(i * 7919);
  for (uint64_t i = 0; i < 1000; ++i) ASSERT_EQ(values[i], i * 7919);
  std::vector<uint64_t, MemPoolAllocator<uint64_t>> copy(values.begin(), values.begin() + 3);
  values.clear();
  // Gives the original's storage back before the copy is read, to show that the copy has its own.
  values.shrink_to_fit();
  EXPECT_EQ(copy, (std::vector<uint64_t, MemPoolAllocator<uint64_t>>{0, 7919, 15838}));
}

}  // namespace
