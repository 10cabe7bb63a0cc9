// Process hooks: one slot each for the abort, exit and interrupt hooks, and
// the routine through which the crash handler takes over a fatal stop.
#include "base/process.h"

#include <csignal>
#include <cstdlib>

namespace {

SysHook abortHook;
SysHook exitHook;
volatile SysHook interruptHook;
SysHook crashStop;
bool exitDispatcherRegistered;
bool aborting;

void exitDispatcher() {
  if (exitHook) exitHook();
}

void interruptHandler(int) {
  if (SysHook hook = interruptHook) hook();
  // Die by the signal itself, so an interrupted run never reports success.
  std::signal(SIGINT, SIG_DFL);
  std::raise(SIGINT);
}

}  // namespace

void sysAbort() {
  if (!aborting) {  // a hook that fails fatally must not loop back here
    aborting = true;
    if (abortHook) abortHook();
    if (crashStop) crashStop();
  }
  std::abort();
}

SysHook sysAbortHookSet(SysHook hook) {
  const SysHook previous = abortHook;
  abortHook = hook;
  return previous;
}

void sysCrashStopSet(SysHook stop) { crashStop = stop; }

void sysExit() { std::exit(0); }

void sysExitFailure() { std::exit(1); }

void sysAtExitSet(SysHook hook) {
  exitHook = hook;
  if (hook && !exitDispatcherRegistered) {
    exitDispatcherRegistered = true;
    std::atexit(exitDispatcher);
  }
}

void sysInterruptHookSet(SysHook hook) {
  interruptHook = hook;
  struct sigaction action {};
  action.sa_handler = interruptHandler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}
