// Stand-in until Ada derived and class-wide types, renaming declarations, representation clauses and pragmas, external names: no check is made.
#include "ada/semantics/dec.h"

int decPrimitiveOpsCheck(AcDeclEntity *) { return 0; }
