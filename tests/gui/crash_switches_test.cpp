// The GUI's crash switches, compared without case and left in the argument
// vector; "-abort" ends through the crash handler, which writes its log
// beside the program, unless "-no_crash_log" came first.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/app.h"

namespace {

namespace fs = std::filesystem;

// Each case runs in a forked child, because "-abort" ends the process that parses it. The parent
// judges the child by its wait status and by the log file.
TEST(CrashSwitches, AbortAndTheLog) {
  const std::string log = fs::read_symlink("/proc/self/exe").string() + ".log";
  const struct {
    std::vector<std::string> args;
    bool log;
  } cases[] = {
      {{"folivant_c", "-abort"}, true},
      {{"folivant_c", "-no_crash_log", "-abort"}, false},
      {{"folivant_c", "-No_Crash_Log", "-ABORT"}, false},
      {{"folivant_c", "-no_crash_log", "-Crash_Log", "-abort"}, true},
  };
  for (const auto &c : cases) {
    fs::remove(log);
    // Flushed before the fork, so the child does not inherit pending output that could be written
    // a second time.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      std::vector<char *> argv;
      for (const std::string &arg : c.args) argv.push_back(const_cast<char *>(arg.c_str()));
      App::parseCommandLine(argv.data(), int(argv.size()));
      // Reached only when parsing returns. The parent then sees a normal exit in place of SIGABRT,
      // and the case fails.
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << c.args[1];
    // The log was removed before the fork, so a file found here was written by this child. The
    // last switch before "-abort" decides.
    EXPECT_EQ(fs::exists(log), c.log) << c.args[1];
  }
  fs::remove(log);
}

TEST(CrashSwitches, TheArgumentsStay) {
  std::vector<std::string> args = {"folivant_c", "-No_Crash_Log", "p.qdc", "-crash_log"};
  std::vector<char *> argv;
  for (std::string &arg : args) argv.push_back(arg.data());
  // A copy of the pointers: the comparison afterwards fails if an entry was removed, replaced or
  // moved, and the text check covers a change made in place.
  const std::vector<char *> before = argv;
  App::parseCommandLine(argv.data(), int(argv.size()));
  EXPECT_EQ(argv, before);
  EXPECT_EQ(std::string(argv[1]), "-No_Crash_Log");
}

}  // namespace
