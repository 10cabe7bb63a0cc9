// Stand-in until the metrics are built: line events are not counted.
#include "analyse_c/parse/preprocessor_hooks.h"

void MetLine(int, int) {}
