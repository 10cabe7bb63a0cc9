// Stand-in until the symbol layer's scope restoration, context clauses and needed withs: the "not there" answers.
// A unit's with and use clauses are not restored, and a unit's end judges no with clause.
#include "ada/library/asym_internal.h"

void asym_CBRestoreWithUse(SymdbTable *) {}
int asymWithNeededEnd(ASYMHandle) { return asym_ErrSet(0); }
