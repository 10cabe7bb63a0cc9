// The Ada preprocessor's symbols: names with optional values from the project's
// definitions and from the definition lines of the file being read, kept in
// four case-blind tables (global and per-file, Ada-style and C-style; the two
// families never see each other's tables). Answers the IFDEF questions and
// expands a condition text before it is evaluated. Operations on a table that
// does not exist do nothing (what they would have taken is freed).
//
// The C/C++ analyser has a macro table of its own with the plain names
// macroInit, macroFileBegin and macroFileEnd; the Ada-style table's operations
// of those meanings are named ppMacroInit, ppMacroFileBegin and ppMacroFileEnd.
#pragma once

#include "base/table.h"

// One table entry, keyed by its own name. A null value: defined without a value (stands for 1).
struct MacroSymbol {
  char *name;
  char *value;
};

struct MacroState {
  TblTable *global = nullptr;   // Ada-style: the project's definitions, for one analysis
  TblTable *file = nullptr;     // Ada-style: the definition lines of the file being read
  TblTable *cGlobal = nullptr;  // C-style: the project's definitions (C-style directives only)
  TblTable *cFile = nullptr;    // C-style, per file: nothing fills it
};
extern MacroState macroState;

void ppMacroInit();  // macroInit: creates the global Ada-style table
void macroTerm();
void macroCInit();
void macroCTerm();
void ppMacroFileBegin();  // macroFileBegin: the per-file Ada-style table
void ppMacroFileEnd();    // macroFileEnd
void macroCFileBegin();
void macroCFileEnd();

// A definition text "NAME", "NAME=VALUE" (equalsAllowed), "NAME = VALUE" or "NAME VALUE";
// what follows the value's first blank is ignored; an empty value is no value.
void macroDefineText(const char *text, int equalsAllowed);   // into the global Ada-style table
void macroCDefineText(const char *text, int equalsAllowed);  // into the global C-style table
// name and value (or null) are allocated with base/mem.h and pass to the table; an entry of the
// same name (ignoring case) is replaced.
void macroDefineAdd(char *name, char *value);
void macroCDefineAdd(TblTable *table, char *name, char *value);
void macroFileDefine(char *name, char *value);  // the per-file Ada-style table

// 1 when the text's first token (after blanks and tabs) is a name of the family's tables.
int macroIsDefined(const char *text);
int macroCIsDefined(const char *text);

// The condition with its names replaced (value, "1" for no value, else the name itself) and
// NAME'defined (Ada) or defined(NAME) / defined NAME (C, with definedOn) as 1 or 0.
// New texts (base/mem.h) that the caller owns.
char *ppMacroExpandLine(const char *text);
char *macroCExpandLine(const char *text, int definedOn);

// Per-file C-style operations that nothing in the analysis calls.
void macroCFileDefineText(const char *text);  // no '=' form
void macroCFileUndefine(const char *name);
// The value of the defined name at *cursor (a new text; "1" without a value) with the cursor moved
// behind the name; null, cursor unmoved, when no defined name is there.
char *macroCExpand(const char **cursor);
