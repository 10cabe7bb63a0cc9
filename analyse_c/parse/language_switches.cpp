// Stand-in until the parser is built: its language, _CASM and interrupt-pragma switches change nothing.
#include "analyse_c/parse/front_end.h"
#include "analyse_c/parse/preprocessor_hooks.h"

void parsSetCplusplus(int) {}
void parsSetCasm(const char *) {}
void parsPragmaInterrupt(int) {}
