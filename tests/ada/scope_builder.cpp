// Bodies of the scope builder (tests/ada/scope_builder.h).
#include "tests/ada/scope_builder.h"

#include <gtest/gtest.h>

#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"

int adaScopeKindOf(int kind) {
  switch (kind) {
    case ASYM_PACKAGE_SPEC:
    case ASYM_SINGLE_TASK:
    case ASYM_TASK_TYPE:
    case ASYM_TASK_OBJECT:
    case ASYM_SINGLE_PROTECTED:
    case ASYM_PROTECTED_TYPE:
    case ASYM_PROTECTED_OBJECT:
    case ASYM_ACCESS_FUNCTION:
    case ASYM_ACCESS_PROCEDURE:
      return SYMDB_SCOPE_OPEN;
    default:
      return SYMDB_SCOPE_CLOSED;
  }
}

AdaScopeBuilder::AdaScopeBuilder(AdaModelBuilder &m) : model(m) {
  asymInit();
  EXPECT_EQ(asymOpenAllLibs(m.al, "application"), 0);
  ASYMLibrary *current = asymCurrentLibrary();
  if (current) library = {current->table, current->symbol, current->declaration};
}

AdaScopeBuilder::~AdaScopeBuilder() {
  asymClose();
  asym_Finish();
}

ASYMHandle AdaScopeBuilder::unit(AcDeclEntity *d, int kind, ASYMHandle parent, const char *parentText) {
  ASYMHandle h{};
  asymLibUnitAdd(library, parentText, d->name, d, d, kind, parent, &h);
  return h;
}

ASYMHandle AdaScopeBuilder::scope(ASYMHandle context, AcDeclEntity *d, int kind, int scopeKind) {
  ASYMHandle h{};
  asymSymScopeAdd(context, d->name, d, d, scopeKind < 0 ? adaScopeKindOf(kind) : scopeKind, kind, &h);
  return h;
}

ASYMHandle AdaScopeBuilder::symbol(ASYMHandle context, AcDeclEntity *d, int kind) {
  ASYMHandle h{};
  asymSymAdd(context, d->name, d, d, kind, &h);
  return h;
}

void AdaScopeBuilder::param(ASYMHandle sub, AcDeclEntity *p) {
  ALDatabase *al = model.al;
  AcDeclEntity *mark = nullptr, *base = nullptr;
  alParamType(al, p, &mark);
  alBaseDecl(al, mark, &base);
  asymAddParam(sub, p, p->name, alParamModeOf(al, p), base ? base : mark, alHasDefault(al, p), 0);
}

void AdaScopeBuilder::leave(ASYMHandle h) { asymScopeLeave(h); }
