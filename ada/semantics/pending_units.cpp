// Not analysed yet: the actions of package and subprogram units and parameters (see exp_pending.h).
#include "ada/semantics/exp_pending.h"

using exp_pending::expNameDrop;
using exp_pending::expExprDrop;

// Destroys the name, context and parent lists that come with package and subprogram units,
// releases the parts of parameter specifications and declares no unit. A unit action hands back an
// empty handle, and the later steps for return types, private parts, bodies and stubs take such a
// handle without reading it. Parameters run in two steps, with a null head passed from expPrmSpec
// to a completing action.
int expProcedureId(ASYMHandle, LsList *name, LsList *contextItems, LsList *parent, int, int, ASYMHandle *unit) {
  lsDestroy(name);
  lsDestroy(contextItems);
  lsDestroy(parent);
  if (unit) *unit = {};
  return 0;
}

// Three lists are owned here as in expProcedureId; the unnamed nodes are left alone, and one that
// came from expDesignator is null.
int expFunctionDesignator(ASYMHandle, LsList *name, ExpNode *, ExpNode *, LsList *contextItems, LsList *parent, int,
                          int, ASYMHandle *unit) {
  lsDestroy(name);
  lsDestroy(contextItems);
  lsDestroy(parent);
  if (unit) *unit = {};
  return 0;
}

int expFunctionReturnType(ASYMHandle, ASYMHandle, ExpNode *subtypeMark) {
  expNameDrop(subtypeMark);
  return 0;
}

int expSubprogD(ASYMHandle, int) { return 0; }

int expSubprogBody(ASYMHandle, int) { return 0; }

// A package spec receives no parent list, so it destroys two lists where expPackageBody destroys
// three.
int expPackageSpec(ASYMHandle, LsList *name, LsList *contextItems, int, int, ASYMHandle *unit) {
  lsDestroy(name);
  lsDestroy(contextItems);
  if (unit) *unit = {};
  return 0;
}

int expPackageBody(ASYMHandle, LsList *name, LsList *contextItems, LsList *parent, ASYMHandle *unit) {
  lsDestroy(name);
  lsDestroy(contextItems);
  lsDestroy(parent);
  if (unit) *unit = {};
  return 0;
}

int expPrivatePartStart(ASYMHandle) { return 0; }

int expPrmSpec(ASYMHandle, ASYMHandle, ASYMHandle, LsList *identifiers, ExpNode **head) {
  lsDestroy(identifiers);
  if (head) *head = {};
  return 0;
}

// The head from expPrmSpec is null, which leaves the initialization and the subtype mark as the
// nodes to release. expPrmSpecAccessTypeInit gives up the same two.
int expPrmSpecTypeInit(ASYMHandle, ASYMHandle, ASYMHandle, ExpNode *, ExpNode *initialization, ExpNode *subtypeMark, int, LsList **declared) {
  expExprDrop(initialization);
  expNameDrop(subtypeMark);
  if (declared) *declared = {};
  return 0;
}

int expPrmSpecAccessTypeInit(ASYMHandle, ASYMHandle, ASYMHandle, ExpNode *, ExpNode *initialization, ExpNode *subtypeMark, LsList **declared) {
  expExprDrop(initialization);
  expNameDrop(subtypeMark);
  if (declared) *declared = {};
  return 0;
}

int expBodyStub(ASYMHandle) { return 0; }

int expStmtBodyEnd(ASYMHandle) { return 0; }

int expDesignator(ExpNode *name, ExpNode **result) {
  expNameDrop(name);
  // The name is already released, so the result must be null and not the same node.
  if (result) *result = {};
  return 0;
}

// Stand-in until Ada program units: package specs and bodies, subprogram declarations and bodies, child units, subunits and stubs, parameters: nothing is declared.
int expImplicitFunctionD(ASYMHandle, const char *, uint32_t, uint16_t, AcDeclEntity *, AcDeclEntity *, ASYMHandle,
                         ASYMHandle *function) {
  if (function) *function = {};
  return 0;
}
