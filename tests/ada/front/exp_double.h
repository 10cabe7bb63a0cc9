// A recording double of the semantic analysis's interface to the front end:
// each call is logged with its arguments, a compilation gets a distinct
// non-null handle (or a scripted status), and string references and their
// lists are real. Defined in the test program, it takes the place of
// ada/semantics for the front end's calls.
#pragma once

#include <string>
#include <vector>

#include "ada/semantics/exp.h"

struct ExpDouble {
  std::vector<std::string> log;  // "expCompilation <path>", "expReset", "expCallMatchOn", ...
  int compilationStatus = 0;
  int compilations = 0;  // handles made: {(void *) n, 0, 0}
  int errorCode = 0;     // the pending error, as a test scripts it
  std::string errorText;
};
extern ExpDouble expDouble;
void expDoubleReset();

// "text@line:column" for each reference of a list (null: "<null>").
std::string expRefsShown(LsList *list);
