// A call matched to its formals once the subprogram or entry is known: positional then named
// actuals, defaults, the variable check of out and in out actuals with their references retyped,
// association references and formal/actual links, then the call reference and the call's value.
// Also the call name one candidate is left for, resolved names from candidates, and the index of
// an entry family.
#include <string>
#include <unordered_set>

#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/resolve_services.h"
#include "ada/resolve/rslv.h"
#include "ada/resolve/rslv_local.h"
#include "base/mem.h"

namespace {

int listError(int code, RslvAggr *list) { return rslv_ListError(code, list); }

// The variable check of an out (4) or in out (3) actual, with its references retyped; false when
// the actual is not a variable.
bool outActual(RslvExpr *v, int16_t mode) {
  RslvResolved *r = v ? v->resolution : nullptr;
  if (!r || asymHandleIsNull(r->entity)) return false;
  const bool component = !asymHandleIsNull(r->prefix);
  const bool variable = alIsVariable(rslv_Al(), r->entity.declaration) != 0;
  int16_t kind = 0;
  alDeclKind(rslv_Al(), r->entity.declaration, &kind);
  if (!component && !variable && kind != AL_KIND_FUNCTION) return false;
  if (component || variable) adaResolveServices()->decRefsSet(r->references, mode == 3 ? 1 : 0);
  return true;
}

// One actual given to its formal; 0, or the code that ends the call.
int matchActual(RslvName *call, RslvExpr *v, const RslvActual &formal) {
  const int16_t cls = rslv_ClassOf(formal.type);
  if (cls == AL_CLASS_ACCESS_FUNCTION || cls == AL_CLASS_ACCESS_PROCEDURE) {
    rslvErrClear();
    rslvResolveTargetName(v, formal.type);
    if (rslvErrCode() != 0) return rslvErrCode();
  }
  // An actual that cannot be of its formal's type does not fail the call.
  if (formal.type) rslvResolveExprToType(v, formal.type);
  rslvErrClear();
  if (v && !v->resolution) rslvExprSetType(v, formal.type);
  if ((formal.mode == 3 || formal.mode == 4) && !outActual(v, formal.mode))
    return rslv_ErrSet(112, rslv_ExprText(v));
  rslv_ParamLinks(call->context.declaration, formal.declaration, v, call->line, call->column);
  return 0;
}

}  // namespace

int rslvResolveParams(RslvName *name, RslvAggr *list, int dispatching, RslvResolved **out) {
  *out = nullptr;
  const ASYMHandle callee = name && name->resolution ? name->resolution->entity : rslv_NullHandle;
  AcDeclEntity *literal = nullptr;
  int16_t kind = 0;
  alDeclKind(rslv_Al(), callee.declaration, &kind);
  if (kind == AL_KIND_FUNCTION) asymSymDenotedDecl(callee, &literal);
  LsList *params = nullptr;
  asymParamList(callee, &params);
  asymErrClear();
  LsList *associations = list ? list->associations : nullptr;
  const int32_t m = lsCount(params), n = lsCount(associations);
  if (m < n) return listError(109, list);
  std::unordered_set<std::string> given;
  RslvActual actual;
  const int walked = rslv_WalkActuals(params, list, &given, [name](RslvActual &x) {
    if (x.formalName)
      adaResolveServices()->decRefAdd(name->context, x.declaration, x.formalName->line, x.formalName->column, 13,
                                      nullptr);
    return matchActual(name, static_cast<RslvExpr *>(x.association->part2), x);
  }, &actual);
  if (walked == RSLV_WALK_FORM) return listError(110, list);
  if (walked == RSLV_WALK_NO_FORMAL || walked == RSLV_WALK_QUERY)
    return rslv_ErrSet(111, actual.formalName && actual.formalName->text ? actual.formalName->text : "");
  if (walked != 0) return walked;
  if (n < m) {
    bool failed = false;
    if (char *missing = rslv_FirstMissingFormal(params, given, &failed)) {
      // The first formal left without an actual names the error.
      rslv_ErrSet(113, missing);
      memFree(missing, "asymParamAtPosition");
      return 113;
    }
  }
  const AdaResolveServices *dec = adaResolveServices();
  AcDeclRef *callRef = nullptr;
  dec->decCallRef(name->context, callee, list, name->line, name->column, dispatching, rslvNamePrefixText(name->text),
                  &callRef);
  if (literal) dec->decRefAdd(name->context, literal, name->line, name->column, 3, nullptr);
  RslvResolved *r = rslvCreateResolvedFromCallWithParams(name, list);
  if (r && callRef) {
    // The call comes first among the references, as for a call without parameters.
    AcDeclRef **cell = static_cast<AcDeclRef **>(memAlloc(sizeof(AcDeclRef *), "rslvResolveParams"));
    *cell = callRef;
    if (!r->references) r->references = lsCBNew(lsCBFree);
    lsAdd(r->references, LS_FIRST, cell);
  }
  *out = r;
  return rslv_ErrSet(0, "");
}

void rslv_ParamLinks(AcDeclEntity *context, AcDeclEntity *formal, RslvExpr *actual, uint32_t line, int32_t column) {
  if (!formal || !actual || !actual->resolution) return;
  adaResolveServices()->decParamLinksAdd(context, formal, actual->resolution->references, line, column);
}

int rslvResolveCallName(RslvName *name) {
  if (!name || name->kind != 2) return RSLV_ERR_UNRESOLVED;
  LsList *candidates = static_cast<LsList *>(name->part1);
  if (lsCount(candidates) >= 2) rslvPruneByProfile(candidates, 0);
  if (lsCount(candidates) != 1) return RSLV_ERR_UNRESOLVED;
  rslvNameFromSingleCandidate(name);
  const ASYMHandle candidate = static_cast<RslvSubprogram *>(candidates->first->datum)->symbol;
  const AdaResolveServices *dec = adaResolveServices();
  if (rslv_CallMatch()) {
    dec->decCallRef(name->context, candidate, nullptr, name->line, name->column, 0, nullptr, nullptr);
  } else {
    asymReference(name->context, candidate, rslvNamePrefixText(name->text));
    dec->decRefAdd(name->context, candidate.declaration, name->line, name->column, 3, nullptr);
  }
  return 0;
}

int rslvResolveNameFromCall(RslvName *name, RslvSubprogram *candidate, RslvName **out) {
  *out = rslvCreateNameResolved(name->text, name->context, name->line, name->column,
                                rslvCreateResolved(candidate->resultType, candidate->symbol, rslv_NullHandle, nullptr,
                                                   nullptr, RSLV_NOT_STATIC, 0.0));
  return rslv_ErrSet(0, "");
}

int rslvNameFromSingleCandidate(RslvName *name) {
  LsList *candidates = name ? static_cast<LsList *>(name->part1) : nullptr;
  if (lsCount(candidates) > 0) {
    RslvSubprogram *first = static_cast<RslvSubprogram *>(candidates->first->datum);
    rslvMakeNameResolved(name, rslvCreateResolved(first->resultType, first->symbol, rslv_NullHandle, nullptr, nullptr,
                                                  RSLV_NOT_STATIC, 0.0));
  }
  return rslv_ErrSet(0, "");
}

int rslvResolveEntryFamilyIndex(RslvName *name, RslvAggr *list, RslvResolved **out) {
  if (out) *out = nullptr;
  if (!name) return rslv_ErrSet(0, "");
  AcDeclEntity *d = nullptr;
  if (name->resolution) {
    d = name->resolution->entity.declaration;
  } else if (name->kind == 2 && lsCount(static_cast<LsList *>(name->part1)) > 0) {
    RslvSubprogram *first = static_cast<RslvSubprogram *>(static_cast<LsList *>(name->part1)->first->datum);
    d = first->symbol.declaration;
    first->name = name;  // marks the candidate the call resolution takes
  }
  int16_t kind = 0;
  alDeclKind(rslv_Al(), d, &kind);
  LsList *associations = list ? list->associations : nullptr;
  if (kind == AL_KIND_ENTRY && lsCount(associations) == 1) {
    RslvCmponAsc *association = static_cast<RslvCmponAsc *>(associations->first->datum);
    AcDeclEntity *index = nullptr;
    alArrayIndexType(rslv_Al(), d, &index);
    if (association->kind == 1 && !association->part1 && index)
      rslvResolveExprToType(static_cast<RslvExpr *>(association->part2), index);
  }
  if (out && name->resolution) {
    RslvResolved *r = name->resolution;
    *out = rslvCreateResolved(r->type, r->entity, rslv_NullHandle, r->references, nullptr, RSLV_NOT_STATIC, 0.0);
  }
  return rslv_ErrSet(0, "");
}

int rslvGenInstanCheck(ASYMHandle, void *) { return rslv_ErrSet(0, ""); }
