// Stand-in until references are queued for delayed resolution: the queue is always empty, a check resolves nothing.
#include "analyse_c/decl/model.h"

void decl_delayCheck(int, int, DeclFile *) {}
