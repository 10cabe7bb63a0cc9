// Fixtures shared by the qdb tests: a writer file built by hand, the way the
// writer interface fills one, and a database file open for writing with the
// file layer over it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "qdb/db.h"
#include "qdb/file_table.h"
#include "qdb/head.h"
#include "qdb/kind_registry.h"
#include "qdb/metric.h"
#include "qdb/status.h"
#include "qdb/storage.h"
#include "qdb/writer_records.h"
#include "tests/base/test_support.h"

// C kinds and the C database version used by the fixtures and their tests.
inline constexpr int32_t kCodeFile = 260, kFunction = 263;
inline constexpr uint32_t kVersionC = 0x100047;

// Appends an item to a ring addressed by its last item.
template <typename T>
void ringAppend(T *&last, T *item) {
  item->next = last ? last->next : item;
  if (last) last->next = item;
  last = item;
}

// A writer file whose entities and references are added by hand; the
// containers keep their addresses as they grow.
struct WriterFile {
  QdbWFile file{};
  std::string path;
  std::deque<QdbWEntity> entities;
  std::deque<QdbWReference> refs;
  std::deque<std::vector<int32_t>> metrics;

  WriterFile(const char *name, int32_t language) : path(name) {
    qdb_kInit();
    file.language = language;
    file.path = path.data();
    file.strings = new StringBlock;
  }
  ~WriterFile() { delete file.strings; }
  WriterFile(const WriterFile &) = delete;
  WriterFile &operator=(const WriterFile &) = delete;

  // A new entity with a zero for each metric of its kind.
  QdbWEntity *entity(const char *name, int32_t kind) {
    QdbWEntity &e = entities.emplace_back();
    e.name = file.strings->Add(name);
    e.id = file.entityCount++;
    e.kind = kind;
    QdbMetricClass *metricClass = nullptr;
    qdb_kMetricClass(kind, &metricClass);
    if (int n = qdb_mClassCount(metricClass)) {
      e.metrics = metrics.emplace_back(n, 0).data();
      file.metricCount += n;
    }
    ringAppend(file.entities, &e);
    return &e;
  }
  // One reference, in one direction only.
  void reference(QdbWEntity *from, QdbWEntity *to, int32_t kind, int32_t line, int32_t column) {
    QdbWReference &r = refs.emplace_back();
    r = {kind, to, line, column, nullptr};
    ringAppend(from->refs, &r);
    from->refCount++;
    from->refFlags |= qdb_kRefFlags(kind);
    file.referenceCount++;
  }
};

// A written file with its own entity first, and references in pairs with the
// largest counts, flags and positions kept as the writer keeps them.
struct Written : WriterFile {
  explicit Written(const char *name, uint32_t parsetime = 1000, int32_t fileKind = kCodeFile, int32_t language = 4)
      : WriterFile(name, language) {
    file.parsetime = parsetime;
    file.modtime = parsetime - 1;
    entity(path.c_str(), fileKind);
  }
  // A reference between the entities at two positions, and its inverse.
  void reference(size_t from, size_t to, int32_t kind, int32_t line, int32_t column) {
    WriterFile::reference(&entities[from], &entities[to], kind, line, column);
    WriterFile::reference(&entities[to], &entities[from], qdb_kInverse(kind), line, column);
    for (QdbWEntity *e : {&entities[from], &entities[to]}) {
      if (e->refCount > file.largestRefCount) file.largestRefCount = e->refCount;
      file.largestRefFlags |= e->refFlags;
    }
    if (line > file.largestLine) file.largestLine = line;
    if (column > file.largestColumn) file.largestColumn = column;
  }
};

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
  }
  void TearDown() override {
    if (db) {
      if (qdb_sDbWriting(storage)) qdb_sDbWriteEnd(storage);
      qdb_fDbClose(db);
    }
    qdb_dbCurrent()->db = nullptr;
  }
};
