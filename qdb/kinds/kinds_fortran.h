// The Fortran kind predicates. The Fortran kind tables themselves are filled
// into the registry by ftnKindInit (qdb/kinds/kind_registry.h).
#pragma once
#include <cstdint>

int ftnKindIsFunction(int32_t kind);  // 1 for Fortran function kinds (intrinsic and unresolved too), else 0
int ftnKindIsObject(int32_t kind);    // 1 for Fortran dummy arguments and plain variables, else 0
