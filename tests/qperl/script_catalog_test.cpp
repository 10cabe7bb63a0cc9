// The plug-in script catalog on folders of small test plug-ins: duplicates,
// inactive entries and the kind-or-base filter, files that change or go,
// the walk's order and names, plug-ins that die, ZOT_SCRIPT_DIR's pieces
// and symbolic links that lead back up the walk.
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "qperl/graph_device_display.h"
#include "qperl/graph_gv_display.h"
#include "qperl/interpreter.h"
#include "qperl/script_catalog.h"
#include "tests/qperl/perl_test.h"

namespace {

namespace fs = std::filesystem;

// Raised before each use and not reset between tests, so the first plug-in gets CatalogTest1 and a
// rewritten file gets a package of its own too.
int packages = 0;

// A plug-in whose package is new to the process; answers as given (null: the method is missing).
std::string plugin(const char *name, const char *kind, const char *active, const char *description = "d",
                   const char *base = "Graph") {
  const std::string package = "CatalogTest" + std::to_string(++packages);
  std::string text = "package " + package + "; $main::loads{'" + package + "'}++;\n";
  // The arguments go unescaped into single-quoted Perl strings, so they must hold no quote or
  // backslash.
  text += std::string("sub name { '") + name + "' } sub kind { '" + kind + "' } sub base { '" + base + "' }\n";
  text += std::string("sub description { '") + description + "' }\n";
  if (active) text += std::string("sub default_active { '") + active + "' }\n";
  return text + "1;\n";
}

// Paths (below the folder, for brevity) of the catalog's entries for the filter and flags.
std::vector<std::string> listed(const TempDir &dir, const char *filter, int inactive, int duplicates) {
  int count = 0;
  ScriptEntry **entries = ScriptCatalog(filter, inactive, duplicates, &count);
  std::vector<std::string> paths;
  for (int i = 0; i < count; i++) {
    // Drops the folder and its slash: with "/tmp/x" (6 characters) substr(7) turns
    // "/tmp/x/one/a.qpl" into "one/a.qpl". The path is copied before the entry is released.
    paths.push_back(std::string(entries[i]->Path()).substr(dir.path().size() + 1));
    ScriptRelease(entries[i]);
  }
  // Frees only the array; the holds on the entries were given back one by one in the loop.
  delete[] entries;
  return paths;
}

class Catalog : public PerlTest {
 protected:
  TempDir dir;
  void SetUp() override {
    PerlTest::SetUp();
    fs::create_directories(dir.at("one"));
    fs::create_directories(dir.at("two"));
    const char *dirs[] = {dir.path().c_str()};
    ScriptDirsSet(1, dirs);
  }
  // Runs before the fixture's dir is destroyed, so the catalog no longer names that folder when
  // the next test starts.
  void TearDown() override {
    ScriptList(nullptr, 0, 0, nullptr);  // the last list's holds go
    ScriptDirsSet(0, nullptr);
  }
};

TEST_F(Catalog, DuplicatesInactiveEntriesAndTheFilter) {
  // Both files answer the name "N" with the same kind and base. "one" is walked before "two", so
  // b.qpl becomes the duplicate.
  writeFile(dir.at("one/a.qpl"), plugin("N", "Graph::Gv", "1"));
  writeFile(dir.at("two/b.qpl"), plugin("N", "Graph::Gv", "1"));
  fs::create_directories(dir.at("zz"));  // walked after "two"
  writeFile(dir.at("zz/c.qpl"), plugin("Off", "Graph::Device", "0"));
  fs::create_directories(dir.at("zz/zz"));
  // Without default_active the entry counts as inactive, just like the "0" of c.qpl.
  writeFile(dir.at("zz/zz/d.qpl"), plugin("None", "Anomaly", nullptr, "d", "Anomaly"));
  struct Case {
    const char *filter;
    int inactive, duplicates;
    std::vector<std::string> paths;
  };
  // The flags add to the plain list: duplicates brings in b.qpl, inactive brings in c.qpl and
  // d.qpl. The last row is empty because d.qpl matches "Anomaly" but is inactive.
  const Case cases[] = {
      {nullptr, 0, 0, {"one/a.qpl"}},
      {nullptr, 0, 1, {"one/a.qpl", "two/b.qpl"}},
      {nullptr, 1, 0, {"one/a.qpl", "zz/c.qpl", "zz/zz/d.qpl"}},
      {"Graph", 1, 1, {"one/a.qpl", "two/b.qpl", "zz/c.qpl"}},  // the base, whatever the kind
      {"Graph::Device", 1, 1, {"zz/c.qpl"}},
      {"Anomaly", 0, 0, {}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(listed(dir, c.filter, c.inactive, c.duplicates), c.paths)
        << (c.filter ? c.filter : "(all)") << c.inactive << c.duplicates;
  int count = 0;
  // Unlike the array from ScriptCatalog, this list is not released by the caller; the next
  // ScriptList call ends its holds, so the pointers must not be used after that.
  ScriptRef *const *list = ScriptList("Graph::Gv", 0, 1, &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(list[0]->Duplicate(), 0);
  EXPECT_EQ(list[1]->Duplicate(), 1);
  ScriptRef *found = ScriptRefByName("Graph", "N");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(std::string(found->Path()), dir.at("one/a.qpl"));
  EXPECT_EQ(ScriptRefByName("Graph", "Off"), nullptr);  // inactive
  // A lookup by path finds the inactive entry that the lookup by name passes over.
  ASSERT_NE(ScriptRefByPath(dir.at("zz/c.qpl").c_str()), nullptr);
  EXPECT_EQ(ScriptRefByPath(dir.at("zz/C.qpl").c_str()), nullptr);  // paths are exact
  ScriptList(nullptr, 0, 0, nullptr);
}

TEST_F(Catalog, FilesThatChangeOrGo) {
  const std::string a = dir.at("one/a.qpl");
  writeFile(a, plugin("A", "Graph::Gv", "1", "first"));
  ScriptRef *ref = ScriptRefByPath(a.c_str());
  ASSERT_NE(ref, nullptr);
  // Overrides the plug-in's own default_active of "1"; the reload below must not bring that
  // default back.
  ref->SetActive(0);
  writeFile(a, plugin("A", "Graph::Gv", "1", "second"));
  // Both writes can fall within one tick of the file system's clock, so the time is moved 10
  // seconds ahead to make the change visible.
  fs::last_write_time(a, fs::last_write_time(a) + std::chrono::seconds(10));
  ScriptRef *again = ScriptRefByName(nullptr, "A");
  EXPECT_EQ(again, nullptr);  // reloaded, and still inactive
  // A null from the lookup by name would also fit a lost entry. Finding it by path, with the new
  // description and inactive, tells the two apart. This entry is held until ScriptRelease.
  ScriptEntry *entry = ScriptFindByPath(a.c_str());
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->Description(), "second");
  EXPECT_EQ(entry->Active(), 0);
  fs::remove(a);
  // Both flags are on, so the empty answer means that the entry is gone, not merely filtered out.
  EXPECT_EQ(listed(dir, nullptr, 1, 1), std::vector<std::string>{});
  EXPECT_STREQ(entry->Name(), "A");  // a holder keeps the dropped entry
  EXPECT_NE(entry->Package(), nullptr);
  ScriptRelease(entry);
}

TEST_F(Catalog, TheWalksOrderAndNames) {
  // The upper-case extension counts as a plug-in's, while notes.txt below is passed over.
  writeFile(dir.at("one/x.QPL"), plugin("X", "K", "1"));
  fs::create_directories(dir.at("one/Sub/deep"));
  fs::create_directories(dir.at("one/sub2"));
  writeFile(dir.at("one/Sub/deep/y.qpl"), plugin("Y", "K", "1"));
  writeFile(dir.at("one/sub2/z.qpl"), plugin("Z", "K", "1"));
  // These two names differ only in case, so the test needs a file system that keeps them apart.
  writeFile(dir.at("two/a.qpl"), plugin("A1", "K", "1"));
  writeFile(dir.at("two/A.qpl"), plugin("A2", "K", "1"));
  writeFile(dir.at("two/notes.txt"), "x");
  // The folders under the catalog's root are "one" and "two"; "one"'s subfolders come right after it.
  std::vector<std::string> paths = listed(dir, "K", 0, 0);
  std::vector<std::string> two(paths.end() - 2, paths.end());
  // The order of a.qpl and A.qpl is left open: sorting by bytes puts "A" first whichever the walk
  // met first.
  std::sort(two.begin(), two.end());
  EXPECT_EQ(std::vector<std::string>(paths.begin(), paths.end() - 2),
            (std::vector<std::string>{"one/x.QPL", "one/Sub/deep/y.qpl", "one/sub2/z.qpl"}));
  EXPECT_EQ(two, (std::vector<std::string>{"two/A.qpl", "two/a.qpl"}));
}

TEST_F(Catalog, PluginsThatDie) {
  const std::string a = dir.at("one/a.qpl"), b = dir.at("one/b.qpl");
  // The counter is raised before die, so even a failed run is counted. The newline ending the
  // message keeps Perl from adding the file and line.
  writeFile(a, "package CatalogDies; $main::loads{CatalogDies}++; die \"broken\\n\";\n");
  // This file loads, and fails only when asked for its name.
  writeFile(b, "package CatalogAnswerDies; $main::loads{CatalogAnswerDies}++;\n"
               "sub name { die \"no name\\n\" } 1;\n");
  EXPECT_EQ(listed(dir, nullptr, 0, 0), std::vector<std::string>{});
  EXPECT_EQ(listed(dir, nullptr, 1, 0), (std::vector<std::string>{"one/a.qpl", "one/b.qpl"}));
  ScriptEntry *dies = ScriptFindByPath(a.c_str());
  ASSERT_NE(dies, nullptr);
  // A null Error() becomes an empty string, so a missing message fails the check instead of
  // crashing the test.
  EXPECT_NE(std::string(dies->Error() ? dies->Error() : "").find("broken"), std::string::npos);
  // An entry that failed to load stays inactive even when asked to be active.
  dies->SetActive(1);
  EXPECT_EQ(dies->Active(), 0);
  ScriptRelease(dies);
  ScriptEntry *answer = ScriptFindByPath(b.c_str());
  EXPECT_NE(std::string(answer->Error() ? answer->Error() : "").find("no name"), std::string::npos);
  ScriptRelease(answer);
  EXPECT_EQ(perl("$main::loads{CatalogDies} . ',' . $main::loads{CatalogAnswerDies}"), "1,1");  // not again
}

TEST_F(Catalog, LinksBackUpTheWalk) {
  writeFile(dir.at("one/a.qpl"), plugin("A", "K", "1"));
  // Followed without limit, this link gives one/self/self/a.qpl and so on, and the next one gives
  // one/up/one/up/a.qpl; the listing must end and name the file once.
  fs::create_directory_symlink(dir.at("one"), dir.at("one/self"));
  fs::create_directory_symlink(dir.path(), dir.at("one/up"));
  EXPECT_EQ(listed(dir, nullptr, 0, 0), std::vector<std::string>{"one/a.qpl"});
}

// Without a plug-in file the catalog's questions, and the graph list's, never make the interpreter.
TEST(CatalogFolders, NoPluginFileMakesNoInterpreter) {
  freshChildren();
  // The child reports on stderr, which is matched as a regular expression, hence the escaped
  // brackets. The count starts at -1, so the 0 shows that ScriptList stored it.
  EXPECT_EXIT(
      {
        startPerl();
        TempDir empty;
        const char *dirs[] = {empty.path().c_str()};
        ScriptDirsSet(1, dirs);
        int count = -1;
        ScriptList("Graph::Gv", 0, 0, &count);
        const char *const *offered = GvDisplayList(nullptr);
        const int tested = GvDisplayTest("Callers", nullptr) + GraphDeviceDisplayTest("Box", nullptr);
        std::fprintf(stderr, "[%d %s %d %d]", count, offered[0] ? "offered" : "none", tested, ScriptInterpreterExists());
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "\\[0 none 0 0\\]");
}

TEST(CatalogFolders, TheVariablesPiecesAndTheBases) {
  freshChildren();  // the list is read once per process
  // "a::b:" splits into "a", "", "b" and ""; the empty pieces are dropped, leaving two and a
  // closing null. The variable is set only in the child process.
  EXPECT_EXIT(
      {
        setenv("ZOT_SCRIPT_DIR", "a::b:", 1);
        int n = 0;
        const char *const *dirs = ScriptDirsEnv(&n);
        std::fprintf(stderr, "[%d %s %s %s]", n, n > 0 ? dirs[0] : "-", n > 1 ? dirs[1] : "-", dirs[n] ? "more" : "end");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "\\[2 a b end\\]");
  int count = -1;
  const char *const *bases = ScriptBaseList(0, &count);
  EXPECT_EQ(count, 3);
  EXPECT_STREQ(bases[2], "Interactive Report");
  bases = ScriptBaseList(1, &count);
  EXPECT_EQ(count, 2);
  EXPECT_STREQ(bases[0], "Graph");
  // Even with no bases the answer is a list that can be read, holding just its closing null.
  EXPECT_EQ(ScriptBaseList(2, &count)[0], nullptr);
  EXPECT_EQ(count, 0);
}

}  // namespace
