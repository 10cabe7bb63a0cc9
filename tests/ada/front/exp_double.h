// A recording double of the semantic analysis's interface to the front end:
// each call is logged with its arguments, a compilation and every region or
// entity an operation makes get a distinct non-null handle, every resolver
// node a distinct address that nothing reads, every list a real list; every
// status is the one the test scripts (0 by default, a failure with null
// results); string references and their lists are real, and the lists an
// operation is given to own are destroyed. Defined in the test program, it takes
// the place of ada/semantics for the front end's calls.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "ada/semantics/exp.h"

struct ExpDouble {
  // "expCompilation <path>", "expReset", "expCallMatchOn", "expPragma h1001 Warnings 1 8 list/1", ...:
  // the name, then each argument but the results: a handle as h<n> or null, a node as n<k>, a
  // string-reference list as [text@line:column ...], a list of them as {[...] [...]}, another list
  // as list/<count>, a pointer as ptr, anything null as <null>.
  std::vector<std::string> log;
  bool recording = true;  // off: nothing is logged (the answers stay the same)
  int compilationStatus = 0;
  int compilations = 0;  // handles made: {(void *) n, 0, 0}
  int status = 0;        // what every other operation with a status answers ...
  std::map<std::string, int> failing;  // ... but these, which also leave their code pending
  int nodes = 0;         // resolver nodes made: n1, n2, ... (addresses nothing reads)
  int names = 0;         // calls of the name operations (simple names, operator symbols, components, attributes)
  int regions = 0;       // handles made: {(void *) (1000 + n), 0, 0}
  std::unordered_set<const void *> pendingUnits;  // expCompUnit's handles (their first word), which expIsPendingUnit knows
  int errorCode = 0;     // the pending error, as a test scripts it
  std::string errorText;
  // A compilation's handle also carries a declaration word (expCompilationDeclaration(n)).
  bool compilationDeclarations = false;
  ExpAbortHook parserAbort = nullptr;  // the hooks expInit was given
  ExpFileHook fileHook = nullptr;
  std::map<std::string, std::function<void()>> at;  // run when the operation of that name is called
};
extern ExpDouble expDouble;
void expDoubleReset();

// "text@line:column" for each reference of a list (null: "<null>").
std::string expRefsShown(LsList *list);
// The declaration word of compilation n, when the double gives one.
AcDeclEntity *expCompilationDeclaration(int n);
// "h<n>" for a handle the double made (n its number), "null" for the null handle, else "h?".
std::string expHandleShown(ASYMHandle handle);
