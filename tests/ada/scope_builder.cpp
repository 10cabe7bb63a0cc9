// Bodies of the scope builder (tests/ada/scope_builder.h).
#include "tests/ada/scope_builder.h"

#include <gtest/gtest.h>

#include <string>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "base/list.h"

// Subprogram kinds are not listed, so subprogram() enters functions and procedures with a closed
// scope; the access-to-subprogram kinds are listed and open.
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

AdaScopeBuilder::AdaScopeBuilder(AdaModelBuilder &m) : AdaScopeBuilder(m, true) {}

// With openNow false the library handle stays empty until open() is called, so unit() must wait
// for that call: it adds to the library's table.
AdaScopeBuilder::AdaScopeBuilder(AdaModelBuilder &m, bool openNow) : model(m) {
  asymInit();
  if (openNow) open();
}

// A failed open is recorded as a test failure but does not stop the test; when no library is
// current, the handle keeps its former value.
void AdaScopeBuilder::open() {
  EXPECT_EQ(asymOpenAllLibs(model.al, "application"), 0);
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

// A negative scopeKind, the default, derives the scope kind from the symbol kind; any other value
// is passed on as it stands.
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

ASYMHandle AdaScopeBuilder::subprogram(ASYMHandle context, AcDeclEntity *d, int kind) {
  ALDatabase *al = model.al;
  std::string name = d->name ? d->name : "";
  // A designator "+" in quotes has size 3 and becomes the single character +. The size check keeps
  // a name that is one lone quote whole, since its front and back are the same character.
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  ASYMHandle h{};
  asymSymScopeAdd(context, name.c_str(), d, d, adaScopeKindOf(kind), kind, &h);
  LsList *params = nullptr;
  alParamList(al, d, 1, &params);
  for (LsElement *e = params ? params->first : nullptr; e; e = e->next) param(h, static_cast<AcDeclEntity *>(e->datum));
  alListFree(al, params);
  // The result goes from the type mark to its declared type and then to the base declaration, with
  // the mark itself standing in when no declared type is found. Without a base no implicit object
  // is entered, as for every kind but ASYM_FUNCTION.
  AcDeclEntity *mark = nullptr, *type = nullptr, *base = nullptr;
  if (kind == ASYM_FUNCTION) alReturnType(al, d, &mark);
  if (mark) alDeclType(al, mark, &type);
  if (mark) alBaseDecl(al, type ? type : mark, &base);
  if (base) asymImplicitObjectAdd(h, base);
  return h;
}

void AdaScopeBuilder::param(ASYMHandle sub, AcDeclEntity *p) {
  ALDatabase *al = model.al;
  AcDeclEntity *mark = nullptr, *base = nullptr;
  alParamType(al, p, &mark);
  alBaseDecl(al, mark, &base);
  // The type mark serves as the parameter's type when no base declaration is found.
  asymAddParam(sub, p, p->name, alParamModeOf(al, p), base ? base : mark, alHasDefault(al, p), 0);
}

void AdaScopeBuilder::leave(ASYMHandle h) { asymScopeLeave(h); }
