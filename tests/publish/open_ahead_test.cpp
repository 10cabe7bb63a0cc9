// Page files opened ahead: pages write what they would without it, a run
// that stops early leaves only the pages it wrote (and the old files it did
// not reach as they were), a page whose file cannot be opened fails as
// before, and an unchanged page keeps its time.
#include "publish/open_ahead.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "publish/html.h"
#include "tests/base/test_support.h"

namespace {

std::set<std::string> filesIn(const std::string &folder) {
  std::set<std::string> names;
  for (const auto &entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

std::vector<std::string> pagePaths(const TempDir &dir, int count) {
  std::vector<std::string> paths;
  for (int i = 0; i < count; i++) paths.push_back(dir.at("p" + std::to_string(i) + ".html"));
  return paths;
}

void writePage(const std::string &path, const std::string &text) {
  Html page("%s", path.c_str());
  ASSERT_EQ(page.error(), 0) << path;
  page.put(text.c_str());
  ASSERT_EQ(page.close(), 0) << path;
}

TEST(OpenAhead, PagesWrittenInAnyOrderHoldTheirBytes) {
  struct Case {
    const char *name;
    std::vector<int> order;  // the pages written, by position in the list; -1: a page not listed
  };
  const Case cases[] = {
      {"in order", {0, 1, 2, 3, 4, 5}},
      {"backwards", {5, 4, 3, 2, 1, 0}},
      {"one listed twice and one not listed", {0, 0, -1, 2}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::string> paths = pagePaths(dir, 6);
    std::set<std::string> expected;
    {
      std::vector<std::string> listed = paths;
      listed.push_back(paths[2]);  // a path twice in the list is one file
      OpenAhead ahead(listed);
      for (int at : c.order) {
        std::string path = at < 0 ? dir.at("other.html") : paths[size_t(at)];
        writePage(path, "page " + path);
        expected.insert(std::filesystem::path(path).filename());
      }
    }
    EXPECT_EQ(filesIn(dir.path()), expected);
    for (const std::string &name : expected) EXPECT_EQ(readFile(dir.at(name)), "page " + dir.at(name)) << name;
  }
}

TEST(OpenAhead, ARunThatStopsLeavesOnlyWhatItWroteAndOldFilesAsTheyWere) {
  for (int written : {0, 1, 3}) {
    SCOPED_TRACE(written);
    TempDir dir;
    std::vector<std::string> paths = pagePaths(dir, 8);
    writeOldFile(paths[5], "an old page");
    long long oldTime = fileModifiedNs(paths[5]);
    {
      OpenAhead ahead(paths);
      usleep(20000);  // the thread has opened what it may meanwhile
      for (int i = 0; i < written; i++) writePage(paths[size_t(i)], "new");
    }
    std::set<std::string> expected = {"p5.html"};
    for (int i = 0; i < written; i++) expected.insert("p" + std::to_string(i) + ".html");
    EXPECT_EQ(filesIn(dir.path()), expected);
    EXPECT_EQ(readFile(paths[5]), "an old page");
    EXPECT_EQ(fileModifiedNs(paths[5]), oldTime);
  }
}

TEST(OpenAhead, AnUnchangedPageKeepsItsTimeAndAChangedOneIsRewrittenWhole) {
  TempDir dir;
  std::vector<std::string> paths = pagePaths(dir, 2);
  writeOldFile(paths[0], "same bytes");
  writeOldFile(paths[1], "old bytes and a longer tail");
  long long sameTime = fileModifiedNs(paths[0]);
  {
    OpenAhead ahead(paths);
    usleep(20000);
    writePage(paths[0], "same bytes");
    writePage(paths[1], "new bytes");
  }
  EXPECT_EQ(fileModifiedNs(paths[0]), sameTime);
  EXPECT_EQ(readFile(paths[1]), "new bytes");
}

TEST(OpenAhead, APageThatCannotBeOpenedFailsAsWithout) {
  TempDir dir;
  const std::string missingFolder = dir.at("none/p.html");
  std::filesystem::create_directory(dir.at("folder.html"));
  for (const std::string &path : {missingFolder, dir.at("folder.html")}) {
    SCOPED_TRACE(path);
    int withoutError = 0;
    {
      Html page("%s", path.c_str());
      withoutError = page.errorNumber();
    }
    OpenAhead ahead({path});
    usleep(20000);
    Html page("%s", path.c_str());
    EXPECT_EQ(page.error(), 1);
    EXPECT_NE(withoutError, 0);
    EXPECT_EQ(page.errorNumber(), withoutError);
  }
}

}  // namespace
