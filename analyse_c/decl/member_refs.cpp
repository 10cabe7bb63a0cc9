// Stand-in until member references and the remaining reference operations: they record nothing.
#include "analyse_c/decl/model.h"
#include "base/mem.h"

DeclEntity *decl_refMember(DeclEntity *, DeclEntity *, int, char *name, int, int, DeclFile *, int, int) {
  memFree(name, "decl");
  return nullptr;
}

DeclEntity *declRefIdMember(int, Id nameTokens, DeclEntity *, int) {
  id_Free(nameTokens);
  return nullptr;
}

DeclEntity *declRefMemberCall(Id nameTokens, DeclEntity *objectEntity) {
  id_Free(nameTokens);
  return objectEntity;
}

DeclEntity *declRefConstructor(Id nameTokens, DeclEntity *) {
  id_Free(nameTokens);
  return nullptr;
}

DeclEntity *declRefDestructor(DeclEntity *, int, int, DeclFile *) { return nullptr; }

DeclEntity *decRefMemberInit(Id nameTokens) {
  id_Free(nameTokens);
  return nullptr;
}

DeclEntity *declRefExceptionAllow(DeclEntity *, Id typeTokens) {
  id_Free(typeTokens);
  return nullptr;
}

DeclEntity *declRefExceptionThrow(const char *, DeclEntity *, int, int, DeclFile *) { return nullptr; }

DeclEntity *declRefUsingDeclaration(Id nameTokens) {
  id_Free(nameTokens);
  return nullptr;
}

DeclEntity *declRefUsingDirective(Id nameTokens) {
  id_Free(nameTokens);
  return nullptr;
}

DeclEntity *declRefMacroDefine(DeclEntity *, const char *, int, int, DeclFile *, int) { return nullptr; }
