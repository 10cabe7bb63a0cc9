// The Test::More scripts of tests/qperl/t, run by Debian's prove under the
// stock /usr/bin/perl (the install layout on -I) and under the built qperl,
// on a fixture database passed after "::"; one test case per script.
#include <unistd.h>

#include <filesystem>

#include "tests/qperl/perl_test.h"

namespace {

namespace fs = std::filesystem;

const std::string kBin = std::string(QORVEX_BIN_DIR);
const std::string kScripts = std::string(QORVEX_TEST_FIXTURES) + "/../qperl/t";

// prove on one script: its exit status and output. Leak checking is off in the perls (Perl frees
// nothing at its exit, by design); a stock perl loads the instrumented module only with the
// sanitizer's runtime preloaded.
ChildOutput prove(const std::string &script, bool underQperl, const std::string &database) {
  return runInChild(
      [&] {
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#ifdef QORVEX_ASAN_RUNTIME
        setenv("LD_PRELOAD", QORVEX_ASAN_RUNTIME, 1);
#endif
        const std::string include = "-I" + kBin + "/Perl/ZOT";
        const std::string qperl = kBin + "/qperl";
        std::vector<const char *> argv = {"/usr/bin/prove", "-v"};
        if (underQperl) argv.insert(argv.end(), {"--exec", qperl.c_str()});
        else argv.push_back(include.c_str());
        argv.insert(argv.end(), {script.c_str(), "::", database.c_str(), nullptr});
        execv(argv[0], const_cast<char *const *>(argv.data()));
        std::_Exit(127);
      },
      true);
}

class Prove : public ::testing::TestWithParam<const char *> {};

TEST_P(Prove, UnderBothPerls) {
  if (!fs::exists("/usr/bin/prove")) {
    if (std::getenv("CI") && std::string(std::getenv("CI")) == "true") FAIL() << "prove (Debian's perl) is missing";
    GTEST_SKIP() << "prove (Debian's perl) is missing";
  }
  TempDir dir;
  const std::string database = writeCallsDatabase(dir.at("fixture.qdb"));
  const std::string script = kScripts + "/" + GetParam();
  for (bool underQperl : {false, true}) {
    ChildOutput run = prove(script, underQperl, database);
    EXPECT_EQ(run.status, 0) << (underQperl ? "qperl" : "/usr/bin/perl") << "\n" << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, Prove, ::testing::Values("database.t", "draw.t", "graph.t", "host.t", "utility.t"));

}  // namespace
