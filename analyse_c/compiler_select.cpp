// Stand-in until the analyser side of the compiler configurations is built: selects nothing.
#include "analyse_c/compiler_select.h"

void compSelect(const char *) {}
