// The MASM dialect's word lists, and the five lookup tables built from them
// once per process.
#pragma once

extern const char *const kMasmDirectives[];
extern const char *const kMasmMnemonics[];
extern const char *const kMasmRegisters[];
extern const char *const kMasmOperands[];
extern const char *const kMasmSymbols[];
extern const int kMasmDirectiveCount, kMasmMnemonicCount, kMasmRegisterCount, kMasmOperandCount, kMasmSymbolCount;

enum { MASM_DIRECTIVE_ENDP = 112, MASM_DIRECTIVE_INCLUDE = 142, MASM_DIRECTIVE_PROC = 169 };

// The class a word lexes as (register, mnemonic, directive, reserved) or 0
// when it is none of them.
int masmWordClass(const char *word, int length);
int masmDirectiveNumber(const char *word);  // 1..205, or 0
int masmDirectiveNumber(const char *word, int length);
