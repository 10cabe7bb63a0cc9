// What the lexer, the parser and the inline-assembler reader offer the
// preprocessor: the language switches, the interrupt pragma and the readers of
// assembler blocks and inactive text. The preprocessor reads below them and
// reaches them through the table it declares (PpParserHooks), which
// parsServicesSupply (front_end.h) fills.
#pragma once

void lexSetCplusplus(int mode);      // 1 C++ words, else C
void parsSetCplusplus(int flag);
void parsPragmaInterrupt(int mode);  // 1 off, 2 on, 3 end of text, 4 reset
void asmDirectiveBlock();            // after "#asm": reads to its end marker
void asmPragmaBlock();               // after "#pragma asm"
void parserInactive(int storeRefs);  // reads inactive text through ppTokenInactive
