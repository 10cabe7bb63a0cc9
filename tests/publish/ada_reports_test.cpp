// The Ada report run and the publisher's Ada report step: progress and its
// end marker, the reset, cancel through the Ada message channel, the
// settings qoradaReport takes from the project, and the text reports of a
// publishing run with the host's cancel reaching the Ada analysis.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "project/ada_settings.h"
#include "publish/reports/ada_report_queries.h"
#include "publish/reports/ada_report_text.h"
#include "publish/reports/report_run.h"
#include "tests/publish/ada_report_fixture.h"
#include "tests/publish/publish_fixture.h"

namespace {

class AdaReportRun : public AdaReportTest {
 protected:
  // Run calls Work; Work uses Count; a package Pkg withs nothing.
  void project() {
    beginFile("main.adb");
    QdbWEntity *run = unit("Run", "Ada Procedure", 1), *work = unit("Work", "Ada Procedure", 5);
    QdbWEntity *count = unit("Count", "Ada Object", 6, work, nullptr, "Work.Count", "Integer");
    ref(run, work, "Ada Call", 2);
    ref(work, count, "Ada Use", 7);
    unit("Pkg", "Ada Package", 10);
    endFile();
    beginFile("other.adb");
    unit("Other", "Ada Procedure", 1);
    finish();
  }
  static std::vector<std::string> reportTitles() {
    std::vector<std::string> titles;
    for (const AdaMessage &m : messages(QORADA_MSG_REPORT_STATUS))
      if (m.file) titles.push_back(*m.file);
    return titles;
  }
};

TEST_F(AdaReportRun, EveryReportIntoOneFileInTableOrder) {
  project();
  int count = 0;
  const char *const *titles = nullptr;
  reportGetNames(&count, &titles);
  ASSERT_EQ(count, REP_REPORTS);
  EXPECT_STREQ(titles[9], "Interrupt Report");
  EXPECT_STREQ(titles[17], "Mark References");
  reportSelect(count, titles);
  reportSetText(out("all.txt").c_str());
  ASSERT_EQ(reportGenerate(), 0);
  std::string text = readFile(out("all.txt"));
  size_t previous = 0;
  for (int id = 0; id < REP_REPORTS; id++) {
    if (!reporttext_Title(id)) continue;
    size_t at = text.find(std::string(reporttext_Title(id)) + "\n" + std::string(79, '='));
    ASSERT_NE(at, std::string::npos) << id;
    EXPECT_GT(at, previous) << id;
    previous = at;
  }
  // One status per report with its fraction of the reports done, the end marker last. Rows 9 and 17
  // count in the reports to do but write nothing, so only the final status reaches 1.
  std::vector<AdaMessage> status = messages(QORADA_MSG_REPORT_STATUS);
  ASSERT_EQ(status.size(), 23u);  // 21 reports, the final one and the end marker
  for (size_t i = 0; i + 2 < status.size(); i++) {
    EXPECT_FLOAT_EQ(status[i].fraction, float(i) / 23.0f) << i;
    EXPECT_EQ(status[i].line, 0);
  }
  EXPECT_EQ(status[21].file, std::nullopt);
  EXPECT_FLOAT_EQ(status[21].fraction, 1.0f);
  EXPECT_EQ(status.back().file, std::nullopt);
  EXPECT_EQ(status.back().line, 0);
  EXPECT_EQ(status.back().fraction, -1.0f);
}

TEST_F(AdaReportRun, TheResetSwitchesEverythingOff) {
  project();
  select({"File Metrics"});
  reportSetText(out("all.txt").c_str());
  ASSERT_EQ(reportGenerate(), 0);
  std::filesystem::remove(out("all.txt"));
  EXPECT_EQ(report_Run().enabledCount(), 0);
  EXPECT_EQ(report_Run().text, 0);
  LsList *list = reinterpret_cast<LsList *>(1);
  reportGetEntities(REP_FILE_METRICS, &list);
  EXPECT_EQ(list, nullptr);
  adaMessages().clear();
  ASSERT_EQ(reportGenerate(), 0);
  EXPECT_FALSE(std::filesystem::exists(out("all.txt")));
  EXPECT_EQ(reportTitles(), std::vector<std::string>{});
}

TEST_F(AdaReportRun, HtmlCountsOneReportPerSourcePage) {
  project();
  select({"File Metrics"});
  reportSetHtml(out("html").c_str(), 0, 1000);
  ASSERT_EQ(reportGenerate(), 0);
  EXPECT_TRUE(std::filesystem::is_directory(out("html")));
  std::vector<AdaMessage> pages = messages(QORADA_MSG_REPORT_TEXT);
  ASSERT_EQ(pages.size(), 3u);  // each file, then the end of the pages
  EXPECT_EQ(pages[0].file, db.path("main.adb"));
  EXPECT_FLOAT_EQ(pages[0].fraction, 0.0f);
  EXPECT_FLOAT_EQ(pages[1].fraction, 1.0f / 4.0f);  // 1 report + the page count + 2 files
  EXPECT_EQ(pages[2].file, std::nullopt);
  EXPECT_EQ(reportTitles(), std::vector<std::string>{"File Metrics"});
}

TEST_F(AdaReportRun, PerFileRowsListTheirFiles) {
  project();
  select({"Unused Objects", "Unused Program Units", "Data Dictionary"});
  std::vector<std::vector<std::string>> seen;
  // The lists are read during the run, as the HTML pages do when a report opens.
  static std::vector<std::vector<std::string>> *during = nullptr;
  during = &seen;
  qorada_SetCallbacks(
      [](int code, const char *title, int, float, const char *) {
        if (code != QORADA_MSG_REPORT_STATUS || !title) return;
        for (int id : {REP_UNUSED_UNITS, REP_DICTIONARY}) {
          LsList *list = nullptr;
          reportGetEntities(id, &list);
          during->push_back(adaNames(list, rep_EntityNameText));
        }
      },
      QORADA_PHASE_REPORTS);
  reportSetText(out("all.txt").c_str());
  ASSERT_EQ(reportGenerate(), 0);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen[0], (std::vector<std::string>{"main.adb", "other.adb"}));
  EXPECT_EQ(seen[1], (std::vector<std::string>{"Count", "Other", "Pkg", "Run", "Work"}));
}

// A host that cancels at the first report's status.
void cancellingHost(int code, const char *file, int line, float fraction, const char *text) {
  recordAdaMessage(code, file, line, fraction, text);
  if (code == QORADA_MSG_REPORT_STATUS && file) qorada_Abort();
}

class AdaReportStep : public AdaReportRun {
 protected:
  void SetUp() override {
    AdaReportRun::SetUp();
    qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
    project();
    for (const ReportRow *row = adaProjReportTable; row->title; row++) adaProjSetReportEnabled(row->title, 0);
    adaProjSetReport(1);
    adaProjSetText(1);
    adaProjSetTextFile(out("all.txt").c_str());
  }
};

TEST_F(AdaReportStep, SettingsOfTheProject) {
  for (const ReportRow *row = adaProjReportTable; row->title; row++) adaProjSetReportEnabled(row->title, 1);
  adaProjSetHtml(1);
  adaProjSetHtmlDir(out("html").c_str());
  adaProjSetHtmlOption(5);
  adaProjSetHtmlSplit(77);
  report_ConfigureFromProject();
  ReportRun &run = report_Run();
  EXPECT_EQ(run.enabledCount(), 21);
  EXPECT_EQ(run.row(REP_INTERRUPTS).enabled, 0);
  EXPECT_EQ(run.row(REP_MARK_REFERENCES).enabled, 0);
  EXPECT_EQ(run.html, 1);
  EXPECT_EQ(run.pageMode, 0);
  EXPECT_EQ(run.splitSize, 77);
  EXPECT_EQ(run.textFile, out("all.txt"));
  run.reset();

  adaProjSetHtml(0);
  adaProjSetSep(1);
  adaProjSetSepPrefix("rep_%s.txt");
  report_ConfigureFromProject();
  EXPECT_EQ(run.html, 0);
  EXPECT_EQ(run.textFile, out("all.txt"));  // with both on the single file wins
  EXPECT_EQ(run.separateDirectory, std::nullopt);
  run.reset();

  adaProjSetText(0);
  report_ConfigureFromProject();
  EXPECT_EQ(run.separateDirectory, ".");  // a prefix without folder
  EXPECT_EQ(run.prefix, "rep_%s.txt");
  run.reset();

  struct Case {
    int collect, style;
  } styles[] = {{0, 0}, {1, 2}, {2, 1}};
  for (const Case &c : styles) {
    adaProjSetCommentCollect(c.collect);
    report_ConfigureFromProject();
    EXPECT_EQ(report_Options().commentStyle, c.style) << c.collect;
  }
  struct Profiles {
    int stored, profiles;
  } profiles[] = {{0, 1}, {1, 0}, {2, 2}, {3, 2}};  // 3 leaves the setting as it was
  for (const Profiles &p : profiles) {
    adaProjSetRepProfiles(p.stored);
    report_ConfigureFromProject();
    EXPECT_EQ(report_Options().profiles, p.profiles) << p.stored;
  }
  reportSetProfiles(1);
  report_ConfigureFromProject();
  EXPECT_EQ(report_Options().profiles, 1);
  run.reset();
}

TEST_F(AdaReportStep, WritesTheTextReportsInTheReportsPhaseAndClearsIt) {
  adaProjSetReportEnabled("File Metrics", 1);
  adaProjSetReportEnabled("Program Unit Cross Reference", 1);
  EXPECT_EQ(qoradaReport(recordAdaMessage), 0);
  std::string text = readFile(out("all.txt"));
  EXPECT_NE(text.find("File Metrics\n"), std::string::npos);
  EXPECT_NE(text.find("Program Unit Cross Reference Report\n"), std::string::npos);
  EXPECT_EQ(reportTitles(), (std::vector<std::string>{"Program Unit Cross Reference", "File Metrics"}));
  size_t heard = adaMessages().size();
  qorada_MsgReportStatus("after", 0, 0.0f);  // no callback any more
  qorada_Abort();                            // and no phase: nothing to stop
  EXPECT_EQ(adaMessages().size(), heard);
  EXPECT_EQ(qorada_Stopped(), 0);
}

TEST_F(AdaReportStep, ACancelDuringTheReportsReturns32) {
  adaProjSetReportEnabled("File Metrics", 1);
  adaProjSetReportEnabled("Program Unit Metrics", 1);
  EXPECT_EQ(qoradaReport(cancellingHost), 32);
  EXPECT_EQ(reportTitles(), std::vector<std::string>{"Program Unit Metrics"});
  EXPECT_EQ(readFile(out("all.txt")).find("\nmain.adb\n"), std::string::npos);  // File Metrics not written
  EXPECT_EQ(messages(QORADA_MSG_REPORT_STATUS).back().fraction, -1.0f);
  EXPECT_EQ(qoradaReport(recordAdaMessage), 0);  // the next run clears the stop
}

TEST_F(AdaReportStep, ATextFileThatCannotBeCreatedIsToldAndTheStepGoesOn) {
  adaProjSetReportEnabled("File Metrics", 1);
  std::filesystem::create_directories(out("all.txt"));
  EXPECT_EQ(qoradaReport(recordAdaMessage), 0);
  auto errors = messages(QORADA_MSG_FILE_ERROR);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, out("all.txt"));
}

// The publisher's report step and its cancel, with the real Ada reports and cancel behind it.
class AdaPublishing : public PublishTest {};

int parseAbortedSeen = 0;

// An analysis double that talks in the analysis phase, as the Ada front end does.
int adaAnalysisInPhase(QoradaMsgFunc callback, int, int) {
  qorada_ClearStop();
  parseAbortedSeen = 0;
  qorada_SetCallbacks(callback, QORADA_PHASE_ANALYSIS);
  qorada_MsgParse("a.adb", 1, 0.5f);
  qorada_MsgParse("b.adb", 1, 0.75f);
  int status = qorada_Stopped() ? 32 : 0;
  parseAbortedSeen = qorada_ParseAborted();
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  return status;
}

TEST_F(AdaPublishing, TheReportStepWritesTheTextReports) {
  open(2);
  db->begin();
  db->file("main.adb", "Ada File");
  db->entity("Run", "Ada Procedure");
  db->endFile();
  db->end();
  static const FvAnalysers real = {cParseDouble, cReportDouble, cCancelDouble, adaAnalyzeDouble, qoradaReport,
                                   qorada_Abort};
  fv_AnalysersSet(&real);
  rowsOn({FV_ROW_QORREPORTS});
  for (const ReportRow *row = adaProjReportTable; row->title; row++) adaProjSetReportEnabled(row->title, 0);
  adaProjSetReportEnabled("File Metrics", 1);
  adaProjSetReport(1);
  adaProjSetText(1);
  std::string textFile = db->path("reports/all.txt");
  adaProjSetTextFile(textFile.c_str());
  publish();
  EXPECT_NE(readFile(textFile).find("\nmain.adb\n   Lines:"), std::string::npos);
  int titleLines = 0;
  for (const Sent &s : host().messages) titleLines += s.text && *s.text == "  File Metrics";
  EXPECT_EQ(titleLines, 1);
}

TEST_F(AdaPublishing, AHostCancelDuringTheUpdateReachesTheAdaAnalysis) {
  open(2);
  static const FvAnalysers real = {cParseDouble, cReportDouble, cCancelDouble, adaAnalysisInPhase, qoradaReport,
                                   qorada_Abort};
  fv_AnalysersSet(&real);
  rowsOn({FV_ROW_QORREPORTS});
  bool stoppedAtSecond = false;
  host().hook = [&stoppedAtSecond](const Sent &s) {
    if (s.text && s.text->find("a.adb") != std::string::npos) fvCancel();
    if (s.text && s.text->find("b.adb") != std::string::npos) stoppedAtSecond = true;
  };
  publish();
  EXPECT_EQ(parseAbortedSeen, 1);
  EXPECT_FALSE(stoppedAtSecond);  // the parse message of b.adb is guarded: the real cancel silenced it
  EXPECT_EQ(texts(2)[1], "Report generation canceled by user");
}

}  // namespace
