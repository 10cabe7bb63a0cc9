// fv_c's report-script steps in the real interpreter: the sample project with
// the code review row on, in an install home (named by ZOTHOME) that holds
// the build's conf/ and the object layer with a code review script of the test.
#include <unistd.h>

#include <filesystem>

#include "project/c_settings.h"
#include "publish/report_table.h"
#include "tests/publish/sample_project.h"
#include "tests/qperl/perl_test.h"

namespace {

namespace fs = std::filesystem;

const std::string kZot = "bin/linux-x86_64/Perl/ZOT/";

class FvCScripts : public ::testing::Test {
 protected:
  DbFixture db{4};
  TempDir home;

  void SetUp() override {
    SampleProject(db).write();
    for (int row = 0; row < FV_ROWS; row++) cProjSetFvReportEnabled(fvRowTitle(row), row == FV_ROW_CODE_REVIEW);
    ASSERT_EQ(cProjWrite(), 0);
    qdbDbClose();
    fs::create_directory_symlink(kBuildHome + "/conf", home.at("conf"));
    fs::create_directories(home.at(kZot + "Codereview"));
    fs::copy_file(kBuildHome + "/" + kZot + "Qorvex.pm", home.at(kZot + "Qorvex.pm"));
  }

  // fv_c on the database with ZOTHOME naming the home: its exit status and output.
  ChildOutput publish(const std::string &review, const char *option = nullptr) {
    writeFile(home.at(kZot + "Codereview/fv_codereview.pl"), review);
    const std::string fvC = std::string(QORVEX_BIN_DIR) + "/fv_c";
    return runInChild([&] {
      setenv("ZOTHOME", home.path().c_str(), 1);
      execl(fvC.c_str(), fvC.c_str(), db.dbPath().c_str(), "-out", db.path("site").c_str(), option,
            static_cast<char *>(nullptr));
      std::_Exit(127);
    });
  }
};

TEST_F(FvCScripts, TheCodeReviewScriptRuns) {
  const std::string written = db.path("review.txt");
  ChildOutput run = publish("open(my $out, '>', '" + written +
                            "') or die; print $out join('|', 'words', @ARGV, 'data', $Qorvex::Script::data);"
                            "print \"review printed\\n\"; close $out;\n");
  EXPECT_EQ(WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1, 0) << run.out;
  EXPECT_EQ(readFile(written), "words|data|0");
  EXPECT_NE(run.out.find("review printed"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(db.path("site/index.html")));
}

// The run goes on, and says what the script died of.
TEST_F(FvCScripts, AScriptThatDiesOrExitsLeavesTheRunGoingOn) {
  struct Case {
    const char *review, *said;
  };
  for (const Case &c : {Case{"die \"review failed\\n\";\n", "fv_codereview.pl: review failed"},
                        Case{"exit 7;\n", "fv_codereview.pl: script exited with status 7"}}) {
    SCOPED_TRACE(c.review);
    fs::remove_all(db.path("site"));
    ChildOutput run = publish(c.review);
    EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
    EXPECT_TRUE(WIFEXITED(run.status)) << run.out;
    EXPECT_NE(run.out.find("Finished"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::exists(db.path("site/index.html"))) << run.out;
  }
}

// The script's progress moves its step: the percent fv_c shows with a line the script prints after it.
TEST_F(FvCScripts, ProgressOfAScriptMovesItsStep) {
  auto shownWith = [&](const std::string &call) {
    ChildOutput run = publish(call + "Qorvex::Api::print(\"marker\\n\");\n", "-percent");
    const size_t at = run.out.find(") marker");
    const size_t open = at == std::string::npos ? at : run.out.rfind('(', at);
    EXPECT_NE(open, std::string::npos) << run.out;
    return open == std::string::npos ? -1 : std::atoi(run.out.c_str() + open + 1);
  };
  const int none = shownWith(""), half = shownWith("Qorvex::Api::gui_progress_bar(50);"),
            whole = shownWith("Qorvex::Api::gui_progress_bar(100);"), ended = shownWith("Qorvex::Api::gui_progress_bar(-1);");
  EXPECT_LT(none, whole);
  EXPECT_NEAR(half, (none + whole) / 2.0, 1.0);
  EXPECT_EQ(ended, none);
}

}  // namespace
