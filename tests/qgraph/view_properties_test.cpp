// The property keys and the typed property lookup: alternates and defaults,
// kind and option conditions, enumeration and colour values, and values of
// the wrong shape, which give no value.
#include "qgraph/view_properties.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/list.h"
#include "qgraph/diagram_colors.h"
#include "qgraph/graph_access.h"
#include "qgraph/view_options.h"
#include "qgraph/view_registry.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/view_files.h"

namespace {

// Counting rows per name proves there are no duplicates: 113 rows give 113 different names. The
// counts per type add up to the same 113, so a new key needs its type's count and both totals
// changed.
TEST(PropertyKeys, TheTableHoldsEveryKeyOnce) {
  int count = 0;
  const PropertyKeyRow *rows = propertyKeyRows(&count);
  std::map<int, int> perType;
  std::map<std::string, int> names;
  for (int i = 0; i < count; i++) {
    perType[rows[i].type]++;
    names[rows[i].name]++;
    // An alternate must itself be a key of the table, or a lookup that falls back to it would end
    // at an unknown name.
    if (rows[i].alternate) {
      EXPECT_NE(propertyType(rows[i].alternate), 0) << rows[i].name;
    }
  }
  EXPECT_EQ(count, 113);
  EXPECT_EQ(names.size(), 113u);
  EXPECT_EQ(perType, (std::map<int, int>{{PROP_ENTITY_KINDS, 19}, {PROP_KIND_LISTS, 1}, {PROP_ENUM, 18},
                                         {PROP_RELATION_KINDS, 8}, {PROP_TEXT, 22}, {PROP_TEXT_LIST, 5},
                                         {PROP_INTEGER, 31}, {PROP_COLOR, 9}}));
  struct Row {
    const char *name;
    int number;
  } numbers[] = {{"Level", 0}, {"FontSize", 10}, {"DuplicateSubtreesMaxNodes", 1000}, {"Layout", 1},
                 {"VirtualCallShape", 0}, {"Shape", 7}, {"Orientation", 0}, {"Arrow", 2}};
  for (const Row &r : numbers) {
    // Several defaults are 0, so the start value has to differ from 0 to show that one was
    // written.
    int value = -1;
    propertyDefault(r.name, &value);
    EXPECT_EQ(value, r.number) << r.name;
  }
  const char *text = nullptr;
  propertyDefault("NameWrapchars", &text);
  EXPECT_STREQ(text, " ._-:");
  propertyDefault("DeclName", &text);  // through its alternate "Name"
  EXPECT_STREQ(text, "[name]");
  int color = 0;
  propertyDefault("ColorNode", &color);
  EXPECT_EQ(color, drawColorFind(0x20, 0x20, 0x8C));
  // Without this check the comparison above would also pass if both calls gave the same answer for
  // a colour that was not found.
  EXPECT_GT(color, 0);
  int untouched = 42;
  propertyDefault("Nosuch", &untouched);
  EXPECT_EQ(untouched, 42);
}

// View P mixes well-formed values with ones of the wrong shape, such as a parenthesised number or
// colour. View Q keeps its kinds under option value "b", which is not current at first. The last
// LocatorKinds stands outside both views and is what a lookup with a null view reads.
const char *const kViews = R"(
Tree VIEW "P" {
  OPTION "Scale" = "10pt";
  OPTION "Scale" = "12pt" { FontSize: 12; }
  FontSize: 9;
  Entity: c function, c macro;
  Style: solid;
  Arrows: Bogus;
  ColorNode: 8C2020;
  Name: general;
  Name: c function static = special;
  OPTION "Secret" [Hidden] = "on" { Title: hidden; }
  DrawSib: (3);
  ColorRelation: (red);
  LocatorKinds: word;
  SkipEntity: (c function);
  StartRelation: c call (c callby);
  LocatorKindsTitles: a b, "c";
  ExcludeEntityList: ConstantsExcludeEntity, TypesExcludeEntity;
  ConstantsExcludeEntity: c function static;
  TypesExcludeEntity: c macro;
}
Tree VIEW "Q" {
  colornode: 8C2020;
  OPTION "Mode" = "a";
  OPTION "Mode" = "b" { StartEntity: c function; Entity: c macro; }
}
LocatorKinds: (c function, c macro) (c file), (c object);
)";

// The views are loaded from c.cfg once per test, so option changes made by one test do not reach
// the next. The helpers pass the view's own options, so a lookup follows whatever is current at
// that moment.
class PropertyLookups : public ::testing::Test {
 protected:
  ViewHome home;
  DbFixture db{3};
  ViewConfig *p = nullptr, *q = nullptr;

  // The file is written after the database member has been built, so reload() is what registers
  // these views. A fatal failure here keeps the test body from running with null views.
  void SetUp() override {
    home.write("c.cfg", kViews);
    ASSERT_EQ(home.reload(), 0) << configLoadError();
    p = viewlogFirstConfig(viewlogLookup("P"));
    q = viewlogFirstConfig(viewlogLookup("Q"));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
  }

  // Only for keys whose value is an int: integers, enumerations and colours. An answer of -1 means
  // the lookup left the output alone.
  int number(ViewConfig *view, const char *name, int kind = 0) {
    int value = -1;
    propertyLookup(view, kind, name, viewConfigOptions(view), &value);
    return value;
  }
  std::string text(ViewConfig *view, const char *name, int kind = 0) {
    const char *value = nullptr;
    propertyLookup(view, kind, name, viewConfigOptions(view), &value);
    // A std::string cannot be built from a null pointer, so a missing text gets a mark of its own.
    return value ? value : "(none)";
  }
  LsList *kinds(ViewConfig *view, const char *name) {
    // The start value is an address no list has, so a null answer proves that the lookup wrote
    // null. A list that is returned belongs to the caller, who destroys it.
    LsList *value = reinterpret_cast<LsList *>(1);
    propertyLookup(view, 0, name, viewConfigOptions(view), &value);
    return value;
  }
};

TEST_F(PropertyLookups, NumbersEnumerationsAndColours) {
  struct Case {
    const char *view, *name;
    int expected;
  } cases[] = {
      {"P", "Level", 0},          // neither Level nor MaxLevel defined: MaxLevel's default
      {"P", "Style", 3},          // enumeration values ignore case
      {"P", "Arrows", 2},         // an unknown value is skipped: the default
      {"P", "Orientation", 0},    // no default
      {"P", "FontSize", 9},       // Scale is 10pt: the block does not hold
      {"P", "DrawSib", 12},       // a list where a number belongs: the default
      {"P", "DrawNodeX", 15},
  };
  for (const Case &c : cases)
    EXPECT_EQ(number(std::string(c.view) == "P" ? p : q, c.name), c.expected) << c.view << " " << c.name;
  // The file says 8C2020, which is red 0x8C = 140, green 0x20 = 32 and blue 0x20 = 32.
  EXPECT_EQ(number(p, "ColorNode"), drawColorFind(140, 32, 32));
  EXPECT_GT(number(p, "ColorNode"), 0);
  int defaultNode = 0, defaultRelation = 0;
  propertyDefault("ColorNode", &defaultNode);
  propertyDefault("ColorRelation", &defaultRelation);
  EXPECT_EQ(number(q, "ColorNode"), defaultNode);  // spelt "colornode": never a colour
  // "(red)" is a list where a colour word belongs, so the default is used.
  EXPECT_EQ(number(p, "ColorRelation"), defaultRelation);
  // This makes the block under "12pt" hold. Its FontSize of 12 is written before the plain 9 and
  // so is found first.
  optionSetValuePartial(viewConfigOptions(p), "Scale", "12pt", 0);
  EXPECT_EQ(number(p, "FontSize"), 12);  // the first element in written order whose conditions hold
}

// For a static function the lookup gives "special", although "general" is written earlier and has
// no condition: a value given for the kind goes before one for all kinds. Kind 0 asks without a
// kind and gets the general value.
TEST_F(PropertyLookups, KindAndOptionConditions) {
  int staticFunction = kindId("C Function Static"), function = kindId("C Function");
  EXPECT_EQ(text(p, "Name", staticFunction), "special");
  EXPECT_EQ(text(p, "Name", function), "general");
  EXPECT_EQ(text(p, "Name"), "general");
  // "on" is the current value of Secret, but a hidden option does not satisfy a block's condition,
  // so the text "hidden" is not found.
  EXPECT_EQ(text(p, "Title"), "[name]");  // only under an option that is hidden
  EXPECT_EQ(kinds(q, "StartEntity"), nullptr);  // only under an option value that is not current
  // Entity is an alternate of StartEntity, so it has to be absent as well for the lookup above to
  // come back empty. Its only definition is in the same block.
  EXPECT_EQ(kinds(q, "Entity"), nullptr);
  optionSetValuePartial(viewConfigOptions(q), "Mode", "b", 0);
  LsList *start = kinds(q, "StartEntity");
  EXPECT_EQ(dgKindIn(function, start), 1);
  lsDestroy(start);
}

TEST_F(PropertyLookups, KindListsAndAlternates) {
  // P defines only Entity, with "c function" and "c macro", so the lookup has to go through both
  // alternates. "c function" also covers static functions, but not global objects.
  LsList *main = kinds(p, "MainEntity");  // MainEntity -> StartEntity -> Entity
  EXPECT_EQ(dgKindIn(kindId("C Macro"), main), 1);
  EXPECT_EQ(dgKindIn(kindId("C Function Static"), main), 1);
  EXPECT_EQ(dgKindIn(kindId("C Object Global"), main), 0);
  LsList *names = nullptr, *target = nullptr;
  // The two names are keys, not kinds. kindListExclude looks each one up in P and takes its kinds
  // away: functions and macros, less static functions, less macros, leaves the functions that are
  // not static.
  propertyLookup(p, 0, "ExcludeEntityList", nullptr, &names);
  ASSERT_EQ(lsCount(names), 2);
  // Since main is used up here, only target and names remain to be destroyed.
  kindListExclude(main, names, p, viewConfigOptions(p), &target);  // main is consumed
  EXPECT_EQ(dgKindIn(kindId("C Function"), target), 1);
  EXPECT_EQ(dgKindIn(kindId("C Function Static"), target), 0);
  EXPECT_EQ(dgKindIn(kindId("C Macro"), target), 0);
  lsDestroy(target);
  lsDestroy(names);

  LsList *locators = nullptr;
  propertyLookup(nullptr, 0, "LocatorKinds", nullptr, &locators);
  // Items are separated by commas, so the three parenthesised groups make two items: the first
  // holds two groups, the second one.
  ASSERT_EQ(lsCount(locators), 2);
  // The inner list is part of locators and goes with it, so it is not destroyed by itself.
  auto *first = static_cast<LsList *>(locators->first->datum);
  EXPECT_EQ(dgKindIn(kindId("C Macro"), first), 1);
  EXPECT_EQ(dgKindIn(kindId("C Code File"), first), 0);  // later atoms of an item are not read
  lsDestroy(locators);

  LsList *titles = nullptr;
  propertyLookup(p, 0, "LocatorKindsTitles", nullptr, &titles);
  // The comma separates here too: "a b" is one title and "c" the other.
  EXPECT_EQ(lsCount(titles), 2);
  lsDestroy(titles);
}

TEST_F(PropertyLookups, ValuesOfTheWrongShapeGiveNothing) {
  // SkipEntity puts its kinds in parentheses and StartRelation has a list after its first kind.
  // Either one spoils the whole value: not even the good "c call" is kept.
  for (const char *name : {"SkipEntity", "StartRelation"}) EXPECT_EQ(kinds(p, name), nullptr) << name;
  LsList *locators = reinterpret_cast<LsList *>(1);
  // The well-formed LocatorKinds outside the views is not used in its place: the local lookup
  // stays within the view.
  propertyLookupLocal(p, 0, "LocatorKinds", nullptr, &locators);  // a word where a list belongs
  EXPECT_EQ(locators, nullptr);
  int untouched = 42;
  propertyLookup(p, 0, "Nosuch", nullptr, &untouched);
  EXPECT_EQ(untouched, 42);
  int local = -1;
  propertyLookupLocal(p, 0, "FontSize", viewConfigOptions(p), &local);
  EXPECT_EQ(local, 9);
  // The variable still holds 9 from the lookup before, so the 0 shows that a local lookup writes
  // its output even when the view has no such property.
  propertyLookupLocal(p, 0, "NameLength", viewConfigOptions(p), &local);  // no parents, no default
  EXPECT_EQ(local, 0);
}

}  // namespace
