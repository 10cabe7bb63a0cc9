// The process around Perl: the Perl start keeps the crash handler's SIGFPE
// handler, the interpreter leaves the program's locale as it was (Perl would
// give the constructing thread the user's locale), and the programs that
// embed Perl link Debian's libperl.
#include <langinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "base/crash.h"
#include "qperl/interpreter.h"
#include "tests/qperl/perl_test.h"

namespace {

namespace fs = std::filesystem;

// What the test thread's C library answers: the codeset, a number and a month name.
std::string formatting() {
  char number[32];
  std::snprintf(number, sizeof number, "%f", 1.5);
  std::tm march{};
  march.tm_year = 126;
  march.tm_mon = 2;
  march.tm_mday = 1;
  char month[64];
  std::strftime(month, sizeof month, "%B", &march);
  return std::string(nl_langinfo(CODESET)) + "|" + number + "|" + month;
}

// In a fresh process: 0 when the formatting and the crash handler's SIGFPE handler are the same
// after the interpreter exists as before the Perl start.
int processAroundPerl() {
  Kestrup::Install();
  const std::string before = formatting();
  startPerl();
  if (!ScriptInterpreter()) return 2;
  if (perl("my $s = sprintf('%.1f', 2.5); $s") != "2.5") return 3;
  const std::string after = formatting();
  struct sigaction fpe {};
  sigaction(SIGFPE, nullptr, &fpe);
  std::fprintf(stderr, "before %s after %s\n", before.c_str(), after.c_str());
  if (before != "ANSI_X3.4-1968|1.500000|March" || after != before) return 4;
  return (fpe.sa_flags & SA_SIGINFO) && fpe.sa_sigaction == Kestrup::Filter ? 0 : 5;
}

TEST(PerlStart, TheProgramsLocaleAndCrashHandlerStay) {
  TempDir locales;
  const std::string made = locales.at("de_DE.UTF-8");
  ChildOutput localedef = runInChild(
      [&] {
        execlp("localedef", "localedef", "-i", "de_DE", "-f", "UTF-8", made.c_str(), static_cast<char *>(nullptr));
        std::_Exit(127);
      },
      true);
  if (localedef.status != 0 || !fs::is_directory(made)) {
    const std::string why = "localedef or its German locale sources (Debian's locales) are missing: " + localedef.out;
    if (std::getenv("CI") && std::string(std::getenv("CI")) == "true") FAIL() << why;
    GTEST_SKIP() << why;
  }
  freshChildren();
  ScopedEnv path("LOCPATH", locales.path());
  ScopedEnv all("LC_ALL", "de_DE.UTF-8");
  ScopedEnv lang("LANG", "de_DE.UTF-8");
  EXPECT_EXIT(std::_Exit(processAroundPerl()), ::testing::ExitedWithCode(0), "");
}

TEST(PerlStart, FvCLinksLibperl) {
  const std::string fvC = std::string(QORVEX_BIN_DIR) + "/fv_c";
  ChildOutput ldd = runInChild([&] {
    execlp("ldd", "ldd", fvC.c_str(), static_cast<char *>(nullptr));
    std::_Exit(127);
  });
  EXPECT_EQ(ldd.status, 0);
  EXPECT_NE(ldd.out.find("libperl.so.5.36"), std::string::npos) << ldd.out;
}

}  // namespace
