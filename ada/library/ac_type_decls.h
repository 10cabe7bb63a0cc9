// The constructors of types, subtypes, objects, numbers, components,
// discriminants, variants, enumeration literals, loop parameters and
// subprogram parameters, and the relations that tie them to their types
// (typed, derive from, base type, index type, class-wide links, primitive
// operations). A type is made in two steps: acType makes an incomplete type
// as soon as its name is known, a definition operation gives it its kind.
// Conventions as in ac_units.h: store first, error code returned (0), out
// arguments cleared first, null parents or declarations make nothing.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"

// New declarations inside the parent.
int acType(ALDatabase *al, int formal, AcDeclEntity *parent, const char *name, AcDeclEntity *prior,
           AcDeclEntity **out, AcDeclEntity **out2);
int acSubtype(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity **out);
int acObjectDecl(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *prior, AcDeclEntity **out);
int acDiscrimDecl(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *prior, AcDeclEntity **out);
int acCmponDecl(ALDatabase *al, AcDeclEntity *parent, const void *ignored, const char *name, AcDeclEntity **out);
int acVariantPart(ALDatabase *al, AcDeclEntity *parent, AcDeclEntity *discriminant, AcDeclEntity **out);
int acVariant(ALDatabase *al, AcDeclEntity *parent, const void *ignored, AcDeclEntity **out);
// A literal inside its enumeration type; a character literal marks the type (flag 4).
int acEnumLit(ALDatabase *al, const void *ignored, AcDeclEntity *type, const char *literal, uint32_t line,
              int32_t column, AcDeclEntity **out, AcDeclEntity **out2);
int acIteration(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *type, uint32_t line,
                int32_t column, AcDeclEntity **out);
int acParamDecl(ALDatabase *al, AcDeclEntity *parent, const void *ignored, const char *name, AcDeclEntity **out);

// Type definitions of an existing declaration (out answers it).
int acTySpecEnum(ALDatabase *al, AcDeclEntity *d, const char *text, AcDeclEntity **out);
int acTySpecIntegerSigned(ALDatabase *al, AcDeclEntity *d, const void *ignored, const char *text, AcDeclEntity **out);
int acTySpecIntegerModular(ALDatabase *al, AcDeclEntity *d, const char *text, AcDeclEntity **out);
int acTySpecFixed(ALDatabase *al, AcDeclEntity *d, const void *ignored, const char *text, AcDeclEntity **out);
int acTySpecFloat(ALDatabase *al, AcDeclEntity *d, const void *ignored, const char *text, AcDeclEntity **out);
int acTySpecAccess(ALDatabase *al, AcDeclEntity *d, const void *ignored, const char *text, AcDeclEntity **out);
int acTySpecAccessFunc(ALDatabase *al, AcDeclEntity *d, int isProtected, AcDeclEntity **out);
int acTySpecAccessProc(ALDatabase *al, AcDeclEntity *d, int isProtected, AcDeclEntity **out);
// indexes: a list of index subtype declarations; each base declaration gets an index relation, in order.
int acTySpecArray(ALDatabase *al, AcDeclEntity *d, LsList *indexes, int aliased, const void *ignored,
                  const char *indexRanges, const char *text, int constrained, AcDeclEntity **out);
int acTySpecRecord(ALDatabase *al, AcDeclEntity *d, int isAbstract, int tagged, int limited, const void *ignored,
                   AcDeclEntity **out);
int acRecordExtension(ALDatabase *al, AcDeclEntity *d);
int acTySpecPrivate(ALDatabase *al, AcDeclEntity *d, int option, int isAbstract, int tagged, int limited,
                    const char *text, AcDeclEntity **out);
int acTySpecDerived(ALDatabase *al, AcDeclEntity *d, int isAbstract, int tagged, const char *text,
                    AcDeclEntity *parent, uint32_t line, int32_t column, AcDeclEntity **out);
int acTySpecFormal(ALDatabase *al, AcDeclEntity *d, int form, const char *text, AcDeclEntity **out);
int acClassWideType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *parentType, AcDeclEntity **out);
int acSubtypeInfo(ALDatabase *al, AcDeclEntity *d, const char *text, AcDeclEntity *parent, uint32_t line,
                  int32_t column);
int acObjectDeclInfo(ALDatabase *al, AcDeclEntity *d, int constant, int aliased, const char *text);
void acCmponDeclInfo(ALDatabase *al, AcDeclEntity *d, int aliased, const char *text);
void acDiscrimDeclInfo(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *type, uint32_t line, int32_t column,
                       const char *text);
int acNumberDecl(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *type);
int acTypedRelAdd(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *type, uint32_t line, int32_t column);
int acArrayIndexAdd(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *index, const void *ignored);
int acInitValue(ALDatabase *al, AcDeclEntity *d, const char *ignoredText, int ignoredFlag, double value,
                const void *ignoredType);  // also flag 18
int acInitExprSet(ALDatabase *al, AcDeclEntity *d, const char *ignoredText, int ignoredFlag, double value,
                  const void *ignoredType);
// The value truncated toward zero, in full; none for a NaN or a value past 64 bits.
int acRepClauseSize(ALDatabase *al, AcDeclEntity *d, const void *ignored, double value);
int acRepClauseCmponSize(ALDatabase *al, AcDeclEntity *d, const void *ignored, double value);
// The same rule for any representation property (record_align, position, first_bit, last_bit).
void acRepClauseValue(AcDeclEntity *d, const char *property, double value);

// Type flags and links.
int acAnonymousSet(ALDatabase *al, AcDeclEntity *d);
void acTaggedSet(ALDatabase *al, AcDeclEntity *d);
void acDeclMaskSet(ALDatabase *al, AcDeclEntity *d, uint32_t mask);
int acClassWideLink(ALDatabase *al, AcDeclEntity *type, AcDeclEntity *classWide);
void acClassWideParentLink(ALDatabase *al, AcDeclEntity *classWide, AcDeclEntity *parent);
int acRootInteger(ALDatabase *al, AcDeclEntity *d);
int acRootReal(ALDatabase *al, AcDeclEntity *d);
int acUniversalInteger(ALDatabase *al, AcDeclEntity *d);
int acUniversalFixed(ALDatabase *al, AcDeclEntity *d);
int acUniversalFloat(ALDatabase *al, AcDeclEntity *d);

// Parameters and results, with the primitive-operation links of a subprogram declared
// directly in a package spec to the types of that spec. Mode 2 in, 3 in out, 4 out.
int acParamDeclInfo(ALDatabase *al, AcDeclEntity *subprogram, AcDeclEntity *d, AcDeclEntity *type, uint32_t line,
                    int32_t column, int mode, int access, const char *text);
int acFunctionReturnType(ALDatabase *al, AcDeclEntity *function, AcDeclEntity *type, uint32_t line, int32_t column,
                         const char *text);
