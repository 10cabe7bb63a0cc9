// The Ada preprocessor's condition evaluators: `eval` for Ada-style conditions
// (AND, OR, XOR, NOT, MOD, THEN, TRUE, FALSE, Ada literals, names that stand for
// enumeration numbers) and `evalC` for C-style ones (C's operators and constants,
// names worth 0). Both are operator-precedence machines over one stack, compute
// in wrapping 32-bit two's-complement arithmetic, report nothing and give 0 for
// what they cannot make sense of. Not reentrant.
#pragma once

#include <cstdint>

#include "base/table.h"

struct EvalState {
  int uses = 0;                          // evalInit calls not yet matched by evalTerm
  TblTable *enumerations = nullptr;      // name (case-blind) -> allocated int; evalInit to evalTerm
  int32_t enumerationCounter = 0;        // never reset by evalTerm: numbers stay unique in a process
  int trace = 0;                         // eval:trace
  int traceC = 0;                        // evalC:trace
};
extern EvalState evalState;

// The first of nested calls binds the trace switch and creates the enumeration table.
void evalInit();
// The last matching call destroys the enumeration table.
void evalTerm();
void evalCInit();  // binds evalC:trace
void evalCTerm();  // nothing to release

// text: allocated with base/mem.h; the evaluator owns and frees it (null is an empty condition).
int32_t eval(char *text);
int32_t evalC(char *text);

// The number a name stands for, counted from 1 in the order names are first met (case-blind);
// 0 without the table (outside evalInit .. evalTerm).
int32_t eval_valueEnumeration(const char *name);
