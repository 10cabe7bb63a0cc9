// Operators as calls of the visible functions of their name (the predefined operators the types
// declare and user-defined ones), with their static values and texts; the short-circuit forms and
// membership tests.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

using Binary = void (*)(RslvExpr *, RslvExpr *, int16_t *, double *, int *);
using Unary = void (*)(RslvExpr *, int16_t *, double *, int *);

ExpNode *node(void *record) { return reinterpret_cast<ExpNode *>(record); }
RslvExpr *expr(ExpNode *n) { return reinterpret_cast<RslvExpr *>(n); }

const char *textOf(const RslvExpr *e) { return e && e->text ? e->text : ""; }

// Prologue: a null operand ends the action (its failure was reported); unresolved simple names get
// their resolution. False when the action is over (the operands released, *code set).
bool prologue(RslvExpr *left, RslvExpr *right, bool binary, int *code) {
  if (!left || (binary && !right)) {
    rslvFreeExpr(left);
    rslvFreeExpr(right);
    *code = exp_ErrSet(0, "");
    return false;
  }
  if (rslvExprResolveUnknown(left) != 0 || (right && rslvExprResolveUnknown(right) != 0)) {
    *code = exp_RslvErrTake();
    rslvFreeExpr(left);
    rslvFreeExpr(right);
    return false;
  }
  return true;
}

void addType(LsList *types, AcDeclEntity *type) {
  auto *cell = static_cast<AcDeclEntity **>(memAlloc(sizeof(AcDeclEntity *), "exp_Operator"));
  *cell = type;
  lsAdd(types, LS_LAST, cell);
}

LsList *typesCopy(LsList *types) {
  LsList *copy = rslv_TypeListNew();
  for (LsElement *e = types ? types->first : nullptr; e; e = e->next) addType(copy, *static_cast<AcDeclEntity **>(e->datum));
  return copy;
}

// The visible declarations of an operator, pruned as the scopes do.
LsList *declarationsOf(ASYMHandle context, const char *op) {
  LsList *matches = nullptr, *uses = nullptr;
  asymLookupCached(context, op, &matches, &uses);
  asymErrClear();
  if (exp_TraceBinaryOps()) asymSymDump(matches);
  asymPruneSupersededViews(matches);
  asymPruneUsedHomos(matches, uses);
  lsDestroy(uses);
  return matches;
}

// The operator's name with one candidate per declaration whose profile takes the arguments (all,
// when check is false); the result types in a parallel list.
RslvName *operatorName(const char *op, ASYMHandle context, uint32_t line, uint16_t column, LsList *declarations,
                       RslvAggr *arguments, bool check) {
  LsList *types = rslv_TypeListNew();
  LsList *candidates = lsCBNew(lsCBFree);
  for (LsElement *e = declarations ? declarations->first : nullptr; e; e = e->next) {
    const ASYMHandle h = *static_cast<const ASYMHandle *>(e->datum);
    if (check && !rslvCheckParams(h, arguments)) continue;
    addType(types, asymSymType(h));
    lsAdd(candidates, LS_LAST, rslvCreateSubprogram(h, asymSymType(h)));
  }
  return rslvCreateNameSubprogram(op, context, line, column, types, candidates);
}

// Later candidates whose profile conforms to an earlier one go, from both lists. allPredefined: set
// when every candidate is predefined.
void removeDuplicates(RslvName *name, bool *allPredefined) {
  auto *candidates = static_cast<LsList *>(name->part1);
  if (allPredefined) *allPredefined = true;
  int32_t i = 1;
  for (LsElement *e = candidates->first; e; e = e->next, i++) {
    const auto *c = static_cast<const RslvSubprogram *>(e->datum);
    if (allPredefined) {
      int16_t origin = 0;
      alDeclOrigin(exp_Store(), c->symbol.declaration, &origin);
      if (origin != AL_ORIGIN_PREDEFINED) *allPredefined = false;
    }
    int32_t j = i + 1;
    for (LsElement *f = e->next; f;) {
      LsElement *next = f->next;
      if (asymProfilesMatch(c->symbol, static_cast<const RslvSubprogram *>(f->datum)->symbol, 0)) {
        lsRemove(candidates, j);
        lsRemove(name->possibleTypes, j);
      } else {
        j++;
      }
      f = next;
    }
  }
}

// The operands' reference lists, taken out of their resolutions (each left an empty list) in
// operand order, so that the call's resolution takes them over instead of copying them: a chain
// A & B & C ... then costs time in proportion to its length, not to its square.
std::vector<LsList *> operandRefsTaken(RslvAggr *arguments) {
  std::vector<LsList *> taken;
  for (LsElement *e = arguments->associations ? arguments->associations->first : nullptr; e; e = e->next) {
    auto *association = static_cast<RslvCmponAsc *>(e->datum);
    auto *operand = association && association->kind == 1 ? static_cast<RslvExpr *>(association->part2) : nullptr;
    RslvResolved *r = operand ? operand->resolution : nullptr;
    if (!r || lsCount(r->references) == 0) continue;
    taken.push_back(r->references);
    r->references = lsCBNew(lsCBFree);
  }
  return taken;
}

// Resolves the call against each candidate in turn; the last one's resolution is kept.
int resolveCall(RslvExpr *call, RslvName *callName, RslvName *opName, RslvAggr *arguments, int16_t kind,
                double value, const char *string) {
  for (LsElement *e = static_cast<LsList *>(opName->part1)->first; e; e = e->next) {
    RslvName *candidate = nullptr;
    if (rslvResolveNameFromCall(opName, static_cast<RslvSubprogram *>(e->datum), &candidate) != 0) {
      rslvFreeName(candidate);
      return exp_RslvErrTake();
    }
    // Only the kept resolution takes the references over; the call is settled then, so nothing
    // resolves its operands again.
    std::vector<LsList *> taken = e->next ? std::vector<LsList *>{} : operandRefsTaken(arguments);
    RslvResolved *resolution = nullptr;
    const int code = rslvResolveParams(candidate, arguments, 0, &resolution);
    rslvFreeName(candidate);
    if (code != 0 || !resolution) {
      rslvFreeResolved(resolution);
      for (LsList *list : taken) lsDestroy(list);  // the call and its operands go on failure
      if (rslvErrCode() == 0) rslv_ErrSet(code ? code : 103, callName->text);
      return exp_RslvErrTake();
    }
    for (LsList *list : taken) {
      lsMoveAll(resolution->references, list);
      lsDestroy(list);
    }
    if (kind != RSLV_NOT_STATIC) {
      resolution->staticKind = kind;
      resolution->staticValue = value;
    }
    memFree(resolution->stringValue, "exp_Operator");
    resolution->stringValue = string ? memString(string, "exp_Operator") : nullptr;
    if (e->next)
      rslvFreeResolved(resolution);
    else
      rslvMakeExprResolved(call, resolution);
  }
  return 0;
}

// "left op right"; an operand text of 501 characters or more is taken over instead.
char *binaryText(RslvExpr *left, const char *op, RslvExpr *right) {
  constexpr size_t kLimit = 500;
  for (RslvExpr *e : {left, right})
    if (e->text && std::strlen(e->text) > kLimit) {
      char *taken = e->text;
      e->text = memString("", "exp_Operator");
      return taken;
    }
  const std::string text = std::string(textOf(left)) + " " + op + " " + textOf(right);
  return memString(text.c_str(), "exp_Operator");
}

// Builds the call of opName on the arguments; resolved when one candidate is left (or several of one
// result type with a class-wide actual).
int makeCall(ASYMHandle context, uint32_t line, uint16_t column, char *text, RslvName *opName, RslvAggr *arguments,
             int16_t kind, double value, const char *string, RslvExpr **out) {
  auto *candidates = static_cast<LsList *>(opName->part1);
  AcDeclEntity *classWide = nullptr;
  const bool resolved = lsCount(candidates) == 1 ||
                        (rslvClassWideOperand(arguments, nullptr, &classWide) && rslvTypesAllMatch(candidates));
  RslvName *callName = rslvCreateNameIdxedCmpon(text, context, line, column, typesCopy(opName->possibleTypes),
                                                opName, arguments);
  memFree(text, "exp_Operator");
  RslvExpr *call = rslvCreateExprName(callName);
  if (resolved) {
    if (const int code = resolveCall(call, callName, opName, arguments, kind, value, string); code != 0) {
      rslvFreeExpr(call);
      return code;
    }
  }
  *out = call;
  return 0;
}

// Two universal operands that no visible operator takes: the value of the root types' operator.
// Standard declares those operators only with its Integer (their "**" takes an Integer), so
// before it, Integer's own range included, a static universal expression finds no candidate. The
// result takes the text and the operands' references over; null (the text released) when an
// operand is not universal or the operator gives no universal or boolean result.
RslvExpr *universalResult(ASYMHandle context, const char *op, RslvExpr *left, RslvExpr *right, char *text,
                          RslvAggr *arguments, int16_t kind, double value) {
  AcDeclEntity *type = rslvExprIsUniversal(left) && rslvExprIsUniversal(right)
                           ? rslvStaticBooleanResult(op, left->resolution, right->resolution)
                           : nullptr;
  if (!type) {
    memFree(text, "exp_Operator");
    return nullptr;
  }
  RslvResolved *resolution = rslvCreateResolved(type, ASYMHandle{}, ASYMHandle{}, nullptr, nullptr, kind, value);
  for (LsList *list : operandRefsTaken(arguments)) {
    lsMoveAll(resolution->references, list);
    lsDestroy(list);
  }
  return rslvCreateExprResolved(text, resolution, context);
}

}  // namespace

int exp_ExprExprBinaryOpExpr(ASYMHandle context, uint32_t line, uint16_t column, const char *op, RslvExpr *left,
                             RslvExpr *right, Binary eval, RslvExpr **out) {
  *out = nullptr;
  for (RslvExpr *e : {left, right})
    if (e->kind == 4) rslvAggrToExpr(e);
  int16_t kind = RSLV_NOT_STATIC;
  double value = 0.0;
  char *string = nullptr;
  const bool resolved = rslvExprIsResolved(left) && rslvExprIsResolved(right);
  if (resolved && eval) {
    int error = 0;
    eval(left, right, &kind, &value, &error);
  } else if (resolved && std::strcmp(op, "&") == 0) {
    string = rslvStaticConcat(left, right);
  }
  const char *lookup = std::strcmp(op, "/=") == 0 ? "=" : op;
  char *text = binaryText(left, op, right);
  RslvAggr *arguments = exp_AggrFromExpr(left);
  exp_AggrExprAdd(arguments, right);
  LsList *declarations = declarationsOf(context, lookup);
  const bool single = lsCount(declarations) == 1;
  RslvName *opName = operatorName(op, context, line, column, declarations, arguments, !single);
  if (lsCount(static_cast<LsList *>(opName->part1)) == 0 && lsCount(declarations) > 1 &&
      (!rslvExprIsResolved(left) || !rslvExprIsResolved(right))) {
    rslvResolveExprStatic(left);
    rslvResolveExprStatic(right);
    rslvErrClear();
    rslvFreeName(opName);
    opName = operatorName(op, context, line, column, declarations, arguments, true);
  }
  lsDestroy(declarations);
  removeDuplicates(opName, nullptr);
  auto *candidates = static_cast<LsList *>(opName->part1);
  if (lsCount(candidates) > 1 && rslvTypesAllMatch(candidates) && rslvHasRootTypeParam(opName))
    rslvPruneRootTypeOps(opName);
  if (lsCount(static_cast<LsList *>(opName->part1)) == 0) {
    memFree(string, "rslvStaticConcat");
    rslvFreeName(opName);
    *out = universalResult(context, lookup, left, right, text, arguments, kind, value);
    rslvFreeAggr(arguments);
    return *out ? 0 : exp_ErrSet(105, op);
  }
  const int code = makeCall(context, line, column, text, opName, arguments, kind, value, string, out);
  memFree(string, "rslvStaticConcat");
  return code;
}

int exp_ExprUnaryOpExpr(ASYMHandle context, uint32_t line, uint16_t column, const char *op, RslvExpr *operand,
                        Unary eval, RslvExpr **out) {
  *out = nullptr;
  const std::string text = std::string(op) + " " + textOf(operand);
  int16_t kind = RSLV_NOT_STATIC;
  double value = 0.0;
  if (rslvExprIsResolved(operand) && eval) {
    int error = 0;
    eval(operand, &kind, &value, &error);
  }
  RslvAggr *arguments = exp_AggrFromExpr(operand);
  LsList *declarations = declarationsOf(context, op);
  const int32_t found = lsCount(declarations);
  RslvName *opName = operatorName(op, context, line, column, declarations, arguments, true);
  lsDestroy(declarations);
  bool allPredefined = true;
  if (found >= 2) removeDuplicates(opName, &allPredefined);
  if ((found < 2 || allPredefined) && rslvExprIsUniversal(operand)) {
    if (AcDeclEntity *type = rslvStaticBooleanResult(op, operand->resolution, nullptr)) {
      *out = rslvCreateExprResolved(memString(text.c_str(), "exp_Operator"),
                                    rslvCreateResolved(type, ASYMHandle{}, ASYMHandle{}, nullptr, nullptr, kind, value),
                                    context);
      rslvFreeName(opName);
      rslvFreeAggr(arguments);
      return 0;
    }
  }
  if (lsCount(static_cast<LsList *>(opName->part1)) == 0) {
    rslvFreeAggr(arguments);
    rslvFreeName(opName);
    return exp_ErrSet(105, op);
  }
  return makeCall(context, line, column, memString(text.c_str(), "exp_Operator"), opName, arguments, kind, value,
                  nullptr, out);
}

namespace {

int binary(ASYMHandle context, uint32_t line, uint16_t column, const char *op, ExpNode *left, ExpNode *right,
           Binary eval, ExpNode **result) {
  *result = nullptr;
  int code = 0;
  if (!prologue(expr(left), expr(right), true, &code)) return code;
  RslvExpr *out = nullptr;
  code = exp_ExprExprBinaryOpExpr(context, line, column, op, expr(left), expr(right), eval, &out);
  *result = node(out);
  return code != 0 ? code : exp_ErrSet(0, "");
}

int unary(ASYMHandle context, uint32_t line, uint16_t column, const char *op, ExpNode *operand, Unary eval,
          ExpNode **result) {
  *result = nullptr;
  int code = 0;
  if (!prologue(expr(operand), nullptr, false, &code)) return code;
  RslvExpr *out = nullptr;
  code = exp_ExprUnaryOpExpr(context, line, column, op, expr(operand), eval, &out);
  *result = node(out);
  return code != 0 ? code : exp_ErrSet(0, "");
}

}  // namespace

int expExprExprANDRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                      ExpNode **result) {
  return binary(region, line, column, "AND", left, right, rslv_StaticAnd, result);
}

int expExprExprORRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                     ExpNode **result) {
  return binary(region, line, column, "OR", left, right, rslv_StaticOr, result);
}

int expExprExprXORRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                      ExpNode **result) {
  return binary(region, line, column, "XOR", left, right, rslv_StaticXor, result);
}

int expRelSimExprRelOpSimExpr(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, const char *op,
                              ExpNode *right, ExpNode **result) {
  return binary(region, line, column, op, left, right, rslvStaticRelationalOp(op), result);
}

int expSimExprBinaryAddOpTerm(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, const char *op,
                              ExpNode *term, ExpNode **result) {
  return binary(region, line, column, op, left, term, std::strcmp(op, "&") == 0 ? nullptr : rslvStaticAddingOp(op),
                result);
}

int expTermTermMulOpFactor(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, const char *op,
                           ExpNode *factor, ExpNode **result) {
  return binary(region, line, column, op, left, factor, rslvStaticMultiplyingOp(op), result);
}

int expFactorPriEXPPri(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                       ExpNode **result) {
  return binary(region, line, column, "**", left, right, rslv_StaticExp, result);
}

int expFactorABSPri(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *primary, ExpNode **result) {
  return unary(region, line, column, "ABS", primary, rslv_StaticAbs, result);
}

int expFactorNOTPri(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *primary, ExpNode **result) {
  return unary(region, line, column, "NOT", primary, rslv_StaticNot, result);
}

int expSimExprUnaryAddOpTerm(ASYMHandle region, uint32_t line, uint16_t column, const char *op, ExpNode *term,
                             ExpNode **result) {
  *result = nullptr;
  RslvExpr *operand = expr(term);
  if (operand && operand->kind == 2) {
    // A literal: -5 is the literal -5, +5 the literal itself.
    if (std::strcmp(op, "-") == 0) {
      if (operand->resolution) operand->resolution->staticValue = -operand->resolution->staticValue;
      const std::string text = std::string(op) + textOf(operand);
      memFree(operand->text, "exp_Operator");
      operand->text = memString(text.c_str(), "exp_Operator");
    }
    *result = term;
    return exp_ErrSet(0, "");
  }
  return unary(region, line, column, op, term, rslvStaticUnaryAddingOp(op), result);
}
