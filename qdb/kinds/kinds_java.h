// The Java kind predicates. The Java kind tables themselves are filled into
// the registry by javaKindInit (qdb/kinds/kind_registry.h).
#pragma once
#include <cstdint>

// Each returns 1 when the kind matches, else 0.
int javaKindIsMethod(int32_t kind);       // methods and constructors
int javaKindIsPlainMethod(int32_t kind);  // methods but constructors
int javaKindIsObject(int32_t kind);       // parameters and variables
int javaKindIsParameter(int32_t kind);    // catch parameters too
int javaRefIsForward(int32_t kind);       // references read from the referencing entity
int javaRefIsInverse(int32_t kind);       // their inverses
