// Stand-in until the lexer, token stream, parser, metrics and inline-assembler reader are built: nothing to parse.
#include "analyse_c/parse/front_end.h"

void lexReset() {}
void sReset() {}
void parsFile() {}
void parsReset() {}
void metReset() {}
void metSetOldCountLineCode(int) {}
void asmReset() {}
