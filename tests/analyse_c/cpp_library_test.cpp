// A C++ unit over the system's C++ library, analysed with the GNU C
// configuration the build wrote: the C++ side finds the library's headers,
// gives the unit the C++ compiler's __cplusplus and keeps the C units as
// they were.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "analyse_c/host_callback.h"
#include "project/c_settings.h"
#include "project/compiler_config.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "tests/analyse_c/analysis_project.h"
#include "tests/base/ci_skip.h"
#include "tests/base/test_support.h"

namespace {

// The value the build's configuration gives a macro on one side ("Macro" or "CppMacro"); "" when absent.
std::string configured(const std::string &key, const std::string &name) {
  std::ifstream config(AnalysisProject::buildHome() + "/conf/qorvex/compilers/gnu_c.cfg");
  std::string line, prefix = key + ":" + name + "=";
  while (std::getline(config, line))
    if (line.compare(0, prefix.size(), prefix) == 0) return line.substr(prefix.size());
  return "";
}

bool hasEntity(const std::string &name, const char *kind) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  for (int32_t i = 0; i < count; i++)
    if (qdbEntityName(all[i]) == name && qdbEntityKindCheck(all[i], kind)) return true;
  return false;
}

TEST(CppLibrary, AUnitOverTheStandardHeadersFindsThemAndSeesTheCompilersStandard) {
  if (!std::filesystem::is_directory("/usr/include/c++")) SKIP_OR_FAIL_IN_CI("libstdc++ headers are not installed");
  AnalysisProject run;
  ASSERT_EQ(run.project({}, {}), 0);
  ASSERT_STREQ(cCompilerDefault(), "GNU C") << "the build wrote no GNU C configuration";
  const std::string standard = configured("CppMacro", "__cplusplus");
  ASSERT_NE(standard, "") << "the build wrote no C++ side";
  EXPECT_EQ(configured("Macro", "__cplusplus"), "");

  const std::string src = run.dir() + "/src";
  std::filesystem::create_directories(src);
  const std::string check = "#if __cplusplus == " + standard + "\nint standard_is_the_compilers;\n#endif\n" +
                            "#ifdef __STDC_VERSION__\nint c_side_seen;\n#endif\n";
  writeFile(src + "/main.cpp",
            "#include <cstddef>\n#include <string>\n#include <vector>\n#include <map>\n#include <memory>\n"
            "#include <functional>\n" + check + "std::vector<std::string> names;\n");
  writeFile(src + "/plain.c", "#include <stddef.h>\n#if defined(__STDC_VERSION__) && !defined(__cplusplus)\n"
                              "int c_unit_is_c;\n#endif\n");
  ASSERT_EQ(run.project({src + "/main.cpp", src + "/plain.c"}, {}), 0);
  EXPECT_EQ(run.analyse(), 0);
  EXPECT_EQ(AnalysisProject::messages(QORC_MSG_MISSING_INCLUDE), std::vector<std::string>{});
  EXPECT_TRUE(hasEntity("standard_is_the_compilers", "c object"));
  EXPECT_FALSE(hasEntity("c_side_seen", "c object"));
  EXPECT_TRUE(hasEntity("c_unit_is_c", "c object"));
  EXPECT_TRUE(hasEntity("names", "c object"));
}

// A project's standard gives the unit the compiler's __cplusplus of that standard (as -std=gnu++NN), and
// the library headers are found in each.
TEST(CppLibrary, AProjectsStandardIsTheCompilersForThatStandard) {
  if (!std::filesystem::is_directory("/usr/include/c++")) SKIP_OR_FAIL_IN_CI("libstdc++ headers are not installed");
  for (const char *chosen : {"C++11", "C++14", "C++20"}) {
    AnalysisProject run;
    ASSERT_EQ(run.project({}, {}), 0);
    const std::string standard = configured(std::string("CppStdMacro:") + chosen, "__cplusplus");
    ASSERT_NE(standard, "") << "the build wrote no " << chosen << " side";
    const std::string src = run.dir() + "/src";
    std::filesystem::create_directories(src);
    writeFile(src + "/main.cpp", "#include <string>\n#include <vector>\n#include <memory>\n#include <functional>\n"
                                 "#if __cplusplus == " + standard + "\nint standard_is_the_compilers;\n#endif\n");
    cProjSetCppStandard(chosen);
    ASSERT_EQ(run.project({src + "/main.cpp"}, {}), 0);
    EXPECT_EQ(run.analyse(), 0);
    EXPECT_EQ(AnalysisProject::messages(QORC_MSG_MISSING_INCLUDE), std::vector<std::string>{}) << chosen;
    EXPECT_EQ(AnalysisProject::messages(QORC_MSG_BAD_SETTING), std::vector<std::string>{}) << chosen;
    EXPECT_TRUE(hasEntity("standard_is_the_compilers", "c object")) << chosen;
  }
}

}  // namespace
