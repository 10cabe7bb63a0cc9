// Graph option strings: reading items (conditions, names, quoted values,
// malformed ends), applying them to option lists with and without a
// condition word, looking single values up, and writing lists back.
#include "qgraph/option_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/mem.h"
#include "qgraph/view_options.h"

namespace {

// These tests feed table rows of input text and expected results to the option functions. The
// items() helper drives the reader to the end of a string and copies its pointer-and-length pieces
// into owned strings, so that rows compare by value. A row that applies a string starts from a
// fresh levels() list, because applying one changes current values and can add entries. Text made
// by the writing functions passes through taken(), which copies and frees it.
struct Item {
  std::string condition, name, value;
  bool hasCondition;
  bool operator==(const Item &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Item &i) {
  return out << (i.hasCondition ? "[" + i.condition + "]" : "") << "'" << i.name << "'='" << i.value << "'";
}

// Each round resumes at item.next and the loop ends when the reader returns 0, so a reader that
// failed to advance would never finish here.
std::vector<Item> items(const char *string) {
  std::vector<Item> out;
  QgrOptionItem item;
  for (const char *p = string; qgr_optionNext(p, &item); p = item.next) {
    // A null condition means no bracket was read, and it must be tested first because a
    // std::string cannot be built from null. The separate flag keeps "no condition" apart from an
    // empty one.
    out.push_back({item.condition ? std::string(item.condition, item.conditionLength) : "",
                   std::string(item.name, item.nameLength), std::string(item.value, item.valueLength),
                   item.condition != nullptr});
    // The next round reads from item.next, so it may point at the terminating zero but not past
    // it.
    EXPECT_LE(item.next, string + std::string(string).size()) << string;
  }
  return out;
}

// A condition covers just the item it precedes: in "[Call Tree] Level=2; Level=5" the second item
// has none. A semicolon inside quotes or after a backslash does not end a value, and both marks
// stay in the value. An empty item between two semicolons counts, but blanks alone give no item.
TEST(OptionString, ItemsAreRead) {
  struct Case {
    const char *string;
    std::vector<Item> expected;
  } cases[] = {
      {"Level=3", {{"", "Level", "3", false}}},
      {"Level = 3 ;", {{"", "Level", "3", false}}},
      {"[Call Tree] Level=2; Level=5", {{"Call Tree", "Level", "2", true}, {"", "Level", "5", false}}},
      {"[ call tree]Level=2", {{"call tree", "Level", "2", true}}},
      {"a=\"x;y\";b=1", {{"", "a", "\"x;y\"", false}, {"", "b", "1", false}}},
      {"a=\\\";b", {{"", "a", "\\\"", false}, {"", "b", "", false}}},
      {"a=\"x\\\";y\";b=1", {{"", "a", "\"x\\\";y\"", false}, {"", "b", "1", false}}},
      {"Scale", {{"", "Scale", "", false}}},
      {"Two words=x y\t", {{"", "Two words", "x y", false}}},
      {"Level*junk=3;b=1", {{"", "Level", "", false}, {"", "b", "1", false}}},
      {"Level=3\\", {{"", "Level", "3\\", false}}},  // a final backslash
      {"a=\"open;b=1", {{"", "a", "\"open;b=1", false}}},
      {"[open", {{"open", "", "", true}}},
      {"a=1;;b=2", {{"", "a", "1", false}, {"", "", "", false}, {"", "b", "2", false}}},
      {"  \t", {}},
      {"", {}},
  };
  for (const Case &c : cases) EXPECT_EQ(items(c.string), c.expected) << c.string;
  QgrOptionItem item;
  EXPECT_EQ(qgr_optionNext(nullptr, &item), 0);
}

// "Level" starts at "1 Level", the first value added, which is what a row sees when its condition
// does not match.
OptionList *levels() {
  OptionList *list = optionListNew();
  for (const char *value : {"1 Level", "2 Levels", "3 Levels", "5 Levels", "All Levels"})
    optionValueDestroy(optionListAdd(list, memString("Level", "test"), memString(value, "test"), nullptr));
  optionValueDestroy(optionListAdd(list, memString("Scale", "test"), memString("10pt", "test"), nullptr));
  return list;
}

// In "[Call Tree] Level=2; Level=5" the conditional 2 wins for "Call Tree" although 5 comes later
// in the text. A short value picks the allowed value it begins, whatever the case: "2" gives "2
// Levels" and "a" gives "All Levels". The condition must match in full, so "Call" does not select
// "[Call Tree]".
TEST(OptionString, ItemsApplyUnconditionalFirstThenTheCondition) {
  struct Case {
    const char *string, *condition;
    const char *level, *scale;
  } cases[] = {
      {"Level=3", "Call Tree", "3 Levels", "10pt"},
      {"[Call Tree] Level=2; Level=5", "Call Tree", "2 Levels", "10pt"},
      {"[Call Tree] Level=2; Level=5", "Callby Tree", "5 Levels", "10pt"},
      {"[Call Tree] Level=2; Level=5", nullptr, "5 Levels", "10pt"},
      {"[call tree]Level=2", "Call Tree", "2 Levels", "10pt"},
      {"[Call Tree]Level=2", "Call", "1 Level", "10pt"},
      {"level=a;SCALE=12pt", nullptr, "All Levels", "12pt"},
      {"Level", nullptr, "1 Level", "10pt"},  // an empty value takes the first allowed one
      {"Level=9", nullptr, "9", "10pt"},     // unknown values are added
  };
  for (const Case &c : cases) {
    OptionList *list = levels();
    // The list passed in is changed and returned, so it is destroyed once.
    EXPECT_EQ(qgr_optionConvertFromString(c.string, c.condition, list), list);
    EXPECT_STREQ(optionCurrent(optionListFind(list, "Level")), c.level) << c.string << " / " << c.condition;
    EXPECT_STREQ(optionCurrent(optionListFind(list, "Scale")), c.scale) << c.string << " / " << c.condition;
    optionListDestroy(list);
  }
  OptionList *list = levels();
  qgr_optionConvertFromString("Font=arial", nullptr, list);  // unknown names are added
  EXPECT_STREQ(optionCurrent(optionListFind(list, "Font")), "arial");
  optionListDestroy(list);
}

// Lookup is stricter than applying: the name ignores case, but "[call tree]" is not found for
// "Call Tree". A matching conditional item goes before a plain one. An item without a value gives
// "", while a missing item gives null.
TEST(OptionString, LookupFindsOneValue) {
  struct Case {
    const char *string, *name, *condition, *expected;
  } cases[] = {
      {"Scale=12pt;Font=arial", "font", nullptr, "arial"},
      {"Scale=12pt;Font=arial", "Fon", nullptr, nullptr},
      {"Scale", "Scale", nullptr, ""},
      {"[call tree]Level=2", "Level", "Call Tree", nullptr},
      {"[Call Tree]Level=2;Level=4", "Level", "Call Tree", "2"},
      {"[Call Tree]Level=2;Level=4", "Level", "Callby Tree", "4"},
      {"[Call Tree]Level=2;Level=4", "Level", nullptr, "4"},
      {"Scale=12pt", "", nullptr, nullptr},
      {"Scale=12pt", nullptr, nullptr, nullptr},
      {nullptr, "Scale", nullptr, nullptr},
  };
  for (const Case &c : cases) {
    const char *got = qgr_optionLookup(c.string, c.name, c.condition);
    // EXPECT_STREQ takes two nulls as equal and null as different from "", which the rows rely on.
    EXPECT_STREQ(got, c.expected) << (c.string ? c.string : "(null)") << " " << (c.name ? c.name : "(null)");
  }
}

std::string taken(char *string) {
  std::string out = string ? string : "(null)";
  memFree(string, "test");
  return out;
}

TEST(OptionString, ListsAndItemsAreWrittenBack) {
  OptionList *list = optionListNew();
  optionValueDestroy(optionListAdd(list, memString("Level", "test"), memString("3", "test"), nullptr));
  optionValueDestroy(optionListAdd(list, memString("Scale", "test"), memString("12pt", "test"), nullptr));
  // The option has to be in the list before the next line, which uses the result of the find
  // without a check.
  optionSetValuePartial(list, "Empty", "", 1);
  optionListFind(list, "Empty")->current = nullptr;  // no current value: not written
  EXPECT_EQ(taken(qgr_optionConvertToString(list)), "Level=3;Scale=12pt");
  optionListDestroy(list);

  // Removal drops the unconditional items of that name and leaves "[Tree]Level=4" in place.
  // Setting removes first and then appends, so Level moves behind Scale in "Scale=12pt;Level=4".
  // An empty value writes the name alone, and a null name changes nothing.
  struct Case {
    const char *string, *name, *value;
    bool remove;
    const char *expected;
  } cases[] = {
      {"Level=3;Scale=12pt", "Level", nullptr, true, "Scale=12pt"},
      {"Level=3;Scale=12pt", "level", nullptr, true, "Scale=12pt"},
      {"Level=3;[Tree]Level=4;Level=5", "Level", nullptr, true, "[Tree]Level=4;"},
      {"Levels=3", "Level", nullptr, true, "Levels=3"},
      {"Level=3;Scale=12pt", "Level", "4", false, "Scale=12pt;Level=4"},
      {"Scale=12pt;Level=3", "Level", "4", false, "Scale=12pt;Level=4"},
      {"", "Flat", "", false, "Flat"},
      {nullptr, "Flat", "On", false, "Flat=On"},
      {"Level=3", nullptr, "4", false, "Level=3"},
  };
  for (const Case &c : cases) {
    char *string = memString(c.string, "test");
    // Both functions take over the old string, so only the returned pointer is used and freed
    // afterwards.
    string = c.remove ? qgr_optionRemove(string, c.name) : qgr_optionSet(string, c.name, c.value);
    EXPECT_EQ(taken(string), c.expected) << (c.string ? c.string : "(null)") << " " << (c.name ? c.name : "(null)");
  }
}

}  // namespace
