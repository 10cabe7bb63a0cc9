// The Fortran and Jovial metric rules on databases written through the writer
// interface: program-unit counts and averages of a file, stored columns of
// files and units, statement counts and ratios, and the project sums.
#include <gtest/gtest.h>

#include "tests/qdb/metric_checks.h"

namespace {

class FortranMetrics : public ::testing::Test {
 protected:
  MetricDb m{6, "fortran define"};

  // A file defining a module and two subroutines, and a main program in a second file.
  void SetUp() override {
    m.begin();
    // The file's AvgCyclomatic is a stored column, not an average.
    m.openFile("lib.f90", "fortran file",
               {{"AvgCyclomatic", 9}, {"CountLine", 100}, {"CountStmtDecl", 5}, {"CountStmtExe", 7}});
    const struct {
      const char *name, *kind;
      int lines, cyclomatic;
    } units[] = {{"Shapes", "fortran module", 40, 1}, {"Draw", "fortran subroutine", 30, 4},
                 {"Fill", "fortran subroutine", 21, 2}};
    for (const auto &u : units)
      m.define(u.name, u.kind, nullptr, {{"CountLine", u.lines}, {"Cyclomatic", u.cyclomatic}});
    m.define("x", "fortran variable");  // not a program unit
    m.define("Area", "fortran function", nullptr,
             {{"CountStmtDecl", 2}, {"CountStmtExe", 3}, {"CountLineComment", 8}, {"CountLineCode", 32}});
    m.closeFile();
    m.openFile("main.f90", "fortran file", {{"CountLine", 11}});
    m.define("Prog", "fortran main program");
    m.closeFile();
    m.openFile("empty.f90", "fortran file");
    m.closeFile();
    m.end();
  }
};

TEST_F(FortranMetrics, ProgramUnitsOfAFile) {
  check({{"lib.f90", "CountDeclProgunit", 4},  // Shapes, Draw, Fill, Area
         {"main.f90", "CountDeclProgunit", 1},
         {"empty.f90", "CountDeclProgunit", 0},
         {"Draw", "CountDeclProgunit", 0}});
  checkProject({{"CountDeclProgunit", 5}});  // summed over the files
  EXPECT_EQ(isDefined("Draw", "CountDeclProgunit"), 0);
}

TEST_F(FortranMetrics, AveragesOverTheUnitsButStoredCyclomaticAverages) {
  check({{"lib.f90", "AvgLine", 91.0 / 4},  // 40 + 30 + 21 + 0 over four units
         {"lib.f90", "AvgCyclomatic", 9},
         {"main.f90", "AvgLine", 0},
         {"empty.f90", "AvgLine", 0},
         {"lib.f90", "AvgLineComment", 2}});
  EXPECT_STREQ(qdbMetricValueText(dbEntity("lib.f90"), metric("AvgLine")), "23");
  EXPECT_EQ(isDefined("lib.f90", "AvgEssential"), 0);
  EXPECT_EQ(isDefined("lib.f90", "AvgCyclomaticStrict"), 0);
}

TEST_F(FortranMetrics, StatementsRatiosAndStoredUnitColumns) {
  check({{"lib.f90", "CountStmt", 12},
         {"Area", "CountStmt", 5},
         {"Area", "RatioCommentToCode", 0.25},
         {"Area", "CountLineComment", 8},
         {"Draw", "Cyclomatic", 4},
         {"Shapes", "CountStmt", 0},  // modules have no statement rule
         {"x", "CountStmt", 0}});
  EXPECT_EQ(isDefined("Shapes", "CountStmt"), 0);
  EXPECT_EQ(isDefined("Prog", "CountStmt"), 1);
}

TEST_F(FortranMetrics, ProjectSums) {
  checkProject({{"CountLine", 111},
                {"CountStmt", 12},
                {"CountDeclFile", 3},
                {"CountDeclLibunit", 0}});  // an Ada metric
}

TEST(JovialMetrics, FileAveragesOverCompoolsAndSubroutines) {
  MetricDb m(9, "jovial define");
  m.begin();
  m.openFile("nav.jov", "jovial file", {{"AvgCyclomatic", 3}, {"CountStmtDecl", 4}, {"CountStmtExe", 1}});
  m.define("Pool", "jovial compool module", nullptr, {{"CountLine", 12}, {"CountStmtDecl", 6}});
  m.define("Fix", "jovial external procedure subroutine", nullptr,
           {{"CountLine", 7},
            {"CountStmtDecl", 2},
            {"CountStmtExe", 5},
            {"CountLineComment", 1},
            {"CountLineCode", 4}});
  m.define("Speed", "jovial local variable item");
  m.closeFile();
  m.end();
  check({{"nav.jov", "AvgLine", 9.5},
         {"nav.jov", "AvgCyclomatic", 3},
         {"nav.jov", "CountStmt", 5},
         {"Pool", "CountStmt", 6},
         {"Fix", "CountStmt", 7},
         {"Fix", "RatioCommentToCode", 0.25},
         {"Speed", "CountStmt", 0}});
  EXPECT_EQ(isDefined("nav.jov", "AvgEssential"), 0);
  checkProject({{"CountStmt", 5}, {"CountLine", 0}});
}

}  // namespace
