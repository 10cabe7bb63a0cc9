// Stand-in until the symbol layer's needed withs: the "not there" answer.
// A unit's end judges no with clause.
#include "ada/library/asym_internal.h"

int asymWithNeededEnd(ASYMHandle) { return asym_ErrSet(0); }
