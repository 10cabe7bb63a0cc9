// Graph view defaults from the preferences' per-view sections, over the
// shipped C views.
#include "gui/graph_defaults.h"

#include <gtest/gtest.h>

#include "base/mem.h"
#include "gui/settings_file.h"
#include "qgraph/view_option_settings.h"
#include "qgraph/view_registry.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/view_files.h"
#include "tests/gui/harness.h"

namespace {

// Checks how preference sections named after views turn into one defaults string, and how they are
// applied to the live view options. SetUp has to write the shipped views and reload them before it
// asks for their names, since both tests build their section headings from that list.
// preferences() turns a piece of text into a settings file, and optionOf reads back what applying
// it did.
class GraphDefaults : public ::testing::Test {
 protected:
  ViewHome home;
  DbFixture db{3};
  std::vector<std::string> views;
  void SetUp() override {
    home.writeShipped();
    ASSERT_EQ(home.reload(), 0);
    const char *const *names = nullptr;
    const int *flags = nullptr;
    int count = 0;
    viewListGetNameStrs(&names, &flags, &count);
    // PreferenceString uses the first two views, so fewer would index past the end of the list.
    ASSERT_GE(count, 2);
    for (int i = 0; i < count; i++) views.push_back(names[i]);
  }
  std::unique_ptr<SettingsFile> preferences(const std::string &text) {
    auto file = std::make_unique<SettingsFile>();
    const char *lines[] = {text.c_str()};
    // The whole text goes in as a single entry with its line breaks inside, hence the count of 1.
    file->initFromLines(lines, 1, SETTINGS_STYLE_WINDOWS);
    return file;
  }
};

TEST_F(GraphDefaults, PreferenceString) {
  // The first case writes the section of b before that of a, yet expects a first: the string
  // follows the order of the views, not of the file.
  const std::string &a = views[0], &b = views[1];
  const struct {
    const char *name;
    std::string text;
    std::string string;
  } cases[] = {
      {"one pair in each of two views", "[" + b + "]\nname0=y\nvalu0=2\n[" + a + "]\nname0=x\nvalu0=1\n",
       "[" + a + "]x=1;[" + b + "]y=2;"},
      {"no section", "[OTHER]\nname0=x\n", "<none>"},
      {"a gap ends the pairs", "[" + a + "]\nname0=x\nvalu0=1\nname2=z\nvalu2=3\n", "[" + a + "]x=1;"},
      {"a missing value is the name", "[" + a + "]\nname0=x\n", "[" + a + "]x=x;"},
  };
  for (const auto &c : cases) {
    auto prefs = preferences(c.text);
    EXPECT_EQ(takenText(guiGraphDefaultsPreferenceString(prefs.get())), c.string) << c.name;
  }
  EXPECT_EQ(guiGraphDefaultsPreferenceString(nullptr), nullptr);
}

std::string optionOf(int view, const std::string &option) {
  const char *const *names = nullptr;
  const char *const *currents = nullptr;
  int count = 0;
  configFileOptionNames(view, &names, &currents, &count);
  for (int i = 0; i < count; i++)
    if (option == names[i]) return currents[i];
  return "(none)";
}

TEST_F(GraphDefaults, ApplySetsLevelThenThePairs) {
  // Find a view with a "Level" option and another option with a value other than its current one.
  int target = 0;
  // View numbers start at 1, so 0 can mean "not found", and the name of view n is views[n - 1].
  for (int n = 1; n <= int(views.size()) && !target; n++)
    if (optionOf(n, "Level") != "(none)") target = n;
  ASSERT_GT(target, 0);
  // Level is moved away from "1 Level" first, otherwise the check after applying empty preferences
  // would pass even if nothing had been set.
  configFileOptionSetAll("Level", "2 Levels");
  auto none = preferences("");
  guiGraphDefaultsApply(none.get());
  EXPECT_EQ(optionOf(target, "Level"), "1 Level");
  auto prefs = preferences("[" + views[size_t(target - 1)] + "]\nname0=Level\nvalu0=3 Levels\n");
  guiGraphDefaultsApply(prefs.get());
  EXPECT_EQ(optionOf(target, "Level"), "3 Levels");
}

}  // namespace
