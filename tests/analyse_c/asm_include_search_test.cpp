// The assembler's include search: path texts with list files and environment
// references, search/replace pairs, the lazy fallback, letter case, and the
// project-file test.
#include "analyse_c/asm/include_search.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/base/test_support.h"

namespace {

// The fixture builds a small tree of include files in a temporary folder for each test, and the
// tests configure a fresh IncludeSearch and compare what Lookup returns with paths in that tree.
// An empty result means that nothing was found. Paths, replacement pairs and project files go in
// before the lookups that depend on them, and one test changes settings between lookups to see the
// same name resolve differently.
class AsmIncludeSearch : public ::testing::Test {
 protected:
  TempDir dir;
  IncludeSearch search;
  std::string at(const std::string &relative) { return dir.at(relative); }
  void file(const std::string &relative) {
    std::filesystem::create_directories(std::filesystem::path(at(relative)).parent_path());
    writeFile(at(relative), "\n");
  }
  void SetUp() override {
    for (const char *d : {"inc", "a", "b"}) std::filesystem::create_directories(at(d));
    file("inc/i.inc");
    file("a/a.inc");
    file("b/b.inc");
    file("src/util/log.inc");
    file("src/myutil/log.inc");
    file("foo.inc");
    // The list mixes a comment, two folders on one line padded with blanks, a folder that does not
    // exist, and a reference to the list itself, which must not be followed without end.
    writeFile(at("dirs.txt"), "# folders\n  " + at("a") + ";" + at("b") + "  \n" + at("missing") + "\n@" +
                                  at("dirs.txt") + "\n");
  }
};

TEST_F(AsmIncludeSearch, PathTextsAndListFiles) {
  std::string before = std::filesystem::current_path().string();
  // The path text names inc and dirs.txt relative to the working folder, which belongs to the
  // whole process and is therefore put back at the end.
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  search.AddPath("inc;@dirs.txt");
  // The three are inc, a and b; the comment, the missing folder and the self-reference add
  // nothing.
  EXPECT_EQ(search.PathCount(), 3);
  EXPECT_EQ(search.Lookup("i.inc", nullptr, 0), "inc/i.inc");  // a folder named relative gives a relative name
  EXPECT_EQ(search.Lookup("a.inc", nullptr, 0), at("a/a.inc"));
  EXPECT_EQ(search.Lookup("b.inc", nullptr, 0), at("b/b.inc"));
  EXPECT_EQ(search.Lookup("nothere.inc", nullptr, 0), "");
  ASSERT_EQ(chdir(before.c_str()), 0);
}

TEST_F(AsmIncludeSearch, EnvironmentReferences) {
  setenv("ASMROOT", "/h", 1);
  // The value names its own variable, so the expected text shows that an expanded value is not
  // expanded again.
  setenv("ASMSELF", "$ASMSELF/x", 1);
  unsetenv("ASMUNSET");
  struct Row {
    const char *text, *expected;
  };
  const Row rows[] = {{"$(ASMROOT)/inc", "/h/inc"},        {"${ASMROOT}/inc", "/h/inc"},
                      {"$ASMROOT/inc", "/h/inc"},          {"%ASMROOT%/inc", "/h/inc"},
                      {"$ASMSELF", "$ASMSELF/x"},          {"$(ASMUNSET)/inc", "$(ASMUNSET)/inc"}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(IncludeSearch::ExpandPath(row.text), row.expected);
  }
  unsetenv("ASMROOT");
  unsetenv("ASMSELF");
}

TEST_F(AsmIncludeSearch, SearchReplaceLazyAndCase) {
  const char *searches[] = {"OLD", "mid"}, *replaces[] = {"mid", "foo"};
  search.SetSearchReplace(2, searches, replaces);
  // The pairs apply in order, each to the result of the one before: OLD.inc becomes mid.inc, then
  // foo.inc.
  EXPECT_EQ(search.Lookup("OLD.inc", at("x.asm").c_str(), 0), at("foo.inc"));
  // This path also ends in the characters util/log.inc and is added first, so the lookup succeeds
  // only if a match starts at a folder boundary.
  search.AddProjectFile(at("src/myutil/log.inc").c_str());
  search.AddProjectFile(at("src/util/log.inc").c_str());
  EXPECT_EQ(search.Lookup("util/log.inc", at("other/x.asm").c_str(), 0), at("src/util/log.inc"));
  search.SetLazyInclude(0);
  EXPECT_EQ(search.Lookup("util/log.inc", at("other/x.asm").c_str(), 0), "");
  EXPECT_EQ(search.Lookup("FOO.INC", at("x.asm").c_str(), 0), "");
  search.SetNoCaseInclude(1);
  EXPECT_EQ(search.Lookup("FOO.INC", at("x.asm").c_str(), 0), at("foo.inc"));
}

TEST_F(AsmIncludeSearch, ProjectFilesAreAbsoluteAndExact) {
  search.AddProjectFile(at("src/util/log.inc").c_str());
  search.AddProjectFile("rel/x.inc");
  EXPECT_EQ(search.IsProjectFile(at("src/util/log.inc").c_str()), 1);
  EXPECT_EQ(search.IsProjectFile(at("src/util/LOG.inc").c_str()), 0);
  // Adding a relative name does not make that name a project file.
  EXPECT_EQ(search.IsProjectFile("rel/x.inc"), 0);
  EXPECT_EQ(search.IsProjectFile(nullptr), 0);
}

}  // namespace
