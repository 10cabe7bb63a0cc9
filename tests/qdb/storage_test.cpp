#include "qdb/store/disk.h"
#include "qdb/store/int_codec.h"
#include "qdb/store/storage.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/debug.h"
#include "qdb/store/status.h"
#include "tests/base/test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A block of a hand-built file: payload of len bytes of fill.
struct B {
  int used;
  uint32_t len;
  int type;
  char fill;
};

void put4(Bytes &v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; i++) v[at + i] = uint8_t(x >> (24 - 8 * i));
}

Bytes header(int threshold = 75, uint32_t counter = 0, int languageByte = 19, uint32_t flags = 0) {
  Bytes h(32, 0);
  memcpy(h.data(), "qdb2", 4);
  put4(h, 4, 0x100047);
  h[8] = uint8_t(languageByte);
  h[13] = uint8_t(threshold);
  put4(h, 14, flags);
  put4(h, 18, counter);
  return h;
}

Bytes image(const std::vector<B> &blocks, int threshold = 75) {
  Bytes v = header(threshold);
  for (const B &b : blocks) {
    size_t at = v.size();
    v.resize(at + 6 + b.len, uint8_t(b.fill));
    v[at] = uint8_t(b.used);
    put4(v, at + 1, b.len);
    v[at + 5] = uint8_t(b.type);
  }
  return v;
}

uint32_t counterOf(const Bytes &v) { return uint32_t(v[18]) << 24 | v[19] << 16 | v[20] << 8 | v[21]; }

Bytes noCounter(Bytes v) {
  if (v.size() >= 22) put4(v, 18, 0);
  return v;
}

Bytes readAll(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string &path, const Bytes &v) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(v.data()), std::streamsize(v.size()));
}

// The block types of file records, which the file table tells the storage.
constexpr uint32_t kRecordTypes = 1u << QDB_S_BLOCK_FILE_RECORD | 1u << QDB_S_BLOCK_ALTERNATE_FILE_RECORD;

class Storage : public ::testing::Test {
 protected:
  void TearDown() override {
    if (s) qdb_sDbFileClose(s);
  }
  std::vector<std::string> entries() {
    std::vector<std::string> names;
    DIR *d = opendir(dir.c_str());
    while (struct dirent *e = readdir(d))
      if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) names.push_back(e->d_name);
    closedir(d);
    return names;
  }
  // Writes the image, opens it (types 1 and 4 hold file records, as above) and begins a write.
  void openWriting(const Bytes &v) {
    writeAll(path, v);
    ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
    qdb_sDbRecordTypesSet(s, kRecordTypes);
    ASSERT_EQ(qdb_sDbWriteBegin(s), QDB_OK);
  }
  QdbBlock *block(int index) {
    QdbBlock *b = s->last->next;
    while (index-- > 0) b = b->next;
    return b;
  }
  TempDir temp;
  std::string dir = temp.path(), path = dir + "/test.qdb";
  QdbStorage *s = nullptr;
};

TEST_F(Storage, CreateWritesTheHeaderAndLanguagesReadBack) {
  struct Case {
    int code, byte, readBack;
  } cases[] = {{1, 65, 1}, {2, 66, 2}, {3, 19, 4}, {4, 19, 4}, {5, 33, 5}, {6, 34, 6},
               {7, 35, 7}, {8, 128, 8}, {9, 129, 9}, {10, 130, 10}, {0, 0, 0}, {11, 0, 0}};
  for (const Case &c : cases) {
    ASSERT_EQ(qdb_sDbCreate(path.c_str(), 0x100047, c.code), QDB_OK);
    EXPECT_EQ(readAll(path), header(75, 0, c.byte)) << c.code;
    QdbStorage *r = nullptr;
    ASSERT_EQ(qdb_sDbOpen(path.c_str(), &r), QDB_OK);
    EXPECT_EQ(qdb_sDbLanguage(r), c.readBack) << c.code;
    EXPECT_EQ(qdb_sDbThreshold(r), 75);
    EXPECT_EQ(qdb_sDbIsML(r), 0);
    qdb_sDbFileClose(r);
  }
  ASSERT_EQ(qdb_sDbCreateML(path.c_str(), 0x100113, 2 | 8 | 64), QDB_OK);
  Bytes ml = header(75, 0, 0, 10);
  put4(ml, 4, 0x100113);
  EXPECT_EQ(readAll(path), ml);
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
  EXPECT_EQ(qdb_sDbIsML(s), 1);
  EXPECT_EQ(qdb_sDbLanguageFlags(s), 10u);
  EXPECT_EQ(qdb_sDbLanguage(s), 0);
  EXPECT_EQ(qdb_sDbVersion(s), 0x100113u);
}

TEST_F(Storage, StoredLanguageBytesMapBack) {
  const std::pair<int, int> cases[] = {{16, 4}, {17, 4}, {18, 4}, {19, 4}, {32, 5}, {33, 5}, {34, 6},
                                       {35, 7}, {48, 1}, {49, 1}, {64, 1}, {65, 1}, {50, 2}, {66, 2},
                                       {128, 8}, {129, 9}, {130, 10}, {20, 0}, {67, 0}, {255, 0}};
  for (auto [byte, code] : cases) {
    writeAll(path, header(75, 0, byte));
    QdbStorage *r = nullptr;
    ASSERT_EQ(qdb_sDbOpen(path.c_str(), &r), QDB_OK);
    EXPECT_EQ(qdb_sDbLanguage(r), code) << byte;
    qdb_sDbFileClose(r);
  }
}

TEST_F(Storage, OpenRejectsWhatIsNoDatabase) {
  QdbStorage *r = nullptr;
  EXPECT_EQ(qdb_sDbOpen(path.c_str(), &r), QDB_DB_UNABLE_OPEN);  // missing
  EXPECT_EQ(qdb_sDbOpen(dir.c_str(), &r), QDB_DB_UNABLE_OPEN);
  Bytes bad = header();
  bad[3] = '1';
  const Bytes cases[] = {Bytes(31, 0), bad, image({{1, 10, 1, 'a'}}), image({{2, 0, 1, 'a'}})};
  for (size_t i = 0; i < std::size(cases); i++) {
    Bytes v = cases[i];
    if (i == 2) v.resize(v.size() - 1);  // a used block running past the end
    writeAll(path, v);
    EXPECT_EQ(qdb_sDbOpen(path.c_str(), &r), QDB_DB_CORRUPT) << i;
    EXPECT_EQ(r, nullptr);
  }
}

TEST_F(Storage, InterruptedAppendIsIgnoredAndTrimmedAtWriteBegin) {
  Bytes full = image({{1, 4, 1, 'a'}});
  Bytes cut = image({{1, 4, 1, 'a'}, {0, 100, 1, 'b'}});
  cut.resize(full.size() + 40);  // free block running past the end
  Bytes shortHeader = full;
  shortHeader.insert(shortHeader.end(), {0, 0, 0});
  Bytes freeTail = image({{1, 4, 1, 'a'}, {0, 5, 1, 'b'}});  // appended, used byte not yet set
  for (const Bytes &v : {cut, shortHeader, freeTail}) {
    writeAll(path, v);
    ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
    QdbBlock **list;
    int32_t count;
    qdb_sBlockList(s, &list, &count);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(qdb_sDbWriteBegin(s), QDB_OK);
    EXPECT_EQ(noCounter(readAll(path)), full);
    EXPECT_EQ(s->last, s->last->next);
    qdb_sDbFileClose(s);
    s = nullptr;
  }
}

TEST_F(Storage, StoreTakesTheFirstFreeBlockThatFitsExactlyOrSplits) {
  const uint32_t L = 10;
  struct Case {
    uint32_t freeLen;
    std::vector<B> expected;
  } cases[] = {
      {L, {{1, 3, 1, 'a'}, {1, L, 4, 'n'}, {1, 2, 1, 'c'}}},
      {L + 3, {{1, 3, 1, 'a'}, {0, L + 3, 1, 'f'}, {1, 2, 1, 'c'}, {1, L, 4, 'n'}}},
      {L + 6, {{1, 3, 1, 'a'}, {1, L, 4, 'n'}, {0, 0, 1, 'f'}, {1, 2, 1, 'c'}}},
      {L + 9, {{1, 3, 1, 'a'}, {1, L, 4, 'n'}, {0, 3, 1, 'f'}, {1, 2, 1, 'c'}}},
  };
  for (const Case &c : cases) {
    openWriting(image({{1, 3, 1, 'a'}, {0, c.freeLen, 1, 'f'}, {1, 2, 1, 'c'}}, 0));
    QdbBlock *b = nullptr;
    ASSERT_EQ(qdb_sBlockStore(s, std::string(L, 'n').data(), L, 4, &b), QDB_OK);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(qdb_sBlockSize(b), L);
    EXPECT_EQ(qdb_sBlockType(b), 4);
    EXPECT_EQ(noCounter(readAll(path)), image(c.expected, 0)) << c.freeLen;
    EXPECT_GT(counterOf(readAll(path)), 0u);
    QdbBlock **list;
    int32_t count;
    qdb_sBlockList(s, &list, &count);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(qdb_sDbWriteEnd(s), QDB_OK);  // threshold 0: no compaction
    EXPECT_EQ(noCounter(readAll(path)), image(c.expected, 0));
    qdb_sDbFileClose(s);
    s = nullptr;
  }
}

// A store that found no free block long enough appends; room freed after it, by a release that
// merges or by the remainder of a split, is still taken by the next store that fits it.
TEST_F(Storage, RoomFreedAfterAStoreThatAppendedIsTakenByTheNext) {
  openWriting(image({{1, 3, 1, 'a'}, {0, 4, 1, 'f'}, {1, 20, 1, 'b'}, {1, 2, 1, 'c'}}, 0));
  const int64_t freeAt = 32 + 6 + 3;
  QdbBlock *first = nullptr, *second = nullptr, *third = nullptr, *fourth = nullptr;
  ASSERT_EQ(qdb_sBlockStore(s, std::string(10, 'n').data(), 10, 4, &first), QDB_OK);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, s->last);  // the 4 free bytes are too few
  ASSERT_EQ(qdb_sBlockRelease(block(2)), QDB_OK);  // 4 + 6 + 20 free bytes at freeAt
  ASSERT_EQ(qdb_sBlockStore(s, std::string(10, 'm').data(), 10, 4, &second), QDB_OK);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->offset, freeAt);
  ASSERT_EQ(qdb_sBlockStore(s, std::string(14, 'k').data(), 14, 4, &third), QDB_OK);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->offset, freeAt + 6 + 10);  // the remainder of the split, exactly
  ASSERT_EQ(qdb_sBlockStore(s, "z", 1, 4, &fourth), QDB_OK);
  EXPECT_EQ(fourth, s->last);
  QdbBlock **list;
  int32_t count;
  qdb_sBlockList(s, &list, &count);
  EXPECT_EQ(count, 6);
}

// A search starts at the first free block it knows of; room freed before that block comes first.
TEST_F(Storage, RoomFreedBeforeTheFirstFreeBlockIsTakenFirst) {
  openWriting(image({{1, 3, 1, 'a'}, {1, 20, 1, 'b'}, {0, 50, 1, 'f'}, {1, 2, 1, 'c'}}, 0));
  const int64_t bAt = 32 + 6 + 3, fAt = bAt + 6 + 20;
  QdbBlock *first = nullptr, *second = nullptr;
  ASSERT_EQ(qdb_sBlockStore(s, std::string(10, 'n').data(), 10, 4, &first), QDB_OK);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->offset, fAt);
  ASSERT_EQ(qdb_sBlockRelease(block(1)), QDB_OK);  // b: 20 free bytes before f's remainder of 34
  ASSERT_EQ(qdb_sBlockStore(s, std::string(14, 'm').data(), 14, 4, &second), QDB_OK);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->offset, bAt);
}

TEST_F(Storage, NothingChangesWhileOpenForReading) {
  Bytes v = image({{1, 3, 1, 'a'}, {1, 2, 1, 'c'}});
  writeAll(path, v);
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
  QdbBlock *b = nullptr;
  EXPECT_EQ(qdb_sBlockStore(s, "xy", 2, 1, &b), QDB_OK);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(qdb_sBlockRelease(block(0)), QDB_OK);
  EXPECT_EQ(qdb_sBlockWrite(block(0), 0, 1, "z"), QDB_OK);
  EXPECT_EQ(qdb_sDbThresholdSet(s, 10), QDB_OK);
  EXPECT_EQ(qdb_sDbCompactAll(s), QDB_OK);
  EXPECT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
  EXPECT_EQ(readAll(path), v);
  EXPECT_EQ(qdb_sDbThreshold(s), 75);
}

TEST_F(Storage, ReleaseMergesNeighboursAndTruncatesAtTheEnd) {
  struct Case {
    std::vector<B> before;
    int release;
    std::vector<B> after;
  } cases[] = {
      // Middle block between used ones: only the used flag changes.
      {{{1, 3, 1, 'a'}, {1, 4, 1, 'b'}, {1, 2, 1, 'c'}}, 1, {{1, 3, 1, 'a'}, {0, 4, 1, 'b'}, {1, 2, 1, 'c'}}},
      // Free neighbours on both sides: one free block over all three.
      {{{0, 3, 2, 'a'}, {1, 4, 1, 'b'}, {0, 1, 1, 'c'}, {1, 2, 1, 'd'}}, 1,
       {{0, 3 + 6 + 4 + 6 + 1, 2, 'a'}, {1, 2, 1, 'd'}}},
      // The last block goes, and the free block before it with it.
      {{{1, 3, 1, 'a'}, {0, 4, 1, 'b'}, {1, 2, 1, 'c'}}, 2, {{1, 3, 1, 'a'}}},
      {{{1, 3, 1, 'a'}}, 0, {}},
  };
  for (const Case &c : cases) {
    openWriting(image(c.before, 0));
    Bytes expected = image(c.after, 0);
    if (c.release == 1 && c.before.size() == 4) {
      // The absorbed headers and payloads stay as they were inside the merged block.
      expected = image(c.before, 0);
      expected[32] = 0;
      put4(expected, 33, 3 + 6 + 4 + 6 + 1);
    }
    ASSERT_EQ(qdb_sBlockRelease(block(c.release)), QDB_OK);
    EXPECT_EQ(noCounter(readAll(path)), expected) << c.before.size();
    qdb_sDbFileClose(s);
    s = nullptr;
  }
}

struct Occupancy {
  uint32_t used, unused;
  int threshold;
  bool compacts;
};

TEST_F(Storage, CompactionRunsBelowTheThreshold) {
  const Occupancy cases[] = {
      {74, 26, 75, true}, {75, 25, 75, false}, {99, 1, 150, true},  // clamped to 100
      {10, 90, 0, false}, {0, 0, 75, true},  // empty payloads: a free block is still waste
  };
  for (const Occupancy &c : cases) {
    openWriting(image({{1, c.used, 1, 'u'}, {0, c.unused, 1, 'f'}, {1, 0, 3, 'x'}}, 75));
    if (c.threshold != 75) {
      ASSERT_EQ(qdb_sDbThresholdSet(s, c.threshold), QDB_OK);
    }
    const int stored = c.threshold > 100 ? 100 : c.threshold;
    EXPECT_EQ(qdb_sDbThreshold(s), stored);
    ASSERT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
    Bytes expected = c.compacts ? image({{1, c.used, 1, 'u'}, {1, 0, 3, 'x'}}, stored)
                                : image({{1, c.used, 1, 'u'}, {0, c.unused, 1, 'f'}, {1, 0, 3, 'x'}}, stored);
    EXPECT_EQ(noCounter(readAll(path)), expected) << c.used << "/" << c.unused;
    // The descriptors follow the new places, and the file still reads.
    QdbBlock **list;
    int32_t count;
    qdb_sBlockList(s, &list, &count);
    ASSERT_EQ(count, 2);
    const uint8_t *bytes = nullptr;
    if (c.used > 0) {
      ASSERT_EQ(qdb_sBlockRead(list[0], c.used - 1, 1, &bytes), QDB_OK);
      EXPECT_EQ(bytes[0], 'u');
    }
    if (c.compacts) {
      EXPECT_EQ(list[1]->offset, 32 + 6 + int64_t(c.used));
    }
    EXPECT_EQ(entries().size(), 1u);  // no temporary file left
    qdb_sDbFileClose(s);
    s = nullptr;
  }
}

// A block longer than the copy's buffer reaches the compacted file whole, each byte in its place,
// as do the blocks after it (the copy takes it in several reads).
TEST_F(Storage, CompactionCopiesABlockLongerThanItsBufferWhole) {
  const uint32_t size = 300000;
  auto pattern = [](uint32_t i) { return uint8_t(i * 7 + i / 251); };
  Bytes v = image({{1, 5, 2, 'a'}, {0, 200000, 2, 'f'}, {1, size, 3, 0}, {1, 7, 2, 'c'}});
  const size_t from = 32 + (6 + 5) + (6 + 200000) + 6;
  for (uint32_t i = 0; i < size; i++) v[from + i] = pattern(i);
  openWriting(v);
  ASSERT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
  Bytes expected = image({{1, 5, 2, 'a'}, {1, size, 3, 0}, {1, 7, 2, 'c'}});
  for (uint32_t i = 0; i < size; i++) expected[32 + (6 + 5) + 6 + i] = pattern(i);
  const Bytes compacted = noCounter(readAll(path));
  EXPECT_EQ(compacted.size(), expected.size());
  EXPECT_TRUE(compacted == expected);
}

TEST_F(Storage, CompactAllDropsFileRecordsAndKeepsSettings) {
  openWriting(image({{1, 3, 1, 'a'}, {1, 4, 2, 'b'}, {0, 5, 1, 'f'}, {1, 2, 4, 'c'}, {1, 1, 3, 'd'}, {1, 2, 1, 'e'}}));
  ASSERT_EQ(qdb_sDbCompactAll(s), QDB_OK);
  EXPECT_EQ(noCounter(readAll(path)), image({{1, 4, 2, 'b'}, {1, 1, 3, 'd'}}));
  EXPECT_EQ(qdb_sDbThreshold(s), 75);
  QdbBlock **list;
  int32_t count;
  qdb_sBlockList(s, &list, &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(qdb_sBlockType(list[0]), 2);
  EXPECT_EQ(qdb_sBlockType(list[1]), 3);
  // Still writable through the new file.
  QdbBlock *b = nullptr;
  ASSERT_EQ(qdb_sBlockStore(s, "zz", 2, 1, &b), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
  EXPECT_EQ(noCounter(readAll(path)), image({{1, 4, 2, 'b'}, {1, 1, 3, 'd'}, {1, 2, 1, 'z'}}));
}

TEST_F(Storage, BlockReadAndWriteStayInsideThePayload) {
  openWriting(image({{1, 8, 1, 'a'}, {1, 2, 1, 'c'}}));
  QdbBlock *b = block(0);
  const uint8_t *bytes = reinterpret_cast<const uint8_t *>("x");
  EXPECT_EQ(qdb_sBlockRead(b, 0, 0, &bytes), QDB_OK);
  EXPECT_EQ(bytes, nullptr);
  EXPECT_EQ(qdb_sBlockRead(b, 5, 4, &bytes), QDB_DB_CORRUPT);
  EXPECT_EQ(qdb_sBlockRead(b, 9, 0, &bytes), QDB_OK);
  EXPECT_EQ(qdb_sBlockRead(b, 0xFFFFFFFFu, 2, &bytes), QDB_DB_CORRUPT);
  EXPECT_EQ(qdb_sBlockWrite(b, 2, 3, "XYZ"), QDB_OK);
  EXPECT_EQ(qdb_sBlockWrite(b, 7, 2, "!!"), QDB_OK);  // outside: nothing
  ASSERT_EQ(qdb_sBlockRead(b, 0, 8, &bytes), QDB_OK);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes), 8), "aaXYZaaa");
  EXPECT_EQ(qdb_sBlockType(nullptr), 0);
  EXPECT_EQ(qdb_sBlockSize(nullptr), 0u);
  EXPECT_EQ(qdb_sDbThreshold(nullptr), -1);
  EXPECT_EQ(qdb_sDbFileName(nullptr), nullptr);
}

// Reads ahead within a block serve later reads, but never outlive a write.
TEST_F(Storage, ReadsAfterAnUpdateSeeWhatItWrote) {
  writeAll(path, image({{1, 8, 1, 'a'}, {1, 2, 1, 'c'}}));
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
  QdbBlock *b = block(0);
  const uint8_t *bytes = nullptr;
  ASSERT_EQ(qdb_sBlockRead(b, 1, 2, &bytes), QDB_OK);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes), 2), "aa");
  ASSERT_EQ(qdb_sBlockRead(block(1), 0, 2, &bytes), QDB_OK);  // another block
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes), 2), "cc");
  ASSERT_EQ(qdb_sBlockRead(b, 4, 4, &bytes), QDB_OK);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes), 4), "aaaa");

  ASSERT_EQ(qdb_sDbWriteBegin(s), QDB_OK);
  EXPECT_EQ(qdb_sBlockWrite(b, 2, 3, "XYZ"), QDB_OK);
  EXPECT_EQ(qdb_sBlockWrite(b, 5, 1, "!"), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
  ASSERT_EQ(qdb_sBlockRead(b, 4, 4, &bytes), QDB_OK);  // where the last read before the update lay
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes), 4), "Z!aa");
  ASSERT_EQ(qdb_sBlockRead(b, 2, 3, &bytes), QDB_OK);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes), 3), "XYZ");
  ASSERT_EQ(qdb_sBlockRead(b, 0, 8, &bytes), QDB_OK);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes), 8), "aaXYZ!aa");
}

// A large record is read back and forth; the block kept whole must show its own
// bytes, those of no other block, and what a later update wrote.
TEST_F(Storage, OutOfOrderReadsOfALargeBlockSeeItsBytesAndLaterWrites) {
  const uint32_t size = 64 * 1024;
  writeAll(path, image({{1, size, 1, 'a'}, {1, 16, 1, 'c'}}));
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
  QdbBlock *big = block(0);
  const uint8_t *bytes = nullptr;
  auto text = [&](QdbBlock *b, uint32_t offset, uint32_t length) {
    EXPECT_EQ(qdb_sBlockRead(b, offset, length, &bytes), QDB_OK);
    return bytes ? std::string(reinterpret_cast<const char *>(bytes), length) : std::string();
  };
  for (uint32_t offset : {size - 4, 0u, 30000u, size - 4, 10u, 0u})
    EXPECT_EQ(text(big, offset, 4), "aaaa") << offset;
  EXPECT_EQ(text(block(1), 12, 4), "cccc");
  EXPECT_EQ(text(big, 40000, 4), "aaaa");
  EXPECT_EQ(qdb_sBlockRead(big, size - 2, 4, &bytes), QDB_DB_CORRUPT);

  ASSERT_EQ(qdb_sDbWriteBegin(s), QDB_OK);
  EXPECT_EQ(qdb_sBlockWrite(big, 40000, 3, "XYZ"), QDB_OK);
  EXPECT_EQ(qdb_sBlockWrite(big, size - 1, 1, "!"), QDB_OK);
  EXPECT_EQ(text(big, 40000, 4), "XYZa");  // read while writing goes to the file
  ASSERT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
  EXPECT_EQ(text(big, 40000, 4), "XYZa");
  EXPECT_EQ(text(big, size - 4, 4), "aaa!");
  EXPECT_EQ(text(big, 39999, 5), "aXYZa");
  EXPECT_EQ(text(block(1), 0, 4), "cccc");
}

// Queries that go from entity to entity read many records in turn: every
// block kept whole shows its own bytes, also when reads alternate between
// them, and an update replaces what was kept.
TEST_F(Storage, ReadsThatAlternateBetweenLargeBlocksSeeEachBlocksBytesAndLaterWrites) {
  const uint32_t size = 64 * 1024;
  writeAll(path, image({{1, size, 1, 'a'}, {1, size, 1, 'b'}, {1, size, 1, 'c'}}));
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
  const uint8_t *bytes = nullptr;
  auto text = [&](QdbBlock *b, uint32_t offset, uint32_t length) {
    EXPECT_EQ(qdb_sBlockRead(b, offset, length, &bytes), QDB_OK);
    return bytes ? std::string(reinterpret_cast<const char *>(bytes), length) : std::string();
  };
  for (int round = 0; round < 3; round++)
    for (int i = 0; i < 3; i++)
      for (uint32_t offset : {size - 4, 0u, 30000u})
        EXPECT_EQ(text(block(i), offset, 4), std::string(4, char('a' + i))) << round << " " << i << " " << offset;

  ASSERT_EQ(qdb_sDbWriteBegin(s), QDB_OK);
  EXPECT_EQ(qdb_sBlockWrite(block(1), 30000, 3, "XYZ"), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
  EXPECT_EQ(text(block(0), 30000, 4), "aaaa");
  EXPECT_EQ(text(block(1), 30000, 4), "XYZb");
  EXPECT_EQ(text(block(2), 30000, 4), "cccc");
  EXPECT_EQ(text(block(1), 29999, 5), "bXYZb");
}

// Blocks kept whole stay within the budget, and the one used least recently
// goes first: a block touched again outlives one kept after it.
TEST_F(Storage, KeptBlocksStayWithinTheBudgetAndTheLeastRecentlyUsedGoesFirst) {
  const uint32_t size = 64 * 1024;
  writeAll(path, image({{1, size, 1, 'a'}, {1, size, 1, 'b'}, {1, size, 1, 'c'}, {1, size, 1, 'd'}}));
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
  qdb_sKeptBudgetSet(s, 3 * uint64_t(size) - 1);  // room for two blocks
  const uint8_t *bytes = nullptr;
  // A block is kept once a read misses the read-ahead window a second time.
  auto use = [&](int i) {
    for (uint32_t offset : {size - 4, 0u}) {
      ASSERT_EQ(qdb_sBlockRead(block(i), offset, 4, &bytes), QDB_OK);
      EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes), 4), std::string(4, char('a' + i)));
    }
  };
  auto kept = [&] {
    std::string which;
    for (int i = 0; i < 4; i++)
      if (qdb_sKept(s, block(i))) which += char('a' + i);
    return which;
  };
  use(0);
  use(1);
  EXPECT_EQ(kept(), "ab");
  use(0);  // a is now the more recent
  use(2);
  EXPECT_EQ(kept(), "ac");
  use(3);
  EXPECT_EQ(kept(), "cd");
  use(2);
  use(0);
  EXPECT_EQ(kept(), "ac");
  EXPECT_EQ(qdb_sKeptBytes(s), 2 * uint64_t(size));
  qdb_sKeptBudgetSet(s, size);  // a smaller budget lets the older go at once
  EXPECT_EQ(kept(), "a");
  EXPECT_EQ(qdb_sKeptBytes(s), uint64_t(size));
}

TEST_F(Storage, HeaderSettersAndStats) {
  openWriting(image({{1, 30, 1, 'a'}, {0, 10, 1, 'f'}, {1, 10, 1, 'c'}}));
  ASSERT_EQ(qdb_sDbVersionSet(s, 0x100050), QDB_OK);
  ASSERT_EQ(qdb_sDbParsetimeSet(s, 0x01020304), QDB_OK);
  ASSERT_EQ(qdb_sDbThresholdSet(s, -3), QDB_OK);
  Bytes v = readAll(path);
  EXPECT_EQ(counterOf(v), s->modCounter);
  EXPECT_EQ(v[7], 0x50);
  EXPECT_EQ(v[9], 1);
  EXPECT_EQ(v[12], 4);
  EXPECT_EQ(v[13], 0);
  int64_t size;
  int32_t freeBlocks, percent;
  ASSERT_EQ(qdb_sDbStats(s, &size, &freeBlocks, &percent), QDB_OK);
  EXPECT_EQ(size, int64_t(v.size()));
  EXPECT_EQ(freeBlocks, 1);
  EXPECT_EQ(percent, 80);
  EXPECT_EQ(std::string(qdb_sDbFileName(s)), path);
}

TEST_F(Storage, OpenTraceListsEveryBlock) {
  qdb_sDebugBind();
  char prog[] = "prog", flag[] = "-DEBUG", on[] = "qdbs:open", off[] = "qdbs:open=off";
  char *argvOn[] = {prog, flag, on, nullptr};
  int argc = 3;
  debugArgs(&argc, argvOn);
  writeAll(path, image({{1, 3, 1, 'a'}, {0, 4, 1, 'b'}, {1, 2, 1, 'c'}}));
  testing::internal::CaptureStdout();
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "QdbS Open:\n  A o=32  s=3\n  F o=41  s=4\n  A o=51  s=2\n");
  char *argvOff[] = {prog, flag, off, nullptr};
  argc = 3;
  debugArgs(&argc, argvOff);
}

TEST_F(Storage, StaleCounterRefusesEveryWrite) {
  openWriting(image({{1, 3, 1, 'a'}, {1, 4, 1, 'b'}, {1, 2, 1, 'c'}}));
  Bytes v = readAll(path);
  put4(v, 18, counterOf(v) + 5);  // another writer's trace, written behind our back
  writeAll(path, v);
  QdbBlock *b = nullptr;
  EXPECT_EQ(qdb_sBlockStore(s, "xy", 2, 1, &b), QDB_DB_CHANGED);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(qdb_sBlockRelease(block(1)), QDB_DB_CHANGED);
  EXPECT_EQ(qdb_sBlockRelease(block(2)), QDB_DB_CHANGED);
  EXPECT_EQ(qdb_sBlockWrite(block(0), 0, 1, "z"), QDB_DB_CHANGED);
  EXPECT_EQ(qdb_sDbVersionSet(s, 7), QDB_DB_CHANGED);
  EXPECT_EQ(qdb_sDbCompactAll(s), QDB_DB_CHANGED);
  EXPECT_EQ(qdb_sDbModtimeCheck(s, 1), QDB_DB_CHANGED);
  EXPECT_EQ(readAll(path), v);
  QdbBlock **list;
  int32_t count;
  qdb_sBlockList(s, &list, &count);
  EXPECT_EQ(count, 3);
}

TEST_F(Storage, SharingBetweenPrograms) {
  ASSERT_EQ(qdb_sDbCreate(path.c_str(), 1, 4), QDB_OK);
  QdbStorage *other = nullptr;
  // Two readers; neither may update while the other reads.
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &other), QDB_OK);
  EXPECT_EQ(qdb_sDbWriteBegin(s), QDB_DB_BUSY);
  EXPECT_EQ(s->writeDepth, 0);
  EXPECT_EQ(qdb_sDbCreate(path.c_str(), 1, 4), QDB_DB_UNABLE_DELETE);
  qdb_sDbFileClose(other);
  // The refused begin left a working reader behind.
  ASSERT_EQ(qdb_sDbWriteBegin(s), QDB_OK);
  EXPECT_EQ(qdb_sDbWriteBegin(s), QDB_OK);  // nested
  EXPECT_EQ(qdb_sDbOpen(path.c_str(), &other), QDB_DB_BUSY);
  EXPECT_EQ(qdb_sDbCreate(path.c_str(), 1, 4), QDB_DB_UNABLE_DELETE);
  EXPECT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
  EXPECT_EQ(s->writeDepth, 1);
  EXPECT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
  EXPECT_EQ(s->writeDepth, 0);
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &other), QDB_OK);
  qdb_sDbFileClose(other);
  qdb_sDbFileClose(s);
  s = nullptr;
  EXPECT_EQ(qdb_sDbCreate(path.c_str(), 1, 4), QDB_OK);
}

TEST_F(Storage, ReadOnlyFileOpensButRefusesUpdates) {
  writeAll(path, image({{1, 3, 1, 'a'}}));
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);  // also refused for root: the mode decides
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
  EXPECT_EQ(qdb_sDbReadOnly(s), 1);
  EXPECT_EQ(qdb_sDbWriteBegin(s), QDB_DB_UNABLE_MODIFY);
  const uint8_t *bytes;
  EXPECT_EQ(qdb_sBlockRead(block(0), 0, 3, &bytes), QDB_OK);
}

TEST_F(Storage, CompactionKeepsTheModeAndReplacesASymlinkedTarget) {
  writeAll(path, image({{1, 3, 1, 'a'}, {0, 50, 1, 'f'}, {1, 2, 1, 'c'}}));
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  std::string link = dir + "/link.qdb";
  ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
  // Leftover of a killed compaction, removed by the next write begin.
  writeAll(path + ".compact-AbC123", {1, 2, 3});
  ASSERT_EQ(qdb_sDbOpen(link.c_str(), &s), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteBegin(s), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
  EXPECT_EQ(noCounter(readAll(path)), image({{1, 3, 1, 'a'}, {1, 2, 1, 'c'}}));
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(entries().size(), 2u);
}

// Damaged block chains either open with every block inside the file or give DBCorrupt.
TEST_F(Storage, DamagedChainsNeverOpenOutsideTheFile) {
  const Bytes good = image({{1, 3, 1, 'a'}, {0, 300, 1, 'f'}, {1, 4, 2, 'b'}, {1, 70000, 1, 'c'}});
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
  for (int i = 0; i < 300; i++) {
    Bytes v = good;
    for (int k = 0; k < 3; k++) v[32 + next() % (v.size() - 32)] = uint8_t(next());
    if (i % 4 == 0) v.resize(32 + next() % (v.size() - 32));
    writeAll(path, v);
    QdbStorage *r = nullptr;
    int status = qdb_sDbOpen(path.c_str(), &r);
    ASSERT_TRUE(status == QDB_OK || status == QDB_DB_CORRUPT) << i;
    if (!r) continue;
    QdbBlock *first = r->last ? r->last->next : nullptr;
    for (QdbBlock *b = first; b; b = b->next == first ? nullptr : b->next)
      EXPECT_LE(b->offset + 6 + int64_t(b->length), int64_t(v.size())) << i;
    qdb_sDbFileClose(r);
  }
}

// A joined write lands as the two parts one after the other; one cut short by the file size limit
// writes what fits and then fails, without writing a part twice.
TEST(DiskWrites, JoinedWriteIsBothPartsInOrder) {
  TempDir temp;
  const std::string path = temp.path() + "/joined";
  int fd = open(path.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(qdb_ioWriteJoined(fd, 2, "head", 4, "body", 4), 0);
  EXPECT_EQ(qdb_ioWriteJoined(fd, 10, "", 0, "tail", 4), 0);
  EXPECT_EQ(readAll(path), (Bytes{0, 0, 'h', 'e', 'a', 'd', 'b', 'o', 'd', 'y', 't', 'a', 'i', 'l'}));
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 20;
  void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int cut = qdb_ioWriteJoined(fd, 14, "ab", 2, "cdefghij", 8);  // 6 of the 10 bytes fit
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  close(fd);
  EXPECT_EQ(cut, -1);
  const Bytes all = readAll(path);
  EXPECT_EQ(std::string(all.begin() + 14, all.end()), "abcdef");
}

TEST(StorageIntegers, EncodeDecodeAndWidths) {
  uint8_t buffer[5] = {9, 9, 9, 9, 9};
  EXPECT_EQ(qdb_sIntEncode(buffer, 0x01020304, 3), buffer + 3);
  EXPECT_EQ(buffer[0], 2);
  EXPECT_EQ(buffer[2], 4);
  EXPECT_EQ(buffer[3], 9);
  EXPECT_EQ(qdb_sIntDecode(buffer, 3), 0x020304u);
  EXPECT_EQ(qdb_sIntEncode(buffer, 7, 5), buffer);
  EXPECT_EQ(qdb_sIntDecode(buffer, 0), 0u);
  const std::pair<int32_t, int> widths[] = {{-1, 1}, {0, 1}, {255, 1}, {256, 2}, {65535, 2},
                                            {65536, 3}, {16777215, 3}, {16777216, 4}};
  for (auto [value, width] : widths) EXPECT_EQ(qdb_sIntWidth(value), width) << value;
  const char pool[] = "ab\0cde";
  const uint8_t one[] = {0, 4}, none[] = {0, 0};
  EXPECT_STREQ(qdb_sStringDecode(pool, one, 2), "cde");
  EXPECT_EQ(qdb_sStringDecode(pool, none, 2), nullptr);
}

// Kill tests: a child does one operation and dies right after its n-th write
// call; the file must open after every n, with the old or the new content.
using Content = std::vector<std::pair<int, std::string>>;

Content contentOf(const std::string &path, int *status) {
  QdbStorage *r = nullptr;
  Content c;
  *status = qdb_sDbOpen(path.c_str(), &r);
  if (*status != QDB_OK) return c;
  QdbBlock **list;
  int32_t count;
  qdb_sBlockList(r, &list, &count);
  for (int32_t i = 0; i < count; i++) {
    const uint8_t *bytes = nullptr;
    qdb_sBlockRead(list[i], 0, list[i]->length, &bytes);
    c.emplace_back(list[i]->type, std::string(reinterpret_cast<const char *>(bytes), list[i]->length));
  }
  qdb_sDbFileClose(r);
  return c;
}

struct KillCase {
  const char *name;
  std::vector<B> start;
  int threshold;
  std::function<void(QdbStorage *)> operation;
  Content after;
};

TEST_F(Storage, KilledAtAnyWriteLeavesOldOrNewContent) {
  const std::vector<B> start = {{1, 3, 1, 'a'}, {0, 30, 1, 'f'}, {1, 4, 2, 'b'}, {1, 5, 1, 'c'}};
  const Content old = {{1, "aaa"}, {2, "bbbb"}, {1, "ccccc"}};
  auto store = [](QdbStorage *st, const std::string &text) {
    QdbBlock *b;
    qdb_sBlockStore(st, text.data(), uint32_t(text.size()), 1, &b);
  };
  const KillCase cases[] = {
      {"store split", start, 0, [&](QdbStorage *st) { store(st, "nnnnnnnnnn"); },
       {{1, "aaa"}, {1, "nnnnnnnnnn"}, {2, "bbbb"}, {1, "ccccc"}}},
      {"append", start, 0, [&](QdbStorage *st) { store(st, std::string(40, 'n')); },
       {{1, "aaa"}, {2, "bbbb"}, {1, "ccccc"}, {1, std::string(40, 'n')}}},
      {"release", start, 0, [](QdbStorage *st) { qdb_sBlockRelease(st->last->next->next->next); },
       {{1, "aaa"}, {1, "ccccc"}}},
      {"release last", start, 0, [](QdbStorage *st) { qdb_sBlockRelease(st->last); },
       {{1, "aaa"}, {2, "bbbb"}}},
      {"compaction", start, 75, [](QdbStorage *) {}, old},
      {"compact all", start, 0, [](QdbStorage *st) { qdb_sDbCompactAll(st); }, {{2, "bbbb"}}},
      {"store and compaction", start, 90, [&](QdbStorage *st) { store(st, std::string(40, 'n')); },
       {{1, "aaa"}, {2, "bbbb"}, {1, "ccccc"}, {1, std::string(40, 'n')}}},
  };
  for (const KillCase &c : cases) {
    bool finished = false;
    int kills = 0;
    for (int n = 1; n < 200 && !finished; n++) {
      writeAll(path, image(c.start, c.threshold));
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        qdb_sDebugKillAfter(n);
        QdbStorage *st = nullptr;
        if (qdb_sDbOpen(path.c_str(), &st) != QDB_OK) _exit(2);
        qdb_sDbRecordTypesSet(st, kRecordTypes);
        if (qdb_sDbWriteBegin(st) != QDB_OK) _exit(2);
        c.operation(st);
        if (qdb_sDbWriteEnd(st) != QDB_OK) _exit(3);
        _exit(0);
      }
      int wstatus = 0;
      ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
      ASSERT_TRUE(WIFEXITED(wstatus));
      const int code = WEXITSTATUS(wstatus);
      ASSERT_TRUE(code == 0 || code == 86) << c.name << " n=" << n << " exit " << code;
      finished = code == 0;
      int status;
      Content now = contentOf(path, &status);
      ASSERT_EQ(status, QDB_OK) << c.name << " n=" << n;
      EXPECT_TRUE(now == old || now == c.after) << c.name << " n=" << n;
      if (finished) {
        EXPECT_EQ(now, c.after) << c.name;
      } else {
        kills++;
      }
      // The next update cleans up what the killed one left.
      ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
      ASSERT_EQ(qdb_sDbWriteBegin(s), QDB_OK);
      EXPECT_EQ(entries().size(), 1u) << c.name << " n=" << n;
      EXPECT_TRUE(s->last == nullptr || s->last->used) << c.name << " n=" << n;
      EXPECT_EQ(int64_t(readAll(path).size()), s->last ? s->last->offset + 6 + s->last->length : 32);
      qdb_sDbFileClose(s);
      s = nullptr;
    }
    EXPECT_TRUE(finished) << c.name;
    EXPECT_GE(kills, 2) << c.name;  // at least the counter and one write
  }
}

// After an update has ended the file is open for reading again: like any other
// reader's, this program's handle cannot write, so no direct block or header
// write slips past the sharing rules.
TEST_F(Storage, AfterTheUpdateTheHandleIsForReadingOnly) {
  writeAll(path, image({{1, 3, 1, 'a'}, {1, 2, 1, 'c'}}, 0));
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteBegin(s), QDB_OK);
  QdbBlock *b = nullptr;
  ASSERT_EQ(qdb_sBlockStore(s, "xy", 2, 1, &b), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
  const Bytes v = readAll(path);
  EXPECT_EQ(fcntl(s->fd, F_GETFL) & O_ACCMODE, O_RDONLY);
  EXPECT_NE(qdb_sBlockWriteHeader(b, "zz"), QDB_OK);
  EXPECT_NE(qdb_sHeaderWrite(s, 0), QDB_OK);
  EXPECT_EQ(readAll(path), v);
  // Another reader may join, and the next update still works.
  QdbStorage *other = nullptr;
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &other), QDB_OK);
  qdb_sDbFileClose(other);
  ASSERT_EQ(qdb_sDbWriteBegin(s), QDB_OK);
  ASSERT_EQ(qdb_sBlockStore(s, "pq", 2, 1, &b), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
  Bytes expected = image({{1, 3, 1, 'a'}, {1, 2, 1, 'c'}, {1, 2, 1, 'x'}, {1, 2, 1, 'p'}}, 0);
  expected[56] = 'y';
  expected[64] = 'q';
  EXPECT_EQ(noCounter(readAll(path)), expected);
}


// A free run longer than a 4-byte length cannot be one block: the release keeps
// the released block apart rather than write a wrapped length. (Sparse file.)
TEST_F(Storage, ReleaseNeverMergesBeyondAFourByteLength) {
  const uint32_t freeLength = 0xFFFFFF00u;
  const int64_t usedAt = 32 + 6 + int64_t(freeLength);
  Bytes head = image({{0, 0, 1, 0}}, 0);
  put4(head, 33, freeLength);
  Bytes tail = image({{1, 0x200, 1, 'b'}, {1, 3, 1, 'c'}});
  tail.erase(tail.begin(), tail.begin() + 32);
  writeAll(path, head);
  int fd = open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(pwrite(fd, tail.data(), tail.size(), usedAt), ssize_t(tail.size()));
  // Old bytes inside the free payload, where a wrapped length would lead the chain.
  const uint8_t junk[6] = {2, 0, 0, 0, 0, 0};
  ASSERT_EQ(pwrite(fd, junk, 6, 32 + 6 + 0x106), 6);
  close(fd);
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteBegin(s), QDB_OK);
  ASSERT_EQ(qdb_sBlockRelease(block(1)), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
  qdb_sDbFileClose(s);
  s = nullptr;
  int status;
  Content now = contentOf(path, &status);
  ASSERT_EQ(status, QDB_OK);
  EXPECT_EQ(now, (Content{{1, "ccc"}}));
  unlink(path.c_str());
}


// When the compacted file cannot be written, the full compaction still drops the
// file records: released in place, which every reader of the file understands.
TEST_F(Storage, CompactAllWithoutRoomForACopyReleasesInPlace) {
  // Every header a release writes lies below the size limit.
  openWriting(image({{1, 10, 1, 'a'}, {1, 20, 4, 'b'}, {1, 7, 3, 't'}, {1, 500, 2, 's'}, {1, 5, 1, 'c'}}, 0));
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 100;  // the copy needs 32 + 13 + 506 bytes
  void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int status = qdb_sDbCompactAll(s);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(status, QDB_OK);
  EXPECT_EQ(entries().size(), 1u);
  QdbBlock **list;
  int32_t count;
  qdb_sBlockList(s, &list, &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(qdb_sBlockType(list[0]), 3);
  EXPECT_EQ(qdb_sBlockType(list[1]), 2);
  ASSERT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
  qdb_sDbFileClose(s);
  s = nullptr;
  int open;
  Content now = contentOf(path, &open);
  ASSERT_EQ(open, QDB_OK);
  EXPECT_EQ(now, (Content{{3, "ttttttt"}, {2, std::string(500, 's')}}));
}

}  // namespace
