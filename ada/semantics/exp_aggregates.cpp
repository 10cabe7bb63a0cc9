// Choices, the range-like associations of parenthesised lists, ranges and range constraints,
// qualified expressions and allocators.
#include <string>
#include <unordered_set>

#include "ada/library/ac_references.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

// Turns parsed choices, ranges, qualified expressions and allocators into resolver records,
// checking their operands against the types in the library store. Operands arrive as ExpNode
// pointers that are cast to resolver records; each action either moves them into the node it
// returns through result or releases them, so a caller gives them up whatever the outcome. A
// missing operand yields a null result with code 0, while a failed check yields a non-zero code.
// Resolver errors are either taken over as the action's code or cleared before it returns. The
// discriminant callback receives only an entity, so its target list travels through a file-level
// pointer.
ExpNode *node(void *record) { return reinterpret_cast<ExpNode *>(record); }
RslvExpr *expr(ExpNode *n) { return reinterpret_cast<RslvExpr *>(n); }
RslvName *nameOf(ExpNode *n) { return reinterpret_cast<RslvName *>(n); }
// A std::string may not be built from a null pointer, so a missing expression or text reads as
// empty.
const char *textOf(const RslvExpr *e) { return e && e->text ? e->text : ""; }

void freeChoice(void *choice) { rslvFreeChoice(static_cast<RslvChoice *>(choice)); }
void freeDiscrim(void *d) { rslvFreeDiscrim(static_cast<RslvDiscrim *>(d)); }

// Both bounds have exactly one possible type, the same universal one.
bool sameUniversalTypes(RslvExpr *low, RslvExpr *high) {
  // The counts must be tested first, because the lines below dereference the first element of both
  // lists.
  if (lsCount(low->possibleTypes) != 1 || lsCount(high->possibleTypes) != 1) return false;
  AcDeclEntity *a = *static_cast<AcDeclEntity **>(low->possibleTypes->first->datum);
  AcDeclEntity *b = *static_cast<AcDeclEntity **>(high->possibleTypes->first->datum);
  // Both kinds start at 0 and 0 is refused at the end, so two types without a universal kind do
  // not count as equal.
  int16_t ka = 0, kb = 0;
  alUniversalKind(exp_Store(), a, &ka);
  alUniversalKind(exp_Store(), b, &kb);
  return ka != 0 && ka == kb;
}

// L .. R of a choice or an association: the bounds resolved to their one common type, if any.
int bounds(RslvExpr *low, RslvExpr *high) {
  // Both bounds need their possible types filled in before these can be intersected below.
  if (rslvExprResolveUnknown(low) != 0 || rslvExprResolveUnknown(high) != 0) return exp_RslvErrTake();
  LsList *common = nullptr;
  rslvCommonTypes2(low->context, low->possibleTypes, high->possibleTypes, &common);
  const int32_t n = lsCount(common);
  // The entity pointer is copied out before the list is destroyed. Only a single common type is
  // chosen: with n = 3, type stays null, no error is raised and the bounds keep their candidates
  // for later.
  AcDeclEntity *type = n == 1 ? *static_cast<AcDeclEntity **>(common->first->datum) : nullptr;
  lsDestroy(common);
  // No common type is an error unless both bounds share one universal kind; such a pair passes
  // with type null, so neither bound is resolved to a type here.
  if (n == 0 && !sameUniversalTypes(low, high)) {
    const std::string text = std::string(textOf(low)) + " .. " + textOf(high);
    return exp_ErrSet(132, text.c_str());
  }
  if (type && (rslvResolveExprToType(low, type) != 0 || rslvResolveExprToType(high, type) != 0))
    return exp_RslvErrTake();
  return 0;
}

// A name with a range constraint: the name a type mark, the range fitting its type.
int nameRange(RslvName *name, RslvRng *range) {
  if (!name->resolution) return exp_ErrSet(105, name->text);
  if (!rslvResolvedIsType(name->resolution)) return exp_ErrSet(117, name->text);
  AcDeclEntity *type = nullptr, *base = nullptr;
  alDeclType(exp_Store(), name->resolution->entity.declaration, &type);
  if (!type) return exp_ErrSet(143, name->text);
  // The range is matched against the base type, or against the type itself when no base is found.
  if (alBaseDecl(exp_Store(), type, &base) != 0 || !base) base = type;
  if (rslvResolveDscrRngNameToType(range, base) != 0) {
    // The resolver's own error is dropped because 131 with the range's text replaces it.
    rslvErrClear();
    return exp_ErrSet(131, range->text);
  }
  return 0;
}

// The type mark of a qualified expression or allocator and its type: 0, 117 or 143.
int typeMarkType(RslvName *name, AcDeclEntity **type) {
  *type = nullptr;
  if (!name->resolution || !rslvResolvedIsType(name->resolution)) return exp_ErrSet(117, name->text);
  // A lookup that fails outright gives 187; one that succeeds without finding a type gives 143
  // below.
  if (alDeclType(exp_Store(), name->resolution->entity.declaration, type) != 0) return exp_ErrSet(187, "");
  if (!*type) return exp_ErrSet(143, name->text);
  return 0;
}

// Set only around an iteration and null otherwise. Two iterations must not overlap, since the
// second would redirect the first one's additions.
LsList *discriminants = nullptr;  // the list exp_CBDiscrimAdd fills

// Appends one discriminant to the current list, which must be set beforehand. Adding at the end
// keeps the order of the iteration, and the recorded type is the base type when there is one.
void exp_CBDiscrimAdd(AcDeclEntity *d) {
  AcDeclEntity *type = nullptr, *base = nullptr;
  alDeclType(exp_Store(), d, &type);
  alBaseDecl(exp_Store(), type, &base);
  lsAdd(discriminants, LS_LAST,
        rslvCreateDiscrim(memString(d->name, "exp_CBDiscrimAdd"), d, d, base ? base : type, alHasDefault(exp_Store(), d)));
}

// A null type or a failed lookup counts as AL_CLASS_OTHER, so callers may pass the result of a
// lookup that found nothing.
int16_t classOf(AcDeclEntity *type) {
  int16_t c = AL_CLASS_OTHER;
  if (!type || alTypeClass(exp_Store(), type, &c) != 0) return AL_CLASS_OTHER;
  return c;
}

}  // namespace

// The caller owns the returned list. A null type gives an empty list, not a null one.
LsList *exp_DiscriminantList(AcDeclEntity *type) {
  LsList *list = lsCBNew(freeDiscrim);
  discriminants = list;
  if (type) alDiscriminantsIterate(exp_Store(), type, exp_CBDiscrimAdd);
  discriminants = nullptr;
  return list;
}

int expChoiceListCreate(LsList **list) {
  *list = lsCBNew(freeChoice);
  return exp_ErrSet(0, "");
}

// A null expression gives a null choice with code 0, so an operand that is already missing raises
// no second error.
int expChoiceSimExpr(ExpNode *expression, ExpNode **result) {
  *result = expression ? node(rslvCreateChoiceSimExpr(expr(expression))) : nullptr;
  return exp_ErrSet(0, "");
}

int expChoiceOthers(ExpNode **result) {
  *result = node(rslvCreateChoiceOthers());
  return exp_ErrSet(0, "");
}

namespace {

// L .. R as a choice or an association, made by make once the bounds are checked.
template <class Make>
int boundsMade(ExpNode *low, ExpNode *high, ExpNode **result, Make make) {
  *result = nullptr;
  // The marker -1 stands for a missing operand: it shares the cleanup with real errors but is
  // turned into code 0 before returning.
  int code = low && high ? bounds(expr(low), expr(high)) : -1;
  if (code != 0) {
    rslvFreeExpr(expr(low));
    rslvFreeExpr(expr(high));
    return code < 0 ? exp_ErrSet(0, "") : code;
  }
  *result = node(make(expr(low), expr(high)));
  return exp_ErrSet(0, "");
}

// A name with a range constraint as a choice or an association, made by make once checked.
template <class Make>
int nameRangeMade(ExpNode *name, ExpNode *rangeConstraint, ExpNode **result, Make make) {
  *result = nullptr;
  auto *range = reinterpret_cast<RslvRng *>(rangeConstraint);
  // Same convention as in boundsMade: -1 means a missing operand, which is cleaned up but reported
  // as 0.
  int code = name && range ? nameRange(nameOf(name), range) : -1;
  if (code != 0) {
    rslvFreeName(nameOf(name));
    rslvFreeRng(range);
    return code < 0 ? exp_ErrSet(0, "") : code;
  }
  *result = node(make(nameOf(name), range));
  return exp_ErrSet(0, "");
}

}  // namespace

int expChoiceSimExprSimExpr(ExpNode *low, ExpNode *high, ExpNode **result) {
  return boundsMade(low, high, result, rslvCreateChoiceSimExprSimExpr);
}

int expCmponAscSimExprSimExpr(ExpNode *low, ExpNode *high, ExpNode **result) {
  return boundsMade(low, high, result, rslvCreateCmponAscSimExprSimExpr);
}

int expChoiceNameRngC(ExpNode *name, ExpNode *rangeConstraint, ExpNode **result) {
  return nameRangeMade(name, rangeConstraint, result, rslvCreateChoiceNameRngC);
}

int expCmponAscNameRngC(ExpNode *name, ExpNode *rangeConstraint, ExpNode **result) {
  return nameRangeMade(name, rangeConstraint, result, rslvCreateCmponAscNameRngC);
}

// Unlike the choice and association forms, this does not require the bounds to have a common type:
// each is resolved on its own and the range is made even if that fails.
int expRngSimExprSimExpr(ExpNode *low, ExpNode *high, ExpNode **result) {
  *result = nullptr;
  if (!low || !high) {
    rslvFreeExpr(expr(low));
    rslvFreeExpr(expr(high));
    return exp_ErrSet(0, "");
  }
  for (RslvExpr *bound : {expr(low), expr(high)}) {
    // A bound that cannot be resolved as a scalar stays as it is.
    if (rslvExprResolveUnknown(bound) == 0) rslvResolveExprScalar(bound);
    // Cleared on each pass, so a failure on the low bound is not still pending while the high one
    // is resolved.
    rslvErrClear();
  }
  *result = node(rslvCreateRngSimExprSimExpr(expr(low), expr(high)));
  return exp_ErrSet(0, "");
}

int expRngSimExpr(ExpNode *expression, ExpNode **result) {
  *result = nullptr;
  RslvExpr *e = expr(expression);
  if (!e) return exp_ErrSet(0, "");
  if (rslvExprResolveUnknown(e) == 0) rslvResolveExprScalar(e);
  rslvErrClear();
  // The presence of a resolution decides, not the return codes above, which are ignored once the
  // pending error is cleared.
  if (!e->resolution) {
    const int code = exp_ErrSet(156, e->text);
    rslvFreeExpr(e);
    return code;
  }
  RslvResolved *resolution = e->resolution;
  // The resolution moves to the new name; without this reset, freeing the expression below would
  // release it as well.
  e->resolution = nullptr;
  *result = node(rslvCreateRngName(rslvCreateNameResolved(e->text, e->context, 0, 0, resolution)));
  rslvFreeExpr(e);
  return exp_ErrSet(0, "");
}

// Attribute names (kinds 5 and 6) come with the attribute actions.
int expRngName(ExpNode *nameNode, ExpNode **result) {
  *result = nullptr;
  RslvName *name = nameOf(nameNode);
  if (!name) return exp_ErrSet(0, "");
  // Evaluates a still unresolved attribute name in place and leaves other names alone. On failure
  // it has already released the name, so freeing it again here would be a double free.
  if (const int code = exp_AttrNameEvaluate(name, true); code != 0) return code;
  // An evaluated attribute carries its prefix's entity, which may be an object, as in A'Range for
  // an array variable A; kind 6 is therefore exempt from the type test.
  if (name->kind != 6 && name->resolution && !asymHandleIsNull(name->resolution->entity) &&
      !rslvResolvedIsType(name->resolution)) {
    const int code = exp_ErrSet(156, name->text);
    rslvFreeName(name);
    return code;
  }
  // An unresolved name of kind 7 gets a placeholder entity and a use reference at its position, so
  // the range can still be built instead of ending in 156.
  if (!name->resolution && name->kind == 7) {
    ASYMHandle unknown{};
    decUnknownEntity(name->context, ASYMHandle{}, memString(name->text, "decUnknownEntity"), &unknown);
    AcDeclRef *ref = nullptr;
    decRefAdd(name->context, unknown.declaration, name->line, name->column, 3, &ref);
    AcDeclEntity *type = nullptr;
    if (alDeclType(exp_Store(), unknown.declaration, &type) != 0) {
      rslvFreeName(name);
      return exp_ErrSet(187, "");
    }
    rslvMakeNameResolved(name, rslvCreateResolved(type, unknown, ASYMHandle{}, nullptr, ref, RSLV_NOT_STATIC, 0.0));
  }
  // What is still unresolved here cannot denote a range, for example an overloaded name of kind 2.
  if (!name->resolution) {
    const int code = exp_ErrSet(156, name->text);
    rslvFreeName(name);
    return code;
  }
  *result = node(rslvCreateRngName(name));
  return exp_ErrSet(0, "");
}

// Edits the given range in place and returns the same node. A range given by name must denote a
// discrete type or subtype, unless it is an attribute of kind 6 or has no entity.
int expRngCRANGERng(ExpNode *rangeNode, ExpNode **result) {
  *result = nullptr;
  auto *range = reinterpret_cast<RslvRng *>(rangeNode);
  if (!range) return exp_ErrSet(0, "");
  if (range->kind == 1) {
    auto *name = static_cast<RslvName *>(range->part1);
    if (!name || !name->resolution) {
      const int code = exp_ErrSet(156, range->text);
      rslvFreeRng(range);
      return code;
    }
    if (!asymHandleIsNull(name->resolution->entity) && name->kind != 6) {
      ALDatabase *al = exp_Store();
      int16_t kind = 0;
      AcDeclEntity *type = nullptr, *base = nullptr;
      alDeclKind(al, name->resolution->entity.declaration, &kind);
      alDeclType(al, name->resolution->entity.declaration, &type);
      alTypeMarkBase(al, type, &base);
      const int16_t c = classOf(base);
      const bool discrete = c == AL_CLASS_ENUMERATION || c == AL_CLASS_INTEGER || c == AL_CLASS_FORMAL_DISCRETE ||
                            c == AL_CLASS_FORMAL_RANGE;
      // Both tests are needed: a variable of an integer type has a discrete class but is no type,
      // and an array type is a type but not discrete. A base that was not found has class
      // AL_CLASS_OTHER and is refused too.
      if ((kind != AL_KIND_TYPE && kind != AL_KIND_SUBTYPE) || !discrete) {
        // The name belongs to the range, so its text is reported before the range is released.
        const int code = exp_ErrSet(156, name->text);
        rslvFreeRng(range);
        return code;
      }
    }
  }
  // The new text is composed before the old one is freed: "1 .. 10" becomes "range 1 .. 10".
  const std::string text = std::string("range ") + (range->text ? range->text : "");
  memFree(range->text, "expRngCRANGERng");
  range->text = memString(text.c_str(), "expRngCRANGERng");
  *result = rangeNode;
  return exp_ErrSet(0, "");
}

namespace {

// T'(...) and new T'(...): the type mark's name and type, the aggregate, the text.
struct Qualified {
  // The name and the aggregate are owned here until released or handed on; the type belongs to the
  // store and is not released.
  RslvName *name;
  RslvAggr *aggregate;
  AcDeclEntity *type = nullptr;
  std::string text;
  // Nulling the pointers keeps a later release from freeing the same records twice.
  void release() {
    rslvFreeName(name);
    rslvFreeAggr(aggregate);
    name = nullptr;
    aggregate = nullptr;
  }
};

// Checks the type mark and builds the text (before, the type mark, "'", the aggregate); false when
// the action is over (*code set, everything released).
bool qualifiedStart(Qualified &q, const char *before, int *code) {
  if (!q.name || !q.aggregate) {
    q.release();
    *code = exp_ErrSet(0, "");
    return false;
  }
  if ((*code = typeMarkType(q.name, &q.type)) != 0) {
    q.release();
    return false;
  }
  // The text has to be built now, while the aggregate is still held here; the callers pass it on
  // to an expression next. With before "new " and type mark T it begins "new T'".
  char *aggregateText = rslvTextJoinAggr(q.aggregate);
  q.text = std::string(before) + (q.name->text ? q.name->text : "") + "'" + (aggregateText ? aggregateText : "");
  memFree(aggregateText, "rslvTextJoinAggr");
  return true;
}

// The aggregate expression made a plain resolved expression with the qualified text.
ExpNode *qualifiedResult(Qualified &q, RslvExpr *e) {
  // The expression must already own the aggregate and q.aggregate must be null, so that the
  // release below frees only the name.
  rslvExprToResolved(e);
  memFree(e->text, "exp_Qualified");
  e->text = memString(q.text.c_str(), "exp_Qualified");
  q.release();
  return node(e);
}

}  // namespace

int expQualifiedExprPrefixAggr(ExpNode *prefix, ExpNode *aggregateNode, ExpNode **result) {
  *result = nullptr;
  Qualified q{nameOf(prefix), reinterpret_cast<RslvAggr *>(aggregateNode), nullptr, {}};
  int code = 0;
  if (!qualifiedStart(q, "", &code)) return code;
  AcDeclEntity *expected = nullptr;
  if (alBaseDecl(exp_Store(), q.type, &expected) != 0 || !expected) expected = q.type;
  // A single association may be a parenthesised expression rather than an aggregate. The pointer
  // stays usable after the aggregate moves into the expression, which keeps the list alive.
  auto *only = !q.aggregate->ancestor && lsCount(q.aggregate->associations) == 1
                   ? static_cast<RslvCmponAsc *>(q.aggregate->associations->first->datum)
                   : nullptr;
  RslvExpr *e = rslvCreateExprAggr(q.aggregate, q.name->context);
  q.aggregate = nullptr;  // the expression holds it
  bool done = false;
  // The lone operand is tried as a plain expression first. T'(5) has one association without
  // choices, so if 5 fits T the aggregate step is skipped; T'(1, 2) has two and goes straight to
  // it.
  if (only && only->kind == 1 && !only->part1 &&
      rslvResolveExprToType(static_cast<RslvExpr *>(only->part2), expected) == 0) {
    if (rslvExprResolvedFrom(e) != 0) {
      rslvFreeExpr(e);
      q.release();
      return exp_ErrSet(187, "");
    }
    done = true;
  }
  // Drops the error of a failed first attempt, so that a code taken below comes from the aggregate
  // resolution alone.
  rslvErrClear();
  if (!done && rslvResolveAggrToType(e, expected) != 0) {
    code = exp_RslvErrTake();
    rslvFreeExpr(e);
    q.release();
    return code;
  }
  *result = qualifiedResult(q, e);
  return exp_ErrSet(0, "");
}

int expAllocNewQualifiedExpr(ExpNode *subtypeMark, ExpNode *aggregateNode, ExpNode **result) {
  *result = nullptr;
  Qualified q{nameOf(subtypeMark), reinterpret_cast<RslvAggr *>(aggregateNode), nullptr, {}};
  int code = 0;
  if (!qualifiedStart(q, "new ", &code)) return code;
  AcDeclEntity *expected = nullptr;
  // Here a failed base lookup passes a null expected type on, whereas the qualified expression
  // falls back to the marked type.
  if (alBaseDecl(exp_Store(), q.type, &expected) != 0) expected = nullptr;
  RslvExpr *e = rslvCreateExprAggr(q.aggregate, q.name->context);
  q.aggregate = nullptr;
  if (rslvResolveAggrToType(e, expected) != 0) {
    code = exp_RslvErrTake();
    rslvFreeExpr(e);
    q.release();
    return code;
  }
  *result = qualifiedResult(q, e);
  // Set after qualifiedResult, which has just made e a plain resolved expression. An allocator's
  // value is not static, whatever the aggregate's resolution recorded.
  e->kind = 9;
  if (e->resolution) e->resolution->staticKind = RSLV_NOT_STATIC;
  return exp_ErrSet(0, "");
}

int expAllocNEWSubtype(ASYMHandle region, ExpNode *subtypeMark, ExpNode *constraint, ExpNode **result) {
  *result = nullptr;
  RslvName *name = nameOf(subtypeMark);
  auto *aggregate = reinterpret_cast<RslvAggr *>(constraint);
  // Used on success as well: the allocator receives only the text, the base type and the region,
  // so neither operand is handed over.
  auto release = [&] {
    rslvFreeName(name);
    rslvFreeAggr(aggregate);
  };
  if (!name) {
    release();
    return exp_ErrSet(0, "");
  }
  ALDatabase *al = exp_Store();
  if (!name->resolution || !rslvResolvedIsType(name->resolution)) {
    const int code = exp_ErrSet(117, name->text);
    release();
    return code;
  }
  AcDeclRef *ref = nullptr;
  // The reference is recorded before the type and the constraint are checked, so it remains even
  // if one of those checks fails.
  acReference(al, asymDeclHandle(region), name->resolution->entity.declaration, 3, &ref);
  acRefPositionSet(al, ref, name->line, name->column);
  AcDeclEntity *type = nullptr, *base = nullptr;
  alDeclType(al, name->resolution->entity.declaration, &type);
  if (!type) {
    const int code = exp_ErrSet(143, name->text);
    release();
    return code;
  }
  if (alBaseDecl(al, type, &base) != 0) base = nullptr;
  std::string constraintText;
  if (aggregate) {
    AcDeclEntity *walked = base, *mark = nullptr;
    alTypeMarkBase(al, base, &mark);
    // The class is read through the type mark's base when there is one, while walked itself starts
    // at the declared base.
    int16_t c = classOf(mark ? mark : base);
    // Through access types to what they designate; a chain that comes back (type A is access A)
    // ends as a missing designated type does.
    std::unordered_set<const AcDeclEntity *> seen;
    // Each pass follows one access level, so an access to an access to an array takes two. For
    // type A is access A, the first pass records A, the second finds it already seen, and the walk
    // restarts from base with class AL_CLASS_OTHER.
    while (c == AL_CLASS_ACCESS) {
      AcDeclEntity *designated = nullptr, *designatedBase = nullptr;
      alAccessedType(al, walked, &designated);
      alBaseType(al, designated, &designatedBase);
      if (!designated || !seen.insert(designated).second) {
        walked = base;
        c = AL_CLASS_OTHER;
        break;
      }
      walked = designatedBase ? designatedBase : designated;
      c = classOf(walked);
    }
    int code = 0;
    // Only an array takes an index constraint; every other class is treated as taking
    // discriminants, and one without them is checked against an empty list.
    if (c == AL_CLASS_ARRAY) {
      code = rslvResolveIndexConstraintToType(aggregate, walked);
    } else {
      discriminants = lsCBNew(freeDiscrim);
      if (walked) alDiscriminantsIterate(al, base, exp_CBDiscrimAdd);
      code = rslvResolveDiscrimConstraintToType(aggregate, discriminants);
      lsDestroy(discriminants);
      // The list is destroyed just above, so the shared pointer must not keep its address.
      discriminants = nullptr;
    }
    if (code != 0) {
      // The resolver's pending error becomes the action's code before the operands are released.
      const int taken = exp_RslvErrTake();
      release();
      return taken;
    }
    char *t = rslvTextJoinAggr(aggregate);
    constraintText = t ? t : "";
    memFree(t, "rslvTextJoinAggr");
  }
  const std::string text = std::string("new ") + (name->text ? name->text : "") + " " + constraintText;
  *result = node(rslvCreateExprAllocator(
      memString(text.c_str(), "expAllocNEWSubtype"),
      rslvCreateResolved(base, ASYMHandle{}, ASYMHandle{}, nullptr, nullptr, RSLV_NOT_STATIC, 0.0), region));
  release();
  return exp_ErrSet(0, "");
}
