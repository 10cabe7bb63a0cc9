// fv_c publishing the bundled sample project, analysed by qorc from its
// sources: the pages it writes pass the site checks, and a code-set name that
// tries to climb out of the output root creates nothing outside it.
#include <sys/wait.h>

#include <filesystem>

#include "tests/publish/site_checks.h"
#include "tests/base/ci_skip.h"

namespace {

namespace fs = std::filesystem;

const std::string kFvC = std::string(QORVEX_BIN_DIR) + "/fv_c";
const std::string kQorc = std::string(QORVEX_BIN_DIR) + "/qorc";

int runProgram(const std::string &program, const std::vector<std::string> &arguments, std::string *output) {
  TempDir temp;
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  site_checks::ProgramRun run = site_checks::runProgram(argv, temp.at("fv_c.out"));
  *output = run.output;
  return run.status;
}

int runFvC(const std::vector<std::string> &arguments, std::string *output) {
  return runProgram(kFvC, arguments, output);
}

std::vector<std::string> listing(const std::string &dir, const std::vector<std::string> &skipped) {
  std::vector<std::string> names;
  for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) {
    std::string path = it->path().string();
    bool skip = false;
    for (const std::string &s : skipped) skip = skip || path == s;
    if (skip) {
      it.disable_recursion_pending();
      continue;
    }
    names.push_back(path);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class FvCSite : public ::testing::Test {
 protected:
  TempDir parent;
  std::string project = parent.at("deep/project"), database = parent.at("deep/project/sample.qdc"),
              out = parent.at("deep/project/site");

  // fv_c brings the database up to date with the sources before it publishes, so the database
  // is made the way a user makes it: the sample's sources copied, then analysed by qorc.
  void SetUp() override {
    fs::create_directories(project);
    std::vector<std::string> arguments{database, "-create"};
    for (const auto &entry : fs::directory_iterator(fs::path(QORVEX_TEST_FIXTURES) / "../../samples/calc")) {
      std::string ext = entry.path().extension().string();
      if (ext != ".c" && ext != ".cpp" && ext != ".h") continue;
      fs::copy_file(entry.path(), project + "/" + entry.path().filename().string());
      arguments.push_back(project + "/" + entry.path().filename().string());
    }
    std::string output;
    ASSERT_EQ(runProgram(kQorc, arguments, &output), 0) << output;
  }
};

TEST_F(FvCSite, PagesPassTheSiteChecks) {
  std::string output;
  EXPECT_EQ(runFvC({database, "-q", "-out", out}, &output), 0) << output;
  for (const char *page : {"index.html", "header.html", "toc.html", "footer.html", "genlog.html", "topbar.jpg"})
    EXPECT_TRUE(fs::exists(out + "/" + page)) << page;
  EXPECT_EQ(site_checks::deadLinks(out), std::vector<std::string>());
  EXPECT_EQ(site_checks::xmllintMessages(out), std::vector<std::string>());
  site_checks::BrowserRun browser = site_checks::browserCheck(out + "/index.html", fs::absolute("fv_c_index.png"));
  if (browser.skipped) SKIP_OR_FAIL_IN_CI(*browser.skipped);
  EXPECT_EQ(browser.errors, std::vector<std::string>());
}

TEST_F(FvCSite, ACodeSetNameStaysInTheOutputRoot) {
  std::vector<std::string> before = listing(parent.path(), {out, project});
  std::string output;
  EXPECT_EQ(runFvC({database, "-q", "-out", out, "-c", "../../esc"}, &output), 0) << output;
  EXPECT_EQ(listing(parent.path(), {out, project}), before);
  EXPECT_NE(readFile(out + "/toc.html").find("Codeset: ..&#47;..&#47;esc"), std::string::npos);
  EXPECT_EQ(site_checks::deadLinks(out), std::vector<std::string>());
}

// A page that cannot be written (a folder stands where it goes, which no user may open for writing)
// fails the run, whether the step that writes it checks it or not; said even with "-q".
TEST_F(FvCSite, APageThatCannotBeWrittenEndsWithStatusOne) {
  for (const char *page : {"nav/options.js", "nav/fvAbout.html", "toc.html", "nav/index.html", "nav/html0"}) {
    fs::remove_all(out);
    fs::create_directories(out);
    if (std::string(page) == "nav/html0") {
      writeFile(out + "/nav", "");  // no folder of pages can be made
    } else {
      fs::create_directories(out + "/" + page);
    }
    std::string output;
    EXPECT_EQ(runFvC({database, "-q", "-out", out}, &output), 1) << page << ": " << output;
    EXPECT_NE(output.find("Error: "), std::string::npos) << page << ": " << output;
    EXPECT_NE(output.find(" of the output could not be written"), std::string::npos) << page << ": " << output;
  }
  fs::remove_all(out);
  std::string output;
  EXPECT_EQ(runFvC({database, "-q", "-out", out}, &output), 0) << output;
}

TEST_F(FvCSite, ADatabaseNameThatNeedsEscaping) {
  std::string odd = project + "/a&b<c>.qdc";
  fs::copy_file(database, odd);
  std::string output;
  EXPECT_EQ(runFvC({odd, "-q", "-out", out}, &output), 0) << output;
  EXPECT_NE(readFile(out + "/toc.html").find("Project: a&amp;b&lt;c&gt;"), std::string::npos);
  EXPECT_EQ(site_checks::deadLinks(out), std::vector<std::string>());
  EXPECT_EQ(site_checks::xmllintMessages(out), std::vector<std::string>());
}

}  // namespace
