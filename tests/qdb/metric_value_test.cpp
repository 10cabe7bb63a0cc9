// Metric values on databases written through the writer interface: which
// definition selects an entity, stored columns, the comment-to-code ratio,
// the texts of entity and project values, project sums over all files, over
// a code set (also one that names a file without a record) and without the
// "Standard" library, and the metric lists of an entity and of a kind filter.
#include "qdb/metrics/metric_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "project/code_sets.h"
#include "project/settings.h"
#include "qdb/index/library.h"
#include "qdb/kinds/metric.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qdb/metric_checks.h"

namespace {

// Reads exactly count entries and then expects the null behind them, so each list tested through
// this helper is checked for its terminator too.
std::vector<std::string> names(QdbMetric **list, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; i++) out.push_back(qdbMetricName(list[i]));
  EXPECT_EQ(list[count], nullptr);
  return out;
}

// Compares with case, unlike the registry's lookup, so names have to be written as they were
// defined.
bool holds(const std::vector<std::string> &list, const char *name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Files whose stored comment and code line counts give the ratios of the table.
struct RatioCase {
  const char *file;
  int comment, code;
  double ratio;
  // The entity text shows two significant digits, so 123 becomes "1.2e+02" and a third becomes
  // "0.33", while whole values such as 1 have no decimals.
  const char *text;
};
// The rows also feed the project totals tested below: comments 8 + 5 + 123 + 7 + 1 = 144, code 32
// + 0 + 1 + 7 + 3 = 43. A new row changes those sums and the file counts. The file without code
// lines fixes the ratio for a zero divisor at 0.
const RatioCase kRatios[] = {
    {"quarter.cpp", 8, 32, 0.25, "0.25"},
    {"nocode.cpp", 5, 0, 0, "0"},
    {"many.cpp", 123, 1, 123, "1.2e+02"},
    {"one.h", 7, 7, 1, "1"},
    {"third.cpp", 1, 3, 1.0 / 3, "0.33"},
};

class MetricValues : public ::testing::Test {
 protected:
  DbFixture db{4};

  // Googletest makes a new fixture for each test, so this database is written afresh every time.
  // Each file is closed with endFile before the next is opened, and the tests read after db.end().
  void SetUp() override {
    db.begin();
    for (const RatioCase &c : kRatios) {
      // The file name decides the kind: just "one.h" contains ".h", which gives one header file
      // and four code files.
      QdbWEntity *file = db.file(c.file, std::strstr(c.file, ".h") ? "c header file" : "c code file");
      put(file, "CountLineComment", c.comment);
      put(file, "CountLineCode", c.code);
      put(file, "CountLine", 100);
      QdbWEntity *f = db.entity((std::string("f_") + c.file).c_str(), "c function");
      db.ref(file, f, "c define", 1);
      put(f, "Cyclomatic", 4);
      db.endFile();
    }
    db.end();
  }
};

TEST_F(MetricValues, RatiosAndTheirTexts) {
  for (const RatioCase &c : kRatios) {
    QdbEntity *file = dbEntity(c.file);
    ASSERT_NE(file, nullptr) << c.file;
    EXPECT_DOUBLE_EQ(qdbMetricValue(file, metric("RatioCommentToCode")), c.ratio) << c.file;
    EXPECT_STREQ(qdbMetricValueText(file, metric("RatioCommentToCode")), c.text) << c.file;
  }
}

TEST_F(MetricValues, StoredColumnsComeFromTheSelectingClass) {
  QdbEntity *file = dbEntity("quarter.cpp"), *f = dbEntity("f_quarter.cpp");
  EXPECT_DOUBLE_EQ(qdb_mValueStored(file, metric("CountLineCode"), nullptr), 32);
  EXPECT_DOUBLE_EQ(qdbMetricValue(f, metric("Cyclomatic")), 4);
  // CountLine is a member of the class "Functions", but SetUp stores no value for it on the
  // function, so the value is 0 although a definition exists.
  EXPECT_DOUBLE_EQ(qdbMetricValue(f, metric("CountLine")), 0);
  // A file's Cyclomatic has no definition; a computed metric has no stored value.
  EXPECT_EQ(qdbMetricIsDefined(metric("Cyclomatic"), file), 0);
  EXPECT_DOUBLE_EQ(qdbMetricValue(file, metric("Cyclomatic")), 0);
  EXPECT_DOUBLE_EQ(qdb_mValueStored(file, metric("AvgEssential"), nullptr), 0);
  QdbMetricDef *def = qdb_mDefEntity(metric("Cyclomatic"), f);
  ASSERT_NE(def, nullptr);
  EXPECT_NE(def->metricClass, nullptr);
}

// Without a definition the answer is 0 for an entity and for the project alike. A null metric is
// treated in the same way, so a failed lookup by name can be passed straight on.
TEST_F(MetricValues, MetricsWithoutDefinitionsAreZero) {
  QdbEntity *file = dbEntity("quarter.cpp");
  for (const char *name : {"AvgStmt", "AvgStmtDecl", "AvgStmtExe"}) {
    EXPECT_EQ(qdbMetricIsDefined(metric(name), file), 0) << name;
    EXPECT_DOUBLE_EQ(qdbMetricValue(file, metric(name)), 0) << name;
    EXPECT_DOUBLE_EQ(qdbMetricValueProject(metric(name)), 0) << name;
  }
  EXPECT_EQ(qdbMetricIsDefined(nullptr, file), 0);
  EXPECT_DOUBLE_EQ(qdbMetricValue(file, nullptr), 0);
  EXPECT_DOUBLE_EQ(qdbMetricValueProject(nullptr), 0);
}

TEST_F(MetricValues, ProjectValuesAndTexts) {
  struct {
    const char *metric;
    double value;
    const char *text;
  } cases[] = {
      {"CountDeclFile", 5, "5.00"},
      {"CountDeclFileCode", 4, "4.00"},
      {"CountDeclFileHeader", 1, "1.00"},
      {"CountLineComment", 144, "144.00"},
      {"CountLineCode", 43, "43.00"},
      {"RatioCommentToCode", 144.0 / 43, "3.35"},
      {"CountLine", 500, "500.00"},
      {"CountDeclFunction", 5, "5.00"},
      {"AvgEssential", 0, "0.00"},       // no project definition
      {"CountDeclLibunit", 0, "0.00"},   // an Ada project metric
  };
  // Project texts have two decimals, unlike the entity texts. The project ratio divides the sums,
  // 144 / 43 = 3.3488, shown as "3.35"; it isn't the mean of the files' ratios, which would be
  // about 24.9.
  for (const auto &c : cases) {
    EXPECT_DOUBLE_EQ(qdbMetricValueProject(metric(c.metric)), c.value) << c.metric;
    EXPECT_STREQ(qdbMetricValueProjectText(metric(c.metric)), c.text) << c.metric;
    EXPECT_DOUBLE_EQ(qdbMetricValue(nullptr, metric(c.metric)), c.value) << c.metric;  // null entity
  }
  EXPECT_EQ(qdbMetricIsProject(metric("CountLine"), 0), 1);
  EXPECT_EQ(qdbMetricIsProject(metric("AvgEssential"), 0), 0);
}

// A metric of the tests' own with values far beyond what the text buffers show in full.
double huge(const char *, QdbMetric *) { return -1.5e300; }
double tiny(const char *, QdbEntity *, QdbMetric *) { return -1.5e-300; }

TEST_F(MetricValues, TextsNeverOverrunTheirBuffers) {
  // The metric stays in the registry after this test, so its name must not collide with one that
  // other tests look up or expect to be missing.
  QdbMetric *m = qdb_mDefine("TestOnlyHugeValue", QDB_METRIC_REAL, 0, "A value too long for the texts.");
  qdb_mBindProject(m, QDB_LANG_C, huge);
  qdb_mBindKinds(m, QDB_LANG_C, "c file", tiny);
  const char *project = qdbMetricValueProjectText(m);
  // Written out in full the value has over 300 characters. The text must be cut to 19, which with
  // the closing zero makes 20 bytes.
  EXPECT_EQ(std::strlen(project), 19u);
  EXPECT_EQ(std::string(project).substr(0, 5), "-1500");
  EXPECT_STREQ(qdbMetricValueText(dbEntity("quarter.cpp"), m), "-1.5e-300");
  // Added last, so it takes the place of the huge value. The result, fifteen nines and two
  // decimals, has 18 characters and must come out whole, one short of the limit.
  qdb_mBindProject(m, QDB_LANG_C, [](const char *, QdbMetric *) { return 1e15 - 1; });
  EXPECT_STREQ(qdbMetricValueProjectText(m), "999999999999999.00");
}

TEST_F(MetricValues, TheDefinitionAddedLastWins) {
  QdbMetric *m = qdb_mDefine("TestOnlyTwoDefinitions", QDB_METRIC_INTEGER, 0, "Two definitions for one kind.");
  qdb_mBindKinds(m, QDB_LANG_C, "c function", [](const char *, QdbEntity *, QdbMetric *) { return 1.0; });
  // Asking between the two binds matters: if the first answer were remembered for the kind and not
  // renewed, the next value would still be 1 and not 2.
  EXPECT_DOUBLE_EQ(qdbMetricValue(dbEntity("f_quarter.cpp"), m), 1);  // asked before the second is added
  qdb_mBindKinds(m, QDB_LANG_C, "c function ~static", [](const char *, QdbEntity *, QdbMetric *) { return 2.0; });
  EXPECT_DOUBLE_EQ(qdbMetricValue(dbEntity("f_quarter.cpp"), m), 2);
  EXPECT_EQ(qdbMetricIsDefined(m, dbEntity("quarter.cpp")), 0);
  // The second filter shuts out static functions, so this match has to come from the older
  // definition behind it. The kind test must therefore go through the whole chain and not stop at
  // the newest.
  EXPECT_EQ(qdb_mIsKindMetric(m, "c function static"), 1);  // the first definition's kinds
  EXPECT_EQ(qdb_mIsKindMetric(m, "c header file"), 0);
  EXPECT_EQ(qdb_mIsKindMetric(m, "no such kind"), 0);
}

TEST_F(MetricValues, ListsOfAnEntityAndOfKinds) {
  QdbMetric **list = nullptr;
  int count = qdbMetricListEntity(dbEntity("f_quarter.cpp"), &list);
  std::vector<std::string> function = names(list, count);
  EXPECT_TRUE(holds(function, "Cyclomatic"));
  EXPECT_TRUE(holds(function, "CountInput"));
  EXPECT_TRUE(holds(function, "RatioCommentToCode"));
  EXPECT_FALSE(holds(function, "AvgCyclomatic"));
  EXPECT_TRUE(std::is_sorted(function.begin(), function.end(), [](const std::string &a, const std::string &b) {
    return strICmp(a.c_str(), b.c_str()) < 0;
  }));
  // With 1 as the last argument the metrics without an id drop out: Cyclomatic stays and
  // CountInput, which the full list above contains, is gone.
  count = qdb_mListEntity(dbEntity("f_quarter.cpp"), &list, 1);
  std::vector<std::string> common = names(list, count);
  EXPECT_TRUE(holds(common, "Cyclomatic"));
  EXPECT_FALSE(holds(common, "CountInput"));

  count = qdbMetricListKind("c code file", &list);
  std::vector<std::string> file = names(list, count);
  EXPECT_TRUE(holds(file, "AvgCyclomatic"));   // by the class "Files"
  EXPECT_TRUE(holds(file, "SumEssential"));    // by a filter
  EXPECT_FALSE(holds(file, "Cyclomatic"));
  // A filter that names no kind gives a count of 0 and still a terminated list, so the result can
  // be read without a check for null.
  EXPECT_EQ(qdbMetricListKind("no such kind", &list), 0);
  EXPECT_EQ(list[0], nullptr);

  // The database holds C entities alone, so Ada's project metric CountDeclLibunit isn't expected
  // in the list.
  count = qdbMetricListProject(0, &list);
  std::vector<std::string> project = names(list, count);
  EXPECT_TRUE(holds(project, "CountDeclFile"));
  EXPECT_FALSE(holds(project, "CountDeclLibunit"));
}

// Project values over code sets and without the "Standard" library.
class ProjectSums : public ::testing::Test {
 protected:
  DbFixture db{4};

  // Four files are added to the project but three are written, which leaves "missing.cpp" known by
  // name and without a record. The code set names it first, then a.cpp and std.cpp, and leaves out
  // b.h, so its sums differ from those over all files.
  void SetUp() override {
    for (const char *name : {"a.cpp", "b.h", "std.cpp", "missing.cpp"}) qdb_pFileAdd(db.path(name).c_str());
    db.begin();
    write("a.cpp", "c code file", 10, "A");
    write("b.h", "c header file", 20, "B");
    write("std.cpp", "c code file", 40, "S");
    db.end();
    qdb_lProjectSetLibrary(db.path("std.cpp").c_str(), "Standard");
    Collection::SetFiles("Core", 0, nullptr);
    for (const char *name : {"missing.cpp", "a.cpp", "std.cpp"}) Collection::AddFile("Core", db.path(name).c_str());
  }
  // Writes one file that defines one class, with half its lines stored as code. No comment lines
  // are stored, which is why the ratio tested below is 0.
  void write(const char *name, const char *kind, int lines, const char *className) {
    QdbWEntity *file = db.file(name, kind);
    put(file, "CountLine", lines);
    put(file, "CountLineCode", lines / 2);
    QdbWEntity *c = db.entity(className, "c class type");
    db.ref(file, c, "c define", 1);
    db.endFile();
  }
  double value(const char *name, const char *codeSet) { return qdb_mValueProject(metric(name), codeSet); }
};

// std.cpp with its 40 lines is left out, so a.cpp and b.h give 2 files and 10 + 20 = 30 lines.
TEST_F(ProjectSums, AllFilesLeaveOutTheStandardLibrary) {
  ASSERT_EQ(qdb_mIsStandardFile(dbEntity("std.cpp")), 1);
  EXPECT_EQ(qdb_mIsStandardFile(dbEntity("a.cpp")), 0);
  EXPECT_DOUBLE_EQ(value("CountDeclFile", nullptr), 2);
  EXPECT_DOUBLE_EQ(value("CountLine", nullptr), 30);
  EXPECT_DOUBLE_EQ(value("CountDeclFileHeader", nullptr), 1);
  EXPECT_DOUBLE_EQ(value("CountDeclClass", nullptr), 3);  // counts entities, whatever their library
}

TEST_F(ProjectSums, ACodeSetCountsItsMissingFileOnlyAsAFile) {
  std::vector<QdbEntity *> files;
  // The vector keeps a null in the place of the file without a record, so code that walks it must
  // test each entry before use. std.cpp is still in it; leaving out the library is up to the sums.
  qdb_mProjectFiles("Core", &files);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0], nullptr);  // missing.cpp has no record
  EXPECT_EQ(files[1], dbEntity("a.cpp"));
  EXPECT_DOUBLE_EQ(value("CountDeclFile", "Core"), 2);  // missing.cpp and a.cpp
  EXPECT_DOUBLE_EQ(value("CountDeclFileCode", "Core"), 1);
  // missing.cpp has no stored lines to add and std.cpp is left out as "Standard", so a.cpp's 10
  // lines remain.
  EXPECT_DOUBLE_EQ(value("CountLine", "Core"), 10);
  EXPECT_DOUBLE_EQ(value("RatioCommentToCode", "Core"), 0);
  EXPECT_DOUBLE_EQ(value("CountDeclClass", "Core"), 2);  // A and S, read from the set's files
  EXPECT_DOUBLE_EQ(qdb_mValue(nullptr, metric("CountLine"), "Core"), 10);
  // An unknown code set counts as one without files and gives 0; it doesn't fall back to all files
  // as a null name does.
  EXPECT_DOUBLE_EQ(value("CountDeclFile", "NoSuchSet"), 0);
}

}  // namespace
