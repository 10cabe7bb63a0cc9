// The "qorasm" trace switches, bound once per process, and their output.
#pragma once

#include <string>

struct AsmTraceSwitches {
  int message = 0, record = 0, include = 0, symbol = 0, macro = 0, preprocessor = 0, eval = 0;
};
extern AsmTraceSwitches asmTrace;

void asmDebugInit();                         // binds the switches; later calls do nothing
void asmTracePrint(const std::string &line);  // to standard output, flushed
