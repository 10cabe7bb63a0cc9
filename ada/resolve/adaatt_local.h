// What the attribute module's own files share: sets of declaration kinds and type classes as bit
// masks, and small queries; not part of the module's interface.
#pragma once
#include <cstdint>
#include <cstring>

#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/adaatt.h"

constexpr uint32_t adaatt_Bit(int k) { return 1u << k; }
// Declaration kinds.
constexpr uint32_t ADAATT_DATA_OR_TYPE = adaatt_Bit(20) | adaatt_Bit(6) | adaatt_Bit(7) | adaatt_Bit(16) |
                                         adaatt_Bit(19) | adaatt_Bit(18);
constexpr uint32_t ADAATT_TYPE = adaatt_Bit(19) | adaatt_Bit(18);
constexpr uint32_t ADAATT_VALUE_OR_CALL = adaatt_Bit(20) | adaatt_Bit(6) | adaatt_Bit(16) | adaatt_Bit(19) |
                                          adaatt_Bit(18) | adaatt_Bit(24);
// Type classes.
constexpr uint32_t ADAATT_FLOAT = adaatt_Bit(AL_CLASS_FLOAT) | adaatt_Bit(AL_CLASS_FORMAL_DIGITS);
constexpr uint32_t ADAATT_FIXED = adaatt_Bit(AL_CLASS_FIXED) | adaatt_Bit(AL_CLASS_FORMAL_DELTA);
constexpr uint32_t ADAATT_REAL = ADAATT_FLOAT | ADAATT_FIXED;
constexpr uint32_t ADAATT_INTEGER = adaatt_Bit(AL_CLASS_INTEGER) | adaatt_Bit(AL_CLASS_FORMAL_RANGE);
constexpr uint32_t ADAATT_DISCRETE =
    ADAATT_INTEGER | adaatt_Bit(AL_CLASS_ENUMERATION) | adaatt_Bit(AL_CLASS_FORMAL_DISCRETE);
constexpr uint32_t ADAATT_SCALAR = ADAATT_DISCRETE | ADAATT_REAL;

inline int16_t adaatt_DeclKind(AcDeclEntity *d) {
  int16_t k = AL_KIND_OTHER;
  if (d) alDeclKind(adaatt_Store(), d, &k);
  return k;
}

// The class of a type's full type, without the access step of rules A and B.
inline int16_t adaatt_FullClass(AcDeclEntity *type) {
  AcDeclEntity *full = nullptr;
  alFullTypeMark(adaatt_Store(), type, &full);
  int16_t cls = AL_CLASS_OTHER;
  if (full) alTypeClass(adaatt_Store(), full, &cls);
  return cls;
}

// The row of a table of rules whose rows begin with the attribute's name, or null.
template <typename Row, size_t N>
const Row *adaatt_RowOf(const Row (&rows)[N], const char *name) {
  for (const Row &r : rows)
    if (name && std::strcmp(r.name, name) == 0) return &r;
  return nullptr;
}
