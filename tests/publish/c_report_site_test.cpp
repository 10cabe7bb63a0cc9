// The whole C/C++ report site of a publishing run, HTML and text on, in every
// page mode with and without scripts: no dead link (entity index, table of
// contents, dictionary, [xref], file and line links), a clean HTML check, and
// a browser that opens the frameset, the table of contents, a dictionary page
// and a split metrics page without a console error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyse_c/driver.h"
#include "project/c_report_settings.h"
#include "tests/publish/publish_fixture.h"
#include "tests/publish/sample_project.h"
#include "tests/publish/site_checks.h"
#include "tests/base/ci_skip.h"

namespace {

class ReportSiteChecks : public PublishTest {
 protected:
  std::string root() const { return out + "/qorreports"; }

  void publishReports(int mode, int scripts) {
    static const FvAnalysers withReports = {cParseDouble,     qorcReport,      qorcCancel,
                                            adaAnalyzeDouble, adaReportDouble, adaAbortDouble};
    fv_AnalysersSet(&withReports);
    rowsOn({FV_ROW_QORREPORTS});
    cProjSetHtmlOption(mode);
    cProjSetHtmlSplit(2);
    cProjSetHtmlAllowScripts(scripts);
    cProjSetReport(1);
    cProjSetText(1);
    cProjSetTextFile(db->path("reports/all.txt").c_str());
    std::filesystem::remove(db->path("reports/all.txt"));
    publish();
  }
};

TEST_F(ReportSiteChecks, CleanInEveryPageModeWithAndWithoutScripts) {
  SampleProject(*db).write();
  for (int scripts : {1, 0})
    for (int mode : {0, 1, 2}) {
      SCOPED_TRACE("page mode " + std::to_string(mode) + (scripts ? " with scripts" : " without scripts"));
      // The run purges only pages older than a second before its start, so a run right after the
      // previous mode's would keep that mode's pages (and their links) beside its own.
      std::filesystem::remove_all(root());
      publishReports(mode, scripts);
      ASSERT_TRUE(filIsDir(root().c_str()));
      EXPECT_NE(readFile(db->path("reports/all.txt")).find("Data Dictionary Summary Report"), std::string::npos);
      EXPECT_TRUE(filExists((root() + "/entity_index.html").c_str()));
      EXPECT_EQ(site_checks::xmllintMessages(root()), std::vector<std::string>{});
      EXPECT_EQ(site_checks::deadLinks(root()), std::vector<std::string>{});
    }
}

TEST_F(ReportSiteChecks, ABrowserOpensTheSplitSiteWithoutErrors) {
  SampleProject(*db).write();
  publishReports(2, 1);
  // At two entities a page, the sample's five files put File Metrics on three pages, so its middle page
  // carries the page index drop-down (Function Metrics, with two known functions, stays on one page).
  for (const char *name : {"index.html", "table_of_contents.html", "dictionary_0.html", "filem_1.html"}) {
    std::string page = root() + "/" + name;
    ASSERT_TRUE(filExists(page.c_str())) << name;
    if (std::string(name) == "filem_1.html") {
      EXPECT_NE(readFile(page).find("<SELECT NAME=\"findA\""), std::string::npos);
    }
    site_checks::BrowserRun browser = site_checks::browserCheck(page, db->path("shot.png"));
    if (browser.skipped) SKIP_OR_FAIL_IN_CI(*browser.skipped);
    EXPECT_EQ(browser.errors, std::vector<std::string>()) << name;
  }
}

}  // namespace
