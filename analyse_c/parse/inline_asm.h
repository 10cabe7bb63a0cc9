// Readers of text that is not parsed: inline assembler blocks (after an asm
// keyword, #asm, #pragma asm, and the bodies of _ASM/_CASM functions) and
// inactive text. They consume the tokens themselves and record the names
// they find as delayed references of the recorder ("Asm" and "Inactive").
#pragma once

#include "analyse_c/parse/preprocessor_hooks.h"  // asmDirectiveBlock, asmPragmaBlock, parserInactive

struct DeclFile;

void asmKeywordBlock();  // after an asm keyword: the block that follows
// The body of an assembler function from the token stream, when the current
// token is "{": 1 and the position of its closing "}", else 0.
int asmFunctionBody(int *endLine, int *endColumn);

void asmSetOption(const char *value);  // "asm()", "asm(_)", "_", "no_pragma_block"
void asmSetEndasm(const char *value);  // "_endasm"
void asmReset();                        // the end word off, pragma blocks on, underscore names off

void asm_refId(const char *text, int length, int line, int column, DeclFile *file);
void asm_refString(const char *text, int length, int line, int column, DeclFile *file);
