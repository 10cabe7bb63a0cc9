// AL queries of what a declaration is and where it stands: its public kind
// and origin, predicates over its kind and flags, its parents, unit and parent
// units, children, the declarations one relation names, its names, texts and
// position. They follow al_store.h's conventions; predicates (alIs*, alHas*)
// return 0 or 1 directly and answer 0 for null, except alIsConstrained and
// alIsLibraryUnit, which answer 1. Walks along parent-unit relations end with
// the none answer when erroneous source makes them come back to a unit passed.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"

// The public declaration kind (alDeclKind).
enum : int16_t {
  AL_KIND_ACCEPT = 1,
  AL_KIND_BLOCK = 3,
  AL_KIND_COMPILATION = 4,
  AL_KIND_CONSTANT = 6,
  AL_KIND_DISCRIMINANT = 7,
  AL_KIND_ENTRY = 8,
  AL_KIND_ENTRY_BODY = 9,
  AL_KIND_ENUM_LITERAL = 10,
  AL_KIND_EXCEPTION = 11,
  AL_KIND_GENERIC_PENDING = 12,
  AL_KIND_LOOP_PARAM = 13,
  AL_KIND_LABEL = 14,
  AL_KIND_NUMBER = 15,
  AL_KIND_PARAMETER = 16,
  AL_KIND_SUBTYPE = 18,
  AL_KIND_TYPE = 19,
  AL_KIND_OBJECT = 20,
  AL_KIND_PACKAGE_SPEC = 21,
  AL_KIND_PACKAGE_BODY = 22,
  AL_KIND_PROCEDURE = 23,
  AL_KIND_FUNCTION = 24,
  AL_KIND_TASK_SPEC = 25,
  AL_KIND_TASK_BODY = 26,
  AL_KIND_PROTECTED_SPEC = 27,
  AL_KIND_PROTECTED_BODY = 28,
  AL_KIND_OTHER = 29,
};
extern const int16_t al_DeclKindMap[AC_KIND_LAST + 1];  // by declaration kind
// alDeclOrigin: 1 source, 2 hidden copy, 3 predefined, 4 instance copy.
enum : int16_t { AL_ORIGIN_SOURCE = 1, AL_ORIGIN_HIDDEN_COPY = 2, AL_ORIGIN_PREDEFINED = 3, AL_ORIGIN_INSTANCE_COPY = 4 };
// alStmtKind: 1 block or loop, 2 accept, 5 exception handler, 6 anything else.
enum : int16_t { AL_STMT_BLOCK = 1, AL_STMT_ACCEPT = 2, AL_STMT_HANDLER = 5, AL_STMT_OTHER = 6 };

int alDeclKind(ALDatabase *al, AcDeclEntity *declaration, int16_t *kind);
int alDeclOrigin(ALDatabase *al, AcDeclEntity *declaration, int16_t *origin);
int alStmtKind(ALDatabase *al, AcDeclEntity *declaration, int16_t *kind);
int32_t alDeclKindRaw(ALDatabase *al, AcDeclEntity *declaration);  // 0 for null

// Kind predicates.
int alIsLibrary(ALDatabase *al, AcDeclEntity *d);
int alIsCompilation(ALDatabase *al, AcDeclEntity *d);
int alIsPendingUnit(ALDatabase *al, AcDeclEntity *d);
int alIsPrivatePendingUnit(ALDatabase *al, AcDeclEntity *d);
int alIsSubunit(ALDatabase *al, AcDeclEntity *d);
int alIsSpec(ALDatabase *al, AcDeclEntity *d);
int alIsBody(ALDatabase *al, AcDeclEntity *d);
int alIsStub(ALDatabase *al, AcDeclEntity *d);
int alIsPackage(ALDatabase *al, AcDeclEntity *d);
int alIsFunction(ALDatabase *al, AcDeclEntity *d);
int alIsProcedure(ALDatabase *al, AcDeclEntity *d);
int alIsPredefOp(ALDatabase *al, AcDeclEntity *d);
int alIsPredefEnum(ALDatabase *al, AcDeclEntity *d);
int alIsType(ALDatabase *al, AcDeclEntity *d);  // 58 .. 83
int alIsSubtype(ALDatabase *al, AcDeclEntity *d);
int alIsPrivateType(ALDatabase *al, AcDeclEntity *d);
int alIsIncompleteType(ALDatabase *al, AcDeclEntity *d);
int alIsRecordExtension(ALDatabase *al, AcDeclEntity *d);
int alIsModularType(ALDatabase *al, AcDeclEntity *d);
int alIsTaskType(ALDatabase *al, AcDeclEntity *d);
int alIsProtectedType(ALDatabase *al, AcDeclEntity *d);
int alIsObject(ALDatabase *al, AcDeclEntity *d);
int alIsVariable(ALDatabase *al, AcDeclEntity *d);
int alIsComponent(ALDatabase *al, AcDeclEntity *d);
int alIsConstant(ALDatabase *al, AcDeclEntity *d);
int alIsException(ALDatabase *al, AcDeclEntity *d);
int alIsExceptionHandler(ALDatabase *al, AcDeclEntity *d);
int alIsUnknown(ALDatabase *al, AcDeclEntity *d);
int alIsUnknownAny(ALDatabase *al, AcDeclEntity *d);
int alIsConstrained(ALDatabase *al, AcDeclEntity *d);  // 0 only for an unconstrained array type
int alIsConstrainedArray(ALDatabase *al, AcDeclEntity *d);

// Flag predicates.
int al_FlagTest(const AcDeclEntity *d, int bit);  // bit modulo 32
int alIsAbstract(ALDatabase *al, AcDeclEntity *d);
int alIsAliased(ALDatabase *al, AcDeclEntity *d);
int alIsAnonymous(ALDatabase *al, AcDeclEntity *d);
int alHasCharLiterals(ALDatabase *al, AcDeclEntity *d);
int alIsFormal(ALDatabase *al, AcDeclEntity *d);
int alIsGeneric(ALDatabase *al, AcDeclEntity *d);
int alIsLimited(ALDatabase *al, AcDeclEntity *d);
int alIsTagged(ALDatabase *al, AcDeclEntity *d);
int alIsPrivatePartOpen(ALDatabase *al, AcDeclEntity *d);
int alPrivTyDefFlag(ALDatabase *al, AcDeclEntity *d);
int alHasBodyStubs(ALDatabase *al, AcDeclEntity *d);
int alIsInPrivatePart(ALDatabase *al, AcDeclEntity *d);
int alIsFormalPartOpen(ALDatabase *al, AcDeclEntity *d);
int alHasDefault(ALDatabase *al, AcDeclEntity *d);
int alIsExcluded(ALDatabase *al, AcDeclEntity *d);
int alIsRedeclared(ALDatabase *al, AcDeclEntity *d);
int alIsExternal(ALDatabase *al, AcDeclEntity *d);
int alIsUnresolvedExternal(ALDatabase *al, AcDeclEntity *d);

// One relation: the target of the first relation with the code, or null.
AcDeclRef *al_RelationFind(AcDeclRefList *chain, int32_t code, int32_t kind);  // kind AC_ANY_KIND: any
AcDeclRef *al_RelationNext(AcDeclRef *ref, int32_t code, int32_t kind);
int alSpecOf(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);             // 146
int alStubOf(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);             // 102
int alRenamedEntity(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);      // 142
int alIsRenaming(ALDatabase *al, AcDeclEntity *d);
int alParentUnit(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);         // 133, else 143
int alSeparateParent(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);     // 143, else 133
int alHasParentUnit(ALDatabase *al, AcDeclEntity *d);
int alOtherView(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);          // 108, else 109
int alOtherViewOf(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
int alVariantDiscriminant(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // 161
AcDeclEntity *alOverridden(ALDatabase *al, AcDeclEntity *d);                   // 136

// Lists of targets (new AL handle lists, also for null): 162; 150 then 151; 153 then 154; 107.
int alWithList(ALDatabase *al, AcDeclEntity *d, LsList **out);
int alUsePackageList(ALDatabase *al, AcDeclEntity *d, LsList **out);
int alUseTypeList(ALDatabase *al, AcDeclEntity *d, LsList **out);
int alOverrides(ALDatabase *al, AcDeclEntity *d, LsList **out);

// Store, library and units.
int alLibrary(ALDatabase *al, AcDeclEntity **out);
int alLibraries(ALDatabase *al, LsList **out);
int alLibraryName(ALDatabase *al, AcDeclEntity *library, char **out);
int alLibraryByName(ALDatabase *al, const char *name, AcDeclEntity **out);  // ignoring case
int alCompilationName(ALDatabase *al, AcDeclEntity *compilation, char **out);  // "" for null
int alUnits(ALDatabase *al, AcDeclEntity *library, LsList **out);  // empty without a library
int alLibraryUnits(ALDatabase *al, LsList *units, LsList **out);   // declared items of each compilation
int alCompilationOf(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // d itself included
int alLibUnitOf(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);

// Parents, children and scopes.
int alDeclParent(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // null at a compilation
int alDeclScope(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
int alIsLibraryUnit(ALDatabase *al, AcDeclEntity *d);
int alEnclosingScope(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
int alEnclosingScopeOrBlock(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
// Declared items in order; parameters only when asked for or generic formals.
int alDeclChildren(ALDatabase *al, AcDeclEntity *d, int withParameters, LsList **out);
int alUnitRoot(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);  // the root parent unit's spec
int alIsAncestorUnit(ALDatabase *al, AcDeclEntity *unit, AcDeclEntity *other);  // never its own
int alIsEnclosedBy(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *other);
// A handle cell list from the root parent unit down to d, without variants and variant parts.
int alFullPath(ALDatabase *al, AcDeclEntity *d, LsList **out);

// Names, texts and values.
int alDeclName(ALDatabase *al, AcDeclEntity *d, int longName, char **out);
int alDeclText(ALDatabase *al, AcDeclEntity *d, char **out);
int alDeclTextOf(ALDatabase *al, AcDeclEntity *d, char **out);
// file stays 0; a 32-bit line and the column of the declaration's position.
int alDeclPosition(ALDatabase *al, AcDeclEntity *d, int32_t *file, uint32_t *line, int16_t *column);
int32_t alDeclId(ALDatabase *al, AcDeclEntity *d);  // 0 for null
int alDeclMask(ALDatabase *al, AcDeclEntity *d, uint32_t *out);
int alInitValue(ALDatabase *al, AcDeclEntity *d, double *out);
int alStaticValue(ALDatabase *al, AcDeclEntity *d, int32_t *out);  // a literal's position, else 1
char *alDeclProperty(ALDatabase *al, AcDeclEntity *d, const char *name);  // new copy or null
FlowGraph *alFlowGraph(ALDatabase *al, AcDeclEntity *d);  // the nearest up the parent chain
int alHandleCopy(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out);
int alValueCopy(ALDatabase *al, double value, double *out);

// Calls function once per handle of the query's answer, in order.
using ALIterateFunction = void (*)(AcDeclEntity *handle);
int alUnitsIterate(ALDatabase *al, LsList *units, ALIterateFunction function);  // alLibraryUnits
int alDeclChildrenIterate(ALDatabase *al, AcDeclEntity *d, int withParameters, ALIterateFunction function);
