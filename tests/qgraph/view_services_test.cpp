// The GUI's services around the graph views: database open and close with
// their notes and messages, the HTML and Ada library paths, and rectangles.
#include "qgraph/view_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "base/mem.h"
#include "programs/start.h"
#include "project/ada_settings.h"
#include "qdb/index/record.h"
#include "qdb/store/storage.h"
#include "qgraph/diagram.h"
#include "qgraph/view_registry.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qdb/writer_file.h"
#include "tests/qgraph/recording_host.h"
#include "tests/qgraph/view_files.h"

namespace {

// One block of the given bytes in the database file, as a file record.
void storeBlock(const std::string &path, const void *payload, uint32_t length) {
  // One write transaction holds the store, and the storage is closed before returning, so the
  // block is in the file by the time a test opens the path itself.
  QdbStorage *storage = nullptr;
  ASSERT_EQ(qdb_sDbOpen(path.c_str(), &storage), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteBegin(storage), QDB_OK);
  QdbBlock *block = nullptr;
  ASSERT_EQ(qdb_sBlockStore(storage, payload, length, 1, &block), QDB_OK);
  ASSERT_EQ(qdb_sDbWriteEnd(storage), QDB_OK);
  qdb_sDbFileClose(storage);
}

// A database whose one record is cut inside its record header.
void makeCutRecord(const std::string &path) {
  ASSERT_EQ(qdbDbCreate(path.c_str(), QDB_CODE_CPP), QDB_OK);
  Written a("/src/a.c");
  a.entity("f", kFunction);
  uint8_t *payload = nullptr;
  uint32_t length = 0;
  ASSERT_EQ(qdb_rWriteFile(&a.file, &payload, &length), QDB_OK);
  // The length stops inside the record header: the fixed part, the path with its terminating zero
  // (8 + 1 bytes for "/src/a.c") and half a header. The block itself is stored properly, so the
  // damage shows only to a reader of the record.
  storeBlock(path, payload, uint32_t(QDB_R_FIXED_SIZE + a.path.size() + 1 + QDB_R_HEADER_SIZE / 2));
  memFree(payload, "makeCutRecord");
}

// Result and note are separate answers: an older or newer format still opens, with result 1, but
// carries a note, while a failed open has result 0 and a message. A missing file name is the quiet
// case, with no note and no message.
TEST(ViewServices, DatabaseOpenClassifiesTheStatus) {
  qorvexStart(nullptr);
  struct Case {
    const char *what;
    std::function<void(const std::string &)> make;  // null: no file name
    int result, note;
    const char *message;
  } cases[] = {
      {"sound", [](const std::string &p) { ASSERT_EQ(qdbDbCreate(p.c_str(), QDB_CODE_C), QDB_OK); }, 1, 0, nullptr},
      {"read-only file",
       [](const std::string &p) {
         ASSERT_EQ(qdbDbCreate(p.c_str(), QDB_CODE_C), QDB_OK);
         ASSERT_EQ(chmod(p.c_str(), 0444), 0);
       },
       1, 0, nullptr},
      {"older format", [](const std::string &p) { ASSERT_EQ(qdb_sDbCreate(p.c_str(), 0x100046u, 4), QDB_OK); }, 1, 6,
       nullptr},
      {"newer format", [](const std::string &p) { ASSERT_EQ(qdb_sDbCreate(p.c_str(), 0x100048u, 4), QDB_OK); }, 1, 4,
       nullptr},
      {"a record cut inside its header", makeCutRecord, 0, 1, "Unable to open database.\nDatabase is corrupt"},
      {"missing file", [](const std::string &) {}, 0, 8,
       "Unable to open database.\nDatabase does not exist or is unreadable."},
      {"no file name", nullptr, 0, 0, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // The directory is new for each row, so the path names no file until the row's function makes
    // one; the "missing file" row relies on that.
    const std::string path = dir.at("test.qdb");
    if (c.make) c.make(path);
    // Both start at values that no row expects. A call that left either one unwritten would fail
    // the checks below, even where null or 0 is due.
    const char *message = "unset";
    int note = -1;
    EXPECT_EQ(mainiDbOpen(c.make ? path.c_str() : nullptr, &message, &note), c.result);
    EXPECT_EQ(note, c.note);
    if (c.message)
      EXPECT_STREQ(message, c.message);
    else
      EXPECT_EQ(message, nullptr);
    EXPECT_EQ(qdbDbIsOpen(), c.result);
    // Closing also runs after a failed open and must leave the state at closed.
    mainiDbClose();
    EXPECT_EQ(qdbDbIsOpen(), 0);
  }
}

TEST(ViewServices, CloseDestroysTheDiagramsAndReadsTheViewsAgainAtTheNextOpen) {
  ViewHome home;
  home.write("c.cfg", "Tree VIEW \"First\" { StartEntity: c function; Relation: c call; Entity: c function; }\n");
  DbFixture db(QDB_CODE_C);
  db.oneFile("a.c", "c code file", {{"f", "c function"}});
  const std::string path = db.dbPath();
  // The fixture's own opening is closed first, so that mainiDbOpen is the call that opens the
  // database and reads the view from c.cfg.
  qdbDbClose();
  const char *message = nullptr;
  int note = 0;
  ASSERT_EQ(mainiDbOpen(path.c_str(), &message, &note), 1);
  ASSERT_NE(viewlogLookup("First"), nullptr);
  int destroyed = 0;
  QdbEntity *f = dbEntity("f");
  // Both hosts count into the same variable, so 2 after the close means that each diagram's host
  // was destroyed. The test deletes nothing itself.
  for (int i = 0; i < 2; i++)
    diagNew(viewlogConfigForEntity(viewlogLookup("First"), f), f, nullptr, new RecordingHost(&destroyed), 1);
  ASSERT_EQ(diagListCount(), 2);

  mainiDbClose();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(diagListCount(), 0);
  EXPECT_EQ(qdbDbIsOpen(), 0);

  // The same database is opened again with only the configuration changed. "First" must then be
  // gone, not merely joined by "Second".
  home.write("c.cfg", "Tree VIEW \"Second\" { StartEntity: c function; Relation: c call; Entity: c function; }\n");
  ASSERT_EQ(mainiDbOpen(path.c_str(), &message, &note), 1);
  EXPECT_EQ(viewlogLookup("First"), nullptr);
  EXPECT_NE(viewlogLookup("Second"), nullptr);
  mainiDbClose();
}

// A slash at the end of the directory is not doubled, and a null directory gives a null index
// path, not "/index.html".
TEST(ViewServices, HtmlPaths) {
  EXPECT_STREQ(mainiAppendHtmlDir("/x/out", "proj"), "/x/out/proj_html");
  EXPECT_STREQ(mainiAppendHtmlDir("/x/out/", "proj"), "/x/out/proj_html");
  const std::string index = mainiGetHtmlIndex(mainiAppendHtmlDir("/x/out", "proj"));
  EXPECT_EQ(index, "/x/out/proj_html/index.html");
  EXPECT_EQ(mainiGetHtmlIndex(nullptr), nullptr);
}

// The folder follows the version set in the project, not the language of the database: an ADA95
// database with version 1 gets the ada83 folder, and version 3 has none.
TEST(ViewServices, AdaLibrarySourcesByTheProjectsVersion) {
  TempDir home;
  zothomeSet(home.path().c_str());
  struct Case {
    int language, version;
    const char *folder;  // below the home; null: none
  } cases[] = {{QDB_CODE_ADA83, 1, "conf/qorvex/ada/ada83/"},
               {QDB_CODE_ADA95, 2, "conf/qorvex/ada/ada95/"},
               {QDB_CODE_ADA95, 1, "conf/qorvex/ada/ada83/"},
               {QDB_CODE_ADA95, 3, nullptr},
               {QDB_CODE_C, 0, nullptr}};
  for (const Case &c : cases) {
    DbFixture db(c.language);
    // Version 0 marks the row that sets no Ada version at all.
    if (c.version) adaProjSetLanguage(c.version);
    const char *folder = mainiGetLibrarySrcDir();
    if (c.folder)
      EXPECT_EQ(folder ? std::string(folder) : "none", home.at(c.folder)) << c.language << " " << c.version;
    else
      EXPECT_EQ(folder, nullptr) << c.language << " " << c.version;
  }
}

TEST(ViewServices, RectangleFromOffsets) {
  DiagRect r{};
  // Both corners are offsets from the origin (100, 50): 100 + 1 and 50 + 2, then 100 + 30 and 50 +
  // 40. The far corner is not measured from the near one, and the two 999s must not show in the
  // result.
  diagRectFromOffsets(100, 50, 999, 999, 1, 2, 30, 40, &r);
  EXPECT_EQ(r.left, 101);
  EXPECT_EQ(r.top, 52);
  EXPECT_EQ(r.right, 130);
  EXPECT_EQ(r.bottom, 90);
}

}  // namespace
