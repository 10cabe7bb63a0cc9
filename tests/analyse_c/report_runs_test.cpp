/*
 * Runs the driver's report, metrics export and class page entry points against a recording double
 * of the report services. A test sets the project's choices, calls one qorc function and then
 * reads the recorded calls, whose text holds the arguments and whose order is the order of the
 * run. The double can also call qorcCancel from inside a run, which shows where a cancel is sent
 * while that kind of run is active. Its state is static and outlives a test, so the fixture clears
 * it before registering the service table and withdraws the table afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyse_c/driver.h"
#include "analyse_c/report_services.h"
#include "project/c_report_settings.h"
#include "project/c_settings.h"
#include "qdb/index/db.h"
#include "tests/analyse_c/host_log.h"
#include "tests/qdb/db_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// The publisher's report operations as a recording double.
struct ReportDouble {
  // The lambdas in services() capture nothing, so what they record and what they return must be
  // static.
  static inline Calls calls;
  static inline int generateStatus = 0, exportStatus = 0;
  // When set, the three generating operations cancel from within themselves, while the driver is
  // still inside the run.
  static inline bool cancelInside = false;

  static void note(const std::string &s) { calls.push_back(s); }
  // A null path is logged as the word null, since building a std::string from a null pointer is
  // undefined.
  static std::string text(const char *t) { return t ? t : "null"; }
  static QorcReportServices services() {
    QorcReportServices s{};
    s.initOnce = [] {};
    s.reportSelect = [](int count, const char *const *) { note("select " + std::to_string(count)); };
    s.reportEnable = [](const char *title) { note(std::string("enable ") + title); };
    s.reportSetHtml = [](const char *dir, int option, int split) {
      note("html " + text(dir) + " " + std::to_string(option) + " " + std::to_string(split));
    };
    s.reportSetSeparate = [](const char *dir, const char *prefix) { note("separate " + text(dir) + " " + text(prefix)); };
    s.reportSetText = [](const char *file) { note("text " + text(file)); };
    s.reportSetCommentStyle = [](int style) { note("style " + std::to_string(style)); };
    // These setters record nothing: no test here compares their values.
    s.reportSetDate = [](int) {};
    s.reportSetEmptyInv = [](int) {};
    s.reportSetFullFilenames = [](int) {};
    s.reportSetHideInactive = [](int) {};
    s.reportSetHideUnresolved = [](int) {};
    s.reportGenerate = [] {
      // The argument is evaluated before note runs, so the service's own cancel entry precedes
      // this one: "reportCancel", then "cancel gives 4".
      if (cancelInside) note("cancel gives " + std::to_string(qorcCancel()));
      return generateStatus;
    };
    s.reportCancel = [] { note("reportCancel"); };
    s.metricsExportSetFullFilenames = [](int) {};
    s.metricsExportSetFuncFilenames = [](int) {};
    s.metricsExportSetTitles = [](int) {};
    s.metricsExport = [](const char *file) {
      note("export " + text(file));
      if (cancelInside) note("cancel gives " + std::to_string(qorcCancel()));
      return exportStatus;
    };
    s.metricsExportCancel = [] { note("exportCancel"); };
    s.classPagesGenerate = [](const char *textDir, const char *htmlDir) {
      note("classes " + text(textDir) + " " + text(htmlDir));
      if (cancelInside) note("cancel gives " + std::to_string(qorcCancel()));
      return 0;
    };
    s.classPagesCancel = [] { note("classCancel"); };
    return s;
  }
};

class ReportRuns : public ::testing::Test {
 protected:
  DbFixture db{4};
  // A member, so that the address registered in SetUp stays valid until TearDown withdraws it.
  QorcReportServices services = ReportDouble::services();
  void SetUp() override {
    ReportDouble::calls.clear();
    ReportDouble::generateStatus = ReportDouble::exportStatus = 0;
    ReportDouble::cancelInside = false;
    qorcReportServicesSet(&services);
  }
  void TearDown() override { qorcReportServicesSet(nullptr); }
  // The prefix must stand at the very start of an entry: "cancel" finds "cancel gives 4" but not
  // "reportCancel", and the blank in "classes " keeps other words out.
  static Calls callsStarting(const std::string &prefix) {
    Calls out;
    for (const std::string &c : ReportDouble::calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
};

TEST_F(ReportRuns, TheReportRunHandsOverTheProjectsChoices) {
  // One report is switched off; the 16 enable calls counted below are those that remain.
  cProjSetReportEnabled("Data Dictionary", 0);
  cProjSetHtmlDir("/out/html");
  cProjSetHtmlOption(7);
  cProjSetReport(1);
  cProjSetSep(1);
  // The prefix is split after its last slash: "/out/sep/rep_" arrives as directory "/out/sep/" and
  // file prefix "rep_".
  cProjSetSepPrefix("/out/sep/rep_");
  cProjSetTextFile("/out/all.txt");
  // An arbitrary nonzero status, to show that qorcReport returns the service's result unchanged.
  ReportDouble::generateStatus = 31;
  EXPECT_EQ(qorcReport(HostLog::callback), 31);
  ASSERT_FALSE(ReportDouble::calls.empty());
  EXPECT_EQ(ReportDouble::calls[0], "select 0");
  Calls enabled = callsStarting("enable ");
  EXPECT_EQ(enabled.size(), 16u);
  EXPECT_EQ(enabled[0], "enable File Contents");
  EXPECT_EQ(callsStarting("html "), (Calls{"html /out/html 0 250"}));  // an option outside 0..2 is 0
  Calls outputs;
  for (const std::string &c : ReportDouble::calls)
    if (c.rfind("separate ", 0) == 0 || c.rfind("text ", 0) == 0) outputs.push_back(c);
  EXPECT_EQ(outputs, (Calls{"separate /out/sep/ rep_", "text /out/all.txt"}));
  // The mode is back to none although the generator returned a nonzero status.
  EXPECT_EQ(qorcMsgMode(), QORC_MODE_NONE);
}

TEST_F(ReportRuns, CommentCollectionBecomesTheReportStyle) {
  // Pairs of project setting and expected report style: 0 stays 0, while 1 and 2 change places.
  const int styles[][2] = {{0, 0}, {1, 2}, {2, 1}};
  for (const auto &s : styles) {
    // Without this the style entries of earlier pairs would remain and the comparison with a
    // single entry would fail.
    ReportDouble::calls.clear();
    cProjSetCommentCollect(s[0]);
    qorcReport(HostLog::callback);
    EXPECT_EQ(callsStarting("style "), (Calls{"style " + std::to_string(s[1])})) << s[0];
  }
}

TEST_F(ReportRuns, CancelReachesWhatTheModeNames) {
  // The result of qorcCancel tells which run it met: 4 for a report, 2 for a metrics export, 1 for
  // class pages. Each must reach its own cancel operation exactly once.
  ReportDouble::cancelInside = true;
  qorcReport(HostLog::callback);
  EXPECT_EQ(callsStarting("cancel"), (Calls{"cancel gives 4"}));
  EXPECT_EQ(callsStarting("reportCancel").size(), 1u);
  ReportDouble::calls.clear();
  qorcMetricsExport(HostLog::callback);
  EXPECT_EQ(callsStarting("cancel"), (Calls{"cancel gives 2"}));
  EXPECT_EQ(callsStarting("exportCancel").size(), 1u);
  ReportDouble::calls.clear();
  // Only the text output is set, so the HTML path arrives as null.
  cProjSetClassesText("/out/classes.txt");
  EXPECT_EQ(qorcClassPages(HostLog::callback), 0);
  EXPECT_EQ(callsStarting("classes "), (Calls{"classes /out/classes.txt null"}));
  EXPECT_EQ(callsStarting("cancel"), (Calls{"cancel gives 1"}));
  EXPECT_EQ(callsStarting("classCancel").size(), 1u);
}

int64_t clockValue = 0;
// Every look at the clock gives a later time, so the abort check needs no real waiting.
int64_t testClock() { return ++clockValue; }
int stopAlways() { return 1; }

TEST_F(ReportRuns, TheExportLeavesNoAbortHandlerBehind) {
  cProjSetExportMetricsFile("/out/metrics.csv");
  ReportDouble::exportStatus = 29;
  EXPECT_EQ(qorcMetricsExport(HostLog::callback), 29);
  EXPECT_EQ(callsStarting("export "), (Calls{"export /out/metrics.csv"}));
  qdb_AbortClockSet(testClock);
  // The export is over by now, so the abort must be answered by this callback alone. An
  // exportCancel entry would mean that the export's handler was still registered.
  qdbSetAbortCallback(stopAlways);
  EXPECT_EQ(qdb_AbortCheck(), 1);
  // The fixture does not restore the callback or the clock, so the test takes both back itself.
  qdbSetAbortCallback(nullptr);
  qdb_AbortClockSet(nullptr);
  EXPECT_TRUE(callsStarting("exportCancel").empty());
}

}  // namespace
