// Not analysed yet: the actions of statements, tasks, protected units and entries (see exp_pending.h).
#include "ada/semantics/exp_pending.h"

using exp_pending::expRefFree;
using exp_pending::expNameDrop;
using exp_pending::expExprDrop;
using exp_pending::expDiscreteRangeDrop;

// Ends the life of the operands that statements, tasks, protected units and entries receive from
// the parser, without recording any statement. Expressions, names, discrete ranges, string
// references and lists each go to the release call for their kind, and handles or nodes asked for
// come back empty or null. Region handles, texts and line and column values are not read, so these
// actions keep no state between the start and the end of a compound statement. Actions that answer
// a code answer 0.
int expCondition(ExpNode *expression, ExpNode **result) {
  expExprDrop(expression);
  if (result) *result = {};
  return 0;
}

void expStmtLabel(ASYMHandle, const char *, uint32_t, uint16_t) {}

void expStmtPassive(ASYMHandle, const char *, uint32_t, uint16_t, uint32_t, uint16_t) {}

// Both sides of the assignment are given up here, so the parser must not use either node
// afterwards.
int expStmtAssignment(ASYMHandle, const char *, ExpNode *name, ExpNode *expression, uint32_t, uint16_t) {
  expExprDrop(expression);
  expNameDrop(name);
  return 0;
}

int expStmtProcCall(ASYMHandle, const char *, ExpNode *name, uint32_t, uint16_t) {
  expNameDrop(name);
  return 0;
}

void expStmtExprOnly(ASYMHandle, const char *, ExpNode *expression) {
  expExprDrop(expression);}

void expStmtKeywordExpr(ASYMHandle, const char *, ExpNode *expression, uint32_t, uint16_t) {
  expExprDrop(expression);}

// Only the condition is owned by this step; expStmtElse and expStmtIfEnd receive no nodes and have
// nothing to release.
int expStmtIf(ASYMHandle, const char *, ExpNode *condition, uint32_t, uint16_t, uint32_t, uint16_t) {
  expExprDrop(condition);
  return 0;
}

int expStmtElsif(ASYMHandle, ExpNode *condition, uint32_t, uint16_t, uint32_t, uint16_t) {
  expExprDrop(condition);
  return 0;
}

void expStmtElse(ASYMHandle, uint32_t, uint16_t) {}

void expStmtIfEnd(ASYMHandle, uint32_t, uint16_t, uint32_t, uint16_t) {}

int expStmtCASE(ASYMHandle, const char *, ExpNode *expression, uint32_t, uint16_t, uint32_t, uint16_t, void **caseStatement) {
  expExprDrop(expression);
  // The null written here is what a caller passes on to expStmtCaseWhen and expStmtCaseEnd, and
  // neither of them reads that pointer.
  if (caseStatement) *caseStatement = {};
  return 0;
}

int expStmtCaseWhen(ASYMHandle, void *, LsList *choices, uint32_t, uint16_t, uint32_t, uint16_t) {
  // The choice list is separate for every alternative, so it is destroyed here and not at the end
  // of the case statement.
  lsDestroy(choices);
  return 0;
}

void expStmtCaseEnd(ASYMHandle, void *, uint32_t, uint16_t, uint32_t, uint16_t) {}

int expStmtLoopId(ASYMHandle, const char *, const char *, uint32_t, uint16_t, uint32_t, uint16_t, ASYMHandle *loop) {
  // The loop's handle is empty, which the later loop actions accept because they do not read their
  // region.
  if (loop) *loop = {};
  return 0;
}

// The iteration scheme needs no release: expIterSchemeWhile and expIterSchemeFor have already
// released their operand and handed out null.
void expStmtLoop(ASYMHandle, const char *, const char *, uint32_t, uint16_t, ExpNode *, uint32_t, uint16_t) {}

void expStmtLoopEnd(ASYMHandle, uint32_t, uint16_t, uint32_t, uint16_t) {}

int expEndLoopContext(ASYMHandle, ExpNode *name) {
  expNameDrop(name);
  return 0;
}

int expIterSchemeWhile(uint32_t, uint16_t, ExpNode *condition, ExpNode **result) {
  expExprDrop(condition);
  if (result) *result = {};
  return 0;
}

int expIterSchemeFor(ASYMHandle, uint32_t, uint16_t, const char *, uint32_t, uint16_t, int, ExpNode *range,
                     ExpNode **result) {
  // The range of a for loop is a discrete range and needs the helper for that kind, the same one
  // that expEntryFamilyDscrRng uses.
  expDiscreteRangeDrop(range);
  if (result) *result = {};
  return 0;
}

int expStmtExit(ASYMHandle, const char *, ExpNode *loopName, uint32_t, uint16_t, uint32_t, uint16_t) {
  expNameDrop(loopName);
  return 0;
}

// Unlike expStmtExit this form owns two nodes, the condition and the loop name, and gives up both.
int expStmtExitWhen(ASYMHandle, const char *, ExpNode *loopName, ExpNode *condition, uint32_t, uint16_t, uint32_t, uint16_t) {
  expExprDrop(condition);
  expNameDrop(loopName);
  return 0;
}

int expStmtGoto(ASYMHandle, const char *, ExpNode *label, uint32_t, uint16_t, uint32_t, uint16_t) {
  expNameDrop(label);
  return 0;
}

int expStmtReturn(ASYMHandle, const char *, ExpNode *expression, uint32_t, uint16_t, uint32_t, uint16_t) {
  expExprDrop(expression);
  return 0;
}

int expStmtRaise(ASYMHandle, const char *, ExpNode *name, uint32_t, uint16_t, uint32_t, uint16_t) {
  expNameDrop(name);
  return 0;
}

int expStmtRequeue(ASYMHandle, const char *, ExpNode *name, uint32_t, uint16_t, uint32_t, uint16_t) {
  expNameDrop(name);
  return 0;
}

int expStmtDelay(ASYMHandle, const char *, ExpNode *expression, uint32_t, uint16_t, uint32_t, uint16_t) {
  expExprDrop(expression);
  return 0;
}

// The names arrive as one list, so a single lsDestroy replaces the expNameDrop that the
// single-name statements use.
int expStmtAbort(ASYMHandle, const char *, LsList *names, uint32_t, uint16_t, uint32_t, uint16_t) {
  lsDestroy(names);
  return 0;
}

int expStmtBlockId(ASYMHandle, const char *, const char *, uint32_t, uint16_t, uint32_t, uint16_t, ASYMHandle *block) {
  // An unnamed or named block is treated alike: its texts are not read and the handle comes back
  // empty.
  if (block) *block = {};
  return 0;
}

int expStmtBlockBegin(ASYMHandle, const char *, uint32_t, uint16_t) { return 0; }

int expStmtBlockEnd(ASYMHandle) { return 0; }

int expStmtAccept(ASYMHandle, const char *, const char *, uint32_t, uint16_t, uint32_t, uint16_t, ASYMHandle *accept) {
  if (accept) *accept = {};
  return 0;
}

int expStmtAcceptDo(ASYMHandle, const char *, int) { return 0; }

int expStmtAcceptProfile(ASYMHandle, const char *, int, uint32_t, uint16_t) { return 0; }

void expStmtSelect(ASYMHandle, const char *, uint32_t, uint16_t) {}

// The guard's condition is the only node among the select actions; the other select steps get just
// positions and texts.
int expStmtSelectGuard(ASYMHandle, ExpNode *condition, uint32_t, uint16_t, uint32_t, uint16_t) {
  expExprDrop(condition);
  return 0;
}

void expStmtSelectOr(ASYMHandle, uint32_t, uint16_t) {}

void expStmtSelectElse(ASYMHandle, uint32_t, uint16_t) {}

void expStmtSelectThenAbort(ASYMHandle, uint32_t, uint16_t, uint32_t, uint16_t) {}

void expStmtSelectEnd(ASYMHandle, uint32_t, uint16_t, uint32_t, uint16_t) {}

void expStmtTerminate(ASYMHandle, const char *, uint32_t, uint16_t, uint32_t, uint16_t) {}

int expStmtExcptHandler(ASYMHandle, uint32_t, uint16_t, ExpStringRef *choiceParameter, LsList *choices,
                        ASYMHandle *handler) {
  // The choice parameter is a string reference, not a name node, so it goes to expRefFree; the
  // choices are a list and go to lsDestroy.
  expRefFree(choiceParameter);
  lsDestroy(choices);
  if (handler) *handler = {};
  return 0;
}

int expTaskSpec(ASYMHandle, const char *, uint32_t, uint16_t, int, ASYMHandle *task) {
  if (task) *task = {};
  return 0;
}

int expProtectedSpec(ASYMHandle, const char *, uint32_t, uint16_t, int, ASYMHandle *unit) {
  if (unit) *unit = {};
  return 0;
}

// Two lists are owned here, the context items and the parent name, and both must be destroyed even
// though the body handle comes back empty. expProtectedBody follows the same rule.
int expTaskBody(ASYMHandle, const char *, uint32_t, uint16_t, LsList *contextItems, LsList *parent, ASYMHandle *body) {
  lsDestroy(contextItems);
  lsDestroy(parent);
  if (body) *body = {};
  return 0;
}

int expProtectedBody(ASYMHandle, const char *, uint32_t, uint16_t, LsList *contextItems, LsList *parent,
                     ASYMHandle *body) {
  lsDestroy(contextItems);
  lsDestroy(parent);
  if (body) *body = {};
  return 0;
}

int expEntryD(ASYMHandle, const char *, uint32_t, uint16_t, ASYMHandle *entry) {
  if (entry) *entry = {};
  return 0;
}

int expEntryFamilyDscrRng(ASYMHandle, ExpNode *range) {
  expDiscreteRangeDrop(range);
  return 0;
}

int expEntryIndexSpec(ASYMHandle) { return 0; }

int expEntryBodyId(ASYMHandle, const char *, uint32_t, uint16_t, ASYMHandle *body) {
  if (body) *body = {};
  return 0;
}

// The barrier's condition is given up here, as the conditions of if, while and select guards are
// in their actions.
int expEntryBarrier(ASYMHandle, ExpNode *condition) {
  expExprDrop(condition);
  return 0;
}
