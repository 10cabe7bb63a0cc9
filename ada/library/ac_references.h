// References, calls and context clauses of the Ada model. A reference is a
// pending reference of the scope it is made from (written with the unit); with,
// use and use type clauses are relations of the unit or scope holding them,
// and the markings here record which of them the unit's names needed.
// Conventions of ac_units.h: store first, the model's error code (always 0)
// returned, out arguments may be null, null scopes and targets make nothing.
#pragma once
#include <cstdint>

#include "ada/library/ac_types.h"

// The relation codes of a public reference kind: as acReference makes it (kind 3 depends on the
// target) and as acRefKindSet sets it.
int32_t ac_RefCodeNew(int kind, const AcDeclEntity *target);
int32_t ac_RefCodeSet(int kind);

// A pending reference of scope, without position, with the code of the public kind.
int acReference(ALDatabase *al, AcDeclEntity *scope, AcDeclEntity *target, int kind, AcDeclRef **out);
int acRefPositionSet(ALDatabase *al, AcDeclRef *ref, uint32_t line, int32_t column);
int acRefKindSet(ALDatabase *al, AcDeclRef *ref, int kind);
// 127, 128 dispatching, 129 indirect, 130 both; a pending reference without position.
int acCall(ALDatabase *al, AcDeclEntity *scope, AcDeclEntity *callee, int dispatching, int indirect,
           AcDeclRef **out);
int acCallAccess(ALDatabase *al, AcDeclEntity *scope, AcDeclRef *ref);  // ref dropped; 131 to its target
int acCallParamActual(ALDatabase *al, AcDeclEntity *scope, AcDeclRef *ref, uint32_t line, int32_t column);
// 104 from the actual's target to formal; removed after the unit is written.
int acCallParamFormal(ALDatabase *al, AcDeclEntity *formal, AcDeclRef *ref, uint32_t line, int32_t column);
int acAccessAttrPrefix(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *entity, uint32_t line, int32_t column);
int acAccessAttrRef(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *entity, uint32_t line, int32_t column);
// An exception handler's pending references 141 to each exception it handles, in order.
int acRaiseImplicit(ALDatabase *al, AcDeclEntity *handler, uint32_t line, int32_t column);

// Context clauses.
int acWith(ALDatabase *al, AcDeclEntity *unit, AcDeclEntity *withed, uint32_t line, int32_t column);
int acWithNeeded(ALDatabase *al, AcDeclEntity *unit, AcDeclEntity *needed);
int acUsePackage(ALDatabase *al, AcDeclEntity *scope, AcDeclEntity *package, uint32_t line, int32_t column);
int acUseType(ALDatabase *al, AcDeclEntity *scope, AcDeclEntity *type, uint32_t line, int32_t column);
// Marks the use clauses through which a reference from scope sees entity; via: the type a
// predefined operator belongs to, or null. Nothing with extra set.
int acUseNeeded(ALDatabase *al, AcDeclEntity *scope, AcDeclEntity *entity, AcDeclEntity *via, int extra);
