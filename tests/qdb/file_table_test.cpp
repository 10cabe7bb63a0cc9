/*
 * Checks how a database keeps its file records, in three settings. The first tests use a database
 * without storage and look at name lookup and the ring of records, which db->last enters at the
 * most recent one. The FileStore tests write records through an open storage and compare the table
 * with the blocks in use, since a replaced, deleted or stale record must give its block back. The
 * last tests write a record to bytes, read it back, index it and look up entities by name, with
 * and without the name table.
 */
#include "qdb/index/file_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/mem.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/record.h"
#include "qdb/store/status.h"
#include "qdb/store/storage.h"
#include "qdb/store/writer_records.h"
#include "tests/qdb/record_fixtures.h"

namespace {

// The allocation also enters the record in the database. Without a block the record exists in
// memory only.
QdbFile *record(QdbDb *db, const char *name, uint32_t parsetime = 0, QdbBlock *block = nullptr) {
  QdbFile *file = qdb_fFileAllocate(db, block, name);
  if (file) file->parsetime = parsetime;
  return file;
}

std::vector<std::string> namesOldestFirst(QdbDb *db) {
  std::vector<std::string> names;
  if (!db->last) return names;
  // The ring is circular and last is its newest record, so last->next is the oldest. An empty
  // database has a null last and must be caught before this.
  QdbFile *file = db->last->next;
  do names.push_back(file->storedName), file = file->next;
  while (file != db->last->next);
  return names;
}

TEST(FileTable, NamesCompareByteForByte) {
  QdbDb *db = qdb_fDbAllocated(nullptr);
  QdbFile *lower = record(db, "/src/a.h");
  QdbFile *upper = record(db, "/src/A.h");
  ASSERT_NE(lower, upper);
  EXPECT_EQ(db->count, 2);
  EXPECT_EQ(qdb_fFileLookup(db, "/src/a.h"), lower);
  EXPECT_EQ(qdb_fFileLookup(db, "/src/A.h"), upper);
  EXPECT_EQ(qdb_fFileFind(db, "/src/A.h"), upper);
  EXPECT_EQ(qdb_fFileLookup(db, "/SRC/a.h"), nullptr);
  EXPECT_EQ(qdb_fFileLookup(db, nullptr), nullptr);
  EXPECT_STREQ(upper->absoluteName, "/src/A.h");
  qdb_fDbFree(db);
}

// Even an empty list comes back as an array ended by null, so callers can walk it without looking
// at the count.
TEST(FileTable, EmptyDatabaseFindsNothing) {
  QdbDb *db = qdb_fDbAllocated(nullptr);
  EXPECT_EQ(qdb_fFileLookup(db, "/src/a.c"), nullptr);
  EXPECT_EQ(qdb_fFileFind(db, "/src/a.c"), nullptr);
  EXPECT_EQ(qdb_fFileLookupShort(db, "a.c"), nullptr);
  QdbEntity **entities;
  EXPECT_EQ(qdb_fList(db, &entities), 0);
  EXPECT_EQ(entities[0], nullptr);
  EXPECT_EQ(qdb_fFileLookup(nullptr, "/src/a.c"), nullptr);
  qdb_fDbFree(db);
}

// A bare name is matched against the last part of the path, ignoring case, and the newest match
// wins: util.c finds /two/Util.c although /one/util.c matches exactly. A full path gives the same
// record as the exact lookup.
TEST(FileTable, ShortNameLookupPrefersTheMostRecent) {
  QdbDb *db = qdb_fDbAllocated(nullptr);
  record(db, "/one/util.c");
  QdbFile *two = record(db, "/two/Util.c");
  record(db, "/three/other.c");
  EXPECT_EQ(qdb_fFileLookupShort(db, "util.c"), two);  // a fallback: without case
  EXPECT_EQ(qdb_fFileLookupShort(db, "/one/util.c"), qdb_fFileLookup(db, "/one/util.c"));
  EXPECT_EQ(qdb_fFileLookupShort(db, "none.c"), nullptr);
  qdb_fDbFree(db);
}

TEST(FileTable, RingKeepsOrderAcrossRemovals) {
  QdbDb *db = qdb_fDbAllocated(nullptr);
  QdbFile *a = record(db, "/a"), *b = record(db, "/b"), *c = record(db, "/c");
  EXPECT_EQ(namesOldestFirst(db), (std::vector<std::string>{"/a", "/b", "/c"}));
  EXPECT_EQ(db->last, c);
  qdb_fFileDetach(c);  // the most recent: its predecessor becomes the most recent
  qdb_fFileFree(c, 0);
  EXPECT_EQ(db->last, b);
  EXPECT_EQ(qdb_fFileLookup(db, "/c"), nullptr);
  // Takes out the oldest record, leaving b alone in the ring and pointing at itself.
  qdb_fFileDetach(a);
  qdb_fFileFree(a, 0);
  EXPECT_EQ(namesOldestFirst(db), (std::vector<std::string>{"/b"}));
  EXPECT_EQ(b->next, b);
  qdb_fFileDetach(b);
  qdb_fFileFree(b, 0);
  // Detaching the last record must reset this to null, which is how an empty ring is recognised.
  EXPECT_EQ(db->last, nullptr);
  EXPECT_EQ(db->count, 0);
  qdb_fDbFree(db);
}

// When an open meets two records of one name (a kill between storing the new
// block and releasing the old), the later analysis wins and the other's block
// waits for the next update.
TEST(FileTable, TwinRecordsKeepTheLaterAnalysis) {
  for (bool laterFirst : {false, true}) {
    SCOPED_TRACE(laterFirst);
    QdbDb *db = qdb_fDbAllocated(nullptr);
    QdbBlock older{}, newer{};
    // Builds the record by hand and lets qdb_fFileAdd settle the clash of names. Use the returned
    // pointer, not the one passed in, because the twin already in the table may be the one that
    // stays.
    auto make = [&](QdbBlock *block, uint32_t time) {
      auto *file = (QdbFile *)memAllocZero(sizeof(QdbFile), "test");
      file->storedName = memString("/src/x.c", "test");
      file->parsetime = time;
      file->block = block;
      return qdb_fFileAdd(db, file);
    };
    QdbFile *kept = laterFirst ? make(&newer, 200) : make(&older, 100);
    // The second add decides. With the later analysis first, adding the record of time 100 returns
    // the one of time 200, and the older block goes on the stale list in either order.
    kept = laterFirst ? make(&older, 100) : make(&newer, 200);
    EXPECT_EQ(db->count, 1);
    EXPECT_EQ(kept->block, &newer);
    EXPECT_EQ(qdb_fFileLookup(db, "/src/x.c"), kept);
    ASSERT_EQ(db->staleCount, 1);
    EXPECT_EQ(db->stale[0], &older);
    db->staleCount = 0;  // the blocks are not in a file
    qdb_fDbFree(db);
  }
}

TEST(FileTable, OwnedStringsAndAccessors) {
  QdbDb *db = qdb_fDbAllocated(nullptr);
  QdbFile *file = record(db, "/src/a.c", 7);
  // Length 0 takes the whole text, while 3 cuts hello to hel. The strings belong to the record, so
  // the test does not free them.
  char *whole = qdb_fFileAllocString(file, "hello", 0);
  char *part = qdb_fFileAllocString(file, "hello", 3);
  EXPECT_STREQ(whole, "hello");
  EXPECT_STREQ(part, "hel");
  EXPECT_EQ(qdb_fFileParsetime(file), 7u);
  EXPECT_STREQ(qdb_fFileStoredName(file), "/src/a.c");
  // The record was never indexed, so it has no entity yet.
  EXPECT_EQ(qdb_fFileEntity(file), nullptr);
  EXPECT_EQ(qdb_fFileModtimeSet(file, 99), QDB_OK);  // no block: memory only
  EXPECT_EQ(qdb_fFileModtime(file), 99u);
  EXPECT_EQ(qdb_fFileStoredName(nullptr), nullptr);
  // Null gives -1 because 0 is a real position, that of the file's own entity.
  EXPECT_EQ(qdb_fFEntityIndex(nullptr), -1);
  qdb_fDbFree(db);
}

// A database file open for writing, with the file layer over it.
class FileStore : public StoreFixture {
 protected:
  // Counts the blocks the storage itself reports as used, which reveals a leaked or lost block
  // that db->count cannot show.
  int32_t usedBlocks() {
    QdbBlock **blocks;
    int32_t count = 0;
    qdb_sBlockList(storage, &blocks, &count);
    return count;
  }
};

// The second store replaces the first record and its block, so both counts stay at 1.
TEST_F(FileStore, WritingAFileTwiceKeepsTheSecondRecord) {
  Written first("/src/main.c", 1000), second("/src/main.c", 2000);
  second.entity("f", kFunction);
  ASSERT_EQ(qdb_fFileStore(db, &first.file), QDB_OK);
  ASSERT_EQ(qdb_fFileStore(db, &second.file), QDB_OK);
  EXPECT_EQ(db->count, 1);
  EXPECT_EQ(usedBlocks(), 1);
  QdbFile *file = qdb_fFileLookup(db, "/src/main.c");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->parsetime, 2000u);
  EXPECT_EQ(file->modtime, 1999u);
  // The file-entities are loaded before they are read. Position 0 is the file itself and f follows
  // at 1, which makes two.
  ASSERT_EQ(qdb_fFileLoad(file), QDB_OK);
  EXPECT_EQ(file->entityCount, 2);
  EXPECT_STREQ(file->fentities[1].name, "f");
}

TEST_F(FileStore, ByteExactNamesAreSeparateRecords) {
  Written lower("/src/a.h", 1000), upper("/src/A.h", 1000);
  ASSERT_EQ(qdb_fFileStore(db, &lower.file), QDB_OK);
  ASSERT_EQ(qdb_fFileStore(db, &upper.file), QDB_OK);
  EXPECT_EQ(db->count, 2);
  EXPECT_EQ(usedBlocks(), 2);
}

// A store that fails keeps the old record and its block.
TEST_F(FileStore, FailedStoreKeepsTheOldRecord) {
  Written first("/src/main.c", 1000), second("/src/main.c", 2000);
  ASSERT_EQ(qdb_fFileStore(db, &first.file), QDB_OK);
  QdbFile *old = qdb_fFileLookup(db, "/src/main.c");
  storage->modCounter++;  // another program wrote meanwhile
  EXPECT_EQ(qdb_fFileStore(db, &second.file), QDB_DB_CHANGED);
  // Put back so that the storage agrees with its file again.
  storage->modCounter--;
  EXPECT_EQ(qdb_fFileLookup(db, "/src/main.c"), old);
  EXPECT_EQ(db->count, 1);
  EXPECT_EQ(old->parsetime, 1000u);
  EXPECT_EQ(usedBlocks(), 1);
}

// With updating at 0, store and delete do nothing but still return QDB_OK, so the status alone
// does not tell a caller that anything was written.
TEST_F(FileStore, OutsideAnUpdateNothingIsStoredOrDeleted) {
  Written first("/src/main.c", 1000);
  db->updating = 0;
  EXPECT_EQ(qdb_fFileStore(db, &first.file), QDB_OK);
  EXPECT_EQ(db->count, 0);
  db->updating = 1;
  ASSERT_EQ(qdb_fFileStore(db, &first.file), QDB_OK);
  QdbFile *file = qdb_fFileLookup(db, "/src/main.c");
  db->updating = 0;
  EXPECT_EQ(qdb_fFileDelete(file), QDB_OK);
  EXPECT_EQ(db->count, 1);
  db->updating = 1;
  EXPECT_EQ(qdb_fFileDelete(file), QDB_OK);
  EXPECT_EQ(db->count, 0);
  EXPECT_EQ(usedBlocks(), 0);
}

TEST_F(FileStore, FullCompactionLeavesNoBlockDescriptors) {
  Written a("/src/a.c", 1000), b("/src/b.c", 1000);
  ASSERT_EQ(qdb_fFileStore(db, &a.file), QDB_OK);
  ASSERT_EQ(qdb_fFileStore(db, &b.file), QDB_OK);
  ASSERT_EQ(qdb_sDbCompactAll(storage), QDB_OK);
  // Must follow the compaction: the storage has dropped its block descriptors, and this clears the
  // records' pointers to them. The records themselves stay and are still found by name.
  qdb_fDbBlocksForget(db);
  EXPECT_EQ(usedBlocks(), 0);
  EXPECT_EQ(qdb_fFileLookup(db, "/src/a.c")->block, nullptr);
  EXPECT_EQ(qdb_fFileLookup(db, "/src/b.c")->block, nullptr);
  EXPECT_EQ(qdb_fFileModtimeSet(qdb_fFileLookup(db, "/src/a.c"), 5), QDB_OK);  // memory only now
}

TEST_F(FileStore, ModtimeIsRewrittenInTheBlock) {
  Written first("/src/main.c", 1000);
  ASSERT_EQ(qdb_fFileStore(db, &first.file), QDB_OK);
  QdbFile *file = qdb_fFileLookup(db, "/src/main.c");
  ASSERT_EQ(qdb_fFileModtimeSet(file, 0), QDB_OK);
  QdbFile *reread = nullptr;
  // Reads the block again into a separate record, because the value in file would look right even
  // if only memory had changed. That record is not in the table and is freed here.
  ASSERT_EQ(qdb_rReadFileHead(file->block, db, &reread), QDB_OK);
  EXPECT_EQ(reread->modtime, 0u);
  qdb_rFileFree(reread);
}

// Replacing an indexed record takes its file-entities out of the index; the
// new record joins it when indexed.
TEST_F(FileStore, ReplacedRecordLeavesTheIndex) {
  Written first("/src/main.c", 1000), second("/src/main.c", 2000);
  first.entity("f", kFunction);
  ASSERT_EQ(qdb_fFileStore(db, &first.file), QDB_OK);
  // Set by hand, as this test builds the index itself instead of having the database do it.
  db->indexBuilt = 1;
  qdb_eIndexClear();
  qdb_eIndexBegin();
  ASSERT_EQ(qdb_fFileIndex(qdb_fFileLookup(db, "/src/main.c")), QDB_OK);
  int32_t count;
  qdbListEntity(nullptr, &count);
  // One entity for the file and one for f.
  EXPECT_EQ(count, 2);
  QdbEntity **files;
  ASSERT_EQ(qdb_fList(db, &files), 1);
  EXPECT_EQ(files[0], qdbEntityFromId(1));
  EXPECT_EQ(qdb_fFileEntityByName(db, "/src/main.c"), qdbEntityFromId(1));
  EXPECT_EQ(qdb_fFileEntityByName(db, "/src/MAIN.c"), nullptr);
  const char *names[] = {"/src/main.c", "/src/none.c"};
  QdbEntity *found[2];
  // The result counts the names found, while the array keeps the order of the request, with null
  // for a name that is missing.
  EXPECT_EQ(qdb_fFileEntities(db, 2, names, found), 1);
  EXPECT_EQ(found[0], qdbEntityFromId(1));
  EXPECT_EQ(found[1], nullptr);
  QdbFReference *refs;
  // Even for a null entity a list is allocated, ended by an entry of kind 0, and the caller has to
  // free it.
  EXPECT_EQ(qdb_fEntityRefs(nullptr, &refs), 0);
  EXPECT_EQ(refs[0].kind, 0);
  qdb_fReferenceListFree(refs);

  ASSERT_EQ(qdb_fFileStore(db, &second.file), QDB_OK);
  // Storing does not index the new record, so the count stays at 0 until qdb_fFileIndex is called.
  // It is then 1, because the second record has no function.
  qdbListEntity(nullptr, &count);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(qdb_fFileIndex(qdb_fFileLookup(db, "/src/main.c")), QDB_OK);
  qdb_eIndexEnd();
  qdbListEntity(nullptr, &count);
  EXPECT_EQ(count, 1);
}

TEST_F(FileStore, StaleBlocksAreReleasedByTheNextUpdate) {
  Written first("/src/main.c", 1000);
  ASSERT_EQ(qdb_fFileStore(db, &first.file), QDB_OK);
  // The block pointer is saved before the record is freed. Detaching and freeing leave the block
  // in the storage, which is why one is still in use until the stale list is released.
  QdbFile *file = qdb_fFileLookup(db, "/src/main.c");
  // As an open that met a later twin would leave it: the record gone, its block stale.
  QdbBlock *block = file->block;
  qdb_fFileDetach(file);
  qdb_fFileFree(file, 0);
  db->stale = (QdbBlock **)memAlloc(sizeof(QdbBlock *), "test");
  db->stale[0] = block;
  db->staleCount = 1;
  EXPECT_EQ(usedBlocks(), 1);
  EXPECT_EQ(qdb_fDbReleaseStale(db), QDB_OK);
  EXPECT_EQ(db->staleCount, 0);
  EXPECT_EQ(usedBlocks(), 0);
}

}  // namespace

namespace {

constexpr int32_t kDeclare = 527, kAdaProcedure = 4143, kAdaFile = 4123;

// A record read from the payload of a written file, indexed.
struct ReadRecord {
  std::vector<uint8_t> payload;
  QdbFile *file = nullptr;

  // Writes the record, copies the bytes, frees the writer's buffer and reads the copy back before
  // indexing it. The checks are EXPECT because ASSERT returns from the function and cannot be used
  // in a constructor.
  explicit ReadRecord(Written &w) {
    uint8_t *bytes = nullptr;
    uint32_t length = 0;
    EXPECT_EQ(qdb_rWriteFile(&w.file, &bytes, &length), QDB_OK);
    payload.assign(bytes, bytes + length);
    memFree(bytes, "test");
    EXPECT_EQ(qdb_rReadFileHeadBytes(payload.data(), uint32_t(payload.size()), &file), QDB_OK);
    qdb_eIndexClear();
    qdb_eIndexBegin();
    EXPECT_EQ(qdb_fFileIndex(file), QDB_OK);
  }
  // The index is emptied first, since it holds the file-entities that go away with the record.
  ~ReadRecord() {
    qdb_eIndexEnd();
    qdb_eIndexClear();
    qdb_fFileFree(file, 0);
  }
  QdbEntity *entityAt(int32_t i) { return file->fentities[i].entity; }
  QdbEntity *lookup(const char *name, int32_t line = 0, int32_t *found = nullptr) {
    return qdb_fFileEntityLookup(name, file->fentities, line, 1, found);
  }
};

TEST(FileNameTable, CRecordLookups) {
  Written w("/src/m.c", 1000);
  w.entity("f", kFunction);      // 1
  w.entity("f", kFunction);      // 2
  w.entity("lower", kFunction);  // 3
  w.entity("Upper", kFunction);  // 4
  w.reference(0, 1, kDeclare, 10, 1);
  w.reference(0, 2, kDeclare, 20, 1);
  ReadRecord r(w);
  // The plain walk comes first because the table, once built, stays with the record. Both ways
  // must give the same answers here.
  for (bool table : {false, true}) {
    SCOPED_TRACE(table);
    if (table) qdb_fFileNameTable(r.file);
    EXPECT_EQ(r.lookup("f"), r.entityAt(1));  // no line: the first
    int32_t found = 0;
    EXPECT_EQ(r.lookup("f", 19, &found), r.entityAt(2));  // the declaration nearest the line
    EXPECT_EQ(found, 20);
    EXPECT_EQ(r.lookup("f", 11, &found), r.entityAt(1));
    EXPECT_EQ(found, 10);
    EXPECT_EQ(r.lookup("Upper"), r.entityAt(4));
    EXPECT_EQ(r.lookup("upper"), nullptr);  // C names keep their case
    EXPECT_EQ(r.lookup("none"), nullptr);
  }
  // With the table, capitals retry in lower case; a "/" always walks.
  EXPECT_EQ(r.lookup("LOWER"), r.entityAt(3));
  EXPECT_EQ(r.lookup("/src/m.c"), r.entityAt(0));
  EXPECT_EQ(r.lookup(nullptr), nullptr);
}

// The stored name is Run, yet both RUN and run find it, unlike the C record, where upper does not
// find Upper.
TEST(FileNameTable, AdaRecordIgnoresCase) {
  Written w("/src/p.adb", 1000, kAdaFile, 2);
  w.entity("Run", kAdaProcedure);
  ReadRecord r(w);
  qdb_fFileNameTable(r.file);
  EXPECT_EQ(r.lookup("RUN"), r.entityAt(1));
  EXPECT_EQ(r.lookup("run"), r.entityAt(1));
}

}  // namespace
