// Not analysed yet: the actions of records, objects, numbers and exceptions (see exp_pending.h).
#include "ada/semantics/exp_pending.h"

using exp_pending::expNameDrop;
using exp_pending::expExprDrop;

// Releases the parse results of object, number, exception, discriminant, component and variant
// declarations without declaring anything. Such a declaration runs in two steps: an identifier
// action destroys the identifier list and hands out a null head, then a completing action releases
// the type and initialization and hands out a null list of declarations. Out pointers may be null,
// in which case that result is skipped.
int expObjectD(ASYMHandle, LsList *identifiers, ExpNode **head) {
  lsDestroy(identifiers);
  if (head) *head = {};
  return 0;
}

int expObjectDTypeInit(ASYMHandle, ExpNode *, int, int, ExpNode *indication, ExpNode *initialization, LsList **declared) {
  // A subtype indication has its own drop helper, unlike the bare subtype marks of discriminants,
  // which go to expNameDrop.
  exp_pending::expSubtyIndDrop(indication);
  expExprDrop(initialization);
  if (declared) *declared = {};
  return 0;
}

int expObjectDArray(ASYMHandle, ExpNode *, int, int, ExpNode *definition, ExpNode *initialization, LsList **declared) {
  // This differs from expObjectDTypeInit only in the node kind: an array definition must go to its
  // own helper.
  exp_pending::expArrayDefDrop(definition);
  expExprDrop(initialization);
  if (declared) *declared = {};
  return 0;
}

int expNumberD(ASYMHandle, ExpNode *, int, ExpNode *expression, LsList **declared) {
  expExprDrop(expression);
  if (declared) *declared = {};
  return 0;
}

int expExptnD(ASYMHandle, ExpNode *, LsList **declared) {
  if (declared) *declared = {};
  return 0;
}

int expRecTyDef(ASYMHandle, uint32_t, uint16_t, int, int, int, ASYMHandle *componentRegion) {
  // The record gets an empty component region, and the component actions that take region handles
  // never read them.
  if (componentRegion) *componentRegion = {};
  return 0;
}

int expDiscrSpec(ASYMHandle, LsList *identifiers, ExpNode **head) {
  lsDestroy(identifiers);
  if (head) *head = {};
  return 0;
}

int expDiscrSpecTypeInit(ASYMHandle, ExpNode *, ExpNode *initialization, ExpNode *subtypeMark, LsList **declared) {
  expExprDrop(initialization);
  expNameDrop(subtypeMark);
  if (declared) *declared = {};
  return 0;
}

// The access form releases the same two operands as expDiscrSpecTypeInit, so a change to ownership
// must be made in both.
int expDiscrSpecAccessTypeInit(ASYMHandle, ExpNode *, ExpNode *initialization, ExpNode *subtypeMark, LsList **declared) {
  expExprDrop(initialization);
  expNameDrop(subtypeMark);
  if (declared) *declared = {};
  return 0;
}

int expCmponD(ASYMHandle, ASYMHandle, LsList *identifiers, ExpNode **head) {
  lsDestroy(identifiers);
  if (head) *head = {};
  return 0;
}

int expCmponDTypeInit(ASYMHandle, ASYMHandle, ExpNode *, int, ExpNode *definition, ExpNode *initialization, LsList **declared) {
  exp_pending::expSubtyIndDrop(definition);
  expExprDrop(initialization);
  if (declared) *declared = {};
  return 0;
}

int expVariantPart(ASYMHandle, ASYMHandle, const char *, uint32_t, uint16_t, ASYMHandle *variantRegion) {
  if (variantRegion) *variantRegion = {};
  return 0;
}

int expVariant(ASYMHandle, LsList *choices, ASYMHandle *variantRegion) {
  // The choices belong to this action, whereas expVariantPart receives no list and only clears its
  // region.
  lsDestroy(choices);
  if (variantRegion) *variantRegion = {};
  return 0;
}

void expIncompleteTyD(ASYMHandle) {}
