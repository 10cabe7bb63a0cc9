// AL type queries: the type a declaration has, the base and full types behind
// subtypes, derived types and private views, the class of a type, its
// derivation and class-wide relatives, and the parts of array, record,
// enumeration and access types. Conventions of al_store.h. Every walk over
// relations that erroneous source can make circular (type A is access A;
// type T is new T; an object typed by itself) ends with the none answer.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"

// A type (58-83), protected type or task type: itself; anything else: its typed target (148) or null.
int alDeclType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
// Objects, components, discriminants and parameters first go to their type; a derived type or
// subtype then answers its parent's base type (121) when it has one; else the declaration reached.
int alTypeMarkBase(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
// A subtype: its base declaration (101) or null; an object, number, component, discriminant or
// parameter: the base declaration of its type (null without one); anything else: itself.
int alBaseDecl(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
int alTypeMark(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // the typed target (148)
int alBaseType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // alBaseDecl, through a known full view
int alFullTypeMark(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
int alDesignatedType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // through chains of access types
AcDeclEntity *alNamedType(ALDatabase *al, AcDeclEntity *d);  // an anonymous type replaced by what it names

// Views: 108, else 109, else the completion recorded for an incomplete type.
int alFullView(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
int alFullViewOrSelf(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
int alTypeOrFullView(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);

// Derivation and class-wide types.
int alDerivedFrom(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // 138
int alParentType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);   // 138
int alIsDerivedFrom(ALDatabase *al, AcDeclEntity *t1, AcDeclEntity *t2);  // t2 derives from t1 (or is it)
int alClassWideType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);      // a tagged type's 147
int alClassWideSpecific(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // a class-wide type's 105
int alClassWideParent(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);    // 106
int alClassWideAncestors(ALDatabase *al, AcDeclEntity *d, LsList **out);       // new AL handle list
int alIsControlled(ALDatabase *al, AcDeclEntity *d);
int alIsLimitedControlled(ALDatabase *al, AcDeclEntity *d);

// The class of a type (alTypeClass) and the universal kind (alUniversalKind).
enum : int16_t {
  AL_CLASS_SUBTYPE = 1,
  AL_CLASS_ENUMERATION = 2,
  AL_CLASS_INTEGER = 3,
  AL_CLASS_FLOAT = 4,
  AL_CLASS_FIXED = 5,
  AL_CLASS_ARRAY = 6,
  AL_CLASS_RECORD = 7,
  AL_CLASS_ACCESS = 8,
  AL_CLASS_DERIVED = 9,
  AL_CLASS_TASK = 10,
  AL_CLASS_PROTECTED = 11,
  AL_CLASS_PRIVATE = 12,
  AL_CLASS_LIMITED_PRIVATE = 13,
  AL_CLASS_FORMAL_DISCRETE = 14,
  AL_CLASS_FORMAL_DELTA = 15,
  AL_CLASS_FORMAL_DIGITS = 16,
  AL_CLASS_FORMAL_RANGE = 17,
  AL_CLASS_CLASS_WIDE = 18,
  AL_CLASS_ACCESS_FUNCTION = 19,
  AL_CLASS_ACCESS_PROCEDURE = 20,
  AL_CLASS_OTHER = 21,
};
extern const int16_t al_TypeClassMap[AC_KIND_LAST + 1];  // by declaration kind; 74 is 12 or 13 by flag 9
enum : int16_t { AL_UNIVERSAL_NONE = 0, AL_UNIVERSAL_INTEGER = 1, AL_UNIVERSAL_FIXED = 2, AL_UNIVERSAL_FLOAT = 3 };
int alTypeClass(ALDatabase *al, AcDeclEntity *d, int16_t *out);
int alUniversalKind(ALDatabase *al, AcDeclEntity *d, int16_t *out);

// Composite, scalar and access types.
int alEnumLiterals(ALDatabase *al, AcDeclEntity *d, LsList **out);  // new AL handle list
int alArrayIndexType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // the first 126
int alIndexBaseType(ALDatabase *al, AcDeclEntity *d, LsList **out);  // handle cell list of every 126
int alComponentTypeMark(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // an array type's 148
int alComponentType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
int alComponents(ALDatabase *al, AcDeclEntity *d, LsList **out);  // directly declared, not in variants
// Ignoring case; searches variant parts through each variant.
int alComponentByName(ALDatabase *al, AcDeclEntity *record, const char *name, AcDeclEntity **out);
// Handle cell list of the components, variants included, then the ancestors' up to stop.
int alRecordCompIdents(ALDatabase *al, AcDeclEntity *type, AcDeclEntity *stop, LsList **out);
int alDiscriminants(ALDatabase *al, AcDeclEntity *type, LsList **out);  // else the first ancestor's
int alDiscriminantByName(ALDatabase *al, AcDeclEntity *type, const char *name, AcDeclEntity **out);
int alAccessedType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // an incomplete one by its base
int alAccessedTypeOf(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);

// For-each operations over the lists above (the caller's function gets each handle, in order).
using ALTypeIterateFunction = void (*)(AcDeclEntity *handle);
int alEnumLiteralsIterate(ALDatabase *al, AcDeclEntity *d, ALTypeIterateFunction function);
int alComponentsIterate(ALDatabase *al, AcDeclEntity *d, ALTypeIterateFunction function);
int alDiscriminantsIterate(ALDatabase *al, AcDeclEntity *d, ALTypeIterateFunction function);
