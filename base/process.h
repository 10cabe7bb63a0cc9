// Process hooks: the fatal stop, ending the process, and the exit and interrupt hooks.
#pragma once

using SysHook = void (*)();

// Fatal stop: runs the abort hook, then hands over to the crash handler when one
// is installed, else ends the process abnormally. Never returns.
[[noreturn]] void sysAbort();
// One abort hook; setting one answers the hook it replaces, so that a user can put it back.
SysHook sysAbortHookSet(SysHook hook);

[[noreturn]] void sysExit();         // status 0, exit functions run
[[noreturn]] void sysExitFailure();  // status 1

// One exit hook; setting it again replaces it, null empties it.
void sysAtExitSet(SysHook hook);

// One interrupt hook, run on SIGINT; the process then dies by SIGINT so that
// its parent sees the interruption.
void sysInterruptHookSet(SysHook hook);

// The crash handler registers its fatal-stop routine here; sysAbort calls it
// after the abort hook. It must not return.
void sysCrashStopSet(SysHook stop);
