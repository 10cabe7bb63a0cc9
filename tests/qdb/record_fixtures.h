// Fixtures shared by the qdb tests: a writer file built by hand, the way the
// writer interface fills one (tests/qdb/writer_file.h), and a database file
// open for writing with the file layer over it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "qdb/index/db.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric.h"
#include "qdb/store/status.h"
#include "qdb/store/storage.h"
#include "qdb/store/writer_records.h"
#include "tests/base/test_support.h"
#include "tests/qdb/writer_file.h"

// A database file open for writing with the file layer over it, as during an
// update; the file lies at the given place inside a temporary folder.
class StoreFixture : public ::testing::Test {
 protected:
  explicit StoreFixture(const std::string &relative = "test.qdb") : path(dir + "/" + relative) {}

  TempDir temp;
  const std::string dir = temp.path();
  std::string path;
  QdbStorage *storage = nullptr;
  QdbDb *db = nullptr;

  void SetUp() override {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_EQ(qdb_sDbCreate(path.c_str(), kVersionC, 4), QDB_OK);
    ASSERT_EQ(qdb_sDbOpen(path.c_str(), &storage), QDB_OK);
    db = qdb_fDbAllocated(storage);
    qdb_dbCurrent()->db = db;
    ASSERT_EQ(qdb_sDbWriteBegin(storage), QDB_OK);
    db->updating = 1;
    db->updateBegan = int64_t(time(nullptr));
  }
  void TearDown() override {
    if (db) {
      if (qdb_sDbWriting(storage)) qdb_sDbWriteEnd(storage);
      qdb_fDbClose(db);
    }
    qdb_dbCurrent()->db = nullptr;
  }
};
