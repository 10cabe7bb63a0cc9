// Fortran project settings: defaults of an empty project, the report table,
// the source form, version, display case and intrinsics file in both stores,
// the include search/replace pairs, and the lexer reading a file's form.
#include "project/fortran_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/zothome.h"
#include "project/settings.h"
#include "qdb/index/db.h"
#include "qdb/store/language.h"
#include "qdb/index/lexer.h"
#include "qdb/store/status.h"
#include "tests/base/test_support.h"
#include "tests/project/key_checks.h"
#include "tests/project/settings_fixture.h"
#include "tests/qdb/db_fixture.h"

namespace {

// The intrinsics paths expected by IntrinsicsFileByVersion start with this folder, so the fixture
// and that test must use the same text.
const std::string kHome = QORVEX_TEST_FIXTURES "/home";

class FortranSettings : public ProjectDb {
 protected:
  explicit FortranSettings(int code = 6, uint32_t mask = 0) : ProjectDb(code, "db/ftn.qdb", mask) {}
  void SetUp() override {
    // The home folder is set before the base SetUp runs, so it is already in place for whatever
    // that step reads.
    zothomeSet(kHome.c_str());
    ProjectDb::SetUp();
  }
};
class FortranMultiSettings : public FortranSettings {
 protected:
  // Code 0 with a mask of two languages gives a multi-language project. The same ftnProj calls
  // then work on named text settings such as Fortran_Format instead of numbered bytes.
  FortranMultiSettings() : FortranSettings(0, QDB_LANG_FORTRAN | QDB_LANG_C) {}
};

// These wrappers give flagS a function of one int pointer. It folds status and value into one
// number, status times 1000 plus value: 1002 is status 1 (a default) with value 2, and a plain 3
// is status 0 (stored) with value 3.
int projectFormat(int *form) { return ftnProjGetFormat(form); }
int displayCase(int *value) { return ftnProjGetDisplayCase(value); }
int ignorePaths(int *value) { return ftnProjGetIncludeIgnorePaths(value); }

// Status, form and stored flag of a file's form in one text.
std::string fileFormat(const char *file) {
  // The -9 is no valid answer, so it shows up in the text when the call leaves the caller's
  // variable alone, as in "1 -9 0".
  int form = -9, stored = -9;
  const int status = ftnProjGetFileFormat(file, &form, &stored);
  return std::to_string(status) + " " + std::to_string(form) + " " + std::to_string(stored);
}

// The text is the count, a space and the pairs as search=replace joined by commas. An empty list
// therefore ends in the space: "0 ".
std::string pairs() {
  const char **searches = nullptr, **replaces = nullptr;
  int count = -1;
  ftnProjGetIncludeReplaces(&searches, &replaces, &count);
  std::string s;
  for (int i = 0; i < count; i++) s.append(i ? "," : "").append(searches[i]).append("=").append(replaces[i]);
  return std::to_string(count) + " " + s;
}

TEST_F(FortranSettings, DefaultsOfAnEmptyProject) {
  const std::string file = temp.at("db/a.f");
  expectRows({
      {"Format", [] { return std::to_string(flagS(projectFormat)); }, "1002"},
      {"file form", [&] { return fileFormat(file.c_str()); }, "1 2 0"},
      {"TruncateColumn", [] { return std::to_string(flagS(ftnProjGetTruncateColumn)); }, "1072"},
      {"Tabsize", [] { return std::to_string(ftnProjGetTabsize()); }, "8"},
      {"Filter", [] { return textS(ftnProjGetFilter); }, "1 \"Files\""},
      {"Version", [] { return textS(ftnProjGetVersion); }, "1 \"1.2.4\""},
      {"HtmlSplit", [] { return std::to_string(flagS(ftnProjGetHtmlSplit)); }, "1250"},
      {"DisplayCase", [] { return std::to_string(flagS(displayCase)); }, "1001"},
      {"IncludeIgnorePaths", [] { return std::to_string(flagS(ignorePaths)); }, "1001"},
      {"RepProfiles", [] { return std::to_string(flagS(ftnProjGetRepProfiles)); }, "1000"},
      {"Language", [] { return std::to_string(ftnProjGetLanguage(nullptr)); }, "2"},
  });
  const char **titles = nullptr;
  int *flags = nullptr;
  int count = 0;
  ftnProjGetReports(&titles, &flags, &count);
  ASSERT_EQ(count, 17);
  for (int i = 0; i < count; i++) EXPECT_EQ(flags[i], 1) << titles[i];
  // The title has no row in the table, so the call leaves the preset -5 in place instead of
  // writing 0 or 1.
  int flag = -5;
  ftnProjGetReportEnabled("Includes", &flag);
  EXPECT_EQ(flag, -5);
}

TEST_F(FortranSettings, IntrinsicsFileByVersion) {
  const char *name = nullptr;
  // The return value is non-null while the name is built from the home folder and the language
  // version, and null once a file has been set.
  EXPECT_NE(ftnProjGetIntrinsicsfilename(&name), nullptr);
  EXPECT_EQ(std::string(name), kHome + "/conf/qorvex/fortran/intrinsics90.txt");
  // Version 2, the default here, gave intrinsics90.txt above. Versions 1 and 3 have their own
  // files, and a number beyond them, such as 9, gets the file of version 3.
  for (const auto &[version, file] : std::vector<std::pair<int, const char *>>{
           {1, "intrinsics77.txt"}, {3, "intrinsics95.txt"}, {9, "intrinsics95.txt"}}) {
    ftnProjSetLanguage(version);
    ftnProjGetIntrinsicsfilename(&name);
    EXPECT_EQ(std::string(name), kHome + "/conf/qorvex/fortran/" + file) << version;
  }
  // A file set by the user wins over the version and comes back exactly as given, with no folder
  // put in front.
  ftnProjSetIntrinsicsFile("mine.txt");
  EXPECT_EQ(ftnProjGetIntrinsicsfilename(&name), nullptr);
  EXPECT_STREQ(name, "mine.txt");
}

TEST_F(FortranSettings, FormsStoredAsBytes) {
  ftnProjSetFormat(7);
  int byte = -1;
  // The first 7 is the number of the setting and the 7 expected below is the form. The
  // single-language store keeps the form as given, without checking it.
  EXPECT_EQ(qdb_pGetByte(7, "Format", nullptr, &byte), 0);
  EXPECT_EQ(byte, 7);
  const std::string file = temp.at("db/a.f");
  ftnProjSourceAdd(file.c_str());
  // With a form of its own the file answers status 0, form 0, stored 1. Without one it would
  // answer the default "1 2 0".
  ftnProjSetFileFormat(file.c_str(), 0);
  EXPECT_EQ(fileFormat(file.c_str()), "0 0 1");
}

TEST_F(FortranSettings, IncludePairsReplaceBySearchTextWithoutCase) {
  ftnProjIncludeReplaceAdd("INC", "/usr/inc");
  ftnProjIncludeReplaceAdd("lib", "/usr/lib");
  // "inc" equals the stored "INC" apart from case, so no third pair is added. The first pair keeps
  // its place and its spelling and only its replacement changes to /opt/inc.
  ftnProjIncludeReplaceAdd("inc", "/opt/inc");
  EXPECT_EQ(pairs(), "2 INC=/opt/inc,lib=/usr/lib");
  // A shorter stored search list gives only the pairs both lists hold.
  const char *searches[] = {"A", nullptr};
  // Number 65 holds the search texts alone. The replacements still are /opt/inc and /usr/lib, and
  // pairs are formed by position, so A gets /opt/inc and /usr/lib is left out.
  qdb_pSetStringList(65, "IncludeSearches", nullptr, searches, 1);
  EXPECT_EQ(pairs(), "1 A=/opt/inc");
}

TEST_F(FortranMultiSettings, MultiLanguageForms) {
  EXPECT_EQ(flagS(projectFormat), 1002);
  // Here the form is stored as a word: 7 is written as "Auto".
  ftnProjSetFormat(7);
  const char *text = nullptr;
  EXPECT_EQ(qdb_pGetString(-1, "Fortran_Format", nullptr, &text), 0);
  EXPECT_STREQ(text, "Auto");
  ftnProjIncludeReplaceAdd("INC", "/usr/inc");
  // Include pairs are not kept in a multi-language project: the add above leaves the list empty.
  EXPECT_EQ(pairs(), "0 ");
  EXPECT_EQ(flagS(ignorePaths), 1);
  const char *names[] = {"Original", "Upper", "Lower", "First", "Mixed", "odd"};
  // The five known words map to 1 to 5 in this order, so "Lower" at index 2 reads as 3. An unknown
  // word reads as 1, still with status 0.
  for (int i = 0; i < 6; i++) {
    qdb_pSetString(48, "DisplayCase", nullptr, names[i]);
    EXPECT_EQ(flagS(displayCase), i < 5 ? i + 1 : 1) << names[i];
  }
  ftnProjSetDisplayCase(3);
  EXPECT_EQ(flagS(displayCase), 3);
  // A file's form: the project's value when the file has none; an unknown text leaves the caller's form.
  const std::string file = temp.at("db/a.f");
  qdb_pSetString(-1, "Fortran_Format", nullptr, "Fixed");
  EXPECT_EQ(fileFormat(file.c_str()), "0 0 1");
  // With an unknown word the status is 1 and the stored flag 0, and the form keeps the -9 that
  // fileFormat put there.
  qdb_pSetString(-1, "Fortran_Format", nullptr, "Sideways");
  EXPECT_EQ(fileFormat(file.c_str()), "1 -9 0");
  ftnProjDefineAdd("D");
  ftnProjIncludeAdd("/inc");
  EXPECT_EQ(listL(ftnProjGetDefines), "0 D");
  EXPECT_EQ(listL(ftnProjGetIncludes), "0 /inc");
  ftnProjSetLanguage(3);
  EXPECT_EQ(ftnProjGetLanguage(nullptr), 3);
}

// The lexer of a Fortran file reads its form and truncate column from the project; a file without a
// known stored form is not lexed.
TEST(FortranLexerSettings, TheLexerTakesTheFileForm) {
  DbFixture db(QDB_CODE_FORTRAN90);
  // The statement takes 11 characters and the 29 spaces fill the line up to column 40, the
  // truncate column set below. TAIL is thus the first text beyond it.
  const std::string line = "      X = 1" + std::string(29, ' ') + "TAIL\n";  // TAIL from the 41st character
  for (const char *name : {"fixed.f", "none.f", "odd.f"}) writeFile(db.path(name), line);
  db.begin();
  for (const char *name : {"fixed.f", "none.f", "odd.f"}) {
    db.file(name, "Fortran File");
    db.endFile();
  }
  db.end();
  // Form 0 makes columns count, and 40 is the last column that holds code. none.f gets no form at
  // all and odd.f gets a number that is no known form.
  ftnProjSetFileFormat(db.path("fixed.f").c_str(), 0);
  ftnProjSetFileTruncateColumn(db.path("fixed.f").c_str(), 40);
  ftnProjSetFileFormat(db.path("odd.f").c_str(), 7);

  QdbLexer *lexer = nullptr;
  ASSERT_EQ(qdbLexerNew(dbEntity("fixed.f"), 0, &lexer, 8, 0), QDB_OK);
  // Stays -1 when no lexeme contains TAIL, so text dropped by the lexer is told apart from text
  // lexed as something else.
  int tailToken = -1;
  for (SourceLexeme *l = qdbLexerFirst(lexer); l; l = qdbLexemeNext(l))
    if (const char *text = qdbLexemeText(l); text && strstr(text, "TAIL")) tailToken = qdbLexemeToken(l);
  // Text beyond the truncate column is kept as a comment rather than lexed as code or dropped.
  EXPECT_EQ(tailToken, LEXER_COMMENT);
  qdbLexerDelete(lexer);
  for (const char *name : {"none.f", "odd.f"}) {
    lexer = nullptr;
    EXPECT_EQ(qdbLexerNew(dbEntity(name), 0, &lexer, 8, 0), QDB_LEXER_UNSUPPORTED_LANGUAGE) << name;
    // EXPECT_EQ does not stop the test, so a lexer handed out against the expectation still has to
    // be deleted here.
    if (lexer) qdbLexerDelete(lexer);
  }
}

}  // namespace
