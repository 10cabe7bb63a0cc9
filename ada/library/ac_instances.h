// Generic instances in the Ada model: the relations tying an instance to its
// generic, replacement lists of formals and actuals, and the copying of a
// generic's declarations into an instance with every formal replaced by its
// actual (origin 3, or 1 for hidden copies that are never written), texts
// rewritten to name the actuals. Conventions of ac_units.h.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"

enum { AC_ERR_NOT_COPIED = 120, AC_ERR_NO_PARAMETERS = 151 };

// A replacement record: the formal and its actual, their declared types (alDeclType) and those
// types' base declarations (alBaseDecl). A lookup takes the first record for a formal.
struct AcReplacement {
  AcDeclEntity *formal, *actual, *formalType, *actualType, *formalBase, *actualBase;
};
// An element of the pairs list of acReplaceListAdd.
struct AcReplacePair {
  AcDeclEntity *formal, *actual;
};

// Replacement lists belong to their creator until acDeclGenericTableSet gives one to a declaration.
int acReplaceListNew(LsList **out);
void acReplaceListFree(LsList *list);
int acReplaceAdd(ALDatabase *al, LsList *list, AcDeclEntity *formal, AcDeclEntity *actual);
int acReplaceListAdd(ALDatabase *al, LsList *pairs, LsList *list);  // AcReplacePair elements, in order
int acDeclGenericTableSet(ALDatabase *al, AcDeclEntity *d, LsList *list);  // d owns list from now on
AcDeclEntity *ac_ReplaceLookup(LsList *list, AcDeclEntity *d);  // the first actual for d, else d

// Links.
int acInstanceOf(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *generic, int formal, uint32_t line, int32_t column,
                 AcDeclEntity **out);  // 118; formal: flag 6
// A body of the generic body's kind beside the instance spec, named like it: 118 and 146.
int acInstantiationBody(ALDatabase *al, AcDeclEntity *genericBody, AcDeclEntity *instanceSpec, uint32_t line,
                        int32_t column, AcDeclEntity **out);
int acInstanceActual(ALDatabase *al, AcDeclEntity *instance, AcDeclEntity *actual, uint32_t line, int32_t column);
// 119; removed after the unit is written.
int acInstanceParamFormal(ALDatabase *al, AcDeclEntity *actual, AcDeclEntity *formal, uint32_t line, int32_t column);
int acInstanceCopy(ALDatabase *al, AcDeclEntity *copy, AcDeclEntity *source);  // 116

// Copies. Every relation made has the instantiation's position.
// source: a package, subprogram, formal subprogram, task or protected spec (else AC_ERR_NOT_COPIED);
// instanceFlag 0 makes hidden copies.
int acInstanceSpecCopy(ALDatabase *al, AcDeclEntity *source, AcDeclEntity *destination, int instanceFlag,
                       LsList *list, const void *ignored, uint32_t line, int32_t column, AcDeclEntity **out);
int acInstanceDeclsCopy(ALDatabase *al, AcDeclEntity *instance, AcDeclEntity *generic, LsList *list, uint32_t line,
                        int32_t column);  // without the generic formals
// A whole generic package or subprogram; out (required) gets the new list of the copies made,
// which the caller destroys (lsDestroy; the copies belong to the model).
int acInstanceCopyUnit(ALDatabase *al, AcDeclEntity *instance, AcDeclEntity *generic, LsList *list, int withFormals,
                       uint32_t line, int32_t column, LsList **out);

// Rewrites c's text: from's long name, then its name, become to's, as whole words.
void ac_ReplaceText(AcDeclEntity *c, const AcDeclEntity *from, const AcDeclEntity *to);
AcDeclEntity *ac_FirstNamedType(AcDeclEntity *d);  // through anonymous types; null on a cycle
