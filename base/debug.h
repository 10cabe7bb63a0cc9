// Debug switches: named boolean switches (module, switch) that modules bind to
// variables of their own. Values come from "-DEBUG module:switch=value" on the
// command line (debugArgs) or from DEBUG_<module>_<switch> in the environment.
#pragma once
#include <cstdint>
#include <cstdio>

#include "base/process.h"

enum { DEBUG_BOOL = 1 };  // the only switch type in use

// Removes every "-DEBUG"/"-ZOTDEBUG" setting (and its argument) from the vector,
// records it, and stores a null behind the last argument left.
void debugArgs(int *argc, char **argv);

// Binds *variable to the switch and sets it from the current value; a value
// recorded later still reaches the variable. A switch without a value leaves it as it is.
void debugSwitch(const char *module, const char *name, int type, int *variable);

// Opens a trace output for writing: the fixed name when given, else a name read
// from standard input after the prompt "Output File for <owner>? ". A file that
// cannot be opened is fatal.
FILE *debugOutputOpen(const char *owner, const char *fixedName);

// An address as trace lines print it (with "%llX"). A template, so that the
// compiler never takes the pointer for a read of the memory behind it.
template <class T>
unsigned long long debugAddress(T *pointer) {
  return reinterpret_cast<uintptr_t>(pointer);
}

// Writes one trace line to the output (nothing without one) and flushes it at
// once, so the line stands even if the process dies right after.
template <class... Args>
void debugPrint(FILE *out, const char *format, Args... args) {
  if (!out) return;
  if constexpr (sizeof...(args) == 0)
    std::fputs(format, out);
  else
    std::fprintf(out, format, args...);
  std::fflush(out);
}

// The one way to stop fatally with a reason: the message as a trace line on
// standard output, then sysAbort.
template <class... Args>
[[noreturn]] void debugFatal(const char *format, Args... args) {
  debugPrint(stdout, format, args...);
  sysAbort();
}
