#include "base/text_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The owner's side: the texts by number, entered in the index as they are added.
struct Texts {
  std::vector<std::string> stored;
  TextIndex index;

  int32_t find(std::string_view text) const {
    return index.find(text, TextIndex::hash(text), [this](uint32_t n) -> const std::string & { return stored[n]; });
  }
  void add(const std::string &text) {
    index.add(TextIndex::hash(text), uint32_t(stored.size()));
    stored.push_back(text);
  }
};

// Texts alike in their first eight bytes, in all but length or the last byte, an embedded NUL, the empty
// text, bytes above 127: each finds its own number only.
TEST(TextIndex, EachTextFindsItsOwnNumber) {
  const std::vector<std::string> texts{"",          "a",         "ab",       "abcdefgh", "abcdefghi",
                                       "abcdefghj", "abcdefgh\0"s, "abcdefg", "x\xff",    "__STDC__",
                                       "__STDC_VERSION__", "__STDC_VERSION_"};
  Texts t;
  for (const std::string &text : texts) t.add(text);
  EXPECT_EQ(t.index.size(), texts.size());
  for (size_t n = 0; n < texts.size(); n++) EXPECT_EQ(t.find(texts[n]), int32_t(n)) << "text " << n;
  for (const char *absent : {"b", "abcdefghk", "__STDC", "x\xfe"})
    EXPECT_EQ(t.find(absent), -1) << absent;
  EXPECT_EQ(t.find("abcdefgh\0\0"s), -1);
}

// The hash reads a text's last bytes by loads that may overlap: every byte of every length still counts, so
// texts one byte apart (at any place, of lengths around each load's size) hash apart.
TEST(TextIndex, EveryByteOfTheTailCounts) {
  for (size_t length = 1; length <= 24; length++) {
    const std::string base(length, 'a');
    for (size_t at = 0; at < length; at++) {
      std::string other = base;
      other[at] = 'b';
      EXPECT_NE(TextIndex::hash(other), TextIndex::hash(base)) << "length " << length << " byte " << at;
    }
  }
}

// Growing moves every slot: after each doubling every text added so far is still found, and texts that
// were never added are not.
TEST(TextIndex, EveryTextIsFoundThroughGrowth) {
  Texts t;
  for (int n = 0; n < 5000; n++) {
    t.add("name_" + std::to_string(n));
    if ((n & (n + 1)) != 0 && n != 4999) continue;
    for (int k = 0; k <= n; k++) {
      ASSERT_EQ(t.find("name_" + std::to_string(k)), k) << "after " << n + 1;
    }
  }
  for (int n = 5000; n < 5100; n++) EXPECT_EQ(t.find("name_" + std::to_string(n)), -1);
}

// Texts of one hash (the owner may give any): they share a probe sequence and still part by their texts.
TEST(TextIndex, TextsOfOneHashPartByText) {
  std::vector<std::string> stored{"one", "two", "three"};
  TextIndex index;
  for (uint32_t n = 0; n < stored.size(); n++) index.add(7, n);
  auto textOf = [&](uint32_t n) -> const std::string & { return stored[n]; };
  for (uint32_t n = 0; n < stored.size(); n++) EXPECT_EQ(index.find(stored[n], 7, textOf), int32_t(n));
  EXPECT_EQ(index.find("four", 7, textOf), -1);
  EXPECT_EQ(index.find("one", 8, textOf), -1);
}

TEST(TextIndex, ClearForgetsEverything) {
  Texts t;
  t.add("a");
  t.add("b");
  t.index.clear();
  EXPECT_EQ(t.index.size(), 0u);
  EXPECT_EQ(t.find("a"), -1);
  t.stored.clear();
  t.add("b");
  EXPECT_EQ(t.find("b"), 0);
}

}  // namespace
