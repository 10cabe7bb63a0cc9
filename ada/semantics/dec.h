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

// ---- records and the type operations record, object and array declarations use ----
struct RslvCArrDef;
// Makes the type declaration a record type with its flags; *out: the record.
int decRecTyDef(ASYMHandle type, uint32_t line, int32_t column, int isAbstract, int tagged, int limited,
                AcDeclEntity **out);
int decCreateClassType(ASYMHandle type, uint32_t line, int32_t column, AcDeclEntity *parent);
int decRecordTypeOps(ASYMHandle type, uint32_t line, int32_t column);
int decArrayEqualityOps(ASYMHandle type, uint32_t line, int32_t column);
int decArrayTypeOps(ASYMHandle type, AcDeclEntity *component, AcDeclEntity *componentBase, int16_t componentClass,
                    uint32_t line, int32_t column);
int decCArrDefCreate(ASYMHandle type, RslvCArrDef *definition, AcDeclEntity **out);
int decIncompleteArraysComplete(ASYMHandle type, uint32_t line, int32_t column);
