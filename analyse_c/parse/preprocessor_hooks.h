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

enum { MET_LINE_CODE = 3, MET_LINE_COMMENT = 6, MET_LINE_INACTIVE = 10, MET_LINE_PREPROCESSOR = 12 };
