// Not analysed yet: what derived types need of the predefined operator sets, the arrays waiting
// for their component type and the class-wide types. Weak stand-ins that declare nothing: the
// analyses that build these replace them at link time.
#include "ada/semantics/dec.h"

#define DEC_STAND_IN __attribute__((weak))

DEC_STAND_IN int decEnumTypeOps(ASYMHandle, uint32_t, int32_t) { return 0; }
DEC_STAND_IN int decLogicalOps(ASYMHandle, uint32_t, int32_t) { return 0; }
DEC_STAND_IN int decIntegerTypeOps(ASYMHandle, uint32_t, int32_t, int) { return 0; }
DEC_STAND_IN int decFloatTypeOps(ASYMHandle, uint32_t, int32_t) { return 0; }
DEC_STAND_IN int decFixedTypeOps(ASYMHandle, uint32_t, int32_t) { return 0; }
DEC_STAND_IN int decArrayEqualityOps(ASYMHandle, uint32_t, int32_t) { return 0; }
DEC_STAND_IN int decArrayTypeOps(ASYMHandle, uint32_t, int32_t, AcDeclEntity *, AcDeclEntity *, int16_t) {
  return 0;
}
DEC_STAND_IN int decRecordTypeOps(ASYMHandle, uint32_t, int32_t) { return 0; }
DEC_STAND_IN int decAccessTypeOps(ASYMHandle, uint32_t, int32_t) { return 0; }
DEC_STAND_IN int decPrivateTypeOps(ASYMHandle, uint32_t, int32_t) { return 0; }
DEC_STAND_IN int decGenFormalTypeOps(ASYMHandle, uint32_t, int32_t, int) { return 0; }
DEC_STAND_IN int decEnumLitFunc(ASYMHandle, const char *, AcDeclEntity *) { return 0; }
DEC_STAND_IN int decIncompleteArraysComplete(ASYMHandle, uint32_t, int32_t) { return 0; }
DEC_STAND_IN void decCreateClassType(ASYMHandle, uint32_t, int32_t, AcDeclEntity *) {}
