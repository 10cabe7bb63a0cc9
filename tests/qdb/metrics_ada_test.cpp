// The Ada metric rules on databases written through the writer interface:
// statement and semicolon counts of the unit kinds, the comment-to-code
// ratio, the subprograms' comment rule, and the project's library units,
// also within a code set.
#include <gtest/gtest.h>

#include "project/code_sets.h"
#include "project/settings.h"
#include "qdb/index/library.h"
#include "qdb/kinds/metric_classes.h"
#include "qdb/index/writer.h"
#include "tests/base/test_support.h"
#include "tests/qdb/metric_checks.h"

namespace {

TEST(AdaMetrics, StatementsAndSemicolonsOfTheUnitKinds) {
  MetricDb m(2, "ada declare body");
  m.begin();
  m.openFile("p.adb", "ada file", {{"CountStmtDecl", 1}, {"CountStmtExe", 2}});
  struct Unit {
    const char *name, *kind;
    int decl, exe;
  } const units[] = {
      {"P", "ada package", 4, 6},      {"Run", "ada procedure", 3, 9},  {"F", "ada function", 0, 5},
      {"T", "ada task", 2, 0},         {"E", "ada entry body", 1, 1},   {"Guard", "ada protected", 7, 0},
      {"G", "ada generic package", 3, 3},
  };
  for (const Unit &u : units) m.define(u.name, u.kind, nullptr, {{"CountStmtDecl", u.decl}, {"CountStmtExe", u.exe}});
  m.define("X", "ada object local");
  m.closeFile();
  m.end();
  for (const Unit &u : units) {
    double expected = u.decl + u.exe;
    EXPECT_DOUBLE_EQ(value(u.name, "CountStmt"), expected) << u.name;
    EXPECT_DOUBLE_EQ(value(u.name, "CountSemicolon"), expected) << u.name;
    EXPECT_DOUBLE_EQ(value(u.name, "CountStmtExe"), u.exe) << u.name;
  }
  check({{"p.adb", "CountStmt", 3}, {"p.adb", "CountSemicolon", 3}, {"X", "CountStmt", 0}});
  EXPECT_EQ(isDefined("X", "CountStmt"), 0);
  // Ada has no averages, not even of essential complexity.
  EXPECT_EQ(isDefined("Run", "AvgEssential"), 0);
  EXPECT_EQ(isDefined("p.adb", "AvgLine"), 0);
}

TEST(AdaMetrics, UnresolvedAndUnknownUnitsHaveNoStatementCount) {
  MetricDb m(2, "ada declare body");
  m.begin();
  m.openFile("p.adb", "ada file");
  m.define("Lost", "ada unresolved external procedure");
  m.define("Who", "ada unknown");
  m.closeFile();
  m.end();
  for (const char *name : {"Lost", "Who"}) {
    EXPECT_EQ(isDefined(name, "CountStmt"), 0) << name;
    EXPECT_EQ(isDefined(name, "CountSemicolon"), 0) << name;
  }
}

TEST(AdaMetrics, RatioAndTheCommentRuleOfSubprograms) {
  MetricDb m(2, "ada declare body");
  m.begin();
  m.openFile("p.adb", "ada file", {{"CountLineComment", 2}, {"CountLineCode", 0}});
  m.define("Run", "ada procedure", nullptr, {{"CountLineComment", 8}, {"CountLineCode", 32}});
  m.closeFile();
  m.end();
  // The settings of a project that never set them: association does not count.
  check({{"Run", "RatioCommentToCode", 0.25},
         {"Run", "CountLineComment", 8},
         {"p.adb", "CountLineComment", 2},
         {"p.adb", "RatioCommentToCode", 0}});
  EXPECT_STREQ(qdbMetricValueText(dbEntity("Run"), metric("RatioCommentToCode")), "0.25");
  // The subprograms' comment count goes through the comment rule; the file's is only stored.
  EXPECT_NE(selectingCallback("Run", "CountLineComment"), nullptr);
  EXPECT_EQ(selectingCallback("p.adb", "CountLineComment"), nullptr);
  EXPECT_EQ(selectingCallback("Run", "CountLine"), nullptr);
}

// The project's setting is never on here, so the rule is asked directly, as the callback would with it on.
TEST(AdaMetrics, TheCommentRuleAddsTheCommentsBeforeASubprogram) {
  MetricDb m(2, "ada declare body");
  qdbWriteCommentAssociation(1);
  m.begin();
  writeFile(m.db.path("p.adb"), "X : Integer;\n-- one\n-- two\nprocedure Run is\nbegin\n   null;\nend Run;\n");
  m.file = m.db.file("p.adb", "ada file");
  m.db.ref(m.file, m.db.entity("X", "ada object"), "ada declare", 1, 0);
  QdbWEntity *run = m.db.entity("Run", "ada procedure");
  m.db.ref(m.file, run, "ada declare", 4, 10);  // comments attach to declarations
  put(run, "CountLineComment", 3);
  m.closeFile();
  m.end();
  qdbWriteCommentAssociation(0);
  QdbEntity *e = dbEntity("Run");
  ASSERT_NE(e, nullptr);
  QdbMetric *comments = metric("CountLineComment");
  EXPECT_DOUBLE_EQ(qdb_mCommentRule(e, comments, 1, 1), 5);  // two comment lines before it
  EXPECT_DOUBLE_EQ(qdb_mCommentRule(e, comments, 1, 2), 3);  // collected after: not counted
  EXPECT_DOUBLE_EQ(value("Run", "CountLineComment"), 3);      // the setting is off
}

// Library units: Ada units outside "Standard" that are the root of a compilation.
class LibraryUnits : public ::testing::Test {
 protected:
  MetricDb m{2, "ada declare body"};

  void SetUp() override {
    for (const char *name : {"p.ads", "p.adb", "main.adb", "std/text_io.ads", "gone.adb"})
      qdb_pFileAdd(m.db.path(name).c_str());
    m.begin();
    unitFile("p.ads", "P", "ada package");
    m.closeFile();
    unitFile("p.adb", "P", "ada package");  // spec and body root one unit
    m.closeFile();
    m.define("Inner", "ada package local", unitFile("main.adb", "Main", "ada procedure"));  // nested: no root
    m.closeFile();
    unitFile("std/text_io.ads", "Text_IO", "ada package");
    m.closeFile();
    m.end();
    qdb_lProjectSetLibrary(m.db.path("std/text_io.ads").c_str(), "Standard");
  }
  // Opens a file that roots a unit; the external name joins a unit's spec and body into one entity.
  QdbWEntity *unitFile(const char *name, const char *unit, const char *kind) {
    QdbWEntity *file = m.openFile(name, "ada file");
    QdbWEntity *e = m.db.entity(unit, kind, nullptr, nullptr, nullptr, unit);
    m.ref(file, e, "ada declare body");
    m.ref(file, e, "ada root");
    return e;
  }
  void codeSet(const char *name, std::initializer_list<const char *> files) {
    Collection::SetFiles(name, 0, nullptr);
    for (const char *file : files) Collection::AddFile(name, m.db.path(file).c_str());
  }
  double units(const char *set) { return qdb_mValueProject(metric("CountDeclLibunit"), set); }
};

TEST_F(LibraryUnits, CountsRootedUnitsOutsideTheStandardLibrary) {
  ASSERT_NE(dbEntity("Text_IO"), nullptr);
  EXPECT_DOUBLE_EQ(units(nullptr), 2);  // P once, Main; not Inner, not Text_IO
  EXPECT_DOUBLE_EQ(qdbMetricValueProject(metric("CountDeclLibunit")), 2);
  EXPECT_STREQ(qdbMetricValueProjectText(metric("CountDeclLibunit")), "2.00");
  EXPECT_DOUBLE_EQ(qdbMetricValue(nullptr, metric("CountDeclLibunit")), 2);
  EXPECT_EQ(qdbMetricIsProject(metric("CountDeclLibunit"), 0), 1);
  EXPECT_EQ(isDefined("P", "CountDeclLibunit"), 0);  // no entity value
}

TEST_F(LibraryUnits, ACodeSetCountsUnitsRootedInItsFiles) {
  struct {
    const char *set;
    std::initializer_list<const char *> files;
    double units;
  } const cases[] = {
      {"Body", {"p.adb"}, 1},
      {"Main", {"main.adb"}, 1},
      {"Both", {"p.ads", "p.adb", "main.adb"}, 2},
      {"Std", {"std/text_io.ads"}, 0},
      {"Gone", {"gone.adb"}, 0},  // a named file without a record
      {"Empty", {}, 0},
  };
  for (const auto &c : cases) {
    codeSet(c.set, c.files);
    EXPECT_DOUBLE_EQ(units(c.set), c.units) << c.set;
  }
  EXPECT_DOUBLE_EQ(units("NoSuchSet"), 0);
}

TEST(AdaMetrics, ProjectSumsOverTheFiles) {
  MetricDb m(2, "ada declare body");
  m.begin();
  for (const char *name : {"a.adb", "b.adb"}) {
    m.openFile(name, "ada file", {{"CountStmtDecl", 2}, {"CountStmtExe", 3}, {"CountLine", 10}});
    m.closeFile();
  }
  m.end();
  checkProject({{"CountStmt", 10},
                {"CountSemicolon", 10},
                {"CountLine", 20},
                {"CountDeclFile", 2},
                {"CountDeclLibunit", 0},   // no library units
                {"CountDeclClass", 0}});  // not an Ada project metric
}

}  // namespace
