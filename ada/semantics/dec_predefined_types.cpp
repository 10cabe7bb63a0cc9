// Stand-in until Ada types: type heads and partial views, subtypes and constraints, the predefined types and operator sets, enumeration, integer, real, access and array types: nothing is declared.
#include "ada/semantics/dec.h"

void decPredefinedTypes(ASYMHandle, uint32_t, int32_t) {}
