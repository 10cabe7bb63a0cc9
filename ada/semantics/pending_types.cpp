// Not analysed yet: the actions of type and subtype declarations and type definitions (see exp_pending.h).
#include "ada/semantics/exp_pending.h"

using exp_pending::expNameDrop;
using exp_pending::expExprDrop;
using exp_pending::expAggrDrop;
using exp_pending::expRangeDrop;

// Releases the pieces of type and subtype declarations and hands null or empty results up the
// grammar. Constraints are built from the inside out, so an inner action has already released its
// operands when an outer one runs, and the outer one gets null instead of a node. That is why
// several actions leave an unnamed node parameter alone. Definitions that answer a code answer 0.
int expTyD(ASYMHandle, int, const char *, uint32_t, uint16_t, ASYMHandle *type) {
  if (type) *type = {};
  return 0;
}

int expSubtyDId(ASYMHandle, const char *, uint32_t, uint16_t, ASYMHandle *subtype) {
  if (subtype) *subtype = {};
  return 0;
}

// An indication made by expSubtyIndTyMkConstrt is null, so the unnamed node holds nothing to
// release.
int expSubtyDDef(ASYMHandle, ASYMHandle, ExpNode *) { return 0; }

// The constraint parameter is left alone because the four expConstrt actions hand out null; only
// the subtype mark is still live.
int expSubtyIndTyMkConstrt(ExpNode *subtypeMark, ExpNode *, ExpNode **result) {
  expNameDrop(subtypeMark);
  if (result) *result = {};
  return 0;
}

int expConstrtRngC(ExpNode *rangeConstraint, ExpNode **result) {
  expRangeDrop(rangeConstraint);
  if (result) *result = {};
  return 0;
}

// The digits and the range were released in expFltgPointC, which passed on null.
int expConstrtFltgPointC(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expConstrtFixedPointC(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expConstrtAggr(ExpNode *aggregate, ExpNode **result) {
  expAggrDrop(aggregate);
  if (result) *result = {};
  return 0;
}

int expDscrRngRng(ExpNode *range, ExpNode **result) {
  expRangeDrop(range);
  if (result) *result = {};
  return 0;
}

int expDscrRngNameRngC(ExpNode *name, ExpNode *rangeConstraint, ExpNode **result) {
  expRangeDrop(rangeConstraint);
  expNameDrop(name);
  if (result) *result = {};
  return 0;
}

int expFltgPointC(ExpNode *digits, ExpNode *rangeConstraint, ExpNode **result) {
  expRangeDrop(rangeConstraint);
  expExprDrop(digits);
  if (result) *result = {};
  return 0;
}

// Three operands are given up here, one more than in expFltgPointC, since this form takes a delta
// as well as digits.
int expFixedPointC(ExpNode *delta, ExpNode *digits, ExpNode *rangeConstraint, ExpNode **result) {
  expRangeDrop(rangeConstraint);
  expExprDrop(delta);
  expExprDrop(digits);
  if (result) *result = {};
  return 0;
}

int expEnumTyDef(ASYMHandle, uint32_t, uint16_t, ASYMHandle *componentRegion) {
  if (componentRegion) *componentRegion = {};
  return 0;
}

int expEnumLitSpec(ASYMHandle, ASYMHandle, const char *, uint32_t, uint16_t, ASYMHandle *literal) {
  if (literal) *literal = {};
  return 0;
}

int expIntegerTyDef(ASYMHandle, ExpNode *rangeConstraint, uint32_t, uint16_t) {
  expRangeDrop(rangeConstraint);
  return 0;
}

int expModularTyDef(ASYMHandle, ExpNode *expression, uint32_t, uint16_t) {
  expExprDrop(expression);
  return 0;
}

void expFltgTyDef(ASYMHandle, ExpNode *, uint32_t, uint16_t) {}

void expFixedTyDef(ASYMHandle, ExpNode *, uint32_t, uint16_t) {}

// The index constraint starts as null and not as an empty list, so expIdxCAdd has no list to
// append to.
void expIdxCCreate(LsList **constraint) {
  if (constraint) *constraint = {};
}

void expIdxCAdd(LsList *, ExpNode *) {}

void expIdxCRangeAttr(LsList *typeMarks, LsList **constraint) {
  // The type marks are destroyed here and the constraint comes back null, as it does from
  // expIdxCCreate.
  lsDestroy(typeMarks);
  if (constraint) *constraint = {};
}

int expIdxSubtyDef(ExpNode *name, ExpNode **result) {
  expNameDrop(name);
  if (result) *result = {};
  return 0;
}

// The index constraint is owned here, but the component node in third place is not released.
int expCArrDef(LsList *indexConstraint, int, ExpNode *, ExpNode **result) {
  lsDestroy(indexConstraint);
  if (result) *result = {};
  return 0;
}

// A definition that came from expCArrDef is null, so there is nothing to release.
void expArrayTyDefCnstrnd(ASYMHandle, ExpNode *, uint32_t, uint16_t) {}

int expArrayTyDefUnconstrnd(ASYMHandle, LsList *indexSubtypes, int, ExpNode *, uint32_t, uint16_t) {
  // An unconstrained array brings its index subtypes as a list straight to this action, so the
  // list must be destroyed here.
  lsDestroy(indexSubtypes);
  return 0;
}

int expPrivTyDef(ASYMHandle, int, int, int, int, uint32_t, uint16_t) { return 0; }

void expAccessTyDef(ASYMHandle, int, ExpNode *) {}

int expAccessTyDefProcedure(ASYMHandle, int, uint32_t, uint16_t, ASYMHandle *componentRegion) {
  if (componentRegion) *componentRegion = {};
  return 0;
}

int expAccessTyDefFunction(ASYMHandle, int, uint32_t, uint16_t, ASYMHandle *componentRegion) {
  if (componentRegion) *componentRegion = {};
  return 0;
}
