/*
 * Runs the database's public calls against a real file in a temporary folder: creating, opening,
 * updating, rebuilding and closing it, then reopening it to see what reached the disk. The fixture
 * prepares files in two ways, through a normal update or as raw blocks put in by the storage layer
 * while no database is open, which is how duplicate, outdated and damaged records are made.
 * Callbacks write what they hear into namespace-level variables, and tests compare those with
 * exact lists. Since the open database, listeners and callbacks are process-wide, each fixture
 * test starts by clearing the recorded state and ends by closing the database and removing the
 * callbacks.
 */
#include "qdb/index/db.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/start.h"
#include "qdb/store/disk.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/record.h"
#include "qdb/store/status.h"
#include "qdb/store/storage.h"
#include "qdb/store/writer_records.h"
#include "tests/base/test_support.h"
#include "tests/qdb/record_fixtures.h"

namespace {

// Event numbers in the order heard. Tests compare the whole list, so an extra or missing event
// fails them as much as a wrong one.
std::vector<int> events;
void recordEvent(int event) { events.push_back(event); }

struct Progress {
  std::vector<float> fractions;
  // No call has index -1, so the default lets everything run through.
  int cancelAt = -1;  // call index that answers nonzero
};
Progress progress;
// The fraction is stored before the index is worked out, so the current call is at size minus one
// and a cancelled call still appears in the list. With cancelAt 0 the first call stores its
// fraction, gets 1 - 1 == 0 and answers 1.
int progressCallback(const char *, float fraction) {
  progress.fractions.push_back(fraction);
  return int(progress.fractions.size()) - 1 == progress.cancelAt;
}

class Db : public ::testing::Test {
 protected:
  TempDir temp;
  // Members are initialised in declaration order, so temp must stay above dir, and dir before
  // path.
  std::string dir = temp.path(), path = dir + "/test.qdb";

  void SetUp() override {
    qorvexStart(nullptr);
    static bool registered = false;
    // The fixture object is built anew for each test while the listener stays registered, so the
    // static flag keeps the registration to one per process. It comes after the start call, so the
    // event of the first initialisation is not recorded here.
    if (!registered) qdbListenerAdd(recordEvent), registered = true;
    events.clear();
    progress = Progress();
  }
  // Also runs after a failed ASSERT has ended a test early, so an open database or a callback
  // cannot leak into the next test.
  void TearDown() override {
    qdbDbClose();
    qdbSetMsgCallback(nullptr);
    qdbSetAbortCallback(nullptr);
    qdb_AbortClockSet(nullptr);
  }

  // Opens the database, writes the files in one update and closes it again.
  void writeFiles(std::vector<Written *> files) {
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on and is
    // still marked as failed.
    ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
    ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
    for (Written *w : files) ASSERT_EQ(qdb_fFileStore(qdbDbCurrent(), &w->file), QDB_OK);
    qdbDbUpdateEnd();
    qdbDbClose();
  }
  // A raw block into the file through the storage layer.
  void storeBlock(const void *payload, uint32_t length, int type = 1) {
    // Opens the file on its own, apart from the current database, so callers use it while none is
    // open. The block is first interpreted at the next qdbDbOpen.
    QdbStorage *storage = nullptr;
    ASSERT_EQ(qdb_sDbOpen(path.c_str(), &storage), QDB_OK);
    ASSERT_EQ(qdb_sDbWriteBegin(storage), QDB_OK);
    QdbBlock *block = nullptr;
    ASSERT_EQ(qdb_sBlockStore(storage, payload, length, type, &block), QDB_OK);
    ASSERT_EQ(qdb_sDbWriteEnd(storage), QDB_OK);
    qdb_sDbFileClose(storage);
  }
  // Serialises the record and stores it without qdb_fFileStore, so an earlier record of the same
  // name is not replaced. The payload belongs to the caller and is freed here once stored.
  void storeRecord(Written &w) {
    uint8_t *payload = nullptr;
    uint32_t length = 0;
    ASSERT_EQ(qdb_rWriteFile(&w.file, &payload, &length), QDB_OK);
    storeBlock(payload, length);
    memFree(payload, "storeRecord");
  }
};

// Counts the entities of the index without asking for the list; the answer is 0 when no database
// is open.
int32_t entityCount() {
  int32_t count = 0;
  qdbListEntity(nullptr, &count);
  return count;
}

TEST_F(Db, CreateOpenUpdateCloseReopen) {
  ASSERT_EQ(qdbDbCreate(path.c_str(), 4), QDB_OK);
  EXPECT_EQ(qdbDbIsOpen(), 0);  // created, not opened
  ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  // The code and the language are different numbers: code 4 reads back as 4, but its language is
  // the bit 2. As only one bit is set, the single language is 2 as well.
  EXPECT_EQ(qdbDbLanguageCode(), 4);
  EXPECT_EQ(qdbDbLanguage(), 2);
  EXPECT_EQ(qdbDbLanguageSingle(), 2);
  EXPECT_EQ(qdbDbIsML(), 0);
  EXPECT_EQ(qdbDbCaseSensitive(), 1);
  EXPECT_EQ(qdbDbVersion(), qdbVersionLanguage(2));
  EXPECT_EQ(qdbDbIsUpdating(), 0);

  Written a("/src/a.c"), b("/src/b.c");
  // Each file also brings an entity for itself, so two files with one function each give the 4
  // entities expected below.
  a.entity("main", kFunction);
  b.entity("helper", kFunction);
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
  EXPECT_EQ(qdbDbIsUpdating(), 1);
  ASSERT_EQ(qdb_fFileStore(qdbDbCurrent(), &a.file), QDB_OK);
  ASSERT_EQ(qdb_fFileStore(qdbDbCurrent(), &b.file), QDB_OK);
  qdbDbUpdateEnd();
  EXPECT_EQ(qdbDbIsUpdating(), 0);
  EXPECT_EQ(entityCount(), 4);  // the update's records were loaded into the index

  // A second open is refused and the open database is untouched.
  std::string other = dir + "/other.qdb";
  // Creating a second file is allowed while a database is open, because plain creation opens
  // nothing. The multi-language creation is refused because it would leave its database open.
  ASSERT_EQ(qdbDbCreate(other.c_str(), 4), QDB_OK);
  EXPECT_EQ(qdbDbOpen(other.c_str()), QDB_DB_ALREADY_OPEN);
  EXPECT_EQ(qdbDbCreateML(other.c_str(), 3, 0), QDB_DB_ALREADY_OPEN);
  EXPECT_STREQ(qdb_dbCurrent()->fileName, path.c_str());
  EXPECT_EQ(entityCount(), 4);

  qdbDbClose();
  EXPECT_EQ(qdbDbIsOpen(), 0);
  EXPECT_EQ(qdbDbName(), nullptr);
  EXPECT_EQ(entityCount(), 0);

  ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  EXPECT_EQ(qdbDbLanguageCode(), 4);
  ASSERT_EQ(entityCount(), 4);
  // Ids run from 1 without gaps, so with 4 entities id 5 is the first that finds nothing.
  for (int32_t id = 1; id <= 4; id++) EXPECT_EQ(qdbEntityId(qdbEntityFromId(id)), id);
  EXPECT_EQ(qdbEntityFromId(5), nullptr);
  EXPECT_EQ(qdbDbCurrent()->count, 2);
}

// A name stored relative to the database resolves against the database's
// folder, whatever the current directory is when the database is opened.
// What is no regular file is refused at once, with the disk layer's reason, and a null name as a missing one.
TEST_F(Db, SpecialFilesAreRefusedWithoutWaiting) {
  // An ordinary open of a FIFO for reading waits until a writer appears, so an open that did not
  // check the file type first would hang here.
  const std::string fifo = dir + "/fifo.qdb";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string name;
    const char *what;
  } cases[] = {{fifo, "FIFO"}, {dir, "folder"}, {"/dev/null", "device"}};
  for (const Case &c : cases) {
    EXPECT_EQ(qdbDbOpen(c.name.c_str()), QDB_DB_UNABLE_OPEN) << c.what;
    EXPECT_STREQ(qdb_ioLastErrorText(), "not a regular file") << c.what;
    EXPECT_EQ(qdbDbCreate(c.name.c_str(), 4), QDB_DB_UNABLE_OPEN) << c.what;
    EXPECT_STREQ(qdb_ioLastErrorText(), "not a regular file") << c.what;
    EXPECT_EQ(qdbDbIsOpen(), 0) << c.what;
  }
  struct stat st;
  ASSERT_EQ(stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));  // left as it was
  // Creation tells its failures apart: a null name or a missing parent folder cannot be created,
  // while a path that exists but is no regular file cannot be opened.
  EXPECT_EQ(qdbDbCreate(nullptr, 4), QDB_DB_UNABLE_CREATE);
  EXPECT_EQ(qdbDbCreate(dir.c_str(), 4), QDB_DB_UNABLE_OPEN);
  EXPECT_EQ(qdbDbCreate((dir + "/missing/test.qdb").c_str(), 4), QDB_DB_UNABLE_CREATE);
  EXPECT_EQ(qdbDbOpen(nullptr), QDB_DB_UNABLE_OPEN);
  EXPECT_EQ(qdbDbOpen((dir + "/missing.qdb").c_str()), QDB_DB_UNABLE_OPEN);
}

TEST_F(Db, RelativeNamesResolveAgainstTheDatabasesFolder) {
  ASSERT_EQ(qdbDbCreate(path.c_str(), 4), QDB_OK);
  Written relative("sub/a.c");
  writeFiles({&relative});
  // From here a name resolved against the current directory would become /sub/a.c and fail the
  // comparison below.
  Cwd elsewhere("/");
  ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  QdbFile *file = qdb_fFileFind(qdbDbCurrent(), "sub/a.c");
  ASSERT_NE(file, nullptr);
  // The absolute name has the folder's symbolic links resolved, so the expected one is built from
  // the canonical folder. The lookup after it passes the folder as the test spells it and must
  // still reach the same entry.
  EXPECT_STREQ(file->absoluteName, (std::filesystem::canonical(dir).string() + "/sub/a.c").c_str());
  EXPECT_EQ(qdb_fFileLookup(qdbDbCurrent(), (dir + "/sub/a.c").c_str()), file);
}

TEST_F(Db, OpenWithoutIndexLoadsNoEntities) {
  ASSERT_EQ(qdbDbCreate(path.c_str(), 4), QDB_OK);
  Written a("/src/a.c");
  storeRecord(a);
  ASSERT_EQ(qdbDbOpenNoIndex(path.c_str()), QDB_OK);
  // The file table is filled even without an index; with one, the file's own entity would make the
  // entity count 1.
  EXPECT_EQ(qdbDbCurrent()->count, 1);
  EXPECT_EQ(entityCount(), 0);
}

TEST_F(Db, LanguageBitsAndCase) {
  // Several codes can share a bit: 1 and 2 both give bit 1, and 3 reads back as 4 with bit 2.
  // Codes 3, 4 and 8 are the case-sensitive ones here.
  struct Case {
    int code;
    int codeRead;  // C is stored as C++
    int bits;
    int caseSensitive;
  } cases[] = {{1, 1, 1, 0}, {2, 2, 1, 0}, {3, 4, 2, 1}, {4, 4, 2, 1},
               {6, 6, 4, 0}, {8, 8, 8, 1}, {9, 9, 16, 0}, {10, 10, 32, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    // Each round creates over the file of the round before, so creation must replace an existing
    // database; the close at the end of the round makes the next open possible.
    ASSERT_EQ(qdbDbCreate(path.c_str(), c.code), QDB_OK);
    ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
    EXPECT_EQ(qdbDbLanguageCode(), c.codeRead);
    EXPECT_EQ(qdbDbLanguage(), c.bits);
    EXPECT_EQ(qdbDbCaseSensitive(), c.caseSensitive);
    EXPECT_EQ(qdbDbVersion(), qdbVersionLanguage(c.bits));
    qdbDbClose();
  }
  EXPECT_EQ(qdbDbLanguage(), 0);
  EXPECT_EQ(qdbDbCaseSensitive(), 1);  // none open
}

TEST_F(Db, MultiLanguageDatabaseStaysOpen) {
  // The argument is a mask of language bits, not a code: 1 | 2 gives language 3. Two bits have no
  // single language, so that answer is 0, as is the code.
  ASSERT_EQ(qdbDbCreateML(path.c_str(), 1 | 2, 0), QDB_OK);
  ASSERT_EQ(qdbDbIsOpen(), 1);
  EXPECT_EQ(qdbDbIsML(), 1);
  EXPECT_EQ(qdbDbLanguageCode(), 0);
  EXPECT_EQ(qdbDbLanguage(), 3);
  EXPECT_EQ(qdbDbLanguageSingle(), 0);
  EXPECT_EQ(qdbDbCaseSensitive(), 1);
  EXPECT_EQ(qdbDbVersion(), qdbVersionML());
  // The open event comes from the creation itself, as no open call is made.
  EXPECT_EQ(events, (std::vector<int>{2}));
}

TEST_F(Db, MultiLanguageDefaultsAreWritten) {
  EXPECT_EQ(qdbDbCreateML(path.c_str(), 8, 1), QDB_OK);
  EXPECT_EQ(qdbDbIsOpen(), 1);
  // One bit in the mask is enough for a single language, even in a database created as
  // multi-language.
  EXPECT_EQ(qdbDbLanguageSingle(), 8);
}

// A kill between storing a record and releasing the old one leaves both blocks.
TEST_F(Db, TwoRecordsOfOneNameKeepTheLaterAnalysis) {
  ASSERT_EQ(qdbDbCreate(path.c_str(), 4), QDB_OK);
  // The newer record is stored first, so the time of analysis has to decide and not the order of
  // storing. The entity count tells them apart too: the newer holds its file and one function, 2
  // in all, the older only its file.
  Written later("/src/a.c", 2000), earlier("/src/a.c", 1000);
  later.entity("kept", kFunction);
  storeRecord(later);
  storeRecord(earlier);
  ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  ASSERT_EQ(qdbDbCurrent()->count, 1);
  EXPECT_EQ(qdbDbCurrent()->last->parsetime, 2000u);
  EXPECT_EQ(entityCount(), 2);
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);  // releases the superseded block
  qdbDbUpdateEnd();
  qdbDbClose();

  // The file table shows one file whether or not the old block is gone, so the blocks are counted
  // through the storage layer.
  QdbStorage *storage = nullptr;
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &storage), QDB_OK);
  QdbBlock **blocks = nullptr;
  int32_t count = 0;
  ASSERT_EQ(qdb_sBlockList(storage, &blocks, &count), QDB_OK);
  EXPECT_EQ(count, 1);
  qdb_sDbFileClose(storage);
}

TEST_F(Db, VersionsByLanguage) {
  // Each known single bit has its own version; a mask of two bits (3) or an unknown bit (64) falls
  // back to the base 0x100000.
  struct Case {
    int bit;
    uint32_t version;
  } cases[] = {{1, 0x10004C}, {2, 0x100047}, {4, 0x100034}, {8, 0x10001A},
               {16, 0x10000F}, {32, 0x100023}, {3, 0x100000}, {64, 0x100000}};
  for (const Case &c : cases) EXPECT_EQ(qdbVersionLanguage(c.bit), c.version) << c.bit;
  EXPECT_EQ(qdbVersionML(), 0x100113u);
  EXPECT_EQ(qdbVersionLanguage(0), 0x100000u);  // no database open: no bits
}

TEST_F(Db, RebuildDropsEveryRecord) {
  ASSERT_EQ(qdbDbCreate(path.c_str(), 4), QDB_OK);
  Written a("/src/a.c"), b("/src/b.c");
  writeFiles({&a, &b});

  ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  EXPECT_EQ(qdbDbRebuild(), QDB_OK);  // outside an update: nothing
  EXPECT_EQ(qdbDbCurrent()->count, 2);
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
  ASSERT_EQ(qdbDbRebuild(), QDB_OK);
  // The files form a ring, so the walk starts at the last entry and stops when the next one is the
  // start again. After a rebuild the entries are still listed, but without a block; they are gone
  // only after the reopening below.
  for (QdbFile *file = qdbDbCurrent()->last, *first = file; file;) {
    EXPECT_EQ(file->block, nullptr) << file->storedName;
    file = file->next == first ? nullptr : file->next;
  }
  Written c("/src/c.c");
  ASSERT_EQ(qdb_fFileStore(qdbDbCurrent(), &c.file), QDB_OK);
  qdbDbUpdateEnd();
  qdbDbClose();

  ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  ASSERT_EQ(qdbDbCurrent()->count, 1);
  EXPECT_STREQ(qdbDbCurrent()->last->storedName, "/src/c.c");
  EXPECT_EQ(entityCount(), 1);
}

TEST_F(Db, OlderAndNewerVersionsOpenWithoutRecords) {
  // One below and one above 0x100047, the version of language bit 2.
  for (uint32_t version : {0x100046u, 0x100048u}) {
    SCOPED_TRACE(version);
    // The storage layer takes the version as given, whereas qdbDbCreate would write the current
    // one. The record stored next makes the count of 0 mean that it was passed over, not that
    // there was none.
    ASSERT_EQ(qdb_sDbCreate(path.c_str(), version, 4), QDB_OK);
    Written a("/src/a.c");
    storeRecord(a);
    events.clear();
    int expected = version < 0x100047 ? QDB_DB_OLD_VERSION : QDB_DB_UNKNOWN_VERSION;
    ASSERT_EQ(qdbDbOpen(path.c_str()), expected);
    // Both statuses are nonzero, yet the database stays open and the open event is heard, so a
    // caller that gives up on them still has to close it.
    EXPECT_EQ(qdbDbIsOpen(), 1);
    EXPECT_EQ(qdbDbVersion(), version);
    EXPECT_EQ(qdbDbCurrent()->count, 0);
    QdbEntity **files = nullptr;
    EXPECT_EQ(qdb_fList(qdbDbCurrent(), &files), 0);
    EXPECT_EQ(events, (std::vector<int>{2}));

    // The version update drops the old blocks and stores the current version.
    EXPECT_EQ(qdbDbVersionUpdate(), QDB_OK);  // not writing: nothing
    EXPECT_EQ(qdbDbVersion(), version);
    ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
    ASSERT_EQ(qdbDbVersionUpdate(), QDB_OK);
    qdbDbUpdateEnd();
    qdbDbClose();
    ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
    EXPECT_EQ(qdbDbVersion(), 0x100047u);
    EXPECT_EQ(qdbDbCurrent()->count, 0);
    qdbDbClose();
  }
}

TEST_F(Db, CancelledLoadLeavesNothingOpen) {
  ASSERT_EQ(qdbDbCreate(path.c_str(), 4), QDB_OK);
  Written a("/src/a.c"), b("/src/b.c");
  writeFiles({&a, &b});
  // Writing the files has already opened, updated and closed the database, so those events are
  // dropped before the cancelled open.
  events.clear();
  progress.cancelAt = 0;
  qdbSetMsgCallback(progressCallback);
  EXPECT_EQ(qdbDbOpen(path.c_str()), QDB_USER_ABORT);
  EXPECT_EQ(qdbDbIsOpen(), 0);
  EXPECT_EQ(entityCount(), 0);
  // The cancel answers the first report, 0.0. The closing 1.0 and -1.0 are sent all the same, and
  // only the 0.5 of the full load with two records is missing.
  EXPECT_EQ(progress.fractions, (std::vector<float>{0.0f, 1.0f, -1.0f}));
  EXPECT_EQ(events, (std::vector<int>{3}));  // closed, never announced open

  // Without cancelling, every record reports its share before the end.
  progress = Progress();
  ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  EXPECT_EQ(progress.fractions, (std::vector<float>{0.0f, 0.5f, 1.0f, -1.0f}));
}

TEST_F(Db, CorruptRecordFailsTheOpen) {
  ASSERT_EQ(qdbDbCreate(path.c_str(), 4), QDB_OK);
  Written a("/src/a.c");
  a.entity("f", kFunction);
  uint8_t *payload = nullptr;
  uint32_t length = 0;
  ASSERT_EQ(qdb_rWriteFile(&a.file, &payload, &length), QDB_OK);
  // A copy is kept so that the payload can be freed now and a shortened record cut from it later.
  std::vector<uint8_t> good(payload, payload + length);
  memFree(payload, "CorruptRecordFailsTheOpen");

  // A fixed part that does not fit fails before anything is read.
  const uint8_t garbage[5] = {1, 2, 3, 4, 5};
  storeBlock(garbage, sizeof garbage);
  EXPECT_NE(qdbDbOpen(path.c_str()), QDB_OK);
  EXPECT_EQ(qdbDbIsOpen(), 0);
  // This failure comes before the point where a close would be announced, unlike the cut record
  // below, which leaves event 3.
  EXPECT_TRUE(events.empty());

  // A record cut inside its record header fails in the load and closes again.
  ASSERT_EQ(qdbDbCreate(path.c_str(), 4), QDB_OK);
  // Keeps the fixed part, the name with its terminating zero (8 + 1 bytes for /src/a.c) and half
  // of the record header, so the name can be read in full and the data ends inside the header.
  storeBlock(good.data(), uint32_t(QDB_R_FIXED_SIZE + a.path.size() + 1 + QDB_R_HEADER_SIZE / 2));
  events.clear();
  EXPECT_EQ(qdbDbOpen(path.c_str()), QDB_DB_CORRUPT);
  EXPECT_EQ(qdbDbIsOpen(), 0);
  EXPECT_EQ(entityCount(), 0);
  EXPECT_EQ(events, (std::vector<int>{3}));
}

TEST_F(Db, ListenersHearUpdates) {
  ASSERT_EQ(qdbDbCreate(path.c_str(), 4), QDB_OK);
  ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
  qdbDbUpdateEnd();
  qdbDbClose();
  qdbDbClose();  // none open: nothing
  // Open, update begin, update end, close. The second close adds nothing.
  EXPECT_EQ(events, (std::vector<int>{2, 4, 5, 3}));
  // With no database open the call still returns QDB_OK, so this status alone does not prove that
  // an update is running.
  EXPECT_EQ(qdbDbUpdateBegin(), QDB_OK);  // none open: nothing heard
  qdbDbUpdateEnd();
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(Db, UpdateOnReadOnlyFileIsRefused) {
  ASSERT_EQ(qdbDbCreate(path.c_str(), 4), QDB_OK);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
  EXPECT_EQ(qdbDbReadOnly(), 1);
  EXPECT_EQ(qdbDbUpdateBegin(), QDB_DB_UNABLE_MODIFY);
  EXPECT_EQ(qdbDbIsUpdating(), 0);
  // Event 4 is heard although the update is refused, and no 5 follows, so a listener cannot count
  // on the two coming in pairs.
  EXPECT_EQ(events, (std::vector<int>{2, 4}));
  chmod(path.c_str(), 0644);
}

// A fresh process hears event 1 once, at its first initialisation.
void freshProcessEvents() {
  std::vector<int> heard;
  // A lambda without captures can use a static variable but not a local one, so the list is
  // reached through this pointer. The listener is added before the start call, or event 1 would be
  // missed.
  static std::vector<int> *sink = &heard;
  qdbListenerAdd([](int event) { sink->push_back(event); });
  qorvexStart(nullptr);
  // The library is already initialised by now, so this call must not send a second event 1.
  qdb_Init(nullptr);
  TempDir temp;
  std::string path = temp.at("fresh.qdb");
  // Each call returns 0 on success and the chain stops at the first failure. Exit code 3 marks a
  // failed call, 1 a wrong list of events.
  if (qdbDbCreate(path.c_str(), 4) || qdbDbOpen(path.c_str()) || qdbDbUpdateBegin()) _exit(3);
  qdbDbUpdateEnd();
  qdbDbClose();
  std::filesystem::remove_all(temp.path());  // _exit runs no destructor
  _exit(heard == std::vector<int>{1, 2, 4, 5, 3} ? 0 : 1);
}

TEST(DbFresh, FirstInitialisationIsHeardOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // re-runs the binary: no earlier initialisation
  EXPECT_EXIT(freshProcessEvents(), ::testing::ExitedWithCode(0), "");
}

// Seconds that stand still until a test changes them, so the polling limit is checked without
// waiting.
int64_t fakeNow = 100;
int64_t fakeClock() { return fakeNow; }
int abortAsked = 0, abortAnswer = 0;
// The comma operator counts the question first and then returns the prepared answer.
int abortCallback() { return abortAsked++, abortAnswer; }
std::vector<int> handled;
void handlerA() { handled.push_back(1); }
void handlerB() { handled.push_back(2); }

TEST_F(Db, AbortPollAsksAtMostOncePerSecond) {
  qdb_AbortClockSet(fakeClock);
  fakeNow = 100;
  EXPECT_EQ(qdb_AbortCheck(), 0);  // no callback
  // Moves to a new second, so the check made without a callback cannot hold back the next one.
  fakeNow = 101;
  abortAsked = abortAnswer = 0;
  qdbSetAbortCallback(abortCallback);
  EXPECT_EQ(qdb_AbortCheck(), 0);
  EXPECT_EQ(qdb_AbortCheck(), 0);
  EXPECT_EQ(abortAsked, 1);

  handled.clear();
  // A second argument of 1 adds a handler and 0 removes it. Handlers run in the order they were
  // added, and one added twice runs once, hence {1, 2} below.
  qdbAbortHandler(handlerA, 1);
  qdbAbortHandler(handlerB, 1);
  qdbAbortHandler(handlerA, 1);  // already there
  qdbAbortHandler(nullptr, 0);   // not there: nothing
  abortAnswer = 1;
  EXPECT_EQ(qdb_AbortCheck(), 0);  // same second: not asked
  fakeNow = 102;
  EXPECT_EQ(qdb_AbortCheck(), 1);
  EXPECT_EQ(abortAsked, 2);
  EXPECT_EQ(handled, (std::vector<int>{1, 2}));

  qdbAbortHandler(handlerA, 0);
  handled.clear();
  fakeNow = 103;
  EXPECT_EQ(qdb_AbortCheck(), 1);
  EXPECT_EQ(handled, (std::vector<int>{2}));
  // The fixture's teardown resets the callback and the clock but not the handlers, so the test
  // removes its own.
  qdbAbortHandler(handlerB, 0);
}

TEST(DbCodes, StatusTexts) {
  // The codes have gaps: 12 and 40 have no text of their own and, like a negative code, get the
  // general text with their number.
  struct Case {
    int code;
    const char *text;
  } cases[] = {{0, "Okay"},           {1, "DBAlreadyOpen"},         {3, "DBChanged"},
               {9, "DBUnableModify"}, {14, "DrawNoFont"},           {18, "DrawUnsupportedFile"},
               {19, "LexerFileModified"}, {31, "ReportUnableWrite"}, {32, "UserAbort"},
               {12, "Unknown error #12"}, {40, "Unknown error #40"}, {-1, "Unknown error #-1"}};
  for (const Case &c : cases) EXPECT_STREQ(qdbStatusText(c.code), c.text) << c.code;
}

TEST(DbCodes, DrawResultsMapToStatuses) {
  // Indexed by the drawing result: 3 to 7 become 14 to 18, each 11 higher, and the others, -1
  // included, become 0.
  int expected[] = {0, 0, 0, 14, 15, 16, 17, 18, 0};
  for (int result = 0; result <= 8; result++) EXPECT_EQ(qdb_DrawStatus(result), expected[result]) << result;
  EXPECT_EQ(qdb_DrawStatus(-1), 0);
}

TEST(DbCodes, ProgressWithoutCallbackNeverCancels) {
  qdbSetMsgCallback(nullptr);
  EXPECT_EQ(qdb_Message("x", 0.5f), 0);
  qdbSetMsgCallback(progressCallback);
  progress = Progress();
  progress.cancelAt = 0;
  EXPECT_EQ(qdb_Message("x", 0.25f), 1);
  // This test has no fixture to clean up after it, so the callback is removed by hand.
  qdbSetMsgCallback(nullptr);
}

}  // namespace
