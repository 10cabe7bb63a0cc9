// Real code through the whole C/C++ analysis: every .c and .h file of
// Debian's libxcrypt-source with the GNU C configuration. The package ships
// neither a configure script nor the headers its build generates, so those
// includes are missing: each is told to the host and the run goes on.
#include <gtest/gtest.h>

#include "analyse_c/host_callback.h"
#include "project/compiler_config.h"
#include "tests/analyse_c/analysis_project.h"
#include "tests/base/ci_skip.h"

namespace {

const std::string kRoot = "/usr/src/libxcrypt";

TEST(Libxcrypt, EveryFileAnalysesWithTheGeneratedHeadersMissing) {
  if (!std::filesystem::is_directory(kRoot + "/lib")) SKIP_OR_FAIL_IN_CI("libxcrypt-source is not installed");
  AnalysisProject run;
  std::vector<std::string> sources = AnalysisProject::sourcesOf({kRoot + "/lib", kRoot + "/test"}, {".c", ".h"});
  ASSERT_GT(sources.size(), 60u);
  ASSERT_EQ(run.project(sources, {kRoot + "/lib", kRoot + "/test"}), 0);
  ASSERT_STREQ(cCompilerDefault(), "GNU C") << "the build wrote no GNU C configuration";
  EXPECT_EQ(run.analyse(), 0);
  std::vector<std::string> missing = AnalysisProject::messages(QORC_MSG_MISSING_INCLUDE);
  EXPECT_FALSE(missing.empty());
  for (const std::string &m : missing)
    EXPECT_TRUE(m.find("config.h") != std::string::npos || m.find("crypt.h") != std::string::npos ||
                m.find("crypt-hashes.h") != std::string::npos || m.find("crypt-symbol-vers.h") != std::string::npos)
        << m;
}

}  // namespace
