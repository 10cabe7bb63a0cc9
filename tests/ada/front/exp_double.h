// A recording double of the semantic analysis's interface to the front end:
// each call is logged with its arguments, a compilation and every region or
// entity an operation makes get a distinct non-null handle, every status is
// the one the test scripts (0 by default), other results are null, and string
// references and their lists are real. Defined in the test program, it takes
// the place of ada/semantics for the front end's calls.
#pragma once

#include <string>
#include <vector>

#include "ada/semantics/exp.h"

struct ExpDouble {
  // "expCompilation <path>", "expReset", "expCallMatchOn", "expPragma h1001 Warnings 1 8 <null>", ...:
  // the name, then each argument but the results (a handle as h<n> or null, a string-reference
  // list as [text@line:column ...], another list, node or pointer as list, node, ptr or <null>).
  std::vector<std::string> log;
  int compilationStatus = 0;
  int compilations = 0;  // handles made: {(void *) n, 0, 0}
  int status = 0;        // what every other operation with a status answers
  int regions = 0;       // handles made: {(void *) (1000 + n), 0, 0}
  int errorCode = 0;     // the pending error, as a test scripts it
  std::string errorText;
};
extern ExpDouble expDouble;
void expDoubleReset();

// "text@line:column" for each reference of a list (null: "<null>").
std::string expRefsShown(LsList *list);
// "h<n>" for a handle the double made (n its number), "null" for the null handle, else "h?".
std::string expHandleShown(ASYMHandle handle);
