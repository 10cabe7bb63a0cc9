// Ada project settings: defaults of an empty project, the key table, the keys
// with rules of their own, the multi-language forms, and the predefined
// library "Standard" taken from the fixture install home beside the tests.
#include "project/ada_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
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
const std::string kAda83 = kHome + "/conf/qorvex/ada/ada83/";
const std::string kAda95 = kHome + "/conf/qorvex/ada/ada95/";

// Keeps two of the five columns of a key's row, in the order key, number. The trailing comma lets
// the expanded rows stand directly as the array's initialisers.
#define ADA_TEST_ROW(form, Name, number, key, fallback) cProjKeyRow{key, number},
const cProjKeyRow kKeyRows[] = {ADA_PROJ_KEYS(ADA_TEST_ROW)};

class AdaSettings : public ProjectDb {
 protected:
  // The defaults describe a project of one language: code 2 with an empty mask. The derived
  // fixtures change only these arguments, and the code decides what adaProjGetLanguage reports: 2
  // gives 2, 1 gives 1 and 3 gives 0.
  explicit AdaSettings(int code = 2, uint32_t mask = 0) : ProjectDb(code, "db/ada.qdb", mask) {}
  void SetUp() override {
    // Set first, so that the base's set-up already runs with the fixture home in place.
    zothomeSet(kHome.c_str());
    ProjectDb::SetUp();
  }
};

class Ada83Settings : public AdaSettings {
 protected:
  Ada83Settings() : AdaSettings(1) {}
};
class OtherLanguageSettings : public AdaSettings {
 protected:
  OtherLanguageSettings() : AdaSettings(3) {}
};
// Code 0 with a mask of two languages makes the project multi-language, where settings follow the
// rules checked in MultiLanguageForms.
class AdaMultiSettings : public AdaSettings {
 protected:
  AdaMultiSettings() : AdaSettings(0, QDB_LANG_ADA | QDB_LANG_C) {}
};

std::string standardDir() {
  const char *dir = nullptr;
  // The call is a statement of its own because C++ leaves the evaluation order of arguments open:
  // nested in withStatus, shown(dir) could read the pointer before the call fills it. The status
  // is 1 for a default folder and 0 once one is stored.
  const int status = adaProjGetStandardDir(&dir);
  return withStatus(status, shown(dir));
}

// The sources as "name:library" in a sorted text.
std::string sourcesWithLibraries() {
  const char **names = nullptr;
  const int n = adaProjGetSources(&names, nullptr, 1);
  // The set sorts the entries, so the text does not depend on the order of the project's list.
  // Entries of the same file name and library collapse into one, since the folder part is dropped.
  // A file without a library shows as "-", and a project without sources gives an empty text.
  std::set<std::string> all;
  for (int i = 0; i < n; i++) {
    const char *library = adaProjGetFileLibrary(names[i], nullptr);
    all.insert(fs::path(names[i]).filename().string() + ":" + (library ? library : "-"));
  }
  std::string text;
  for (const std::string &s : all) text += (text.empty() ? "" : ",") + s;
  return text;
}

int getMaxInv(int *value) { return adaProjGetRepMaxInvSubtrees(value); }
int getCommentCollect(int *mode) { return adaProjGetCommentCollect(mode); }
int getDisplayCase(int *value) { return adaProjGetDisplayCase(value); }

TEST_F(AdaSettings, DefaultsOfAnEmptyProject) {
  // The flagS numbers read as the status times 1000 plus the value: "1250" is a default (status 1)
  // of 250, while a stored 7 reads as plain 7. The text and list rows put the same status in
  // front, so "1 null" is a default without a value.
  expectRows({
      {"Html", [] { return std::to_string(flagS(adaProjGetHtml)); }, "1000"},
      {"Report", [] { return std::to_string(flagS(adaProjGetReport)); }, "1001"},
      {"HtmlSplit", [] { return std::to_string(flagS(adaProjGetHtmlSplit)); }, "1250"},
      {"PreprocKind", [] { return std::to_string(flagS(adaProjGetPreprocKind)); }, "1002"},
      {"Tabsize", [] { return std::to_string(adaProjGetTabsize()); }, "8"},
      {"Version", [] { return textS(adaProjGetVersion); }, "1 \"1.2.4\""},
      {"Filter", [] { return textS(adaProjGetFilter); }, "1 \"Files\""},
      {"HtmlDir", [] { return textS(adaProjGetHtmlDir); }, "1 null"},
      {"Defines", [] { return listL(adaProjGetDefines); }, "1 null"},
      {"comment mode", [] { return std::to_string(flagS(getCommentCollect)); }, "1002"},
      {"DisplayCase", [] { return std::to_string(flagS(getDisplayCase)); }, "1000"},
      {"RepMaxInvSubtrees", [] { return std::to_string(flagS(getMaxInv)); }, "1001"},
      {"comments metric", [] { return std::to_string(adaProjGetAssociatedCommentsCountMetric()); }, "0"},
      {"language", [] { return std::to_string(adaProjGetLanguage(nullptr)); }, "2"},
  });
  // The repeat setting moves the default of the maximum from 1 to 100, still with status 1. A
  // stored maximum then wins over that default, although the repeat setting stays on.
  adaProjSetRepRepeatInvSubtrees(1);
  EXPECT_EQ(flagS(getMaxInv), 1100);
  adaProjSetRepMaxInvSubtrees(7);
  EXPECT_EQ(flagS(getMaxInv), 7);
}

TEST_F(AdaSettings, ReportTable) {
  const char **titles = nullptr;
  int *flags = nullptr;
  int count = 0;
  adaProjGetReports(&titles, &flags, &count);
  ASSERT_EQ(count, 21);
  for (int i = 0; i < count; i++) EXPECT_EQ(flags[i], 1) << titles[i];
  EXPECT_STREQ(titles[13], "Project Metrics");
  // The titles end with a null after the last one, so the array holds count + 1 entries.
  EXPECT_EQ(titles[count], nullptr);

  adaProjSetReportEnabled("Renames Report", 0);
  // An unknown title must not add a report: reading it back below still finds nothing.
  adaProjSetReportEnabled("No Such Report", 0);
  struct Case {
    const char *title;
    int expected;
  };
  for (const Case &c : std::vector<Case>{{"Renames Report", 0}, {"With Tree", 1}, {"renames report", -5},
                                         {"No Such Report", -5}, {nullptr, -5}}) {
    // The getter leaves the flag untouched when no report has the title, so -5 surviving means
    // "not found". That holds for a null title and for one that differs only in case. The flag is
    // set anew in each pass so that no earlier result carries over.
    int flag = -5;
    adaProjGetReportEnabled(c.title, &flag);
    EXPECT_EQ(flag, c.expected) << shown(c.title);
  }
}

TEST(AdaKeyTable, NumbersAndUnusedOnes) {
  const int count = int(sizeof kKeyRows / sizeof kKeyRows[0]);
  expectKeyRows(kKeyRows, count,
                {{"Dirdisabled", 7}, {"Html", 9}, {"Ada_LinkParams", 73}, {"Ada_AssociatedCommentsCountMetric", 95},
                 {"ExportMetricsFuncFilenames", 95}, {"RepRedundantWithsUnneeded", 97}});
  std::set<int> used;
  for (const cProjKeyRow &row : kKeyRows) used.insert(row.number);
  // Reports take their numbers from the same range as the keys, so a number counts as unused only
  // if neither table has it. A null title ends the report table.
  for (const ReportRow *row = adaProjReportTable; row->title; row++) used.insert(row->number);
  for (int unused : {1, 2, 3, 4, 5, 6, 38, 44, 46}) EXPECT_FALSE(used.count(unused)) << unused;
}

// Both keys have number 95, and in a project of one language the number picks the stored byte, so
// a write under either name shows under the other.
TEST_F(AdaSettings, SharedNumberReadsOneByte) {
  adaProjSetExportMetricsFuncFilenames(1);
  EXPECT_EQ(adaProjGetAssociatedCommentsCountMetric(), 1);
  adaProjSetAssociatedCommentsCountMetric(0);
  EXPECT_EQ(flagS(adaProjGetExportMetricsFuncFilenames), 0);
}

TEST_F(AdaSettings, ValuesSurviveAWrite) {
  adaProjSetDisplayCase(3);
  adaProjSetCommentCollect(1);
  adaProjDefineAdd("A=1");
  adaProjDefineAdd("B");
  const char *decl[] = {"p", "q"};
  const std::string file = temp.at("db/a.adb");
  adaProjSourceAdd(file.c_str(), nullptr);
  adaProjSetParseDeclaresEntities(file.c_str(), decl, 2);
  writeAndReopen();
  EXPECT_EQ(flagS(getDisplayCase), 3);
  EXPECT_EQ(flagS(getCommentCollect), 1);
  EXPECT_EQ(listL(adaProjGetDefines), "0 A=1,B");
  const char **list = nullptr;
  // Starting at -1 shows that the first call really fills both. The second call must then bring
  // them from 2 and 1 down to 0, as no renamed entities were stored for the file.
  int n = -1, found = -1;
  adaProjGetParseDeclaresEntities(file.c_str(), &list, &n, &found);
  EXPECT_EQ(withStatus(found, joined(list, n)), "1 p,q");
  adaProjGetParseRenamedEntities(file.c_str(), &list, &n, &found);
  EXPECT_EQ(withStatus(found, std::to_string(n)), "0 0");
}

TEST_F(AdaSettings, StandardFolderDefaults) {
  EXPECT_EQ(standardDir(), "1 \"" + kAda95 + "\"");
  EXPECT_EQ(adaProjStandardDirIsDefault(), 1);
  // A stored folder comes back exactly as given, with no slash added, whereas the default folders
  // end in one.
  adaProjSetStandardDir("/elsewhere");
  EXPECT_EQ(standardDir(), "0 \"/elsewhere\"");
  EXPECT_EQ(adaProjStandardDirIsDefault(), 0);
}

TEST_F(Ada83Settings, StandardFolderOfAda83) {
  EXPECT_EQ(adaProjGetLanguage(nullptr), 1);
  EXPECT_EQ(standardDir(), "1 \"" + kAda83 + "\"");
}

// A language code that is neither 1 nor 2 reads as language 0 and falls back to the ada95 folder.
TEST_F(OtherLanguageSettings, StandardFolderOfAnotherLanguage) {
  EXPECT_EQ(adaProjGetLanguage(nullptr), 0);
  EXPECT_EQ(standardDir(), "1 \"" + kAda95 + "\"");
}

TEST(AdaDatabase, CreateAddsThePredefinedLibrary) {
  projectTestStart();
  zothomeSet(kHome.c_str());
  TempDir temp;
  struct Case {
    const char *directory;
    int version;
    const char *storedDir;  // "default" when none is stored
  };
  // Both cases create version 2, so the ada83 folder can only come from the argument and not from
  // the version's default.
  for (const Case &c : std::vector<Case>{{nullptr, 2, "default"}, {"ada83", 2, "ada83"}}) {
    const std::string path = temp.at(std::string("db") + std::to_string(c.version) + shown(c.directory) + ".qdb");
    // No slash at the end: filename() of a path ending in a slash is empty, and the check of the
    // stored folder below needs "ada83".
    const std::string folder = c.directory ? kHome + "/conf/qorvex/ada/" + c.directory : "";
    ASSERT_EQ(adaProjDbCreate(path.c_str(), c.version, c.directory ? folder.c_str() : nullptr), QDB_OK);
    ASSERT_EQ(qdbDbOpen(path.c_str()), QDB_OK);
    EXPECT_EQ(sourcesWithLibraries(), "alpha.ads:Standard,beta.ads:Standard") << shown(c.directory);
    const char *dir = nullptr;
    adaProjGetStandardDir(&dir);
    EXPECT_EQ(adaProjStandardDirIsDefault() ? std::string("default") : fs::path(dir).filename().string(),
              c.storedDir);
    // Right after creation the library is in step: nothing is replaced.
    const std::string listed = sourcesWithLibraries();
    adaProjStandardFilesUpdate();
    EXPECT_EQ(sourcesWithLibraries(), listed);
    qdbDbClose();
    qdb_pProjectRelease();
  }
}

TEST_F(AdaSettings, ReplaceKeepsOtherLibraries) {
  adaProjSourceAdd(temp.at("db/mine.adb").c_str(), nullptr);
  adaProjSourceAdd(temp.at("db/old.ads").c_str(), "standard");
  adaProjSourceAdd(temp.at("db/lib.ads").c_str(), "Other");
  EXPECT_EQ(sourcesWithLibraries(), "lib.ads:Other,mine.adb:-,old.ads:standard");
  // Null stands for the project's own standard folder. Only old.ads goes, as its library matches
  // despite the lower case; files of another library or of none stay.
  adaProjStandardFilesReplace(nullptr);
  // The database keeps a library under the first spelling it was given; names compare without case.
  EXPECT_EQ(sourcesWithLibraries(), "alpha.ads:standard,beta.ads:standard,lib.ads:Other,mine.adb:-");
}

TEST_F(Ada83Settings, ChangeOfVersionFollowsTheNewDefault) {
  adaProjStandardFilesAdd(kAda83.c_str());
  // Adding the files stores their folder, so it no longer counts as the default even though it is
  // the very folder an Ada 83 project defaults to.
  EXPECT_EQ(adaProjStandardDirIsDefault(), 0);
  adaProjSetLanguage(2);
  EXPECT_EQ(adaProjStandardDirIsDefault(), 0);
  // The change of version clears the folder but leaves the setting stored: status 0 with a null
  // value, hence not the default either. The update below then settles on the folder of the new
  // version.
  EXPECT_EQ(standardDir(), "0 null");
  adaProjStandardFilesUpdate();
  char *folder = adaProjStandardFilesDir();
  ASSERT_NE(folder, nullptr);
  // This folder comes without the final slash that kAda95 has. The caller owns the text and frees
  // it.
  EXPECT_EQ(std::string(folder) + "/", kAda95);
  free(folder);
  // The ada83 and ada95 folders hold files of the same two names, so it is the folder compared
  // above that tells the versions apart.
  EXPECT_EQ(sourcesWithLibraries(), "alpha.ads:Standard,beta.ads:Standard");
}

TEST_F(AdaSettings, LibraryFilesOnDisk) {
  EXPECT_EQ(adaProjStandardFilesExist(), 1);
  const std::string copy = temp.at("std");
  // Creates the folder itself along with a subfolder, which must not turn up among the sources.
  fs::create_directories(copy + "/sub");
  writeFile(copy + "/a.ads", "package A is end A;\n");
  writeFile(copy + "/b.ads", "package B is end B;\n");
  adaProjStandardFilesAdd(copy.c_str());
  EXPECT_EQ(sourcesWithLibraries(), "a.ads:Standard,b.ads:Standard");
  EXPECT_EQ(adaProjStandardFilesExist(), 1);
  fs::remove(copy + "/b.ads");
  // One listed library file missing from disk is enough for 0; a.ads is still there.
  EXPECT_EQ(adaProjStandardFilesExist(), 0);
}

TEST_F(AdaSettings, UnreadableFolderAddsNothing) {
  EXPECT_EQ(adaProjStandardFilesAdd(temp.at("missing").c_str()), 0);
  EXPECT_EQ(sourcesWithLibraries(), "");
  adaproj_SetStandardLibrary();  // names files the project does not have: nothing added
  EXPECT_EQ(sourcesWithLibraries(), "");
}

TEST_F(AdaMultiSettings, MultiLanguageForms) {
  EXPECT_EQ(adaProjGetLanguage(nullptr), 1);
  adaProjSetLanguage(2);
  EXPECT_EQ(adaProjGetLanguage(nullptr), 2);
  // 9 is no known case, and it is stored as the text "Original". Here the value is kept as text
  // under its key's name.
  adaProjSetDisplayCase(9);
  const char *text = nullptr;
  EXPECT_EQ(qdb_pGetString(57, "DisplayCase", nullptr, &text), 0);
  EXPECT_STREQ(text, "Original");
  adaProjSetDisplayCase(2);
  EXPECT_EQ(flagS(getDisplayCase), 2);
  adaProjSetExportMetricsFuncFilenames(1);
  // Unlike in a project of one language, the two keys that share number 95 are separate here, so
  // setting one leaves the other at 0.
  EXPECT_EQ(adaProjGetAssociatedCommentsCountMetric(), 0);
  adaProjDefineAdd("X");
  EXPECT_EQ(listL(adaProjGetDefines), "0 X");
}

}  // namespace
