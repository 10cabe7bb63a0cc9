// Lists, directory searches, directory creation and the letter case of paths,
// on small trees in a temporary folder.
#include "gui/file_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>

#include "base/mem.h"
#include "tests/base/test_support.h"
#include "tests/gui/harness.h"

namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// Checks list splitting, separator counting, pattern searches, directory creation, modification
// times and letter-case correction against real files. SearchTree builds its small tree anew for
// each of its tests, and its at() turns a short name into the full path that the searches are
// expected to return. The two letter-case tests need other names and so make their own temporary
// folder. Functions that hand back text through a char pointer are read with takenText, which
// copies the text and frees it.
TEST(GuiSplitList, Items) {
  const struct {
    const char *text;
    Names items;
  } cases[] = {
      {" a, b;;c|d ", {"a", "b", "c", "d"}},
      {"", {}},
      {nullptr, {}},
      {",,; |", {}},
      {"one", {"one"}},
  };
  for (const auto &c : cases) EXPECT_EQ(guiSplitList(c.text), c.items) << shown(c.text);
  // An item of 1500 characters must come back whole, so a splitter that copied items through a
  // shorter fixed buffer would fail here.
  const std::string longItem(1500, 'x');
  EXPECT_EQ(guiSplitList(("a," + longItem).c_str()), (Names{"a", longItem}));
}

TEST(GuiPathDepth, CountsSeparators) {
  EXPECT_EQ(guiPathDepth("/a/b"), 2);
  EXPECT_EQ(guiPathDepth("file"), 0);
  EXPECT_EQ(guiPathDepth(""), 0);
  EXPECT_EQ(guiPathDepth(nullptr), 0);
}

// a.c, b.h, B.C, x.c/ (a directory), link.c -> a.c, sub/, .git/
class SearchTree : public ::testing::Test {
 protected:
  // The directory x.c fits the pattern *.c, and linked leads to a directory, so a search that
  // looked at names alone would give different results from one that asks for the file type.
  void SetUp() override {
    writeFile(dir.at("a.c"), "");
    writeFile(dir.at("b.h"), "");
    writeFile(dir.at("B.C"), "");
    fs::create_directory(dir.at("x.c"));
    fs::create_directory(dir.at("sub"));
    fs::create_directory(dir.at(".git"));
    fs::create_directory(dir.at("empty"));
    // The link targets are relative, and the system resolves them against the folder that holds
    // the link, not the working directory.
    fs::create_symlink("a.c", dir.at("link.c"));
    fs::create_symlink("sub", dir.at("linked"));
  }
  std::string at(const std::string &name) const { return dir.at(name); }
  TempDir dir;
};

// Results come pattern by pattern, sorted by byte value within each, so B.C stands before a.c.
// Letter case is ignored and nothing is merged: *.c and *.C each find the same three files, giving
// six entries. The link to a file counts, the directory x.c does not.
TEST_F(SearchTree, FindFilesPatternByPattern) {
  // 198 stars and ".h" make 200 characters; a run of stars matches the same as one, so b.h is the
  // one hit.
  const std::string longPattern = std::string(198, '*') + ".h";
  const struct {
    const char *name;
    std::string directory;
    Names patterns;
    Names found;
  } cases[] = {
      {"each pattern in turn, no directory", dir.path(), {"*.c", "*.C"},
       {at("B.C"), at("a.c"), at("link.c"), at("B.C"), at("a.c"), at("link.c")}},
      {"a trailing separator is ignored", dir.path() + "/", {"a.?"}, {at("a.c")}},
      {"an empty directory name adds nothing", "", {"*"}, {}},
      {"a long pattern", dir.path(), {longPattern}, {at("b.h")}},
      {"no match", dir.path(), {"*.cpp"}, {}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The list starts with an entry of its own to show that the search appends and leaves earlier
    // results in place.
    Names found = {"kept"};
    guiFindFiles(c.directory.c_str(), found, c.patterns);
    Names expected = {"kept"};
    expected.insert(expected.end(), c.found.begin(), c.found.end());
    EXPECT_EQ(found, expected);
  }
}

TEST_F(SearchTree, Subdirectories) {
  Names found;
  guiListSubdirectories((dir.path() + "/").c_str(), found);
  // The link to a directory is listed while .git is left out, and the slash at the end of the
  // argument is not doubled in the results.
  EXPECT_EQ(found, (Names{at("empty"), at("linked"), at("sub"), at("x.c")}));
}

TEST_F(SearchTree, DirectoryExists) {
  EXPECT_EQ(guiDirectoryExists(at("empty").c_str()), 1);
  EXPECT_EQ(guiDirectoryExists((at("empty") + "/").c_str()), 1);
  EXPECT_EQ(guiDirectoryExists(at("a.c").c_str()), 0);
  EXPECT_EQ(guiDirectoryExists(at("missing").c_str()), 0);
  EXPECT_EQ(guiDirectoryExists(""), 0);
}

TEST_F(SearchTree, MakeDirectoryPath) {
  EXPECT_EQ(guiMakeDirectoryPath(at("n1/n2/n3").c_str()), 1);
  EXPECT_TRUE(fs::is_directory(at("n1/n2/n3")));
  // A directory that already exists counts as success, but a regular file does not, whether it is
  // the last part of the path or one on the way.
  EXPECT_EQ(guiMakeDirectoryPath(at("sub").c_str()), 1);
  EXPECT_EQ(guiMakeDirectoryPath(at("a.c/deeper/still").c_str()), 0);
  EXPECT_EQ(guiMakeDirectoryPath(at("a.c").c_str()), 0);
  // A relative path is created below the working directory, so that must be the temporary folder
  // before the next call.
  Cwd here(dir.path());
  EXPECT_EQ(guiMakeDirectoryPath("r1/r2"), 1);
  EXPECT_TRUE(fs::is_directory(at("r1/r2")));
}

TEST_F(SearchTree, FileModTime) {
  struct utimbuf times = {1234567890, 1234567890};
  ASSERT_EQ(utime(at("a.c").c_str(), &times), 0);
  // The start value 5 differs from the time set on the file, so the first check proves that the
  // call wrote it. A failed call must leave the earlier value standing.
  int64_t time = 5;
  EXPECT_EQ(guiFileModTime(at("a.c").c_str(), &time), 1);
  EXPECT_EQ(time, 1234567890);
  EXPECT_EQ(guiFileModTime(at("missing").c_str(), &time), 0);
  EXPECT_EQ(time, 1234567890);
  EXPECT_EQ(guiSkipDirectory(dir.path().c_str()), 0);
}


// The return value is 1 with a new string when the spelling changes, and 0 with null when the path
// is already right. A "." part, doubled slashes and a final slash are dropped, while ".." stays. A
// part that does not exist keeps the given spelling, as "missing/x" does.
TEST(GuiPathRealCase, StoredSpelling) {
  TempDir dir;
  fs::create_directories(dir.at("Program Files/X"));
  writeFile(dir.at("Aa.c"), "");
  writeFile(dir.at("aA.c"), "");
  const std::string home = dir.path();
  const struct {
    std::string path;
    int changed;
    std::string result;
  } cases[] = {
      {home + "/program files/x", 1, home + "/Program Files/X"},
      {home + "/Program Files/X", 0, "<none>"},
      {home + "/program files/./missing/x", 1, home + "/Program Files/missing/x"},
      {home + "/program files/../Program Files/x", 1, home + "/Program Files/../Program Files/X"},
      {home + "/PROGRAM FILES//x/", 1, home + "/Program Files/X"},
  };
  for (const auto &c : cases) {
    char *result = nullptr;
    EXPECT_EQ(guiPathRealCase(c.path.c_str(), &result), c.changed) << c.path;
    EXPECT_EQ(takenText(result), c.result) << c.path;
  }
  Cwd here(home);
  char *result = nullptr;
  EXPECT_EQ(guiPathRealCase("program files/x", &result), 1);
  EXPECT_EQ(takenText(result), "Program Files/X");
}

// "aa.c" equals both Aa.c and aA.c when case is ignored, and either answer is accepted. The result
// is the bare file name, not the whole path.
TEST(GuiFindRealName, OneOfSeveralWhenNoneIsExact) {
  TempDir dir;
  writeFile(dir.at("Aa.c"), "");
  writeFile(dir.at("aA.c"), "");
  writeFile(dir.at("Single.c"), "");
  char *result = nullptr;
  EXPECT_EQ(guiFindRealName(dir.at("aa.c").c_str(), &result), 1);
  std::string name = takenText(result);
  EXPECT_TRUE(name == "Aa.c" || name == "aA.c") << name;
  EXPECT_EQ(guiFindRealName(dir.at("Aa.c").c_str(), &result), 0);
  // The pointer still holds the text freed above, so null here shows that the call itself resets
  // its output when the exact name exists.
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(guiFindRealName(dir.at("SINGLE.C").c_str(), &result), 1);
  EXPECT_EQ(takenText(result), "Single.c");
  EXPECT_EQ(guiFindRealName(dir.at("none.c").c_str(), &result), 0);
  EXPECT_EQ(result, nullptr);
}

}  // namespace
