// A larger real C++ code base through the whole analysis: the DISTRHO Plugin
// Framework from Debian's dpf-source (/usr/share/dpf): its widget library (dgl)
// and plugin layer (distrho), sources and headers as project files, analysed with
// the GNU C configuration's C++ side (its C sources with the C side). As for googletest, every function g++ -O0
// emits out of line for a source that builds on its own must be recorded as
// defined in that source or a header it includes, by its qualified name. Many of
// its sources need a plugin's own configuration header or a platform's (Haiku,
// Windows) to build: those are analysed, not compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>

#include "tests/analyse_c/analysis_project.h"
#include "tests/analyse_c/compiler_compare.h"
#include "tests/base/ci_skip.h"

namespace {

namespace fs = std::filesystem;
using namespace compiler_compare;
const std::string kTree = "/usr/share/dpf";

std::vector<std::string> includeFolders() {
  return {kTree + "/dgl", kTree + "/distrho", kTree + "/dgl/src", kTree + "/distrho/src"};
}

TEST(Dpf, EveryFunctionTheCompilerEmitsIsRecorded) {
  if (!fs::is_directory(kTree + "/dgl/src")) SKIP_OR_FAIL_IN_CI("dpf-source is not installed");
  std::vector<std::string> sources = AnalysisProject::sourcesOf({kTree + "/dgl", kTree + "/distrho"}, {".cpp"});
  ASSERT_GT(sources.size(), 30u);
  std::vector<std::string> files = sources;
  // With the C sources that the C++ ones include (NanoVG.cpp includes nanovg.c), so that their records
  // hold the includes that lead to what they define.
  for (const std::string &other :
       AnalysisProject::sourcesOf({kTree + "/dgl", kTree + "/distrho"}, {".hpp", ".h", ".c"}))
    files.push_back(other);
  AnalysisProject run;
  ASSERT_EQ(run.project(files, includeFolders()), 0);
  EXPECT_EQ(run.analyse(), 0);

  EmittedFunctions found =
      compareEmittedFunctions(sources, kTree, AnalysisProject::buildHome() + "/dpf", includeFolders());
  std::cout << "Compared with g++: " << found.built << " of " << sources.size() << " .cpp files built, "
            << found.emitted << " functions emitted out of line, " << found.recorded << " recorded, "
            << found.emitted - found.recorded << " missing\n";
  for (const std::string &missing : found.missing) std::cout << "  missing " << missing << "\n";
  // 21 of the 47 build here; fewer would mean the compiler or the package changed, not the analysis.
  EXPECT_GE(found.built, 15u) << "see the build tree's dpf/compile.log";
  EXPECT_GT(found.emitted, 500u);
  EXPECT_EQ(found.missing, std::set<std::string>{}) << "functions g++ emits that the database does not record as defined";
}

}  // namespace
