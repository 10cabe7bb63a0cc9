// Font files for graphviz's "fontname": lookup in a temporary install home,
// the fallback faces, the process-wide cache and the defaults of a new graph.
#include <graphviz/cgraph.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/zothome.h"
#include "qgraph/font_locate.h"
#include "qgraph/graphviz_graph.h"
#include "tests/base/test_support.h"

namespace {

// The cache lives for the process, so every row looks up names of its own.
class FontLocate : public testing::Test {
 protected:
  // Both spellings are cleared because environment names are case-sensitive on Unix. A value
  // inherited from the shell would add a folder of real fonts to the search.
  void SetUp() override {
    unsetenv("windir");
    unsetenv("WINDIR");
    // Has to come before add, which writes into this folder, and before the directory_iterator of
    // the first test, which throws when the folder does not exist.
    std::filesystem::create_directories(fonts());
    zothomeSet(home.path().c_str());
  }
  std::string fonts() const { return home.at("conf/qorvex/fonts"); }
  std::string font(const char *name) const { return fonts() + "/" + name; }
  // The content is no real font, so these tests hold only as long as the lookup goes by file names
  // and does not open the face.
  void add(const char *name) const { writeFile(font(name), "face"); }
  void remove(const char *name) const { std::remove(font(name).c_str()); }
  // Turns null into "none", since a std::string cannot be built from a null pointer. The copy also
  // keeps the text independent of later lookups.
  static std::string located(const char *name) {
    const char *path = font_locate(name);
    return path ? path : "none";
  }
  TempDir home;
};

TEST_F(FontLocate, NamesBecomePathsWithFallbacksAndACacheOfFinds) {
  struct Row {
    const char *what;
    const char *present;  // the faces in the fonts folder, blank-separated
    const char *name;
    const char *expected;  // a face's file, or "none"
  };
  const Row rows[] = {
      {"a Windows name", "arial.ttf", "arial", "arial.ttf"},
      {"found without case", "Cour.ttf", "cour", "Cour.ttf"},
      {"unknown: default first", "default.ttf times.ttf cetus.ttf", "nosuchface1", "default.ttf"},
      {"unknown: then times", "times.ttf cetus.ttf", "nosuchface2", "times.ttf"},
      {"unknown: then cetus", "cetus.ttf", "nosuchface3", "cetus.ttf"},
      {"unknown and no fallback", "", "nosuchface4", "none"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.what);
    // All rows share one home, so the faces of the row before must go. A default.ttf left from
    // "nosuchface1" would otherwise answer "nosuchface2", which expects times.ttf.
    for (auto &entry : std::filesystem::directory_iterator(fonts())) std::filesystem::remove(entry);
    std::string faces = row.present;
    // Splits at single blanks. For "times.ttf cetus.ttf" the first name is 0 to 9 and the second
    // starts at 10; find then gives npos, end becomes 19, and start = 20 ends the loop. An empty
    // string adds no face.
    for (size_t start = 0, end; start < faces.size(); start = end + 1) {
      end = faces.find(' ', start);
      if (end == std::string::npos) end = faces.size();
      add(faces.substr(start, end - start).c_str());
    }
    // Compares full paths, so a face of the same name in another folder would not pass.
    const std::string expected = std::string(row.expected) == "none" ? "none" : font(row.expected);
    EXPECT_EQ(located(row.name), expected);
  }
}

TEST_F(FontLocate, ASecondLookupComesFromTheCache) {
  add("verdana.ttf");
  const std::string first = located("verdana");
  EXPECT_EQ(first, font("verdana.ttf"));
  // With the file gone, only a remembered answer can give the path again. A find is therefore not
  // checked against the disk a second time.
  remove("verdana.ttf");
  EXPECT_EQ(located("verdana"), first);
}

TEST_F(FontLocate, AMissingAbsolutePathGivesNoneAndIsNotCached) {
  // A fallback face is present on purpose: a name without a path would get it, so "none" below
  // shows that an absolute name skips the fallbacks.
  add("times.ttf");
  const std::string path = home.at("elsewhere.ttf");
  EXPECT_EQ(located(path.c_str()), "none");  // no fallback face for an absolute name
  writeFile(path, "face");
  // The same name succeeds once the file exists, which it could not do if the first failure had
  // been kept.
  EXPECT_EQ(located(path.c_str()), path);
}

TEST_F(FontLocate, TheExtensionIsReplacedOrAddedAndWindirIsTriedFirst) {
  add("georgia.pfb");
  // The fonts folder holds only the pfb file, so the ttf in the name must have been replaced.
  EXPECT_EQ(std::string(font_locate_ext("georgia.ttf", "pfb")), font("georgia.pfb"));
  // The extension asked for is binding: the pfb file of the same name does not count, and the
  // answer is null.
  EXPECT_EQ(font_locate_ext("georgia", "ttf"), nullptr);
  TempDir windows;
  std::filesystem::create_directories(windows.at("fonts"));
  writeFile(windows.at("fonts/georgia.ttf"), "face");
  setenv("windir", windows.path().c_str(), 1);
  // The name has no extension, so "ttf" is added, and the file is found in the "fonts" folder
  // below windir.
  EXPECT_EQ(std::string(font_locate_ext("georgia", "ttf")), windows.at("fonts/georgia.ttf"));
  unsetenv("windir");
  // font_locate_dir searches the one folder it is given and takes the name with its extension as
  // it stands: georgia.pfb is found, while georgia.ttf gives null beside it.
  EXPECT_EQ(std::string(font_locate_dir("georgia.pfb", fonts().c_str())), font("georgia.pfb"));
  EXPECT_EQ(font_locate_dir("georgia.ttf", fonts().c_str()), nullptr);
}

TEST_F(FontLocate, ANewGraphsNodeAndEdgeDefaultsNameTheTimesFile) {
  // The face must be there before the graph is made, because the defaults are read straight after
  // construction with no further call that could set them.
  add("times.ttf");
  Graph::Graph graph(home.at("g.svg").c_str());
  Agraph_t *g = graph.Agraph();
  // With a null value agattr only looks an attribute up and declares nothing, so the default read
  // here was set by the graph itself.
  EXPECT_EQ(std::string(agattr(g, AGNODE, const_cast<char *>("fontname"), nullptr)->defval), font("times.ttf"));
  EXPECT_EQ(std::string(agattr(g, AGEDGE, const_cast<char *>("fontname"), nullptr)->defval), font("times.ttf"));
  EXPECT_EQ(std::string(agattr(g, AGNODE, const_cast<char *>("entity"), nullptr)->defval), "0");
}

}  // namespace
