// The C kind predicates: C, C++ and assembly kinds tested against fixed
// filters that are parsed once at the end of the kind registry's build.
#pragma once
#include <cstdint>

// Entity kind predicates; each returns 1 or 0 unless noted.
int cKindIsObject(int32_t kind);
int cKindIsCallable(int32_t kind);  // C functions other than asm ones, and functional macros
int cKindIsFunction(int32_t kind);
int cKindIsTyped(int32_t kind);
int cKindIsAsmSection(int32_t kind);
int cKindIsClass(int32_t kind);
int cKindIsGlobalFunction(int32_t kind);
int cKindIsUnnamedResolved(int32_t kind);
int cKindIsEnumerator(int32_t kind);
int cKindCategoryIsFunction(int32_t kind);
int cKindIsFunctionalMacro(int32_t kind);
int cKindIsAnyFunction(int32_t kind);  // functions of every language but asm ones
int cKindIsHeaderFile(int32_t kind);
int cKindIsLocal(int32_t kind);
int cKindIsMacro(int32_t kind);
int cKindIsNonProjectMacro(int32_t kind);
int cKindIsProjectMacro(int32_t kind);
int cKindIsMember(int32_t kind);  // the member flag's bit (0x08), or 0
int cKindIsNonStaticFunction(int32_t kind);
int cKindIsNonStaticGlobalObject(int32_t kind);
int cKindIsParameter(int32_t kind);
int cKindIsStaticFunction(int32_t kind);
int cKindIsStaticNonFunction(int32_t kind);
int cKindIsTypedef(int32_t kind);
int cKindIsNonMemberTypedef(int32_t kind);
int cKindIsUnnamed(int32_t kind);
int cKindIsUnresolved(int32_t kind);

// Reference kind predicates; those without a language word also accept other languages' kinds.
int cRefIsCall(int32_t kind);
int cRefIsCallOrPointer(int32_t kind);
int cRefIsImplicit(int32_t kind);
int cRefIsInactive(int32_t kind);
int cRefIsInclude(int32_t kind);
int cRefIsIncludeby(int32_t kind);
int cRefIsDeclarein(int32_t kind);
int cRefIsDefinein(int32_t kind);
int cRefIsLexemeRef(int32_t kind, int inactive);  // inactive nonzero: kinds of inactive code count too
int cRefIsUse(int32_t kind);
int cRefIsUseby(int32_t kind);
int cRefIsVirtualCall(int32_t kind);
int cRefIsVirtualCallby(int32_t kind);

// Member access of a kind: 2 private, 3 protected, 4 public, 1 member without access word, 0 not a member.
int cKindMemberAccess(int32_t kind);
