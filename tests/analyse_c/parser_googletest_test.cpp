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

#include "qdb/entity.h"
#include "qdb/entity_attributes.h"
#include "qdb/lookup.h"
#include "qdb/reference.h"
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

// The object of a source, built with g++ -O0 and kept below the build tree's googletest folder; empty when it
// does not build.
std::string objectOf(const std::string &source) {
  std::string folder = AnalysisProject::buildHome() + "/googletest";
  std::string object = folder + "/" + fs::relative(source, kTree).string() + ".o";
  if (fs::exists(object) && fs::last_write_time(object) >= fs::last_write_time(source)) return object;
  fs::create_directories(fs::path(object).parent_path());
  std::vector<std::string> args{"g++", "-O0", "-c"};
  for (const std::string &include : includeFolders()) args.push_back("-I" + include);
  args.insert(args.end(), {source, "-o", object});
  if (runIn(folder, args, folder + "/compile.log") == 0 && fs::exists(object)) return object;
  fs::remove(object);
  return "";
}

// The qualified name of a function in nm -C's form ("a::B<int>::f[abi:cxx11](int) const"): without its
// parameters, qualifiers, ABI tags and template arguments (the database names a template's members
// without them); an operator keeps its symbol ("a::operator<<", "a::operator()").
std::string qualifiedName(std::string symbol) {
  for (size_t tag; (tag = symbol.find("[abi:")) != std::string::npos;)
    symbol.erase(tag, symbol.find(']', tag) + 1 - tag);
  std::string name;
  int depth = 0;
  for (size_t i = 0; i < symbol.size(); i++) {
    if (depth == 0 && symbol.compare(i, 8, "operator") == 0 && (i == 0 || symbol[i - 1] == ':')) {
      size_t end = i + 8;
      if (symbol.compare(end, 2, "()") == 0) end += 2;
      while (end < symbol.size() && std::string("<>=!+-*/%^&|~[],").find(symbol[end]) != std::string::npos) end++;
      name += symbol.substr(i, end - i);
      i = end - 1;
      continue;
    }
    char c = symbol[i];
    if (c == '<') depth++;
    else if (c == '>') depth--;
    else if (depth == 0 && c == '(') break;
    else if (depth == 0) name += c;
  }
  return name;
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

  std::map<std::string, std::set<std::string>> defined = definedFunctions("c function ~unresolved ~unknown", true);
  size_t built = 0, emitted = 0, recorded = 0;
  std::set<std::string> missing;
  for (const std::string &source : sources) {
    std::string object = objectOf(source);
    if (object.empty()) continue;
    built++;
    std::set<std::string> within = withIncludes(qdbLookupFile(source.c_str()));
    std::set<std::string> seen;
    for (const std::string &symbol : textSymbols(object, "T", true)) {
      std::string name = qualifiedName(symbol);
      if (!seen.insert(name).second) continue;  // a constructor's or destructor's several symbols
      emitted++;
      auto found = defined.find(name);
      bool ok = false;
      if (found != defined.end())
        for (const std::string &file : found->second) ok = ok || within.count(file);
      if (ok) recorded++;
      else missing.insert(fs::relative(source, kTree).string() + ": " + name);
    }
  }
  std::cout << "Compared with g++: " << built << " of " << sources.size() << " .cc files built, " << emitted
            << " functions emitted out of line, " << recorded << " recorded, " << emitted - recorded << " missing\n";
  EXPECT_EQ(built, sources.size()) << "see the build tree's googletest/compile.log";
  EXPECT_EQ(missing, std::set<std::string>{}) << "functions g++ emits that the database does not record as defined";
}

}  // namespace
