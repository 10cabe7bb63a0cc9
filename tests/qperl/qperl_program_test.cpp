// The qperl program: Perl's command line less the debug switches, the install
// home's Perl folders in front of @INC, the exit status Perl gives the
// script, and the Visio quit line after the script's END blocks, in a
// temporary home named by ZOTHOME.
#include <unistd.h>

#include <filesystem>

#include "tests/qperl/perl_test.h"

namespace {

namespace fs = std::filesystem;

const std::string kQperl = std::string(QORVEX_BIN_DIR) + "/qperl";

// A program's exit status (-1 when it did not exit) and all it wrote on stdout and stderr.
struct ProgramRun {
  int status;
  std::string out;
};

ProgramRun run(const std::string &program, const std::vector<std::string> &arguments, const std::string &home) {
  ChildOutput child = runInChild(
      [&] {
        setenv("ZOTHOME", home.c_str(), 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // Perl frees nothing at its exit, by design
        std::vector<char *> argv{const_cast<char *>(program.c_str())};
        for (const std::string &a : arguments) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails, so a program that cannot be started shows up as status
        // 127.
        std::_Exit(127);
      },
      true);
  return {WIFEXITED(child.status) ? WEXITSTATUS(child.status) : -1, child.out};
}

class Qperl : public ::testing::Test {
 protected:
  // home has to stay the first member: the paths below are initialised from it, in order of
  // declaration.
  TempDir home;
  const std::string perlDir = home.at("bin/linux-x86_64/Perl/");
  const std::string zot = perlDir + "ZOT/";
  const std::string marker = home.at("marker.txt");

  void SetUp() override {
    fs::create_directories(zot);
    // quit opens the marker for appending, so its line lands after anything that the script's END
    // block wrote there.
    writeFile(zot + "Qorvex.pm", "package Qorvex; 1; package Qorvex::Visio;\nsub quit { open(my $m, '>>', '" +
                                     marker + "') or die; print $m \"quit\\n\"; close $m }\n1;\n");
  }
  std::string script(const std::string &name, const std::string &text) const {
    writeFile(home.at(name), text);
    return home.at(name);
  }
};

TEST_F(Qperl, CommandLineAndIncludePath) {
  const std::string words = script("s.pl", "print join('|', @ARGV), \"\\n\";\n");
  // Both the switch and the word after it are taken away: of the four arguments Perl sees the
  // script and "a1", and the script sees "a1" alone.
  ProgramRun r = run(kQperl, {"-DEBUG", "PP:trace=on", words, "a1"}, home.path());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "a1\n");
  r = run(kQperl, {"-e", "print \"$INC[0]\\n$INC[1]\\n\""}, home.path());
  EXPECT_EQ(r.out, perlDir + "\n" + zot + "\n");
  // Perl hides Perl/ZOT, which hides Perl's own library.
  writeFile(perlDir + "Hidden.pm", "package Hidden; our $from = 'Perl'; 1;\n");
  writeFile(zot + "Hidden.pm", "package Hidden; our $from = 'ZOT'; 1;\n");
  fs::create_directories(zot + "Text");
  writeFile(zot + "Text/Wrap.pm", "package Text::Wrap; our $from = 'ZOT'; 1;\n");
  r = run(kQperl, {"-e", "use Hidden; use Text::Wrap; print \"$Hidden::from $Text::Wrap::from\\n\""}, home.path());
  EXPECT_EQ(r.out, "Perl ZOT\n");
}

TEST_F(Qperl, ExitStatusesAndTheQuitLine) {
  struct StatusCase {
    const char *what, *text;
    int status;  // -2: the status /usr/bin/perl gives the same script
    const char *marker;
  };
  // -3 stands for any status but 0. After a syntax error the marker stays empty, so quit is
  // expected only for scripts that compiled, even if they then die or exit with 3.
  const StatusCase cases[] = {
      {"a good script", "END { open(my $m, '>>', $ENV{MARKER}) or die; print $m \"end\\n\" }\nprint \"ok\\n\";\n", 0,
       "end\nquit\n"},
      {"exit 3", "exit 3;\n", 3, "quit\n"},
      {"an uncaught die", "die \"no\\n\";\n", -2, "quit\n"},
      {"a syntax error", "sub {\n", -3, ""},
  };
  for (const StatusCase &c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(marker);
    // Both writers append, so the marker starts empty for each case; creating it here also gives
    // readFile a file when nothing is written.
    writeFile(marker, "");
    // Set in the test process, from which the child inherits it; the END block finds the marker's
    // path there.
    setenv("MARKER", marker.c_str(), 1);
    const std::string file = script("t.pl", c.text);
    ProgramRun r = run(kQperl, {file}, home.path());
    if (c.status == -2)
      EXPECT_EQ(r.status, run("/usr/bin/perl", {file}, home.path()).status) << r.out;
    else if (c.status == -3)
      EXPECT_NE(r.status, 0) << r.out;
    else
      EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_EQ(readFile(marker), c.marker);
  }
  unsetenv("MARKER");
}

TEST_F(Qperl, WithoutTheObjectLayerTheOutputIsWholeAndTheStatusOne) {
  // Without the module the script must still run to its end. The failure shows only in the status
  // and in a message naming Qorvex, which is why the output is searched and not compared whole.
  fs::remove(zot + "Qorvex.pm");
  const std::string file = script("t.pl", "print \"line $_\\n\" for 1 .. 3;\n");
  ProgramRun r = run(kQperl, {file}, home.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("line 1\nline 2\nline 3\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Qorvex"), std::string::npos) << r.out;
}

}  // namespace

namespace {

TEST(QperlProgram, LinksPerlAndNoneOfTheDatabasesLibraries) {
  // readelf -d lists the libraries that the program itself asks for, whereas ldd would add those
  // that its libraries bring in.
  ChildOutput readelf = runInChild([&] {
    execlp("readelf", "readelf", "-d", kQperl.c_str(), static_cast<char *>(nullptr));
    std::_Exit(127);
  });
  ASSERT_EQ(readelf.status, 0) << readelf.out;
  EXPECT_NE(readelf.out.find("libperl.so.5.36"), std::string::npos) << readelf.out;
  // The dot in "libz." keeps other libraries whose names merely begin with libz, such as libzstd,
  // from matching.
  for (const char *library : {"libgvc", "libcgraph", "libgd", "libz.", "libqdb", "libpublish"})
    EXPECT_EQ(readelf.out.find(library), std::string::npos) << library;
}

}  // namespace
