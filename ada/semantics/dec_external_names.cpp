// Stand-in until Ada derived and class-wide types, renaming declarations, representation clauses and pragmas, external names: no external name is kept.
#include "ada/semantics/dec.h"

void decExternalNameAdd(AcDeclEntity *, const char *) {}

const char *decExternalNameGet(AcDeclEntity *) { return nullptr; }
