// Stand-in until the Ada semantic analysis: the grammar actions not built yet succeed with null results and
// release the lists, names, expressions and aggregates they are handed to own.
#include "ada/semantics/exp.h"

#include "ada/resolve/rslv.h"
#include "base/mem.h"

namespace {

// The text is freed first because the pointer to it lives in the reference, and the null test has
// to come before that read.
void expRefFree(ExpStringRef *reference) {
  if (!reference) return;
  memFree(reference->text, "expRefFree");
  memFree(reference, "expRefFree");
}

// The names the grammar now hands to these stand-ins are real: they are released, never used.
void expNameDrop(ExpNode *name) { rslvFreeName(reinterpret_cast<RslvName *>(name)); }
// Each helper casts the grammar's opaque node back to the resolver type that its release routine
// expects. The compiler cannot check the pairing, so a name passed here would be read as an
// expression.
void expExprDrop(ExpNode *expression) { rslvFreeExpr(reinterpret_cast<RslvExpr *>(expression)); }
void expAggrDrop(ExpNode *aggregate) { rslvFreeAggr(reinterpret_cast<RslvAggr *>(aggregate)); }
void expRangeDrop(ExpNode *range) { rslvFreeRng(reinterpret_cast<RslvRng *>(range)); }
// A discrete range is another node type than a plain range: loop and entry family ranges come
// here, range constraints go to expRangeDrop.
void expDiscreteRangeDrop(ExpNode *range) { rslvFreeDscrRng(reinterpret_cast<RslvDscrRng *>(range)); }

}  // namespace

// Null stands for the empty list.
void expGenAscListCreate(LsList **list) {
  if (list) *list = {};
}

// The caller gives up the argument list with this call and must not use it afterwards.
void expPragma(ASYMHandle, const char *, uint32_t, uint16_t, LsList *arguments) { lsDestroy(arguments); }

// Releases the three lists and returns 0 with a null unit, so in this file a return of 0 does not
// promise a usable handle.
int expProcedureId(ASYMHandle, LsList *name, LsList *contextItems, LsList *parent, int, int, ASYMHandle *unit) {
  lsDestroy(name);
  lsDestroy(contextItems);
  lsDestroy(parent);
  if (unit) *unit = {};
  return 0;
}

// The two unnamed nodes are neither read nor released; only the lists are taken over.
int expFunctionDesignator(ASYMHandle, LsList *name, ExpNode *, ExpNode *, LsList *contextItems, LsList *parent, int,
                          int, ASYMHandle *unit) {
  lsDestroy(name);
  lsDestroy(contextItems);
  lsDestroy(parent);
  if (unit) *unit = {};
  return 0;
}

// A subtype mark is a name node, hence expNameDrop and not expExprDrop.
int expFunctionReturnType(ASYMHandle, ASYMHandle, ExpNode *subtypeMark) {
  expNameDrop(subtypeMark);
  return 0;
}

int expSubprogD(ASYMHandle, int) { return 0; }

int expSubprogBody(ASYMHandle, int) { return 0; }

// There is no parent list here, unlike in expPackageBody, so two lists are all that has to be
// released.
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

// The identifiers are gone after this call and the head is null, which is enough for
// expPrmSpecTypeInit and expPrmSpecAccessTypeInit, as neither reads its unnamed node.
int expPrmSpec(ASYMHandle, ASYMHandle, ASYMHandle, LsList *identifiers, ExpNode **head) {
  lsDestroy(identifiers);
  if (head) *head = {};
  return 0;
}

// The initialization is an expression and the subtype mark a name, so each goes to its own helper.
// The null list tells the caller that no parameter was declared.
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

// A package's name arrives as a list, while expRenameSubprog gets a name node, so the two are
// released differently.
int expRenamePackage(ASYMHandle, LsList *name) {
  lsDestroy(name);
  return 0;
}

int expRenameSubprog(ASYMHandle, ExpNode *name) {
  expNameDrop(name);
  return 0;
}

int expBodyStub(ASYMHandle) { return 0; }

int expStmtBodyEnd(ASYMHandle) { return 0; }

// No identifier reaches expObjectDTypeInit, expObjectDArray or expNumberD through the head, since
// the list is destroyed here.
int expObjectD(ASYMHandle, LsList *identifiers, ExpNode **head) {
  lsDestroy(identifiers);
  if (head) *head = {};
  return 0;
}

// Only the initialization is taken over; the two unnamed nodes are left untouched.
int expObjectDTypeInit(ASYMHandle, ExpNode *, int, int, ExpNode *, ExpNode *initialization, LsList **declared) {
  expExprDrop(initialization);
  if (declared) *declared = {};
  return 0;
}

int expObjectDArray(ASYMHandle, ExpNode *, int, int, ExpNode *, ExpNode *initialization, LsList **declared) {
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

int expException(ASYMHandle, ExpNode *, ExpNode *renamed, LsList **declared) {
  expNameDrop(renamed);
  if (declared) *declared = {};
  return 0;
}

// Both the subtype mark and the renamed object are name nodes.
int expRenameObject(ASYMHandle, ExpNode *, ExpNode *subtypeMark, ExpNode *name, LsList **declared) {
  expNameDrop(subtypeMark);
  expNameDrop(name);
  if (declared) *declared = {};
  return 0;
}

// The text comes as a pointer to const and is not released, so it stays the caller's, as in the
// other actions that take a name this way.
int expTyD(ASYMHandle, int, const char *, uint32_t, uint16_t, ASYMHandle *type) {
  if (type) *type = {};
  return 0;
}

void expIncompleteTyD(ASYMHandle) {}

int expSubtyDId(ASYMHandle, const char *, uint32_t, uint16_t, ASYMHandle *subtype) {
  if (subtype) *subtype = {};
  return 0;
}

int expSubtyDDef(ASYMHandle, ASYMHandle, ExpNode *) { return 0; }

// The unnamed constraint is not released: the expConstrt actions below release what they own and
// give out null constraints.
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

// Nothing is released here because expFltgPointC has already dropped the digits and the range and
// given out null.
int expConstrtFltgPointC(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

// As with floating point, expFixedPointC has already released the parts, so a null constraint is
// what arrives from it.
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

// The name and its range constraint are both taken over, so neither may be used again although the
// result is null.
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

// Delta and digits are both expressions and the range a separate node; all three are released
// because the null result cannot carry them.
int expFixedPointC(ExpNode *delta, ExpNode *digits, ExpNode *rangeConstraint, ExpNode **result) {
  expRangeDrop(rangeConstraint);
  expExprDrop(delta);
  expExprDrop(digits);
  if (result) *result = {};
  return 0;
}

// This action and the other scalar type actions below have the same signatures as those in
// dec_scalar_types.cpp. C++ allows one definition per program, so the two files cannot be linked
// together.
int expEnumTyDef(ASYMHandle, uint32_t, uint16_t, ASYMHandle *componentRegion) {
  if (componentRegion) *componentRegion = {};
  return 0;
}

int expEnumLitSpec(ASYMHandle, ASYMHandle, const char *, uint32_t, uint16_t, ASYMHandle *literal) {
  if (literal) *literal = {};
  return 0;
}

// Releases the range without resolving its bounds: "range 1 .. N" with N not static returns 0
// here, but 112 from the definition in dec_scalar_types.cpp.
int expIntegerTyDef(ASYMHandle, ExpNode *rangeConstraint, uint32_t, uint16_t) {
  expRangeDrop(rangeConstraint);
  return 0;
}

// The modulus is dropped unresolved, so no type is made and no check is made that it is static.
int expModularTyDef(ASYMHandle, ExpNode *expression, uint32_t, uint16_t) {
  expExprDrop(expression);
  return 0;
}

// The constraint is not released, unlike in dec_scalar_types.cpp; the one that expFltgPointC gives
// out in this file is null.
void expFltgTyDef(ASYMHandle, ExpNode *, uint32_t, uint16_t) {}

void expFixedTyDef(ASYMHandle, ExpNode *, uint32_t, uint16_t) {}

void expIdxCCreate(LsList **constraint) {
  if (constraint) *constraint = {};
}

// The list from expIdxCCreate is null here, so there is nothing to append to.
void expIdxCAdd(LsList *, ExpNode *) {}

void expIdxCRangeAttr(LsList *typeMarks, LsList **constraint) {
  lsDestroy(typeMarks);
  if (constraint) *constraint = {};
}

int expIdxSubtyDef(ExpNode *name, ExpNode **result) {
  expNameDrop(name);
  if (result) *result = {};
  return 0;
}

// The null definition given out here is left unread by expArrayTyDefCnstrnd and expObjectDArray.
int expCArrDef(LsList *indexConstraint, int, ExpNode *, ExpNode **result) {
  lsDestroy(indexConstraint);
  if (result) *result = {};
  return 0;
}

void expArrayTyDefCnstrnd(ASYMHandle, ExpNode *, uint32_t, uint16_t) {}

int expArrayTyDefUnconstrnd(ASYMHandle, LsList *indexSubtypes, int, ExpNode *, uint32_t, uint16_t) {
  lsDestroy(indexSubtypes);
  return 0;
}

// A null region does no harm to expCmponD and expVariantPart, which ignore the handles they are
// given.
int expRecTyDef(ASYMHandle, uint32_t, uint16_t, int, int, int, ASYMHandle *componentRegion) {
  if (componentRegion) *componentRegion = {};
  return 0;
}

void expRecordExtension(ASYMHandle) {}

int expPrivTyDef(ASYMHandle, int, int, int, int, uint32_t, uint16_t) { return 0; }

int expDerivedTyDef(ASYMHandle, int, ExpNode *, uint32_t, uint16_t, ASYMHandle *componentRegion) {
  if (componentRegion) *componentRegion = {};
  return 0;
}

void expAccessTyDef(ASYMHandle, int, ExpNode *) {}

int expAccessTyDefProcedure(ASYMHandle, int, uint32_t, uint16_t, ASYMHandle *componentRegion) {
  if (componentRegion) *componentRegion = {};
  return 0;
}

int expAccessTyDefFunction(ASYMHandle, int, uint32_t, uint16_t, ASYMHandle *componentRegion) {
  if (componentRegion) *componentRegion = {};
  return 0;
}

// Works like expPrmSpec: the identifiers are released and the null head is left unread by both
// discriminant actions that follow.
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

int expCmponDTypeInit(ASYMHandle, ASYMHandle, ExpNode *, int, ExpNode *, ExpNode *initialization, LsList **declared) {
  expExprDrop(initialization);
  if (declared) *declared = {};
  return 0;
}

int expVariantPart(ASYMHandle, ASYMHandle, const char *, uint32_t, uint16_t, ASYMHandle *variantRegion) {
  if (variantRegion) *variantRegion = {};
  return 0;
}

// The choices are released without being compared, so duplicate or overlapping choices also return
// 0.
int expVariant(ASYMHandle, LsList *choices, ASYMHandle *variantRegion) {
  lsDestroy(choices);
  if (variantRegion) *variantRegion = {};
  return 0;
}

// Releases the head, as expEnumRepClause does too, so one head node may be given to only one of
// them.
int expRepClauseName(ExpNode *head, ASYMHandle *type) {
  expNameDrop(head);
  if (type) *type = {};
  return 0;
}

// Only the expression is taken over; the first node is neither read nor released.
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

// Range, position and name are three different node types, and each needs its own helper.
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

// The prefix is consumed along with the aggregate, so the caller has to go on with the null result
// and not with the old prefix.
int expNameIdxedCmpon(ExpNode *prefix, ExpNode *aggregate, ExpNode **result) {
  expAggrDrop(aggregate);
  expNameDrop(prefix);
  if (result) *result = {};
  return 0;
}

int expNameAttr(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

// The unnamed designator is not released: the expAttrDsg actions below give out null.
int expAttr(ExpNode *prefix, ExpNode *, ExpNode **result) {
  expNameDrop(prefix);
  if (result) *result = {};
  return 0;
}

// The designator's text is neither kept nor freed, and the same null result comes back whatever
// the attribute is.
int expAttrDsgSimN(const char *, uint32_t, uint16_t, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expAttrDsgACCESS(const char *, uint32_t, uint16_t, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expAttrDsgDELTA(const char *, uint32_t, uint16_t, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expAttrDsgDIGITS(const char *, uint32_t, uint16_t, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expAttrDsgRANGE(const char *, uint32_t, uint16_t, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expDesignator(ExpNode *name, ExpNode **result) {
  expNameDrop(name);
  if (result) *result = {};
  return 0;
}

// A statement action handed this null passes it on to expExprDrop, so rslvFreeExpr has to accept
// null, as decModularTyDef also requires.
int expCondition(ExpNode *expression, ExpNode **result) {
  expExprDrop(expression);
  if (result) *result = {};
  return 0;
}

void expStmtLabel(ASYMHandle, const char *, uint32_t, uint16_t) {}

void expStmtPassive(ASYMHandle, const char *, uint32_t, uint16_t, uint32_t, uint16_t) {}

// Both sides are released without comparing their types, so a mismatched assignment also returns
// 0.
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

// The case statement is an opaque pointer, null here; expStmtCaseWhen and expStmtCaseEnd take it
// but do not read it.
int expStmtCASE(ASYMHandle, const char *, ExpNode *expression, uint32_t, uint16_t, uint32_t, uint16_t, void **caseStatement) {
  expExprDrop(expression);
  if (caseStatement) *caseStatement = {};
  return 0;
}

int expStmtCaseWhen(ASYMHandle, void *, LsList *choices, uint32_t, uint16_t, uint32_t, uint16_t) {
  lsDestroy(choices);
  return 0;
}

void expStmtCaseEnd(ASYMHandle, void *, uint32_t, uint16_t, uint32_t, uint16_t) {}

// The null loop handle is enough for expStmtLoop and expStmtLoopEnd, which ignore their arguments.
int expStmtLoopId(ASYMHandle, const char *, const char *, uint32_t, uint16_t, uint32_t, uint16_t, ASYMHandle *loop) {
  if (loop) *loop = {};
  return 0;
}

// The unnamed node is not released: expIterSchemeWhile and expIterSchemeFor drop the condition or
// range themselves and give out null.
void expStmtLoop(ASYMHandle, const char *, const char *, uint32_t, uint16_t, ExpNode *, uint32_t, uint16_t) {}

void expStmtLoopEnd(ASYMHandle, uint32_t, uint16_t, uint32_t, uint16_t) {}

// The name is released without being matched against a loop, so a wrong name after "end loop"
// returns 0 as well.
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
  expDiscreteRangeDrop(range);
  if (result) *result = {};
  return 0;
}

int expStmtExit(ASYMHandle, const char *, ExpNode *loopName, uint32_t, uint16_t, uint32_t, uint16_t) {
  expNameDrop(loopName);
  return 0;
}

// Takes over the condition besides the loop name that expStmtExit alone releases.
int expStmtExitWhen(ASYMHandle, const char *, ExpNode *loopName, ExpNode *condition, uint32_t, uint16_t, uint32_t, uint16_t) {
  expExprDrop(condition);
  expNameDrop(loopName);
  return 0;
}

// The label is not looked up, so a goto to an undeclared label returns 0.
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

// The task names arrive as one list and are released together.
int expStmtAbort(ASYMHandle, const char *, LsList *names, uint32_t, uint16_t, uint32_t, uint16_t) {
  lsDestroy(names);
  return 0;
}

int expStmtBlockId(ASYMHandle, const char *, const char *, uint32_t, uint16_t, uint32_t, uint16_t, ASYMHandle *block) {
  if (block) *block = {};
  return 0;
}

int expStmtBlockBegin(ASYMHandle, const char *, uint32_t, uint16_t) { return 0; }

int expStmtBlockEnd(ASYMHandle) { return 0; }

// The null handle suffices for expStmtAcceptDo and expStmtAcceptProfile, which do not read theirs.
int expStmtAccept(ASYMHandle, const char *, const char *, uint32_t, uint16_t, uint32_t, uint16_t, ASYMHandle *accept) {
  if (accept) *accept = {};
  return 0;
}

int expStmtAcceptDo(ASYMHandle, const char *, int) { return 0; }

int expStmtAcceptProfile(ASYMHandle, const char *, int, uint32_t, uint16_t) { return 0; }

void expStmtSelect(ASYMHandle, const char *, uint32_t, uint16_t) {}

// A guard is an expression that this action owns; the other select actions receive no node or list
// and so have nothing to release.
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
  // The choice parameter consists of two allocations, the reference and its text, so a plain
  // memFree of the reference would leak the text.
  expRefFree(choiceParameter);
  lsDestroy(choices);
  if (handler) *handler = {};
  return 0;
}

int expExptnChoiceName(ExpNode *name, ExpNode **result) {
  expNameDrop(name);
  if (result) *result = {};
  return 0;
}

int expGenUnitD(ASYMHandle, LsList *contextItems, ASYMHandle *generic) {
  lsDestroy(contextItems);
  if (generic) *generic = {};
  return 0;
}

void expGenFormalPartEnd(ASYMHandle) {}

// Follows the pattern of expPrmSpec: the identifiers end here, and expGenPrmDObject does not read
// the null head.
int expGenPrmD(ASYMHandle, LsList *identifiers, ExpNode **head) {
  lsDestroy(identifiers);
  if (head) *head = {};
  return 0;
}

int expGenPrmDObject(ASYMHandle, ExpNode *, ExpNode *initialization, ExpNode *subtypeMark, int, LsList **declared) {
  expExprDrop(initialization);
  expNameDrop(subtypeMark);
  if (declared) *declared = {};
  return 0;
}

void expGenFormalTyDef(ASYMHandle, uint32_t, uint16_t, int) {}

int expFormalSubprog(ASYMHandle) { return 0; }

int expFormalSubprogBox(ASYMHandle) { return 0; }

// Of the formal subprogram actions only this one is handed a node, the default's name, and so only
// this one releases something.
int expFormalSubprogDefault(ASYMHandle, ExpNode *name) {
  expNameDrop(name);
  return 0;
}

// The unit name and the actuals are lists, destroyed here without any instance being made.
int expGenInstan(ASYMHandle, int, LsList *name, LsList *actuals) {
  lsDestroy(name);
  lsDestroy(actuals);
  return 0;
}

// The actual is released at once, so a list of associations must not count on finding it through
// the null result.
int expGenAsc(const char *, uint32_t, uint16_t, ExpNode *actual, ExpNode **result) {
  expExprDrop(actual);
  if (result) *result = {};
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

// The context items and the parent name belong to this action even though the body's own name, a
// pointer to const, does not.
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

// Uses the discrete range helper, as expIterSchemeFor does; expRangeDrop would cast the node to
// the wrong type.
int expEntryFamilyDscrRng(ASYMHandle, ExpNode *range) {
  expDiscreteRangeDrop(range);
  return 0;
}

int expEntryIndexSpec(ASYMHandle) { return 0; }

int expEntryBodyId(ASYMHandle, const char *, uint32_t, uint16_t, ASYMHandle *body) {
  if (body) *body = {};
  return 0;
}

// The barrier is released unresolved, so it is not checked to be Boolean.
int expEntryBarrier(ASYMHandle, ExpNode *condition) {
  expExprDrop(condition);
  return 0;
}
