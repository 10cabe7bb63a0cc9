// The plain-text report pages through the C/C++ writer: page headers, the
// page check of each row, the declared-as cut, and the rows that take names
// of any length whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "publish/reports/c_report_text.h"
#include "publish/reports/c_reports.h"
#include "tests/analyse_c/host_log.h"
#include "tests/base/test_support.h"

namespace {

// Drives the plain-text report writer through its C calls and compares what lands on disk with
// exact text. The fixture's tests begin one combined file, open a report, write rows and end the
// writer before reading the file back; the later tests begin the writer themselves for separate
// files, failures and the date line. The writer takes no handle, so its state is shared between
// calls and each begin needs an end before the text is read. Line and form feed counts show where
// pages break.
int count(const std::string &text, char c) {
  int n = 0;
  for (char x : text) n += x == c;
  return n;
}

// The path is built from the temporary folder, so dir has to stay declared before it. A test that
// calls finish() ends the writer twice, once there and once in TearDown, which relies on a second
// end being harmless.
class TextReportTest : public ::testing::Test {
 protected:
  TempDir dir;
  std::string path = dir.at("all.txt");

  void SetUp() override { ASSERT_EQ(creporttextBegin(path.c_str(), nullptr, nullptr, 0), 0); }
  void TearDown() override { creporttextEnd(); }

  // Ends the writer before reading, so that the text read is the finished file and not one still
  // being written.
  std::string finish() {
    creporttextEnd();
    return readFile(path);
  }
};

TEST_F(TextReportTest, HeaderHasThePageNumberTheCentredTitleAndTheRule) {
  int lines = 0;
  ASSERT_EQ(creporttextOpen(CREP_DICTIONARY, &lines), 0);
  EXPECT_EQ(lines, 3);
  creporttextClose();
  ASSERT_EQ(creporttextOpen(CREP_UNUSED_OBJECTS, &lines), 0);
  // The variable is not reset between the two opens, so the second three-line header takes it from
  // 3 to 6.
  EXPECT_EQ(lines, 6);
  std::string title = "Data Dictionary Summary Report";
  // The title is centred in 80 columns with the halves rounded down: 30 characters leave (80 - 30)
  // / 2 = 25 spaces, and the 21 of the second title leave 29. The form feed stands directly before
  // the second page line and adds no line of its own.
  std::string expected = std::string(69, ' ') + "Page 1\n" + std::string((80 - title.size()) / 2, ' ') + title +
                         "\n" + std::string(79, '=') + "\n" + "\f" + std::string(69, ' ') + "Page 2\n" +
                         std::string((80 - 21) / 2, ' ') + "Unused Objects Report\n" + std::string(79, '=') + "\n";
  EXPECT_EQ(finish(), expected);
}

// A dictionary entry with a three-line comment writes 6 lines but checks for 3.
TEST_F(TextReportTest, DictionaryEntryChecksForThreeLines) {
  struct Case {
    int rowsBefore;  // one-line rows after the header (which leaves 4 lines used)
    bool newPage;
  } cases[] = {{53, false}, {54, true}};
  for (const Case &c : cases) {
    // Begins the file afresh for each case. The first pass does so while the fixture's own begin
    // is still in force.
    SetUp();
    int lines = 0;
    ASSERT_EQ(creporttextOpen(CREP_DICTIONARY, &lines), 0);
    // Each row takes one line, so 53 rows bring the count to 57, and 57 + 3 = 60 still fits. With
    // 54 rows the sum is 61 and the entry moves to a new page.
    for (int i = 0; i < c.rowsBefore; i++) creporttextRef("Use", "a.c", "1", 0, "x");
    EXPECT_EQ(creporttextDD("f", "Function", "one\ntwo\nthree", "a.c", "3"), 6);
    std::string text = finish();
    EXPECT_EQ(count(text, '\f'), c.newPage ? 1 : 0) << c.rowsBefore;
    if (!c.newPage) {
      EXPECT_EQ(count(text, '\n'), 3 + 53 + 6);  // the page holds 63 by its count, which starts at 1
    }
    EXPECT_NE(text.find("\nf   (Function)\n  one\n  two\n  three\n    [a.c, 3]\n"), std::string::npos);
  }
}

TEST_F(TextReportTest, LongTypeTextsAreCut) {
  int lines = 0;
  creporttextOpen(CREP_OBJECTS, &lines);
  // The three lengths surround the limit: 63 characters stay whole, while 64 and 70 are both cut
  // to 61 plus three dots, which makes 64 in all.
  std::string type70(70, 't'), type63(63, 'u'), type64(64, 'v');
  creporttextEntity("a", "Object", type70.c_str());
  creporttextEntity("b", "Object", type63.c_str());
  creporttextEntity("c", "Object", type64.c_str());
  creporttextEntity("d", "Object", nullptr);
  std::string text = finish();
  EXPECT_NE(text.find("  Declared as: " + std::string(61, 't') + "...\n"), std::string::npos);
  EXPECT_NE(text.find("  Declared as: " + type63 + "\n"), std::string::npos);
  EXPECT_NE(text.find("  Declared as: " + std::string(61, 'v') + "...\n"), std::string::npos);
  EXPECT_NE(text.find("\nd   (Object)\n"), std::string::npos);
  // A null type drops the whole line instead of printing an empty one.
  EXPECT_EQ(text.find("\nd   (Object)\n  Declared"), std::string::npos);
}

TEST_F(TextReportTest, RowsTakeNamesOfAnyLengthWhole) {
  int lines = 0;
  creporttextOpen(CREP_UNUSED_FUNCTIONS, &lines);
  // Far longer than a row buffer of ordinary size, so a cut anywhere in the row would make the
  // searches below fail.
  std::string name(10000, 'n');
  creporttextGroup(name.c_str());
  creporttextUnused(name.c_str(), 3, "12");
  creporttextRef("Call", name.c_str(), "7", 2, name.c_str());
  creporttextDD(name.c_str(), "Function", nullptr, nullptr, "0");
  std::string text = finish();
  EXPECT_NE(text.find("\n" + name + "\n"), std::string::npos);
  EXPECT_NE(text.find("    " + name + "    12\n"), std::string::npos);
  EXPECT_NE(text.find("    Call [" + name + ", 7]     " + name + "\n"), std::string::npos);
  // No place: an empty file name, never "(null)".
  EXPECT_NE(text.find("    [, 0]\n"), std::string::npos);
  EXPECT_EQ(text.find("(null)"), std::string::npos);
}

TEST_F(TextReportTest, FileContentsNeverBreakAPage) {
  int lines = 0;
  creporttextOpen(CREP_FILE_CONTENTS, &lines);
  // Each round writes at least three lines, so the 300 or more lines would fill several pages if
  // this report checked for page ends as the dictionary does.
  for (int i = 0; i < 100; i++) {
    creporttextFile("a.c");
    creporttextSection("Global Functions");
    creporttextSectionItem("f");
  }
  std::string text = finish();
  EXPECT_EQ(count(text, '\f'), 0);
  EXPECT_NE(text.find("\na.c\n  Global Functions\n    f\n"), std::string::npos);
}

TEST_F(TextReportTest, TreeNodesIndentByDepth) {
  int lines = 0;
  creporttextOpen(CREP_INVOCATION, &lines);
  // The return value is the number of lines written: the root counts two, deeper nodes one. Each
  // level of depth puts one "| " before the name, so depth 2 gives "| | g".
  EXPECT_EQ(creporttextTreeNode(0, "main", nullptr), 2);
  EXPECT_EQ(creporttextTreeNode(1, "f", "Virtual"), 1);
  EXPECT_EQ(creporttextTreeNode(2, "g", nullptr), 1);
  EXPECT_NE(finish().find("\nmain\n| f  (Virtual)\n| | g\n"), std::string::npos);
}

// A null path selects separate files. Their names come from folder, prefix and a suffix for the
// report kind; with an empty folder the prefix is itself a path, and its ".txt" gives way to
// ".pme".
TEST(TextReportFiles, SeparateFilesAreNamedBySuffix) {
  TempDir dir;
  struct Case {
    std::string directory, prefix, expected;
  } cases[] = {
      {dir.path(), "rep", dir.at("rep.pme")},
      {dir.path() + "/./", "rep", dir.at("rep.pme")},
      {"", dir.at("all.txt"), dir.at("all.pme")},
  };
  for (const Case &c : cases) {
    ASSERT_EQ(creporttextBegin(nullptr, c.directory.c_str(), c.prefix.c_str(), 0), 0);
    int lines = 0;
    ASSERT_EQ(creporttextOpen(CREP_FUNCTION_METRICS, &lines), 0);
    EXPECT_EQ(lines, 2);  // no page line in separate files
    creporttextClose();
    creporttextEnd();
    EXPECT_TRUE(filExists(c.expected.c_str())) << c.expected;
    // The first two cases expect the same file, so one left behind would let the second pass
    // without writing anything.
    std::filesystem::remove(c.expected);
  }
}

TEST(TextReportFiles, AReportFileThatCannotBeCreatedIsTold) {
  TempDir dir;
  // A folder that already has the report's name makes creating the file fail. Begin still
  // succeeds, because separate files are created only when a report is opened.
  std::filesystem::create_directory(dir.at("rep.dic"));
  HostLog::clear();
  qorcSetMsgFunc(HostLog::callback, QORC_MODE_REPORTS);
  ASSERT_EQ(creporttextBegin(nullptr, dir.path().c_str(), "rep", 0), 0);
  int lines = 0;
  EXPECT_EQ(creporttextOpen(CREP_DICTIONARY, &lines), 1);
  EXPECT_EQ(lines, 0);
  creporttextEnd();
  // Unregistered before the assertions, since a failing ASSERT leaves the test at once and would
  // keep the callback in place for later tests.
  qorcClearMsgFunc();
  ASSERT_EQ(HostLog::events.size(), 1u);
  EXPECT_EQ(HostLog::events[0].code, QORC_MSG_CREATE_FILE_ERROR);
  EXPECT_EQ(HostLog::events[0].file, dir.at("rep.dic"));
  // With a combined file the failure shows in begin itself, here because the parent folder does
  // not exist.
  EXPECT_EQ(creporttextBegin(dir.at("missing/all.txt").c_str(), nullptr, nullptr, 0), 1);
}

TEST(TextReportFiles, TheDateHeadsOnlyTheFirstPage) {
  TempDir dir;
  std::string path = dir.at("all.txt");
  ASSERT_EQ(creporttextBegin(path.c_str(), nullptr, nullptr, 1), 0);
  int lines = 0;
  creporttextOpen(CREP_DICTIONARY, &lines);
  // The date line comes on top of the three header lines.
  EXPECT_EQ(lines, 4);
  creporttextOpen(CREP_FILE_CONTENTS, &lines);
  creporttextEnd();
  std::string text = readFile(path);
  std::string first = text.substr(0, text.find('\n'));
  EXPECT_TRUE(std::regex_match(first, std::regex("Generated on: \\d\\d [A-Z][a-z]+ \\d{4} \\d\\d:\\d\\d:\\d\\d"))) << first;
  // The search starts at offset 1 to pass over the heading at offset 0, so a hit would be a second
  // date, such as one on the page of the second report.
  EXPECT_EQ(text.find("Generated on:", 1), std::string::npos);
}

}  // namespace
