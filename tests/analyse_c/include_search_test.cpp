#include "analyse_c/include_search.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "analyse_c/file_language.h"
#include "analyse_c/file_reading.h"
#include "base/mem.h"
#include "project/c_settings.h"
#include "tests/analyse_c/host_log.h"
#include "tests/base/test_support.h"
#include "tests/qdb/db_fixture.h"

namespace {

// A fixture tree below the database's folder:
//   src/x.c src/a/b.h src/stdio.h src/foo.h lib/util/log.h lib/myutil/log.h
//   inc/a/b.h sys/stdio.h sys/vector.h
class IncludeSearch : public ::testing::Test {
 protected:
  DbFixture db{4};

  void SetUp() override {
    for (const char *f : {"src/x.c", "src/a/b.h", "src/stdio.h", "src/foo.h", "lib/util/log.h", "lib/myutil/log.h",
                          "inc/a/b.h", "sys/stdio.h", "sys/vector.h"}) {
      std::filesystem::create_directories(std::filesystem::path(db.path(f)).parent_path());
      writeFile(db.path(f), "\n");
    }
    HostLog::clear();
    qorcSetMsgFunc(HostLog::callback, QORC_MODE_ANALYSIS);
    inclInit();
    inclSetLazy(0);
    inclSetNoCase(0);
    inclSetSystemAsUser(0);
  }
  void TearDown() override {
    inclFree();
    qorcClearMsgFunc();
    HostLog::clear();
  }

  std::string lookup(const char *name, int system, int warn = 0) {
    char *found = inclLookup(db.path("src/x.c").c_str(), name, system, nullptr, warn, 7);
    std::string result = found ? found : "";
    memFree(found, "incl");
    return result;
  }
};

struct LookupCase {
  const char *include;
  int system, lazy, noCase, systemAsUser;
  const char *expected;  // below the fixture folder; "" when not found
};

TEST_F(IncludeSearch, SearchOrderAndFallbacks) {
  inclAddProjectPath(db.path("inc").c_str());
  inclAddSystemPath(db.path("sys").c_str());
  inclProjectAddFile(db.path("lib/myutil/log.h").c_str());
  inclProjectAddFile(db.path("lib/util/log.h").c_str());
  const LookupCase cases[] = {
      {"a/b.h", 0, 0, 0, 0, "src/a/b.h"},  // beside the including file before any path
      {"a/b.h", 1, 0, 0, 0, "inc/a/b.h"},  // a system include is not looked for beside it
      {"stdio.h", 1, 0, 0, 0, "sys/stdio.h"},
      {"stdio.h", 1, 0, 0, 1, "src/stdio.h"},  // ... unless system includes count as user ones
      {"vector", 1, 0, 0, 0, "sys/vector.h"},
      {"vector", 0, 0, 0, 0, ""},  // the ".h" retry is for angle brackets only
      {"Foo.H", 0, 0, 0, 0, ""},
      {"Foo.H", 0, 0, 1, 0, "src/foo.h"},  // found without case, named as on disk
      {"util/log.h", 0, 0, 0, 0, ""},
      {"util/log.h", 0, 1, 0, 0, "lib/util/log.h"},  // not myutil/log.h
      {"UTIL/LOG.H", 0, 1, 0, 0, "lib/util/log.h"},
      {"util/log.h", 0, 1, 0, 0, "lib/util/log.h"},  // such a find is reported at every lookup
      {"util/log.h", 1, 1, 0, 0, ""},  // lazy search is for user includes
  };
  for (const LookupCase &c : cases) {
    SCOPED_TRACE(std::string(c.include) + (c.system ? " <>" : " \"\""));
    inclSetLazy(c.lazy);
    inclSetNoCase(c.noCase);
    inclSetSystemAsUser(c.systemAsUser);
    HostLog::clear();
    std::string expected = *c.expected ? db.path(c.expected) : "";
    EXPECT_EQ(lookup(c.include, c.system), expected);
    bool lazyHit = c.lazy && *c.expected && std::string(c.expected) == "lib/util/log.h";
    if (lazyHit) {
      ASSERT_EQ(HostLog::events.size(), 1u);
      EXPECT_EQ(HostLog::events[0].code, QORC_MSG_INCLUDE_NOT_IN_PATH);
      EXPECT_EQ(HostLog::events[0].text, expected);
    } else {
      EXPECT_TRUE(HostLog::events.empty());
    }
  }
}

// A main file's own folders come before the project's: an include found once under the project's folders is
// found again under the next main file's own ones, and under the project's once that file has none.
TEST_F(IncludeSearch, EachMainFilesOwnFoldersAnswerAfresh) {
  inclAddProjectPath(db.path("inc").c_str());
  const struct {
    const char *ownFolder;  // null: the main file has none
    const char *expected;
  } units[] = {{nullptr, "inc/a/b.h"}, {"src", "src/a/b.h"}, {"src", "src/a/b.h"}, {nullptr, "inc/a/b.h"},
               {"sys", "inc/a/b.h"}};
  for (const auto &unit : units) {
    SCOPED_TRACE(unit.ownFolder ? unit.ownFolder : "(none)");
    inclFilePathsFree();
    if (unit.ownFolder) {
      inclFilePathsReset();
      inclAddFilePath(db.path(unit.ownFolder).c_str());
    }
    EXPECT_EQ(lookup("a/b.h", 1), db.path(unit.expected));
  }
}

TEST_F(IncludeSearch, MissesGoToTheHostWhichMayAddADirectory) {
  const char *ignored[] = {"gone.h", nullptr};
  cProjSetIgnoredMissingIncludes(ignored, 1);
  qorcIncludeIgnoreTableBuild();
  EXPECT_EQ(lookup("gone.h", 0, 1), "");
  EXPECT_EQ(lookup("lost.h", 0, 1), "");
  ASSERT_EQ(HostLog::codes(), (std::vector<int>{8, 7}));
  EXPECT_EQ(HostLog::events[1].file, db.path("src/x.c"));
  EXPECT_EQ(HostLog::events[1].line, 7);
  EXPECT_EQ(HostLog::events[1].text, "lost.h");

  std::filesystem::create_directories(db.path("late"));
  writeFile(db.path("late/lost.h"), "\n");
  HostLog::reaction = [this](const HostEvent &e) {
    if (e.code == QORC_MSG_MISSING_INCLUDE) qorcIncludeAddDir(db.path("late").c_str());
  };
  EXPECT_EQ(lookup("lost.h", 0, 1), db.path("late/lost.h"));
  qorcIncludeIgnoreTableFree();
  db.reopen();
  const char **includes = nullptr;
  int count = 0;
  ASSERT_EQ(cProjGetIncludes(&includes, &count, nullptr, 1), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(std::string(includes[0]), db.path("late"));
}

TEST_F(IncludeSearch, SettingTextsExpandAndReadListFiles) {
  for (const char *d : {"z/include", "p1", "other"}) std::filesystem::create_directories(db.path(d));
  writeFile(db.path("z/include/zi.h"), "\n");
  writeFile(db.path("p1/p1.h"), "\n");
  writeFile(db.path("other/o.h"), "\n");
  writeFile(db.path("paths.txt"), "# directories\n\n   " + db.path("p1") + "  \t\n");
  setenv("ZROOT", db.path("z").c_str(), 1);
  inclAddProjectPath("$(ZROOT)/include;@paths.txt; other;missing");
  unsetenv("ZROOT");
  EXPECT_EQ(lookup("zi.h", 0), db.path("z/include/zi.h"));
  EXPECT_EQ(lookup("p1.h", 0), db.path("p1/p1.h"));
  EXPECT_EQ(lookup("o.h", 0), db.path("other/o.h"));
  EXPECT_EQ(inclProjectPathCount(), 3);
  ASSERT_EQ(HostLog::codes(), (std::vector<int>{QORC_MSG_BAD_INCLUDE_PATH}));
  EXPECT_EQ(HostLog::events[0].text, db.path("missing"));
}

TEST_F(IncludeSearch, ListFilesThatNameEachOtherAreReadOnce) {
  writeFile(db.path("a.txt"), "@b.txt\n" + db.path("src") + "\n");
  writeFile(db.path("b.txt"), "@a.txt\n");
  inclAddProjectPath("@a.txt;@none.txt");
  EXPECT_EQ(inclProjectPathCount(), 1);
  ASSERT_EQ(HostLog::codes(), (std::vector<int>{0, 0}));
  EXPECT_EQ(HostLog::events[0].text, db.path("a.txt"));
  EXPECT_EQ(HostLog::events[1].text, db.path("none.txt"));
}

struct ExpandCase {
  const char *text;
  const char *expected;
};

TEST(EnvExpand, References) {
  setenv("ZROOT", "/z", 1);
  setenv("TMP", "/t", 1);
  setenv("SELF", "$SELF/x", 1);
  const ExpandCase cases[] = {
      {"$(ZROOT)/inc", "/z/inc"},
      {"${ZROOT}/inc", "/z/inc"},
      {"$ZROOT/inc", "/z/inc"},
      {"%zroot%/inc", "/z/inc"},  // looked up as spelled, then in upper case
      {"$HOME;$TMP", "$HOME;/t"},  // the first name runs to the end: "HOME;$TMP"
      {"$(ZROOT);$(ZROOT)", "/z;/z"},
      {"$(NOSUCHNAME)", "$(NOSUCHNAME)"},
      {"$SELF", "$SELF/x"},  // a value naming itself is not expanded again
      {"50%", "50%"},
      {"", ""},
  };
  for (const ExpandCase &c : cases) {
    char *out = envExpand(memString(c.text, "test"));
    EXPECT_STREQ(out, c.expected) << c.text;
    memFree(out, "test");
  }
  EXPECT_EQ(envExpand(nullptr), nullptr);
  unsetenv("ZROOT");
  unsetenv("TMP");
  unsetenv("SELF");
}

}  // namespace
