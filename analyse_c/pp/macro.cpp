// Stand-in until the macro table is built: it holds nothing.
#include "analyse_c/pp/macro.h"

void macroInit() {}
void macroDefine(const char *, int, int) {}
void macroUndefine(const char *) {}
void macroSetCacheInclude(int) {}
void macroFileEnd() {}
void macroFinish() {}
