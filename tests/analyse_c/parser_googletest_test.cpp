// Real C++ through the whole analysis: googletest's and googlemock's sources
// from Debian's googletest package (/usr/src/googletest), analysed with the GNU C
// configuration's C++ side, every header of the two trees a project file. Then
// every function that g++ -O0 emits out of line for a source (its strong text
// symbols: the functions the source itself defines, not the inline functions,
// templates and implicit members that any unit using them emits) must be a
// function the database records as defined in that source or a header it
// includes, by its qualified name. The objects are kept in the build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <set>

#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/lookup.h"
#include "qdb/index/reference.h"
#include "tests/analyse_c/analysis_project.h"
#include "tests/analyse_c/compiler_compare.h"
#include "tests/base/ci_skip.h"

namespace {

namespace fs = std::filesystem;
using namespace compiler_compare;
const std::string kTree = "/usr/src/googletest";

std::vector<std::string> includeFolders() {
  return {kTree + "/googletest/include", kTree + "/googletest", kTree + "/googlemock/include", kTree + "/googlemock"};
}

TEST(Googletest, EveryFunctionTheCompilerEmitsIsRecorded) {
  if (!fs::is_directory(kTree + "/googletest/src")) SKIP_OR_FAIL_IN_CI("googletest is not installed");
  std::vector<std::string> sources;
  for (const std::string &file : AnalysisProject::sourcesOf({kTree + "/googletest/src", kTree + "/googlemock/src"}, {".cc"}))
    if (file.find("-all.cc") == std::string::npos) sources.push_back(file);  // the others, included whole
  ASSERT_GT(sources.size(), 10u);
  std::vector<std::string> files = sources;
  for (const std::string &header : AnalysisProject::sourcesOf(
           {kTree + "/googletest/include", kTree + "/googletest/src", kTree + "/googlemock/include"}, {".h"}))
    files.push_back(header);
  AnalysisProject run;
  ASSERT_EQ(run.project(files, includeFolders()), 0);
  EXPECT_EQ(run.analyse(), 0);
  EXPECT_EQ(AnalysisProject::messages(QORC_MSG_MISSING_INCLUDE), std::vector<std::string>{});

  EmittedFunctions found =
      compareEmittedFunctions(sources, kTree, AnalysisProject::buildHome() + "/googletest", includeFolders());
  std::cout << "Compared with g++: " << found.built << " of " << sources.size() << " .cc files built, "
            << found.emitted << " functions emitted out of line, " << found.recorded << " recorded, "
            << found.emitted - found.recorded << " missing\n";
  EXPECT_EQ(found.built, sources.size()) << "see the build tree's googletest/compile.log";
  EXPECT_EQ(found.missing, std::set<std::string>{}) << "functions g++ emits that the database does not record as defined";
}

}  // namespace
