// Stand-in until the symbol layer's scope restoration, context clauses, needed withs and references: the "not there" answers.
// A unit's with and use clauses are not restored, and nothing is referenced.
#include "ada/library/asym_internal.h"

void asym_CBRestoreWithUse(SymdbTable *) {}
int asymWithNeededEnd(ASYMHandle) { return asym_ErrSet(0); }
int asymReference(ASYMHandle, ASYMHandle, int) { return asym_ErrSet(0); }
