// Stand-in until the assembly analyser is built: no dialect exists.
#include "analyse_c/asm/assembler.h"

Assembler *asmCreate(const char *) { return nullptr; }
