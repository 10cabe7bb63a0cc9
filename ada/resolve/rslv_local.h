// Small helpers the resolver's own files share; not part of the resolver's interface.
#pragma once
#include <string>

#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "base/str.h"

inline ALDatabase *rslv_Al() { return rslv_Store(); }

inline int16_t rslv_ClassOf(AcDeclEntity *type) {
  int16_t cls = 0;
  alTypeClass(rslv_Store(), type, &cls);
  return cls;
}

inline int16_t rslv_UniversalOf(AcDeclEntity *type) {
  int16_t u = AL_UNIVERSAL_NONE;
  alUniversalKind(rslv_Store(), type, &u);
  return u;
}

// A name folded to lower case, for comparisons that ignore case.
inline std::string rslv_Folded(const char *text) {
  std::string s = text ? text : "";
  strLower(s.data());
  return s;
}

inline const char *rslv_ExprText(RslvExpr *e) { return e && e->text ? e->text : ""; }

// The simple name (name kind 7) an expression is made of, or null.
inline RslvName *rslv_SimpleNameOf(RslvExpr *e) {
  RslvName *n = e && e->kind == 7 ? static_cast<RslvName *>(e->operand) : nullptr;
  return n && n->kind == 7 ? n : nullptr;
}

// The values of the first and of a second (last) association of an operator call's list, and the
// number of associations; a value is null when its association is not of kind 1.
inline int32_t rslv_Operands(RslvAggr *list, RslvExpr **a, RslvExpr **b) {
  LsList *associations = list ? list->associations : nullptr;
  const int32_t count = lsCount(associations);
  auto valueOf = [](LsElement *e) {
    RslvCmponAsc *association = static_cast<RslvCmponAsc *>(e->datum);
    return association->kind == 1 ? static_cast<RslvExpr *>(association->part2) : nullptr;
  };
  *a = count >= 1 ? valueOf(associations->first) : nullptr;
  *b = count == 2 ? valueOf(associations->last) : nullptr;
  return count;
}
