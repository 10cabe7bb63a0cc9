// View options: OPTION statements applied in sequence, copies, setting by
// prefix, applying and testing option values, and the name and value arrays
// handed out to displays.
#include "qgraph/view_options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"

namespace {

// One OPTION statement: name, value or null, flag words.
struct Statement {
  // A null value is a bare statement: the option then gets the values Off and On, as the "bare"
  // cases below expect.
  const char *name, *value;
  // An empty list of words reaches optionListAdd as a null flag list, not as an empty one.
  std::initializer_list<const char *> flags;
};

// Feeds the statements one after another to a single new list, so a later statement sees what the
// earlier ones declared. The caller owns the result and must give it to optionListDestroy.
OptionList *apply(std::initializer_list<Statement> statements) {
  OptionList *list = optionListNew();
  for (const Statement &s : statements) {
    LsList *flags = nullptr;
    if (s.flags.size()) {
      // The words are memString copies and the list is made with lsCBFree, so the flag list can be
      // handed over whole. Nothing here frees it after optionListAdd has taken it.
      flags = lsCBNew(lsCBFree);
      for (const char *f : s.flags) lsAdd(flags, LS_LAST, memString(f, "test"));
    }
    // optionListAdd answers an OptionValue that belongs to the caller. It is of no use here, so it
    // is destroyed at once.
    optionValueDestroy(optionListAdd(list, memString(s.name, "test"), memString(s.value, "test"), flags));
  }
  return list;
}

// Copies the texts, so the result stays valid after the option list is destroyed. A null list
// gives an empty vector. The elements must hold char pointers, since the datum is cast without a
// check.
std::vector<std::string> texts(LsList *list) {
  std::vector<std::string> out;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) out.emplace_back(static_cast<char *>(e->datum));
  return out;
}

// Goes in list order, which the redeclaring test relies on. The list must not be null.
std::vector<std::string> names(OptionList *list) {
  std::vector<std::string> out;
  for (LsElement *e = optionListItems(list)->first; e; e = e->next)
    out.emplace_back(optionName(static_cast<ViewOption *>(e->datum)));
  return out;
}

// Reads an array that ends with a null pointer. A null array and one without entries both give an
// empty vector, so a caller cannot tell them apart.
std::vector<std::string> array(const char *const *items) {
  std::vector<std::string> out;
  for (; items && *items; items++) out.emplace_back(*items);
  return out;
}

// Each case builds its own list and reads one option back through optionGet. The first value stays
// current unless a later statement carries Default. In "a known value again" the second statement
// matches "1 Level" without regard to case, so there is still one value in its first spelling, yet
// its Redraw flag takes the level from 3 to 1.
TEST(ViewOptions, StatementsBuildOptions) {
  struct Case {
    const char *title;
    std::initializer_list<Statement> statements;
    const char *option;
    std::vector<std::string> values;
    const char *current;
    // The level is 1 after Redraw, 2 after Relayout and 3 when neither flag is given. A bare
    // option stays visible even with Hidden, and an option with values is hidden only while its
    // latest statement says so: "Scale" goes from hidden back to 0 with its second statement.
    int hidden, level;
  } cases[] = {
      {"two values", {{"Level", "1 Level", {}}, {"Level", "All Levels", {}}}, "level", {"1 Level", "All Levels"},
       "1 Level", 0, 3},
      {"a later default", {{"Level", "1 Level", {}}, {"Level", "All Levels", {"Default"}}}, "Level",
       {"1 Level", "All Levels"}, "All Levels", 0, 3},
      {"a known value again", {{"Level", "1 Level", {}}, {"level", "1 LEVEL", {"Redraw"}}}, "Level", {"1 Level"},
       "1 Level", 0, 1},
      {"bare", {{"Flat", nullptr, {}}}, "Flat", {"Off", "On"}, "Off", 0, 3},
      {"bare hidden", {{"Flat", nullptr, {"Hidden", "Relayout"}}}, "Flat", {"Off", "On"}, "Off", 0, 2},
      {"bare default", {{"Flat", nullptr, {"hidden", "default"}}}, "Flat", {"Off", "On"}, "On", 0, 3},
      {"bare again", {{"Flat", nullptr, {}}, {"Flat", nullptr, {"Default"}}}, "Flat", {"Off", "On"}, "Off", 0, 3},
      {"hidden with value", {{"Scale", "12pt", {"Hidden", "Global", "Unknown"}}}, "Scale", {"12pt"}, "12pt", 1, 3},
      {"hidden cleared", {{"Scale", "12pt", {"Hidden"}}, {"Scale", "10pt", {}}}, "Scale", {"12pt", "10pt"}, "12pt", 0,
       3},
  };
  for (const Case &c : cases) {
    OptionList *list = apply(c.statements);
    ViewOption *option = optionListFind(list, c.option);
    ASSERT_NE(option, nullptr) << c.title;
    char *current = nullptr;
    LsList *values = nullptr;
    // No case expects -1, so an output that optionGet leaves unwritten fails the comparison.
    int hidden = -1, level = -1;
    // Outputs that are not wanted are passed as null. The values and the current text are read
    // before the list is destroyed and are not freed here.
    optionGet(option, nullptr, nullptr, &hidden, &level, &values, &current);
    EXPECT_EQ(texts(values), c.values) << c.title;
    EXPECT_STREQ(current, c.current) << c.title;
    EXPECT_EQ(hidden, c.hidden) << c.title;
    EXPECT_EQ(level, c.level) << c.title;
    optionListDestroy(list);
  }
}

// The answer carries the option's declared spelling, not that of the statement: asking with
// "LEVEL" gives back "Level". Each answer is a separate object that the caller destroys, apart
// from the list.
TEST(ViewOptions, StatementsAnswerTheValueAddedOrFound) {
  OptionList *list = apply({{"Level", "1 Level", {}}});
  // With a null value on an option that already has one, the statement adds nothing and answers
  // the value found, "1 Level".
  OptionValue *value = optionListAdd(list, memString("LEVEL", "test"), nullptr, nullptr);
  EXPECT_STREQ(value->name, "Level");
  EXPECT_STREQ(value->value, "1 Level");
  optionValueDestroy(value);
  value = optionListAdd(list, memString("Level", "test"), memString("all levels", "test"), nullptr);
  EXPECT_STREQ(value->value, "all levels");
  optionValueDestroy(value);
  optionListDestroy(list);
}

// The fourth statement, "a", finds "A" without regard to case and moves it behind "C" under its
// old spelling, so A, B, C becomes B, C, A. The changes made to the copy afterwards must not show
// in the original.
TEST(ViewOptions, RedeclaringMovesToTheEndAndCopiesAreDeep) {
  OptionList *list = apply({{"A", "1", {}}, {"B", "1", {}}, {"C", "1", {}}, {"a", "2", {}}});
  EXPECT_EQ(names(list), (std::vector<std::string>{"B", "C", "A"}));
  OptionList *copy = nullptr;
  optionListDuplicate(list, &copy);
  EXPECT_EQ(names(copy), names(list));
  // "A" holds "1" and "2" with "1" current. Choosing "2" in the copy alone makes the two lists
  // differ, which a shared option could not do.
  EXPECT_EQ(optionSetValuePartial(copy, "A", "2", 0), 1);
  optionSetHidden(optionListFind(copy, "B"), 1);
  EXPECT_STREQ(optionCurrent(optionListFind(list, "A")), "1");
  EXPECT_STREQ(optionCurrent(optionListFind(copy, "A")), "2");
  EXPECT_EQ(optionListFind(list, "B")->hidden, 0);
  optionListDestroy(list);
  optionListDestroy(copy);
  // A null source gives an empty list, not a null one, so the result still has to be destroyed.
  optionListDuplicate(nullptr, &copy);
  EXPECT_TRUE(lsEmpty(optionListItems(copy)));
  optionListDestroy(copy);
}

// Both name and value may be shortened, and case does not count. "Lev" fits Level and Levity, and
// the option that comes first in the list is taken. "A" is then matched among Level's values only
// and finds "All Levels"; Levity's "Apt" is never considered.
TEST(ViewOptions, SettingByPrefix) {
  struct Case {
    const char *name, *value;
    // With create 0 a value that fits nothing is refused and the answer is 0. With create 1 it is
    // added and made current: "2" becomes a value of Level, while "Nosuch" becomes a new option.
    int create, answer;
    // A null current text means that the option must not exist afterwards.
    const char *option, *current;
  } cases[] = {
      {"Lev", "A", 0, 1, "Level", "All Levels"},
      {"lev", "a", 0, 1, "Level", "All Levels"},
      {"Lev", "2", 0, 0, "Level", "1 Level"},
      {"Lev", "2", 1, 1, "Level", "2"},
      {"Nosuch", "x", 0, 0, "Nosuch", nullptr},
      {"Nosuch", "x", 1, 1, "Nosuch", "x"},
      {"", "", 0, 1, "Level", "1 Level"},  // an empty name is a prefix of the first option
  };
  for (const Case &c : cases) {
    // Every case needs a fresh list, because a case that creates would change what the following
    // ones find.
    OptionList *list = apply({{"Level", "1 Level", {}}, {"Level", "All Levels", {}}, {"Levity", "Apt", {}}});
    EXPECT_EQ(optionSetValuePartial(list, c.name, c.value, c.create), c.answer) << c.name << "=" << c.value;
    EXPECT_STREQ(optionCurrent(optionListFind(list, c.option)), c.current) << c.name << "=" << c.value;
    EXPECT_STREQ(optionCurrent(optionListFind(list, "Levity")), "Apt");
    optionListDestroy(list);
  }
  // Without a list nothing can be created, so the answer is 0 even with create set.
  EXPECT_EQ(optionSetValuePartial(nullptr, "L", "A", 1), 0);
}

// The rows share one list and their order matters: "1 level" must come while "1 Level" is still
// current, and the third row then makes "All Levels" current for the rest of the test.
TEST(ViewOptions, ApplyingAndTestingValues) {
  OptionList *list = apply({{"Level", "1 Level", {}}, {"Level", "All Levels", {}}, {"Secret", "x", {"Hidden"}}});
  struct Case {
    const char *name, *value;
    // Is 1 only when the current value changed. Applying the value that is already current gives
    // 0, though the value holds.
    int applied;  // optionApplyValue, in order on the one list
    int holds, holdsCountingHidden;  // afterwards
  } cases[] = {
      {"Level", "1 level", 0, 1, 1},     // the current value already
      {"Level", "2 Levels", 0, 0, 0},    // not allowed
      {"level", "ALL LEVELS", 1, 1, 1},
      {"Nosuch", "x", 0, 0, 0},
      {"Secret", "x", 0, 0, 1},          // hidden options hold only when counted
  };
  for (const Case &c : cases) {
    // The casts are needed because OptionValue has plain char pointers. This value lives on the
    // stack and points to literals, so it must not go to optionValueDestroy.
    OptionValue value{const_cast<char *>(c.name), const_cast<char *>(c.value)};
    // An impossible address shows that the option is written in every case, also as null for
    // "Nosuch". It is never dereferenced.
    ViewOption *found = reinterpret_cast<ViewOption *>(1);
    EXPECT_EQ(optionApplyValue(list, &value, &found), c.applied) << c.name << "=" << c.value;
    EXPECT_EQ(found, optionListFind(list, c.name)) << c.name;
    EXPECT_EQ(optionValueHolds(&value, list, 0), c.holds) << c.name << "=" << c.value;
    EXPECT_EQ(optionValueHolds(&value, list, 1), c.holdsCountingHidden) << c.name << "=" << c.value;
  }
  // By now "All Levels" is current, so only the missing list can make the second check below
  // answer 0. A null value is no condition at all and holds.
  OptionValue any{const_cast<char *>("Level"), const_cast<char *>("All Levels")};
  EXPECT_EQ(optionValueHolds(nullptr, list, 0), 1);
  EXPECT_EQ(optionValueHolds(&any, nullptr, 0), 0);
  OptionValue *copy = nullptr;
  optionValueDuplicate(&any, &copy);
  EXPECT_STREQ(copy->value, "All Levels");
  optionValueDestroy(copy);
  optionListDestroy(list);
}

// The second "Level" statement moves that option to the end, so the list order is Scale, Secret,
// Font, level. The names come out sorted without regard to case, in the first spelling, and never
// include the hidden Secret.
TEST(ViewOptions, NamesAndValuesForDisplays) {
  OptionList *list = apply({{"Scale", "12pt", {}},
                            {"level", "1 Level", {}},
                            {"Secret", "x", {"Hidden"}},
                            {"Font", "arial", {}},
                            {"Level", "All Levels", {}}});
  LsList *options = optionListItems(list);
  // With 0 Scale is left out though it is not hidden, while Font, which also has a single value,
  // stays. With 1 Scale is listed too.
  EXPECT_EQ(array(optionNames(options, 0)), (std::vector<std::string>{"Font", "level"}));
  EXPECT_EQ(array(optionNames(options, 1)), (std::vector<std::string>{"Font", "level", "Scale"}));
  EXPECT_EQ(array(optionValues(options, "LEVEL")), (std::vector<std::string>{"1 Level", "All Levels"}));
  EXPECT_TRUE(array(optionValues(options, "Nosuch")).empty());
  EXPECT_STREQ(optionCurrentByName(options, "font"), "arial");
  // A plain list may hold two options of one name; the name comes once.
  OptionList *other = apply({{"Font", "helvetica", {}}});
  // This list only borrows the options: they still belong to the two option lists, which are
  // destroyed after it. Font is in it twice, as "arial" and as "helvetica".
  LsList *both = lsNew();
  lsAppendList(both, options);
  lsAppendList(both, optionListItems(other));
  EXPECT_EQ(array(optionNames(both, 0)), (std::vector<std::string>{"Font", "level"}));
  lsDestroy(both);
  optionListDestroy(other);
  optionListDestroy(list);
}

}  // namespace
