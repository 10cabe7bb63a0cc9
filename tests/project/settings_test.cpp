#include "project/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/file.h"
#include "project/open_database.h"
#include "tests/base/test_support.h"

namespace {

namespace fs = std::filesystem;

// Opens a database for the name rules (null: none) and forgets it afterwards.
class Database {
 public:
  explicit Database(const char *path, int multiLanguage = 0) { qdb_pDatabaseSet(path, 4, multiLanguage); }
  ~Database() {
    qdb_pDatabaseSet(nullptr, 0, 0);
    qdb_pProjectRelease();
  }
};

struct AbsoluteCase {
  const char *name;
  const char *expected;
};

void expectAbsolute(const std::vector<AbsoluteCase> &cases) {
  for (const AbsoluteCase &c : cases)
    EXPECT_EQ(shown(qdb_pAbsoluteName(c.name)), shown(c.expected)) << shown(c.name);
}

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

TEST(QdbPAbsoluteName, ResultMayBeFedBack) {
  Database db("/proj/db/x.qdc");
  EXPECT_STREQ(qdb_pAbsoluteName(qdb_pAbsoluteName("a.c")), "/proj/db/a.c");
  EXPECT_STREQ(qdb_pAbsoluteName(qdb_pAbsoluteName("/b.c")), "/b.c");
}

TEST(QdbPAbsoluteName, DatabaseOpenedByARelativeNameKeepsItsDirectory) {
  TempDir tmp;
  Database forget(nullptr);
  {
    Cwd cwd(tmp.path());
    qdb_pDatabaseSet("sub/x.qdc", 4, 0);
  }
  EXPECT_EQ(shown(qdb_pAbsoluteName("a.c")), shown(tmp.at("sub/a.c").c_str()));
}

TEST(QdbPAbsoluteName, WithoutDatabaseTheCurrentDirectoryStandsIn) {
  TempDir tmp;
  Cwd cwd(tmp.path());
  Database none(nullptr);
  EXPECT_EQ(shown(qdb_pAbsoluteName("d/../a.c")), shown(tmp.at("a.c").c_str()));
}

TEST(QdbPAbsoluteName, BackslashStyle) {
  FileNameStyle style(FIL_STYLE_BACKSLASH);
  Database db("C:\\proj\\db\\x.qdc");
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
  expectRelative({
      {tmp.at("src/a.c").c_str(), nullptr, 1, "../Src/A.c"},
      {tmp.at("src/a.c").c_str(), nullptr, 0, tmp.at("Src/A.c").c_str()},
      {tmp.at("Src/missing.c").c_str(), nullptr, 1, "../Src/missing.c"},
  });
}

TEST(QdbPRelativeName, ResultMayBeFedBack) {
  Database db("/proj/db/x.qdc");
  const char *absolute = qdb_pRelativeName("/proj/src/a.c", nullptr, 0);
  EXPECT_STREQ(qdb_pRelativeName(absolute, nullptr, 1), "../src/a.c");
}

// ---------------------------------------------------------------------------
// Files outside the project

TEST(QdbPFileNotInProject, AbsoluteNamesOfASingleLanguageDatabase) {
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

}  // namespace
