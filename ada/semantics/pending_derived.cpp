// Not analysed yet: the actions of derived types, renamings, representation clauses and pragmas (see exp_pending.h).
#include "ada/semantics/exp_pending.h"

using exp_pending::expNameDrop;
using exp_pending::expExprDrop;
using exp_pending::expAggrDrop;
using exp_pending::expRangeDrop;

void expPragma(ASYMHandle, const char *, uint32_t, uint16_t, LsList *arguments) { lsDestroy(arguments); }

int expRenamePackage(ASYMHandle, LsList *name) {
  lsDestroy(name);
  return 0;
}

int expRenameSubprog(ASYMHandle, ExpNode *name) {
  expNameDrop(name);
  return 0;
}

int expException(ASYMHandle, ExpNode *, ExpNode *renamed, LsList **declared) {
  // Only the renamed name is released here; the unnamed node before it is left untouched.
  expNameDrop(renamed);
  if (declared) *declared = {};
  return 0;
}

int expRenameObject(ASYMHandle, ExpNode *, ExpNode *subtypeMark, ExpNode *name, LsList **declared) {
  expNameDrop(subtypeMark);
  expNameDrop(name);
  if (declared) *declared = {};
  return 0;
}

void expRecordExtension(ASYMHandle) {}

int expDerivedTyDef(ASYMHandle, int, ExpNode *indication, uint32_t, uint16_t, ASYMHandle *componentRegion) {
  exp_pending::expSubtyIndDrop(indication);
  // The caller gets an empty region handle, so it must not expect a component scope to be open
  // after this call.
  if (componentRegion) *componentRegion = {};
  return 0;
}

int expRepClauseName(ExpNode *head, ASYMHandle *type) {
  expNameDrop(head);
  if (type) *type = {};
  return 0;
}

// The first node stays the caller's matter; only the expression is given up here.
int expLengthClause(ExpNode *, ExpNode *expression) {
  expExprDrop(expression);
  return 0;
}

void expEnumRepClause(ExpNode *head, ExpNode *aggregate) {
  expAggrDrop(aggregate);
  expNameDrop(head);
}

void expRecordRepClause(ASYMHandle, ExpNode *alignment) {
  expExprDrop(alignment);}

void expCmponClause(ASYMHandle, ExpNode *name, ExpNode *position, ExpNode *range) {
  expRangeDrop(range);
  expExprDrop(position);
  expNameDrop(name);
}

int expAddressClause(ExpNode *name, ExpNode *expression) {
  expExprDrop(expression);
  expNameDrop(name);
  return 0;
}
