/*
 * Ties the shared trace flags to the debug switches and prints trace lines; until asmDebugInit has
 * run, the flags keep their initial 0.
 */
#include "analyse_c/asm/trace.h"

#include <cstdio>

#include "base/debug.h"

AsmTraceSwitches asmTrace;

void asmDebugInit() {
  static bool done = false;
  if (done) return;
  done = true;
  debugSwitch("qorasm", "message", DEBUG_BOOL, &asmTrace.message);
  debugSwitch("qorasm", "record", DEBUG_BOOL, &asmTrace.record);
  debugSwitch("qorasm", "include", DEBUG_BOOL, &asmTrace.include);
  debugSwitch("qorasm", "symbol", DEBUG_BOOL, &asmTrace.symbol);
  debugSwitch("qorasm", "macro", DEBUG_BOOL, &asmTrace.macro);
  debugSwitch("qorasm", "preprocessor", DEBUG_BOOL, &asmTrace.preprocessor);
  debugSwitch("qorasm", "eval", DEBUG_BOOL, &asmTrace.eval);
}

// Passed as an argument, not as the format, so a percent sign in a path or macro value prints
// unchanged.
void asmTracePrint(const std::string &line) { debugPrint(stdout, "%s", line.c_str()); }
