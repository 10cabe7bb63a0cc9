// root.js, the tree view and clientSniffer.js on a small model of a browser
// (site_support_root_check.js, run by node): calls travel as messages of
// plain data to the window that serves them, which accepts only the calls it
// knows, in their shapes, from its own frames and windows; names are shown as
// text; the tree opens and closes its folders. Skipped where node is not
// installed.
#include <gtest/gtest.h>

#include "tests/publish/site_checks.h"
#include "tests/base/ci_skip.h"

namespace {

const std::string kInstalled = std::string(QORVEX_BUILD_HOME) + "/conf/fv";

TEST(SiteSupportScripts, BehaveInAModelBrowser) {
  std::string node = site_checks::findProgram({"node", "nodejs"});
  if (node.empty()) SKIP_OR_FAIL_IN_CI("node not installed: the scripts' checks are skipped");
  TempDir temp;
  site_checks::ProgramRun run = site_checks::runProgram(
      {node, std::string(QORVEX_TEST_FIXTURES) + "/../publish/site_support_root_check.js", kInstalled + "/root.js",
       kInstalled + "/treeview/ua.js", kInstalled + "/treeview/ftiens4.js", kInstalled + "/clientSniffer.js"},
      temp.at("out"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("FAIL"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("ok "), std::string::npos) << run.output;
}

}  // namespace
