// A process killed at any write of a whole update (begin, files rewritten
// through the writer, end with or without a compaction) must leave a database
// that opens, with either the old or the new record of each file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/store/status.h"
#include "qdb/store/storage.h"
#include "qdb/index/writer.h"
#include "tests/base/test_support.h"
#include "tests/qdb/update_content.h"

namespace {

constexpr int kLangCpp = 4;
constexpr int kKilledExit = 86;  // the storage layer's exit code of a debug kill

struct FileSpec {
  const char *name;
  int oldFunctions;
  int newFunctions;  // -1: not rewritten by the update
};

struct KillCase {
  const char *title;
  std::vector<FileSpec> files;
  bool compacts;  // the update's end must compact the file
};

class DbKill : public ::testing::Test {
 protected:
  TempDir temp;
  std::string dir = temp.path(), path = dir + "/test.qdb";

  void SetUp() override { qorvexStart(nullptr); }
  void TearDown() override {
    while (qdb_wfileCurrent()) qdbWriteFileEnd();
    qdbDbClose();
  }
  std::string file(const char *name) { return dir + "/" + name; }
  // Files beside the database are stored by their name relative to it.
  static std::string stored(const char *name) { return name; }

  // A fresh database holding the old content of every file; left closed.
  void createOld(const KillCase &c) {
    std::filesystem::remove(path);
    ASSERT_EQ(qdbDbCreate(path.c_str(), kLangCpp), QDB_OK);
    ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
    ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
    for (const FileSpec &f : c.files) ASSERT_EQ(writeFunctions(file(f.name), "old", f.oldFunctions), QDB_OK);
    qdbDbUpdateEnd();
    qdbDbClose();
  }
  // The whole update the child runs; it ends the process either way.
  [[noreturn]] void childUpdate(const KillCase &c, int n) {
    if (qdbDbOpen(path.c_str()) != QDB_OK) _exit(2);
    qdb_sDebugKillAfter(n);
    if (qdbDbUpdateBegin() != QDB_OK) _exit(3);
    for (const FileSpec &f : c.files)
      if (f.newFunctions >= 0 && writeFunctions(file(f.name), "new", f.newFunctions) != QDB_OK) _exit(4);
    qdbDbUpdateEnd();
    if (qdbDbIsUpdating()) _exit(5);
    qdb_sDebugKillAfter(0);
    qdbDbClose();
    _exit(0);
  }
};

TEST_F(DbKill, KilledAtAnyWriteOfAnUpdateLeavesOldOrNewRecords) {
  const KillCase cases[] = {
      // New records larger than the old ones: appended, nothing to compact.
      {"growing", {{"a.c", 2, 40}, {"b.c", 1, 30}, {"c.c", 3, -1}}, false},
      // The old records were most of the file: the end falls below the threshold and compacts.
      {"shrinking", {{"a.c", 120, 1}, {"b.c", 100, 2}, {"c.c", 2, -1}}, true},
  };
  for (const KillCase &c : cases) {
    SCOPED_TRACE(c.title);
    Content old, updated;
    for (const FileSpec &f : c.files) {
      old[stored(f.name)] = fileNames(f.name, "old", f.oldFunctions);
      updated[stored(f.name)] =
          f.newFunctions < 0 ? old[stored(f.name)] : fileNames(f.name, "new", f.newFunctions);
    }
    bool finished = false;
    int kills = 0;
    for (int n = 1; n < 1000 && !finished; n++) {
      SCOPED_TRACE("killed after write " + std::to_string(n));
      createOld(c);
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) childUpdate(c, n);
      int wstatus = 0;
      ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
      ASSERT_TRUE(WIFEXITED(wstatus));
      const int code = WEXITSTATUS(wstatus);
      ASSERT_TRUE(code == 0 || code == kKilledExit) << "child exit " << code;
      finished = code == 0;
      if (!finished) kills++;

      ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
      Content now = contentOfOpen();
      ASSERT_EQ(now.size(), c.files.size());
      for (const FileSpec &f : c.files) {
        ASSERT_EQ(now.count(stored(f.name)), 1u) << f.name;
        const Names &names = now[stored(f.name)];
        EXPECT_TRUE(names == old[stored(f.name)] || names == updated[stored(f.name)]) << f.name;
      }
      int32_t total = 0;
      qdbListEntity(nullptr, &total);
      int32_t expected = 0;
      for (auto &[name, names] : now) expected += int32_t(names.size());
      EXPECT_EQ(total, expected);  // every function name is unique to its file
      if (finished) {
        EXPECT_EQ(now, updated);
        int32_t freeBlocks = -1;
        ASSERT_EQ(qdb_sDbStats(qdbDbCurrent()->storage, nullptr, &freeBlocks, nullptr), QDB_OK);
        if (c.compacts) {
          EXPECT_EQ(freeBlocks, 0);
        }
      }
      // The next update cleans up what the killed one left and keeps the records.
      ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
      qdbDbUpdateEnd();
      qdbDbClose();
      ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
      EXPECT_EQ(contentOfOpen(), now);
      qdbDbClose();
    }
    EXPECT_TRUE(finished);
    EXPECT_GE(kills, 3);
  }
}

}  // namespace
