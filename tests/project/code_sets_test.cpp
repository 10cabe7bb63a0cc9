/*
 * Checks how named sets of project files behave in memory and after a round trip through the
 * database. Most tests change the sets through Collection, then compare what it lists with
 * expected names. Those about storage also write and reopen the database, or plant a raw string
 * list and have it read. The helpers copy the returned C arrays into string vectors, so results
 * compare by value.
 */
#include "project/code_sets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/mem.h"
#include "project/settings.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/open_database.h"
#include "tests/project/settings_fixture.h"

namespace {

std::vector<std::string> texts(const char **items, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; i++) out.emplace_back(items[i]);
  return out;
}

std::vector<std::string> sets() {
  const char **names = nullptr;
  int count = Collection::ListCollections(&names);
  // The array must exist even when there are no sets, and a null must follow the last name.
  EXPECT_TRUE(names && names[count] == nullptr);
  return texts(names, count);
}

// A null array becomes "(none)", which keeps an unknown set apart from a known set that lists no
// files.
std::vector<std::string> files(const char *set, int absolute = 0) {
  const char **names = nullptr;
  int count = Collection::ListFiles(set, &names, absolute);
  return names ? texts(names, count) : std::vector<std::string>{"(none)"};
}

// The stored Collections list of a C/C++ project.
std::vector<std::string> stored(int number = 76) {
  const char **values = nullptr;
  int count = 0;
  if (qdb_pGetStringList(number, "Collections", nullptr, &values, &count)) return {"(missing)"};
  return texts(values, count);
}

class CodeSets : public ProjectDb {
 protected:
  void SetUp() override {
    ProjectDb::SetUp();
    const char *project[] = {"a.c", "b.c", "x;y.c", "sub/c.c"};
    qdb_pSetFileList(project, 4);
  }
};

TEST_F(CodeSets, NamesThatDifferInCaseAreOneSet) {
  Collection::AddFile("Core", "a.c");
  Collection::AddFile("core", "b.c");
  Collection::AddFile("CORE", "a.c");  // duplicates are kept
  EXPECT_EQ(sets(), (std::vector<std::string>{"Core"}));
  EXPECT_EQ(files("cOrE"), (std::vector<std::string>{"a.c", "b.c", "a.c"}));
  writeAndReopen();
  // Each file is stored as its own "name;file" value, in the order added, and the first spelling
  // of the name serves for all of them.
  EXPECT_EQ(stored(), (std::vector<std::string>{"Core;a.c", "Core;b.c", "Core;a.c"}));
  EXPECT_EQ(sets(), (std::vector<std::string>{"Core"}));
}

TEST_F(CodeSets, SemicolonsLeaveTheNameButNotTheFile) {
  // The first semicolon splits a stored value, so one inside the name would move the split. "a;b"
  // becomes "ab", and "ab;x;y.c" then reads back as set "ab" with file "x;y.c".
  Collection::AddFile("a;b", "x;y.c");
  Collection::AddFile("Tests", "sub/c.c");
  writeAndReopen();
  EXPECT_EQ(stored(), (std::vector<std::string>{"ab;x;y.c", "Tests;sub/c.c"}));
  EXPECT_EQ(sets(), (std::vector<std::string>{"ab", "Tests"}));
  EXPECT_EQ(files("ab"), (std::vector<std::string>{"x;y.c"}));
}

TEST_F(CodeSets, ASetWithoutFilesIsNotStored) {
  Collection::AddFile("Gone", "a.c");
  // Emptying a set keeps it in memory. With one stored value per file, nothing remains to write,
  // so the set is gone after reopening.
  Collection::SetFiles("Gone", 0, nullptr);
  EXPECT_EQ(sets(), (std::vector<std::string>{"Gone"}));
  EXPECT_EQ(files("Gone"), (std::vector<std::string>{}));
  writeAndReopen();
  EXPECT_EQ(sets(), (std::vector<std::string>{}));
  EXPECT_EQ(files("Gone"), (std::vector<std::string>{"(none)"}));
}

TEST_F(CodeSets, StoredValuesWithoutASemicolonAreDropped) {
  const char *values[] = {"orphan", "Kept;a.c", ";b.c"};
  qdb_pSetStringList(76, "Collections", nullptr, values, 3);
  Collection::Read();
  // ";b.c" has a semicolon and so counts, with nothing as its name. It was given after "Kept;a.c"
  // but comes first, because sets are listed by name.
  EXPECT_EQ(sets(), (std::vector<std::string>{"", "Kept"}));
  ASSERT_EQ(qdb_pDbWrite(), QDB_OK);
  EXPECT_EQ(stored(), (std::vector<std::string>{";b.c", "Kept;a.c"}));
}

TEST_F(CodeSets, StoredNullEntriesAreDroppedWhenOpening) {
  const char *values[] = {"Core;a.c", nullptr, "orphan"};
  qdb_pSetStringList(76, "Collections", nullptr, values, 3);
  uint8_t *bytes = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(qdb_pBlockEncode(&bytes, &size), QDB_OK);
  const std::string payload((const char *)bytes, size);
  memFree(bytes, "CodeSets");
  // The block as stored, not as a write would rebuild it from the sets.
  qdbDbClose();
  std::filesystem::remove(path);
  // The saved payload goes into a newly created database, so the null entry reaches the code that
  // opens it.
  ASSERT_EQ(qdbDbCreate(path.c_str(), language), QDB_OK);
  storeBlock(payload);
  open();
  EXPECT_EQ(sets(), (std::vector<std::string>{"Core"}));
  EXPECT_EQ(files("Core"), (std::vector<std::string>{"a.c"}));
}

TEST_F(CodeSets, AMultiLanguageReadForgetsTheSetsBefore) {
  Collection::AddFile("Core", "a.c");
  writeAndReopen();
  ASSERT_EQ(sets(), (std::vector<std::string>{"Core"}));
  qdb_pDatabaseSet(path.c_str(), language, 1);
  qdb_pDbRead();
  // The same file still holds "Core", so an empty list shows that this read clears the sets
  // instead of leaving the old ones.
  EXPECT_EQ(sets(), (std::vector<std::string>{}));
  qdb_pDatabaseSet(path.c_str(), language, 0);
}

TEST_F(CodeSets, ListsOnlyProjectSources) {
  // The vector and the path string are temporaries, so these pointers are valid only until the
  // call's statement ends. The absolute path is listed as "a.c", its project name.
  Collection::SetFiles("Mixed", 3, std::vector<const char *>{"b.c", "elsewhere.c", temp.at("db/a.c").c_str()}.data());
  EXPECT_EQ(files("Mixed"), (std::vector<std::string>{"b.c", "a.c"}));
  EXPECT_EQ(files("Mixed", 1), (std::vector<std::string>{temp.at("db/b.c"), temp.at("db/a.c")}));
  // A null set name lists the project's files in name order, so "sub/c.c" comes before "x;y.c"
  // although SetUp gives them the other way round.
  EXPECT_EQ(files(nullptr), (std::vector<std::string>{"a.c", "b.c", "sub/c.c", "x;y.c"}));
  EXPECT_EQ(files("Nothing"), (std::vector<std::string>{"(none)"}));
  // A file that leaves the project stays in the set, unlisted.
  qdb_pSourceRemove("b.c");
  EXPECT_EQ(files("Mixed"), (std::vector<std::string>{"a.c"}));
  qdb_pSourceAdd("b.c");
  // "b.c" returns to its old first place, which shows that the set kept it while it was out of the
  // project.
  EXPECT_EQ(files("Mixed"), (std::vector<std::string>{"b.c", "a.c"}));
}

TEST_F(CodeSets, DeleteAndEveryReadReplaceTheSets) {
  Collection::AddFile("One", "a.c");
  Collection::AddFile("Two", "b.c");
  Collection::Delete("ONE");
  Collection::Delete("absent");
  EXPECT_EQ(sets(), (std::vector<std::string>{"Two"}));
  writeAndReopen();
  // Added after the write, so the stored list lacks it and the next read discards it.
  Collection::AddFile("Memory", "a.c");
  qdb_pDbRead();
  EXPECT_EQ(sets(), (std::vector<std::string>{"Two"}));
}

TEST_F(CodeSets, MetricsAreTheLanguagesProjectMetrics) {
  QdbMetric **metrics = nullptr;
  const int count = qdb_mListProject(2, &metrics);
  std::vector<std::string> expected;
  for (int i = 0; i < count; i++) expected.emplace_back(metrics[i]->name);
  const char **names = nullptr;
  // No set called "Any" is created here, yet the full metric list is expected.
  const int listed = Collection::ListMetrics("Any", &names);
  EXPECT_EQ(names ? texts(names, listed) : std::vector<std::string>{}, expected);
}

class JavaCodeSets : public ProjectDb {
 protected:
  JavaCodeSets() : ProjectDb(8) {}
};

TEST_F(JavaCodeSets, AreKeptUnderTheLanguagesNumber) {
  Collection::AddFile("Core", "A.java");
  writeAndReopen();
  EXPECT_EQ(stored(66), (std::vector<std::string>{"Core;A.java"}));
  // The list must not appear under the C/C++ number as well.
  EXPECT_EQ(stored(76), (std::vector<std::string>{"(missing)"}));
  EXPECT_EQ(sets(), (std::vector<std::string>{"Core"}));
}

}  // namespace
