// Crash handler: on SIGSEGV, SIGBUS, SIGFPE, SIGILL or SIGABRT, and on a fatal
// stop (sysAbort), appends a report to the crash log (the program's path with
// the extension "log"), starts the crash-report program kestrup with the log's
// path when it exists, and lets the signal end the process as it would have.
// Command-line switches: "-crash_log", "-no_crash_log", "-abort".
#pragma once
#include <signal.h>
#include <ucontext.h>

#include <cstdint>

class Kestrup {
 public:
  Kestrup() { Install(); }
  ~Kestrup() { Uninstall(); }

  // Once per installation: the signal actions, the log name and kestrup's path.
  static void Install();
  static void Uninstall();  // puts the previous signal actions back
  // Handles and removes the crash switches from index 0 on; "-abort" does not return.
  static void ProcessArgs(int *argc, char ***argv, int installByDefault);
  // Null: <program>.log (extension replaced), in $TMPDIR or /tmp if its folder is not writable.
  static void SetLogFileName(const char *name);
  static void RemoveArg(int index, int *argc, char ***argv);  // stores null behind the last

  // The signal handler. What follows does no heap or stdio work.
  static void Filter(int signal, siginfo_t *info, void *context);
  static void GenerateReport(int signal, const siginfo_t *info, const ucontext_t *context);
  static const char *ExceptionName(int signal);  // "SIGSEGV" ...; "UNKNOWN" for others
  // Module file (cut to size), loadable segment (from 1) and address as linked; 1 when found.
  static int LogicalAddress(const void *address, char *name, int size, int *segment, uintptr_t *offset);
  static void StackWalk(const ucontext_t *context);
  // Appends one piece (cut at 1024) to the log; knows %d %i %u %x %X %s %c %%, - 0 width l ll z.
  static int Print(const char *format, ...);
};
