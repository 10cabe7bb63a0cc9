// Stand-in until the declaration recorder is built: names found in assembler and inactive text are dropped.
#include "analyse_c/decl/recorder.h"

void declRefAsm(int, int, const char *, int, int, DeclFile *, int) {}
void declRefInactive(const char *, int, int, DeclFile *) {}
