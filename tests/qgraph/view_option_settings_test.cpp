// Options by view number: setting one option in every view, the preference
// string, the scale, and the names and values handed to the settings.
#include "qgraph/view_option_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qgraph/view_options.h"
#include "qgraph/view_registry.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/view_files.h"

namespace {

// "Plain" comes before the file's options and has none; "Ali" is only an Alias.
const char *const kViews = R"(
Tree VIEW "Plain" { }
OPTION "Level" = "1 Level";
OPTION "Level" = "2 Levels";
OPTION "Level" = "3 Levels";
OPTION "Level" = "All Levels";
OPTION "Scale" = "10pt";
OPTION "Scale" = "12pt";
OPTION "Scale" = "8pt";
Tree VIEW "Callby" { }
Tree VIEW "Include" { OPTION "Secret" [Hidden] = "x"; }
Alias VIEW "Ali" { }
)";

// The files are read in SetUp, once the database is open, because views are loaded for its
// languages. An OPTION line applies to the views after it, so Callby and Include get Level and
// Scale and Plain gets neither.
class OptionSettings : public ::testing::Test {
 protected:
  ViewHome home;
  DbFixture db{3};
  void SetUp() override {
    home.write("c.cfg", kViews);
    ASSERT_EQ(home.reload(), 0) << configLoadError();
  }
  // Looks the view up by name, takes its first configuration and returns the option's current
  // value, or "(none)" if there is no value.
  static std::string current(const char *view, const char *option) {
    const char *value = optionCurrent(optionListFind(viewConfigOptions(viewlogFirstConfig(viewlogLookup(view))), option));
    return value ? value : "(none)";
  }
  // Numbers start at 1, as the functions under test expect; 0 means the view is not listed.
  static int number(const char *view) {  // the view's number in registry order
    const char *const *names = nullptr;
    const int *flags = nullptr;
    int count = 0;
    viewListGetNameStrs(&names, &flags, &count);
    for (int n = 1; n <= count; n++)
      if (std::string(names[n - 1]) == view) return n;
    return 0;
  }
};

// The value is matched without case but kept in the file's spelling: "all levels" becomes "All
// Levels". Plain does not gain an option it lacks, and a null option name is ignored.
TEST_F(OptionSettings, OneValueForEveryView) {
  configFileOptionSetAll("Level", "all levels");
  EXPECT_EQ(current("Callby", "Level"), "All Levels");
  EXPECT_EQ(current("Include", "Level"), "All Levels");
  EXPECT_EQ(current("Plain", "Level"), "(none)");
  configFileOptionSetAll("Level", "7 Levels");  // not allowed: nothing changes
  EXPECT_EQ(current("Callby", "Level"), "All Levels");
  configFileOptionSetAll(nullptr, "1 Level");
  EXPECT_EQ(current("Callby", "Level"), "All Levels");
}

// Entries apply from left to right. "[callby]" names no view because of its case, so Callby stays
// at "2 Levels". "9 Levels" is refused, and the next entry then sets Include to "All Levels". The
// last entry has no closing ";" and is not applied, so Include keeps "10pt".
TEST_F(OptionSettings, ThePreferenceStringSetsNamedViews) {
  configOverRideFileDefaultsByPreferenceString(
      "[Callby]Level=2 Levels;[callby]Level=3 Levels;[Include]Level=9 Levels;[Include]Level=all levels;"
      "[Callby]Scale=12pt;[Include]Scale=12pt");
  EXPECT_EQ(current("Callby", "Level"), "2 Levels");
  EXPECT_EQ(current("Callby", "Scale"), "12pt");
  EXPECT_EQ(current("Include", "Level"), "All Levels");
  EXPECT_EQ(current("Include", "Scale"), "10pt");
  configOverRideFileDefaultsByPreferenceString(nullptr);
  // Only the first entry counts, as option names and values ignore case. The others lack an option
  // name, a value or a view.
  configOverRideFileDefaultsByPreferenceString("[Callby]level=3 LEVELS;[Callby]=1 Level;[Callby]Level=;Level=1 Level;");
  EXPECT_EQ(current("Callby", "Level"), "3 Levels");
  configFileOptionSetByName("callby", "Level", "1 Level");  // view names with case
  EXPECT_EQ(current("Callby", "Level"), "3 Levels");
  configFileOptionSetByName("Callby", "Level", "1 Level");
  EXPECT_EQ(current("Callby", "Level"), "1 Level");
}

// The scale is the number in the current value, "12pt" giving 12, and 10 for a view without that
// option.
TEST_F(OptionSettings, ScaleNamesValuesAndPositions) {
  int callby = number("Callby"), include = number("Include"), plain = number("Plain");
  EXPECT_EQ(configScale(callby), 10);
  configFileOptionSetByName("Callby", "Scale", "12pt");
  EXPECT_EQ(configScale(callby), 12);
  configFileOptionSetByName("Callby", "Scale", "8pt");
  EXPECT_EQ(configScale(callby), 8);
  EXPECT_EQ(configScale(plain), 10);
  // Positions count from 1 in file order, so "8pt" is third although it is the smallest. 0 means
  // the view has no such option.
  EXPECT_EQ(configFileOptionValueIndex(callby, "scale"), 3);
  EXPECT_EQ(configFileOptionValueIndex(plain, "Scale"), 0);

  const char *const *names = nullptr, *const *currents = nullptr;
  int count = -1;
  configFileOptionNames(include, &names, &currents, &count);
  ASSERT_EQ(count, 2);  // "Secret" is hidden
  EXPECT_STREQ(names[0], "Level");
  EXPECT_STREQ(currents[0], "1 Level");
  EXPECT_STREQ(names[1], "Scale");
  configFileOptionNames(plain, &names, &currents, &count);
  EXPECT_EQ(count, 0);
  // A value no call would return, to show that the count is left untouched.
  count = -1;
  configFileOptionNames(99, &names, &currents, &count);  // past the last view: nothing at all
  EXPECT_EQ(count, -1);

  const char *const *values = nullptr;
  const char *now = nullptr;
  configFileOptionNameValues(callby, "LEVEL", &values, &count, &now);
  EXPECT_EQ(count, 4);
  EXPECT_STREQ(values[3], "All Levels");
  EXPECT_STREQ(now, "1 Level");
  // An unknown option of a known view does set the count, to 0, unlike an unknown view above.
  configFileOptionNameValues(callby, "Nosuch", &values, &count, &now);
  EXPECT_EQ(count, 0);
}

}  // namespace
