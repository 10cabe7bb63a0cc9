/*
 * Exercises a table that files source comments in numbered slots, and the byte section it is
 * stored as. A table is filled with qdb_cWAdd, encoded, and read back in two ways:
 * qdb_cSectionDecode rebuilds the whole table, qdb_cSectionSlot reads one slot straight from the
 * bytes. Helpers turn both results into the same "position:kind:text" strings, so the order within
 * a slot can be compared. The decoding and damage tests start from kExample, the hand-written
 * section of example(). Tables are freed with qdb_cWDelete, slot results with qdb_cEntriesFree.
 */
#include "qdb/index/comment_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/debug.h"
#include "qdb/kinds/kind.h"

namespace {

using Bytes = std::vector<uint8_t>;

// "position:kind:text" of one slot, in ring order.
std::vector<std::string> slotOf(const QdbCommentTable *table, int32_t slot) {
  std::vector<std::string> out;
  // A slot points at the last entry of a circular list, so last->next is the first. The loop
  // therefore steps before it reads and stops once it has read last; a single entry is its own
  // next and is read once.
  QdbCommentAssoc *last = table->slots[slot];
  if (!last) return out;
  QdbCommentAssoc *assoc = last;
  do {
    assoc = assoc->next;
    out.push_back(std::to_string(assoc->position) + ":" + std::to_string(assoc->kind) + ":" + assoc->text);
  } while (assoc != last);
  return out;
}

Bytes encode(const QdbCommentTable *table) {
  // The size has to be asked for first, because the encoder writes into the caller's buffer and is
  // given no length.
  Bytes bytes(qdb_cSectionSize(table));
  qdb_cSectionEncode(table, bytes.data(), 0);
  return bytes;
}

// Runs a decoder on an exactly sized heap copy, so that a read past the end trips the sanitizer.
template <typename Decoder>
auto onExactCopy(const Bytes &bytes, Decoder decoder) {
  // The copy is freed before the result is returned, so a decoder must copy the texts it keeps; a
  // table pointing into its input would be caught when a test reads it. Empty input is passed as
  // null with length 0.
  auto *exact = bytes.empty() ? nullptr : new uint8_t[bytes.size()];
  std::copy(bytes.begin(), bytes.end(), exact);
  auto result = decoder(exact, static_cast<uint64_t>(bytes.size()));
  delete[] exact;
  return result;
}

// The caller owns the table; a refused section gives null.
QdbCommentTable *decode(const Bytes &bytes) {
  return onExactCopy(bytes, [](const uint8_t *b, uint64_t n) { return qdb_cSectionDecode(b, n); });
}

// "position:kind:text" of one slot as the slot reader gives it; empty for null.
std::vector<std::string> readSlot(const Bytes &bytes, uint32_t slot, bool *gotNull = nullptr) {
  return onExactCopy(bytes, [&](const uint8_t *b, uint64_t n) {
    // Starts at a wrong value, so a reader that returns null without setting the count to 0 fails
    // the comparison below. For a filled slot the count must match the entries before the closing
    // null.
    uint32_t count = 99;
    QdbCommentEntry **entries = qdb_cSectionSlot(b, n, slot, &count);
    std::vector<std::string> out;
    for (uint32_t i = 0; entries && entries[i]; i++)
      out.push_back(std::to_string(entries[i]->position) + ":" + std::to_string(entries[i]->kind) + ":" +
                    entries[i]->text);
    EXPECT_EQ(count, out.size());
    if (gotNull) *gotNull = entries == nullptr;
    qdb_cEntriesFree(entries);
    return out;
  });
}

// Slot 0: "//a" after (534); slot 1: "/*bc*/" before and "//d" after (528); slot 2 empty.
QdbCommentTable *example() {
  QdbCommentTable *table = qdb_cWNew(3);
  qdb_cWAdd(table, 1, "f", 528, QDB_COMMENT_AFTER, "//d");
  qdb_cWAdd(table, 0, "file.c", 534, QDB_COMMENT_AFTER, "//a");
  qdb_cWAdd(table, 1, "f", 528, QDB_COMMENT_BEFORE, "/*bc*/");
  return table;
}

// The head holds slot count 3 and entry count 3, high byte first, then the widths of length,
// offset and kind. Slot starts 0, 1, 3 mean entry 0, entries 1 and 2, and nothing, since 3 is the
// entry count. Kind 534 is 0x216, stored as 0, 2, 0x16. Lengths include the NUL, so the texts
// start at 0, 4 and 4 + 7 = 11.
const Bytes kExample = {
    0, 0, 0, 3, 0, 0, 0, 3, 1, 1, 3,                                // head
    0, 1, 3,                                                        // first entry per slot
    0, 2, 0x16, 1, 4, 0,  0, 2, 0x10, 2, 7, 4,  0, 2, 0x10, 1, 4, 11,  // kind, position, length, offset
    '/', '/', 'a', 0, '/', '*', 'b', 'c', '*', '/', 0, '/', '/', 'd', 0};

TEST(CommentTable, BeforeCommentsGoFirstAfterCommentsLast) {
  QdbCommentTable *table = qdb_cWNew(2);
  // The before walk meets the nearest comment first; the after walk goes in text order.
  qdb_cWAdd(table, 1, "x", 528, QDB_COMMENT_AFTER, "a1");
  // A before comment goes to the front and an after comment to the end. The slot grows from a1 to
  // near, a1, then far, near, a1, and last far, near, a1, a2.
  qdb_cWAdd(table, 1, "x", 528, QDB_COMMENT_BEFORE, "near");
  qdb_cWAdd(table, 1, "x", 528, QDB_COMMENT_BEFORE, "far");
  qdb_cWAdd(table, 1, "x", 528, QDB_COMMENT_AFTER, "a2");
  EXPECT_EQ(slotOf(table, 1), (std::vector<std::string>{"2:528:far", "2:528:near", "1:528:a1", "1:528:a2"}));
  EXPECT_TRUE(slotOf(table, 0).empty());
  qdb_cWDelete(table);
}

TEST(CommentTable, AddIgnoresWhatHasNoSlot) {
  QdbCommentTable *table = qdb_cWNew(2);
  qdb_cWAdd(nullptr, 0, "x", 528, 1, "t");
  qdb_cWAdd(table, -1, "x", 528, 1, "t");
  qdb_cWAdd(table, 2, "x", 528, 1, "t");  // the slot count is the bound
  qdb_cWAdd(table, 0, "x", 528, 1, nullptr);
  // The refused calls leave no trace: 2 slots, 0 entries, the widths 1, 1, 3 that an empty table
  // also gets, and two slot starts of 0.
  EXPECT_EQ(encode(table), (Bytes{0, 0, 0, 2, 0, 0, 0, 0, 1, 1, 3, 0, 0}));
  qdb_cWDelete(table);
  qdb_cWDelete(nullptr);
  // A negative count is taken as zero slots, which leaves the 11 head bytes as the whole section.
  // A null table has size 0, without even a head.
  QdbCommentTable *none = qdb_cWNew(-1);
  EXPECT_EQ(none->slotCount, 0);
  EXPECT_EQ(qdb_cSectionSize(none), 11u);
  qdb_cWDelete(none);
  EXPECT_EQ(qdb_cSectionSize(nullptr), 0u);
}

TEST(CommentSection, EncodesHeadSlotsEntriesAndTexts) {
  QdbCommentTable *table = example();
  EXPECT_EQ(qdb_cSectionSize(table), kExample.size());
  EXPECT_EQ(encode(table), kExample);
  // At an offset, only the section's bytes change.
  Bytes buffer(kExample.size() + 5, 0xEE);
  qdb_cSectionEncode(table, buffer.data(), 3);
  EXPECT_EQ(Bytes(buffer.begin() + 3, buffer.end() - 2), kExample);
  // These two are the filler bytes right next to the section, where a write one too early or one
  // too late would land.
  EXPECT_EQ(buffer[2], 0xEE);
  EXPECT_EQ(buffer[buffer.size() - 2], 0xEE);
  qdb_cWDelete(table);
}

TEST(CommentSection, WidthsFollowTheLargestValues) {
  // 300 entries of 299 characters: index width 2, length width 2 (300), offset width 3 (90000).
  const std::string text(299, 'c');
  QdbCommentTable *table = qdb_cWNew(4);
  // Slots 0 to 2 get 100 entries each, alternating between positions 1 and 2; slot 3 stays empty.
  for (int i = 0; i < 300; i++) qdb_cWAdd(table, i % 3, "e", 32782, 1 + i % 2, text.c_str());
  const Bytes bytes = encode(table);
  // The last text starts at 299 * 300 = 89700, above 65535, so offsets need three bytes. The sum
  // is 11 + 8 + 2700 + 90000 = 92719. Kinds take three bytes although 32782 would fit in two.
  EXPECT_EQ(bytes.size(), 11u + 4 * 2 + 300 * (3 + 1 + 2 + 3) + 300 * 300);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 11), (Bytes{0, 0, 0, 4, 0, 0, 1, 0x2C, 2, 3, 3}));
  QdbCommentTable *back = decode(bytes);
  ASSERT_NE(back, nullptr);
  for (int32_t slot = 0; slot < 4; slot++) EXPECT_EQ(slotOf(back, slot), slotOf(table, slot)) << slot;
  EXPECT_EQ(encode(back), bytes);
  qdb_cWDelete(back);
  qdb_cWDelete(table);
}

TEST(CommentSection, DecodeAndSlotReadGiveTheStoredOrder) {
  QdbCommentTable *back = decode(kExample);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->slotCount, 3);
  EXPECT_EQ(slotOf(back, 0), (std::vector<std::string>{"1:534://a"}));
  EXPECT_EQ(slotOf(back, 1), (std::vector<std::string>{"2:528:/*bc*/", "1:528://d"}));
  EXPECT_TRUE(slotOf(back, 2).empty());
  EXPECT_EQ(encode(back), kExample);
  qdb_cWDelete(back);

  EXPECT_EQ(readSlot(kExample, 0), (std::vector<std::string>{"1:534://a"}));
  EXPECT_EQ(readSlot(kExample, 1), (std::vector<std::string>{"2:528:/*bc*/", "1:528://d"}));  // the last used slot runs to E
  bool gotNull = false;
  // Null does not tell an empty slot (2) from one beyond the table (3); both come with a count of
  // 0, which readSlot checks.
  EXPECT_TRUE(readSlot(kExample, 2, &gotNull).empty());
  EXPECT_TRUE(gotNull);
  EXPECT_TRUE(readSlot(kExample, 3, &gotNull).empty());
  EXPECT_TRUE(gotNull);
  EXPECT_EQ(qdb_cSectionDecode(nullptr, 20), nullptr);
}

TEST(CommentSection, MalformedSectionsGiveNothing) {
  struct Case {
    const char *what;
    size_t at;  // byte to change, or SIZE_MAX for none
    uint8_t value;
    size_t keep;
    uint32_t slot;  // slot whose read must also give nothing
  };
  const size_t none = SIZE_MAX, all = kExample.size();
  // Positions follow from kExample: head 0 to 10, slot starts 11 to 13, three 6-byte entries 14 to
  // 31, texts 32 to 46. Byte 18 is thus the first entry's length and byte 19 its offset, where 15
  // lies past the 15-byte text area. The last case reads slot 1, because slot 0's text at 32 to 35
  // is still whole after the cut.
  const Case cases[] = {
      {"shorter than the head", none, 0, 10, 0},
      {"length width 0", 8, 0, all, 0},
      {"offset width 5", 9, 5, all, 0},
      {"kind width 0", 10, 0, all, 0},
      {"slot table past the end", 0, 1, all, 0},
      {"entries past the end", 4, 1, all, 0},
      {"slot start past the entries", 11, 4, all, 0},
      {"slots out of order", 11, 2, all, 0},
      {"text length 0", 18, 0, all, 0},
      {"text past the area", 19, 15, all, 0},
      {"text without its NUL", 35, 'x', all, 0},
      {"NUL inside a text", 33, 0, all, 0},
      {"text area cut short", none, 0, all - 1, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes(kExample.begin(), kExample.begin() + static_cast<std::ptrdiff_t>(c.keep));
    if (c.at != none) bytes[c.at] = c.value;
    QdbCommentTable *table = decode(bytes);
    EXPECT_EQ(table, nullptr);
    // Frees a table that was wrongly accepted; otherwise the pointer is null, which the delete
    // takes.
    qdb_cWDelete(table);
    bool gotNull = false;
    EXPECT_TRUE(readSlot(bytes, c.slot, &gotNull).empty());
    EXPECT_TRUE(gotNull);
  }
}

TEST(CommentSection, SurvivesEveryCutAndByteChange) {
  for (size_t keep = 0; keep < kExample.size(); keep++) {
    const Bytes cut(kExample.begin(), kExample.begin() + static_cast<std::ptrdiff_t>(keep));
    // A shorter prefix cannot be valid: the last entry, length 4 at offset 11, needs all 15 text
    // bytes.
    EXPECT_EQ(decode(cut), nullptr) << keep;
    for (uint32_t slot = 0; slot < 4; slot++) readSlot(cut, slot);
  }
  for (size_t at = 0; at < kExample.size(); at++)
    for (int value : {0, 1, 2, 3, 4, 5, 0x7F, 0x80, 0xFF, kExample[at] ^ 1}) {
      // No result is checked, since some changes leave a valid section, such as another letter in
      // a text. What counts is that nothing reads outside the exact copy. The value with its
      // lowest bit flipped makes sure that the byte really changes, and slot 3 lies one past the
      // original slot count.
      Bytes changed = kExample;
      changed[at] = static_cast<uint8_t>(value);
      qdb_cWDelete(decode(changed));
      for (uint32_t slot = 0; slot < 4; slot++) readSlot(changed, slot);
    }
}

TEST(CommentTable, TraceShowsKindEntityPositionAndText) {
  qdbKindListFree(qdbKindParse("c function"));  // builds the kind registry
  // debugArgs takes writable strings and the address of argc, so the arguments are built anew for
  // each call.
  auto setTrace = [](const char *value) {
    char a0[] = "test", a1[] = "-DEBUG";
    std::string a2 = std::string("qdb:comment=") + value;
    char *argv[] = {a0, a1, a2.data(), nullptr};
    int argc = 3;
    debugArgs(&argc, argv);
  };
  QdbCommentTable *table = qdb_cWNew(2);
  testing::internal::CaptureStdout();
  qdb_cWAdd(table, 0, "silent", 534, QDB_COMMENT_AFTER, "off");
  setTrace("on");
  qdb_cWAdd(table, 1, "count", 534, QDB_COMMENT_AFTER, "// a\tb\nc");
  qdb_cWAdd(table, 1, "count", 528, QDB_COMMENT_BEFORE, "/* x */");
  // The setting outlives the call, so it is turned off for later tests; the add that follows
  // checks that the trace is silent again.
  setTrace("off");
  qdb_cWAdd(table, 0, "silent", 534, QDB_COMMENT_AFTER, "off");
  // Tab and newline are printed as escapes, which keeps one line per comment. Lines follow the
  // order of the calls, so After precedes Before although the slot holds them the other way round.
  const std::string expected = std::string("Qdb: <") + qdbKindName(534) + "> 'count' After: '// a\\tb\\nc'\n" +
                               "Qdb: <" + qdbKindName(528) + "> 'count' Before: '/* x */'\n";
  EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
  qdb_cWDelete(table);
}

}  // namespace
