/*
 * Checks a growable list of C strings that can be handed out as an array closed by a null. Entries
 * are added or assigned, finish gives the closed array, and later additions need another finish.
 * The cases cover null entries, the ownership of the texts, stable addresses, and cutting and
 * clearing.
 */
#include "base/text_array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The entries as one text: "a|(null)|c".
std::string shown(const TextArray &array) {
  std::string s;
  for (int i = 0; i < array.count(); i++) s += (i ? "|" : "") + std::string(array.at(i) ? array.at(i) : "(null)");
  return s;
}

TEST(TextArray, EntriesAreCopiesClosedByANull) {
  TextArray array;
  std::string text = "one";
  array.add(text.c_str());
  array.add(nullptr);
  array.add(std::string("three"));
  // The source changes after add, so the later "one" can only come from the array's own copy.
  text = "changed";
  const char **items = array.finish();
  EXPECT_STREQ(items[0], "one");
  EXPECT_EQ(items[1], nullptr);
  EXPECT_STREQ(items[2], "three");
  EXPECT_EQ(items[3], nullptr);
  EXPECT_EQ(array.count(), 3);
  EXPECT_EQ(shown(array), "one|(null)|three");
  EXPECT_EQ(array.finish(), items);  // finishing again adds no second null
  EXPECT_EQ(array.at(3), nullptr);
  EXPECT_EQ(array.at(-1), nullptr);
}

TEST(TextArray, TextsKeepTheirPlaceWhileEntriesAreAdded) {
  TextArray array;
  array.add("first");
  const char *first = array.at(0);
  for (int i = 0; i < 1000; i++) array.add(std::to_string(i));
  EXPECT_EQ(array.at(0), first);
  EXPECT_STREQ(first, "first");
  const char **items = array.finish();
  array.add("after");  // the closing null moves behind the new entry
  items = array.finish();
  // "first" and the 1000 numbers take 0 to 1000, so "after" is 1001 and the null 1002.
  EXPECT_STREQ(items[1001], "after");
  EXPECT_EQ(items[1002], nullptr);
}

TEST(TextArray, AssignCutAndClear) {
  struct Case {
    std::vector<const char *> texts;
    bool nullList;
    int cut;
    const char *expected;  // null: assign gives null
  } cases[] = {
      {{"a", "b", "c"}, false, 2, "a|b"},
      {{"a", nullptr, "c"}, false, 5, "a|(null)|c"},
      {{"a", "b"}, false, 0, ""},
      {{}, false, 0, ""},
      {{"a"}, true, 0, nullptr},
  };
  TextArray array;
  array.add("left over");
  for (const Case &c : cases) {
    // An empty vector's data() may be null, which would turn the empty list into the null-list
    // case; none gives a real address.
    static const char *const none[] = {nullptr};
    const char *const *list = c.nullList ? nullptr : c.texts.empty() ? none : c.texts.data();
    const char **given = array.assign(list, int(c.texts.size()));
    EXPECT_EQ(given == nullptr, c.expected == nullptr);
    if (!c.expected) {
      EXPECT_EQ(array.count(), 0);
      continue;
    }
    // A cut beyond the count, such as 5 of 3 entries, leaves the array as it is.
    array.cut(c.cut);
    EXPECT_EQ(shown(array), c.expected);
    const char **items = array.finish();
    EXPECT_EQ(items[array.count()], nullptr);
  }
  array.clear();
  EXPECT_EQ(array.count(), 0);
  EXPECT_EQ(array.finish()[0], nullptr);  // an empty array is still a list
}

}  // namespace
