/*
 * Checks directory listings and the search for a path's spelling on disk, against a small
 * temporary tree whose names differ in letter case. Listings are opened, read to a null, rewound
 * and closed; path lookups run with and without a DirCache that remembers directories already
 * resolved. The file name style is shared by the whole process, so the fixture puts it back after
 * each test. Results asked for with the keep flag belong to the test and are released with
 * memFree.
 */
#include "base/directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file.h"
#include "base/mem.h"
#include "base/table.h"
#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder holding Work/Src/{Main.C,other.c}, Pref/{abc,ABC}, Empty/.
class Dir : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root + "/Work/Src");
    fs::create_directories(root + "/Pref");
    fs::create_directories(root + "/Empty");
    for (const char *f : {"/Work/Src/Main.C", "/Work/Src/other.c", "/Pref/abc", "/Pref/ABC"}) writeFile(root + f, "x");
  }
  // Tests here switch the style with a plain call, so without this reset a backslash style would
  // reach the tests that run later.
  void TearDown() override { filNameStyleSet(FIL_STYLE_SLASH); }

  std::vector<std::string> readAll(DirListing *listing, int fullPath) {
    // The names are copied into strings, so they can still be compared after a rewind or after the
    // listing is closed.
    std::vector<std::string> names;
    while (const char *n = dirRead(listing, fullPath)) names.push_back(n);
    return names;
  }

  TempDir temp;
  // A reference into temp, so temp must stay declared before it: members are initialised in the
  // order of their declaration.
  const std::string &root = temp.path();
};

// The file system promises no order for its entries, so listings are sorted before they are
// compared with a fixed list.
std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(Dir, ListingNamesAndPaths) {
  DirListing *listing = dirOpen(root.c_str(), 0);
  ASSERT_NE(listing, nullptr);
  std::vector<std::string> names = readAll(listing, 0);
  EXPECT_EQ(sorted(names), (std::vector<std::string>{"Empty", "Pref", "Work"}));
  EXPECT_EQ(dirRead(listing, 0), nullptr);  // stays at the end
  dirRewind(listing);
  std::vector<std::string> paths = readAll(listing, 1);
  ASSERT_EQ(paths.size(), names.size());
  for (size_t i = 0; i < names.size(); i++) EXPECT_EQ(paths[i], root + "/" + names[i]);  // same order
  dirClose(listing);

  // A directory given with its separator is not joined with a second one.
  listing = dirOpen((root + "/Work/").c_str(), 0);
  ASSERT_NE(listing, nullptr);
  EXPECT_EQ(readAll(listing, 1), (std::vector<std::string>{root + "/Work/Src"}));
  dirClose(listing);
}

TEST_F(Dir, DotFlag) {
  struct Case {
    const char *folder;
    int dots;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"/Empty", 0, {}},
      {"/Empty", 1, {".", ".."}},
      {"/Work", 0, {"Src"}},
      {"/Work", 1, {".", "..", "Src"}},
  };
  for (const auto &c : cases) {
    DirListing *listing = dirOpen((root + c.folder).c_str(), c.dots);
    ASSERT_NE(listing, nullptr) << c.folder;  // an empty folder can still be searched
    EXPECT_EQ(sorted(readAll(listing, 0)), c.want) << c.folder << " dots " << c.dots;
    dirClose(listing);
  }
}

TEST_F(Dir, UnsearchableAndNull) {
  EXPECT_EQ(dirOpen((root + "/missing").c_str(), 0), nullptr);
  EXPECT_EQ(dirOpen((root + "/Pref/abc").c_str(), 0), nullptr);  // a file
  EXPECT_EQ(dirOpen(nullptr, 0), nullptr);
  EXPECT_EQ(dirRead(nullptr, 0), nullptr);
  // Null is accepted here and in dirClose; there is no result to compare, so returning at all is
  // the check.
  dirRewind(nullptr);
  dirClose(nullptr);
}

TEST_F(Dir, AddJoinsWithTheStylesSeparator) {
  struct Case {
    int style;
    const char *directory, *name, *want;
  };
  const std::vector<Case> cases = {
      {FIL_STYLE_SLASH, "d", "f", "d/f"},
      {FIL_STYLE_SLASH, "d/", "f", "d/f"},
      {FIL_STYLE_SLASH, "c:", "f", "c:/f"},  // ':' is an ordinary character
      {FIL_STYLE_SLASH, "d\\", "f", "d\\/f"},
      {FIL_STYLE_BACKSLASH, "c:\\d", "f", "c:\\d\\f"},
      {FIL_STYLE_BACKSLASH, "d\\", "f", "d\\f"},
      {FIL_STYLE_BACKSLASH, "c:", "f", "c:f"},
  };
  // The directory "c:" shows the difference between the styles: "c:/f" in slash style, but "c:f"
  // in backslash style, where the colon already ends the drive. The real folder is written with
  // '/' and has to open in both.
  for (const auto &c : cases) {
    filNameStyleSet(c.style);
    DirListing *listing = dirOpen((root + "/Empty").c_str(), 0);
    ASSERT_NE(listing, nullptr);
    dir_add(listing, c.directory, c.name);
    EXPECT_STREQ(dirRead(listing, 0), c.name);
    // The added entry is third in the chain although dirRead gives it first: two nodes stand ahead
    // of it that a listing opened without dots passes over. A change to how the chain is built
    // breaks this line.
    EXPECT_STREQ(listing->first->next->next->path, c.want) << c.directory << " + " << c.name;
    dirClose(listing);
  }
}

// Each case runs without a cache, with a fresh cache, and again through that cache.
struct RealCase {
  std::string path;
  const char *want;  // relative to the fixture root; null for a missing path
};

class DirRealcase : public Dir {
 protected:
  void check(const std::vector<RealCase> &cases, const std::string &base) {
    for (const auto &c : cases) {
      std::string want = c.want ? base + c.want : "";
      DirCache *cache = dirCacheNew();
      for (int pass = 0; pass < 3; pass++) {
        // Pass 0 has no cache, pass 1 fills it and pass 2 finds the directory there, so a stored
        // answer that differs from a searched one fails in the last pass.
        char *got = dirRealcase(c.path.c_str(), 1, pass ? cache : nullptr);
        EXPECT_EQ(shown(got), c.want ? shown(want.c_str()) : "null") << c.path << " pass " << pass;
        memFree(got, "test");
      }
      dirCacheDelete(cache);
    }
  }
};

TEST_F(DirRealcase, AbsolutePaths) {
  check(
      {
          {root + "/work/src/main.c", "/Work/Src/Main.C"},
          {root + "/WORK/SRC/OTHER.C", "/Work/Src/other.c"},
          {root + "/Work/Src/Main.C", "/Work/Src/Main.C"},
          {root + "/Pref/abc", "/Pref/abc"},  // an exact match wins over a match without case
          {root + "/Pref/ABC", "/Pref/ABC"},
          {root + "/pref", "/Pref"},
          {root + "/work/src/", "/Work/Src"},  // as filMakeRealCase gives it
          {root + "/work/./src/../src/main.c", "/Work/Src/Main.C"},
          {root + "/work/src/..", "/Work"},
          {root + "/work/src/.", "/Work/Src"},
          {root + "/work/src/missing.c", nullptr},
          {root + "/missing/main.c", nullptr},
          {root + "/work/missing/main.c", nullptr},
      },
      root);
}

TEST_F(DirRealcase, RelativePathsInBothStyles) {
  // The working directory belongs to the process and has to be restored. The check helper uses
  // EXPECT alone, so a failed case still reaches the chdir at the end.
  std::string saved = fs::current_path();
  ASSERT_EQ(chdir(root.c_str()), 0);
  check({{"work/src/main.c", "Work/Src/Main.C"}, {"work", "Work"}, {"nothing/main.c", nullptr}}, "");
  filNameStyleSet(FIL_STYLE_BACKSLASH);
  check({{"work\\src\\main.c", "Work\\Src\\Main.C"}, {"work/Src\\MAIN.C", "Work\\Src\\Main.C"}}, "");
  ASSERT_EQ(chdir(saved.c_str()), 0);
}

TEST_F(DirRealcase, RootDirectory) {
  // The first folder of the fixture's path, spelled in upper case, below "/".
  std::string top = root.substr(0, root.find('/', 1));
  // For a root such as "/tmp/abc" the search from position 1 stops at the second slash, so top is
  // "/tmp" and upper becomes "/TMP".
  std::string upper = top;
  // The cast matters for bytes above 127: toupper is undefined for negative values other than EOF.
  for (char &c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (upper == top || fs::exists(upper)) GTEST_SKIP() << "no wrong-case spelling of " << top;
  check({{upper, top.c_str()}}, "");
}

TEST_F(DirRealcase, NullPath) {
  DirCache *cache = dirCacheNew();
  EXPECT_EQ(dirRealcase(nullptr, 0, nullptr), nullptr);
  EXPECT_EQ(dirRealcase(nullptr, 1, cache), nullptr);
  dirCacheDelete(cache);
  dirCacheDelete(nullptr);
}

TEST_F(DirRealcase, CacheHoldsEachDirectoryOnce) {
  DirCache *cache = dirCacheNew();
  std::string dir = root + "/work/src";
  char *first = dirRealcase((dir + "/main.c").c_str(), 1, cache);
  // The key is the directory as the caller spelled it, without the file name, and the value is its
  // spelling on disk.
  EXPECT_STREQ(cache->Lookup(dir.c_str()), (root + "/Work/Src").c_str());
  EXPECT_EQ(cache->Lookup((root + "/WORK/SRC").c_str()), nullptr);  // keys compare exactly
  // One entry for the whole path: neither the parent directories nor the file itself get one. The
  // next lookup in the same directory must leave the count at 1.
  EXPECT_EQ(tblCount(cache->table), 1);
  char *second = dirRealcase((dir + "/OTHER.C").c_str(), 1, cache);
  EXPECT_STREQ(second, (root + "/Work/Src/other.c").c_str());
  EXPECT_EQ(tblCount(cache->table), 1);

  // A stored directory is taken as it is, without searching for it again.
  cache->Add(memString("elsewhere", "test"), memString((root + "/Work/Src").c_str(), "test"));
  // No folder "elsewhere" exists, so the answer can come only from the planted entry. The file
  // name is still searched on disk, which turns MAIN.c into Main.C.
  char *planted = dirRealcase("elsewhere/MAIN.c", 1, cache);
  EXPECT_STREQ(planted, (root + "/Work/Src/Main.C").c_str());

  // A directory that is not there is not stored.
  EXPECT_EQ(dirRealcase((root + "/gone/x").c_str(), 1, cache), nullptr);
  EXPECT_EQ(cache->Lookup((root + "/gone").c_str()), nullptr);
  for (char *p : {first, second, planted}) memFree(p, "test");
  dirCacheDelete(cache);
}

TEST_F(DirRealcase, KeepFlag) {
  std::string a = root + "/work/src/main.c", b = root + "/pref/abc";
  char *kept = dirRealcase(a.c_str(), 1, nullptr);
  // With flag 0 the text stays with dirRealcase and is good until the next such call, so it is
  // compared before that call and not freed here.
  char *reused = dirRealcase(b.c_str(), 0, nullptr);
  EXPECT_STREQ(reused, (root + "/Pref/abc").c_str());
  char *next = dirRealcase(a.c_str(), 0, nullptr);  // frees the previous reused result
  EXPECT_STREQ(next, (root + "/Work/Src/Main.C").c_str());
  EXPECT_STREQ(kept, (root + "/Work/Src/Main.C").c_str());  // the caller's result lives on
  memFree(kept, "test");
}

TEST_F(Dir, LookupNoCase) {
  EXPECT_EQ(dirLookupNoCase(nullptr), nullptr);
  EXPECT_EQ(dirLookupNoCase(""), nullptr);
  EXPECT_EQ(dirLookupNoCase((root + "/work/missing.c").c_str()), nullptr);
  EXPECT_STREQ(dirLookupNoCase((root + "/WORK/src/main.c").c_str()), (root + "/Work/Src/Main.C").c_str());
  EXPECT_STREQ(dirLookupNoCase((root + "/work").c_str()), (root + "/Work").c_str());
}

}  // namespace
