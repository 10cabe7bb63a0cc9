/*
 * Tests the naming rules for project files, the settings store with its encoded block, and the
 * project's file list against the file records. The code under test keeps one current database for
 * the whole process, so tests take turns: the naming tests set a bare path through the Database
 * guard, while the later ones use the ProjectDb fixture with a real file. A typical store test
 * sets values through the qdb_p setters, encodes them or writes and reopens, then reads them back
 * through the getters. Getters return 0 when the value is there and 1 when it is missing, and
 * qdb_pIsModified tells whether a write has work to do.
 */
#include "project/resource_store.h"
#include "project/settings.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file.h"
#include "base/mem.h"
#include "project/code_sets.h"
#include "qdb/store/file_record.h"
#include "qdb/index/open_database.h"
#include "qdb/index/writer.h"
#include "tests/base/test_support.h"
#include "tests/project/settings_fixture.h"

namespace {

namespace fs = std::filesystem;

// Opens a database for the name rules (null: none) and forgets it afterwards.
class Database {
 public:
  // The path need not name an existing file: the naming tests pass invented paths such as
  // /proj/db/x.qdc, and only the text of the path matters to them.
  explicit Database(const char *path, int multiLanguage = 0) { qdb_pDatabaseSet(path, 4, multiLanguage); }
  // Runs on each way out of a test, also when an ASSERT returns early. Without the reset the next
  // test would resolve its names against this path, because the current database outlives the
  // object that set it.
  ~Database() {
    qdb_pDatabaseSet(nullptr, 0, 0);
    qdb_pProjectRelease();
  }
};

// Both members are borrowed pointers. A case built from a temporary string is good only until the
// end of the statement that builds it, which is why such cases are written directly inside the
// call.
struct AbsoluteCase {
  const char *name;
  const char *expected;
};

// Compares through shown() on both sides, so that null and the empty string stay distinct and a
// null result can be compared and printed like any other.
void expectAbsolute(const std::vector<AbsoluteCase> &cases) {
  for (const AbsoluteCase &c : cases)
    EXPECT_EQ(shown(qdb_pAbsoluteName(c.name)), shown(c.expected)) << shown(c.name);
}

// A climb of 0 forbids results that start with "..", and the absolute name is then expected
// instead. A nonzero climb allows them.
struct RelativeCase {
  const char *name;
  const char *reference;  // null: the database file
  int climb;
  const char *expected;
};

void expectRelative(const std::vector<RelativeCase> &cases) {
  for (const RelativeCase &c : cases)
    EXPECT_EQ(shown(qdb_pRelativeName(c.name, c.reference, c.climb)), shown(c.expected))
        << shown(c.name) << " against " << shown(c.reference) << (c.climb ? " climbing" : "");
}

// ---------------------------------------------------------------------------
// Absolute names

TEST(QdbPAbsoluteName, RelativeNamesJoinTheDatabaseDirectory) {
  Database db("/proj/db/x.qdc");
  expectAbsolute({
      {nullptr, nullptr},
      {"", nullptr},
      {"/usr/include/stdio.h", "/usr/include/stdio.h"},
      {"/a/./b/../c.h", "/a/./b/../c.h"},  // copied as given, not standardised
      {"a.c", "/proj/db/a.c"},
      {"src/a.c", "/proj/db/src/a.c"},
      {"./a.c", "/proj/db/a.c"},
      {"../src/a.c", "/proj/src/a.c"},
      {"../../../a.c", "/a.c"},
      {"a//b/./c.h", "/proj/db/a/b/c.h"},
      {"A.c", "/proj/db/A.c"},     // letter case kept
      {"c:x.c", "/proj/db/c:x.c"},  // ':' and '\' are ordinary characters here
      {"\\x.c", "/proj/db/\\x.c"},
  });
}

// The outer call receives the pointer the inner one returned, which the caller neither copies nor
// frees. The function must therefore accept an argument that may lie in storage it is about to
// write.
TEST(QdbPAbsoluteName, ResultMayBeFedBack) {
  Database db("/proj/db/x.qdc");
  EXPECT_STREQ(qdb_pAbsoluteName(qdb_pAbsoluteName("a.c")), "/proj/db/a.c");
  EXPECT_STREQ(qdb_pAbsoluteName(qdb_pAbsoluteName("/b.c")), "/b.c");
}

// The guard is built with null first, so that its destructor also clears the path set by hand
// below.
TEST(QdbPAbsoluteName, DatabaseOpenedByARelativeNameKeepsItsDirectory) {
  TempDir tmp;
  Database forget(nullptr);
  {
    // The relative path is set while this directory is current, and the name is asked for after
    // the block has ended. The directory has to be fixed when the database is set; resolving it at
    // each query would follow later changes of directory.
    Cwd cwd(tmp.path());
    qdb_pDatabaseSet("sub/x.qdc", 4, 0);
  }
  EXPECT_EQ(shown(qdb_pAbsoluteName("a.c")), shown(tmp.at("sub/a.c").c_str()));
}

TEST(QdbPAbsoluteName, WithoutDatabaseTheCurrentDirectoryStandsIn) {
  TempDir tmp;
  Cwd cwd(tmp.path());
  Database none(nullptr);
  // The ".." is resolved as well: "d/../a.c" becomes a.c in the current directory, although no
  // directory d exists there.
  EXPECT_EQ(shown(qdb_pAbsoluteName("d/../a.c")), shown(tmp.at("a.c").c_str()));
}

TEST(QdbPAbsoluteName, BackslashStyle) {
  // The style has to be in force before the database path is set, because that path is split at
  // its separators. Being declared first, it is also destroyed last, after the database has been
  // forgotten.
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  Database db("C:\\proj\\db\\x.qdc");
  // In this style '/' in a relative name still separates and comes out as '\', so "sub/a.c" gives
  // sub\a.c. A leading '\' without a drive already counts as absolute and the name is left alone.
  expectAbsolute({
      {"a.c", "C:\\proj\\db\\a.c"},
      {"..\\src\\a.c", "C:\\proj\\src\\a.c"},
      {"sub/a.c", "C:\\proj\\db\\sub\\a.c"},
      {"D:\\x.c", "D:\\x.c"},
      {"\\x.c", "\\x.c"},
  });
}

// ---------------------------------------------------------------------------
// Relative names

TEST(QdbPRelativeName, AgainstTheDatabaseFile) {
  // The reference is a file, so its last component does not count as a directory. For
  // /proj/src/a.c the common part is "/proj/", what is left of the reference is "db/x.qdc" with
  // one directory in it, and the result gets one "../" before "src/a.c". The name's own last
  // component is treated the same way, which is why /proj/db gives "../db" and not an empty name.
  Database db("/proj/db/x.qdc");
  expectRelative({
      {nullptr, nullptr, 1, nullptr},
      {"", nullptr, 1, nullptr},
      {"/proj/db/a.c", nullptr, 0, "a.c"},
      {"/proj/db/inc/a.h", nullptr, 0, "inc/a.h"},
      {"/proj/src/a.c", nullptr, 1, "../src/a.c"},
      {"/proj/src/a.c", nullptr, 0, "/proj/src/a.c"},  // would climb: stays absolute
      {"/proj/dbx/a.c", nullptr, 1, "../dbx/a.c"},      // the common part ends at a separator
      {"/proj/db/../src/./a.c", nullptr, 1, "../src/a.c"},
      {"/proj/db", nullptr, 1, "../db"},
      {"/other/a.c", nullptr, 1, "/other/a.c"},  // only the root in common: none
      {"/a.c", nullptr, 1, "/a.c"},
  });
}

TEST(QdbPRelativeName, AgainstAGivenReference) {
  Database db("/proj/db/x.qdc");
  // Each directory left in the reference after the common part costs one "../": against
  // /proj/d1/d2/x.qdc the rest holds d1 and d2, hence "../../a.c". A common part needs at least
  // three characters to count. "/p/" just reaches that, while /p/a.c and /q/x.qdc share only "/".
  expectRelative({
      {"/proj/src/a.c", "/proj/x.qdc", 0, "src/a.c"},
      {"/proj/a.c", "/proj/d1/d2/x.qdc", 1, "../../a.c"},
      {"/proj/a.c", "/proj/d1/d2/x.qdc", 0, "/proj/a.c"},
      {"/proj/a.c", "/proj/d1/d2/", 1, "../../a.c"},  // a directory ends in its separator
      {"/p/a.c", "/p/q/x.qdc", 1, "../a.c"},         // three characters in common count
      {"/p/a.c", "/q/x.qdc", 1, "/p/a.c"},
  });
}

TEST(QdbPRelativeName, CommonPartOfTwoCharactersCountsAsNone) {
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  Database db("C:\\proj\\db\\x.qdc");
  // The three-character limit is what makes a drive root usable and a bare leading separator not:
  // "C:\" has three characters, "\\" two and "\" one. Two different network servers thus never
  // yield a relative name that climbs from one to the other.
  expectRelative({
      {"C:\\proj\\src\\a.c", nullptr, 1, "..\\src\\a.c"},
      {"C:\\proj\\src\\a.c", nullptr, 0, "C:\\proj\\src\\a.c"},
      {"C:\\proj\\src\\a.c", "C:\\proj\\x.qdc", 0, "src\\a.c"},
      {"C:\\a.c", "C:\\x.qdc", 1, "a.c"},                  // "C:\" is three characters
      {"D:\\proj\\a.c", nullptr, 1, "D:\\proj\\a.c"},       // another drive
      {"\\\\s1\\sh\\a.c", "\\\\s2\\sh\\x.qdc", 1, "\\\\s1\\sh\\a.c"},  // "\\" alone is none
      {"\\a\\b.c", "\\c\\x.qdc", 1, "\\a\\b.c"},           // nor is "\"
  });
}

TEST(QdbPRelativeName, RelativeInputsAreTakenFromTheCurrentDirectory) {
  TempDir tmp;
  Cwd cwd(tmp.path());
  Database db("/elsewhere/x.qdc");
  // Here both the name and the reference are completed from the current directory, unlike
  // qdb_pAbsoluteName, which joins a relative name to the database's directory. The last case
  // measures against /elsewhere/x.qdc, which shares only the root with the temporary directory, so
  // the completed absolute name comes back.
  expectRelative({
      {"src/a.c", "db/x.qdc", 1, "../src/a.c"},
      {"a.c", "x.qdc", 0, "a.c"},
      {"a.c", nullptr, 1, tmp.at("a.c").c_str()},
  });
}

TEST(QdbPRelativeName, WithoutDatabaseTheNameStaysAbsolute) {
  Database none(nullptr);
  expectRelative({{"/proj/src/a.c", nullptr, 1, "/proj/src/a.c"}});
}

TEST(QdbPRelativeName, UsesTheLetterCaseOnDisk) {
  TempDir tmp;
  fs::create_directories(tmp.at("Src"));
  fs::create_directories(tmp.at("db"));
  writeFile(tmp.at("Src/A.c"), "");
  Database db(tmp.at("db/x.qdc").c_str());
  // The files are asked for as src/a.c while the disk has Src/A.c, and the spelling on disk wins
  // in the relative and in the absolute result. For a file that does not exist the last component
  // is kept as given.
  expectRelative({
      {tmp.at("src/a.c").c_str(), nullptr, 1, "../Src/A.c"},
      {tmp.at("src/a.c").c_str(), nullptr, 0, tmp.at("Src/A.c").c_str()},
      {tmp.at("Src/missing.c").c_str(), nullptr, 1, "../Src/missing.c"},
  });
}

TEST(QdbPRelativeName, ResultMayBeFedBack) {
  Database db("/proj/db/x.qdc");
  // With climb 0 this name would need "..", so the first call hands back the absolute form.
  // Feeding that pointer into the second call checks that the function can read its own earlier
  // result while producing a new one.
  const char *absolute = qdb_pRelativeName("/proj/src/a.c", nullptr, 0);
  EXPECT_STREQ(qdb_pRelativeName(absolute, nullptr, 1), "../src/a.c");
}

// ---------------------------------------------------------------------------
// Files outside the project

TEST(QdbPFileNotInProject, AbsoluteNamesOfASingleLanguageDatabase) {
  // Only an absolute name in a single-language database gives 1 here. Relative, empty and null
  // names give 0, and so does an absolute name once the database is multi-language. Having no
  // database at all behaves like the single-language case.
  struct Case {
    const char *database;
    int multiLanguage;
    const char *name;
    int expected;
  } cases[] = {
      {"/proj/x.qdc", 0, "/proj/a.c", 1},
      {"/proj/x.qdc", 0, "a.c", 0},
      {"/proj/x.qdc", 0, "", 0},
      {"/proj/x.qdc", 0, nullptr, 0},
      {"/proj/x.qdc", 1, "/proj/a.c", 0},
      {nullptr, 0, "/proj/a.c", 1},
  };
  for (const Case &c : cases) {
    Database db(c.database, c.multiLanguage);
    EXPECT_EQ(qdb_pFileNotInProject(c.name), c.expected)
        << shown(c.name) << " in " << shown(c.database) << (c.multiLanguage ? " (ML)" : "");
  }
}

// ---------------------------------------------------------------------------
// Settings without a single-language database

TEST(SettingsWithoutAStore, NoDatabaseKeepsValuesInMemoryAndRefusesTheWrite) {
  Database none(nullptr);
  qdb_pDbRead();
  EXPECT_EQ(qdb_pDbWrite(), QDB_OK);  // nothing modified
  // Setting a value turns the harmless write above into a refused one. The refusal must leave the
  // modified flag set and the value readable, so that nothing is lost by having tried.
  qdb_pSetTab(2);
  EXPECT_EQ(qdb_pGetTab(), 2);
  EXPECT_EQ(qdb_pDbWrite(), QDB_DB_UNABLE_MODIFY);
  EXPECT_EQ(qdb_pIsModified(), 1);
}

TEST(SettingsWithoutAStore, AMultiLanguageDatabaseKeepsValuesInItsOwnStore) {
  // With a multi-language database the same getters and setters work on a different store, while
  // the project part stays absent: adding a file and asking for the loaded project both give null.
  // Callers of qdb_pProjectLoaded have to expect that null.
  Database ml("/proj/x.qdb", 1);
  Qdb::Project::Read();  // no storage: the empty store
  qdb_pSetTab(2);
  qdb_pSetString(14, "S", nullptr, "x");
  EXPECT_EQ(qdb_pGetTab(), 2);
  const char *text = "unset";
  EXPECT_EQ(qdb_pGetString(14, "S", nullptr, &text), 0);
  EXPECT_EQ(shown(text), "\"x\"");
  EXPECT_EQ(qdb_pFileAdd("a.c"), nullptr);
  EXPECT_EQ(qdb_pProjectLoaded(), nullptr);
  EXPECT_EQ(qdb_pDbWrite(), QDB_DB_UNABLE_MODIFY);
}

// ---------------------------------------------------------------------------
// The settings store over a database file

using SettingsStore = ProjectDb;

// Returns the current settings as block bytes. The encoder hands over a buffer that the caller
// must release with memFree, so it is copied into a string first. The check is an EXPECT because
// the ASSERT macros return without a value and cannot be used in a function that returns one.
std::string encoded() {
  uint8_t *bytes = nullptr;
  uint32_t size = 0;
  EXPECT_EQ(qdb_pBlockEncode(&bytes, &size), QDB_OK);
  std::string block((const char *)bytes, size);
  memFree(bytes, "encoded");
  return block;
}

// Builds a byte string from numbers. Pushing them one at a time keeps embedded zeros, which a
// string made from a plain literal would be cut off at.
std::string bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(char(v));
  return s;
}

// Strings come out in the quotes that shown() adds and a null entry as the bare word null, so a
// null item cannot be mistaken for an item holding the text "null".
std::vector<std::string> listOf(const char **items, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; i++) out.push_back(items[i] ? shown(items[i]) : "null");
  return out;
}

// These counters run on across all tests of the process and are not reset, so tests compare
// differences and not absolute values.
int readCalls = 0, writeCalls = 0;
void countRead() { readCalls++; }
void countWrite() { writeCalls++; }
// Registers the listeners once per process, however many tests call it. A second registration
// would make each event count twice and break the tests that expect exactly one more call.
void listenOnce() {
  static bool added = false;
  if (!added) qdb_pListenersAdd(countRead, countWrite);
  added = true;
}

TEST_F(SettingsStore, OnlyThePreviousDatabaseNameGivesNineBytesAndThePath) {
  EXPECT_EQ(qdb_pIsModified(), 1);  // a fresh database gets its path stored
  // Read from the left: four bytes of file count 0, number width 1, size width 1, project
  // attribute count 1, attribute number 0 (PrevDbName), then the value's size. The size includes
  // the terminating 00, hence path.size() + 1. It is put in one byte, so the path must stay
  // shorter than 255 characters.
  const std::string expected = bytes({0, 0, 0, 0, 1, 1, 1, 0, int(path.size() + 1)}) + path + '\0';
  EXPECT_EQ(encoded(), expected);
  EXPECT_EQ(expected.size(), 9 + path.size() + 1);
}

TEST_F(SettingsStore, AWriteAlsoStoresTheEmptyCodeSetList) {
  ASSERT_EQ(qdb_pDbWrite(), QDB_OK);
  EXPECT_EQ(qdb_pIsModified(), 0);
  ASSERT_EQ(blocks().size(), 1u);
  // The previous database name alone takes path.size() + 10 bytes. The code-set list adds six: one
  // for number 76, one for the size, and four for a value that is just the string count 0.
  EXPECT_EQ(blocks()[0].size(), path.size() + 16);
  const char **list = nullptr;
  int count = -1;
  EXPECT_EQ(qdb_pGetStringList(76, "Collections", nullptr, &list, &count), 0);
  EXPECT_EQ(count, 0);
}

TEST_F(SettingsStore, ANumberOver255WidensEveryNumberAndCount) {
  qdb_pSetTab(5);  // 507
  ASSERT_TRUE(qdb_pFileAdd("a.c"));
  qdb_pSetByte(3, "", "a.c", 1);
  // Tab has number 507, which does not fit one byte, so the number width becomes 2 for the whole
  // block. This width also applies to the attribute counts and to small numbers: number 3 is
  // stored as 0, 3 and the file's count as 0, 1. Sizes keep their own width of 1, since no value
  // here is longer than 255 bytes.
  const std::string block = encoded();
  const size_t L = path.size() + 1;
  // Header, the file (name, count, one byte), the project count, PrevDbName, Tab.
  EXPECT_EQ(block.size(), 6 + (4 + 2 + (2 + 1 + 1)) + 2 + (2 + 1 + L) + (2 + 1 + 4));
  EXPECT_EQ(block.substr(0, 6), bytes({0, 0, 0, 1, 2, 1}));
  EXPECT_EQ(block.substr(6, 10), bytes({'a', '.', 'c', 0, 0, 1, 0, 3, 1, 1}));
  writeAndReopen();
  EXPECT_EQ(qdb_pGetTab(), 5);
  int value = -1;
  EXPECT_EQ(qdb_pGetByte(3, "", "a.c", &value), 0);
  EXPECT_EQ(value, 1);
}

TEST_F(SettingsStore, A70000ByteValueWidensEverySize) {
  // 70000 is 0x11170 and needs three bytes, so the size width becomes 3 and the short path value
  // also spends three bytes on its size. The number width stays 1, as the two widths are chosen
  // independently. The differing last byte makes a value that was cut short or shifted show up.
  std::string big(70000, 'x');
  big[69999] = 'y';
  qdb_pSetRaw(7, nullptr, big.data(), int(big.size()));
  const std::string block = encoded();
  EXPECT_EQ(block.substr(4, 2), bytes({1, 3}));
  EXPECT_EQ(block.size(), 6 + 1 + (1 + 3 + path.size() + 1) + (1 + 3 + 70000));
  writeAndReopen();
  const uint8_t *value = nullptr;
  int size = 0;
  ASSERT_EQ(qdb_pGetRaw(7, nullptr, &value, &size), 0);
  EXPECT_EQ(std::string((const char *)value, size_t(size)), big);
  // A narrower block again once the value is gone.
  qdb_pSetRaw(7, nullptr, "", 0);
  EXPECT_EQ(encoded().substr(4, 2), bytes({1, 1}));
}

TEST_F(SettingsStore, ValuesReadBackAsStored) {
  ASSERT_TRUE(qdb_pFileAdd("src/a.c"));
  // The list mixes an empty string, a null and an item with a ';' in it, so a format that joined
  // items with a separator or dropped empty ones would fail.
  const char *list[] = {"a", "", nullptr, "d;e"};
  qdb_pSetByte(11, "B", nullptr, 200);
  qdb_pSetInt(12, "I", nullptr, -1);
  qdb_pSetInt(13, "I", nullptr, 70000);
  qdb_pSetString(14, "S", nullptr, "text");
  qdb_pSetString(15, "S", nullptr, "");
  qdb_pSetString(16, "S", nullptr, nullptr);
  qdb_pSetStringList(18, "L", nullptr, list, 4);
  qdb_pSetStringList(19, "L", nullptr, nullptr, 0);
  qdb_pSetString(14, "S", "src/a.c", "file");
  writeAndReopen();

  int value = 0;
  EXPECT_EQ(qdb_pGetByte(11, "B", nullptr, &value), 0);
  EXPECT_EQ(value, 200);
  EXPECT_EQ(qdb_pGetInt(12, "I", nullptr, &value), 0);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(qdb_pGetInt(13, "I", nullptr, &value), 0);
  EXPECT_EQ(value, 70000);
  // Status and text are checked together because a stored null (16) and a missing value (17) both
  // give a null pointer; only the status separates them. Starting from "unset" proves that the
  // getter writes the pointer even when it reports the value missing.
  struct StringCase {
    int number;
    const char *file;
    int status;
    const char *expected;
  } strings[] = {
      {14, nullptr, 0, "text"}, {15, nullptr, 0, ""}, {16, nullptr, 0, nullptr}, {17, nullptr, 1, nullptr},
      {14, "src/a.c", 0, "file"}, {15, "src/a.c", 1, nullptr},  // the file's own ring has no 15
  };
  for (const StringCase &c : strings) {
    const char *text = "unset";
    EXPECT_EQ(qdb_pGetString(c.number, "S", c.file, &text), c.status) << c.number;
    EXPECT_EQ(shown(text), shown(c.expected)) << c.number << " " << shown(c.file);
  }
  const char **items = nullptr;
  int count = -1;
  EXPECT_EQ(qdb_pGetStringList(18, "L", nullptr, &items, &count), 0);
  EXPECT_EQ(listOf(items, count), (std::vector<std::string>{"\"a\"", "\"\"", "null", "\"d;e\""}));
  // A stored empty list differs from a missing one: it gives a non-null array whose first element
  // is null, whereas the missing list 20 gives a null array. Both report a count of 0.
  EXPECT_EQ(qdb_pGetStringList(19, "L", nullptr, &items, &count), 0);
  EXPECT_EQ(count, 0);
  ASSERT_TRUE(items);
  EXPECT_EQ(items[0], nullptr);
  EXPECT_EQ(qdb_pGetStringList(20, "L", nullptr, &items, &count), 1);
  EXPECT_EQ(items, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(qdb_pIsModified(), 0);
}

TEST_F(SettingsStore, BytesAndIntegersReadEachOther) {
  // An integer is stored as four bytes with the most significant first, and the byte getter takes
  // the first byte of the value. So 0x01020304 reads as 1 and -1 as 255. In the other direction a
  // single byte is widened without sign: 300 is 0x12c, keeps 0x2c, and reads back as 44.
  qdb_pSetByte(20, "", nullptr, 0x7f);
  qdb_pSetInt(21, "", nullptr, 0x01020304);
  qdb_pSetInt(22, "", nullptr, -1);
  qdb_pSetByte(23, "", nullptr, 300);  // one byte: 300 keeps its low byte
  int value = 0;
  EXPECT_EQ(qdb_pGetInt(20, "", nullptr, &value), 0);
  EXPECT_EQ(value, 0x7f);
  EXPECT_EQ(qdb_pGetByte(21, "", nullptr, &value), 0);
  EXPECT_EQ(value, 1);  // the most significant byte
  EXPECT_EQ(qdb_pGetByte(22, "", nullptr, &value), 0);
  EXPECT_EQ(value, 255);
  EXPECT_EQ(qdb_pGetInt(23, "", nullptr, &value), 0);
  EXPECT_EQ(value, 44);
  // Values of a size the getter cannot read are missing, not read past their end.
  qdb_pSetRaw(24, nullptr, "\x01\x02", 2);
  qdb_pSetRaw(25, nullptr, "", 0);
  // Preset to 9 so that the 0 expected below can only come from the getter, which clears the
  // result when it reports the value missing.
  value = 9;
  EXPECT_EQ(qdb_pGetInt(24, "", nullptr, &value), 1);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(qdb_pGetByte(25, "", nullptr, &value), 1);
  const char *text = "unset";
  EXPECT_EQ(qdb_pGetString(25, "", nullptr, &text), 1);
  qdb_pSetRaw(26, nullptr, "abc", 3);  // no terminating 00
  EXPECT_EQ(qdb_pGetString(26, "", nullptr, &text), 1);
  const char **items = nullptr;
  int count = 0;
  qdb_pSetRaw(27, nullptr, "\0\0\0\x09", 4);  // nine strings announced, none there
  EXPECT_EQ(qdb_pGetStringList(27, "", nullptr, &items, &count), 1);
}

TEST_F(SettingsStore, SharedKeysAnswerTheirDefaultsWhenMissing) {
  const char **list = nullptr;
  // Nothing has been stored under these keys yet. A missing Tab gives -1 and not 0, and a missing
  // logo gives null and not an empty string, so callers can tell "unset" from a stored value.
  EXPECT_EQ(qdb_pGetTab(), -1);
  EXPECT_EQ(qdb_pGetQorHtmlReportLogo(), nullptr);
  EXPECT_EQ(qdb_pGetUserTools(&list), 0);
  EXPECT_EQ(qdb_pGetOpenFilesHistory(&list), 0);
  EXPECT_EQ(qdb_pGetGraphicFilters(&list), 0);
  EXPECT_EQ(qdb_pGetGraphicFiltersEnable(), 1);  // C/C++ GraphicsHideEnable is on when unset
  // The C/C++ GraphicsHide pair stands in for the shared keys until those are stored.
  const char *hide[] = {"Files", "Macros"};
  qdb_pSetStringList(71, "GraphicsHide", nullptr, hide, 2);
  qdb_pSetByte(75, "GraphicsHideEnable", nullptr, 0);
  EXPECT_EQ(qdb_pGetGraphicFilters(&list), 2);
  EXPECT_STREQ(list[1], "Macros");
  EXPECT_EQ(qdb_pGetGraphicFiltersEnable(), 0);
  // Once the shared keys are stored they take precedence over the GraphicsHide pair, which stays
  // in the store untouched: the filter count goes from 2 to 1 and the enable flag from 0 to 1,
  // also after reopening.
  const char *own[] = {"Types"};
  qdb_pSetGraphicFilters(own, 1);
  qdb_pSetGraphicFiltersEnable(1);
  qdb_pSetTab(4);
  qdb_pSetQorHtmlReportLogo("logo.png");
  qdb_pSetUserTools(own, 1);
  writeAndReopen();
  EXPECT_EQ(qdb_pGetGraphicFilters(&list), 1);
  EXPECT_STREQ(list[0], "Types");
  EXPECT_EQ(qdb_pGetGraphicFiltersEnable(), 1);
  EXPECT_EQ(qdb_pGetTab(), 4);
  EXPECT_STREQ(qdb_pGetQorHtmlReportLogo(), "logo.png");
  EXPECT_EQ(qdb_pGetUserTools(&list), 1);
}

// The same fixture for a database of language 10. The fallback from the shared graphic filter keys
// depends on the language, and this covers a language other than C/C++.
class PascalStore : public ProjectDb {
 protected:
  PascalStore() : ProjectDb(10) {}
};

TEST_F(PascalStore, HasNoOlderGraphicFilters) {
  qdb_pSetStringList(8, "GraphicsHide", nullptr, nullptr, 0);
  const char **list = nullptr;
  EXPECT_EQ(qdb_pGetGraphicFilters(&list), 0);
  // The unset flag is 0 here, where SettingsStore gets 1 for the same question.
  EXPECT_EQ(qdb_pGetGraphicFiltersEnable(), 0);
}

TEST_F(SettingsStore, IdenticalSettingsLeaveTheFileUntouched) {
  // The code set is stored before the reopen because a write also stores the code-set list. Had
  // the block lacked it, the write below would have had a real change to make.
  Collection::AddFile("Core", "src/a.c");
  qdb_pSetInt(30, "", nullptr, 7);
  writeAndReopen();
  ASSERT_EQ(qdb_pIsModified(), 0);
  const char **list = nullptr;
  int count = 0;
  ASSERT_EQ(qdb_pGetStringList(76, "Collections", nullptr, &list, &count), 0);
  ASSERT_EQ(count, 1);
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);

  // Both setters are called with what is already stored. They have to compare before they mark the
  // settings modified, otherwise each such call would cause the file to be written again.
  qdb_pSetInt(30, "", nullptr, 7);
  const char *files[] = {"src/a.c"};
  Collection::SetFiles("Core", 1, files);
  EXPECT_EQ(qdb_pIsModified(), 0);
  EXPECT_EQ(qdb_pDbWrite(), QDB_OK);
  EXPECT_EQ(qdb_pIsModified(), 0);
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_size, before.st_size);
  // The size alone could stay equal after a rewrite, so the modification time is compared down to
  // the nanosecond.
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST_F(SettingsStore, AChangeUnderneathGivesDBChangedAndKeepsTheSettingsModified) {
  // The order matters: the database changes first, and only then is a setting changed and written.
  // The refused write must keep the new Tab in memory and must not leave the storage in its
  // writing state, which the last checks confirm.
  bumpCounter();
  qdb_pSetTab(3);
  EXPECT_EQ(qdb_pDbWrite(), QDB_DB_CHANGED);
  EXPECT_EQ(qdb_pIsModified(), 1);
  EXPECT_EQ(qdb_sDbWriting(storage()), 0);
  EXPECT_EQ(qdb_pGetTab(), 3);
}

TEST_F(SettingsStore, AReadOnlyFileGivesDBUnableModifyAndKeepsTheSettingsModified) {
  // A fresh database already counts as modified and has no settings block yet. Writing once gives
  // the file its single block, so the count at the end shows that the refused write added none.
  ASSERT_EQ(qdb_pDbWrite(), QDB_OK);
  qdbDbClose();
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  open();
  qdb_pSetTab(3);
  EXPECT_EQ(qdb_pDbWrite(), QDB_DB_UNABLE_MODIFY);
  EXPECT_EQ(qdb_pIsModified(), 1);
  EXPECT_EQ(blocks().size(), 1u);
}

TEST_F(SettingsStore, APerFileValueOfANonProjectFileIsNotStored) {
  ASSERT_TRUE(qdb_pFileAdd("src/a.c"));
  qdb_pSetString(14, "S", nullptr, "project");
  writeAndReopen();
  // Neither name belongs to a project file, so the setter drops the value without an error. The
  // last two getters show the difference in reading: for a file outside the project the answer
  // falls back to the project level, whereas a project file without the attribute reports it
  // missing.
  qdb_pSetString(14, "S", temp.at("elsewhere/z.c").c_str(), "file");
  qdb_pSetString(14, "S", "z.c", "file");
  EXPECT_EQ(qdb_pIsModified(), 0);
  const char *text = nullptr;
  EXPECT_EQ(qdb_pGetString(14, "S", "z.c", &text), 0);
  EXPECT_STREQ(text, "project");  // answered from the project level
  EXPECT_EQ(qdb_pGetString(14, "S", "src/a.c", &text), 1);
}

TEST_F(SettingsStore, ListenersRunAfterReadAndAtEveryWrite) {
  const int reads = readCalls;
  listenOnce();
  // Only "at least" can be asserted here, because an earlier test may have registered the
  // listeners already, and then this call adds nothing.
  EXPECT_GE(readCalls, reads);  // at once: settings are loaded
  int before = readCalls, writes = writeCalls;
  reopen();
  EXPECT_EQ(readCalls, before + 1);
  EXPECT_EQ(qdb_pDbWrite(), QDB_OK);
  EXPECT_EQ(qdb_pDbWrite(), QDB_OK);  // nothing modified: the listeners still run
  EXPECT_EQ(writeCalls, writes + 2);
  qdbDbClose();
  EXPECT_EQ(readCalls, before + 1);  // no database: no listener
  open();
}

// ---------------------------------------------------------------------------
// Damaged settings blocks

TEST_F(SettingsStore, ADamagedBlockGivesEmptyUnmodifiedSettings) {
  // Without registered listeners the check below that readCalls stays the same would hold for the
  // wrong reason.
  listenOnce();
  const std::string tab = bytes({1, 0xfb, 4, 0, 0, 0, 7});  // W 2, S 1: number 507 (Tab), 4 bytes: 7
  // Each payload breaks one rule of the format. The "absurd size" case announces 0xfffffff0 bytes
  // with a single byte left, which must be refused without an overflowing addition or a huge
  // allocation. "A byte too many" is correct up to its last byte, so the decoder has to insist
  // that the payload is used up exactly. "A number twice" shows that an attribute number may occur
  // only once in a ring.
  struct Case {
    const char *what;
    std::string payload;
  } cases[] = {
      {"empty", ""},
      {"short header", bytes({0, 0, 0, 0, 1})},
      {"file count past the end", bytes({0, 0, 0, 1, 1, 1, 0})},
      {"huge file count", bytes({0xff, 0xff, 0xff, 0xff, 1, 1, 0})},
      {"number width 0", bytes({0, 0, 0, 0, 0, 1, 0})},
      {"size width 5", bytes({0, 0, 0, 0, 1, 5, 0})},
      {"absurd size", bytes({0, 0, 0, 0, 1, 4, 1, 9, 0xff, 0xff, 0xff, 0xf0, 1})},
      {"name without its 00", bytes({0, 0, 0, 1, 1, 1, 'a', '.', 'c'})},
      {"attribute count past the end", bytes({0, 0, 0, 1, 1, 1, 'a', 0, 5, 1, 1, 1, 0})},
      {"project count missing", bytes({0, 0, 0, 0, 2, 1})},
      {"a byte too many", bytes({0, 0, 0, 0, 2, 1, 0, 1}) + tab + bytes({0})},
      {"a number twice", bytes({0, 0, 0, 0, 2, 1, 0, 2}) + tab + tab},
  };
  for (const Case &c : cases) {
    Collection::AddFile("Core", "src/a.c");  // the previous database's sets must not survive
    // The file is removed and created anew for each payload, so the damaged block is not stored
    // next to a block from the previous round.
    qdbDbClose();
    std::filesystem::remove(path);
    ASSERT_EQ(qdbDbCreate(path.c_str(), language), QDB_OK);
    storeBlock(c.payload);
    const int reads = readCalls;
    open();
    // A block that fails to decode counts as no read at all: listeners stay silent, and the
    // settings are neither filled in part nor marked modified. Leaving them unmodified matters
    // because a later write would otherwise replace the damaged block with empty settings.
    EXPECT_EQ(readCalls, reads) << c.what;
    EXPECT_EQ(qdb_pIsModified(), 0) << c.what;
    const char *text = "unset";
    EXPECT_EQ(qdb_pGetString(0, "PrevDbName", nullptr, &text), 1) << c.what;
    EXPECT_EQ(qdb_pGetTab(), -1) << c.what;
    const char **names = nullptr;
    EXPECT_EQ(qdb_pGetFileList(&names, nullptr, 2, 0), 0) << c.what;
    EXPECT_EQ(Collection::ListCollections(&names), 0) << c.what;
  }
}

TEST_F(SettingsStore, TheSameValidBlockIsRead) {
  // The last case of the damaged ones, whole: so the damage was what made them fail.
  qdbDbClose();
  // File count 0, number width 2, size width 1, project count 0, 1, then number 0x01fb (507, Tab)
  // with size 4 and value 7.
  storeBlock(bytes({0, 0, 0, 0, 2, 1, 0, 1, 1, 0xfb, 4, 0, 0, 0, 7}));
  open();
  EXPECT_EQ(qdb_pGetTab(), 7);
}

TEST_F(SettingsStore, OfTwoWholeBlocksTheFirstIsReadAndAWriteLeavesOne) {
  qdbDbClose();
  // The two blocks differ only in the value of Tab, 1 and 2, so the value read back tells which
  // block was used.
  storeBlock(bytes({0, 0, 0, 0, 2, 1, 0, 1, 1, 0xfb, 4, 0, 0, 0, 1}));
  storeBlock(bytes({0, 0, 0, 0, 2, 1, 0, 1, 1, 0xfb, 4, 0, 0, 0, 2}));
  open();
  EXPECT_EQ(blocks().size(), 2u);
  EXPECT_EQ(qdb_pGetTab(), 1);
  qdb_pSetTab(3);
  writeAndReopen();
  EXPECT_EQ(blocks().size(), 1u);
  EXPECT_EQ(qdb_pGetTab(), 3);
}

TEST_F(SettingsStore, AWriteKilledAtAnyPointLeavesSettingsThatOpen) {
  // The first write gives the file a complete older state with Tab 1 and no attribute 40, which is
  // what an interrupted later write has to fall back to.
  qdb_pSetTab(1);
  ASSERT_EQ(qdb_pDbWrite(), QDB_OK);
  qdbDbClose();
  // The first function makes the changes, the second inspects the settings after each kill. Tab
  // and attribute 40 change in the same write, so a valid outcome has both or neither: Tab 2 with
  // attribute 40 missing would mean a mixture of old and new. Once the write has finished, only
  // the new state is accepted.
  killEachWrite(
      [] {
        qdb_pSetTab(2);
        qdb_pSetRaw(40, nullptr, std::string(100000, 'v').data(), 100000);  // the new block cannot fit the old place
      },
      [](int n, bool finished) {
        const int tab = qdb_pGetTab();
        EXPECT_TRUE(tab == 1 || tab == 2) << "kill after " << n;
        if (finished) {
          EXPECT_EQ(tab, 2);
        }
        const uint8_t *value = nullptr;
        int size = 0;
        EXPECT_EQ(qdb_pGetRaw(40, nullptr, &value, &size) == 0, tab == 2) << "kill after " << n;
      });
}

TEST_F(SettingsStore, DecodeAndEncodeAgreeOnAFullBlock) {
  // Added in reverse on purpose: b.c goes in first, yet a.c must come first in the block. Without
  // a fixed order, equal settings could encode to different bytes and the comparison of blocks
  // would fail.
  ASSERT_TRUE(qdb_pFileAdd("b.c"));
  ASSERT_TRUE(qdb_pFileAdd("a.c"));
  const char *list[] = {"x", nullptr, ""};
  qdb_pSetStringList(2, "", "a.c", list, 3);
  // Number 300 forces the number width to 2, so the round trip also covers the wide form. The
  // files, the null list item and the empty string are there to cover the remaining shapes of a
  // value.
  qdb_pSetInt(300, "", "b.c", -5);
  qdb_pSetString(14, "", nullptr, "");
  const std::string first = encoded();
  ASSERT_EQ(qdb_pBlockDecode((const uint8_t *)first.data(), uint32_t(first.size())), QDB_OK);
  EXPECT_EQ(qdb_pIsModified(), 0);
  EXPECT_EQ(encoded(), first);
  // The files go in name order.
  EXPECT_EQ(first.substr(6, 4), std::string("a.c\0", 4));
}

// ---------------------------------------------------------------------------
// Project files

using ProjectFiles = ProjectDb;

// Writes a file record of the file through the writer interface.
void writeRecord(const std::string &file) {
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
  ASSERT_NE(qdbWriteFileBegin(file.c_str(), nullptr, 260, 4), nullptr);
  ASSERT_EQ(qdbWriteFileEnd(), QDB_OK);
  qdbDbUpdateEnd();
}

TEST_F(ProjectFiles, ANameOrItsAbsoluteFormIsAddedOnce) {
  // A duplicate is recognised by its absolute name, whichever form it was added in, and is
  // answered with null just like an empty name. The entry keeps the name it was first given: with
  // flag 0 qdb_pFileByAbsName returns that stored name, so src/a.c stays relative while b.c comes
  // back absolute even when asked for as ../src/b.c. With flag 1 it returns the absolute name.
  qdb_pFile *relative = qdb_pFileAdd("src/a.c");
  ASSERT_TRUE(relative);
  EXPECT_EQ(std::string(relative->absoluteName), temp.at("db/src/a.c"));
  EXPECT_EQ(qdb_pFileAdd("src/a.c"), nullptr);
  EXPECT_EQ(qdb_pFileAdd(temp.at("db/src/a.c").c_str()), nullptr);
  ASSERT_TRUE(qdb_pFileAdd(temp.at("src/b.c").c_str()));
  EXPECT_EQ(qdb_pFileAdd("../src/b.c"), nullptr);
  EXPECT_EQ(qdb_pFileAdd(""), nullptr);
  EXPECT_EQ(qdb_pFileAdd(nullptr), nullptr);
  EXPECT_EQ(shown(qdb_pFileByAbsName("src/a.c", 0)), shown("src/a.c"));
  EXPECT_EQ(shown(qdb_pFileByAbsName(temp.at("db/src/a.c").c_str(), 1)), shown(temp.at("db/src/a.c").c_str()));
  EXPECT_EQ(shown(qdb_pFileByAbsName("../src/b.c", 0)), shown(temp.at("src/b.c").c_str()));
  EXPECT_EQ(qdb_pFileByAbsName("c.c", 0), nullptr);
}

TEST_F(ProjectFiles, AFileIsFoundByItsNameItsRelativeFormOrItsCaseOnDisk) {
  fs::create_directories(temp.at("Src"));
  writeFile(temp.at("Src/Real.c"), "");
  ASSERT_TRUE(qdb_pFileAdd("src/a.c"));
  ASSERT_TRUE(qdb_pFileAdd("../up.c"));
  // Kept in a named variable because the case table below stores its c_str(), which has to stay
  // valid for the whole loop.
  const std::string real = temp.at("Src/Real.c");
  ASSERT_TRUE(qdb_pFileAdd(real.c_str()));
  struct Case {
    std::string name;
    const char *found;  // the entry's name, null for none
  } cases[] = {
      {"src/a.c", "src/a.c"},
      {temp.at("db/src/a.c"), "src/a.c"},
      {temp.at("db/./src/a.c"), "src/a.c"},  // absolute, not in standard form
      {temp.at("db/x/../src/a.c"), "src/a.c"},
      {temp.at("up.c"), "../up.c"},
      {temp.at("src/real.c"), real.c_str()},
      {temp.at("db/src/A.c"), nullptr},  // names compare byte for byte
      {"a.c", nullptr},
  };
  for (const Case &c : cases) {
    // The lookup tries more than the given spelling. src/real.c is found because the disk has it
    // as Src/Real.c and that is the stored name. db/src/A.c is not found: no such file exists on
    // disk to supply another spelling, and the names themselves are compared with letter case.
    qdb_pFile *entry = qdb_pFileFind(c.name.c_str());
    EXPECT_EQ(shown(entry ? entry->name : nullptr), shown(c.found)) << c.name;
  }
  EXPECT_EQ(qdb_pFileNotInProject(temp.at("db/src/a.c").c_str()), 1);  // stored relative
  EXPECT_EQ(qdb_pFileNotInProject(temp.at("src/real.c").c_str()), 0);
  EXPECT_EQ(qdb_pFileNotInProject("src/a.c"), 0);
}

TEST_F(ProjectFiles, SettingTheListRemovesAndAddsAndAlwaysMarksModified) {
  const char *first[] = {"a.c", "b.c", "c.c"};
  qdb_pSetFileList(first, 3);
  qdb_pSetByte(3, "", "b.c", 1);
  writeAndReopen();
  // Compared with the first list this drops a.c, adds d.c and names the kept files in another
  // order. The result comes back sorted by name, and b.c keeps its attribute, so kept entries are
  // not removed and added again.
  const char *second[] = {"c.c", "b.c", "d.c"};
  qdb_pSetFileList(second, 3);
  const char **names = nullptr;
  int count = 0;
  qdb_pGetFileList(&names, &count, 2, 0);
  EXPECT_EQ(listOf(names, count), (std::vector<std::string>{"\"b.c\"", "\"c.c\"", "\"d.c\""}));
  int value = 0;
  EXPECT_EQ(qdb_pGetByte(3, "", "b.c", &value), 0);  // a kept file keeps its values
  writeAndReopen();
  qdb_pSetFileList(names, count);  // exactly the current list (the module's own buffer)
  EXPECT_EQ(qdb_pIsModified(), 1);
  // The last argument 1 asks for absolute names, joined to the database's directory, where 0 above
  // gave the stored ones.
  qdb_pGetFileList(&names, &count, 2, 1);
  EXPECT_EQ(listOf(names, count), (std::vector<std::string>{shown(temp.at("db/b.c").c_str()),
                                                            shown(temp.at("db/c.c").c_str()),
                                                            shown(temp.at("db/d.c").c_str())}));
}

TEST_F(ProjectFiles, EntriesAndFileRecordsAreLinkedBothWays) {
  writeFile(temp.at("db/a.c"), "int a;\n");
  // The record exists before the entry is added, so qdb_pFileAdd is what has to find it and set
  // both pointers.
  writeRecord(temp.at("db/a.c"));
  QdbFile *record = qdb_fFileLookup(qdbDbCurrent(), "a.c");
  ASSERT_TRUE(record);
  qdb_pFile *entry = qdb_pFileAdd("a.c");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->file, record);
  EXPECT_EQ(record->projectFile, entry);
  writeAndReopen();  // linked again at every read
  record = qdb_fFileLookup(qdbDbCurrent(), "a.c");
  entry = qdb_pFileFind("a.c");
  ASSERT_TRUE(record && entry);
  EXPECT_EQ(entry->file, record);
  EXPECT_EQ(record->projectFile, entry);
  // Freeing an entry also takes it off the project list and clears the record's pointer to it. A
  // record that kept the pointer would refer to freed memory.
  qdb_pFileFree(entry);
  EXPECT_EQ(record->projectFile, nullptr);
  EXPECT_EQ(qdb_pFileFind("a.c"), nullptr);
}

TEST_F(ProjectFiles, StatesOfTheFiles) {
  for (const char *name : {"db/same.c", "db/changed.c", "db/new.c", "db/gone.c", "db/other.c"})
    writeOldFile(temp.at(name), "int x;\n");
  // new.c is left out, which is what makes it new: it is on the list and on disk but has no
  // record. The records have to be written before gone.c is deleted and changed.c gets a time one
  // hour later, since both states arise from a difference to the record.
  for (const char *name : {"db/same.c", "db/changed.c", "db/gone.c", "db/other.c"}) writeRecord(temp.at(name));
  fs::remove(temp.at("db/gone.c"));
  fs::last_write_time(temp.at("db/changed.c"), fs::last_write_time(temp.at("db/changed.c")) + std::chrono::hours(1));
  const char *files[] = {"same.c", "changed.c", "new.c", "gone.c", "missing.c"};
  qdb_pSetFileList(files, 5);
  struct Case {
    const char *name;
    int state;
  } cases[] = {
      {"same.c", QDB_P_UNCHANGED}, {"changed.c", QDB_P_CHANGED}, {"new.c", QDB_P_NEW},
      {"gone.c", QDB_P_NOT_FOUND}, {"missing.c", QDB_P_NOT_FOUND}, {"other.c", QDB_P_DATABASE_ONLY},
      {"unknown.c", QDB_P_UNKNOWN},
  };
  for (const Case &c : cases) {
    int state = -1;
    EXPECT_EQ(qdb_pSourceState(nullptr, c.name, &state), c.state) << c.name;
    EXPECT_EQ(state, c.state) << c.name;
    // A file with a record carries its state there too.
    if (QdbFile *record = qdb_fFileLookup(qdbDbCurrent(), c.name)) {
      EXPECT_EQ(record->state, c.state) << c.name;
    }
  }
  const char **names = nullptr;
  int *states = nullptr, count = 0;
  // Covers the five listed files only, so other.c does not appear although it has a record. The
  // names come in sorted order and not in the order in which the list was set.
  EXPECT_EQ(qdb_pSourceStates(&names, &states, 2, &count, 1), 5);
  std::vector<std::string> seen;
  for (int i = 0; i < count; i++) seen.push_back(filNameShort(names[i]) + std::string("=") + std::to_string(states[i]));
  EXPECT_EQ(seen, (std::vector<std::string>{"changed.c=2", "gone.c=5", "missing.c=5", "new.c=4", "same.c=1"}));
}

TEST_F(ProjectFiles, AddingAKnownSourceMarksOnlyItsRecord) {
  writeFile(temp.at("db/a.c"), "int a;\n");
  writeRecord(temp.at("db/a.c"));
  ASSERT_TRUE(qdb_pFileAdd("a.c"));
  writeAndReopen();
  // For a file already in the project this only sets the time in its record to 0. That no longer
  // matches the file on disk, so its state becomes changed, while the settings themselves stay
  // unmodified. The name added further down is new to the project, so it creates an entry and does
  // mark them.
  qdb_pSourceAdd("a.c");
  EXPECT_EQ(qdb_pIsModified(), 0);
  EXPECT_EQ(qdb_fFileModtime(qdb_fFileLookup(qdbDbCurrent(), "a.c")), 0u);
  EXPECT_EQ(qdb_pSourceState(nullptr, "a.c", nullptr), QDB_P_CHANGED);
  qdb_pSourceAdd(temp.at("db/b.c").c_str());
  EXPECT_EQ(qdb_pIsModified(), 1);
  EXPECT_EQ(shown(qdb_pFileByAbsName("b.c", 0)), shown(temp.at("db/b.c").c_str()));
}

TEST_F(ProjectFiles, RemovingASourceDropsItsRecordOnlyDuringAnUpdate) {
  for (const char *name : {"db/a.c", "db/b.c"}) {
    writeFile(temp.at(name), "int a;\n");
    writeRecord(temp.at(name));
  }
  const char *files[] = {"a.c", "b.c"};
  qdb_pSetFileList(files, 2);
  // Outside an update only the project entry goes and the file record stays. Within an update the
  // same call removes the record too.
  qdb_pSourceRemove("a.c");
  EXPECT_EQ(qdb_pFileFind("a.c"), nullptr);
  EXPECT_TRUE(qdb_fFileLookup(qdbDbCurrent(), "a.c"));
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
  qdb_pSourceRemove("b.c");
  EXPECT_EQ(qdb_fFileLookup(qdbDbCurrent(), "b.c"), nullptr);
  qdbDbUpdateEnd();
}

TEST_F(ProjectFiles, PurgeDropsRecordsOutsideTheProjectOrTheDisk) {
  for (const char *name : {"db/kept.c", "db/outside.c", "db/deleted.c"}) {
    writeFile(temp.at(name), "int a;\n");
    writeRecord(temp.at(name));
  }
  // A record survives the purge only if its file is on this list and also on disk. outside.c fails
  // the first condition and deleted.c the second, so each is dropped for a different reason.
  const char *files[] = {"kept.c", "deleted.c"};
  qdb_pSetFileList(files, 2);
  fs::remove(temp.at("db/deleted.c"));
  qdb_pSourcesPurge();  // outside an update: nothing
  EXPECT_TRUE(qdb_fFileLookup(qdbDbCurrent(), "outside.c"));
  ASSERT_EQ(qdbDbUpdateBegin(), QDB_OK);
  qdb_pSourcesPurge();
  qdbDbUpdateEnd();
  EXPECT_TRUE(qdb_fFileLookup(qdbDbCurrent(), "kept.c"));
  EXPECT_EQ(qdb_fFileLookup(qdbDbCurrent(), "outside.c"), nullptr);
  EXPECT_EQ(qdb_fFileLookup(qdbDbCurrent(), "deleted.c"), nullptr);
}

TEST_F(ProjectFiles, AMovedDatabaseMarksTheSettingsAndForgetsItsOpenFiles) {
  const char *names[] = {"a.c", "b.c"};
  int lines[] = {10, 20}, zero[] = {0, 0};
  // Six parallel arrays with one element per file. Only the first and the last carry the line
  // numbers, so reading 20 back from array 5 shows that the arrays have kept their order.
  int *const lists[6] = {lines, zero, zero, zero, zero, lines};
  qdb_pSetOpenfiles(18, names, lists, 2);
  writeAndReopen();
  const char **openNames = nullptr;
  int *openLists[6] = {};
  EXPECT_EQ(qdb_pGetOpenfiles(18, &openNames, openLists), 2);
  EXPECT_STREQ(openNames[1], "b.c");
  EXPECT_EQ(openLists[5][1], 20);
  EXPECT_EQ(qdb_pIsModified(), 0);
  qdbDbClose();
  // Another folder that differs only in letter case is another folder.
  fs::rename(temp.at("db"), temp.at("Db"));
  // The fixture's path has to follow the renamed directory, because open() takes no name of its
  // own.
  path = temp.at("Db/x.qdb");
  open();
  EXPECT_EQ(qdb_pIsModified(), 1);
  // The stored list is not deleted, only withheld while the previous database name in the settings
  // differs from the current path. The write below stores the new path, and after the reopen the
  // two agree, so the same two files are back.
  EXPECT_EQ(qdb_pGetOpenfiles(18, &openNames, openLists), 0);
  writeAndReopen();
  EXPECT_EQ(qdb_pGetOpenfiles(18, &openNames, openLists), 2);
  const char *text = nullptr;
  EXPECT_EQ(qdb_pGetString(0, "PrevDbName", nullptr, &text), 0);
  EXPECT_EQ(shown(text), shown(path.c_str()));
}

}  // namespace
