// Whole analyses of small projects (tests/fixtures/parser/<project>/) read
// back through the dump and compared with golden files beside them: a C
// project with old-style definitions and macro-built code, a C++ project with
// classes, namespaces, templates, exceptions and inline member functions that
// use members declared after them, and a header-heavy C project with the
// include cache on and with it off.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/analyse_c/analysis_project.h"
#include "tests/programs/recorder_db.h"

namespace {

namespace fs = std::filesystem;

struct GoldenCase {
  const char *title;
  const char *project;  // the folder below tests/fixtures/parser
  int cacheInclude;
  const char *golden;
};

class ParserGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ParserGolden, DumpOfTheAnalysis) {
  const GoldenCase &c = GetParam();
  unhashedNames();
  AnalysisProject run;
  // The sources are copied below the database, so the dump names them all under "<dir>".
  std::string src = run.dir() + "/src";
  fs::copy(std::string(QORVEX_TEST_FIXTURES) + "/parser/" + c.project, src);
  ASSERT_EQ(run.project(AnalysisProject::sourcesOf({src}, {".c", ".cpp", ".h"}), {src}, {}, c.cacheInclude), 0);
  ASSERT_EQ(run.analyse(), 0);
  std::string text = qorcDumpText();
  for (size_t at = text.find(run.dir()); at != std::string::npos; at = text.find(run.dir(), at))
    text.replace(at, run.dir().size(), "<dir>");
  expectGolden(text, c.golden, "parser");
}

const GoldenCase kGoldenCases[] = {
    {"OldStyleAndMacroBuiltC", "kr_macros", 1, "kr_macros.txt"},
    {"ClassesNamespacesTemplatesExceptions", "classes", 1, "classes.txt"},
    {"HeadersWithTheIncludeCache", "headers", 1, "headers_cache_on.txt"},
    {"HeadersWithoutTheIncludeCache", "headers", 0, "headers_cache_off.txt"},
};

INSTANTIATE_TEST_SUITE_P(Parser, ParserGolden, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase> &info) { return info.param.title; });

}  // namespace
