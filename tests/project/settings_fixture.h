// A database file in a temporary folder, created for one language (or, with a
// language mask, as a multi-language database) and open through the database layer, with the settings block and the header's
// modification counter reachable for the tests of the settings store.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/project/project_start.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/store/status.h"
#include "qdb/store/int_codec.h"
#include "qdb/store/storage.h"
#include "tests/base/test_support.h"

class ProjectDb : public ::testing::Test {
 protected:
  explicit ProjectDb(int languageCode = 4, const std::string &relative = "db/x.qdb", uint32_t mlMask = 0)
      : language(languageCode), mask(mlMask), path(temp.at(relative)) {}

  TempDir temp;
  int language;
  uint32_t mask;  // non-zero: a multi-language database of these language bits
  std::string path;

  void SetUp() override {
    projectTestStart();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (mask) {
      ASSERT_EQ(qdbDbCreateML(path.c_str(), mask, 0), QDB_OK);  // left open
      qdbDbClose();
    } else {
      ASSERT_EQ(qdbDbCreate(path.c_str(), language), QDB_OK);
    }
    open();
  }
  void TearDown() override {
    qdbDbClose();
    qdb_pProjectRelease();
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                 ignored);
  }

  void open() { ASSERT_EQ(qdbDbOpenNoIndex(path.c_str()), QDB_OK); }
  void reopen() {
    qdbDbClose();
    open();
  }
  // Writes the settings, then closes and opens the database again.
  void writeAndReopen() {
    ASSERT_EQ(qdb_pDbWrite(), QDB_OK);
    reopen();
  }

  static QdbStorage *storage() { return qdb_dbCurrent()->db ? qdb_dbCurrent()->db->storage : nullptr; }

  // The settings blocks (of a type) of the open database, in file order.
  static std::vector<std::string> blocks(int type = 2) {
    std::vector<std::string> found;
    QdbBlock **list = nullptr;
    int32_t count = 0;
    if (qdb_sBlockList(storage(), &list, &count) != QDB_OK) return found;
    std::vector<QdbBlock *> copy(list, list + count);
    for (QdbBlock *block : copy) {
      if (qdb_sBlockType(block) != type) continue;
      const uint8_t *bytes = nullptr;
      uint32_t size = qdb_sBlockSize(block);
      EXPECT_EQ(qdb_sBlockRead(block, 0, size, &bytes), QDB_OK);
      found.emplace_back((const char *)bytes, size);
    }
    return found;
  }

  // Raises the header's modification counter behind the open database's back.
  void bumpCounter() {
    int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    uint8_t counter[4];
    ASSERT_EQ(pread(fd, counter, 4, 18), 4);
    uint32_t value = qdb_sIntDecode(counter, 4) + 1;
    qdb_sIntEncode(counter, value, 4);
    ASSERT_EQ(pwrite(fd, counter, 4, 18), 4);
    close(fd);
  }

  // Stores a block (a settings block unless told) of the given payload into a closed database file.
  void storeBlock(const std::string &payload, int type = 2) {
    QdbStorage *s = nullptr;
    ASSERT_EQ(qdb_sDbOpen(path.c_str(), &s), QDB_OK);
    ASSERT_EQ(qdb_sDbWriteBegin(s), QDB_OK);
    QdbBlock *block = nullptr;
    ASSERT_EQ(qdb_sBlockStore(s, payload.data(), uint32_t(payload.size()), type, &block), QDB_OK);
    ASSERT_EQ(qdb_sDbWriteEnd(s), QDB_OK);
    qdb_sDbFileClose(s);
  }

  // Kills a settings write after each of its file writes in turn, from the
  // closed database as it is now, until a write runs to its end. The write
  // runs in a child that opens the database and calls change first; check
  // looks at the database opened again here, with the kill's number and
  // whether the write finished. The database is left open.
  void killEachWrite(const std::function<void()> &change, const std::function<void(int n, bool finished)> &check) {
    constexpr int kKilledExit = 86;  // the storage layer's exit code of a debug kill
    const std::string before = temp.at("before.qdb");
    std::filesystem::copy_file(path, before);
    bool finished = false;
    for (int n = 1; !finished && n < 100; n++) {
      std::filesystem::copy_file(before, path, std::filesystem::copy_options::overwrite_existing);
      std::fflush(nullptr);
      const pid_t pid = fork();
      if (pid == 0) {
        if (qdbDbOpenNoIndex(path.c_str()) != QDB_OK) _exit(2);
        change();
        qdb_sDebugKillAfter(n);
        const int status = qdb_pDbWrite();
        qdb_sDebugKillAfter(0);
        _exit(status == QDB_OK ? 0 : 3);
      }
      int wstatus = 0;
      waitpid(pid, &wstatus, 0);
      ASSERT_TRUE(WIFEXITED(wstatus));
      const int code = WEXITSTATUS(wstatus);
      ASSERT_TRUE(code == 0 || code == kKilledExit) << "kill after " << n << ": exit " << code;
      finished = code == 0;
      open();
      check(n, finished);
      qdbDbClose();
    }
    EXPECT_TRUE(finished);
    open();
  }

 private:
  std::error_code ignored;
};
