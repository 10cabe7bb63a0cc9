// The Ada kind predicates and the qualifier caption shown for Ada types. The
// Ada kind table itself is filled into the registry by adaKindInit.
#pragma once
#include <cstdint>

int adaKindIsFunction(int32_t kind);  // 1 for Ada function kinds (formal ones excluded), else 0
int adaKindIsTyped(int32_t kind);     // 1 for Ada kinds whose entities have a type, else 0
const char *adaKindQualifier(int32_t kind);  // static caption such as "limited tagged", or null
