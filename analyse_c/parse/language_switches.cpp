// Stand-in until the lexer and the parser are built: the language switches and the interrupt pragma change nothing.
#include "analyse_c/parse/preprocessor_hooks.h"

void lexSetCplusplus(int) {}
void parsSetCplusplus(int) {}
void parsPragmaInterrupt(int) {}
