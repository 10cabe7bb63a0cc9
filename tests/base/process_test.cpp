/*
 * Checks how a process ends by running each ending in a death-test child and matching its exit
 * status and stderr. The hooks print markers, and anchored patterns make a hook that runs twice,
 * out of order or unexpectedly fail the test.
 */
#include "base/process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using ::testing::ExitedWithCode;
using ::testing::KilledBySignal;

namespace {

void sayFirst() { std::fputs("[first]", stderr); }
void saySecond() { std::fputs("[second]", stderr); }
// Ends with status 3 so the test can tell that this handler, not SIGABRT, stopped the process.
[[noreturn]] void crashStop() {
  std::fputs("[crash log]", stderr);
  std::_Exit(3);
}

// There is one hook slot: a later sysAtExitSet replaces the earlier function, and null empties it.
TEST(ProcessDeathTest, ExitHooks) {
  EXPECT_EXIT(
      {
        sysAtExitSet(sayFirst);
        sysAtExitSet(saySecond);
        sysExit();
      },
      ExitedWithCode(0), "^\\[second\\]$");
  EXPECT_EXIT(
      {
        sysAtExitSet(sayFirst);
        sysAtExitSet(nullptr);
        sysExitFailure();
      },
      ExitedWithCode(1), "^$");
  EXPECT_EXIT(sysExitFailure(), ExitedWithCode(1), "");
}

TEST(ProcessDeathTest, AbortRunsTheHookThenTheCrashHandler) {
  EXPECT_EXIT(sysAbort(), KilledBySignal(SIGABRT), "^$");
  EXPECT_EXIT(
      {
        sysAbortHookSet(sayFirst);
        sysAbort();
      },
      KilledBySignal(SIGABRT), "^\\[first\\]$");
  EXPECT_EXIT(
      {
        sysAbortHookSet(sayFirst);
        sysCrashStopSet(crashStop);
        sysAbort();
      },
      ExitedWithCode(3), "^\\[first\\]\\[crash log\\]$");
}

// The nested sysAbort must go straight to SIGABRT; running the hook again would print a second
// marker or recurse without end.
TEST(ProcessDeathTest, AbortHookThatAbortsDoesNotLoop) {
  EXPECT_EXIT(
      {
        sysAbortHookSet([] {
          std::fputs("[hook]", stderr);
          sysAbort();
        });
        sysAbort();
      },
      KilledBySignal(SIGABRT), "^\\[hook\\]$");
}

TEST(ProcessDeathTest, InterruptDiesBySigint) {
  EXPECT_EXIT(
      {
        sysInterruptHookSet(saySecond);
        std::raise(SIGINT);
        std::exit(0);  // not reached
      },
      KilledBySignal(SIGINT), "^\\[second\\]$");
  EXPECT_EXIT(
      {
        sysAtExitSet(sayFirst);  // exit functions do not run: the process did not finish
        sysInterruptHookSet(nullptr);
        std::raise(SIGINT);
        std::exit(0);
      },
      KilledBySignal(SIGINT), "^$");
}

}  // namespace
