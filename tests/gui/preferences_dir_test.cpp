// The preferences folder over the environment: ZOT_INIDIR, the per-user
// configuration folder, and the messages when none can be kept.
#include "gui/preferences_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/base/test_support.h"
#include "tests/gui/harness.h"

namespace {

namespace fs = std::filesystem;

// Sets or unsets a variable for one scope.
class Env {
 public:
  // Copies the old value before changing the variable, because setenv may invalidate the pointer
  // that getenv returned. A null value unsets the variable, which is different from setting it to
  // an empty string.
  Env(const char *name, const char *value) : name_(name) {
    if (const char *old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that did not exist before is removed again and not left empty, so later tests see
  // the environment they started with.
  ~Env() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers here pass literals.
  const char *name_;
  // Empty when the variable was not set at construction.
  std::optional<std::string> old_;
};

// What one call gave: the folder and the titles of the messages shown, in order.
struct Outcome {
  std::string directory;  // "<none>" for none
  std::vector<std::string> titles;
};

// Makes one reporting call under the three given variables, null meaning unset. The catcher has to
// exist before the call to receive its messages, and the variables are restored when the function
// returns.
Outcome run(const char *iniDir, const char *xdg, const char *home) {
  Env a("ZOT_INIDIR", iniDir), b("XDG_CONFIG_HOME", xdg), c("HOME", home);
  MessageCatcher catcher;
  Outcome outcome{takenText(guiPreferencesDirectory("folivant_c", 1)), {}};
  for (const GuiMessage &m : catcher.messages) outcome.titles.push_back(m.title);
  return outcome;
}

// ZOT_INIDIR goes first, and a bad value there ends the search with a message even though the XDG
// folder would do. Without it an absolute XDG_CONFIG_HOME is used, and a relative one is passed
// over for HOME/.config.
TEST(PreferencesDirectory, FromTheEnvironment) {
  TempDir dir;
  fs::create_directories(dir.at("ini"));
  fs::create_directories(dir.at("home"));
  writeFile(dir.at("plain"), "x");
  // The xdg folder is deliberately not created, so its case also shows that missing parents are
  // made.
  const std::string ini = dir.at("ini"), xdg = dir.at("xdg"), home = dir.at("home");
  const struct {
    const char *what;
    std::optional<std::string> iniDir, xdg, home;
    std::string directory;
    std::vector<std::string> titles;
  } cases[] = {
      {"ZOT_INIDIR naming a folder", ini, xdg, home, ini, {}},
      {"ZOT_INIDIR naming a missing folder", dir.at("missing"), xdg, home, "<none>", {"Unable to Open Option File"}},
      {"ZOT_INIDIR naming a file", dir.at("plain"), xdg, home, "<none>", {"Unable to Open Option File"}},
      {"XDG_CONFIG_HOME absolute", std::nullopt, xdg, home, xdg + "/ZOT", {}},
      {"XDG_CONFIG_HOME relative", std::nullopt, std::string("rel"), home, home + "/.config/ZOT", {}},
      {"no XDG_CONFIG_HOME", std::nullopt, std::nullopt, home, home + "/.config/ZOT", {}},
      {"HOME/.config a file", std::nullopt, std::nullopt, dir.at("badhome"), "<none>", {"Unable to Open Option File"}},
  };
  // Here .config is a plain file, so no ZOT folder can be created below it.
  fs::create_directories(dir.at("badhome"));
  writeFile(dir.at("badhome/.config"), "not a folder");
  for (const auto &c : cases) {
    const Outcome o = run(c.iniDir ? c.iniDir->c_str() : nullptr, c.xdg ? c.xdg->c_str() : nullptr,
                          c.home ? c.home->c_str() : nullptr);
    EXPECT_EQ(o.directory, c.directory) << c.what;
    EXPECT_EQ(o.titles, c.titles) << c.what;
    // A returned folder already holds the ini file, because the call creates it when it is absent.
    if (c.directory != "<none>") {
      EXPECT_TRUE(fs::is_regular_file(c.directory + "/folivant_c.ini")) << c.what;
    }
  }
  // Looks at what the absolute XDG case left behind. The mask drops the file type bits, leaving
  // access for the owner alone: 0700 for the folder and 0600 for the ini file.
  struct stat st;
  ASSERT_EQ(stat((xdg + "/ZOT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((xdg + "/ZOT/folivant_c.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PreferencesDirectory, Messages) {
  TempDir dir;
  {
    // The other two variables can stay as they are, since a set ZOT_INIDIR is not followed by a
    // fallback.
    Env a("ZOT_INIDIR", dir.at("gone").c_str());
    MessageCatcher catcher;
    EXPECT_EQ(guiPreferencesDirectory("folivant_c", 1), nullptr);
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].text, "Environmental variable \"ZOT_INIDIR\" is set to \"" + dir.at("gone") +
                                            "\", that directory does not exist and/or is an invalid value.\nWill "
                                            "not be able save individual preferences.");
    // The catcher still holds the message of the first call, so a count of 1 means that this call
    // added none.
    EXPECT_EQ(guiPreferencesDirectory("folivant_c", 0), nullptr);
    EXPECT_EQ(catcher.messages.size(), 1u);  // without the report flag nothing is shown
  }
  {
    Env a("ZOT_INIDIR", nullptr), b("XDG_CONFIG_HOME", nullptr), c("HOME", dir.at("none").c_str());
    writeFile(dir.at("none"), "");  // HOME a file: no folder below it can be made
    MessageCatcher catcher;
    EXPECT_EQ(guiPreferencesDirectory("folivant_c", 1), nullptr);
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].text,
              "No valid preference directory found, will not be able save individual preferences.\nSet an "
              "Environmental variable \"ZOT_INIDIR\" to location to save ini file ");
  }
  {
    // The folder is fine here but the ini file in it is read-only, which has a title and text of
    // its own. The file is written before its mode is changed, as it could not be filled
    // afterwards.
    fs::create_directories(dir.at("ro"));
    const std::string file = dir.at("ro/folivant_c.ini");
    writeFile(file, "[OPTIONS]\nLOG_LEVEL=2\n");
    chmod(file.c_str(), 0444);
    Env a("ZOT_INIDIR", dir.at("ro").c_str());
    MessageCatcher catcher;
    EXPECT_EQ(guiPreferencesDirectory("folivant_c", 1), nullptr);
    ASSERT_EQ(catcher.messages.size(), 1u);
    EXPECT_EQ(catcher.messages[0].title, "Unable to Write a Option File");
    EXPECT_EQ(catcher.messages[0].text,
              "Can not write to user preference file " + file +
                  "\nIts readonly\n Will not be able save individual preferences.\nSet an Environmental variable "
                  "\"ZOT_INIDIR\" to location to save ini file or make existing file write enabled");
    // The refused file must keep its contents: the check for writing may not truncate it.
    EXPECT_EQ(readFile(file), "[OPTIONS]\nLOG_LEVEL=2\n");
  }
}

// The first candidate wins unless the second alone has a writable ini file. A null candidate is
// out of the running, and two nulls give null. The steps build on each other, each changing the
// files that the one before left.
TEST(PreferencesDirectory, ChoiceOfTwoCandidates) {
  TempDir dir;
  fs::create_directories(dir.at("app"));
  fs::create_directories(dir.at("win"));
  const std::string app = dir.at("app"), win = dir.at("win");
  EXPECT_EQ(guiPreferencesChoice(nullptr, nullptr, "f"), nullptr);
  EXPECT_STREQ(guiPreferencesChoice(app.c_str(), nullptr, "f"), app.c_str());
  EXPECT_STREQ(guiPreferencesChoice(nullptr, win.c_str(), "f"), win.c_str());
  EXPECT_STREQ(guiPreferencesChoice(app.c_str(), win.c_str(), "f"), app.c_str());  // no file anywhere
  writeFile(win + "/f.ini", "");
  EXPECT_STREQ(guiPreferencesChoice(app.c_str(), win.c_str(), "f"), win.c_str());  // only the system one has it
  chmod((win + "/f.ini").c_str(), 0444);
  EXPECT_STREQ(guiPreferencesChoice(app.c_str(), win.c_str(), "f"), app.c_str());  // but not writable
  // Made writable again so that the next result comes from the first folder's new file and not
  // from the second's mode.
  chmod((win + "/f.ini").c_str(), 0644);
  writeFile(app + "/f.ini", "");
  EXPECT_STREQ(guiPreferencesChoice(app.c_str(), win.c_str(), "f"), app.c_str());  // as soon as both have one
}

}  // namespace
