// Pascal project settings: defaults of an empty project, the report table,
// the dialect and its predeclared-names file, defines in both stores, nested
// comments, and the tool chain's source folder found on PATH.
#include "project/pascal_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/zothome.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/store/language.h"
#include "qdb/store/status.h"
#include "tests/base/test_support.h"
#include "tests/project/key_checks.h"
#include "tests/project/project_start.h"
#include "tests/project/settings_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string kHome = QORVEX_TEST_FIXTURES "/home";

class PascalSettings : public ProjectDb {
 protected:
  explicit PascalSettings(uint32_t mask = 0) : ProjectDb(10, "db/pas.qdb", mask) {}
  // The home folder is set before the base class prepares the database, so it is in place for
  // whatever looks up files there.
  void SetUp() override {
    zothomeSet(kHome.c_str());
    ProjectDb::SetUp();
  }
};
class PascalMultiSettings : public PascalSettings {
 protected:
  // With a second language in the mask the same calls use the multi-language store.
  PascalMultiSettings() : PascalSettings(QDB_LANG_PASCAL | QDB_LANG_C) {}
};

// Only zero or nonzero of the result matters here: "1" marks the file chosen by dialect, "0" one
// that was set explicitly.
std::string predeclareds() {
  const char *path = nullptr;
  const int result = pasProjGetPredeclaredsFile(&path);
  return withStatus(result != 0, shown(path));
}

// The status is left out; an empty list gives "" and a null list "null".
std::string sourceFolders() {
  const char **list = nullptr;
  int count = -1;
  pasProjGetBorlandSourceDirs(&list, &count);
  return joined(list, count);
}

TEST_F(PascalSettings, DefaultsOfAnEmptyProject) {
  // Numbers above 1000 combine status 1, not stored, with the default: "1250" is default 250.
  expectRows({
      {"Language", [] { return std::to_string(pasProjGetLanguage()); }, "2"},
      {"Name", [] { return std::to_string(flagS(pasProjGetName)); }, "1001"},
      {"RepEmptyInv", [] { return std::to_string(flagS(pasProjGetRepEmptyInv)); }, "1001"},
      {"Tabsize", [] { return std::to_string(pasProjGetTabsize()); }, "8"},
      {"HtmlSplit", [] { return std::to_string(flagS(pasProjGetHtmlSplit)); }, "1250"},
      {"Version", [] { return textS(pasProjGetVersion); }, "1 \"1.2.4\""},
      {"Filter", [] { return textS(pasProjGetFilter); }, "1 \"Files\""},
      {"Defines", [] { return listL(pasProjGetDefines); }, "1 null"},
  });
  int value = -1, missing = -1;
  EXPECT_EQ(pasProjGetNestedComments(&value, &missing), 1);
  // The tens digit is the value and the units digit the missing flag: 1 is "value 0, missing", and
  // 10 after the write is "value 1, stored".
  EXPECT_EQ(value * 10 + missing, 1);
  pasProjSetNestedComments(1);
  EXPECT_EQ(pasProjGetNestedComments(&value, &missing), 0);
  EXPECT_EQ(value * 10 + missing, 10);
}

TEST_F(PascalSettings, ReportTable) {
  const char **titles = nullptr;
  int *flags = nullptr;
  int count = 0;
  pasProjGetReports(&titles, &flags, &count);
  ASSERT_EQ(count, 22);
  for (int i = 0; i < count; i++) EXPECT_EQ(flags[i], 1) << titles[i];
  // The position is part of the check, so inserting a title before this one breaks it.
  EXPECT_STREQ(titles[10], "Uses/Inherits Tree");
  int flag = -5;
  pasProjGetReportEnabled("Unknown", &flag);
  EXPECT_EQ(flag, -5);
  // This title contains "Uses/Inherits Tree", the title of another row, so a report has to be
  // found by its whole name.
  pasProjSetReportEnabled("Simple Uses/Inherits Tree", 0);
  pasProjGetReportEnabled("Simple Uses/Inherits Tree", &flag);
  EXPECT_EQ(flag, 0);
}

TEST_F(PascalSettings, PredeclaredNamesFileByDialect) {
  const std::string folder = kHome + "/conf/qorvex/pascal/";
  pasProjSetLanguage(1);
  EXPECT_EQ(predeclareds(), "1 \"" + folder + "predeclared.txt\"");
  // Dialect 1 has its own file; the other values tried here share the Delphi one.
  for (int dialect : {2, 3, 7}) {
    pasProjSetLanguage(dialect);
    EXPECT_EQ(predeclareds(), "1 \"" + folder + "predeclareddelphi.txt\"") << dialect;
  }
  // An explicit path takes precedence over the dialect and is returned as given, although the test
  // creates no such file.
  pasProjSetPredeclaredsFile("/mine.txt");
  EXPECT_EQ(predeclareds(), "0 \"/mine.txt\"");
}

TEST(PascalDatabase, CreateStoresThePlatformDefines) {
  projectTestStart();
  TempDir temp;
  const std::string db = temp.at("p.qdb");
  ASSERT_EQ(pasProjDbCreate(db.c_str()), QDB_OK);
  ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
  // Status 0 shows that the defines are stored by creation; the empty project above answers "1
  // null".
  EXPECT_EQ(listL(pasProjGetDefines), "0 LINUX,CPU386");
  qdbDbClose();
  qdb_pProjectRelease();
}

TEST_F(PascalMultiSettings, MultiLanguageForms) {
  EXPECT_EQ(pasProjGetLanguage(), 2);
  pasProjSetLanguage(1);
  EXPECT_EQ(pasProjGetLanguage(), 2);  // the setter stores nothing here
  pasProjDefineAdd("X");
  EXPECT_EQ(listL(pasProjGetDefines), "0 X");
  pasProjIncludepathAdd("inc");
  // Duplicates are kept, as the list read below shows.
  pasProjIncludepathAdd("inc");
  EXPECT_EQ(listL(pasProjGetIncludePaths), "0 inc,inc");
}

TEST_F(PascalSettings, ToolChainSourceFolderOnPath) {
  // "Borland/BDS" stands in an entry without "/bin"; a later entry holds "Borland/Delphi" and then "/Bin".
  const std::string bds = temp.at("Borland/BDS/4.0");
  const std::string delphi = temp.at("Borland/Delphi7");
  fs::create_directories(bds + "/source/win32");
  fs::create_directories(delphi + "/source");
  fs::create_directories(delphi + "/Bin");
  {
    // The BDS entry lacks "/bin" and is passed over although its source folder exists, so the
    // later Delphi entry wins.
    ScopedEnv path("PATH", "/usr/bin:" + bds + ":" + delphi + "/Bin");
    EXPECT_EQ(sourceFolders(), delphi + "/source");
  }
  {
    // Now both entries qualify and the first on PATH wins. BDS yields source/win32, Delphi plain
    // source.
    ScopedEnv path("PATH", bds + "/bin:" + delphi + "/Bin");
    EXPECT_EQ(sourceFolders(), bds + "/source/win32");
  }
  {
    ScopedEnv path("PATH", "/usr/bin:" + temp.at("Borland/Delphi9") + "/bin");  // no such source folder
    // The entry's text matches but its source folder does not exist, so the list is empty rather
    // than null.
    EXPECT_EQ(sourceFolders(), "");
  }
}

}  // namespace
