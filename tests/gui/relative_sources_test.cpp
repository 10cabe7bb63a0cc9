// Entries of the sources tree for a project at <tmp>/p/proj.qdc: files the
// project stores relative to its folder show under "RELATIVE SOURCES/",
// climbing with ".." for files elsewhere; absolute ones show as they are.
#include "gui/relative_sources.h"

#include <gtest/gtest.h>

#include "base/mem.h"
#include "tests/gui/harness.h"
#include "tests/gui/project_fixture.h"

namespace {

// Builds a small tree for the tests: the project folder p, a sibling folder lib and a folder abs,
// with a source in each. The files exist before the names are stored.
class RelativeSources : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    create("p/proj.qdc");
    std::filesystem::create_directories(temp.at("p/src"));
    std::filesystem::create_directories(temp.at("lib"));
    std::filesystem::create_directories(temp.at("abs"));
    for (const char *file : {"p/src/a.c", "lib/b.c", "abs/c.c", "p/d.c"}) writeFile(temp.at(file), "");
    // a.c and b.c stored relative to the project's folder, c.c by its absolute name.
    const std::string c = temp.at("abs/c.c");
    // The absolute name is held in a variable of its own, because the array keeps only a pointer
    // to its characters and they must live until the call below has read it.
    const char *stored[] = {"src/a.c", "../lib/b.c", c.c_str()};
    cProjSetSources(stored, 3);
  }
};

// Each path is turned into its entry and back. How a file is shown depends on how the project
// stores it, not on where it lies: lib/b.c and abs/c.c are both outside the folder, but only the
// first is stored relative.
TEST_F(RelativeSources, DisplayNamesAndBack) {
  const std::string p = temp.at("p");
  const struct {
    const char *what;
    std::string path, shown;
  } cases[] = {
      {"below the folder, stored relative", temp.at("p/src/a.c"), "RELATIVE SOURCES/src/a.c"},
      {"elsewhere, stored relative", temp.at("lib/b.c"), "RELATIVE SOURCES/../lib/b.c"},
      {"stored by its absolute name", temp.at("abs/c.c"), temp.at("abs/c.c")},
      {"already an entry", "RELATIVE SOURCES/x.c", "RELATIVE SOURCES/x.c"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(takenText(guiSourceDisplayName(c.path.c_str())), c.shown) << c.what;
    // The ready-made entry cannot return to its starting text, so it is expected as a file in the
    // project folder. The case is found by its label, which must change here and in the table
    // together.
    EXPECT_EQ(takenText(guiRelativeSourceToAbsolute(c.shown.c_str())),
              std::string(c.what) == std::string("already an entry") ? p + "/x.c" : c.path)
        << c.what;
  }
  EXPECT_EQ(guiSourceDisplayNames({temp.at("p/src/a.c"), temp.at("abs/c.c")}),
            (std::vector<std::string>{"RELATIVE SOURCES/src/a.c", temp.at("abs/c.c")}));
  // The bare prefix gives the folder itself, without a slash at the end.
  EXPECT_EQ(takenText(guiRelativeSourceToAbsolute("RELATIVE SOURCES/")), p);
  EXPECT_EQ(guiRelativeSourcesToAbsolute({"RELATIVE SOURCES/src/a.c", "/else/x.c"}),
            (std::vector<std::string>{temp.at("p/src/a.c"), "/else/x.c"}));
}

// Making an entry works from the path alone: d.c is not among the stored sources and still becomes
// one. Seen from p, lib/b.c has to climb one folder, hence "../lib/b.c".
TEST_F(RelativeSources, MakingAndStrippingEntries) {
  const struct {
    std::string text, stripped, made;
  } cases[] = {
      {"RELATIVE SOURCES/src/a.c", "src/a.c", "RELATIVE SOURCES/src/a.c"},  // an entry stays as it is
      {temp.at("lib/b.c"), temp.at("lib/b.c"), "RELATIVE SOURCES/../lib/b.c"},
      {temp.at("p/d.c"), temp.at("p/d.c"), "RELATIVE SOURCES/d.c"},
      {"relative sources/x.c", "relative sources/x.c", ""},  // the prefix's letter case is exact
  };
  for (const auto &c : cases) {
    EXPECT_EQ(guiIsRelativeSource(c.text.c_str()), c.text.rfind("RELATIVE SOURCES/", 0) == 0 ? 1 : 0) << c.text;
    EXPECT_EQ(takenText(guiStripRelativeSource(c.text.c_str())), c.stripped) << c.text;
    // An empty expectation means that making an entry is not tried for this text.
    if (!c.made.empty()) {
      EXPECT_EQ(takenText(guiMakeRelativeSource(c.text.c_str())), c.made) << c.text;
    }
  }
  EXPECT_EQ(guiStripRelativeSources({"RELATIVE SOURCES/a", "b"}), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(guiMakeRelativeSources({temp.at("p/d.c")}), std::vector<std::string>{"RELATIVE SOURCES/d.c"});

  EXPECT_EQ(guiIsRelativeSource(nullptr), 0);
  // All four converters have the same signature and hand a null straight back.
  for (char *(*convert)(const char *) : {guiStripRelativeSource, guiMakeRelativeSource, guiSourceDisplayName,
                                         guiRelativeSourceToAbsolute})
    EXPECT_EQ(convert(nullptr), nullptr);
}

}  // namespace
