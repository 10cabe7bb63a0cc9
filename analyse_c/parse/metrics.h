// Metrics gathered while a file is read: a stack of scopes (files, classes
// and structs, functions) that collect line, statement, complexity and
// nesting events and hand their values to the recorder when they close.
// Values arrays hold one integer per common metric, indexed by metric id.
#pragma once

struct MetScope;
struct QdbMetric;

// A line event of the innermost scope: what the line holds (the preprocessor and the parser tell it).
void MetLine(int line, int kind);    // 3 code, 6 comment, 10 inactive, 12 preprocessor, ...

// Line event kinds of MetLine.
enum {
  MET_LINE_AND, MET_LINE_BLANK, MET_LINE_CASE, MET_LINE_CODE, MET_LINE_CODE_DECL, MET_LINE_CODE_EXE,
  MET_LINE_COMMENT, MET_LINE_DO, MET_LINE_FOR, MET_LINE_IF, MET_LINE_INACTIVE, MET_LINE_OR, MET_LINE_PREPROCESSOR,
  MET_LINE_QUESTION, MET_LINE_SEMICOLON, MET_LINE_SWITCH, MET_LINE_WHILE,
};

enum { MET_SCOPE_CLASS = 0, MET_SCOPE_FILE = 1, MET_SCOPE_FUNCTION = 2, MET_SCOPE_STRUCT = 3 };

// Pushes a scope. A file scope has the range 1 to lineCount with its line map;
// a function scope starts with its three complexities at 1.
void met_scopeAlloc(const char *name, int kind, int startLine, int lineCount);
// Each closes the innermost scope when it is of its kind and returns its
// values (the caller owns them: met_valuesFree); null otherwise.
int *metClassEnd(int endLine);     // Class or Struct
int *metFunctionEnd(int endLine);  // Function
int *metFileEnd();                 // pops any scopes left above the file scope first
MetScope *metSuspend();            // the innermost scope, popped unclosed (null when none)
void metResume(MetScope *scope);   // pushed back, marked resumed: its line events were counted already

void MetLineCodeDecl(int first, int last);
void MetLineCodeExe(int first, int last);
void MetStmtExe();
void metStmtDecl(int line);
void metNesting(int delta);  // +1 when a control statement begins, -1 when it ends

int *met_valuesAlloc();
void met_valuesFree(int *values);
int metValue(const int *values, QdbMetric *metric);  // 0 for null values or a metric without an id

void metReset();  // every scope freed
void metSetOldCountLineCode(int on);
void met_scopeFree(MetScope *scope);
