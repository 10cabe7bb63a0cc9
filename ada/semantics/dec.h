// The declaration semantics (DEC) as the grammar actions, the front end's driver and the resolver
// see it: the module's start and end, its error state, reference recording with its origins and
// retypings, calls, parameter links and access-attribute relations, unknown entities and
// placeholder library units, the anonymous types of declarations, constraints applied to a
// subtype indication, and the link-parameters option. Positions are a line and a column of the
// compilation's own file (line 0: none). Operations that take a text name their ownership.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"
#include "ada/library/asym.h"
#include "base/list.h"

struct RslvAggr;
struct RslvConstrt;

using DecMsgFunc = void (*)(int code, const char *file, int line, float fraction, const char *text);

// ---- start, end, per-file state ----
void decInit(ALDatabase *store);
void dec_Finish();
void decMsgCallbackSet(DecMsgFunc callback);  // kept, never called
void decFileEnd();     // the file's pending incomplete-array list goes
void decLibUnitEnd();  // a library unit ends: the same list goes

// ---- error state (codes 101 to 139, 139 the internal failure) ----
int decErrCode();
void decErrClear();
const char *decErrText();
void decErrPrint(const char *prefix, char **text);  // always a new text in *text

// ---- reference recording ----
// Records code from context's declaration (or from each origin) to target; *out: the last record.
void decRefAdd(ASYMHandle context, AcDeclEntity *target, uint32_t line, int32_t column, int code, AcDeclRef **out);
void decRefsOff();
void decRefsOn();
int decRefsAreOn();
void decRefOriginSet(LsList *origins);  // one-word cells of declarations; copies the non-null ones
void decRefOriginClear();
// The prefix text is taken.
void decCallRef(ASYMHandle context, ASYMHandle callee, RslvAggr *actuals, uint32_t line, int32_t column,
                int dispatching, char *prefixText, AcDeclRef **out);
// Lists of one-word cells holding AcDeclRef pointers, oldest first.
void decRefsSet(LsList *references, int inOut);
void decRefsDot(LsList *references);
void decRefLastAbort(LsList *references);
void decRefLastConvert(LsList *references);
int decRefLastRef(LsList *references);
void decRefLastUseAccess(LsList *references);
void decRefLastElaborate(LsList *references);
void decRefLastImport(LsList *references);
void decRefCallAccess(ASYMHandle context, LsList *references);
void decParamLinksAdd(AcDeclEntity *caller, AcDeclEntity *formal, LsList *references, uint32_t line, int32_t column);
void decAccessAttrTypedAdd(AcDeclEntity *context, AcDeclEntity *prefix, AcDeclEntity *accessType, uint32_t line,
                           int32_t column);

// ---- unknown entities and placeholder units ----
// The name is taken.
void decUnknownEntity(ASYMHandle context, ASYMHandle parent, char *name, ASYMHandle *out);
void decUnknownLibUnit(ASYMHandle compilation, const char *name, uint32_t line, int32_t column, ASYMHandle *out);
void decCompUnit(AcDeclEntity *compilation, AcDeclEntity **unit);

// ---- shared declaration steps ----
void decDeclOutSet(AcDeclEntity *declaration, AcDeclEntity **out);
int decAnonymousTypeCreate(ASYMHandle scope, uint32_t line, int32_t column, ASYMHandle *out);
int decAnonymousArrayTypeCreate(ASYMHandle scope, uint32_t line, int32_t column, ASYMHandle *out);
// discriminants: RslvDiscrim records, or null. Always 0; a failure stays in the dec error state.
int decConstrtApply(RslvConstrt *constraint, LsList *discriminants, int *out);
void decConstrtRange(void *range);  // an RslvRng
void decConstrtFltgPoint(RslvConstrt *constraint);
void decConstrtFixedPoint(RslvConstrt *constraint);
void decConstrtDiscriminant(RslvConstrt *constraint, LsList *discriminants);
int decPrimitiveOpsCheck(AcDeclEntity *declaration);

// ---- options ----
int decLinkParams();

// ---- types: heads, definitions and their predefined operators ----
struct RslvCArrDef;
struct RslvDscrRng;
struct RslvRng;
struct RslvSubtyInd;
struct RslvExpr;
struct RslvFltgPointC;
struct RslvFixedPointC;
// The type head: its declaration under the context's (or its generic's) and its symbol; 110 when the
// name is declared otherwise (the type is made all the same).
int decTyD(ASYMHandle context, int generic, const char *name, uint32_t line, int32_t column, ASYMHandle *out);
// Definitions of a type made by decTyD. Each takes its record over.
int decEnumTyDef(ASYMHandle type, uint32_t line, int32_t column, AcDeclEntity **out);
int decIntegerTyDef(ASYMHandle type, RslvRng *range, uint32_t line, int32_t column);
int decModularTyDef(ASYMHandle type, RslvExpr *modulus, uint32_t line, int32_t column);
int decFltgTyDef(ASYMHandle type, RslvFltgPointC *constraint, uint32_t line, int32_t column);
int decFixedTyDef(ASYMHandle type, RslvFixedPointC *constraint, uint32_t line, int32_t column);
void decAccessTyDef(ASYMHandle type, int mode, RslvSubtyInd *indication);
void decAccessTyDefProcedure(ASYMHandle type, int isProtected, uint32_t line, int32_t column, AcDeclEntity **out);
void decAccessTyDefFunction(ASYMHandle type, int isProtected, uint32_t line, int32_t column, AcDeclEntity **out);
void decArrayTyDefCnstrnd(ASYMHandle type, RslvCArrDef *definition, uint32_t line, int32_t column);
int decArrayTyDefUnconstrnd(ASYMHandle type, LsList *indexSubtypes, int aliased, RslvSubtyInd *component,
                            uint32_t line, int32_t column);
// The array type of a constrained array definition (the definition stays the caller's).
int decCArrDefCreate(ASYMHandle type, RslvCArrDef *definition, AcDeclEntity **out);
// Arrays waiting for this type's full view get their component-dependent operators.
int decIncompleteArraysComplete(ASYMHandle type, uint32_t line, int32_t column);
int decRootTypesOps(uint32_t line, int32_t column);
void decFltgRangeResolve(RslvFltgPointC *constraint);
void decFixedRangeResolve(RslvFixedPointC *constraint);
AcDeclEntity *dec_DiscreteRangeIndexType(RslvDscrRng *range);
AcDeclEntity *dec_RangeType(RslvRng *range);

// The predefined types of package Standard (universal, placeholder and root types).
int decPredefinedTypes(ASYMHandle standard, uint32_t line, int32_t column);
// The operator mask: bit on (1) or off (0) in the declaration's second flag word.
void decOpMark(AcDeclEntity *declaration, int bit, int on);
// Leaf sets: each turns its mask bit on, then declares its operators in the type's enclosing scope.
int decAbsOp(ASYMHandle type, uint32_t line, int32_t column);
int decAddingOps(ASYMHandle type, uint32_t line, int32_t column);
int decConcatOp(ASYMHandle type, AcDeclEntity *component, uint32_t line, int32_t column);
int decEqualityOps(ASYMHandle type, uint32_t line, int32_t column);
int decExpOp(ASYMHandle type, uint32_t line, int32_t column);
int decFixedIntOps(ASYMHandle type, uint32_t line, int32_t column);
int decMultiplyOps(ASYMHandle type, uint32_t line, int32_t column);
int decIntegerOps(ASYMHandle type, uint32_t line, int32_t column);
int decRelationalOps(ASYMHandle type, uint32_t line, int32_t column);
int decLogicalOps(ASYMHandle type, uint32_t line, int32_t column);
int decUniversalFixedOps(ASYMHandle type, uint32_t line, int32_t column);
// Class sets: the groups of a class of type, stopping at the first that fails.
int decEnumTypeOps(ASYMHandle type, uint32_t line, int32_t column);
int decIntegerTypeOps(ASYMHandle type, int logical, uint32_t line, int32_t column);
int decFloatTypeOps(ASYMHandle type, uint32_t line, int32_t column);
int decFixedTypeOps(ASYMHandle type, uint32_t line, int32_t column);
int decRootRealOps(ASYMHandle type, uint32_t line, int32_t column);
int decAccessTypeOps(ASYMHandle type, uint32_t line, int32_t column);
int decRecordTypeOps(ASYMHandle type, uint32_t line, int32_t column);
int decPrivateTypeOps(ASYMHandle type, uint32_t line, int32_t column);
int decArrayEqualityOps(ASYMHandle type, uint32_t line, int32_t column);
int decArrayTypeOps(ASYMHandle type, AcDeclEntity *component, AcDeclEntity *componentBase, int16_t componentClass,
                    uint32_t line, int32_t column);
int decGenFormalTypeOps(ASYMHandle type, int formalKind, uint32_t line, int32_t column);
// An enumeration literal as a parameterless function of its type.
int decEnumLitFunc(ASYMHandle type, const char *literal, AcDeclEntity *literalDeclaration);
int decUniversalFixedImplicitOps(ASYMHandle universalFixed, uint32_t line, int32_t column);

// ---- class-wide types ----
// Makes, or completes, the class-wide type T'class of the tagged type T beside T; linked to the
// class-wide type of parent (a declaration, or null) when that has one. Sets no dec code: 0, or
// 139 when a step failed (what it made before stays).
int decCreateClassType(ASYMHandle type, uint32_t line, int32_t column, AcDeclEntity *parent);

// ---- representation clauses, pragmas and external names ----
struct RslvAttr;
struct RslvExpr;
// The handlers of attribute definition clauses; the dec code (139 without a resolved value or
// prefix, 130 an address clause's prefix without a resolution).
int decRepSize(RslvAttr *attribute, RslvExpr *expression);
int decRepComponentSize(RslvAttr *attribute, RslvExpr *expression);
int decRepStorageSize(RslvAttr *attribute, RslvExpr *expression);
int decRepSmall(RslvAttr *attribute, RslvExpr *expression);
int decRepAddress(RslvAttr *attribute, RslvExpr *expression);
// Pragma arguments: RslvCmponAsc records, positional or named; the list stays the caller's.
void decPragmaImport(LsList *arguments);
void decPragmaImportObject(LsList *arguments);
// One name per declaration for the run (the first stays); the name is copied.
void decExternalSubprogAdd(AcDeclEntity *declaration, const char *name);  // marks unresolved externals
void decExternalNameAdd(AcDeclEntity *declaration, const char *name);     // marks the declaration external
const char *decExternalNameGet(AcDeclEntity *declaration);                // kept by the module, or null

// ---- derived types ----
struct RslvSubtyInd;
// type D is [abstract] new P ...: the indication is consumed on every path; *out the derived
// type's declaration. 0, 105 (a parent without type, or incomplete) or 139.
int decDerivedTyDef(ASYMHandle type, int isAbstract, RslvSubtyInd *parent, uint32_t line, int32_t column,
                    AcDeclEntity **out);
// Makes the type declaration a record type with its flags; *out: the record.
int decRecTyDef(ASYMHandle type, uint32_t line, int32_t column, int isAbstract, int tagged, int limited,
                AcDeclEntity **out);
// ---- generic formal types and instantiation ----
// A type made by decTyD turned into a formal scalar type: 1 (<>), 2 range <> (and mod <>), 3 delta <>
// (and delta <> digits <>), 4 digits <>; with the operators of its class. A null type does nothing.
int decGenFormalTyDef(ASYMHandle type, uint32_t line, int32_t column, int kind);
// The instance whose scope is context made a copy of the generic named by genericName (an RslvName,
// taken), found through instance (or null); associations: RslvGenAsc elements (stay the caller's),
// null without an actual part. DEC codes 101 to 106, 139.
int decInstantiation(ASYMHandle context, int formalPackage, void *genericName, AcDeclEntity *instance,
                     LsList *associations);
