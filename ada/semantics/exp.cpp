// Stand-in until the Ada semantic analysis: no compilation, no regions, no resolver nodes, no string references,
// no errors; every operation succeeds with null results and frees the lists it is handed to own.
#include "ada/semantics/exp.h"

#include "ada/resolve/rslv.h"
#include "base/mem.h"

namespace {

void expRefFree(ExpStringRef *reference) {
  if (!reference) return;
  memFree(reference->text, "expRefFree");
  memFree(reference, "expRefFree");
}

// The names the grammar now hands to these stand-ins are real: they are released, never used.
void expNameDrop(ExpNode *name) { rslvFreeName(reinterpret_cast<RslvName *>(name)); }

}  // namespace

int expChoiceListCreate(LsList **list) {
  if (list) *list = {};
  return 0;
}

void expGenAscListCreate(LsList **list) {
  if (list) *list = {};
}

void expPragma(ASYMHandle, const char *, uint32_t, uint16_t, LsList *arguments) { lsDestroy(arguments); }

int expProcedureId(ASYMHandle, LsList *name, LsList *contextItems, LsList *parent, int, int, ASYMHandle *unit) {
  lsDestroy(name);
  lsDestroy(contextItems);
  lsDestroy(parent);
  if (unit) *unit = {};
  return 0;
}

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

int expPrmSpecTypeInit(ASYMHandle, ASYMHandle, ASYMHandle, ExpNode *, ExpNode *, ExpNode *subtypeMark, int, LsList **declared) {
  expNameDrop(subtypeMark);
  if (declared) *declared = {};
  return 0;
}

int expPrmSpecAccessTypeInit(ASYMHandle, ASYMHandle, ASYMHandle, ExpNode *, ExpNode *, ExpNode *subtypeMark, LsList **declared) {
  expNameDrop(subtypeMark);
  if (declared) *declared = {};
  return 0;
}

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

int expObjectD(ASYMHandle, LsList *identifiers, ExpNode **head) {
  lsDestroy(identifiers);
  if (head) *head = {};
  return 0;
}

int expObjectDTypeInit(ASYMHandle, ExpNode *, int, int, ExpNode *, ExpNode *, LsList **declared) {
  if (declared) *declared = {};
  return 0;
}

int expObjectDArray(ASYMHandle, ExpNode *, int, int, ExpNode *, ExpNode *, LsList **declared) {
  if (declared) *declared = {};
  return 0;
}

int expNumberD(ASYMHandle, ExpNode *, int, ExpNode *, LsList **declared) {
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

int expRenameObject(ASYMHandle, ExpNode *, ExpNode *subtypeMark, ExpNode *name, LsList **declared) {
  expNameDrop(subtypeMark);
  expNameDrop(name);
  if (declared) *declared = {};
  return 0;
}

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

int expSubtyIndTyMkConstrt(ExpNode *subtypeMark, ExpNode *, ExpNode **result) {
  expNameDrop(subtypeMark);
  if (result) *result = {};
  return 0;
}

int expTyMkResolve(ExpNode *name, ExpNode **result) {
  expNameDrop(name);
  if (result) *result = {};
  return 0;
}

int expConstrtRngC(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expConstrtFltgPointC(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expConstrtFixedPointC(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expConstrtAggr(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expRngCRANGERng(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expRngName(ExpNode *name, ExpNode **result) {
  expNameDrop(name);
  if (result) *result = {};
  return 0;
}

int expRngSimExpr(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expRngSimExprSimExpr(ExpNode *, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expDscrRngRng(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expDscrRngNameRngC(ExpNode *name, ExpNode *, ExpNode **result) {
  expNameDrop(name);
  if (result) *result = {};
  return 0;
}

int expFltgPointC(ExpNode *, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expFixedPointC(ExpNode *, ExpNode *, ExpNode *, ExpNode **result) {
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

int expIntegerTyDef(ASYMHandle, ExpNode *, uint32_t, uint16_t) { return 0; }

int expModularTyDef(ASYMHandle, ExpNode *, uint32_t, uint16_t) { return 0; }

void expFltgTyDef(ASYMHandle, ExpNode *, uint32_t, uint16_t) {}

void expFixedTyDef(ASYMHandle, ExpNode *, uint32_t, uint16_t) {}

void expIdxCCreate(LsList **constraint) {
  if (constraint) *constraint = {};
}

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

int expDiscrSpec(ASYMHandle, LsList *identifiers, ExpNode **head) {
  lsDestroy(identifiers);
  if (head) *head = {};
  return 0;
}

int expDiscrSpecTypeInit(ASYMHandle, ExpNode *, ExpNode *, ExpNode *subtypeMark, LsList **declared) {
  expNameDrop(subtypeMark);
  if (declared) *declared = {};
  return 0;
}

int expDiscrSpecAccessTypeInit(ASYMHandle, ExpNode *, ExpNode *, ExpNode *subtypeMark, LsList **declared) {
  expNameDrop(subtypeMark);
  if (declared) *declared = {};
  return 0;
}

int expCmponD(ASYMHandle, ASYMHandle, LsList *identifiers, ExpNode **head) {
  lsDestroy(identifiers);
  if (head) *head = {};
  return 0;
}

int expCmponDTypeInit(ASYMHandle, ASYMHandle, ExpNode *, int, ExpNode *, ExpNode *, LsList **declared) {
  if (declared) *declared = {};
  return 0;
}

int expVariantPart(ASYMHandle, ASYMHandle, const char *, uint32_t, uint16_t, ASYMHandle *variantRegion) {
  if (variantRegion) *variantRegion = {};
  return 0;
}

int expVariant(ASYMHandle, LsList *choices, ASYMHandle *variantRegion) {
  lsDestroy(choices);
  if (variantRegion) *variantRegion = {};
  return 0;
}

int expChoiceSimExpr(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expChoiceSimExprSimExpr(ExpNode *, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expChoiceNameRngC(ExpNode *name, ExpNode *, ExpNode **result) {
  expNameDrop(name);
  if (result) *result = {};
  return 0;
}

int expChoiceOthers(ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expRepClauseName(ExpNode *head, ASYMHandle *type) {
  expNameDrop(head);
  if (type) *type = {};
  return 0;
}

int expLengthClause(ExpNode *, ExpNode *) { return 0; }

void expEnumRepClause(ExpNode *head, ExpNode *) { expNameDrop(head); }

void expRecordRepClause(ASYMHandle, ExpNode *) {}

void expCmponClause(ASYMHandle, ExpNode *name, ExpNode *, ExpNode *) {
  expNameDrop(name);
}

int expAddressClause(ExpNode *name, ExpNode *) {
  expNameDrop(name);
  return 0;
}

int expNameIdxedCmpon(ExpNode *prefix, ExpNode *, ExpNode **result) {
  expNameDrop(prefix);
  if (result) *result = {};
  return 0;
}

int expNameAttr(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expAttr(ExpNode *prefix, ExpNode *, ExpNode **result) {
  expNameDrop(prefix);
  if (result) *result = {};
  return 0;
}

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

int expAggrCreate(ExpNode *, LsList *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expCmponAscChoiceExpr(LsList *choices, ExpNode *, ExpNode **result) {
  lsDestroy(choices);
  if (result) *result = {};
  return 0;
}

int expCmponAscNameRngC(ExpNode *name, ExpNode *, ExpNode **result) {
  expNameDrop(name);
  if (result) *result = {};
  return 0;
}

int expCmponAscSimExprSimExpr(ExpNode *, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int exp_ExprExprANDTHENRel(ASYMHandle, uint32_t, uint16_t, ExpNode *, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int exp_ExprExprORELSERel(ASYMHandle, uint32_t, uint16_t, ExpNode *, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expExprExprANDRel(ASYMHandle, uint32_t, uint16_t, ExpNode *, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expExprExprORRel(ASYMHandle, uint32_t, uint16_t, ExpNode *, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expExprExprXORRel(ASYMHandle, uint32_t, uint16_t, ExpNode *, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expExprPass(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expRelSimExpr(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expRelSimExprRelOpSimExpr(ASYMHandle, uint32_t, uint16_t, ExpNode *, const char *, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expRelSimExprINRng(ExpNode *, int, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expSimExprTerm(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expSimExprUnaryAddOpTerm(ASYMHandle, uint32_t, uint16_t, const char *, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expSimExprBinaryAddOpTerm(ASYMHandle, uint32_t, uint16_t, ExpNode *, const char *, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expTermPass(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expTermTermMulOpFactor(ASYMHandle, uint32_t, uint16_t, ExpNode *, const char *, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expFactorPri(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expFactorPriEXPPri(ASYMHandle, uint32_t, uint16_t, ExpNode *, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expFactorABSPri(ASYMHandle, uint32_t, uint16_t, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expFactorNOTPri(ASYMHandle, uint32_t, uint16_t, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expPriNumericLiteral(ASYMHandle, const char *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expPriNULL(ASYMHandle, const char *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expPriAggr(ASYMHandle, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expPriName(ExpNode *name, ExpNode **result) {
  expNameDrop(name);
  if (result) *result = {};
  return 0;
}

int expPriExpr(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expPriResolvedExpr(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expQualifiedExprPrefixAggr(ExpNode *prefix, ExpNode *, ExpNode **result) {
  expNameDrop(prefix);
  if (result) *result = {};
  return 0;
}

int expAllocNEWSubtype(ASYMHandle, ExpNode *subtypeMark, ExpNode *, ExpNode **result) {
  expNameDrop(subtypeMark);
  if (result) *result = {};
  return 0;
}

int expAllocNewQualifiedExpr(ExpNode *subtypeMark, ExpNode *, ExpNode **result) {
  expNameDrop(subtypeMark);
  if (result) *result = {};
  return 0;
}

int expCondition(ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

void expStmtLabel(ASYMHandle, const char *, uint32_t, uint16_t) {}

void expStmtPassive(ASYMHandle, const char *, uint32_t, uint16_t, uint32_t, uint16_t) {}

int expStmtAssignment(ASYMHandle, const char *, ExpNode *name, ExpNode *, uint32_t, uint16_t) {
  expNameDrop(name);
  return 0;
}

int expStmtProcCall(ASYMHandle, const char *, ExpNode *name, uint32_t, uint16_t) {
  expNameDrop(name);
  return 0;
}

void expStmtExprOnly(ASYMHandle, const char *, ExpNode *) {}

void expStmtKeywordExpr(ASYMHandle, const char *, ExpNode *, uint32_t, uint16_t) {}

int expStmtIf(ASYMHandle, const char *, ExpNode *, uint32_t, uint16_t, uint32_t, uint16_t) { return 0; }

int expStmtElsif(ASYMHandle, ExpNode *, uint32_t, uint16_t, uint32_t, uint16_t) { return 0; }

void expStmtElse(ASYMHandle, uint32_t, uint16_t) {}

void expStmtIfEnd(ASYMHandle, uint32_t, uint16_t, uint32_t, uint16_t) {}

int expStmtCASE(ASYMHandle, const char *, ExpNode *, uint32_t, uint16_t, uint32_t, uint16_t, void **caseStatement) {
  if (caseStatement) *caseStatement = {};
  return 0;
}

int expStmtCaseWhen(ASYMHandle, void *, LsList *choices, uint32_t, uint16_t, uint32_t, uint16_t) {
  lsDestroy(choices);
  return 0;
}

void expStmtCaseEnd(ASYMHandle, void *, uint32_t, uint16_t, uint32_t, uint16_t) {}

int expStmtLoopId(ASYMHandle, const char *, const char *, uint32_t, uint16_t, uint32_t, uint16_t, ASYMHandle *loop) {
  if (loop) *loop = {};
  return 0;
}

void expStmtLoop(ASYMHandle, const char *, const char *, uint32_t, uint16_t, ExpNode *, uint32_t, uint16_t) {}

void expStmtLoopEnd(ASYMHandle, uint32_t, uint16_t, uint32_t, uint16_t) {}

int expEndLoopContext(ASYMHandle, ExpNode *name) {
  expNameDrop(name);
  return 0;
}

int expIterSchemeWhile(uint32_t, uint16_t, ExpNode *, ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expIterSchemeFor(ASYMHandle, uint32_t, uint16_t, const char *, uint32_t, uint16_t, int, ExpNode *,
                     ExpNode **result) {
  if (result) *result = {};
  return 0;
}

int expStmtExit(ASYMHandle, const char *, ExpNode *loopName, uint32_t, uint16_t, uint32_t, uint16_t) {
  expNameDrop(loopName);
  return 0;
}

int expStmtExitWhen(ASYMHandle, const char *, ExpNode *loopName, ExpNode *, uint32_t, uint16_t, uint32_t, uint16_t) {
  expNameDrop(loopName);
  return 0;
}

int expStmtGoto(ASYMHandle, const char *, ExpNode *label, uint32_t, uint16_t, uint32_t, uint16_t) {
  expNameDrop(label);
  return 0;
}

int expStmtReturn(ASYMHandle, const char *, ExpNode *, uint32_t, uint16_t, uint32_t, uint16_t) { return 0; }

int expStmtRaise(ASYMHandle, const char *, ExpNode *name, uint32_t, uint16_t, uint32_t, uint16_t) {
  expNameDrop(name);
  return 0;
}

int expStmtRequeue(ASYMHandle, const char *, ExpNode *name, uint32_t, uint16_t, uint32_t, uint16_t) {
  expNameDrop(name);
  return 0;
}

int expStmtDelay(ASYMHandle, const char *, ExpNode *, uint32_t, uint16_t, uint32_t, uint16_t) { return 0; }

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

int expStmtAccept(ASYMHandle, const char *, const char *, uint32_t, uint16_t, uint32_t, uint16_t, ASYMHandle *accept) {
  if (accept) *accept = {};
  return 0;
}

int expStmtAcceptDo(ASYMHandle, const char *, int) { return 0; }

int expStmtAcceptProfile(ASYMHandle, const char *, int, uint32_t, uint16_t) { return 0; }

void expStmtSelect(ASYMHandle, const char *, uint32_t, uint16_t) {}

int expStmtSelectGuard(ASYMHandle, ExpNode *, uint32_t, uint16_t, uint32_t, uint16_t) { return 0; }

void expStmtSelectOr(ASYMHandle, uint32_t, uint16_t) {}

void expStmtSelectElse(ASYMHandle, uint32_t, uint16_t) {}

void expStmtSelectThenAbort(ASYMHandle, uint32_t, uint16_t, uint32_t, uint16_t) {}

void expStmtSelectEnd(ASYMHandle, uint32_t, uint16_t, uint32_t, uint16_t) {}

void expStmtTerminate(ASYMHandle, const char *, uint32_t, uint16_t, uint32_t, uint16_t) {}

int expStmtExcptHandler(ASYMHandle, uint32_t, uint16_t, ExpStringRef *choiceParameter, LsList *choices,
                        ASYMHandle *handler) {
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

int expGenPrmD(ASYMHandle, LsList *identifiers, ExpNode **head) {
  lsDestroy(identifiers);
  if (head) *head = {};
  return 0;
}

int expGenPrmDObject(ASYMHandle, ExpNode *, ExpNode *, ExpNode *subtypeMark, int, LsList **declared) {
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

int expGenAsc(const char *, uint32_t, uint16_t, ExpNode *, ExpNode **result) {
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

int expEntryFamilyDscrRng(ASYMHandle, ExpNode *) { return 0; }

int expEntryIndexSpec(ASYMHandle) { return 0; }

int expEntryBodyId(ASYMHandle, const char *, uint32_t, uint16_t, ASYMHandle *body) {
  if (body) *body = {};
  return 0;
}

int expEntryBarrier(ASYMHandle, ExpNode *) { return 0; }
