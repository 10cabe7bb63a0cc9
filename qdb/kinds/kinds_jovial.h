// The Jovial kind predicates. The Jovial kind tables themselves are filled
// into the registry by jovKindInit (qdb/kinds/kind_registry.h).
#pragma once
#include <cstdint>

int jovKindIsSubroutine(int32_t kind);  // 1 for Jovial subroutine kinds (main program, unresolved too), else 0
int jovKindIsFunction(int32_t kind);    // 1 for Jovial function subroutines, else 0
int jovKindIsObject(int32_t kind);      // 1 for Jovial parameters and variables, else 0
int jovRefIsForward(int32_t kind);      // 1 for the forward Jovial reference kinds a browser shows, else 0
int jovRefIsInverse(int32_t kind);      // 1 for their inverse kinds, else 0
