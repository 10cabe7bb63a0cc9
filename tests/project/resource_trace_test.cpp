// Traces of the multi-language store and its schema checks. The debug level
// is read once per process, so every case runs in a child of its own that sets
// ZOT_QDB_PROJECT_DEBUG first; this program itself never touches the store.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <functional>
#include <string>
#include <vector>

#include "base/mem.h"
#include "project/resource_store.h"
#include "project/settings.h"
#include "qdb/index/open_database.h"
#include "tests/base/test_support.h"

namespace {

// Everything the action printed on standard output at a debug level, and how the child ended.
ChildOutput traced(const char *level, const std::function<void()> &action) {
  return runInChild([&] {
    // Must come before the first call into the project, as the level read then holds for the rest
    // of the process.
    setenv("ZOT_QDB_PROJECT_DEBUG", level, 1);
    qdb_pDatabaseSet("/proj/x.qdc", 0, 1);  // multi-language, no file: the store lives in memory
    Qdb::Project::Read();
    action();
    // _exit does not flush stdio, so buffered lines would be lost without this. It is used to end
    // the child without running the exit handlers inherited from the test program.
    fflush(stdout);
    _exit(0);
  });
}

// The store's own lines ("Qdb::Project - ..."), without the lookup and set lines.
std::vector<std::string> storeLines(const std::string &out) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < out.size()) {
    size_t end = out.find('\n', at);
    // Text after the last newline still counts as a line; at then moves past the end and the loop
    // stops.
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(at, end - at);
    if (line.rfind("Qdb::Project - ", 0) == 0) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// No lines give "", which is what a case without violations expects.
std::string joined(const std::vector<std::string> &lines) {
  std::string s;
  for (const std::string &l : lines) s.append(s.empty() ? "" : " | ").append(l);
  return s;
}

// The action is kept as a function because it must run inside the child, after the debug level is
// set.
struct Case {
  const char *what;
  std::function<void()> action;
  const char *expected;  // the store's lines, joined by " | "
};

TEST(ResourceTrace, SchemaViolationsAtLevelOne) {
  // The last argument of the calls is the kind of access. 1 is the system's own and may use
  // protected resources, but its values are still checked, as "Jovial" shows. 0 is ordinary
  // access, and -1 skips the checks. Allowed values are compared exactly, so "c++" and "After" are
  // violations while "C++" and "after" pass.
  const std::vector<Case> cases = {
      {"Tabsize through the typed interface", [] { int v = 0; qdb_pGetByte(102, "Tabsize", nullptr, &v); },
       "Qdb::Project - access to protected resource 'Tabsize'"},
      {"Tabsize by the system's own access", [] { ProjectGet("Tabsize", nullptr, nullptr, 1); }, ""},
      {"Tabsize unchecked", [] { ProjectGet("Tabsize", nullptr, nullptr, -1); }, ""},
      {"Language Jovial", [] { ProjectSetString("Language", "Jovial", nullptr, 1); },
       "Qdb::Project - non-allowed value 'Jovial' for resource 'Language'"},
      {"Language Pascal", [] { ProjectSetString("Language", "Pascal", nullptr, 1); },
       "Qdb::Project - non-allowed value 'Pascal' for resource 'Language'"},
      {"Language c++", [] { ProjectSetString("Language", "c++", nullptr, 1); },
       "Qdb::Project - non-allowed value 'c++' for resource 'Language'"},
      {"Language C++", [] { ProjectSetString("Language", "C++", nullptr, 1); }, ""},
      {"CommentStyle After", [] { ProjectSetString("CommentStyle", "After", nullptr, 0); },
       "Qdb::Project - non-allowed value 'After' for resource 'CommentStyle'"},
      {"CommentStyle after", [] { ProjectSetString("CommentStyle", "after", nullptr, 0); }, ""},
      {"a null value", [] {
         // Null is no value to compare with the allowed list, so it raises no violation in a set
         // list or in Add, even for resources that have such a list.
         const char *values[] = {nullptr, nullptr};
         ProjectSetValues("Language", 2, values, nullptr, 1);
         ProjectSetValues("DisplayCase", 2, values, nullptr, 0);
         Qdb::Project::Add("CommentCollect", nullptr, nullptr, 0);
       }, ""},
      {"an undefined name, once per access", [] { qdb_pSetTab(3); qdb_pGetTab(); },
       "Qdb::Project - undefined resource 'Tab' | Qdb::Project - undefined resource 'Tab'"},
      {"an undefined name skips the other checks", [] { ProjectSetString("tabsize", "x", nullptr, 0); },
       "Qdb::Project - undefined resource 'tabsize'"},
      {"a single-language operation", [] {
         // Each of the three calls prints one line and returns, so at level 1 the later ones still
         // run and the lines follow in call order.
         qdb_pSetRaw(5, nullptr, "x", 1);
         const uint8_t *bytes = nullptr;
         int size = 0;
         qdb_pGetRaw(5, nullptr, &bytes, &size);
         qdb_pSetFileList(nullptr, 0);
       },
       "Qdb::Project - called qdb_pSetRaw in ML project | Qdb::Project - called qdb_pGetRaw in ML project | "
       "Qdb::Project - called qdb_pSetFileList in ML project"},
      {"deleting every resource of a file", [] { ProjectDelete(nullptr, "a.c", 0); },
       "Qdb::Project - attempted delete of all resources for a file"},
      {"deleting every resource of a file, own access", [] { ProjectDelete(nullptr, "a.c", 1); }, ""},
      {"encoding a mixed store", [] {
         // 70000 characters are stored as length 70001, more than two bytes hold, so the encoder
         // has to use a three-byte width next to a null and an empty value.
         const std::string longValue(70000, 'v');
         const char *values[] = {"a", nullptr, "", longValue.c_str()};
         ProjectSetValues("Defines", 4, values, nullptr, 1);
         Qdb::Project::Add("Defines", "more", nullptr, 1);
         uint8_t *block = nullptr;
         uint32_t size = 0, payload = 0;
         ProjectBlockEncode(ProjectStoreLoaded(), &block, &size, &payload);
         memFree(block, "test");
       }, ""},
  };
  for (const Case &c : cases) {
    const ChildOutput child = traced("1", c.action);
    // The exit status is checked besides the lines: a child that printed the right text and then
    // crashed would otherwise pass.
    EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << c.what;
    EXPECT_EQ(joined(storeLines(child.out)), c.expected) << c.what;
  }
}

TEST(ResourceTrace, ANonAllowedValueIsStoredAllTheSame) {
  const ChildOutput child = traced("1", [] {
    ProjectSetString("Language", "Jovial", nullptr, 1);
    // Read back with -1, so that the lookup adds no check of its own. The violation is only
    // reported; the value is stored as given.
    printf("stored %s\n", ProjectGetFirst("Language", -1));
  });
  EXPECT_NE(child.out.find("stored Jovial\n"), std::string::npos) << child.out;
}

TEST(ResourceTrace, LookupsAndSetsPrintTheirOwnLinesAtLevelOne) {
  const ChildOutput child = traced("1", [] {
    const char *values[] = {"x", nullptr};
    // One line is printed per value and not per call, with a null written as "(null)".
    ProjectSetValues("Defines", 2, values, nullptr, 1);
    ProjectGet("Defines", nullptr, nullptr, 1);
    // "Includes" is a known name without a value here, so the lookup says NOT FOUND and there is
    // no schema violation.
    ProjectGet("Includes", nullptr, nullptr, 1);
  });
  for (const char *line : {"ProjectSet: 'Defines' = 'x'\n", "ProjectSet: 'Defines' = '(null)'\n",
                           "ProjectLookup: 'Defines' [0] = 'x'\n", "ProjectLookup: 'Defines' [1] = '(null)'\n",
                           "ProjectLookup: 'Includes' = NOT FOUND\n"})
    EXPECT_NE(child.out.find(line), std::string::npos) << line << " in " << child.out;
}

TEST(ResourceTrace, LevelZeroPrintsNothing) {
  // These calls break the rules that the level 1 cases report. The whole output is compared, so
  // the set and lookup lines must be silent at level 0 as well.
  const ChildOutput child = traced("0", [] {
    int v = 0;
    qdb_pGetByte(102, "Tabsize", nullptr, &v);
    ProjectSetString("Language", "Jovial", nullptr, 0);
    qdb_pSetTab(3);
    ProjectDelete(nullptr, "a.c", 0);
    qdb_pSetRaw(5, nullptr, "x", 1);
  });
  EXPECT_EQ(child.out, "");
  EXPECT_TRUE(WIFEXITED(child.status));
}

TEST(ResourceTrace, LevelTwoStopsAtTheFirstViolation) {
  const ChildOutput child = traced("2", [] {
    // An allowed value first, to show that level 2 stops at violations and not at every checked
    // access.
    ProjectSetString("CommentStyle", "after", nullptr, 0);  // passes
    ProjectSetString("CommentStyle", "After", nullptr, 0);  // stops here
    printf("went on\n");
  });
  // The child must die by SIGABRT. The flush at the end of traced is not reached then, so the
  // violation line has to be out before the abort.
  EXPECT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGABRT);
  EXPECT_EQ(joined(storeLines(child.out)), "Qdb::Project - non-allowed value 'After' for resource 'CommentStyle'");
  EXPECT_EQ(child.out.find("went on"), std::string::npos);
}

// The environment is set inside the death statement, which runs in a child, so this program's own
// level stays untouched. The empty pattern accepts any error output, because the violation line
// goes to standard output; only the death itself is checked.
TEST(ResourceTraceDeathTest, LevelTwoEndsTheProgram) {
  EXPECT_DEATH(
      {
        setenv("ZOT_QDB_PROJECT_DEBUG", "2", 1);
        qdb_pDatabaseSet("/proj/x.qdc", 0, 1);
        qdb_pSetTab(1);
      },
      "");
}

}  // namespace
