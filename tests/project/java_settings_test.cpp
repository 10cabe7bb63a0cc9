// Java project settings: defaults of an empty project, the key and report
// tables, the comment mode in both stores, sources without library files, and
// the class path of an installation found on PATH.
#include "project/java_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

// Turns each row of JAVA_PROJ_KEYS into its key and number and drops the rest, so the checks run
// over the table the settings themselves use.
#define JAVA_TEST_ROW(form, Name, number, key, fallback) cProjKeyRow{key, number},
const cProjKeyRow kKeyRows[] = {JAVA_PROJ_KEYS(JAVA_TEST_ROW)};

class JavaSettings : public ProjectDb {
 protected:
  // A mask of 0 gives a single-language Java project with code 8.
  explicit JavaSettings(uint32_t mask = 0) : ProjectDb(8, "db/java.qdb", mask) {}
};
class JavaMultiSettings : public JavaSettings {
 protected:
  // The code stays 8 and the mask of two languages alone makes the project multi-language. The
  // tests see this in the answers: an unset comment mode is 1000 here and 1001 in the
  // single-language project.
  JavaMultiSettings() : JavaSettings(QDB_LANG_JAVA | QDB_LANG_C) {}
};

int commentMode(int *mode) { return javaProjGetCommentCollect(mode); }

// The text is the status, a space and the entries joined by commas: "1 null" when no class path is
// stored, "0 /a.jar,/a.jar" for two entries.
std::string classpath() { return listL(javaProjGetClasspath); }

// An installation folder below the temporary folder with the given files in it.
std::string installation(const TempDir &temp, const std::string &name, const std::vector<std::string> &files) {
  const std::string folder = temp.at(name);
  // The bin folder is always made, since an installation is found through its bin entry on PATH.
  fs::create_directories(folder + "/bin");
  for (const std::string &file : files) {
    // A name such as jre/lib/rt.jar needs its folders before the file can be written. The files
    // are empty because only their presence counts.
    fs::create_directories(fs::path(folder + "/" + file).parent_path());
    writeFile(folder + "/" + file, "");
  }
  return folder;
}

TEST_F(JavaSettings, DefaultsOfAnEmptyProject) {
  // Rows of 1000 and more come from flagS as status 1 times 1000 plus the default: 1250 is the
  // default 250 and 1000 the default 0.
  expectRows({
      {"HtmlSplit", [] { return std::to_string(flagS(javaProjGetHtmlSplit)); }, "1250"},
      {"Tabsize", [] { return std::to_string(javaProjGetTabsize()); }, "8"},
      {"Version", [] { return textS(javaProjGetVersion); }, "1 \"1.2.4\""},
      {"Filter", [] { return textS(javaProjGetFilter); }, "1 \"Files\""},
      {"comment mode", [] { return std::to_string(flagS(commentMode)); }, "1001"},
      {"Html", [] { return std::to_string(flagS(javaProjGetHtml)); }, "1000"},
      {"LanguageVersion", [] { return std::to_string(flagS(javaProjGetLanguageVersion)); }, "1001"},
      {"Classpath", [] { return classpath(); }, "1 null"},
      {"comments metric", [] { return std::to_string(javaProjGetAssociatedCommentsCountMetric()); }, "0"},
      {"SearchCriteria", [] { return std::to_string(javaProjGetSearchCriteria(nullptr)); }, "0"},
  });
}

TEST_F(JavaSettings, ReportTable) {
  const char **titles = nullptr;
  int *flags = nullptr;
  int count = 0;
  javaProjGetReports(&titles, &flags, &count);
  ASSERT_EQ(count, 18);
  for (int i = 0; i < count; i++) EXPECT_EQ(flags[i], 1) << titles[i];
  EXPECT_STREQ(titles[5], "Class Extend Tree");
  javaProjSetReportEnabled("Import", 0);
  // Turning off one report leaves the others on. Titles are compared with case, so "import" is as
  // unknown as "No Such Report", and both leave the preset -5.
  for (const auto &[title, expected] : std::vector<std::pair<const char *, int>>{
           {"Import", 0}, {"Unused Methods", 1}, {"import", -5}, {"No Such Report", -5}}) {
    int flag = -5;
    javaProjGetReportEnabled(title, &flag);
    EXPECT_EQ(flag, expected) << title;
  }
}

TEST(JavaKeyTable, Numbers) {
  // The row count is computed from the array, so it follows the key table when rows are added.
  expectKeyRows(kKeyRows, int(sizeof kKeyRows / sizeof kKeyRows[0]),
                {{"Java_AssociatedCommentsCountMetric", 77}, {"Java_Classpath", 57}, {"Textfile", 21},
                 {"WildcardExclude", 50}, {"DirDisabled", 5}});
}

TEST_F(JavaSettings, ValuesSurviveAWrite) {
  javaProjSetCommentCollect(2);
  javaProjClasspathAdd("/a.jar");
  javaProjClasspathAdd("/a.jar");  // no test for repeats
  javaProjSetTabsize(4);
  writeAndReopen();
  EXPECT_EQ(flagS(commentMode), 2);
  EXPECT_EQ(classpath(), "0 /a.jar,/a.jar");
  EXPECT_EQ(javaProjGetTabsize(), 4);
}

TEST_F(JavaMultiSettings, CommentModeFollowsCommentCollectAndStyle) {
  // With nothing stored the multi-language mode is 0 with status 1.
  EXPECT_EQ(flagS(commentMode), 1000);
  struct Case {
    const char *collect;
    const char *style;
    int expected;
  };
  // CommentCollect decides first: "0" gives 0 whatever the style is. When it is "1", the style
  // "after" in any case gives 2, and any other or missing style gives 1.
  for (const Case &c : std::vector<Case>{{"1", "AFTER", 2}, {"1", "before", 1}, {"1", "other", 1},
                                         {"1", nullptr, 1}, {"0", "after", 0}}) {
    qdb_pSetString(-1, "CommentCollect", nullptr, c.collect);
    qdb_pSetString(-1, "CommentStyle", nullptr, c.style);
    EXPECT_EQ(flagS(commentMode), c.expected) << c.collect << " " << shown(c.style);
  }
  javaProjSetCommentCollect(2);
  const char *style = nullptr;
  qdb_pGetString(-1, "CommentStyle", nullptr, &style);
  EXPECT_STREQ(style, "after");
}

TEST_F(JavaSettings, SourcesLeaveOutLibraryFilesUnlessKept) {
  const std::string mine = temp.at("db/Mine.java"), lib = temp.at("db/Lib.java");
  javaProjSourceAdd(mine.c_str(), nullptr);
  // A source with a library name counts as a library file; the null above marks mine as the
  // project's own.
  javaProjSourceAdd(lib.c_str(), "rt");
  const char **names = nullptr;
  // The first argument keeps library files in the list: 1 gives both sources, 0 only mine.
  EXPECT_EQ(javaProjGetSources(1, &names, nullptr, 1), 2);
  EXPECT_EQ(javaProjGetSources(0, &names, nullptr, 1), 1);
  EXPECT_EQ(std::string(names[0]), mine);
  int *states = nullptr;
  int count = -1;
  EXPECT_EQ(javaProjSourceStates(0, &names, &states, &count, 1), 1);
  EXPECT_EQ(std::string(names[0]), mine);
  // Now both sources belong to a library. The list is empty but still an array with its closing
  // null, so names[0] may be read.
  javaProjSetFileLibrary(mine.c_str(), "other");
  EXPECT_EQ(javaProjGetSources(0, &names, &count, 1), 0);
  EXPECT_EQ(names[0], nullptr);
}

TEST_F(JavaSettings, ClasspathOfAnInstallationOnPath) {
  // The three installations differ in their archives: sdk1 has none, jdk1.4 has sources and a
  // runtime, and jdk2 has sources only.
  const std::string sdk = installation(temp, "sdk1", {});
  const std::string jdk = installation(temp, "jdk1.4", {"src.zip", "jre/lib/rt.jar"});
  const std::string other = installation(temp, "jdk2", {"src.jar"});
  {
    // The entry with /BIN shows that the bin part is compared without case; the folder on disk is
    // named bin.
    ScopedEnv path("PATH", "/usr/bin:" + sdk + "/bin:" + jdk + "/BIN:" + other + "/bin");
    // The word picks the PATH entry, but sdk1 holds no archive, so the answer is 0 and the class
    // path stays unset.
    EXPECT_EQ(javaProjAddDefaultClasspath("sdk"), 0);
    EXPECT_EQ(classpath(), "1 null");
    // jdk1.4 comes before jdk2 on PATH, so its two archives are added, sources before runtime, and
    // the search ends there.
    EXPECT_EQ(javaProjFindDefaultClasspath(), 1);
    EXPECT_EQ(classpath(), "0 " + jdk + "/src.zip," + jdk + "/jre/lib/rt.jar");  // the first jdk only
  }
  {
    ScopedEnv path("PATH", "/nowhere/jdk:/usr/bin");
    // An entry that contains the word but has no bin folder after it adds nothing.
    EXPECT_EQ(javaProjAddDefaultClasspath("jdk"), 0);
  }
}

TEST(JavaDatabase, CreateStoresTheClasspath) {
  projectTestStart();
  TempDir temp;
  const std::string jdk = installation(temp, "jdk", {"src.jar"});
  // PATH has to be set before the database is created, because the class path is looked up and
  // stored during creation.
  ScopedEnv path("PATH", jdk + "/bin");
  const std::string db = temp.at("j.qdb");
  ASSERT_EQ(javaProjDbCreate(db.c_str()), QDB_OK);
  // Creating leaves the result in the file; opening it again shows that code 8 and the class path
  // were really written.
  ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
  EXPECT_EQ(qdbDbLanguageCode(), 8);
  EXPECT_EQ(classpath(), "0 " + jdk + "/src.jar");
  qdbDbClose();
  qdb_pProjectRelease();
  // The folder doesn't exist, so creation must report a failing status.
  EXPECT_NE(javaProjDbCreate(temp.at("missing/j.qdb").c_str()), QDB_OK);
}

}  // namespace
