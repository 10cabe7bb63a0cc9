// Short-circuit forms, membership tests, the pass-through actions, primaries, type marks, and the
// aggregates and positional associations that operator calls and parenthesised lists are built of.
#include <string>

#include "ada/library/al_store.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

// The actions pass resolver records around as ExpNode pointers. These casts only change the
// pointer's type and check nothing, so each action must know which record (RslvExpr, RslvName,
// RslvAggr or RslvRng) its argument really is.
ExpNode *node(void *record) { return reinterpret_cast<ExpNode *>(record); }
RslvExpr *expr(ExpNode *n) { return reinterpret_cast<RslvExpr *>(n); }
// A null expression and a null text both read as "". The pointer is borrowed from the expression,
// so it has to be used before that expression is freed.
const char *textOf(const RslvExpr *e) { return e && e->text ? e->text : ""; }

// One operand of a short circuit resolved as a boolean: 103 is ignored, 129 fails with its text.
int booleanOperand(RslvExpr *operand) {
  // An operand that stays unresolved passes here with code 0, because shortCircuit decides
  // afterwards by the types both operands have in common.
  const int code = rslvResolveExprBoolean(operand);
  if (code == 0 || code == RSLV_ERR_UNRESOLVED) {
    rslvErrClear();
    return 0;
  }
  if (code == RSLV_ERR_NOT_BOOLEAN) {
    rslvErrClear();
    return exp_ErrSet(129, textOf(operand));
  }
  return exp_RslvErrTake();
}

// Takes over both operands. Until the new expression exists, each failure frees them and leaves
// *result null; op 1 stands for "and then", 2 for "or else".
int shortCircuit(ExpNode *leftNode, ExpNode *rightNode, int16_t op, ExpNode **result) {
  *result = nullptr;
  RslvExpr *left = expr(leftNode), *right = expr(rightNode);
  // A missing operand is not an error of this action: the one that is present is freed and the
  // code is 0 with a null result.
  if (!left || !right) {
    rslvFreeExpr(left);
    rslvFreeExpr(right);
    return exp_ErrSet(0, "");
  }
  int code = 0;
  if (rslvExprResolveUnknown(left) != 0 || rslvExprResolveUnknown(right) != 0) code = exp_RslvErrTake();
  if (code == 0) code = booleanOperand(left);
  if (code == 0) code = booleanOperand(right);
  if (code != 0) {
    rslvFreeExpr(left);
    rslvFreeExpr(right);
    return code;
  }
  LsList *common = nullptr;
  rslvCommonTypes2(left->context, left->possibleTypes, right->possibleTypes, &common);
  if (lsCount(common) == 0) {
    // The message copies both operand texts, for example "A and then B", so it has to be built
    // before the operands are freed.
    const std::string text = std::string(textOf(left)) + (op == 1 ? " and then " : " or else ") + textOf(right);
    lsDestroy(common);
    rslvFreeExpr(left);
    rslvFreeExpr(right);
    return exp_ErrSet(132, text.c_str());
  }
  // The single common type is read out now because the list goes into the new expression on the
  // next step and is not touched here again.
  const bool one = lsCount(common) == 1;
  AcDeclEntity *type = one ? *static_cast<AcDeclEntity **>(common->first->datum) : nullptr;
  RslvExpr *e = rslvCreateExprShortCircuitOp(left, right, op, common);
  *result = node(e);
  // With several common types the expression stays open, for the context to choose later. If this
  // resolution fails, the caller gets both an error code and the node, since *result is already
  // set.
  if (one && rslvResolveShortCircuitToType(e, type) != 0) return exp_RslvErrTake();
  return exp_ErrSet(0, "");
}

}  // namespace

int exp_ExprExprANDTHENRel(ASYMHandle, uint32_t, uint16_t, ExpNode *left, ExpNode *right, ExpNode **result) {
  return shortCircuit(left, right, 1, result);
}

int exp_ExprExprORELSERel(ASYMHandle, uint32_t, uint16_t, ExpNode *left, ExpNode *right, ExpNode **result) {
  return shortCircuit(left, right, 2, result);
}

// Checks the tested expression against a type name or a pair of bounds, then builds a new resolved
// boolean expression that keeps the test only as text. Both inputs are freed on each path, so the
// caller must not use them again.
int expRelSimExprINRng(ExpNode *expression, int negated, ExpNode *rangeNode, ExpNode **result) {
  *result = nullptr;
  RslvExpr *tested = expr(expression);
  auto *range = reinterpret_cast<RslvRng *>(rangeNode);
  auto release = [&] {
    rslvFreeExpr(tested);
    rslvFreeRng(range);
  };
  if (!tested || !range) {
    release();
    return exp_ErrSet(0, "");
  }
  if (rslvExprResolveUnknown(tested) != 0) {
    const int code = exp_RslvErrTake();
    release();
    return code;
  }
  // Turns a type mismatch into 132 and an unresolved expression into 100, both with the given
  // text; other codes are taken over from the resolver. It must run before release, as the text
  // may belong to the tested expression.
  auto mapped = [&](int code, const char *text) {
    if (code == RSLV_ERR_TYPE || code == RSLV_ERR_UNRESOLVED) {
      rslvErrClear();
      return exp_ErrSet(code == RSLV_ERR_TYPE ? 132 : 100, text);
    }
    return exp_RslvErrTake();
  };
  // Kind 1 is a range given by a name, held in part1. Other kinds carry the low and high bounds in
  // part1 and part2.
  if (range->kind == 1) {
    auto *name = static_cast<RslvName *>(range->part1);
    if (!name || !name->resolution) {
      // The error is set before release because its text belongs to the range.
      const int code = exp_ErrSet(156, range->text);
      release();
      return code;
    }
    if (const int code = rslvResolveExprToType(tested, name->resolution->type); code != 0) {
      const int set = mapped(code, textOf(tested));
      release();
      return set;
    }
  } else {
    auto *low = static_cast<RslvExpr *>(range->part1), *high = static_cast<RslvExpr *>(range->part2);
    LsList *common = nullptr;
    rslvCommonTypes3(tested->context, tested->possibleTypes, low ? low->possibleTypes : nullptr,
                     high ? high->possibleTypes : nullptr, &common);
    // With several candidates, each operand is first resolved by itself, low, high, then tested,
    // and the common types are computed again. If one of the three fails, the old list stays,
    // still with more than one entry, and the test below reports 100.
    if (lsCount(common) > 1 && rslvResolveExpr(low) == 0 && rslvResolveExpr(high) == 0 &&
        rslvResolveExpr(tested) == 0) {
      lsDestroy(common);
      common = nullptr;
      rslvCommonTypes3(tested->context, tested->possibleTypes, low->possibleTypes, high->possibleTypes, &common);
    }
    // Failures of the trial resolutions above do not count by themselves; only the number of
    // common types decides.
    rslvErrClear();
    const int32_t n = lsCount(common);
    // Exactly one type must remain: none gives 132, several give 100. The message joins the three
    // texts, as in "X - 1 - 5".
    if (n != 1) {
      const std::string text = std::string(textOf(tested)) + " - " + textOf(low) + " - " + textOf(high);
      lsDestroy(common);
      const int code = exp_ErrSet(n == 0 ? 132 : 100, text.c_str());
      release();
      return code;
    }
    // The type pointer is copied out of the first cell before the list that holds the cell is
    // destroyed.
    AcDeclEntity *type = *static_cast<AcDeclEntity **>(common->first->datum);
    lsDestroy(common);
    // All three expressions are fixed to the common type, and the first failure ends the action.
    for (RslvExpr *e : {tested, low, high})
      if (const int code = rslvResolveExprToType(e, type); code != 0) {
        const int set = mapped(code, "");
        release();
        return set;
      }
  }
  // The result's type is the predefined boolean. Without it the action fails with 115 (no standard
  // package), 141 (no boolean in it) or 187.
  ASYMHandle boolean{};
  if (const int code = asymLookupBoolean(&boolean); code != 0) {
    asymErrClear();
    release();
    return exp_ErrSet(code == ASYM_ERR_NO_STANDARD ? 115 : code == ASYM_ERR_NO_BOOLEAN ? 141 : 187, "");
  }
  AcDeclEntity *type = nullptr;
  if (alDeclType(exp_Store(), boolean.declaration, &type) != 0) {
    release();
    return exp_ErrSet(187, "");
  }
  // With negated set, tested text "X" and range text "1 .. 5", this gives "X not in range 1 .. 5".
  const std::string text = std::string(textOf(tested)) + (negated ? " not" : "") + " in range " +
                           (range->text ? range->text : "");
  *result = node(rslvCreateExprResolved(
      memString(text.c_str(), "expRelSimExprINRng"),
      rslvCreateResolved(type, ASYMHandle{}, ASYMHandle{}, nullptr, nullptr, RSLV_NOT_STATIC, 0.0), tested->context));
  // Release comes last because the new expression is built from the tested expression's context
  // and from both texts.
  release();
  return exp_ErrSet(0, "");
}

// Hands the same node on without a copy, so ownership moves with the pointer. It also resets the
// action's error state to 0.
int expExprPass(ExpNode *relation, ExpNode **result) {
  *result = relation;
  return exp_ErrSet(0, "");
}
int expRelSimExpr(ExpNode *expression, ExpNode **result) { return expExprPass(expression, result); }
int expSimExprTerm(ExpNode *term, ExpNode **result) { return expExprPass(term, result); }
int expTermPass(ExpNode *factor, ExpNode **result) { return expExprPass(factor, result); }
int expFactorPri(ExpNode *primary, ExpNode **result) { return expExprPass(primary, result); }

// The type, kind and value start with presets (null, 3, 0.0), which reach the new expression
// wherever exp_NumericLiteral leaves them unchanged.
int expPriNumericLiteral(ASYMHandle region, const char *text, ExpNode **result) {
  AcDeclEntity *type = nullptr;
  int16_t kind = 3;
  double value = 0.0;
  exp_NumericLiteral(text, &type, &kind, &value);
  *result = node(rslvCreateExprNumericLiteral(text, type, kind, value, region));
  return exp_ErrSet(0, "");
}

int expPriNULL(ASYMHandle region, const char *text, ExpNode **result) {
  *result = node(rslvCreateExprNULL(text, region));
  return exp_ErrSet(0, "");
}

// Attribute evaluation has to come before rslvCreateExprName, which wraps the name as it stands by
// then. A null name gives a null expression and code 0.
int expPriName(ExpNode *name, ExpNode **result) {
  *result = nullptr;
  // An attribute without arguments has its value here.
  if (const int code = exp_AttrNameEvaluate(reinterpret_cast<RslvName *>(name), false); code != 0) return code;
  *result = name ? node(rslvCreateExprName(reinterpret_cast<RslvName *>(name))) : nullptr;
  return exp_ErrSet(0, "");
}

// Takes over the aggregate and ends in one of three ways: an empty one is freed and gives null, a
// single positional element is unwrapped to its expression, and the rest becomes an aggregate
// expression.
int expPriAggr(ASYMHandle region, ExpNode *aggregateNode, ExpNode **result) {
  *result = nullptr;
  auto *aggregate = reinterpret_cast<RslvAggr *>(aggregateNode);
  if (!aggregate) return exp_ErrSet(0, "");
  LsList *associations = aggregate->associations;
  // An ancestor alone is enough to keep the aggregate, even without associations.
  if (!aggregate->ancestor && lsCount(associations) == 0) {
    rslvFreeAggr(aggregate);
    return exp_ErrSet(0, "");
  }
  // A sole association of kind 1 without choices in part1 is positional: (X) qualifies, while (A
  // => X) has choices and stays an aggregate.
  auto *only = lsCount(associations) == 1 ? static_cast<RslvCmponAsc *>(associations->first->datum) : nullptr;
  if (!aggregate->ancestor && only && only->kind == 1 && !only->part1) {
    // A parenthesised expression: the expression itself, its text in parentheses.
    auto *e = static_cast<RslvExpr *>(only->part2);
    // The text is joined while the association still holds its expression, so (X) yields "(X)".
    char *text = rslvTextJoinAggr(aggregate);
    // The expression is detached first; otherwise freeing the aggregate would free it too.
    only->part2 = nullptr;
    rslvFreeAggr(aggregate);
    if (e) {
      memFree(e->text, "expPriAggr");
      e->text = text;
    } else {
      // Without an expression to own it, the joined text has to be freed here.
      memFree(text, "rslvTextJoinAggr");
    }
    *result = node(e);
    return exp_ErrSet(0, "");
  }
  *result = node(rslvCreateExprAggr(aggregate, region));
  return exp_ErrSet(0, "");
}

// Lets an expression through only after its unknown parts resolve. On failure it is freed and
// *result stays null; a null expression passes with code 0.
int expPriExpr(ExpNode *expression, ExpNode **result) {
  *result = nullptr;
  if (expression && rslvExprResolveUnknown(expr(expression)) != 0) {
    rslvFreeExpr(expr(expression));
    return exp_RslvErrTake();
  }
  *result = expression;
  return exp_ErrSet(0, "");
}

// Here the expression must already carry a resolution: one without is freed and reported as 187,
// and nothing is resolved on the spot.
int expPriResolvedExpr(ExpNode *expression, ExpNode **result) {
  *result = nullptr;
  if (!expression) return exp_ErrSet(0, "");
  if (!expr(expression)->resolution) {
    rslvFreeExpr(expr(expression));
    return exp_ErrSet(187, "");
  }
  *result = expression;
  return exp_ErrSet(0, "");
}

// Gives back a name that resolves to a type even when the mark is missing or wrong, so the caller
// can go on with *result despite code 105 or 117. Only the 187 path leaves *result null.
int expTyMkResolve(ExpNode *nameNode, ExpNode **result) {
  *result = nullptr;
  exp_ErrSet(0, "");
  auto *name = reinterpret_cast<RslvName *>(nameNode);
  ALDatabase *al = exp_Store();
  if (!name) {
    // A missing mark becomes a nameless reference to the undefined type, at position 0, 0 and
    // without an error.
    ASYMHandle undefined{};
    asymLookupUndefinedType(&undefined);
    AcDeclEntity *type = nullptr;
    alDeclType(al, undefined.declaration, &type);
    *result = node(rslvCreateNameResolved("", ASYMHandle{}, 0, 0,
                                          rslvCreateResolved(type ? type : undefined.declaration, undefined,
                                                             ASYMHandle{}, nullptr, nullptr, RSLV_NOT_STATIC, 0.0)));
    return 0;
  }
  // A name without a resolution gives 105, one that denotes something other than a type 117. The
  // code is kept and returned after the repair below.
  int code = 0;
  if (!name->resolution)
    code = exp_ErrSet(105, name->text);
  else if (!rslvResolvedIsType(name->resolution))
    code = exp_ErrSet(117, name->text);
  if (code != 0) {
    // The analysis goes on with a placeholder of that name.
    ASYMHandle unknown{};
    decUnknownEntity(name->context, ASYMHandle{}, memString(name->text ? name->text : "", "decUnknownEntity"),
                     &unknown);
    AcDeclEntity *type = nullptr;
    if (alDeclType(al, unknown.declaration, &type) != 0) {
      rslvFreeName(name);
      return exp_ErrSet(187, "");
    }
    // The name is changed in place, so the caller gets the node it passed in, now resolved to the
    // placeholder's type.
    rslvMakeNameResolved(name, rslvCreateResolved(type, unknown, ASYMHandle{}, nullptr, nullptr, RSLV_NOT_STATIC, 0.0));
  }
  *result = nameNode;
  return code;
}

RslvAggr *exp_AggrCreate(RslvExpr *ancestor) { return rslvCreateAggr(ancestor, nullptr); }

// Appends at the end, so positional associations keep their order. A null aggregate or association
// is ignored.
void exp_AggrCmponAscAdd(RslvAggr *aggregate, void *association) {
  if (aggregate && association) lsAdd(aggregate->associations, LS_LAST, association);
}

// Wraps a single operand as a one-element list; a null expression gives an empty aggregate.
RslvAggr *exp_AggrFromExpr(RslvExpr *expression) {
  RslvAggr *aggregate = exp_AggrCreate(nullptr);
  exp_AggrExprAdd(aggregate, expression);
  return aggregate;
}

void exp_AggrExprAdd(RslvAggr *aggregate, RslvExpr *expression) {
  // Null choices make the association positional, the form that expPriAggr and expAggrCreate look
  // for.
  if (expression) exp_AggrCmponAscAdd(aggregate, rslvCreateCmponAscChoiceExpr(nullptr, expression));
}

// Takes over the choices and the expression. Without an expression the result is null with code 0,
// and expAggrCreate gives up the whole aggregate when it meets such a null association.
int expCmponAscChoiceExpr(LsList *choices, ExpNode *expression, ExpNode **result) {
  *result = nullptr;
  if (!expression) {
    lsDestroy(choices);
    return exp_ErrSet(0, "");
  }
  if (rslvExprResolveUnknown(expr(expression)) != 0) {
    lsDestroy(choices);
    rslvFreeExpr(expr(expression));
    return exp_RslvErrTake();
  }
  *result = node(rslvCreateCmponAscChoiceExpr(choices, expr(expression)));
  return exp_ErrSet(0, "");
}

int expAggrCreate(ExpNode *ancestorNode, LsList *associations, ExpNode **result) {
  *result = nullptr;
  RslvExpr *ancestor = expr(ancestorNode);
  // The list container stays the caller's; what it holds is the action's.
  auto emptied = [&] {
    while (lsCount(associations) > 0) lsCBRemove(associations, LS_FIRST, nullptr);
  };
  // One null association drops the whole aggregate: the ancestor and the other associations are
  // freed, and the result is null with code 0.
  for (LsElement *e = associations ? associations->first : nullptr; e; e = e->next)
    if (!e->datum) {
      rslvFreeExpr(ancestor);
      for (LsElement *f = associations->first; f; f = f->next) rslvFreeCmponAsc(static_cast<RslvCmponAsc *>(f->datum));
      emptied();
      return exp_ErrSet(0, "");
    }
  // ((X)): the inner aggregate of (X), its element's text in parentheses.
  auto *only = !ancestor && lsCount(associations) == 1 ? static_cast<RslvCmponAsc *>(associations->first->datum)
                                                        : nullptr;
  auto *inner = only && only->kind == 1 && !only->part1 ? static_cast<RslvExpr *>(only->part2) : nullptr;
  // An expression of kind 4 keeps its aggregate in operand.
  auto *innerAggr = inner && inner->kind == 4 ? static_cast<RslvAggr *>(inner->operand) : nullptr;
  auto *innerOnly = innerAggr && lsCount(innerAggr->associations) == 1
                        ? static_cast<RslvCmponAsc *>(innerAggr->associations->first->datum)
                        : nullptr;
  if (innerOnly && innerOnly->kind == 1 && !innerOnly->part1) {
    // The inner aggregate becomes the result, so it is detached before freeing the outer
    // association would take it along.
    inner->operand = nullptr;
    if (auto *element = static_cast<RslvExpr *>(innerOnly->part2)) {
      // The new text is copied from the old one, so it must be built before that is freed.
      const std::string text = std::string("(") + textOf(element) + ")";
      memFree(element->text, "expAggrCreate");
      element->text = memString(text.c_str(), "expAggrCreate");
      // The association reads as its expression does.
      memFree(innerOnly->text, "expAggrCreate");
      innerOnly->text = memString(text.c_str(), "expAggrCreate");
    }
    rslvFreeCmponAsc(only);
    emptied();
    *result = node(innerAggr);
    return exp_ErrSet(0, "");
  }
  RslvAggr *aggregate = exp_AggrCreate(ancestor);
  for (LsElement *e = associations ? associations->first : nullptr; e; e = e->next)
    exp_AggrCmponAscAdd(aggregate, e->datum);
  // The associations now belong to the aggregate. Removing the cells without a callback leaves
  // them intact and hands the caller back an empty list.
  emptied();
  *result = node(aggregate);
  return exp_ErrSet(0, "");
}
