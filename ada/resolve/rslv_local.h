// Small helpers the resolver's own files share; not part of the resolver's interface.
#pragma once
#include <functional>
#include <string>
#include <unordered_set>

#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "base/mem.h"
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

inline int rslv_ListError(int code, RslvAggr *list) {
  char *text = rslvTextJoinAggr(list);
  rslv_ErrSet(code, text ? text : "");
  memFree(text, "rslvTextJoinAggr");
  return code;
}

// One actual met by rslv_WalkActuals: its association, the formal's name as written (null when
// positional) and the formal's items.
struct RslvActual {
  RslvCmponAsc *association = nullptr;
  RslvName *formalName = nullptr;
  AcDeclEntity *declaration = nullptr;
  int16_t mode = 0;
  AcDeclEntity *type = nullptr;
  int baseAttribute = 0;
};

enum { RSLV_WALK_FORM = -1, RSLV_WALK_NO_FORMAL = -2, RSLV_WALK_QUERY = -3 };

// Walks a call's associations in order against a parameter list, adding the formal names given
// (folded) to *given. Answers 0 after the last one, the first non-zero answer of visit, or:
// RSLV_WALK_FORM for an association that is not one expression, a positional one after a named
// one, a choice that is not one simple name or a formal named twice; RSLV_WALK_NO_FORMAL for a
// named formal the list lacks and RSLV_WALK_QUERY for another failing parameter query (*actual
// tells which association). The ASYM error is left cleared.
int rslv_WalkActuals(LsList *params, RslvAggr *list, std::unordered_set<std::string> *given,
                     const std::function<int(RslvActual &)> &visit, RslvActual *actual);
// The first formal without default whose name is not given, as a new text, or null; *failed is
// set when a parameter query fails.
char *rslv_FirstMissingFormal(LsList *params, const std::unordered_set<std::string> &given, bool *failed);
