// What the lexer, the parser, the metrics and the inline-assembler reader
// offer the preprocessor: the language switches, the interrupt pragma, line
// events and the readers of assembler blocks and inactive text.
#pragma once

void lexSetCplusplus(int mode);      // 1 C++ words, else C
void parsSetCplusplus(int flag);
void parsPragmaInterrupt(int mode);  // 1 off, 2 on, 3 end of text, 4 reset
void MetLine(int line, int kind);    // 3 code, 6 comment, 10 inactive, 12 preprocessor, ...
void asmDirectiveBlock();            // after "#asm": reads to its end marker
void asmPragmaBlock();               // after "#pragma asm"
void parserInactive(int storeRefs);  // reads inactive text through ppTokenInactive

// Line event kinds of MetLine.
enum {
  MET_LINE_AND, MET_LINE_BLANK, MET_LINE_CASE, MET_LINE_CODE, MET_LINE_CODE_DECL, MET_LINE_CODE_EXE,
  MET_LINE_COMMENT, MET_LINE_DO, MET_LINE_FOR, MET_LINE_IF, MET_LINE_INACTIVE, MET_LINE_OR, MET_LINE_PREPROCESSOR,
  MET_LINE_QUESTION, MET_LINE_SEMICOLON, MET_LINE_SWITCH, MET_LINE_WHILE,
};
