// Not analysed yet: the actions of generic units and instantiation (see exp_pending.h).
#include "ada/semantics/exp_pending.h"

using exp_pending::expNameDrop;
using exp_pending::expExprDrop;

// Takes over what the parser built for generic units, formal parameters and instantiations,
// releases it and declares nothing. A declaration with several steps passes null from one step to
// the next: expGenPrmD clears the head that a later expGenPrmDObject may receive.
void expGenAscListCreate(LsList **list) {
  if (list) *list = {};
}

int expGenUnitD(ASYMHandle, LsList *contextItems, ASYMHandle *generic) {
  lsDestroy(contextItems);
  if (generic) *generic = {};
  return 0;
}

void expGenFormalPartEnd(ASYMHandle) {}

int expGenPrmD(ASYMHandle, LsList *identifiers, ExpNode **head) {
  lsDestroy(identifiers);
  if (head) *head = {};
  return 0;
}

// A head that came from expGenPrmD is null, so the unnamed node needs no release; the
// initialization and the subtype mark do.
int expGenPrmDObject(ASYMHandle, ExpNode *, ExpNode *initialization, ExpNode *subtypeMark, int, LsList **declared) {
  expExprDrop(initialization);
  expNameDrop(subtypeMark);
  if (declared) *declared = {};
  return 0;
}

void expGenFormalTyDef(ASYMHandle, uint32_t, uint16_t, int) {}

int expFormalSubprog(ASYMHandle) { return 0; }

int expFormalSubprogBox(ASYMHandle) { return 0; }

int expFormalSubprogDefault(ASYMHandle, ExpNode *name) {
  expNameDrop(name);
  return 0;
}

int expGenInstan(ASYMHandle, int, LsList *name, LsList *actuals) {
  lsDestroy(name);
  lsDestroy(actuals);
  return 0;
}

int expGenAsc(const char *, uint32_t, uint16_t, ExpNode *actual, ExpNode **result) {
  expExprDrop(actual);
  // The actual is already released, so the association must come back null rather than point at
  // it.
  if (result) *result = {};
  return 0;
}
