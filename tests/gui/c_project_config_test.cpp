// The C/C++ configuration notebook's data and rules without a display: the
// tab table by language kind, the include paths shown for a chosen compiler,
// and the MSVC page's contents report over Visual C++ files written by the
// test.
#include "gui/c_project_config.h"

#include <gtest/gtest.h>

#include "analyse_c/msvc_import.h"
#include "gui/msvc_report.h"
#include "project/compiler_config.h"
#include "tests/analyse_c/msvc_files.h"
#include "tests/gui/project_fixture.h"

namespace {

// The ids follow the order of GuiConfigTab, with -1 where the kind lacks that tab. The count is a
// value of its own, not the number of ids: Fortran has four ids here and a count of 7. An unknown
// kind still has ids for the first two tabs, but its count is -1.
TEST(ConfigTabs, TheTableByLanguageKind) {
  const struct {
    int kind;
    int ids[6];
    int count, perRow;
  } rows[] = {
      {1, {1, 2, 3, 5, 6, 7}, 6, -1},      // C/C++
      {2, {1, 2, -1, 4, -1, -1}, 4, 3},    // Ada: "Macros" 4
      {3, {1, 2, 3, 8, -1, -1}, 7, 4},     // Fortran
      {4, {1, 2, -1, -1, -1, -1}, 3, -1},  // Java: no "Include"
      {5, {1, 2, 4, -1, -1, -1}, 6, 6},    // Jovial: "Include" 4
      {6, {1, 2, 4, 5, -1, -1}, 7, 3},     // Pascal
      {0, {1, 2, -1, -1, -1, -1}, -1, -1},  // unknown
  };
  for (const auto &row : rows) {
    for (int tab = 0; tab < 6; tab++) EXPECT_EQ(guiConfigTabId(row.kind, GuiConfigTab(tab)), row.ids[tab]) << row.kind;
    EXPECT_EQ(guiConfigTabCount(row.kind), row.count);
    EXPECT_EQ(guiConfigTabsPerRow(row.kind), row.perRow);
  }
}

class NotebookRules : public ProjectFixture {};

TEST_F(NotebookRules, CompilerIncludePaths) {
  const std::string first = "gcc", second = "other";
  // Only the second compiler gets a key, so choosing the first one while the project uses the
  // other falls through to the configured paths.
  auto prefs = preferencesOf("[COMPILER]\n" + second + "=/pref/inc\n");
  const char *configured = cCompilerInclude(first.c_str());
  // The project's own paths count only when the chosen compiler is the project's. In the second
  // case they are missing, and the result is empty instead of falling back to the configured
  // paths.
  const struct {
    const char *what;
    std::string chosen;
    std::optional<std::string> compiler, include;
    std::string shown;
  } cases[] = {
      {"the project's own compiler", first, first, "/own/inc", "/own/inc"},
      {"the project's compiler without paths", first, first, std::nullopt, ""},
      {"another with a COMPILER key", second, first, "/own/inc", "/pref/inc"},
      {"another without one", first, second, "/own/inc", configured ? configured : ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(guiCompilerIncludeFor(c.chosen, c.compiler, c.include, prefs.get()), c.shown) << c.what;
}

TEST_F(NotebookRules, TheContentsReport) {
  std::filesystem::create_directories(temp.at("vc/two"));
  // The same project text goes into two folders, which shows that its source paths resolve against
  // the folder of the project file: vc/hello.c for one, vc/two/hello.c for the other.
  writeFile(temp.at("vc/hello.dsp"), kDsp);
  writeFile(temp.at("vc/two/two.dsp"), kDsp);
  writeFile(temp.at("vc/all.dsw"), kTwoProjectDsw);
  writeFile(temp.at("vc/readme.txt"), "");
  const std::string vc = temp.at("vc"), rule = "================================";
  // Sections are parted by an empty line, and a source file's own defines follow it two tabs in.
  const std::string project = "DEFINES\n" + rule + "\nWIN32\n_DEBUG\n" + "\nINCLUDES\n" + rule + "\n" + temp.at("inc") +
                              "\n" + "\nAUTO INCLUDES\n" + rule + "\n" + vc + "/pre.h\n" + "\nSOURCES\n" + rule + "\n" + vc +
                              "/hello.c\n" + vc + "/sub/debugonly.c\n" + "\t\tFILE DEFINES\n\t\t" + rule +
                              "\n\t\tONLY_HERE\n";
  {
    Msvc reader(temp.at("vc/hello.dsp").c_str());
    EXPECT_EQ(guiMsvcContents(reader, temp.at("vc/hello.dsp").c_str(), "Win32 Debug"), project);
  }
  {
    Msvc reader(temp.at("vc/all.dsw").c_str());
    // The Release choice leaves NDEBUG as the one define and drops debugonly.c, and each project's
    // sections move in by one tab under its path.
    const std::string text = guiMsvcContents(reader, temp.at("vc/all.dsw").c_str(), "Win32 Release");
    const std::string two = vc + "/two";
    const std::string expected =
        "Project Files\n" + rule + "\n" + vc + "/hello.dsp\n" + "\tDEFINES\n\t" + rule + "\n\tNDEBUG\n" +
        "\n\tSOURCES\n\t" + rule + "\n\t" + vc + "/hello.c\n" + "\n" + two + "/two.dsp\n" + "\tDEFINES\n\t" + rule +
        "\n\tNDEBUG\n" + "\n\tSOURCES\n\t" + rule + "\n\t" + two + "/hello.c\n" + "\n";  // no include read there
    EXPECT_EQ(text, expected);
  }
  // An empty text file holds no project or workspace, so the report is empty, here with a null
  // configuration name.
  Msvc unreadable(temp.at("vc/readme.txt").c_str());
  EXPECT_EQ(guiMsvcContents(unreadable, temp.at("vc/readme.txt").c_str(), nullptr), "");
}

}  // namespace
