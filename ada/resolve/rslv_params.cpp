// Whether a candidate's profile can take a call's actuals (nothing resolved, no error set), and the
// resolution of a type conversion with its operand: resolved through its one possible type, through
// Integer, Float or Character, or computed statically from universal operands.
#include <string>
#include <unordered_set>

#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/resolve/rslv_local.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// Two jobs share this code. The parameter check walks the actuals against a profile and answers 1
// or 0. The conversion takes exactly one positional operand and tries its one possible type, then
// three standard types, then static evaluation. The steps communicate through the operand's
// resolution pointer: once it is set, the later ones are skipped, and rslv_ConversionResolved
// copies the operand's entity and static value under the target type.
ALDatabase *al() { return rslv_Al(); }
int16_t classOf(AcDeclEntity *type) { return rslv_ClassOf(type); }
const char *textOf(RslvExpr *e) { return rslv_ExprText(e); }

bool actualFits(RslvExpr *x, AcDeclEntity *type, int baseAttribute) {
  if (!x) return false;
  // An expression of kind 5 can fit nothing but a one-dimensional array, which is tested on the
  // base of the type mark.
  if (x->kind == 5) {
    AcDeclEntity *mark = nullptr;
    alTypeMarkBase(al(), type, &mark);
    if (!rslv_IsOneDimArray(mark)) return false;
  }
  const int16_t cls = classOf(type);
  // For access-to-subprogram formals a match as a subprogram access is enough, and the ordinary
  // type test remains as the alternative.
  if (cls == AL_CLASS_ACCESS_FUNCTION || cls == AL_CLASS_ACCESS_PROCEDURE)
    return rslv_MatchesSubprogAccess(x, type) || rslv_AggrMatchesType(x, type);
  return baseAttribute ? rslv_AggrMatchesTypeMark(x, type) : rslv_AggrMatchesType(x, type);
}

// The only association of a list when it is one positional expression, else null.
RslvExpr *singleOperand(RslvAggr *list) {
  LsList *associations = list ? list->associations : nullptr;
  if (lsCount(associations) != 1) return nullptr;
  RslvCmponAsc *association = static_cast<RslvCmponAsc *>(associations->first->datum);
  return association->kind == 1 && !association->part1 ? static_cast<RslvExpr *>(association->part2) : nullptr;
}

int listError(int code, RslvAggr *list) { return rslv_ListError(code, list); }

bool classIn(AcDeclEntity *type, std::initializer_list<int16_t> classes) {
  const int16_t cls = classOf(type);
  for (int16_t c : classes)
    if (c == cls) return true;
  return false;
}

}  // namespace

namespace {

// An actual that names an unknown entity: its placeholder has no type to match.
bool namesUnknown(RslvExpr *x) {
  // The resolution may sit on the expression itself or still only on the name inside it, so both
  // places are examined.
  RslvResolved *r = x ? x->resolution : nullptr;
  if (!r && x && x->kind == 7 && x->operand) r = static_cast<RslvName *>(x->operand)->resolution;
  return r && !r->type && !asymHandleIsNull(r->entity) && alIsUnknown(al(), r->entity.declaration);
}

int checkParams(ASYMHandle candidate, RslvAggr *list, bool unknownFits) {
  LsList *params = nullptr;
  asymParamList(candidate, &params);
  const int32_t p = lsCount(params);
  const int32_t a = lsCount(list ? list->associations : nullptr);
  // More actuals than formals can be refused before any type is compared.
  if (p < a) return 0;
  std::unordered_set<std::string> given;
  RslvActual actual;
  // A non-zero answer stops the walk, so the first actual that does not fit decides the result.
  const int walked = rslv_WalkActuals(params, list, &given, [unknownFits](RslvActual &x) {
    auto *v = static_cast<RslvExpr *>(x.association->part2);
    if (unknownFits && namesUnknown(v)) return 0;
    // 2: the actual cannot be of its formal's type.
    return actualFits(v, x.type, x.baseAttribute) ? 0 : 2;
  }, &actual);
  // A failing parameter query ends the check with the answer it has.
  if (walked == RSLV_WALK_QUERY) return 1;
  if (walked != 0) return 0;
  // The walk refuses unknown and repeated formals, so equal counts mean that each formal has its
  // actual. With three formals and two actuals, the remaining formal must have a default.
  if (a == p) return 1;
  bool failed = false;
  char *missing = rslv_FirstMissingFormal(params, given, &failed);
  memFree(missing, "asymParamAtPosition");
  return missing ? 0 : 1;
}

}  // namespace

int rslvCheckParams(ASYMHandle candidate, RslvAggr *list) { return checkParams(candidate, list, false); }

int rslvCheckParamsUnknownFit(ASYMHandle candidate, RslvAggr *list) {
  return checkParams(candidate, list, true);
}

int rslvAggrNamesUnknown(RslvAggr *list) {
  for (LsElement *e = list && list->associations ? list->associations->first : nullptr; e; e = e->next) {
    auto *association = static_cast<RslvCmponAsc *>(e->datum);
    if (association && association->kind == 1 && namesUnknown(static_cast<RslvExpr *>(association->part2))) return 1;
  }
  return 0;
}

int rslvConvertType(RslvName *typeMark, RslvAggr *list, RslvResolved **out) {
  *out = nullptr;
  RslvExpr *operand = singleOperand(list);
  if (!operand) return listError(135, list);
  // The answer is ignored on purpose: what counts is whether a resolution was set, and the next
  // step handles an operand that still has none.
  if (!operand->resolution) rslv_ResolveToSinglePossibleType(operand);
  if (!operand->resolution) {
    // The code is kept, but the error text is replaced by that of the whole list.
    if (const int code = rslv_ConversionOperandResolve(operand); code != 0) return listError(code, list);
  }
  *out = rslv_ConversionResolved(typeMark, list);
  return rslv_ErrSet(0, "");
}

RslvResolved *rslv_ConversionResolved(RslvName *typeMark, RslvAggr *list) {
  RslvExpr *operand = singleOperand(list);
  RslvResolved *x = operand ? operand->resolution : nullptr;
  AcDeclEntity *type = typeMark && typeMark->resolution ? typeMark->resolution->type : nullptr;
  // An operand without a resolution still yields the target type, marked as not static.
  if (!x) return rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, RSLV_NOT_STATIC, 0.0);
  return rslvCreateResolved(type, x->entity, x->prefix, x->references, nullptr, x->staticKind, x->staticValue);
}

// An answer of 0 also covers the cases where nothing was done, so callers must look at the
// resolution. Null types are dropped first: a list of null and one real type resolves to the real
// one.
int rslv_ResolveToSinglePossibleType(RslvExpr *expression) {
  if (!expression || expression->resolution || !expression->possibleTypes) return 0;
  LsList *types = expression->possibleTypes;
  for (int32_t i = lsCount(types); i >= 1; i--)
    if (!*static_cast<AcDeclEntity **>(lsGetData(types, i))) lsRemove(types, i);
  if (lsCount(types) != 1) return 0;
  return rslvResolveExprToType(expression, *static_cast<AcDeclEntity **>(types->first->datum));
}

// Integer is tried before Float and Character, so an operand that matches several takes the
// earliest. A failing lookup of any of them gives up with RSLV_ERR_UNRESOLVED.
int rslv_ConversionOperandResolve(RslvExpr *expression) {
  int (*const lookups[])(ASYMHandle *) = {asymLookupInteger, asymLookupFloat, asymLookupCharacter};
  for (auto lookup : lookups) {
    if (expression->resolution) break;
    ASYMHandle h{};
    if (lookup(&h) != 0) {
      asymErrClear();
      return rslv_ErrSet(RSLV_ERR_UNRESOLVED, textOf(expression));
    }
    AcDeclEntity *type = nullptr;
    alDeclType(al(), h.declaration, &type);
    if (rslv_AggrMatchesType(expression, type)) {
      if (const int code = rslvResolveExprToType(expression, type); code != 0) return code;
    }
  }
  // A static operand that is not universal answers 138 here; the conversion then reports 103.
  if (!expression->resolution) rslv_ConversionOperandStatic(expression, 1);
  // The second pass lifts the demand for an integer class: a binary result may then have any
  // class, while a unary one must be float, fixed or a formal real class.
  if (!expression->resolution) rslv_ConversionOperandStatic(expression, 0);
  if (expression->resolution) return rslv_ErrSet(0, "");
  return rslv_ErrSet(RSLV_ERR_UNRESOLVED, textOf(expression));
}

// Works bottom-up: a parenthesised operand or the two sides of a binary operator are handled
// first, then their results are combined. It answers 0 once the expression is universal and 138
// otherwise.
int rslv_ConversionOperandStatic(RslvExpr *expression, int integer) {
  if (!expression) return rslv_ErrSet(138, "");
  if (expression->kind == 4) {
    RslvAggr *aggregate = static_cast<RslvAggr *>(expression->operand);
    if (aggregate && lsCount(aggregate->associations) == 1) {
      RslvExpr *inner = singleOperand(aggregate);
      if (!inner) return rslv_ErrSet(138, textOf(expression));
      if (const int code = rslv_ConversionOperandStatic(inner, integer); code != 0) return code;
      // The enclosing expression takes over the result of the single one inside it, as for the
      // outer parentheses of ((4)).
      if (const int code = rslvExprResolvedFrom(expression); code != 0) return code;
    }
  }
  RslvName *name = expression->kind == 7 ? static_cast<RslvName *>(expression->operand) : nullptr;
  RslvAggr *list = name && name->kind == 3 ? static_cast<RslvAggr *>(name->part2) : nullptr;
  RslvName *prefix = name && name->kind == 3 ? static_cast<RslvName *>(name->part1) : nullptr;
  // A new text that must be freed; there is no return between here and the memFree below.
  char *op = list && prefix ? rslvOperatorSymbolText(prefix->text) : nullptr;
  if (op) {
    RslvExpr *a = nullptr, *b = nullptr;
    const int32_t count = rslv_Operands(list, &a, &b);
    AcDeclEntity *type = nullptr;
    int16_t kind = RSLV_NOT_STATIC;
    double value = 0.0;
    int error = 0;
    if (count == 2 && a && b) {
      // The answers are ignored because the universality test that follows decides whether both
      // sides can be used.
      rslv_ConversionOperandStatic(a, integer);
      rslv_ConversionOperandStatic(b, integer);
      if (rslvExprIsUniversal(a) && rslvExprIsUniversal(b)) {
        type = rslvStaticBooleanResult(op, a->resolution, b->resolution);
        // In the integer pass a result of another class is discarded, which leaves the name
        // unresolved for the second pass.
        if (integer && !classIn(type, {AL_CLASS_INTEGER, AL_CLASS_FORMAL_RANGE})) type = nullptr;
        // Without a static function for the operator the kind stays RSLV_NOT_STATIC, yet the name
        // is still resolved to the type.
        if (RslvStaticBinary f = rslvStaticBinaryOp(op); type && f) f(a, b, &kind, &value, &error);
      }
    } else if (count == 1 && a && rslvExprIsUniversal(a)) {
      type = rslvStaticBooleanResult(op, a->resolution, nullptr);
      const bool fitting = integer ? classIn(type, {AL_CLASS_INTEGER, AL_CLASS_FORMAL_RANGE})
                                   : classIn(type, {AL_CLASS_FLOAT, AL_CLASS_FIXED, AL_CLASS_FORMAL_DELTA,
                                                    AL_CLASS_FORMAL_DIGITS});
      if (!fitting) type = nullptr;
      if (RslvStaticUnary f = rslvStaticUnaryOp(op); type && f) f(a, &kind, &value, &error);
    }
    memFree(op, "rslvOperatorSymbolText");
    if (type) {
      rslvMakeNameResolved(name, rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, kind,
                                                    value));
      // Passes the resolution just given to the name on to the expression around it, which the
      // final test examines.
      if (const int code = rslvExprResolvedToType(expression); code != 0) return code;
    }
  }
  // Also the direct way out for an operand that was universal from the start and needed no
  // evaluation.
  if (rslvExprIsUniversal(expression)) return rslv_ErrSet(0, "");
  return rslv_ErrSet(138, textOf(expression));
}
