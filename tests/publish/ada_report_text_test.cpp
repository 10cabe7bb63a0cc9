// The Ada text reports: the metric blocks, the complexity lines with their
// subtitle, file naming in separate files, the date line, the program unit
// index beside separate files, and a report file that cannot be created.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "publish/reports/ada_report_text.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/writer.h"
#include "tests/publish/ada_report_fixture.h"

namespace {

// Generates the text reports from small databases and compares the files written, whole or in
// part, with the expected layout. A test fills the database and calls finish, then selects
// reports, sets options, names one file or a folder for separate files, generates and reads the
// result back. The selection and the output target are set again before each further run. The row
// test goes below that level and drives the row writers directly, while the last two fixtures
// check cross references and page breaks with data of their own.
int count(const std::string &text, const std::string &what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

// Finds the metric by its name and stores one value for the entity. The calls are made while the
// database is still being written, before finish.
void metric(QdbWEntity *entity, const char *name, int value) { qdbWriteMetric(entity, qdbMetricLookup(name), value); }

class AdaText : public AdaReportTest {
 protected:
  // main.adb with its counts, a procedure Run with counts and complexity.
  void metricsProject() {
    beginFile("main.adb");
    // The counts agree with each other: 25 code, 10 comment and 5 blank lines make 40, and 15
    // executable plus 10 declaration lines make the 25. Only the first entry spells out std::pair;
    // the list's element type is deduced from it and the other braces convert to that.
    for (auto [name, value] : {std::pair{"CountLine", 40}, {"CountLineComment", 10}, {"CountLineBlank", 5},
                               {"CountLineCode", 25}, {"CountLineCodeExe", 15}, {"CountLineCodeDecl", 10},
                               {"CountStmtExe", 12}, {"CountStmtDecl", 8}})
      metric(file, name, value);
    QdbWEntity *run = unit("Run", "Ada Procedure", 3);
    ref(run, file, "Ada Declarein Body File", 3);
    // Blank lines, statements and the split of code lines are left unset on purpose for the unit
    // metrics report, which shows them as 0.
    for (auto [name, value] : {std::pair{"CountLine", 20}, {"CountLineComment", 4}, {"CountLineCode", 12},
                               {"Cyclomatic", 3}, {"CyclomaticModified", 3}, {"CyclomaticStrict", 4},
                               {"Essential", 1}, {"MaxNesting", 2}, {"CountPath", 6}})
      metric(run, name, value);
    finish();
  }
};

// The ratio is comment lines over code lines, 10 / 25 = 0.40, with two decimals. Values start in a
// common column here, unlike the right-aligned unit block.
TEST_F(AdaText, FileMetricsBlock) {
  metricsProject();
  EXPECT_EQ(reportText("File Metrics"),
            "\nmain.adb\n"
            "   Lines:                   40\n"
            "   Comment Lines:           10\n"
            "   Blank Lines:             5\n"
            "   Code Lines:              25\n"
            "   Execution Code Lines:    15\n"
            "   Declaration Code Lines:  10\n"
            "   Execution Statements:    12\n"
            "   Declaration Statements:  8\n"
            "   Ratio Comment/Code:      0.40\n");
}

// Metrics that were not stored for Run still get their line, with 0. The ratio is 4 / 12, cut to
// 0.33, and the values are aligned at their right end.
TEST_F(AdaText, UnitMetricsInColumnsOfSix) {
  metricsProject();
  EXPECT_EQ(reportText("Program Unit Metrics"),
            "\nRun (Procedure)\n"
            "   Lines:                       20\n"
            "   Comment Lines:                4\n"
            "   Blank Lines:                  0\n"
            "   Code Lines:                  12\n"
            "   Execution Code Lines:         0\n"
            "   Declaration Code Lines:       0\n"
            "   Execution Statements:         0\n"
            "   Declaration Statements:       0\n"
            "   Ratio Comment/Code:        0.33\n");
}

TEST_F(AdaText, ProjectMetricsSummary) {
  metricsProject();
  std::string text = reportText("Project Metrics");
  // The whole text has to match, so a missing or extra line fails. The totals are those of
  // main.adb alone: 40 lines, not 60, because the lines of Run already lie in its file. The number
  // of library units is left open.
  EXPECT_TRUE(std::regex_match(text, std::regex("Files:                        1\n"
                                                "Library Units:                \\d+\n"
                                                "Lines:                        40\n"
                                                "Lines Blank:                  5\n"
                                                "Lines Code:                   25\n"
                                                "Lines Comment:                10\n"
                                                "Declarative Statements:       8\n"
                                                "Executable Statements:        12\n"
                                                "Ratio Comment/Code:           0.40\n")))
      << text;
}

TEST_F(AdaText, ComplexityWithItsSubtitleAndTheKindOnlyWhenDetailed) {
  metricsProject();
  const std::string subtitle = "                       Cyclomatic  Modified  Strict  Essential  Nesting Paths\n";
  // Follows the subtitle's column order: cyclomatic 3, modified 3, strict 4, essential 1, nesting
  // 2, paths 6.
  const std::string values = std::string(24, ' ') + "    3          3        4         1         2       6\n";
  EXPECT_EQ(reportText("Program Unit Complexity"), subtitle + "Run\n" + values);
  // The detailed switch adds the kind after the unit's name and leaves the subtitle and the values
  // unchanged.
  reportSetXrefDetailed(1);
  EXPECT_EQ(reportText("Program Unit Complexity"), subtitle + "Run Procedure\n" + values);
}

// A prefix without a placeholder gets a dot and the report's suffix, so "rep" becomes rep.fmx.
// With %s the suffix goes in its place, and "rep_%s.txt" becomes rep_fmx.txt.
TEST_F(AdaText, SeparateFileNames) {
  metricsProject();
  struct Case {
    const char *prefix, *file;
  } cases[] = {{"rep", "rep.fmx"}, {"rep_%s.txt", "rep_fmx.txt"}};
  for (const Case &c : cases) {
    select({"File Metrics"});
    reportSetSeparate(out("").c_str(), c.prefix);
    ASSERT_EQ(reportGenerate(), 0);
    EXPECT_TRUE(std::filesystem::exists(out(c.file))) << c.file;
  }
}

TEST_F(AdaText, TheDateHeadsTheFirstPageOfOneFileAndEverySeparateFile) {
  metricsProject();
  // The closing [^]* matches any character including line ends, which a dot would not, so the
  // match can run over the whole report after the date line.
  const std::regex dated("Generated on: \\d\\d [A-Z][a-z]+ \\d{4} \\d\\d:\\d\\d:\\d\\d\n[^]*");
  select({"File Metrics", "Program Unit Metrics"});
  reportSetDate(1);
  reportSetText(out("all.txt").c_str());
  ASSERT_EQ(reportGenerate(), 0);
  std::string all = readFile(out("all.txt"));
  EXPECT_TRUE(std::regex_match(all, dated));
  // Two reports share this file, so a count of one shows that the second report does not repeat
  // the date.
  EXPECT_EQ(count(all, "Generated on: "), 1);

  select({"File Metrics", "Program Unit Metrics"});
  reportSetDate(1);
  reportSetSeparate(out("").c_str(), "rep");
  ASSERT_EQ(reportGenerate(), 0);
  for (const char *name : {"rep.fmx", "rep.pmx"}) EXPECT_TRUE(std::regex_match(readFile(out(name)), dated)) << name;
}

TEST_F(AdaText, ProgramUnitIndexBesideSeparateFiles) {
  metricsProject();
  select({"File Metrics"});
  reportSetSeparate(out("").c_str(), "rep");
  ASSERT_EQ(reportGenerate(), 0);
  // Without the index option a run into separate files writes no rep.pcn.
  EXPECT_FALSE(std::filesystem::exists(out("rep.pcn")));

  select({"File Metrics"});
  reportSetProgUnitIndex(1);
  reportSetSeparate(out("").c_str(), "rep");
  ASSERT_EQ(reportGenerate(), 0);
  std::string index = readFile(out("rep.pcn"));
  EXPECT_NE(index.find("Program Unit Index"), std::string::npos);
  EXPECT_NE(index.find("Procedure Run\n   [main.adb 3]\n"), std::string::npos) << index;

  select({"File Metrics"});  // a single file has no index
  reportSetText(out("all.txt").c_str());
  ASSERT_EQ(reportGenerate(), 0);
  EXPECT_EQ(readFile(out("all.txt")).find("Program Unit Index"), std::string::npos);
}

// With separate files a failure costs only its own report: the run still returns 0, gives one file
// error naming the path, writes rep.pmx and is not marked as stopped.
TEST_F(AdaText, AReportFileThatCannotBeCreatedIsToldAndSkipped) {
  metricsProject();
  std::filesystem::create_directories(out("rep.fmx"));  // a folder where the file should be
  select({"File Metrics", "Program Unit Metrics"});
  reportSetSeparate(out("").c_str(), "rep");
  ASSERT_EQ(reportGenerate(), 0);
  auto errors = messages(QORADA_MSG_FILE_ERROR);
  // An assertion rather than an expectation, because errors[0] is read next.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, out("rep.fmx"));
  EXPECT_NE(readFile(out("rep.pmx")).find("Run (Procedure)"), std::string::npos);
  EXPECT_EQ(qorada_Stopped(), 0);
}

// With a single file there is nowhere left to write, so the run returns 1 and sends no report
// status message. A folder under the file's name makes the opening fail.
TEST_F(AdaText, TheSingleFileThatCannotBeCreatedEndsTheRun) {
  metricsProject();
  std::filesystem::create_directories(out("all.txt"));
  select({"File Metrics"});
  reportSetText(out("all.txt").c_str());
  EXPECT_EQ(reportGenerate(), 1);
  auto errors = messages(QORADA_MSG_FILE_ERROR);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, out("all.txt"));
  EXPECT_TRUE(messages(QORADA_MSG_REPORT_STATUS).empty());
}

// Each case writes one row and checks two things: the text at the end of the file, and the
// returned number of lines against the line ends in that text. The invocation root "\nR\n", for
// example, has to return 2 because of its leading blank line.
TEST_F(AdaText, RowLayouts) {
  struct Case {
    const char *name;
    // The lambdas capture nothing, so they convert to this plain function pointer.
    int (*write)();
    const char *text;
  } cases[] = {
      {"declaration node", [] { return reporttextDeclNode(1, "P", "(X: T)", "Procedure", "spec"); },
       "| P(X: T)   (Procedure spec)\n"},
      {"invocation node", [] { return reporttextInvNode(0, "R", "", 0, 0, 0, 1); }, "\nR\n"},
      {"recursive over instance", [] { return reporttextInvNode(2, "A", "", 1, 1, 0, 1); },
       "| | A   *** RECURSIVE ***\n"},
      {"with node", [] { return reporttextWithNode(1, "Lib.V", 0, 1, 3); },
       "| Lib.V   *** REPEAT SUBTREE - PAGE 3 ***\n"},
      {"simple with", [] { return reporttextSimpleWithNode(1, "Lib.V"); }, "| Lib.V\n"},
      {"unit line", [] { return reporttextNotNeeded(0, "Pkg", 0, "", ""); }, "Pkg  \n"},
      {"clause", [] { return reporttextNotNeeded(1, "X", 4, "12", ""); }, "      X     12 \n"},
      {"detail", [] { return reporttextNotNeededDetail("why"); }, "   why\n"},
      {"index", [] { return reporttextProgramUnitIndex("P", "Procedure", "(X: T)", "a.adb", "4"); },
       "Procedure P(X: T)\n   [a.adb 4]\n"},
  };
  for (const Case &c : cases) {
    std::string path = out(std::string("row.txt"));
    std::filesystem::create_directories(out(""));
    ASSERT_EQ(reporttextBegin(path.c_str(), nullptr, nullptr, 0), 0);
    // Opening the report writes its header first and returns the header's line count. This is why
    // the row is compared with the end of the file and not with all of it.
    int header = reporttext_Open(REP_DICTIONARY);
    int lines = c.write();
    reporttextEnd();
    std::string text = readFile(path);
    // Takes as many characters from the end as the expected row has. The minimum keeps the
    // subtraction from wrapping below zero when the file is shorter, which would make substr
    // throw.
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), strlen(c.text))), c.text) << c.name;
    EXPECT_EQ(lines, count(c.text, "\n")) << c.name;
    EXPECT_GT(header, 0);
  }
}

}  // namespace

namespace {

class AdaXref : public AdaReportTest {};

// The entity column starts after 32 characters whatever the reference kind: "    Spec [main.adb,
// 3]" takes 22 and 10 blanks follow, "    Rename [main.adb, 4]" takes 24 and 8 follow.
TEST_F(AdaXref, DictionaryAndCrossReferences) {
  beginFile("main.adb");
  QdbWEntity *pkg = unit("Pkg", "Ada Package", 1);
  ref(pkg, file, "Ada Declarein Body File", 20);
  QdbWEntity *p = unit("P", "Ada Procedure", 2, pkg, nullptr, "Pkg.P");
  ref(p, pkg, "Ada Declarein Body", 21);
  ref(p, file, "Ada Declarein Body File", 21);
  QdbWEntity *x = unit("X", "Ada Object", 3, pkg, nullptr, "Pkg.X", "Integer");
  QdbWEntity *y = unit("Y", "Ada Object", 4, pkg, nullptr, "Pkg.Y", "Integer");
  // One renaming shows up on both sides: as a Rename line under X, and as "renames Pkg.X" in the
  // declaration of Y.
  ref(y, x, "Ada Rename", 4);
  ref(p, x, "Ada Set", 22);
  ref(p, y, "Ada Use", 23);
  db.entity("Orphan", "Ada Object");
  finish();
  EXPECT_EQ(reportText("Data Dictionary"),
            "\nOrphan   (Object)\n   [, 0]\n"
            "\nP   (Procedure)\n   [main.adb, 2]\n"
            "\nPkg   (Package)\n   [main.adb, 1]\n"
            "\nX   (Object)\n   [main.adb, 3]\n"
            "\nY   (Object)\n   [main.adb, 4]\n");
  // Kinds by their short names; the fill aligns the entities at min(file width + 12, 25).
  EXPECT_EQ(reportText("Object Cross Reference"),
            "\nOrphan   (Object)\n"
            "\nX   (Object)\n  Declared as: Integer\n"
            "    Spec [main.adb, 3]          Pkg\n"
            "    Rename [main.adb, 4]        Y\n"
            "    Set [main.adb, 22]          P\n"
            "\nY   (Object)\n  Declared as: Integer renames Pkg.X\n"
            "    Spec [main.adb, 4]          Pkg\n"
            "    Use [main.adb, 23]          P\n");
  // The body's file is not listed beside the body's place in its unit.
  std::string units = reportText("Program Unit Cross Reference");
  size_t at = units.find("\nP   (Procedure)\n");
  ASSERT_NE(at, std::string::npos) << units;
  // Cuts out the section of P, up to the heading of Pkg, so that lines of other units cannot
  // affect the two checks.
  std::string ofP = units.substr(at, units.find("\nPkg", at) - at);
  EXPECT_NE(ofP.find("    Body [main.adb, 21]         Pkg\n"), std::string::npos) << ofP;
  // Looks for the file as an entity at the end of a line. The place "[main.adb, 21]" does not
  // match, since a comma follows the name there.
  EXPECT_EQ(ofP.find("main.adb\n"), std::string::npos) << ofP;
}

}  // namespace

namespace {

class AdaPages : public AdaReportTest {};

// A file's block checks for 11 lines: five fill page 1 (4 header lines and 55), the sixth starts page 2.
TEST_F(AdaPages, AFileMetricsBlockStartsANewPageWhenItDoesNotFit) {
  for (int i = 1; i <= 6; i++) {
    beginFile("f" + std::to_string(i) + ".adb");
    // One metric is enough, as the block keeps its full length: a blank line, the name and nine
    // values make 11. After f5 the page holds 4 + 55 = 59 lines, and f6 would bring it to 70.
    metric(file, "CountLine", i);
    endFile();
  }
  finish();
  select({"File Metrics"});
  reportSetText(out("all.txt").c_str());
  ASSERT_EQ(reportGenerate(), 0);
  std::string text = readFile(out("all.txt"));
  // A form feed separates pages, so one of them means exactly two pages.
  EXPECT_EQ(count(text, "\f"), 1);
  size_t page2 = text.find('\f');
  EXPECT_LT(text.find("\nf5.adb\n"), page2);
  EXPECT_GT(text.find("\nf6.adb\n"), page2);
  // The page number stands at the right: 69 blanks and the six characters of "Page 2" make a line
  // of 75.
  EXPECT_NE(text.find(std::string(69, ' ') + "Page 2\n"), std::string::npos);
}

}  // namespace
