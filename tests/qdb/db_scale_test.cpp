// A database generated through the writer at a hundredth of the benchmark's
// size (10 files, 2000 entities, 20000 references) opens, indexes every
// entity once with dense ids, and keeps its counts across an update that
// rewrites a tenth of its files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "programs/start.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"
#include "tests/base/test_support.h"
#include "tests/qdb/record_fixtures.h"

namespace {

constexpr int32_t kCall = 519, kDefine = 533;
constexpr int kLangCpp = 4;
constexpr int kFiles = 10, kEntitiesPerFile = 200, kReferencesPerFile = 2000;  // stored, inverses included

std::string fileName(const std::string &dir, int k) {
  char name[32];
  snprintf(name, sizeof name, "/f%04d.c", k);
  return dir + name;
}

// One code file: its own entity, functions f<k>_<i> each defined by the file,
// and calls among them up to the reference count (each written with its inverse).
int writeFile(const std::string &dir, int k, const char *prefix) {
  QdbWEntity *own = qdbWriteFileBegin(fileName(dir, k).c_str(), nullptr, kCodeFile, kLangCpp);
  std::vector<QdbWEntity *> functions;
  for (int i = 0; i + 1 < kEntitiesPerFile; i++) {
    const std::string name = prefix + std::to_string(k) + "_" + std::to_string(i);
    functions.push_back(qdbWriteEntity(name.c_str(), nullptr, nullptr, "int (void)", kFunction, nullptr));
    qdbWriteReference(own, functions.back(), kDefine, i + 1, 5, nullptr, 0);
  }
  const int n = int(functions.size());
  for (int j = n; j < kReferencesPerFile / 2; j++)
    qdbWriteReference(functions[j % n], functions[(j * 7 + 1) % n], kCall, j % n + 1, 9, nullptr, 0);
  return qdbWriteFileEnd();
}

class DbScale : public ::testing::Test {
 protected:
  TempDir temp;
  std::string dir = temp.path(), path = dir + "/scale.qdb";

  void SetUp() override { qorvexStart(nullptr); }
  void TearDown() override {
    while (qdb_wfileCurrent()) qdbWriteFileEnd();
    qdbDbClose();
  }

  // Entities, stored references and records of the open database; ids must be dense and unique.
  void expectCounts(int32_t entities, int32_t references, int32_t files) {
    QdbHead *head = qdb_dbCurrent();
    ASSERT_EQ(head->count, entities);
    std::set<std::string> names;
    for (int32_t i = 0; i < head->count; i++) {
      QdbEntity *entity = head->entities[i];
      ASSERT_EQ(entity->id, i + 1);
      EXPECT_EQ(qdbEntityFromId(i + 1), entity);
      EXPECT_EQ(entity->fentityCount, 1);
      names.insert(entity->fentities[0]->name);
    }
    EXPECT_EQ(int32_t(names.size()), entities);  // no two merged, none twice
    EXPECT_EQ(qdbEntityFromId(entities + 1), nullptr);
    QdbDb *db = qdbDbCurrent();
    ASSERT_EQ(db->count, files);
    int32_t stored = 0;
    QdbFile *first = db->last->next, *file = first;
    do {
      EXPECT_EQ(file->entityCount, kEntitiesPerFile);
      stored += file->referenceCount;
      file = file->next;
    } while (file != first);
    EXPECT_EQ(stored, references);
  }
};

TEST_F(DbScale, AGeneratedDatabaseOpensWithDenseIdsAndRightCounts) {
  ASSERT_EQ(qdbDbCreate(path.c_str(), kLangCpp), QDB_OK);
  ASSERT_EQ(qdbDbOpenNoIndex(path.c_str()), QDB_OK);
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
  for (int k = 0; k < kFiles; k++) ASSERT_EQ(writeFile(dir, k, "f"), QDB_OK);
  qdbDbUpdateEnd();
  qdbDbClose();

  ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  expectCounts(kFiles * kEntitiesPerFile, kFiles * kReferencesPerFile, kFiles);

  // A tenth of the files rewritten with new names: same counts, the old names gone.
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
  for (int k = 0; k < kFiles / 10; k++) ASSERT_EQ(writeFile(dir, k, "g"), QDB_OK);
  qdbDbUpdateEnd();
  expectCounts(kFiles * kEntitiesPerFile, kFiles * kReferencesPerFile, kFiles);
  qdbDbClose();

  ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  expectCounts(kFiles * kEntitiesPerFile, kFiles * kReferencesPerFile, kFiles);
  QdbHead *head = qdb_dbCurrent();
  int renamed = 0;
  for (int32_t i = 0; i < head->count; i++) renamed += head->entities[i]->fentities[0]->name[0] == 'g';
  EXPECT_EQ(renamed, kEntitiesPerFile - 1);
}

}  // namespace
