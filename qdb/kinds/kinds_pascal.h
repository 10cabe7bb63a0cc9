// The Pascal kind predicates. The Pascal kind tables themselves (embedded SQL
// included) are filled into the registry by pasKindInit (qdb/kinds/kind_registry.h).
#pragma once
#include <cstdint>

// Each returns 1 when the kind matches, else 0.
int pasKindIsObject(int32_t kind);       // variables, constants, fields and parameters
int pasKindIsProgramUnit(int32_t kind);  // functions, procedures, programs and modules
int pasKindIsFunction(int32_t kind);
int pasKindIsTyped(int32_t kind);   // kinds whose entities have a type
int pasRefIsForward(int32_t kind);  // references read from the referencing entity
int pasRefIsInverse(int32_t kind);  // their inverses
