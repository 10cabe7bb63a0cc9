// Semantic error reports: a grammar action whose semantic operation failed
// asks here whether the pending error reaches the user, and in which words.
// Library errors (the predefined environment or a needed unit missing) are
// always reported, as errors; the others only in the semantic report mode, as
// warnings. Nothing is reported while the parser's error gate is closed.
#pragma once

struct SemErrText {
  int code;
  const char *text;  // "%s" takes the error text; null: nothing is reported
};
extern const SemErrText kSemLibraryErrors[];  // reported as errors
extern const int kSemLibraryErrorCount;
extern const SemErrText kSemErrors[];  // reported as warnings in the semantic report mode
extern const int kSemErrorCount;

void yacc_SemErrReport();
void yaccSemErrorsOn();  // the semantic report mode, for the rest of the process
