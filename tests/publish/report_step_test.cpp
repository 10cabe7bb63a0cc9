// The publisher's analysis-report step with the real C/C++ reports behind the
// analyser's report run: the text reports are written and each report's
// title reaches the host once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publish/reports/c_reports.h"
#include "tests/publish/publish_fixture.h"
#include "tests/publish/sample_project.h"

namespace {

class ReportStep : public PublishTest {};

TEST_F(ReportStep, TextReportsOfAPublishingRun) {
  SampleProject sample(*db);
  sample.write();
  // Analysis stays scripted while report and cancel are the real C/C++ functions. The table is
  // static so that its address remains valid after this call.
  static const FvAnalysers withReports = {cParseDouble,     qorcReport,      qorcCancel,
                                          adaAnalyzeDouble, adaReportDouble, adaAbortDouble};
  // Has to come after SetUp, whose open() installs the doubles.
  fv_AnalysersSet(&withReports);
  rowsOn({FV_ROW_QORREPORTS});
  cProjSetReport(1);
  cProjSetText(1);
  std::string textFile = db->path("reports/all.txt");
  cProjSetTextFile(textFile.c_str());
  // One report is switched off to show that it is missing from both the text file and the host's
  // messages.
  cProjSetReportEnabled("File Contents", 0);
  publish();

  std::string text = readFile(textFile);
  EXPECT_NE(text.find("Data Dictionary Summary Report"), std::string::npos);
  EXPECT_EQ(text.find("File Contents Report"), std::string::npos);
  EXPECT_NE(text.find("Unused Objects Report"), std::string::npos);

  int count = 0;
  const char *const *titles = nullptr;
  creportGetNames(&count, &titles);
  for (int id = 0; id < count; id++) {
    int lines = 0;
    for (const Sent &s : host().messages)
      if (s.text && *s.text == std::string("  ") + titles[id]) {
        lines++;
        EXPECT_EQ(s.level, 3);
      }
    // The array index is the report's id, so the disabled report is expected to have no title line
    // and each other report exactly one.
    EXPECT_EQ(lines, id == CREP_FILE_CONTENTS ? 0 : 1) << titles[id];
  }
}

}  // namespace
