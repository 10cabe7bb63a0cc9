/*
 * Checks the registry of field definitions and the fields created from it. A definition packs its
 * options and their initial values into one word; options are then read or changed by full name,
 * while a field holds option values of its own that start from the definition. Definitions outlive
 * the test that made them, and defining a name again keeps the first one, so the tests use
 * separate titles. A title used in two tests would bring along the options left by the earlier
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/str.h"
#include "browse/info.h"
#include "tests/base/test_support.h"

namespace {

// "Fullname off, Sort \"Name\"": each option of the definition, in order, with its current value.
std::string describeOptions(const char *fullName) {
  const char *const *names = nullptr;
  // The count is -1 for an unknown definition and 0 for one without options. The loop runs for
  // neither, and the return below keeps the two apart.
  int count = infoFieldOptionNames(fullName, &names);
  std::string out;
  for (int i = 0; i < count; i++) {
    if (i) out += ", ";
    out += names[i];
    // A null text marks an on/off option, whose value is then read as a number; options with a
    // list of values give the text of the current one.
    const char *text = infoFieldOptionText(fullName, names[i]);
    if (text)
      out += " " + shown(text);
    else
      out += infoFieldOption(fullName, names[i]) ? " on" : " off";
  }
  return count < 0 ? "no definition" : count == 0 ? "none" : out;
}

TEST(InfoDefinition, OptionWordsGiveTheirOptionsInOrderWithTheirInitialValues) {
  struct Case {
    uint32_t word;
    const char *options;
  };
  // The option word is a set of bits, and an option whose bits are all clear is not offered. For
  // Sort, 0x100 to 0x800 stand for None, Name, File and Reference, and the lowest set bit wins:
  // 0x600 gives Name and 0xF00 gives None. Fullname goes the other way, since 0x3 has both its
  // bits and reads off. 554 is 0x22A, where 0x200 selects Sort "Name".
  const Case cases[] = {
      {554, "Fullname off, Parameter off, Reference \"Simple\", Sort \"Name\""},
      {4195354, "Fullname off, Parameter off, Reference \"Full\", Sort \"File\", Filename \"Short\""},
      {6292634,
       "Fullname off, Parameter off, Reference \"Full\", Return Type off, Sort \"File\", Dot Ref off, Filename "
       "\"Short\""},
      {16938, "Fullname off, Parameter off, Reference \"Simple\", Sort \"Name\", Defn File \"None\""},
      {9256, "Parameter off, Reference \"Simple\", Sort \"File\", Type off"},
      {0, "none"},
      {0x1, "Fullname on"},
      {0x3, "Fullname off"},
      {0x600, "Sort \"Name\""},
      {0xF00, "Sort \"None\""},
      {0x800, "Sort \"Reference\""},
      {0x1C00000, "Filename \"Short\""},
      {0x1000000, "Filename \"Relative\""},
      {0x1E000000, "Value \"Decimal\""},
      {0x10000000, "Value \"None\""},
      {0x40000 | 0x100000, "Inactive on, Dot Ref on"},
      {0x20000 | 0x1000, "Type on, Defn File \"Relative\""},
  };
  for (const Case &c : cases) {
    // The word is part of the title, so each row registers a fresh definition instead of getting
    // an earlier one back.
    std::string title = "Word " + std::to_string(c.word);
    infoFieldDefine("Zz", title.c_str(), c.word, 0, 0, 0);
    EXPECT_EQ(describeOptions(("Zz " + title).c_str()), c.options) << c.word;
  }
}

TEST(InfoDefinition, OptionValuesAndNamesOfKnownAndUnknownNames) {
  infoFieldDefine("Zz", "Values", 554, 0, 0, 0);
  const char *const *values = nullptr;
  // An on/off option is known but has no list, hence 0 and a null pointer; -1 further down means
  // that the option or the definition does not exist.
  EXPECT_EQ(infoFieldOptionValues("Zz Values", "Fullname", &values), 0);
  EXPECT_EQ(values, nullptr);
  // Option names ignore case. The four values are None, Name, File and Reference, followed by a
  // null that is not counted.
  EXPECT_EQ(infoFieldOptionValues("Zz Values", "sort", &values), 4);
  ASSERT_NE(values, nullptr);
  EXPECT_STREQ(values[2], "File");
  EXPECT_EQ(values[4], nullptr);
  EXPECT_EQ(infoFieldOptionValues("Zz Values", "Filename", &values), -1);
  EXPECT_EQ(infoFieldOptionValues("Zz Nothing", "Sort", &values), -1);
  // The pointer was set by the "sort" call above, so null here shows that a failed lookup clears
  // it and leaves no stale list behind.
  EXPECT_EQ(values, nullptr);
  const char *const *names = nullptr;
  EXPECT_EQ(infoFieldOptionNames("Zz Nothing", &names), -1);
  EXPECT_EQ(names, nullptr);
  EXPECT_EQ(infoFieldOption("Zz Nothing", "Sort"), -1);
  // Null has two meanings: Fullname exists but is on/off, while Value is not an option of this
  // definition. A caller who must tell them apart can ask infoFieldOption, which gives -1 for a
  // name it does not find.
  EXPECT_EQ(infoFieldOptionText("Zz Values", "Fullname"), nullptr);
  EXPECT_EQ(infoFieldOptionText("Zz Values", "Value"), nullptr);
}

TEST(InfoDefinition, SettingOptionsByTextAndByIndex) {
  struct Case {
    const char *option;
    bool byText;
    const char *text;
    int index;
    const char *after;  // the definition's options afterwards
  };
  const char *initial = "Fullname off, Parameter off, Reference \"Simple\", Sort \"Name\"";
  // An index counts from 0 in the option's own list: Sort 3 is Reference, and Reference 0 is Full,
  // where 554 starts with Simple. Texts are compared without regard to case, and a text that
  // matches no value, or a null one, leaves the option as it was.
  const Case cases[] = {
      {"Sort", true, "file", 0, "Fullname off, Parameter off, Reference \"Simple\", Sort \"File\""},
      {"SORT", true, "REFERENCE", 0, "Fullname off, Parameter off, Reference \"Simple\", Sort \"Reference\""},
      {"Sort", true, "sorted", 0, initial},
      {"Sort", true, nullptr, 0, initial},
      {"Fullname", true, "on", 0, initial},  // an on/off option is set by index only
      {"Nothing", true, "File", 0, initial},
      {"Fullname", false, nullptr, 1, "Fullname on, Parameter off, Reference \"Simple\", Sort \"Name\""},
      {"Reference", false, nullptr, 0, "Fullname off, Parameter off, Reference \"Full\", Sort \"Name\""},
      {"Sort", false, nullptr, 3, "Fullname off, Parameter off, Reference \"Simple\", Sort \"Reference\""},
      // Indexes outside the option's values change nothing.
      {"Fullname", false, nullptr, 2, initial},
      {"Parameter", false, nullptr, -1, initial},
      {"Sort", false, nullptr, 4, initial},
      {"Reference", false, nullptr, 2, initial},
      {"Sort", false, nullptr, -1, initial},
  };
  int n = 0;
  for (const Case &c : cases) {
    // Each case needs its own definition, because a change stays in the registry and would
    // otherwise show up in the next case.
    std::string title = "Set " + std::to_string(n++);
    std::string full = "Zz " + title;
    infoFieldDefine("Zz", title.c_str(), 554, 0, 0, 0);
    if (c.byText)
      infoFieldOptionSetValue(full.c_str(), c.option, c.text);
    else
      infoFieldOptionSet(full.c_str(), c.option, c.index);
    EXPECT_EQ(describeOptions(full.c_str()), c.after) << c.option << " " << shown(c.text) << " " << c.index;
  }
  infoFieldOptionSet("Zz Nothing", "Sort", 1);  // no definition: nothing happens
  infoFieldOptionSetValue("Zz Nothing", "Sort", "File");
}

TEST(InfoDefinition, AFieldsOwnOptionsTakeOnlyValidIndexes) {
  infoFieldDefine("Zz", "Own", 554, 0, 0, 0);
  InfoField *field = infoFieldNew("Zz Own", nullptr, nullptr);
  struct Case {
    const char *option;
    int index;
    const char *text;  // null: set by index
    int after;
  };
  // The cases share one field and run in order, so each expected value builds on the one before.
  // Sort goes to 2, refuses 4 and -1, becomes 1 by the text "name" and stays 1 after "sorted".
  // Fullname goes to 1, refuses 2, and ignores "off" because it takes no text. Value is not among
  // the options and reads -1.
  const Case cases[] = {
      {"Sort", 2, nullptr, 2},   {"Sort", 4, nullptr, 2},    {"Sort", -1, nullptr, 2},  {"sort", 0, "name", 1},
      {"Sort", 0, "sorted", 1},  {"Fullname", 1, nullptr, 1}, {"Fullname", 2, nullptr, 1}, {"Fullname", 0, "off", 1},
      {"Value", 0, nullptr, -1},
  };
  for (const Case &c : cases) {
    if (c.text)
      infoFieldOwnOptionSetValue(field, c.option, c.text);
    else
      infoFieldOwnOptionSet(field, c.option, c.index);
    EXPECT_EQ(infoFieldOwnOption(field, c.option), c.after) << c.option << " " << c.index << " " << shown(c.text);
  }
  EXPECT_STREQ(infoFieldOwnOptionText(field, "Sort"), "Name");
  EXPECT_EQ(infoFieldOwnOptionText(field, "Fullname"), nullptr);
  const char *const *values = nullptr;
  EXPECT_EQ(infoFieldOwnOptionValues(field, "Reference", &values), 2);
  EXPECT_STREQ(values[0], "Full");
  EXPECT_EQ(infoFieldOwnOptionValues(field, "Value", &values), -1);
  const char *const *names = nullptr;
  EXPECT_EQ(infoFieldOwnOptionNames(field, &names), 4);
  EXPECT_STREQ(names[3], "Sort");
  // The definition itself is untouched.
  EXPECT_EQ(infoFieldOption("Zz Own", "Sort"), 1);
  // The field had Fullname switched on above, yet the definition still has it off: a field's
  // changes do not flow back.
  EXPECT_EQ(infoFieldOption("Zz Own", "Fullname"), 0);
  infoFieldFree(field);

  // A field made without a full name has no definition behind it, so its options are reported as
  // unknown and not as an empty list.
  InfoField *plain = infoFieldNew(nullptr, nullptr, nullptr);
  EXPECT_EQ(infoFieldOwnOptionNames(plain, &names), -1);
  EXPECT_EQ(infoFieldOwnOption(plain, "Sort"), -1);
  infoFieldFree(plain);
}

TEST(InfoDefinition, AFullNameRegisteredTwiceKeepsItsFirstDefinition) {
  InfoFieldDef *first = infoFieldDefine("Zz", "Calls", 554, 1, 0, 1);
  // Differs from the first call in case, option word and all three flags, so any value taken over
  // from it would show in the checks below.
  InfoFieldDef *second = infoFieldDefine("zz", "calls", 0x3, 0, 1, 0);
  EXPECT_EQ(second, first);
  EXPECT_EQ(infoFieldDefLookup("ZZ CALLS"), first);
  EXPECT_EQ(describeOptions("zz calls"), "Fullname off, Parameter off, Reference \"Simple\", Sort \"Name\"");
  EXPECT_EQ(infoFieldDefUserValue("Zz Calls"), 1);
  EXPECT_EQ(infoFieldDefStartState("Zz Calls"), 0);

  struct Case {
    const char *fullName, *text;
    int match;
  };
  // Text matches either the title alone or the full name, ignoring case, but not a part of it such
  // as "Zz Call". A name that was never defined matches nothing, even its own title, and a null on
  // either side gives 0.
  const Case cases[] = {
      {"Zz Calls", "CALLS", 1},    {"Zz Calls", "zz calls", 1}, {"Zz Calls", "Zz Call", 0},
      {"Zz Calls", "Called By", 0}, {"Zz Calls", nullptr, 0},     {"Zz Unknown", "Unknown", 0},
      {nullptr, "Calls", 0},
  };
  for (const Case &c : cases) EXPECT_EQ(infoFieldMatch(c.fullName, c.text), c.match) << shown(c.fullName) << shown(c.text);
}

TEST(InfoDefinition, AttributesAndTheStartState) {
  // After the option word come the user value and then the start state; the checks below read both
  // back.
  infoFieldDefine("Zz", "Open", 0, 1, 1, 0);
  infoFieldDefine("Zz", "Closed", 0, 0, 0, 1);
  EXPECT_EQ(infoFieldDefUserValue("Zz Open"), 1);
  EXPECT_EQ(infoFieldDefStartState("Zz Open"), 1);
  EXPECT_EQ(infoFieldDefUserValue("Zz Closed"), 0);
  EXPECT_EQ(infoFieldDefStartState("Zz Closed"), 0);
  EXPECT_EQ(infoFieldDefUserValue("Zz Unknown"), 0);
  EXPECT_EQ(infoFieldDefStartState("Zz Unknown"), 0);

  InfoField *open = infoFieldNew("Zz Open", nullptr, nullptr);
  InfoField *closed = infoFieldNew("Zz Closed", nullptr, nullptr);
  InfoField *plain = infoFieldNew("Zz Unknown", nullptr, nullptr);
  // A start state of 1 becomes field state 2, and 0 becomes 1. An unknown name still yields a
  // usable field, in state 1 and without a title.
  EXPECT_EQ(infoFieldState(open), 2);
  EXPECT_EQ(infoFieldState(closed), 1);
  EXPECT_EQ(infoFieldState(plain), 1);
  EXPECT_EQ(infoFieldTitle(plain), nullptr);
  EXPECT_STREQ(infoFieldTitle(open), "Zz Open");
  EXPECT_STREQ(infoFieldShortTitle(open), "Open");

  // The start state is read when a field is created. The field made afterwards begins in state 2,
  // while the existing one keeps state 1.
  infoFieldDefStartStateSet("Zz Closed", 1);
  InfoField *later = infoFieldNew("Zz Closed", nullptr, nullptr);
  EXPECT_EQ(infoFieldState(later), 2);
  EXPECT_EQ(infoFieldState(closed), 1);
  for (InfoField *f : {open, closed, plain, later}) infoFieldFree(f);
}

TEST(InfoDefinition, TheHeaderListIsEveryFullNameInCaseInsensitiveOrder) {
  infoFieldDefine("Zz", "beta", 0, 0, 0, 0);
  infoFieldDefine("Zz", "Alpha", 0, 0, 0, 0);
  infoFieldDefine("Zy", "Gamma", 0, 0, 0, 0);
  const char *const *names = nullptr;
  int count = -1;
  infoHeaderList(&names, &count);
  ASSERT_NE(names, nullptr);
  std::vector<std::string> listed(names, names + count);
  EXPECT_EQ(names[count], nullptr);
  for (const char *wanted : {"Zz beta", "Zz Alpha", "Zy Gamma"})
    EXPECT_NE(std::find(listed.begin(), listed.end(), wanted), listed.end()) << wanted;
  // Strictly less, so the list is sorted and also has no two names that differ only in case.
  for (int i = 1; i < count; i++) EXPECT_LT(strICmp(names[i - 1], names[i]), 0) << names[i - 1] << " " << names[i];

  const char *const *again = nullptr;
  int countAgain = -1;
  infoHeaderList(&again, &countAgain);
  // The same array comes back when nothing was registered in between, so it is not the caller's to
  // free.
  EXPECT_EQ(again, names);
  EXPECT_EQ(countAgain, count);
}

}  // namespace
