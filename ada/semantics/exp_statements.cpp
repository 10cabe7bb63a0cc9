// The grammar actions of statements: each hands its names and expressions to the statement
// semantics (stmt), which checks them and adds the statement's flow-graph node, and turns stmt's
// codes into exp codes; conditions are resolved as boolean before their statement sees them.
#include "ada/library/ac_references.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "ada/semantics/stmt.h"
#include "base/mem.h"

namespace {

// These casts check nothing: the grammar must pass the node kind that the action expects.
RslvExpr *E(ExpNode *n) { return reinterpret_cast<RslvExpr *>(n); }
RslvName *N(ExpNode *n) { return reinterpret_cast<RslvName *>(n); }
// Null for a missing name, which is how an exit without a loop name reaches stmt.
const char *nameText(ExpNode *n) { return n ? N(n)->text : nullptr; }

// The stmt code as the action's: a condition stmt could not resolve is 100 with its text.
int taken(int code) { return code == 0 ? exp_ErrSet(0, "") : exp_StmtErrTake(); }

// The action's end: the name or expression it was handed released, stmt's code taken over.
int nameDone(int code, ExpNode *name) {
  // The stmt call is written as the argument for code, so it has finished with the name before the
  // name is released here. exprDone relies on the same order.
  rslvFreeName(N(name));
  return taken(code);
}
int exprDone(int code, ExpNode *expression) {
  rslvFreeExpr(E(expression));
  return taken(code);
}

// Structural nodes cannot fail but for the model behind them.
void structural(int code) {
  // stmt's own error is dropped, as the action reports only success or 187.
  stmtErrClear();
  exp_ErrSet(code == 0 ? 0 : 187, "");
}

// An unresolved simple name as an assignment's target: a placeholder entity used from the name's
// context, so that the target is still set.
int targetPlaceholder(RslvName *name) {
  // On success the name is resolved in place and keeps belonging to the caller. On failure it is
  // left unresolved and the caller releases it.
  ASYMHandle entity{};
  decUnknownEntity(name->context, ASYMHandle{}, memString(name->text, "expStmtAssignment"), &entity);
  AcDeclRef *reference = nullptr;
  decRefAdd(name->context, entity.declaration, name->line, name->column, 3, &reference);
  AcDeclEntity *type = nullptr;
  if (alDeclType(exp_Store(), entity.declaration, &type) != 0) return exp_ErrSet(187, "");
  rslvMakeNameResolved(name,
                       rslvCreateResolved(type, entity, ASYMHandle{}, nullptr, reference, RSLV_NOT_STATIC, 0.0));
  return 0;
}

}  // namespace

// On success the expression passes to *result, or is released when no result is wanted. On an
// error it is released here and *result stays null. A missing expression is success with a null
// result.
int expCondition(ExpNode *expression, ExpNode **result) {
  if (result) *result = nullptr;
  if (!expression) return exp_ErrSet(0, "");
  switch (rslvResolveExprBoolean(E(expression))) {
    case 0:
      break;
    case RSLV_ERR_UNRESOLVED:
      rslvErrClear();  // accepted as it stands: its statement tries again
      break;
    case RSLV_ERR_NOT_BOOLEAN: {
      rslvErrClear();
      // The error takes the expression's text, so it is set before the release.
      const int code = exp_ErrSet(129, E(expression)->text);
      rslvFreeExpr(E(expression));
      return code;
    }
    default: {
      const int code = exp_RslvErrTake();
      rslvFreeExpr(E(expression));
      return code;
    }
  }
  if (result)
    *result = expression;
  else
    rslvFreeExpr(E(expression));
  return exp_ErrSet(0, "");
}

void expStmtPassive(ASYMHandle region, const char *labels, uint32_t, uint16_t, uint32_t, uint16_t) {
  // A null statement without labels adds no node and leaves the error state untouched.
  if (labels && *labels) structural(stmtPassive(region.declaration, labels));
}

int expStmtAssignment(ASYMHandle region, const char *labels, ExpNode *name, ExpNode *expression, uint32_t,
                      uint16_t) {
  // stmtAssignment takes no labels, so they get a passive statement of their own first. It stays
  // in place even if the assignment then fails.
  if (labels && *labels) stmtPassive(region.declaration, labels);
  if (!name) {
    rslvFreeExpr(E(expression));
    return exp_ErrSet(0, "");
  }
  RslvName *target = N(name);
  // A kind 7 name with no resolution is given a placeholder entity before the assignment is built.
  if (target->kind == 7 && !target->resolution) {
    if (const int code = targetPlaceholder(target); code != 0) {
      rslvFreeName(target);
      rslvFreeExpr(E(expression));
      return code;
    }
  }
  if (expression && rslvExprResolveUnknown(E(expression)) != 0) {
    rslvFreeName(target);
    rslvFreeExpr(E(expression));
    return exp_RslvErrTake();
  }
  // From here the target belongs to left and is released through it; releasing target as well
  // would free it twice.
  RslvExpr *left = rslvCreateExprName(target), *right = E(expression);
  int code = stmtAssignment(left, right);
  // Code 102 earns one second try, after both sides have been resolved on their own. If the left
  // side does not resolve, the right is not attempted and 102 stands. The resolver's error is
  // cleared either way, since stmt's code is the one reported.
  if (code == 102) {
    const bool resolvable = rslvResolveExpr(left) == 0 && rslvResolveExpr(right) == 0;
    rslvErrClear();
    if (resolvable) code = stmtAssignment(left, right);
  }
  rslvFreeExpr(left);
  rslvFreeExpr(right);
  return taken(code);
}

int expStmtProcCall(ASYMHandle region, const char *labels, ExpNode *name, uint32_t, uint16_t) {
  return nameDone(stmtProcCall(region.declaration, labels, N(name)), name);
}

// The expression is only released: no statement is added and no error is set.
void expStmtExprOnly(ASYMHandle, const char *, ExpNode *expression) { rslvFreeExpr(E(expression)); }

void expStmtKeywordExpr(ASYMHandle, const char *, ExpNode *expression, uint32_t, uint16_t) {
  rslvFreeExpr(E(expression));
}

int expStmtIf(ASYMHandle region, const char *labels, ExpNode *condition, uint32_t, uint16_t, uint32_t, uint16_t) {
  return exprDone(stmtIf(region.declaration, labels, E(condition)), condition);
}

int expStmtElsif(ASYMHandle region, ExpNode *condition, uint32_t, uint16_t, uint32_t, uint16_t) {
  return exprDone(stmtElsif(region.declaration, E(condition)), condition);
}

void expStmtElse(ASYMHandle region, uint32_t, uint16_t) { structural(stmtElse(region.declaration)); }

void expStmtIfEnd(ASYMHandle region, uint32_t, uint16_t, uint32_t, uint16_t) {
  structural(stmtIfEnd(region.declaration));
}

// The record made here links the parts of one case statement: the caller passes it to
// expStmtCaseWhen and expStmtCaseEnd, and expStmtCaseRelease frees it.
int expStmtCASE(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t, uint16_t, uint32_t, uint16_t,
                void **caseStatement) {
  if (caseStatement) *caseStatement = nullptr;
  StmtCaseRecord *record = nullptr;
  const int code = stmtCASE(region.declaration, labels, E(expression), &record);
  rslvFreeExpr(E(expression));
  // The record goes to the caller even when code reports an error, so the caller has to release it
  // in that case too. With nowhere to put it, it is freed here.
  if (caseStatement)
    *caseStatement = record;
  else
    stmt_FreeCase(record);
  return taken(code);
}

// Takes over the choices and destroys them, but leaves the record alone for the alternatives that
// follow.
int expStmtCaseWhen(ASYMHandle region, void *caseStatement, LsList *choices, uint32_t, uint16_t, uint32_t,
                    uint16_t) {
  const int code = stmtCaseWhen(region.declaration, static_cast<StmtCaseRecord *>(caseStatement), choices);
  lsDestroy(choices);
  return taken(code);
}

void expStmtCaseRelease(void *caseStatement) { stmt_FreeCase(static_cast<StmtCaseRecord *>(caseStatement)); }

void expStmtCaseEnd(ASYMHandle region, void *caseStatement, uint32_t, uint16_t, uint32_t, uint16_t) {
  structural(stmtCaseEnd(region.declaration, static_cast<StmtCaseRecord *>(caseStatement)));
}

void expStmtLoopEnd(ASYMHandle region, uint32_t, uint16_t, uint32_t, uint16_t) {
  structural(stmtLoopEnd(region.declaration));
}

int expStmtExit(ASYMHandle region, const char *labels, ExpNode *loopName, uint32_t, uint16_t, uint32_t, uint16_t) {
  return nameDone(stmtExit(region.declaration, labels, nameText(loopName)), loopName);
}

int expStmtExitWhen(ASYMHandle region, const char *labels, ExpNode *loopName, ExpNode *condition, uint32_t,
                    uint16_t, uint32_t, uint16_t) {
  // Two nodes are released here, so neither nameDone nor exprDone fits; both must outlive the stmt
  // call, which reads the loop name's text and the condition.
  const int code = stmtExitWhen(region.declaration, labels, nameText(loopName), E(condition));
  rslvFreeExpr(E(condition));
  rslvFreeName(N(loopName));
  return taken(code);
}

int expStmtGoto(ASYMHandle region, const char *labels, ExpNode *label, uint32_t, uint16_t, uint32_t, uint16_t) {
  return nameDone(stmtGoto(region.declaration, labels, nameText(label)), label);
}

int expStmtReturn(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t, uint16_t, uint32_t,
                  uint16_t) {
  // stmtReturn is given the whole region handle, where the other statements pass only its
  // declaration.
  return exprDone(stmtReturn(region, labels, E(expression)), expression);
}

int expStmtRaise(ASYMHandle region, const char *labels, ExpNode *name, uint32_t line, uint16_t column, uint32_t,
                 uint16_t) {
  // A named raise ends here; the search for a handler below is only for a raise without a name.
  if (name) {
    const int code = stmtRaise(region.declaration, labels, N(name));
    rslvFreeName(N(name));
    return taken(code);
  }
  // A re-raise raises again what the nearest enclosing handler handles.
  ALDatabase *store = exp_Store();
  // The climb starts at the region itself, so a raise directly in a handler finds it in no steps,
  // and one in a block declared in that handler finds it in one. The depth limit ends the walk
  // should the parent links ever form a cycle.
  AcDeclEntity *d = region.declaration;
  for (int depth = 0; d && depth < 10000 && !alIsExceptionHandler(store, d); depth++)
    if (alDeclParent(store, d, &d) != 0) d = nullptr;
  // Tested again because the loop can also stop at the depth limit, with d not a handler. The
  // re-raise statement is added whether or not a handler was found.
  if (d && alIsExceptionHandler(store, d)) acRaiseImplicit(store, d, line, column);
  return taken(stmtReraise(region.declaration, labels));
}

int expStmtRequeue(ASYMHandle region, const char *labels, ExpNode *name, uint32_t, uint16_t, uint32_t, uint16_t) {
  return nameDone(stmtRequeue(region.declaration, labels, N(name)), name);
}

int expStmtDelay(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t, uint16_t, uint32_t,
                 uint16_t) {
  return exprDone(stmtDelay(region.declaration, labels, E(expression)), expression);
}

// Owns the list of names and destroys it once stmt has used it, whatever the code.
int expStmtAbort(ASYMHandle region, const char *labels, LsList *names, uint32_t, uint16_t, uint32_t, uint16_t) {
  const int code = stmtAbort(region.declaration, labels, names);
  lsDestroy(names);
  return taken(code);
}

int expStmtBlockBegin(ASYMHandle region, const char *labels, uint32_t, uint16_t) {
  // The lookup cache is emptied before the block starts, so that lookups inside it do not rest on
  // results kept from before.
  asymLookupCacheReset();
  // The result is not looked at, so the start of a block is always reported as a success.
  stmtBlockBegin(region.declaration, labels);
  return exp_ErrSet(0, "");
}

// Unlike the structural actions, this one and expStmtBlockEnd pass stmt's own error on instead of
// reducing it to 187.
int expStmtBodyEnd(ASYMHandle region) { return taken(stmtBodyEnd(region.declaration)); }

int expStmtBlockEnd(ASYMHandle region) { return taken(stmtBlockEnd(region.declaration)); }

void expStmtSelect(ASYMHandle region, const char *labels, uint32_t, uint16_t) {
  structural(stmtSelect(region.declaration, labels));
}

// The guard is the one part of a select statement here that carries an expression, so it alone can
// report an error of its own; the other select actions give 0 or 187.
int expStmtSelectGuard(ASYMHandle region, ExpNode *condition, uint32_t, uint16_t, uint32_t, uint16_t) {
  return exprDone(stmtSelectGuard(region.declaration, E(condition)), condition);
}

void expStmtSelectOr(ASYMHandle region, uint32_t, uint16_t) { structural(stmtSelectOr(region.declaration)); }

void expStmtSelectElse(ASYMHandle region, uint32_t, uint16_t) { structural(stmtSelectElse(region.declaration)); }

void expStmtSelectThenAbort(ASYMHandle region, uint32_t, uint16_t, uint32_t, uint16_t) {
  structural(stmtSelectThenAbort(region.declaration));
}

void expStmtSelectEnd(ASYMHandle region, uint32_t, uint16_t, uint32_t, uint16_t) {
  structural(stmtSelectEnd(region.declaration));
}

// Returns nothing, so a failure shows only as code 187 in the recorded error.
void expStmtTerminate(ASYMHandle region, const char *labels, uint32_t, uint16_t, uint32_t, uint16_t) {
  structural(stmtTerminate(region.declaration, labels));
}
