// A database file in a temporary folder, created for one language and open
// through the database layer, with the settings block and the header's
// modification counter reachable for the tests of the settings store.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/start.h"
#include "project/settings.h"
#include "qdb/db.h"
#include "qdb/file_table.h"
#include "qdb/head.h"
#include "qdb/status.h"
#include "qdb/storage.h"
#include "tests/base/test_support.h"

class ProjectDb : public ::testing::Test {
 protected:
  explicit ProjectDb(int languageCode = 4, const std::string &relative = "db/x.qdb")
      : language(languageCode), path(temp.at(relative)) {}

  TempDir temp;
  int language;
  std::string path;

  void SetUp() override {
    qorvexStart(nullptr);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_EQ(qdbDbCreate(path.c_str(), language), QDB_OK);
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

  // The settings blocks of the open database, in file order.
  static std::vector<std::string> blocks() {
    std::vector<std::string> found;
    QdbBlock **list = nullptr;
    int32_t count = 0;
    if (qdb_sBlockList(storage(), &list, &count) != QDB_OK) return found;
    std::vector<QdbBlock *> copy(list, list + count);
    for (QdbBlock *block : copy) {
      if (qdb_sBlockType(block) != 2) continue;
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

 private:
  std::error_code ignored;
};
