// Constant-expression evaluator: the integer value of a C constant expression
// given as text, as #if computes it (64-bit, unsigned where C makes it so).
#pragma once

#include <cstdint>

// Reads the identifier at *cursor, moves the cursor behind it and gives its value; 1 on success.
typedef int (*PpEvalIdFunc)(const char **cursor, int64_t *value);

// 1 when text is a valid expression (value given out), 0 when invalid (callers take 0).
// Without a callback an identifier counts as 0; with one, a name it gives no value for makes the text invalid
// (it is no constant: `int x = a + b;` keeps its text rather than taking the value 0).
int ppEvalExpr(const char *text, int64_t *value, PpEvalIdFunc identifier);
void eval_debugInit();
