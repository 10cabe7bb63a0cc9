// Stand-in until the recorder keeps inactive line ranges: the preprocessor's skipped ranges are dropped.
#include "analyse_c/decl/recorder.h"

void declInactiveLines(int, int, DeclFile *) {}
