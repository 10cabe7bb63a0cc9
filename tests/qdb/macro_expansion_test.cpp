/*
 * Checks how a table of macro uses is built, encoded to bytes, decoded again and searched by
 * position. The encoded form starts with seven bytes: the widths of use counts, lines and columns,
 * then a four-byte pool size, high byte first. The pool of NUL-ended texts follows, then for each
 * name its NUL-ended text, a use count and the uses as line, column and text reference. Encoding
 * through the encode helpers frees the table, whereas macroExpansionsEncodeAt leaves that to the
 * caller.
 */
#include "qdb/index/macro_expansion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/mem.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Use {
  const char *name;
  const char *text;  // or null
  int32_t line, column;
};

MacroExpansions *build(const std::vector<Use> &uses) {
  MacroExpansions *table = nullptr;
  // The returned pointer must replace the old one: the first call gets null and creates the table.
  // An empty list of uses therefore gives null.
  for (const Use &use : uses) table = macroExpansionsAdd(table, use.name, use.text, use.line, use.column);
  return table;
}

// Encodes through the owning entry point, which frees the table.
Bytes encode(MacroExpansions *table) {
  uint8_t *bytes = nullptr;
  uint32_t size = 0;
  MacroExpansions::Encode(table, &bytes, &size);
  Bytes out(bytes, bytes + size);
  memFree(bytes, "test");
  return out;
}

Bytes encode(const std::vector<Use> &uses) { return encode(build(uses)); }

// name|text|line|column per use, names in table order, uses in recorded order.
std::vector<std::string> flatten(const MacroExpansions *table) {
  std::vector<std::string> out;
  // Lets the result of a rejected decode be compared like an empty table.
  if (!table) return out;
  for (TblNode *node = table->names->first; node; node = node->next) {
    auto *name = static_cast<const MacroExpansions::Name *>(node->data);
    for (LsElement *e = name->entries->first; e; e = e->next) {
      auto *entry = static_cast<const MacroExpansionEntry *>(e->datum);
      out.push_back(std::string(name->text) + "|" + (entry->text ? entry->text->text : "<none>") + "|" +
                    std::to_string(entry->line) + "|" + std::to_string(entry->column));
    }
  }
  return out;
}

// Decodes from an exactly sized heap copy, so that a read past the end trips the sanitizer.
MacroExpansions *decode(const Bytes &bytes) {
  if (bytes.empty()) return macroExpansionsDecode(nullptr, 0);
  auto *exact = new uint8_t[bytes.size()];
  std::copy(bytes.begin(), bytes.end(), exact);
  MacroExpansions *table = macroExpansionsDecode(exact, bytes.size());
  // The input is gone before the table is read, so names and texts must be copies; a table
  // pointing into the section would read freed memory.
  delete[] exact;
  return table;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes &part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Includes the terminating NUL, which the section stores after names and pool texts alike.
Bytes text(const std::string &s) { return Bytes(s.c_str(), s.c_str() + s.size() + 1); }

TEST(MacroExpansionSection, SameTextTwiceIsPooledOnce) {
  const std::string expansion = "((a)>(b)?(a):(b))";
  MacroExpansions *table = build({{"MAX", expansion.c_str(), 10, 5}, {"MAX", expansion.c_str(), 300, 7}});
  const uint8_t p = static_cast<uint8_t>(expansion.size() + 1);
  EXPECT_EQ(macroExpansionsSize(table), 7u + p + 4 + 1 + 2 * (2 + 1 + 1));
  const Bytes expected = concat({{1, 2, 1, 0, 0, 0, p}, text(expansion), text("MAX"), {2},
                                 {0, 10, 5, 1}, {0x01, 0x2C, 7, 1}});
  EXPECT_EQ(encode(table), expected);
}

TEST(MacroExpansionSection, OneShortUseHasTheComputedSize) {
  // NW = LW = CW = 1, P = 2, TW = 1: 7 + 2 + (name length + 1) + 1 + 3.
  const Bytes expected = concat({{1, 1, 1, 0, 0, 0, 2}, text("x"), text("ID"), {1}, {3, 4, 1}});
  MacroExpansions *table = build({{"ID", "x", 3, 4}});
  // The size has to be taken first, because encode frees the table.
  EXPECT_EQ(macroExpansionsSize(table), 7u + 2 + 3 + 1 + 3);
  EXPECT_EQ(encode(table), expected);
}

TEST(MacroExpansionSection, UseWithoutTextRefersToNothing) {
  const Bytes bytes = encode({{"EMPTY", nullptr, 1, 2}});
  // Reference 0 is reserved for a use without text, which is why real references count from 1. It
  // still takes one byte although the pool is empty.
  EXPECT_EQ(bytes, concat({{1, 1, 1, 0, 0, 0, 0}, text("EMPTY"), {1}, {1, 2, 0}}));
  MacroExpansions *table = decode(bytes);
  EXPECT_EQ(flatten(table), (std::vector<std::string>{"EMPTY|<none>|1|2"}));
  EXPECT_EQ(table->textBytes, 0);
  macroExpansionsFree(table);
}

TEST(MacroExpansionSection, NamesAndTextsInByteOrderUsesInRecordedOrder) {
  // The texts x, y and z start at pool offsets 0, 2 and 4 and so become references 1, 3 and 5; y
  // is stored once for both b and Z. In byte order Z (0x5A) comes before a (0x61).
  const Bytes bytes = encode({{"b", "y", 1, 1}, {"a", "z", 2, 2}, {"b", "x", 3, 3}, {"Z", "y", 4, 4}});
  // Pool "x y z" ascending; references are 1 + pool offset.
  EXPECT_EQ(bytes, concat({{1, 1, 1, 0, 0, 0, 6}, text("x"), text("y"), text("z"), text("Z"), {1}, {4, 4, 3},
                           text("a"), {1}, {2, 2, 5}, text("b"), {2}, {1, 1, 3}, {3, 3, 1}}));
  MacroExpansions *table = decode(bytes);
  EXPECT_EQ(flatten(table), (std::vector<std::string>{"Z|y|4|4", "a|z|2|2", "b|y|1|1", "b|x|3|3"}));
  macroExpansionsFree(table);
}

TEST(MacroExpansionSection, WidthsFollowTheLargestValues) {
  // The values sit at the limits where a width grows: 255 fits one byte and 256 needs two, 65535
  // fits two and 65536 needs three, 16777215 fits three and 16777216 needs four. The reference
  // width follows pool size + 1.
  struct Case {
    int32_t line, column, uses;
    size_t textLength;  // one text; the pool is textLength + 1
    uint8_t nw, lw, cw;
    unsigned tw;
  };
  const Case cases[] = {
      {255, 255, 255, 253, 1, 1, 1, 1},           // P + 1 = 255
      {256, 65535, 256, 254, 2, 2, 2, 2},         // P + 1 = 256
      {65536, 16777215, 1, 65534, 1, 3, 3, 3},    // P + 1 = 65536
      {16777216, 0x7FFFFFFF, 1, 0, 1, 4, 4, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    const std::string expansion(c.textLength, 'e');
    MacroExpansions *table = nullptr;
    // M only drives the count width, by repeating one position; equal uses are kept, not merged. N
    // then brings the largest line and column in a single use.
    for (int32_t i = 0; i < c.uses; i++) table = macroExpansionsAdd(table, "M", expansion.c_str(), 1, 1);
    table = macroExpansionsAdd(table, "N", expansion.c_str(), c.line, c.column);
    const uint64_t size = macroExpansionsSize(table);
    const uint64_t entries = static_cast<uint64_t>(c.uses) + 1;
    // The 4 is the two names with their NULs. First case: 7 + 254 + 4 + 2 + 3 * 256 = 1035 bytes.
    EXPECT_EQ(size, 7 + (c.textLength + 1) + 4 + 2 * c.nw + (c.lw + c.cw + c.tw) * entries);
    const std::vector<std::string> before = flatten(table);
    const Bytes bytes = encode(table);
    ASSERT_EQ(bytes.size(), size);
    EXPECT_EQ(bytes[0], c.nw);
    EXPECT_EQ(bytes[1], c.lw);
    EXPECT_EQ(bytes[2], c.cw);
    MacroExpansions *back = decode(bytes);
    EXPECT_EQ(flatten(back), before);
    // Frees the decoded table as well, so no separate free follows.
    EXPECT_EQ(encode(back), bytes);
  }
}

TEST(MacroExpansionSection, DecodeRebuildsTheSameTable) {
  MacroExpansions *table = build({{"MAX", "m", 10, 5}, {"MIN", nullptr, 3, 1}, {"MAX", "m", 12, 300},
                                  {"ASSERT", "do{}while(0)", 70000, 9}});
  // Copies the totals so they outlive the table. The copied pointers dangle once the table is
  // freed below, so only the numbers may be read from then on.
  const MacroExpansions original = *table;
  const std::vector<std::string> uses = flatten(table);
  Bytes bytes(macroExpansionsSize(table));
  macroExpansionsEncodeAt(table, bytes.data(), 0);
  macroExpansionsFree(table);

  MacroExpansions *back = decode(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(flatten(back), uses);
  EXPECT_EQ(back->nameBytes, original.nameBytes);
  EXPECT_EQ(back->textBytes, original.textBytes);
  EXPECT_EQ(back->entryCount, original.entryCount);
  EXPECT_EQ(back->maxNameEntries, original.maxNameEntries);
  EXPECT_EQ(back->maxLine, original.maxLine);
  EXPECT_EQ(back->maxColumn, original.maxColumn);
  // "m" is shared by two uses and MIN has no text, which leaves two distinct texts.
  EXPECT_EQ(tblCount(back->texts), 2);
  EXPECT_EQ(encode(back), bytes);
}

TEST(MacroExpansionSection, EncodeAtWritesOnlyItsBytes) {
  const std::vector<Use> uses = {{"A", "1", 1, 1}, {"B", "22", 2, 2}};
  const Bytes alone = encode(uses);
  MacroExpansions *table = build(uses);
  // Leaves 4 filler bytes before the section and 6 after it, so a write outside its range changes
  // a 0xEE.
  Bytes buffer(alone.size() + 10, 0xEE);
  macroExpansionsEncodeAt(table, buffer.data(), 4);
  macroExpansionsFree(table);
  EXPECT_EQ(Bytes(buffer.begin() + 4, buffer.end() - 6), alone);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 4), Bytes(4, 0xEE));
  EXPECT_EQ(Bytes(buffer.end() - 6, buffer.end()), Bytes(6, 0xEE));
}

TEST(MacroExpansionSection, NullAndEmpty) {
  // Starts from values that cannot be the right answer, so the checks show that both outputs are
  // written for a null table.
  uint8_t *bytes = reinterpret_cast<uint8_t *>(1);
  uint32_t size = 99;
  MacroExpansions::Encode(nullptr, &bytes, &size);
  EXPECT_EQ(bytes, nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(macroExpansionsSize(nullptr), 0u);
  macroExpansionsFree(nullptr);
  EXPECT_EQ(macroExpansionsAdd(nullptr, nullptr, "t", 1, 1), nullptr);
  // Negative positions are kept as 0.
  MacroExpansions *table = build({{"N", nullptr, -5, -1}});
  EXPECT_EQ(flatten(table), (std::vector<std::string>{"N|<none>|0|0"}));
  macroExpansionsFree(table);
}

TEST(MacroExpansionLookup, PicksTheNearestUseOnTheLine) {
  // The MIN uses carry different texts, so the text found tells which use was picked. The two TWO
  // uses share line and column, which leaves only their recorded order to decide.
  MacroExpansions *table = build({{"MIN", "a", 7, 4}, {"MIN", "b", 7, 20}, {"MIN", "c", 8, 5}, {"TWO", "first", 2, 4},
                                  {"TWO", "second", 2, 4}});
  struct Case {
    const char *name;
    int32_t line, column;
    const char *expected;  // text of the use found, or null for none
  };
  const Case cases[] = {
      {"MIN", 7, 5, "a"},          // inside the name at 4: distance 0
      {"MIN", 7, 12, "a"},         // 8 from 4 and 8 from 20: the first wins
      {"MIN", 7, 7, "a"},          // column 4 + length 3 is still inside
      {"MIN", 7, 1, "a"},          // before 4 by 3
      {"MIN", 7, 16, "b"},         // 12 from 4, 4 from 20
      {"MIN", 7, 21, "b"},         // inside the use at 20
      {"MIN", 8, 100, "c"},        // the only use on line 8
      {"MIN", 9, 4, nullptr},      // no use on the line
      {"MAX", 7, 4, nullptr},      // no such name
      {"TWO", 2, 4, "first"},      // equal uses: the first
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.line) + ":" + std::to_string(c.column));
    const MacroExpansionEntry *entry = macroExpansionsLookupEntry(table, c.name, c.line, c.column);
    if (!c.expected) {
      EXPECT_EQ(entry, nullptr);
    } else {
      ASSERT_NE(entry, nullptr);
      ASSERT_NE(entry->text, nullptr);
      EXPECT_STREQ(entry->text->text, c.expected);
    }
  }
  EXPECT_EQ(macroExpansionsLookupEntry(nullptr, "MIN", 7, 4), nullptr);
  EXPECT_EQ(macroExpansionsLookupEntry(table, nullptr, 7, 4), nullptr);
  macroExpansionsFree(table);
}

// One use of "M" expanding to "ab" at line 1, column 2.
const Bytes kValid = {1, 1, 1, 0, 0, 0, 3, 'a', 'b', 0, 'M', 0, 1, 1, 2, 1};

TEST(MacroExpansionDecode, RejectsMalformedSections) {
  // A case changes one byte of kValid or keeps only its first bytes. In kValid the pool size ends
  // at index 6, the pool fills 7 to 9, the name 10 and 11, the count is at 12 and the use at 13 to
  // 15. A pool size of 4 would end on 'M' instead of a NUL, and a count of 2 would need six bytes
  // where three remain. Reference 4 means offset 3, just past the pool, and 2 means offset 1, the
  // 'b' inside "ab".
  struct Case {
    const char *what;
    size_t at;     // byte to change, or SIZE_MAX for none
    uint8_t value;
    size_t keep;   // bytes kept
  };
  const size_t none = SIZE_MAX, all = kValid.size();
  const Case cases[] = {
      {"name width 0", 0, 0, all},         {"name width 5", 0, 5, all},
      {"line width 0", 1, 0, all},         {"column width 5", 2, 5, all},
      {"pool past the end", 6, 10, all},   {"pool not ending in NUL", 6, 4, all},
      {"pool text unterminated", 9, 'c', all},
      {"name without NUL", none, 0, 11},   {"count cut off", none, 0, 12},
      {"count beyond the bytes", 12, 2, all}, {"entry cut short", none, 0, all - 1},
      {"reference past the pool", 15, 4, all}, {"reference inside a text", 15, 2, all},
      {"reference at a text's NUL", 15, 3, all},
      {"seven bytes hold nothing", none, 0, 7}, {"pool without names", none, 0, 10},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes(kValid.begin(), kValid.begin() + static_cast<std::ptrdiff_t>(c.keep));
    if (c.at != none) bytes[c.at] = c.value;
    MacroExpansions *table = decode(bytes);
    EXPECT_EQ(table, nullptr);
    macroExpansionsFree(table);
  }
  // The unchanged bytes must decode, or the rejections above would prove nothing.
  MacroExpansions *table = decode(kValid);
  EXPECT_EQ(flatten(table), (std::vector<std::string>{"M|ab|1|2"}));
  macroExpansionsFree(table);
  EXPECT_EQ(macroExpansionsDecode(nullptr, 100), nullptr);
}

TEST(MacroExpansionDecode, LinesAboveTheIntRangeAreMalformed) {
  const Bytes largest = {1, 4, 1, 0, 0, 0, 0, 'M', 0, 1, 0x7F, 0xFF, 0xFF, 0xFF, 2, 0};
  MacroExpansions *table = decode(largest);
  EXPECT_EQ(flatten(table), (std::vector<std::string>{"M|<none>|2147483647|2"}));
  macroExpansionsFree(table);
  Bytes above = largest;
  // Index 10 is the high byte of the four-byte line. The line becomes 0x80FFFFFF, which no longer
  // fits int32_t, while the rest stays valid.
  above[10] = 0x80;
  EXPECT_EQ(decode(above), nullptr);
}

TEST(MacroExpansionDecode, SurvivesEveryCutAndByteChange) {
  // Lines take two bytes here, columns three and references one, so a use has 6. Header 7, pool 5
  // and the MAX record 4 + 1 + 12 end at byte 29 of 40. A cut exactly there gives the two MAX
  // uses; the shorter and longer ones give nothing.
  const Bytes bytes = encode({{"MAX", "m", 10, 5}, {"MIN", nullptr, 3, 1}, {"MAX", "mm", 300, 70000}});
  MacroExpansions *whole = decode(bytes);
  const std::vector<std::string> uses = flatten(whole);
  macroExpansionsFree(whole);
  // A cut inside a record gives nothing; one between name records the records before it.
  for (size_t keep = 0; keep < bytes.size(); keep++) {
    MacroExpansions *table = decode(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep)));
    const std::vector<std::string> got = flatten(table);
    // What survives a cut must be a leading part of the full list, and the next check demands that
    // it is never the whole list.
    EXPECT_TRUE(std::equal(got.begin(), got.end(), uses.begin())) << keep;
    EXPECT_LT(got.size(), uses.size()) << keep;
    macroExpansionsFree(table);
  }
  for (size_t at = 0; at < bytes.size(); at++)
    for (int value : {0, 1, 2, 3, 4, 5, 0x7F, 0x80, 0xFF, bytes[at] ^ 1}) {
      // No result is checked, since some changes, such as another line number, still form a valid
      // section. Decoding and freeing only have to finish without a memory error.
      Bytes changed = bytes;
      changed[at] = static_cast<uint8_t>(value);
      macroExpansionsFree(decode(changed));
    }
}

}  // namespace
