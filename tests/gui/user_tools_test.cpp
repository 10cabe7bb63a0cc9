// User tools: the manager built on settings texts (old and current formats),
// its text afterwards, queries, changes, export and import.
#include "gui/user_tools.h"

#include <gtest/gtest.h>

#include "base/mem.h"
#include "gui/settings_file.h"
#include "tests/base/test_support.h"

namespace {

using Names = std::vector<std::string>;

// A settings file holding text, with no path.
std::unique_ptr<SettingsFile> settingsOf(const std::string &text) {
  // The whole text goes in as one element with a count of 1; the line ends inside it separate the
  // sections and keys.
  auto file = std::make_unique<SettingsFile>();
  const char *lines[] = {text.c_str()};
  file->initFromLines(lines, 1, SETTINGS_STYLE_WINDOWS);
  return file;
}

// toText hands over a buffer that has to be released with memFree, so the text is copied first and
// the tests can search an ordinary string.
std::string textOf(const SettingsFile &file) {
  char *text = file.toText();
  std::string copy = text;
  memFree(text, "test");
  return copy;
}

// The keys of TOOL_MENU show what is skipped and what ends the list: the second Lint (2) and the
// empty name (3) are passed over and Grep (4) is still read, but the missing key 5 ends the list,
// so Lost (6) never becomes a tool.
TEST(UserTools, OldFormatIsConverted) {
  auto settings = settingsOf(
      "[TOOL_MENU]\n1=Lint\n2=Lint\n3=\n4=Grep\n6=Lost\n"
      "[TOOL_COMMAND]\n1=lint.exe\n"
      "[TOOL_PARAMETER]\n1=-x $D\n"
      "[TOOL_CAPTURE]\n1=1\n"
      "[MAIN_TOOL_MENU]\n1=1\n2=0\n"
      "[POPUP_TOOL_MENU]\n4=2\n"
      "[OTHER]\nkeep=me\n");
  // The constructor converts in place: the text taken from the same settings object further down
  // already has the new sections.
  UserToolManager tools(settings.get());
  EXPECT_EQ(tools.toolNames(), (Names{"Lint", "Grep"}));
  // In the old order sections the key is the tool's number in TOOL_MENU. 1=1 therefore places Lint
  // and 4=2 places Grep in the popup menu, while 2=0 places nothing.
  EXPECT_EQ(tools.mainMenuOrder(), Names{"Lint"});
  // The old text has no toolbar section; Lint gets onto the toolbar because it is in the main
  // menu, and Grep, which is not, stays off.
  EXPECT_EQ(tools.toolbarOrder(), Names{"Lint"});
  EXPECT_EQ(tools.popupOrder(), Names{"Grep"});
  EXPECT_STREQ(tools.toolbarText("Lint"), "YES");
  EXPECT_STREQ(tools.mainMenuText("Lint"), "YES");
  EXPECT_STREQ(tools.captureText("Lint"), "YES");
  EXPECT_STREQ(tools.isScriptText("Lint"), "NO");
  // No icon was stored: a tool with a command takes the command as its icon, and one without a
  // command falls back to DEFAULT.
  EXPECT_STREQ(tools.iconText("Lint"), "lint.exe");
  EXPECT_STREQ(tools.iconText("Grep"), "DEFAULT");
  EXPECT_STREQ(tools.toolbarText("Grep"), "NO");
  EXPECT_STREQ(tools.popupMenuText("Grep"), "YES");
  EXPECT_EQ(tools.hasDPlaceholder("Lint"), 1);
  EXPECT_EQ(tools.hasCPlaceholder("Lint"), 0);
  const std::string text = textOf(*settings);
  // Two searches are needed: the first finds sections that begin with TOOL_, the second the MAIN_
  // and POPUP_ ones. Neither hits USERTOOL_MENU, where an R and not an underscore stands before
  // TOOL.
  EXPECT_EQ(text.find("[TOOL_"), std::string::npos) << text;
  EXPECT_EQ(text.find("_TOOL_MENU]"), std::string::npos) << text;
  EXPECT_NE(text.find("[OTHER]\nkeep = me\n"), std::string::npos) << text;
  // This mark makes a missing toolbar flag count as NO when the text is read again; without it a
  // main-menu tool would be put on the toolbar once more.
  EXPECT_NE(text.find("[USERTOOL_TOOLBAR]\nconfigured_version = YES\n"), std::string::npos) << text;
  // The names are numbered afresh from 0 without gaps, although Grep had the key 4 in the old
  // text.
  EXPECT_NE(text.find("[USERTOOL_MENU]\n0 = Lint\n1 = Grep\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[USERTOOL_TOOLBAR_ORDER]\n0 = Lint\n"), std::string::npos) << text;
  // Read again, the current format gives the same tools.
  auto again = settingsOf(text);
  UserToolManager reread(again.get());
  EXPECT_EQ(reread.toolNames(), (Names{"Lint", "Grep"}));
  EXPECT_STREQ(reread.toolbarText("Lint"), "YES");
  EXPECT_STREQ(reread.parameters("Lint"), "-x $D");
  EXPECT_EQ(reread.toolbarOrder(), Names{"Lint"});
  EXPECT_STREQ(reread.iconText("Grep"), "DEFAULT");
}

// The old list starts at key 1. In the second text key 1 is missing, so the gap comes before the
// first tool: nothing is converted, the current format is read instead, and the old section stays
// in the text.
TEST(UserTools, OnlyKeysUpToTheFirstGapAreConverted) {
  auto settings = settingsOf("[TOOL_MENU]\n1=One\n3=Three\n");
  UserToolManager tools(settings.get());
  EXPECT_EQ(tools.toolNames(), Names{"One"});
  auto none = settingsOf("[TOOL_MENU]\n2=Two\n[USERTOOL_MENU]\n0=Kept\n");
  UserToolManager current(none.get());
  EXPECT_EQ(current.toolNames(), Names{"Kept"});
  EXPECT_NE(textOf(*none).find("[TOOL_MENU]"), std::string::npos);
}

// Each case leaves out different sections of the current format, so that the expected values show
// which default fills in and which stored value takes precedence over it.
TEST(UserTools, CurrentFormatDefaults) {
  const struct {
    const char *name;
    std::string text;
    Names toolbarOrder;
    const char *toolbar;  // of tool T
    const char *icon;
  } cases[] = {
      {"unconfigured: a main-menu tool is on the toolbar, ahead of the stored order",
       "[USERTOOL_MENU]\n0=T\n1=U\n[USERTOOL_COMMAND]\nT=t.exe\n"
       "[USERTOOL_MAIN_MENU_ORDER]\n0=T\n[USERTOOL_TOOLBAR_ORDER]\n0=U\n",
       {"T", "U"}, "YES", "t.exe"},
      {"configured: missing toolbar flag is NO", 
       "[USERTOOL_TOOLBAR]\nconfigured_version=YES\n[USERTOOL_MENU]\n0=T\n"
       "[USERTOOL_MAIN_MENU_ORDER]\n0=T\n",
       {}, "NO", "DEFAULT"},
      {"a stored icon and flag win",
       "[USERTOOL_MENU]\n0=\n1=T\n[USERTOOL_COMMAND]\nT=t.exe\n[USERTOOL_TOOLBARICON]\nT=tools.exe,2\n"
       "[USERTOOL_TOOLBAR]\nT=NO\n[USERTOOL_MAIN_MENU_ORDER]\n0=T\n",
       {"T"}, "NO", "tools.exe,2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    auto settings = settingsOf(c.text);
    UserToolManager tools(settings.get());
    // In the third case T has key 1 behind an empty name at key 0, so this also shows that an
    // empty entry does not end the list.
    EXPECT_EQ(tools.hasTool("T"), 1);
    // Order and flag are separate: in the third case the flag is NO, yet T is in the toolbar
    // order, because it is in the main menu and the configured mark is missing.
    EXPECT_EQ(tools.toolbarOrder(), c.toolbarOrder);
    EXPECT_STREQ(tools.toolbarText("T"), c.toolbar);
    EXPECT_STREQ(tools.iconText("T"), c.icon);
    // No case stores a capture flag or a directory; the defaults are NO and an empty text, not
    // null.
    EXPECT_STREQ(tools.captureText("T"), "NO");
    EXPECT_STREQ(tools.directory("T"), "");
  }
}

TEST(UserTools, IconTexts) {
  const struct {
    const char *text;
    int builtIn, iconFile;
    const char *source;
    int index;
  } cases[] = {
      {"DEFAULT", 1, 0, "DEFAULT", 0},
      {"tools.ico", 0, 1, "tools.ico", 0},
      {"TOOLS.ICO", 0, 1, "TOOLS.ICO", 0},
      {"tools.exe,2", 0, 0, "tools.exe", 2},
      {"tools.ico,1", 0, 0, "tools.ico", 1},
      {"a,b.exe,3", 0, 0, "a,b.exe", 3},
  };
  for (const auto &c : cases) {
    UserToolIconText split = userToolSplitIconText(c.text);
    EXPECT_EQ(split.builtIn, c.builtIn) << c.text;
    EXPECT_EQ(split.iconFile, c.iconFile) << c.text;
    EXPECT_EQ(split.source, c.source) << c.text;
    EXPECT_EQ(split.index, c.index) << c.text;
  }
}

// The steps build on each other, so moving or removing one changes what the later lines expect.
TEST(UserTools, ChangesAndQueries) {
  // Without settings the manager starts empty and works in memory alone.
  UserToolManager tools(nullptr);
  EXPECT_EQ(tools.addTool("A", "a.exe", "-$c", nullptr, 1, 0), 1);
  EXPECT_EQ(tools.addTool("B", nullptr, nullptr, "/w", 0, 1), 1);
  // A name already taken, an empty one and a null one are refused with 0, and the refused call
  // leaves the existing A with its command a.exe.
  EXPECT_EQ(tools.addTool("A", "other", nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(tools.addTool("", "x", nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(tools.addTool(nullptr, "x", nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(tools.toolNames(), (Names{"A", "B"}));
  EXPECT_STREQ(tools.command("A"), "a.exe");
  EXPECT_STREQ(tools.iconText("A"), "a.exe");
  EXPECT_STREQ(tools.iconText("B"), "DEFAULT");
  EXPECT_STREQ(tools.command("B"), "");
  EXPECT_EQ(tools.captures("A"), 1);
  EXPECT_EQ(tools.isScript("B"), 1);
  // A new tool has its menu and toolbar flags on but is in no order list; mainMenuOrder is still
  // empty below.
  EXPECT_EQ(tools.inMainMenu("B"), 1);
  EXPECT_EQ(tools.onToolbar("B"), 1);
  EXPECT_EQ(tools.inPopupMenu("B"), 1);
  EXPECT_EQ(tools.hasCPlaceholder("A"), 1);
  EXPECT_EQ(tools.mainMenuOrder(), Names{});
  // The command and its parameters are joined by a blank in a buffer the caller frees. An unknown
  // tool gives null.
  char *line = tools.commandLine("A");
  EXPECT_STREQ(line, "a.exe -$c");
  memFree(line, "test");
  EXPECT_EQ(tools.commandLine("Z"), nullptr);
  EXPECT_EQ(tools.command("Z"), nullptr);
  // The text queries answer with a default for an unknown tool, where command returns null, so
  // "NO" does not prove that the tool exists.
  EXPECT_STREQ(tools.captureText("Z"), "NO");
  EXPECT_STREQ(tools.iconText("Z"), "DEFAULT");
  EXPECT_EQ(tools.hasTool(""), 0);
  EXPECT_EQ(tools.indexOf("B"), 1);
  EXPECT_EQ(tools.indexOf("Z"), -1);
  EXPECT_STREQ(tools.nameAt(0), "A");
  EXPECT_EQ(tools.nameAt(2), nullptr);

  // All three texts are replaced together: the null parameters clear the former "-$c" and do not
  // keep it.
  EXPECT_EQ(tools.setToolCommand("A", "new.exe", nullptr, "/d"), 1);
  EXPECT_EQ(tools.setToolCommand("Z", "x", nullptr, nullptr), 0);
  EXPECT_STREQ(tools.parameters("A"), "");
  EXPECT_STREQ(tools.directory("A"), "/d");
  // An icon set to empty means DEFAULT; it does not fall back to the command new.exe.
  tools.setToolIcon("A", "");
  EXPECT_STREQ(tools.iconText("A"), "DEFAULT");
  tools.setCapture("A", 0);
  tools.setOnToolbar("A", 0);
  // Setting a flag of an unknown tool must not create it; the list of names after the removal
  // below is just B.
  tools.setOnToolbar("Z", 1);
  EXPECT_EQ(tools.captures("A"), 0);
  EXPECT_EQ(tools.onToolbar("A"), 0);

  for (const char *name : {"A", "B"}) {
    tools.placeInPopupOrder(name, 1);
    tools.placeInMainMenuOrder(name, 1);
    tools.placeInToolbarOrder(name, 1);
  }
  // A is already in the order, so placing it again neither doubles nor moves it. A 0, as for B on
  // the next line, takes the name out.
  tools.placeInToolbarOrder("A", 1);
  tools.placeInMainMenuOrder("B", 0);
  tools.placeInPopupOrder("", 1);
  EXPECT_EQ(tools.toolbarOrder(), (Names{"A", "B"}));
  EXPECT_EQ(tools.mainMenuOrder(), Names{"A"});
  EXPECT_STREQ(tools.popupOrderAt(1), "B");
  EXPECT_EQ(tools.popupOrderAt(2), nullptr);
  EXPECT_EQ(tools.toolbarOrderAt(-1), nullptr);

  // Removal also takes the name out of the three order lists, so no order is left pointing to a
  // tool that is gone.
  EXPECT_EQ(tools.removeTool("A"), 1);
  EXPECT_EQ(tools.removeTool("A"), 0);
  EXPECT_EQ(tools.toolNames(), Names{"B"});
  EXPECT_EQ(tools.popupOrder(), Names{"B"});
  EXPECT_EQ(tools.mainMenuOrder(), Names{});
  EXPECT_EQ(tools.toolbarOrder(), Names{"B"});
  // The order is taken as given, even with B2, which is not a tool.
  tools.setMainMenuOrder({"B", "B2"});
  EXPECT_STREQ(tools.mainMenuOrderAt(1), "B2");
}

TEST(UserTools, ExportAndImport) {
  TempDir dir;
  auto settings = settingsOf("");
  UserToolManager tools(settings.get());
  tools.addTool("A", "a.exe", "-a", nullptr, 0, 0);
  tools.addTool("B", "b.exe", "-b", "/b", 1, 0);
  for (const char *name : {"A", "B"}) {
    tools.placeInMainMenuOrder(name, 1);
    tools.placeInToolbarOrder(name, 1);
  }
  tools.placeInPopupOrder("B", 1);
  const std::string path = dir.at("tools.ini");
  // Only B is selected, so A must be missing from the file's tool list and from its orders.
  const Names selection = {"B"};
  tools.exportTools(&selection, path.c_str());
  // A null selection writes no file at all, as opposed to exporting every tool.
  tools.exportTools(nullptr, dir.at("none.ini").c_str());
  EXPECT_FALSE(std::filesystem::exists(dir.at("none.ini")));

  // The folder and the bare name "tools" lead to the tools.ini written above. The test stops here
  // if it is not loaded, since the imports below read from it.
  SettingsFile exported("tools", dir.path().c_str(), SETTINGS_STYLE_WINDOWS);
  ASSERT_EQ(exported.isLoaded(), 1);
  auto empty = settingsOf("");
  UserToolManager imported(empty.get());
  imported.importTools(exported);
  EXPECT_EQ(imported.toolNames(), Names{"B"});
  EXPECT_EQ(imported.mainMenuOrder(), Names{"B"});
  EXPECT_EQ(imported.toolbarOrder(), Names{"B"});
  EXPECT_EQ(imported.popupOrder(), Names{"B"});
  EXPECT_STREQ(imported.directory("B"), "/b");
  EXPECT_EQ(imported.captures("B"), 1);
  char value[8];
  // B was second in the main menu of the exporting manager but has key 0 in the file: the exported
  // orders are filtered and numbered anew.
  EXPECT_EQ(exported.getString("USERTOOL_MAIN_MENU_ORDER", "0", value, sizeof value), 1);
  EXPECT_STREQ(value, "B");

  // A known name loses its row and order entries, and comes back as imported.
  tools.setToolCommand("B", "changed.exe", nullptr, nullptr);
  // Only names found in the file are replaced. A is not in it and stays, and B, removed and added
  // at the end, is again behind A.
  tools.importTools(exported);
  EXPECT_EQ(tools.toolNames(), (Names{"A", "B"}));
  EXPECT_STREQ(tools.command("B"), "b.exe");
  EXPECT_EQ(tools.mainMenuOrder(), (Names{"A", "B"}));
  EXPECT_EQ(tools.popupOrder(), Names{"B"});

  // The tools are matched by name: imported holds only B, so A is left.
  tools.removeToolsOf(imported);
  EXPECT_EQ(tools.toolNames(), Names{"A"});
}

}  // namespace
