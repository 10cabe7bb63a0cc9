// The C/C++ report run: all reports into one file against a golden copy,
// separate files, the failures that stop a run, the run settings and their
// reset, cancel, progress, and the two callers (the analyser's report run and
// the publisher's report step).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "analyse_c/driver.h"
#include "project/c_report_settings.h"
#include "publish/reports/c_report_text.h"
#include "tests/publish/c_report_fixture.h"
#include "tests/publish/sample_project.h"

namespace {

// The same path is read for the comparison and overwritten when the golden copy is regenerated, so
// an update lands in the fixtures folder itself.
const std::string kGolden = std::string(QORVEX_TEST_FIXTURES) + "/reports/sample_all.txt";

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int count(const std::string &text, const std::string &what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
  return n;
}

class CReportRun : public CReportTest {
 protected:
  // Fills the fixture's database. Tests that skip this call run on an empty database or write
  // their own entities.
  void sample() {
    SampleProject project(db);
    project.write();
  }
};

// Regenerate the golden file with QORVEX_UPDATE_GOLDEN=1 after a deliberate change, and read the diff.
TEST_F(CReportRun, AllReportsIntoOneFileMatchTheGoldenCopy) {
  sample();
  selectAll();
  creportSetText(out("all.txt").c_str());
  ASSERT_EQ(creportGenerate(), 0);
  std::string text = readFile(out("all.txt"));
  // The write comes before the comparison, so an updating run compares the new text with itself
  // and passes; the diff is then the only check.
  if (getenv("QORVEX_UPDATE_GOLDEN")) writeFile(kGolden, text);
  EXPECT_EQ(text, readFile(kGolden));

  // Every report begins a page, in table order; pages after the first begin with a form feed.
  EXPECT_EQ(text.rfind(std::string(69, ' ') + "Page 1\n", 0), 0u);
  // The form feed stands between pages, so there is one fewer than there are page lines.
  EXPECT_EQ(count(text, "\f"), count(text, "Page ") - 1);
  size_t previous = 0;
  for (int id = 0; id < CREP_REPORTS; id++) {
    std::string title = creporttext_Title(id);
    // The title is centred in 80 columns with the division rounded down: 31 characters get (80 -
    // 31) / 2 = 24 spaces. A rule of 79 signs follows.
    std::string header = std::string((80 - title.size()) / 2, ' ') + title + "\n" + std::string(79, '=') + "\n";
    size_t at = text.find(header);
    ASSERT_NE(at, std::string::npos) << title;
    // Each search starts at the beginning of the text, so a header that came before its
    // predecessor in the table would be found at a smaller position and fail here.
    EXPECT_GE(at, previous) << title;
    // The character at at - 1 ends the page line, so the search starts one before it to find the
    // end of the line above. The first report has no line above, hence the 0.
    size_t pageLine = id == 0 ? 0 : text.rfind('\n', at - 2) + 1;
    EXPECT_TRUE(std::regex_match(text.substr(pageLine, at - pageLine), std::regex("\f? {69}Page \\d+\n"))) << title;
    previous = at;
  }
  const HostEvent &last = HostLog::events.back();
  EXPECT_EQ(last.code, QORC_MSG_REPORT_PROGRESS);
  EXPECT_FALSE(last.hasFile);
  EXPECT_EQ(last.line, 0);
  EXPECT_EQ(last.fraction, -1.0f);
}

TEST_F(CReportRun, WithTheDateOnlyPageOneBeginsWithIt) {
  sample();
  selectAll();
  creportSetDate(1);
  creportSetText(out("all.txt").c_str());
  ASSERT_EQ(creportGenerate(), 0);
  std::string text = readFile(out("all.txt"));
  std::string first = text.substr(0, text.find('\n'));
  // The whole first line has to match, so neither a form feed nor the page number may share it
  // with the date.
  EXPECT_TRUE(std::regex_match(first, std::regex("Generated on: \\d\\d [A-Z][a-z]+ \\d{4} \\d\\d:\\d\\d:\\d\\d")))
      << first;
  EXPECT_EQ(count(text, "Generated on: "), 1);
}

TEST_F(CReportRun, SeparateFilesOnePerReportOnlyTheFirstDated) {
  sample();
  selectAll();
  creportSetDate(1);
  // out("") is the folder itself. Each report then goes to the prefix, a dot and the report's own
  // suffix, such as rep.dic.
  creportSetSeparate(out("").c_str(), "rep");
  ASSERT_EQ(creportGenerate(), 0);
  for (int id = 0; id < CREP_REPORTS; id++) {
    std::string path = out(std::string("rep.") + creporttext_Suffix(id));
    ASSERT_TRUE(filExists(path.c_str())) << path;
    std::string text = readFile(path);
    EXPECT_EQ(count(text, "Generated on: "), id == 0 ? 1 : 0) << path;
    // Page lines and form feeds belong to the single text file; separate files have neither.
    EXPECT_EQ(count(text, "\f") + count(text, "Page "), 0) << path;
  }
}

TEST_F(CReportRun, AnEmptyDirectoryTakesThePrefixAsAPath) {
  select({"Function Metrics", "File Metrics"});
  // No folder is handed to the run in this test, so the one within the prefix is made beforehand.
  std::filesystem::create_directories(out(""));
  creportSetSeparate("", out("all.txt").c_str());
  ASSERT_EQ(creportGenerate(), 0);
  // The suffix takes the place of an ending already in the prefix: all.txt becomes all.pme, not
  // all.txt.pme. The database is empty, yet both files are created.
  EXPECT_TRUE(filExists(out("all.pme").c_str()));
  EXPECT_TRUE(filExists(out("all.fme").c_str()));
}

TEST_F(CReportRun, AReportFileThatCannotBeCreatedEndsTheRun) {
  sample();
  selectAll();
  // A folder in the place of the report file makes its creation fail whatever rights the test runs
  // with.
  std::filesystem::create_directories(out("rep.dic"));
  creportSetSeparate(out("").c_str(), "rep");
  EXPECT_EQ(creportGenerate(), QDB_REPORT_UNABLE_WRITE);
  std::vector<HostEvent> errors = events(QORC_MSG_CREATE_FILE_ERROR);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, out("rep.dic"));
  // The run stops at the failure instead of going on with the other selected reports.
  EXPECT_FALSE(filExists(out("rep.fil").c_str()));
  // The run was reset: the next one writes nothing until it is configured again.
  EXPECT_EQ(creportGenerate(), 0);
  EXPECT_FALSE(filExists(out("rep.fil").c_str()));
}

TEST_F(CReportRun, OutputsThatCannotBeCreatedGive29) {
  // A plain file serves as the parent of both output paths, so neither a file nor a folder can be
  // created below it.
  writeFile(db.path("plain"), "a file, not a folder");
  struct Case {
    bool html;
    std::string path;
  } cases[] = {{false, db.path("plain/all.txt")}, {true, db.path("plain/html")}};
  for (const Case &c : cases) {
    // Cleared for each case, because the check below wants one single message: the error, with no
    // progress message before or after it.
    HostLog::events.clear();
    select({"Data Dictionary"});
    if (c.html) creportSetHtml(c.path.c_str(), 0, 250);
    else creportSetText(c.path.c_str());
    EXPECT_EQ(creportGenerate(), QDB_REPORT_UNABLE_CREATE) << c.path;
    ASSERT_EQ(HostLog::events.size(), 1u) << c.path;
    EXPECT_EQ(HostLog::events[0].code, QORC_MSG_CREATE_FILE_ERROR);
    EXPECT_EQ(HostLog::events[0].file, c.path);
  }
}

TEST_F(CReportRun, TheResetLeavesNoReportForTheNextRun) {
  sample();
  select({"Data Dictionary"});
  creportSetText(out("first.txt").c_str());
  ASSERT_EQ(creportGenerate(), 0);
  EXPECT_NE(readFile(out("first.txt")).find("Data Dictionary Summary Report"), std::string::npos);
  // The output is set again but no report is selected. The run succeeds and the text stays empty,
  // so the selection did not survive the first run.
  creportSetText(out("second.txt").c_str());
  ASSERT_EQ(creportGenerate(), 0);
  EXPECT_EQ(readFile(out("second.txt")), "");
}

TEST_F(CReportRun, SelectionComparesTitlesExactly) {
  sample();
  // Three near misses: a small first letter, a trailing space and a small second word. None
  // selects a report, and the run does not treat an unknown title as an error.
  select({"data dictionary", "File Contents "});
  creportEnable("Project metrics");
  creportSetText(out("all.txt").c_str());
  ASSERT_EQ(creportGenerate(), 0);
  EXPECT_EQ(readFile(out("all.txt")), "");
}

TEST_F(CReportRun, TheLastTextSettingWins) {
  sample();
  select({"Project Metrics"});
  creportSetSeparate(out("").c_str(), "rep");
  // Set after the separate files, the single file replaces them: all.txt is written and rep.jme is
  // not.
  creportSetText(out("all.txt").c_str());
  ASSERT_EQ(creportGenerate(), 0);
  EXPECT_TRUE(filExists(out("all.txt").c_str()));
  EXPECT_FALSE(filExists(out("rep.jme").c_str()));

  // Separate files without a folder leave the text switch as it was: off after the reset.
  select({"Project Metrics"});
  creportSetSeparate(nullptr, "rep");
  ASSERT_EQ(creportGenerate(), 0);
  EXPECT_FALSE(filExists(out("rep.jme").c_str()));
  // And on when a single file was set before.
  select({"Project Metrics"});
  creportSetText(out("again.txt").c_str());
  // The null folder changes neither the switch nor the path set on the line above, so the report
  // still goes to again.txt.
  creportSetSeparate(nullptr, "rep");
  ASSERT_EQ(creportGenerate(), 0);
  EXPECT_NE(readFile(out("again.txt")).find("Project Metrics Summary Report"), std::string::npos);
}

TEST_F(CReportRun, CancelFromTheCallbackEndsTheRun) {
  sample();
  selectAll();
  creportSetText(out("all.txt").c_str());
  LsList *seen = nullptr;
  // Called from within creportGenerate, so the cancel arrives while the run is at work and its
  // entity lists still exist.
  HostLog::reaction = [&](const HostEvent &e) {
    if (e.code == QORC_MSG_REPORT_PROGRESS && e.file == "Object Cross Reference") {
      // The dictionary's list is still held while a later report runs; it is compared with the
      // state after the run at the end of the test.
      creportGetEntities(CREP_DICTIONARY, &seen);
      EXPECT_NE(seen, nullptr);
      EXPECT_EQ(qorcCancel(), QORC_MODE_REPORTS);
    }
  };
  EXPECT_EQ(creportGenerate(), QDB_USER_ABORT);
  // The lambda refers to a local variable of this test, so it must not stay installed once the
  // test returns.
  HostLog::reaction = nullptr;
  std::string text = readFile(out("all.txt"));
  // The report under way when the stop came has its header and nothing after it.
  EXPECT_NE(text.find("Object Cross Reference Report"), std::string::npos);
  EXPECT_EQ(text.find("Class/Type Cross Reference Report"), std::string::npos);
  // Searched from the header onwards, since an earlier report may contain the same words.
  EXPECT_EQ(text.find("Declared as: ", text.find("Object Cross Reference Report")), std::string::npos);
  const HostEvent &last = HostLog::events.back();
  EXPECT_EQ(last.code, QORC_MSG_REPORT_PROGRESS);
  EXPECT_EQ(last.fraction, -1.0f);
  // seen still holds the pointer from inside the run; the call has to overwrite it with null once
  // the lists are gone.
  creportGetEntities(CREP_DICTIONARY, &seen);
  EXPECT_EQ(seen, nullptr);  // the lists were freed
}

// Many entities: the dictionary writes several thousand lines.
void manyFunctions(DbFixture &db, int count) {
  db.begin();
  QdbWEntity *file = db.file("many.c", "c code file");
  for (int i = 0; i < count; i++) {
    QdbWEntity *f = db.entity(("function_" + std::to_string(i)).c_str(), "c function");
    // Every function gets a definition on a line of its own, from 1 up to count, so each has a
    // place to print.
    db.ref(file, f, "c define", i + 1);
  }
  db.endFile();
  db.end();
}

TEST_F(CReportRun, ProgressCountsAreMultiplesOfTheStep) {
  manyFunctions(db, 1500);
  select({"Data Dictionary", "Function Cross Reference"});
  creportSetText(out("all.txt").c_str());
  ASSERT_EQ(creportGenerate(), 0);
  std::vector<HostEvent> progress = events(QORC_MSG_REPORT_PROGRESS);
  int previous = 0;
  float fraction = 0;
  std::vector<std::string> titles;
  for (const HostEvent &e : progress) {
    // The closing message carries -1 and would break the check that fractions never fall.
    if (e.fraction < 0) continue;
    EXPECT_EQ(e.line % 1000, 0);
    // An unchanged count is allowed because a new report is announced without a full step of lines
    // having passed; a jump of 2000 would mean a lost message.
    EXPECT_TRUE(e.line == previous || e.line == previous + 1000) << e.line;  // one step per message
    EXPECT_GE(e.fraction, fraction);
    previous = e.line;
    fraction = e.fraction;
    // Repeated messages of one report collapse into one title, which leaves the order of the
    // reports. The empty title at the end belongs to the message for the finished run.
    if (titles.empty() || titles.back() != e.file) titles.push_back(e.file);
  }
  EXPECT_GE(previous, 6000);  // 1500 entries of 4 lines, then 1500 of 2
  EXPECT_EQ(titles, (std::vector<std::string>{"Data Dictionary", "Function Cross Reference", ""}));
  EXPECT_FLOAT_EQ(fraction, 1.0f);
}

TEST_F(CReportRun, ClassOOMetricsTellsEveryClass) {
  db.begin();
  QdbWEntity *file = db.file("c.cpp", "c code file");
  for (const char *name : {"A", "B", "C"}) db.ref(file, db.entity(name, "c class type"), "c define", 1);
  db.endFile();
  db.end();
  select({"Class OO Metrics"});
  creportSetText(out("all.txt").c_str());
  ASSERT_EQ(creportGenerate(), 0);
  int forClasses = 0;
  // Each comparison adds 0 or 1. Three classes write too few lines to reach a step of 1000, so the
  // extra messages stem from the classes themselves.
  for (const HostEvent &e : events(QORC_MSG_REPORT_PROGRESS)) forClasses += e.file == "Class OO Metrics";
  EXPECT_EQ(forClasses, 1 + 3);  // the report's start, then every class
}

TEST_F(CReportRun, SourcePageProgressWithoutFiles) {
  select({"Project Metrics"});
  creportSetHtml(out("html").c_str(), 0, 250);
  ASSERT_EQ(creportGenerate(), 0);
  std::vector<HostEvent> pages = events(QORC_MSG_REPORT_ENTITY);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FALSE(pages[0].hasFile);
  // With no source files a plain division of done by total would be 0 / 0, which is not a number;
  // the message must carry a usable fraction.
  EXPECT_FALSE(std::isnan(pages[0].fraction));
  EXPECT_FLOAT_EQ(pages[0].fraction, 0.0f);  // done over to do: the pages are the first of two
  EXPECT_TRUE(filExists(out("html").c_str()));
}

TEST_F(CReportRun, SourcePageProgressNamesEveryFile) {
  sample();
  creportSetHtml(out("html").c_str(), 0, 250);
  ASSERT_EQ(creportGenerate(), 0);
  std::vector<HostEvent> pages = events(QORC_MSG_REPORT_ENTITY);
  ASSERT_EQ(pages.size(), 6u);  // five files and the end
  // The file is named with its full path, starting with the folder of the database, not as a bare
  // name.
  EXPECT_EQ(pages[0].file.substr(0, db.dir().size()), db.dir());
  EXPECT_FALSE(pages[5].hasFile);
  EXPECT_FLOAT_EQ(pages[5].fraction, 1.0f);
}

// The analyser's report run hands the project's settings over.
TEST_F(CReportRun, TheAnalysersReportRunWritesTheTextFile) {
  sample();
  cProjSetHtml(0);
  cProjSetReport(1);
  cProjSetText(1);
  cProjSetTextFile(out("project.txt").c_str());
  // Reports are switched off one by one in the project, by title; those not named stay enabled.
  cProjSetReportEnabled("Data Dictionary", 0);
  ASSERT_EQ(qorcReport(HostLog::callback), 0);
  std::string text = readFile(out("project.txt"));
  EXPECT_EQ(text.find("Data Dictionary Summary Report"), std::string::npos);
  // The check above would also pass on an empty file. This one shows that the other reports were
  // written.
  EXPECT_NE(text.find("Unused Objects Report"), std::string::npos);
}

}  // namespace
