// Expressions given their resolution: against an expected type (assignment values, actuals, initial
// values, choices) or bottom-up without one, where operators on universal operands are computed
// statically and other operator calls are rebuilt by the semantic analysis; and the expression of
// an address clause.
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/resolve_services.h"
#include "ada/resolve/rslv.h"
#include "ada/resolve/rslv_local.h"
#include "base/mem.h"

namespace {

// Resolves expressions either against an expected type or from their own parts upwards. Both
// entries with an expected type set up a Mode and call toType, which sends an expression without a
// resolution to resolveByKind and one with a resolution to chooseType. chooseType may retype the
// resolution, move on to the full view, or drop the resolution and go through toType again,
// clearing the error of an abandoned attempt. In the other direction rslvResolveExpr lets
// rslvMakeExpResolvedWithUniversals compute or rebuild a name from the inside out and stores the
// result as the expression's operand.
ALDatabase *al() { return rslv_Al(); }

// A private type whose full view leads back to a private view (erroneous source) would send the
// retries through full views round for ever.
constexpr int kFullViewDepth = 8;

int16_t classOf(AcDeclEntity *type) { return rslv_ClassOf(type); }
int16_t universalOf(AcDeclEntity *type) { return rslv_UniversalOf(type); }

AcDeclEntity *designatedBaseOf(AcDeclEntity *access) {
  AcDeclEntity *designated = nullptr, *base = nullptr;
  if (alAccessedType(al(), access, &designated) != 0) return nullptr;
  if (alBaseType(al(), designated, &base) != 0) return nullptr;
  return base;
}

const char *textOf(RslvExpr *e) { return rslv_ExprText(e); }

struct Mode {
  bool byClass = false;  // the class is given; no unknown-type step, no full views
  bool retry = false;    // by class: retry through rslvResolveExprToType
  // Raised by one for a step to a full view. Depths 0 to 8 are worked on; a call at depth 9 fails
  // in toType with RSLV_ERR_TYPE.
  int depth = 0;
};

int toType(RslvExpr *e, AcDeclEntity *t, int16_t cls, Mode mode);

// Step 3: an expression without a resolution (or an allocator), by its kind.
int resolveByKind(RslvExpr *e, AcDeclEntity *t, AcDeclEntity *viewed) {
  // Strings and short-circuit forms are given t rather than viewed, so the resolution they create
  // carries the type as the context named it.
  switch (e->kind) {
    case 2: return rslv_ResolveLiteralToType(e, viewed);
    case 3: return rslv_ResolveAccessTarget(e, viewed);
    case 4: return rslvResolveAggrToType(e, viewed);
    case 5: return rslv_ResolveStringToType(e, t);
    case 6: return rslvResolveShortCircuitToType(e, t);
    case 7: {
      const int code = rslvResolveNameToType(static_cast<RslvName *>(e->operand), viewed);
      if (code != 0) return code;
      return rslvExprResolvedToType(e);
    }
    case 9: return rslv_ResolveExprToAccessed(e, viewed);
    default: return rslv_ErrSet(RSLV_ERR_TYPE, textOf(e));
  }
}

bool accessAttribute(RslvExpr *e) {
  RslvAttr *a = e->kind == 8 ? static_cast<RslvAttr *>(e->operand) : nullptr;
  return a && a->designator && a->designator->kind == 1;
}

// Asks whether an expression of a class-wide type fits t, either directly or, when t is not
// class-wide itself, through the class-wide type belonging to t.
bool classWideFits(RslvResolved *r, AcDeclEntity *t, int16_t cls) {
  if (classOf(r->type) != AL_CLASS_CLASS_WIDE) return false;
  if (rslv_IsClassWideAncestor(r->type, t)) return true;
  if (cls == AL_CLASS_CLASS_WIDE) return false;
  AcDeclEntity *classWide = nullptr, *declared = nullptr;
  alClassWideType(al(), t, &classWide);
  if (!classWide) return false;
  alDeclType(al(), classWide, &declared);
  return rslv_IsClassWideAncestor(r->type, declared);
}

// Two different access types fit when the bases of their designated types are compatible. The
// resolution is then retyped in place, so its other parts stay as they were.
bool designatedFit(RslvExpr *e, AcDeclEntity *t, int16_t cls) {
  RslvResolved *r = e->resolution;
  if (cls != AL_CLASS_ACCESS || !r || classOf(r->type) != AL_CLASS_ACCESS) return false;
  if (!rslvTypePairCompatible(designatedBaseOf(t), designatedBaseOf(r->type))) return false;
  r->type = t;
  return true;
}

// Drops the resolution and resolves again by kind. The old resolution is freed and not put back on
// failure, so a caller must read e->resolution anew and not use a pointer saved before the call.
bool resolveAfresh(RslvExpr *e, AcDeclEntity *t, int16_t cls, Mode mode) {
  // Literals (kind 2) need their resolution to be retyped, and resolveByKind has no case for kinds
  // 1 and 8, so dropping it would just lose it.
  if (e->kind == 1 || e->kind == 8 || e->kind == 2) return false;
  rslvFreeResolved(e->resolution);
  e->resolution = nullptr;
  if (toType(e, t, cls, mode) == 0) return true;
  rslvErrClear();
  return false;
}

// Step 4: the tests of an expression that has a resolution; the first that accepts it ends them.
int chooseType(RslvExpr *e, AcDeclEntity *t, int16_t cls, AcDeclEntity *fullView, Mode mode) {
  RslvResolved *r = e->resolution;
  if (r->type == t) return 0;
  // The outcome of this retyping is final: when it fails, none of the tests below is tried.
  if (universalOf(r->type) != AL_UNIVERSAL_NONE) return rslv_ResolveLiteralToType(e, t);
  if (const int16_t u = universalOf(t); u != AL_UNIVERSAL_NONE) {
    if ((u == AL_UNIVERSAL_INTEGER ? rslvResolveExprInteger(e) : rslvResolveExprReal(e)) == 0) return 0;
    rslvErrClear();
  }
  if (cls == AL_CLASS_CLASS_WIDE && rslv_IsClassWideAncestor(t, r->type)) return 0;
  if ((cls == AL_CLASS_ACCESS_FUNCTION || cls == AL_CLASS_ACCESS_PROCEDURE) && rslv_MatchesSubprogAccess(e, t))
    return 0;
  if (classWideFits(r, t, cls)) return 0;
  if (accessAttribute(e) && rslv_AttrNameMatchesType(static_cast<RslvAttr *>(e->operand), t)) {
    r->type = t;
    RslvName *prefix = static_cast<RslvAttr *>(e->operand)->prefix;
    RslvResolved *p = prefix ? prefix->resolution : nullptr;
    int16_t kind = 0;
    // A call by class retypes the attribute but passes nothing on; otherwise the use of a
    // procedure or function is handed to the services with the position of the prefix.
    if (!mode.byClass && p && !asymHandleIsNull(p->entity) && alDeclKind(al(), p->entity.declaration, &kind) == 0 &&
        (kind == AL_KIND_PROCEDURE || kind == AL_KIND_FUNCTION))
      adaResolveServices()->decAccessAttrTypedAdd(e->context.declaration, p->entity.declaration, t, prefix->line,
                                                  prefix->column);
    return 0;
  }
  if (mode.byClass) {
    if (mode.retry) {
      // Starts with a default Mode, so this attempt can use full views, which the by-class call
      // itself leaves out.
      if (rslvResolveExprToType(e, t) == 0) return 0;
      rslvErrClear();
    }
    if (resolveAfresh(e, t, cls, mode)) return 0;
    // resolveAfresh may have freed the resolution, hence the check.
    if (e->resolution && designatedFit(e, t, cls)) return 0;
  } else {
    if (fullView) {
      Mode deeper = mode;
      deeper.depth++;
      if (toType(e, fullView, classOf(fullView), deeper) == 0) return 0;
      rslvErrClear();
    }
    // Goes before resolveAfresh, which would throw away the resolution this test reads.
    if (designatedFit(e, t, cls)) return 0;
    if (resolveAfresh(e, t, cls, mode)) return 0;
  }
  return rslv_ErrSet(RSLV_ERR_TYPE, textOf(e));
}

int toType(RslvExpr *e, AcDeclEntity *t, int16_t cls, Mode mode) {
  if (!e) return rslv_ErrSet(RSLV_ERR_TYPE, "");
  if (mode.depth > kFullViewDepth) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(e));
  AcDeclEntity *fullView = nullptr;
  if (!mode.byClass) {
    if (t && alIsUnknown(al(), t)) rslvExprSetType(e, t);
    // For these types the base of the full view is looked up as well. An expression that already
    // has a resolution is tested against t first and against the full view later.
    if (t && (cls == AL_CLASS_PRIVATE || cls == AL_CLASS_LIMITED_PRIVATE || alIsRecordExtension(al(), t))) {
      AcDeclEntity *view = nullptr, *base = nullptr;
      alTypeOrFullView(al(), t, &view);
      if (view) alBaseDecl(al(), view, &base);
      // A type that is its own full view has nothing further to offer.
      if (base && base != t) fullView = base;
    }
  }
  int code = 0;
  if (!e->resolution || e->kind == 9)
    code = resolveByKind(e, t, fullView ? fullView : t);
  else
    code = chooseType(e, t, cls, fullView, mode);
  if (code != 0) return code;
  return rslv_ErrSet(0, "");
}

}  // namespace

int rslvResolveExprToType(RslvExpr *expression, AcDeclEntity *type) {
  return toType(expression, type, classOf(type), Mode{});
}

// Takes cls as the caller gives it instead of deriving it from type.
int rslv_ResolveExprToTypeByClass(RslvExpr *expression, AcDeclEntity *type, int16_t cls, int retry) {
  Mode mode;
  mode.byClass = true;
  mode.retry = retry != 0;
  return toType(expression, type, cls, mode);
}

int rslv_ResolveLiteralToType(RslvExpr *expression, AcDeclEntity *type) {
  if (!type || !expression || !expression->resolution) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression));
  AcDeclEntity *full = nullptr;
  alFullTypeMark(al(), type, &full);
  // The class is read from the full type, while the type recorded below is the one passed in, so a
  // private view is kept in the resolution.
  const int16_t k = classOf(full);
  const int16_t u = universalOf(expression->resolution->type);
  // The universal type must agree with the class: a universal integer for a fixed type matches
  // neither line and is refused, while a universal float for the same type is accepted.
  const bool integer = (k == AL_CLASS_INTEGER || k == AL_CLASS_FORMAL_RANGE) && u == AL_UNIVERSAL_INTEGER;
  const bool real = (k == AL_CLASS_FLOAT || k == AL_CLASS_FIXED || k == AL_CLASS_FORMAL_DIGITS ||
                     k == AL_CLASS_FORMAL_DELTA) &&
                    (u == AL_UNIVERSAL_FIXED || u == AL_UNIVERSAL_FLOAT);
  if (!integer && !real) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression));
  // The literal keeps its references, static kind and value: the record is retyped in place (long
  // aggregates retype thousands of literals).
  RslvResolved *r = expression->resolution;
  r->type = type;
  r->entity = rslv_NullHandle;
  r->prefix = rslv_NullHandle;
  // The pointer is cleared after the release so that the record, which lives on, does not refer to
  // freed text.
  memFree(r->stringValue, "");
  r->stringValue = nullptr;
  rslvMakeExprResolved(expression, r);
  return 0;
}

int rslv_ResolveStringToType(RslvExpr *expression, AcDeclEntity *type) {
  AcDeclEntity *mark = nullptr;
  alTypeMarkBase(al(), type, &mark);
  // The type fits when it is an array whose component type has character literals; the resolution
  // records type, not the base examined here.
  if (classOf(mark) == AL_CLASS_ARRAY) {
    AcDeclEntity *component = nullptr;
    if (const int code = alComponentType(al(), mark, &component); code != 0) return code;
    AcDeclEntity *componentMark = nullptr;
    alTypeMarkBase(al(), component ? component : mark, &componentMark);
    if (alHasCharLiterals(al(), componentMark)) {
      // The literal's text is not kept as a value: a string literal is not static here.
      rslvMakeExprResolved(expression, rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr,
                                                          RSLV_NOT_STATIC, 0.0));
      return 0;
    }
  }
  return rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression));
}

int rslv_ResolveExprToAccessed(RslvExpr *expression, AcDeclEntity *type) {
  if (!rslv_TypeOfAccessed(type, expression)) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression));
  // Kind 1 keeps a later toType from taking the allocator path again, and resolveAfresh from
  // discarding the resolution.
  expression->kind = 1;
  expression->resolution->type = type;
  return rslv_ErrSet(0, "");
}

int rslvResolveShortCircuitToType(RslvExpr *expression, AcDeclEntity *type) {
  if (!expression || expression->kind != 6) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(expression));
  RslvExpr *left = static_cast<RslvExpr *>(expression->operand), *right = expression->right;
  // Both operands are checked against type before either is resolved, so a misfit on the right is
  // found before the left has been resolved to it.
  if (!left || !rslv_TypesCompatible(left->context, left->possibleTypes, type, nullptr))
    return rslv_ErrSet(RSLV_ERR_TYPE, textOf(left));
  if (!right || !rslv_TypesCompatible(right->context, right->possibleTypes, type, nullptr))
    return rslv_ErrSet(RSLV_ERR_TYPE, textOf(right));
  if (const int code = rslvResolveExprToType(left, type); code != 0) return code;
  if (const int code = rslvResolveExprToType(right, type); code != 0) return code;
  if (!left->resolution || !right->resolution) return rslv_ErrSet(RSLV_ERR_TYPE, textOf(left));
  double value = 0.0;
  if (left->resolution->staticKind != RSLV_NOT_STATIC && right->resolution->staticKind != RSLV_NOT_STATIC) {
    const bool a = left->resolution->staticValue != 0.0, b = right->resolution->staticValue != 0.0;
    // Op 1 combines as and, other values of op as or: static operands 1.0 and 0.0 give 0.0 for op
    // 1 and 1.0 otherwise. If an operand is not static the value stays 0.0.
    value = (expression->op == 1 ? a && b : a || b) ? 1.0 : 0.0;
  }
  // The value is carried while the kind says the form is not static.
  rslvMakeExprResolved(expression, rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr,
                                                      RSLV_NOT_STATIC, value));
  return rslv_ErrSet(0, "");
}

// Names are the one kind worked on here; an expression of another kind succeeds when it already
// has a resolution.
int rslvResolveExpr(RslvExpr *expression) {
  if (!expression) return rslv_ErrSet(RSLV_ERR_UNRESOLVED, "");
  if (expression->kind == 7) {
    RslvName *made = nullptr;
    const int code = rslvMakeExpResolvedWithUniversals(static_cast<RslvName *>(expression->operand), &made);
    if (code != 0) return code;
    if (made) {
      // The old name may have been freed by the rebuilding, so the operand must be replaced before
      // anything reads it.
      expression->operand = made;
      if (made->resolution) {
        rslvExprResolvedToType(expression);
        rslv_PossibleTypesExprFromResolved(expression);
      }
    }
  }
  if (expression->resolution) return rslv_ErrSet(0, "");
  return rslv_ErrSet(RSLV_ERR_UNRESOLVED, textOf(expression));
}

namespace {

RslvExpr *valueOf(RslvCmponAsc *association) {
  return association && association->kind == 1 ? static_cast<RslvExpr *>(association->part2) : nullptr;
}

// An operator in prefix form whose operands are all universal: its result type, and its value
// when an evaluator computes it. False when it is not such a call.
bool staticOperatorCall(RslvName *n, const char *op, RslvAggr *list) {
  RslvExpr *a = nullptr, *b = nullptr;
  const int32_t count = rslv_Operands(list, &a, &b);
  int16_t kind = RSLV_NOT_STATIC;
  double value = 0.0;
  int error = 0;
  AcDeclEntity *type = nullptr;
  if (count == 2 && rslvExprIsUniversal(a) && rslvExprIsUniversal(b)) {
    type = rslvStaticBooleanResult(op, a->resolution, b->resolution);
    // Without an evaluator for op the name is still resolved to the result type, but as not static
    // and with value 0.0.
    if (RslvStaticBinary f = rslvStaticBinaryOp(op)) f(a, b, &kind, &value, &error);
  } else if (count == 1 && rslvExprIsUniversal(a)) {
    type = rslvStaticBooleanResult(op, a->resolution, nullptr);
    if (RslvStaticUnary f = rslvStaticUnaryOp(op)) f(a, &kind, &value, &error);
  } else {
    return false;
  }
  rslvMakeNameResolved(n, rslvCreateResolved(type, rslv_NullHandle, rslv_NullHandle, nullptr, nullptr, kind, value));
  rslv_PossibleTypesNameFromResolved(n);
  return true;
}

// The builders take their parts only when they succeed; on failure the parts are freed here and the
// name is kept without them.
int rebuildIndexed(RslvName *n, RslvName *prefix, RslvAggr *list, RslvName **out) {
  // The parts are detached first, so that freeing n after a success does not touch what the
  // builder has taken over.
  n->part1 = n->part2 = nullptr;
  if (adaResolveServices()->expNameIdxedCmpon(prefix, list, out) == 0 && *out) {
    rslvFreeName(n);
    return 0;
  }
  *out = nullptr;
  rslvFreeName(prefix);
  rslvFreeAggr(list);
  return rslv_ErrSet(RSLV_ERR_UNRESOLVED, n->text ? n->text : "");
}

}  // namespace

// Reports through out what became of the name: null means nothing was rebuilt and the old name
// stands, name itself means it was computed in place, and another pointer means a new name has
// replaced it and the old one is freed. After an error the caller still holds name, which may have
// lost its parts.
int rslvMakeExpResolvedWithUniversals(RslvName *name, RslvName **out) {
  *out = nullptr;
  if (!name) return rslv_ErrSet(0, "");
  if (name->kind == 3) {
    RslvName *prefix = static_cast<RslvName *>(name->part1);
    RslvAggr *list = static_cast<RslvAggr *>(name->part2);
    // The arguments come first because staticOperatorCall looks at their resolutions. One that
    // fails does not stop the work on the call, so the result is ignored.
    for (LsElement *e = list && list->associations ? list->associations->first : nullptr; e; e = e->next)
      if (RslvExpr *v = valueOf(static_cast<RslvCmponAsc *>(e->datum))) rslvResolveExpr(v);
    if (prefix && prefix->kind == 2) {
      char *op = rslvOperatorSymbolText(prefix->text);
      const bool computed = op && list && staticOperatorCall(name, op, list);
      memFree(op, "rslvOperatorSymbolText");
      if (computed) {
        *out = name;
      } else if (const int code = rebuildIndexed(name, prefix, list, out); code != 0) {
        return code;
      }
    } else if (prefix && prefix->kind == 3) {
      // A prefix that is itself indexed, as in F (1) (2), is rebuilt before the outer name; when
      // it yields nothing, the outer name stays as it is.
      RslvName *inner = nullptr;
      if (const int code = rslvMakeExpResolvedWithUniversals(prefix, &inner); code != 0) {
        name->part1 = nullptr;  // the inner name is kept by nobody once its rebuilding failed
        rslvFreeName(prefix);
        return code;
      }
      if (inner) {
        if (const int code = rebuildIndexed(name, inner, list, out); code != 0) return code;
      }
    }
  } else if (name->kind == 4) {
    RslvName *prefix = static_cast<RslvName *>(name->part1);
    RslvName *inner = nullptr;
    if (prefix) {
      if (const int code = rslvMakeExpResolvedWithUniversals(prefix, &inner); code != 0) {
        name->part1 = nullptr;
        rslvFreeName(prefix);
        return code;
      }
    }
    if (inner) {
      RslvSelector *selector = static_cast<RslvSelector *>(name->part2);
      // The ownership rule of rebuildIndexed holds here too: the detached parts go to the builder,
      // or are freed below if it fails, while name is kept for the caller.
      name->part1 = name->part2 = nullptr;
      if (adaResolveServices()->expNameSelectedCmpon(inner, selector, out) != 0 || !*out) {
        *out = nullptr;
        rslvFreeName(inner);
        rslvFreeSelector(selector);
        return rslv_ErrSet(RSLV_ERR_UNRESOLVED, name->text ? name->text : "");
      }
      rslvFreeName(name);
    }
  }
  return rslv_ErrSet(0, "");
}

int rslvResolveAddressExpr(RslvExpr *expression) {
  ASYMHandle address{};
  // A failed lookup ends the work before the expression is touched, with 140 unless package
  // Standard is missing.
  if (const int code = asymLookupSystemAddress(&address); code != 0) {
    asymErrClear();
    return rslv_ErrSet(code == ASYM_ERR_NO_STANDARD ? RSLV_ERR_NO_STANDARD : 140, "");
  }
  AcDeclEntity *type = nullptr;
  alDeclType(al(), address.declaration, &type);
  // A misfit becomes 139 and other failures RSLV_ERR_UNRESOLVED, so the inner code does not reach
  // the caller.
  if (const int code = rslvResolveExprToType(expression, type); code != 0)
    return rslv_ErrSet(code == RSLV_ERR_TYPE ? 139 : RSLV_ERR_UNRESOLVED, textOf(expression));
  return 0;
}
