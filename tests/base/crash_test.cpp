#include "base/crash.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/base/test_support.h"

namespace fs = std::filesystem;

namespace {

// Counts matches that do not overlap, since each search resumes behind the last match. The
// searched text must not be empty, or the search would stay at the same place.
int countOf(const std::string &text, const std::string &what) {
  int n = 0;
  for (size_t k = text.find(what); k != std::string::npos; k = text.find(what, k + what.size())) n++;
  return n;
}

// The line that opens each report; counting it counts the reports in a log.
const std::string kRule = std::string(53, '=') + "\n";

// The defaults describe the plain case: a PATH holding just an empty folder, so that no report
// program is found there, and no TMPDIR at all.
struct Options {
  const char *path = "@/empty";  // "@" is the fixture folder
  const char *tmpdir = nullptr;
  bool asNobody = false;  // when run by root, so that permissions count
  bool sanitizerHandlers = false;  // a sanitized build's own fault handlers stay on (else off: the
                                   // process ends by the signal, as in any other build)
};

// Each case runs the test program (crash_prog, copied into a fixture folder so
// that its log lands there) in a child with a controlled environment.
class CrashTest : public ::testing::Test {
 protected:
  // Opens the folder to other users for reading and entering, because a case may give up root and
  // run the program as an unprivileged user.
  void SetUp() override {
    fs::permissions(root_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    for (const char *d : {"inst/conf", "inst/bin/linux-x86_64", "empty"}) fs::create_directories(root_.at(d));
  }
  // Runs before root_ goes: the folder cannot be emptied while "ro" is read-only.
  void TearDown() override {
    // Only one test creates "ro"; in the others the call fails, and the error code keeps that from
    // throwing.
    std::error_code ignored;
    fs::permissions(root_.at("ro"), fs::perms::owner_all, fs::perm_options::add, ignored);
  }

  std::string sub(const std::string &text) const { return withFolder(text, root_.path()); }

  // Creates the parent folders too, so a test can install to a path that does not exist yet. The
  // mode is set explicitly so that an unprivileged user can also run the copy.
  static void copyProgram(const char *from, const std::string &to) {
    fs::create_directories(fs::path(to).parent_path());
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  }
  // Returns the full path, which serves both as the program to start and as the base of the
  // expected log name.
  std::string install(const std::string &rel) {
    copyProgram(CRASH_PROG, root_.at(rel));
    return root_.at(rel);
  }
  void addKestrup(const std::string &dir) { copyProgram(CRASH_KESTRUP, root_.at(dir) + "/kestrup"); }

  // Runs the program to its end and returns its status, process id and output. The environment is
  // changed inside the child only, so neither the test process nor the next run sees it.
  ChildOutput run(const std::string &program, const std::vector<std::string> &args, const Options &o = {}) {
    // The pointers refer to the caller's strings, which outlive the call. The list is built before
    // the child starts and needs the closing null that execv expects.
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    return runInChild(
        [&] {
          unsetenv("ZOTHOME");
          setenv("PATH", sub(o.path).c_str(), 1);
          setenv("TZ", "EST5", 1);  // five hours behind UTC, no summer time
          if (o.tmpdir) setenv("TMPDIR", sub(o.tmpdir).c_str(), 1);
          else unsetenv("TMPDIR");
          // The settings go behind those already given, so they win where both name the same
          // option while the others stay in force.
          if (!o.sanitizerHandlers) {
            const char *given = getenv("ASAN_OPTIONS");
            std::string options = given ? std::string(given) + ":" : "";
            options += "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0";
            setenv("ASAN_OPTIONS", options.c_str(), 1);
          }
          // The order matters: groups first, then the group id, and the user id last, because
          // after setuid the process no longer has the right to change the others. Not being root
          // to begin with is fine, as permissions count then anyway.
          if (o.asNobody && geteuid() == 0 &&
              (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(91);
          // Returns only on failure. The codes 91 and 92 tell a failed set-up from a failed start,
          // and _exit leaves without running the test process's exit handlers in the child.
          execv(program.c_str(), argv.data());
          _exit(92);
        },
        /*alsoStderr=*/true);
  }

  // Turns a wait status into text, so a failed comparison reads as words. It expects a child that
  // has ended, by a signal or by exiting.
  static std::string describe(int status) {
    if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
  }
  // Builds the same wording as describe, so the two can be compared directly.
  static std::string signalled(int signal) { return std::string("killed by ") + strsignal(signal); }

  // Searches the whole fixture folder, so a file written to the wrong place is found too. The
  // order of the results is not defined, so compare them only when at most one is expected.
  std::vector<std::string> filesEndingIn(const std::string &suffix) const {
    std::vector<std::string> found;
    for (const auto &entry : fs::recursive_directory_iterator(root_.path())) {
      const std::string p = entry.path().string();
      // The size test comes first because the subtraction after it is unsigned and would wrap for
      // a path shorter than the suffix.
      if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
        found.push_back(p);
    }
    return found;
  }

  TempDir root_;
};

// "Error occurred on Sunday, March 5, 2006 at 09:03:07." for a moment in EST5.
std::string timeLine(time_t moment) {
  // Shifting by five hours and then reading the result as UTC gives the child's local time without
  // touching this process's time zone: 14:03:07 UTC becomes 09:03:07.
  const time_t local = moment - 5 * 3600;
  struct tm tm;
  gmtime_r(&local, &tm);
  char names[64], line[128];
  std::strftime(names, sizeof names, "%A, %B", &tm);
  // The day is printed here and not by strftime, whose %d would write "05" where the report has
  // "5".
  std::snprintf(line, sizeof line, "Error occurred on %s %d, %d at %02d:%02d:%02d.\n\n", names, tm.tm_mday,
                tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return line;
}

// Follows one abort through the whole chain: the signal, the contents of the report, the start of
// kestrup, and then a second crash on the same log.
TEST_F(CrashTest, AbortWritesTheReportAndStartsKestrup) {
  const std::string prog = install("inst/bin/linux-x86_64/prog");
  const std::string log = prog + ".log";
  addKestrup("inst/bin/linux-x86_64");
  // The child's clock is read somewhere between these two moments, so each second in the range is
  // tried below.
  const time_t before = time(nullptr);
  ChildOutput r = run(prog, {"on", "-abort"});
  const time_t after = time(nullptr);
  ASSERT_EQ(describe(r.status), signalled(SIGABRT)) << r.out;

  const std::string report = readFile(log);
  EXPECT_EQ(report.substr(0, kRule.size()), kRule) << report;
  bool timeFound = false;
  // The time line must follow the rule directly, so its position is compared with the rule's
  // length and finding it elsewhere does not count.
  for (time_t t = before; t <= after; t++) timeFound |= report.find(timeLine(t)) == kRule.size();
  EXPECT_TRUE(timeFound) << report;
  struct utsname u;
  ASSERT_EQ(uname(&u), 0);
  // Each piece starts or ends with a newline or another neighbour where its place matters, so a
  // label in the middle of a line does not pass. Values that vary between runs, such as registers
  // and addresses, are checked by their labels only.
  for (const std::string &piece : {
           "\nOperating system: " + std::string(u.sysname) + " " + u.release + "  [",
           std::string("\nBuild: 337\n"),
           std::string("\nException code: 00000006 SIGABRT\nFault address:  "),
           "\nSent by process " + std::to_string(r.pid) + "\n",
           std::string("\n\nRegisters:\nRAX:"),
           std::string("\nCS:RIP:"),
           std::string("\nFlags:"),
           std::string("\n\nCall stack:\n"),
           " " + prog + " (main)\n",
           std::string("\n\nStack: "),
       })
    EXPECT_NE(report.find(piece), std::string::npos) << piece << "\nnot in:\n" << report;
  // The report closes with an empty line, which separates it from the next one in the same log.
  EXPECT_EQ(report.substr(report.size() - 2), "\n\n");
  EXPECT_EQ(countOf(report, "Exception code:"), 1);

  // kestrup ran once the report was complete, with the log's plain path as its one argument.
  const std::string record = "argc=2\narg=" + log + "\ncomplete=1\n";
  EXPECT_EQ(readFile(root_.at("inst/bin/linux-x86_64/kestrup.out")), record);

  // A second crash appends a second report.
  r = run(prog, {"on", "-abort"});
  ASSERT_EQ(describe(r.status), signalled(SIGABRT)) << r.out;
  const std::string both = readFile(log);
  // The first report must still stand unchanged at the front; a log opened for overwriting would
  // fail here.
  EXPECT_EQ(both.substr(0, report.size()), report);
  EXPECT_EQ(both.substr(report.size(), kRule.size()), kRule);
  EXPECT_EQ(countOf(both, kRule), 2);
  EXPECT_EQ(countOf(both, "Exception code: 00000006 SIGABRT\n"), 2);
  EXPECT_EQ(readFile(root_.at("inst/bin/linux-x86_64/kestrup.out")), record + record);
}

TEST_F(CrashTest, WithoutKestrupOnlyTheLogIsWritten) {
  const std::string prog = install("inst/bin/linux-x86_64/prog");
  // The search path holds an empty folder and one that does not exist; neither may keep the log
  // from being written or change how the process ends.
  ChildOutput r = run(prog, {"on", "-abort"}, {.path = "@/empty:/no/such/folder"});
  ASSERT_EQ(describe(r.status), signalled(SIGABRT)) << r.out;
  EXPECT_EQ(countOf(readFile(prog + ".log"), "Exception code:"), 1);
  EXPECT_TRUE(filesEndingIn(".out").empty());
}

TEST_F(CrashTest, KestrupOutsideTheInstallIsFoundOnPath) {
  const std::string prog = install("inst/bin/linux-x86_64/prog");
  addKestrup("tools");
  // The tools folder comes second, so the search has to go on past a folder without the program.
  ChildOutput r = run(prog, {"on", "-abort"}, {.path = "@/empty:@/tools"});
  ASSERT_EQ(describe(r.status), signalled(SIGABRT)) << r.out;
  EXPECT_EQ(readFile(root_.at("tools/kestrup.out")), "argc=2\narg=" + prog + ".log\ncomplete=1\n");
}

// Switches take effect in the order given and are removed from the arguments, while unknown ones
// stay: the last row leaves "x|-Crash_Log|args". A dashed -abort acts while the switches are
// processed, the plain abort only afterwards, as one of the program's actions.
TEST_F(CrashTest, Switches) {
  const std::string prog = install("inst/bin/linux-x86_64/prog");
  addKestrup("inst/bin/linux-x86_64");
  struct Case {
    std::vector<std::string> args;  // the first says whether the handler is installed by default
    int signal;                     // 0: exits with status 0
    bool log;
    const char *out;
  } cases[] = {
      {{"on", "-abort"}, SIGABRT, true, ""},
      {{"on", "-no_crash_log", "-abort"}, SIGABRT, false, ""},
      {{"off", "-abort"}, SIGABRT, false, ""},
      {{"off", "-crash_log", "-abort"}, SIGABRT, true, ""},
      {{"off", "-Crash_Log", "-abort"}, SIGABRT, false, ""},  // no switch in another case
      {{"off", "-crash_log", "-crash_log", "abort"}, SIGABRT, true, ""},
      // Installed once, so one uninstallation removes the handler.
      {{"off", "-crash_log", "-crash_log", "uninstall", "abort"}, SIGABRT, false, ""},
      // The fatal stop after the switches.
      {{"on", "abort"}, SIGABRT, true, ""},
      {{"on", "-no_crash_log", "abort"}, SIGABRT, false, ""},
      {{"on", "-crash_log", "x", "-no_crash_log", "-Crash_Log", "-crash_log", "args"}, 0, false,
       "x|-Crash_Log|args\n"},
  };
  for (const Case &c : cases) {
    std::string name;
    for (const std::string &a : c.args) name += a + " ";
    SCOPED_TRACE(name);
    // Without this a log or record from the case before would make a missing one look present.
    fs::remove(prog + ".log");
    fs::remove(root_.at("inst/bin/linux-x86_64/kestrup.out"));
    ChildOutput r = run(prog, c.args);
    EXPECT_EQ(describe(r.status), c.signal ? signalled(c.signal) : "exit 0") << r.out;
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(fs::exists(prog + ".log"), c.log);
    // The report program must run exactly when a log was written, so both checks use the same
    // flag.
    EXPECT_EQ(fs::exists(root_.at("inst/bin/linux-x86_64/kestrup.out")), c.log);
  }
}

// After reporting, the process must still die by the signal that was raised, so that a parent or
// shell sees the same status as without a handler.
TEST_F(CrashTest, FaultsAreReportedAndEndTheProcessAsBefore) {
  const std::string prog = install("inst/bin/linux-x86_64/prog");
  struct Case {
    const char *action;
    int signal;
    const char *exception;
    const char *access;  // the "Access address: " line, or null when there is none
  } cases[] = {
      {"segv", SIGSEGV, "0000000B SIGSEGV", "0000000000000010"},
      {"fpe", SIGFPE, "00000008 SIGFPE", nullptr},
      {"ill", SIGILL, "00000004 SIGILL", nullptr},
      {"bus", SIGBUS, "00000007 SIGBUS", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.action);
    fs::remove(prog + ".log");
    ChildOutput r = run(prog, {"on", c.action});
    EXPECT_EQ(describe(r.status), signalled(c.signal)) << r.out;
    const std::string report = readFile(prog + ".log");
    EXPECT_EQ(countOf(report, "Exception code:"), 1) << report;
    EXPECT_NE(report.find(std::string("\nException code: ") + c.exception + "\n"), std::string::npos) << report;
    // The faulting instruction lies in the program.
    const size_t fault = report.find("\nFault address:  ");
    ASSERT_NE(fault, std::string::npos);
    // Looks at this one line only. The search for its end starts one further on because the match
    // itself begins with a newline.
    EXPECT_NE(report.substr(fault, report.find('\n', fault + 1) - fault).find(" " + prog), std::string::npos)
        << report;
    // Works both ways: with an expected address the line must hold it, and with null the bare
    // label must not occur at all.
    EXPECT_EQ(report.find("\nAccess address: " + std::string(c.access ? c.access : "")) != std::string::npos,
              c.access != nullptr)
        << report;
    // The sender's process id belongs to signals sent by a process, as abort does; these faults
    // come from the processor.
    EXPECT_EQ(report.find("Sent by process"), std::string::npos);
  }
}

// In a sanitized build the sanitizer's report follows the crash log, so that a stack overflow is
// diagnosed rather than shown only as a crash.
TEST_F(CrashTest, TheSanitizersReportFollowsTheCrashLog) {
#if defined(__SANITIZE_ADDRESS__)
  const std::string prog = install("inst/bin/linux-x86_64/prog");
  Options o;
  o.sanitizerHandlers = true;
  // The recurse action uses up the stack, so this case also needs a handler that can run without
  // room on the normal one.
  for (const char *action : {"segv", "recurse"}) {
    SCOPED_TRACE(action);
    fs::remove(prog + ".log");
    ChildOutput r = run(prog, {"on", action}, o);
    EXPECT_NE(r.out.find("ERROR: AddressSanitizer"), std::string::npos) << r.out;
    EXPECT_NE(readFile(prog + ".log").find("Exception code: 0000000B SIGSEGV"), std::string::npos);
  }
#else
  GTEST_SKIP() << "not a sanitized build";
#endif
}

// Endless recursion must not fill the log: a repeated address is listed a few times and then
// replaced by one line giving the count.
TEST_F(CrashTest, RecursionIsSummarised) {
  const std::string prog = install("inst/bin/linux-x86_64/prog");
  ChildOutput r = run(prog, {"on", "recurse"});
  ASSERT_EQ(describe(r.status), signalled(SIGSEGV)) << r.out;
  const std::string report = readFile(prog + ".log");
  // Starts at the call stack, so lines from the head of the report are not counted.
  std::istringstream lines(report.substr(report.find("Call stack:")));
  std::map<std::string, int> seen;
  int recursing = 0;
  for (std::string line; std::getline(lines, line);) {
    // The whole line is the key, so two frames count as the same only when their addresses agree
    // as well as their function.
    seen[line]++;
    recursing += line.find(" (crashProgRecurse)") != std::string::npos;
  }
  int most = 0;
  // The summary line starts with "***" and is counted as zero, so it cannot become the maximum.
  for (const auto &[line, n] : seen) most = std::max(most, line.rfind("***", 0) == 0 ? 0 : n);
  EXPECT_EQ(most, 5) << report;  // the repeating return address, five times
  EXPECT_EQ(recursing, 6) << report;  // and the faulting instruction once
  EXPECT_EQ(countOf(report, "***REPEAT PREVIOUS ADDRESS "), 1) << report;
  EXPECT_NE(report.find(" TIMES\n"), std::string::npos) << report;
}

// Only what follows the last dot of the file name is replaced: "c.d.e" gives "c.d.log". A dot in a
// folder's name does not count, so "dir.v2/prog" simply gains ".log".
TEST_F(CrashTest, LogNameReplacesOnlyTheFileNamesExtension) {
  struct Case {
    const char *program;
    const char *log;
  } cases[] = {
      {"dir.v2/prog", "dir.v2/prog.log"},
      {"inst/bin/linux-x86_64/tool.exe", "inst/bin/linux-x86_64/tool.log"},
      {"a.b/c.d.e", "a.b/c.d.log"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.program);
    const std::string prog = install(c.program);
    ChildOutput r = run(prog, {"on", "-abort"});
    EXPECT_EQ(describe(r.status), signalled(SIGABRT)) << r.out;
    // Comparing the full list also shows that no second log was written under another name.
    EXPECT_EQ(filesEndingIn(".log"), std::vector<std::string>{root_.at(c.log)});
    fs::remove(root_.at(c.log));
  }
}

TEST_F(CrashTest, UnwritableFolderSendsTheLogToTheTemporaryFolder) {
  const std::string name = fs::path(root_.path()).filename().string();  // unique, as the log may go to /tmp
  const std::string prog = install("ro/" + name);
  fs::create_directories(root_.at("tmp"));
  fs::permissions(root_.at("tmp"), fs::perms::all);
  // Write permission goes only after the program has been copied in, since the copy could not be
  // made afterwards.
  fs::permissions(root_.at("ro"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  // Root would write to the folder despite its mode, so the program runs as an unprivileged user.
  // The log keeps its name and only the folder changes.
  ChildOutput r = run(prog, {"on", "-abort"}, {.tmpdir = "@/tmp", .asNobody = true});
  EXPECT_EQ(describe(r.status), signalled(SIGABRT)) << r.out;
  EXPECT_EQ(filesEndingIn(".log"), std::vector<std::string>{root_.at("tmp/" + name + ".log")});

  // $TMPDIR not writable either: /tmp.
  const std::string inTmp = "/tmp/" + name + ".log";
  r = run(prog, {"on", "-abort"}, {.tmpdir = "@/ro", .asNobody = true});
  EXPECT_EQ(describe(r.status), signalled(SIGABRT)) << r.out;
  EXPECT_EQ(countOf(readFile(inTmp), "Exception code:"), 1);
  // This log lies outside the fixture folder, so it is not removed along with it.
  fs::remove(inTmp);
}

// ---- in this process --------------------------------------------------------

TEST(Kestrup, PrintFormatsWithoutTheCLibrary) {
  // The process id keeps test runs at the same time from writing to one log.
  const fs::path log = fs::temp_directory_path() / ("qorvex-print-" + std::to_string(getpid()) + ".log");
  Kestrup::SetLogFileName(log.c_str());
  // Print is called while the table is built, so the log receives the pieces in table order. Each
  // row pairs the returned length with the expected text. Zero padding goes after the sign, so -3
  // in five places is "-0003", a null string prints as "(null)", and a lone percent sign at the
  // end is dropped.
  struct Case {
    int length;
    const char *text;
  } cases[] = {
      {Kestrup::Print("%08X|%s", 11u, "SIGSEGV"), "0000000B|SIGSEGV"},
      {Kestrup::Print("%d %i %u", -42, 7, 4000000000u), "-42 7 4000000000"},
      {Kestrup::Print("%5d|%-5d|%05d|%d", -3, 12, -3, 0), "   -3|12   |-0003|0"},
      {Kestrup::Print("%016lX %lx", 0xdeadbeefUL, 0x10UL), "00000000DEADBEEF 10"},
      {Kestrup::Print("%llX %lld %zu", 0xABCull, -9223372036854775807LL - 1, size_t(9)),
       "ABC -9223372036854775808 9"},
      {Kestrup::Print("%c%%%s|%-4s|%3s|%2s", 'x', static_cast<const char *>(nullptr), "ab", "abcd", "a"),
       "x%(null)|ab  |abcd| a"},
      {Kestrup::Print("100%"), "100"},
  };
  std::string expected;
  for (const Case &c : cases) {
    EXPECT_EQ(c.length, int(std::string(c.text).size())) << c.text;
    expected += c.text;
  }
  // Read in one go: the calls must have appended their texts with nothing between them.
  EXPECT_EQ(readFile(log), expected);

  // One piece is cut at 1024 bytes.
  fs::remove(log);
  const std::string longText(2000, 'a');
  // The 1024 bytes include the closing NUL, so 1023 characters remain, and the result counts what
  // was written, not what was asked for.
  EXPECT_EQ(Kestrup::Print("%s", longText.c_str()), 1023);
  EXPECT_EQ(readFile(log), longText.substr(0, 1023));
  fs::remove(log);
}

TEST(Kestrup, DefaultLogNameIsBesideTheProgram) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();  // base_crash_test: no extension
  fs::remove(self + ".log");
  // Null selects the default name again. The name is kept for the whole process, so this also
  // undoes one set by an earlier test.
  Kestrup::SetLogFileName(nullptr);
  Kestrup::Print("x");
  EXPECT_EQ(readFile(self + ".log"), "x");
  fs::remove(self + ".log");
}

// SIGTERM stands for signals outside the handled five, which get a fixed text rather than null.
TEST(Kestrup, ExceptionNames) {
  const std::pair<int, const char *> names[] = {{SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"},
                                                {SIGILL, "SIGILL"},   {SIGABRT, "SIGABRT"}, {SIGTERM, "UNKNOWN"}};
  for (const auto &[signal, name] : names) EXPECT_STREQ(Kestrup::ExceptionName(signal), name);
}

// Removes from the middle and then from the end. The arguments behind the gap move down together
// with the closing null, so the list stays usable for code that looks for the null instead of
// using argc.
TEST(Kestrup, RemoveArg) {
  char p[] = "p", a[] = "a", b[] = "b", c[] = "c";
  char *args[] = {p, a, b, c, nullptr};
  char **argv = args;
  int argc = 4;
  Kestrup::RemoveArg(1, &argc, &argv);
  EXPECT_EQ(argc, 3);
  EXPECT_STREQ(argv[1], "b");
  EXPECT_STREQ(argv[2], "c");
  EXPECT_EQ(argv[3], nullptr);
  Kestrup::RemoveArg(2, &argc, &argv);
  EXPECT_EQ(argc, 2);
  EXPECT_STREQ(argv[1], "b");
  EXPECT_EQ(argv[2], nullptr);
}

// Serves only as an address known to lie in the test program's own code.
void someCode() {}

TEST(Kestrup, LogicalAddress) {
  char name[512];
  // Starts with values that a successful call has to replace, so an output left unwritten is
  // noticed.
  int segment = -1;
  uintptr_t offset = 1;
  EXPECT_EQ(Kestrup::LogicalAddress(reinterpret_cast<const void *>(&someCode), name, sizeof name, &segment, &offset),
            1);
  // Only the file names are compared, as the module's path may be given in another form than the
  // link's target.
  EXPECT_EQ(fs::path(name).filename(), fs::read_symlink("/proc/self/exe").filename());
  EXPECT_GE(segment, 1);
  EXPECT_NE(offset, 0u);
  // Cut to the buffer.
  char shortName[4];
  // Four bytes hold three characters and the NUL. A cut name still counts as success.
  EXPECT_EQ(Kestrup::LogicalAddress(reinterpret_cast<const void *>(&someCode), shortName, sizeof shortName, &segment,
                                    &offset),
            1);
  EXPECT_EQ(std::string(shortName), std::string(name).substr(0, 3));
  // An address outside every module.
  EXPECT_EQ(Kestrup::LogicalAddress(nullptr, name, sizeof name, &segment, &offset), 0);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(segment, 0);
  EXPECT_EQ(offset, 0u);
}

}  // namespace
