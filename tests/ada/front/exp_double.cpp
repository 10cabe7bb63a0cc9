#include "tests/ada/front/exp_double.h"

#include <cstdint>

#include "base/mem.h"

ExpDouble expDouble;

void expDoubleReset() { expDouble = ExpDouble(); }

namespace {

void freeRef(void *datum) {
  auto *r = static_cast<ExpStringRef *>(datum);
  memFree(r->text, "exp_CBStringRefFree");
  memFree(r, "exp_CBStringRefFree");
}

void expRefFree(ExpStringRef *reference) {
  if (reference) freeRef(reference);
}

std::string shown(const char *text) { return text ? text : "<null>"; }
std::string shown(int n) { return std::to_string(n); }
std::string shown(uint32_t n) { return std::to_string(n); }
std::string shown(uint16_t n) { return std::to_string(n); }
std::string shown(ASYMHandle h) { return expHandleShown(h); }
std::string shown(const ExpNode *node) { return node ? "node" : "<null>"; }
std::string shown(const void *p) { return p ? "ptr" : "<null>"; }
std::string shown(const ExpStringRef *r) {
  return r ? std::string(r->text) + "@" + std::to_string(r->line) + ":" + std::to_string(r->column) : "<null>";
}
std::string shown(LsList *list) {
  if (!list) return "<null>";
  if (list->free == freeRef) return "[" + expRefsShown(list) + "]";
  return "list";
}

template <typename... Args>
void call(const char *name, Args... args) {
  std::string entry = name;
  ((entry += " " + shown(args)), ...);
  expDouble.log.push_back(entry);
}

void made(ASYMHandle *handle) {
  if (handle) *handle = ASYMHandle{reinterpret_cast<SymdbTable *>(uintptr_t(1000 + ++expDouble.regions)), nullptr, nullptr};
}

}  // namespace

std::string expHandleShown(ASYMHandle h) {
  if (asymHandleIsNull(h)) return "null";
  const auto n = reinterpret_cast<uintptr_t>(h.table);
  if (!h.symbol && !h.declaration && n > 0 && n < 100000) return "h" + std::to_string(n);
  return "h?";
}

std::string expRefsShown(LsList *list) {
  if (!list) return "<null>";
  std::string s;
  for (LsElement *e = list->first; e; e = e->next) {
    const auto *r = static_cast<const ExpStringRef *>(e->datum);
    if (!s.empty()) s += " ";
    s += std::string(r->text) + "@" + std::to_string(r->line) + ":" + std::to_string(r->column);
  }
  return s;
}

int expCompilation(ASYMHandle, const char *path, ASYMHandle *compilation) {
  expDouble.log.push_back(std::string("expCompilation ") + (path ? path : "<null>"));
  expDouble.compilations++;
  if (compilation)
    *compilation = ASYMHandle{reinterpret_cast<SymdbTable *>(uintptr_t(expDouble.compilations)), nullptr, nullptr};
  return expDouble.compilationStatus;
}

ExpStringRef *expStringRefCreate(const char *text, uint32_t line, uint16_t column) {
  auto *r = static_cast<ExpStringRef *>(memAlloc(sizeof(ExpStringRef), "expStringRefCreate"));
  *r = {memString(text ? text : "", "expStringRefCreate"), line, column};
  return r;
}

void expStringRefListCreate(LsList **list) { *list = lsCBNew(freeRef); }

int expStringRefListAdd(LsList *list, int32_t position, ExpStringRef *reference) {
  if (list && reference)
    lsAdd(list, position, reference);
  else
    expRefFree(reference);
  return 0;
}

int expErrCode() { return expDouble.errorCode; }
const char *expErrText() { return expDouble.errorText.c_str(); }
void expErrClear() { expDouble.errorCode = 0; }

void expErrPrint(const char *prefix, char **text) {
  call("expErrPrint", prefix);
  if (text && !*text)
    *text = memString((std::string(prefix ? prefix : "") + expDouble.errorText).c_str(), "expErrPrint");
}

int expHandleCompare(ASYMHandle a, ASYMHandle b) {
  return a.table == b.table && a.symbol == b.symbol && a.declaration == b.declaration ? 0 : 1;
}

void expCBFreeCmponAsc(void *) {}

// ---- every other operation: logged, its owned operands freed ----

void expInit(ALDatabase *, ExpAbortHook, ExpFileHook) { call("expInit"); }

int expLibraryCreate(ALDatabase *, const char *name) {
  call("expLibraryCreate", name);
  return expDouble.status;
}

void expCurrentLibrary(ASYMHandle *library) {
  call("expCurrentLibrary");
  made(library);
}

void exp_Finish() { call("exp_Finish"); }

void expFileEnd(ASYMHandle compilation) { call("expFileEnd", compilation); }

void expReset() { call("expReset"); }

void decReset() { call("decReset"); }

void decLinkParamsSet(int flag) { call("decLinkParamsSet", flag); }

void expCallMatchOn() { call("expCallMatchOn"); }

void expCallMatchOff() { call("expCallMatchOff"); }

void expUnknownEntitiesOn() { call("expUnknownEntitiesOn"); }

void expUnknownEntitiesOff() { call("expUnknownEntitiesOff"); }

void expRefsOn() { call("expRefsOn"); }

void expRefsOff() { call("expRefsOff"); }

void expTypeRefSet() { call("expTypeRefSet"); }

void expTypeRefClear() { call("expTypeRefClear"); }

void expEndRefOn() { call("expEndRefOn"); }

void expEndRefOff() { call("expEndRefOff"); }

void expExcptnRefUse() { call("expExcptnRefUse"); }

void expExcptnRefRaise() { call("expExcptnRefRaise"); }

void expExcptnRefHandle() { call("expExcptnRefHandle"); }

void expRenamingModeOn(ASYMHandle region) { call("expRenamingModeOn", region); }

void expRenamingModeOff() { call("expRenamingModeOff"); }

void expRefOriginSet(ExpNode *origins) { call("expRefOriginSet", origins); }

void expRefOriginSetEntity(ASYMHandle entity) { call("expRefOriginSetEntity", entity); }

void expRefOriginClear() { call("expRefOriginClear"); }

void expListCreate(LsList **list) {
  call("expListCreate");
  if (list) *list = nullptr;
}

void expListAdd(LsList *list, int32_t position, LsList *element) { call("expListAdd", list, position, element); }

void expNameListCreate(LsList **list) {
  call("expNameListCreate");
  if (list) *list = nullptr;
}

void expNameListAdd(LsList *list, int32_t position, ExpNode *name) { call("expNameListAdd", list, position, name); }

int expChoiceListCreate(LsList **list) {
  call("expChoiceListCreate");
  if (list) *list = nullptr;
  return expDouble.status;
}

void expGenAscListCreate(LsList **list) {
  call("expGenAscListCreate");
  if (list) *list = nullptr;
}

void expContextItemListCreate(LsList **list) {
  call("expContextItemListCreate");
  if (list) *list = nullptr;
}

void expFreeCmponAsc(ExpNode *association) { call("expFreeCmponAsc", association); }

int expCompUnit(ASYMHandle compilation, ASYMHandle *unit) {
  call("expCompUnit", compilation);
  made(unit);
  return expDouble.status;
}

int expIsPendingUnit(ASYMHandle region) {
  call("expIsPendingUnit", region);
  return expDouble.status;
}

void expContextItemWith(LsList *contextItems, LsList *names) {
  call("expContextItemWith", contextItems, names);
  lsDestroy(names);
}

void expContextItemUse(LsList *contextItems, LsList *useClause, int useType) {
  call("expContextItemUse", contextItems, useClause, useType);
  lsDestroy(useClause);
}

void expPragma(ASYMHandle region, const char *name, uint32_t line, uint16_t column, LsList *arguments) {
  call("expPragma", region, name, line, column, arguments);
  lsDestroy(arguments);
}

int expDeclUseCl(ASYMHandle region, int formal, LsList *useClause, int useType) {
  call("expDeclUseCl", region, formal, useClause, useType);
  lsDestroy(useClause);
  return expDouble.status;
}

void expDeclComplete(ASYMHandle region) { call("expDeclComplete", region); }

int expProcedureId(ASYMHandle region, LsList *name, LsList *contextItems, LsList *parent, int privateUnit,
                   int formalSubprogram, ASYMHandle *unit) {
  call("expProcedureId", region, name, contextItems, parent, privateUnit, formalSubprogram);
  made(unit);
  lsDestroy(name);
  lsDestroy(contextItems);
  lsDestroy(parent);
  return expDouble.status;
}

int expFunctionDesignator(ASYMHandle region, LsList *name, ExpNode *reserved1, ExpNode *reserved2, LsList *contextItems,
                          LsList *parent, int privateUnit, int formalSubprogram, ASYMHandle *unit) {
  call("expFunctionDesignator", region, name, reserved1, reserved2, contextItems, parent, privateUnit,
       formalSubprogram);
  made(unit);
  lsDestroy(name);
  lsDestroy(contextItems);
  lsDestroy(parent);
  return expDouble.status;
}

int expFunctionReturnType(ASYMHandle region, ASYMHandle componentRegion, ExpNode *subtypeMark) {
  call("expFunctionReturnType", region, componentRegion, subtypeMark);
  return expDouble.status;
}

int expSubprogD(ASYMHandle region, int isAbstract) {
  call("expSubprogD", region, isAbstract);
  return expDouble.status;
}

int expSubprogBody(ASYMHandle region, int flag) {
  call("expSubprogBody", region, flag);
  return expDouble.status;
}

int expPackageSpec(ASYMHandle region, LsList *name, LsList *contextItems, int privateUnit, int formalSubprogram,
                   ASYMHandle *unit) {
  call("expPackageSpec", region, name, contextItems, privateUnit, formalSubprogram);
  made(unit);
  lsDestroy(name);
  lsDestroy(contextItems);
  return expDouble.status;
}

int expPackageBody(ASYMHandle region, LsList *name, LsList *contextItems, LsList *parent, ASYMHandle *unit) {
  call("expPackageBody", region, name, contextItems, parent);
  made(unit);
  lsDestroy(name);
  lsDestroy(contextItems);
  lsDestroy(parent);
  return expDouble.status;
}

int expPrivatePartStart(ASYMHandle region) {
  call("expPrivatePartStart", region);
  return expDouble.status;
}

int expPrmSpec(ASYMHandle region, ASYMHandle type, ASYMHandle componentRegion, LsList *identifiers, ExpNode **head) {
  call("expPrmSpec", region, type, componentRegion, identifiers);
  if (head) *head = nullptr;
  lsDestroy(identifiers);
  return expDouble.status;
}

int expPrmSpecTypeInit(ASYMHandle region, ASYMHandle type, ASYMHandle componentRegion, ExpNode *head,
                       ExpNode *initialization, ExpNode *subtypeMark, int mode, LsList **declared) {
  call("expPrmSpecTypeInit", region, type, componentRegion, head, initialization, subtypeMark, mode);
  if (declared) *declared = nullptr;
  return expDouble.status;
}

int expPrmSpecAccessTypeInit(ASYMHandle region, ASYMHandle type, ASYMHandle componentRegion, ExpNode *head,
                             ExpNode *initialization, ExpNode *subtypeMark, LsList **declared) {
  call("expPrmSpecAccessTypeInit", region, type, componentRegion, head, initialization, subtypeMark);
  if (declared) *declared = nullptr;
  return expDouble.status;
}

int expEndContext(ASYMHandle region, uint32_t line, uint16_t column, LsList *designator) {
  call("expEndContext", region, line, column, designator);
  lsDestroy(designator);
  return expDouble.status;
}

void expEnd(ASYMHandle renaming, uint32_t line, uint16_t column) { call("expEnd", renaming, line, column); }

int expRenamePackage(ASYMHandle region, LsList *name) {
  call("expRenamePackage", region, name);
  lsDestroy(name);
  return expDouble.status;
}

int expRenameSubprog(ASYMHandle region, ExpNode *name) {
  call("expRenameSubprog", region, name);
  return expDouble.status;
}

int expBodyStub(ASYMHandle region) {
  call("expBodyStub", region);
  return expDouble.status;
}

int expStmtBodyEnd(ASYMHandle region) {
  call("expStmtBodyEnd", region);
  return expDouble.status;
}

void expCompUnitIncompleteFree() { call("expCompUnitIncompleteFree"); }

int expObjectD(ASYMHandle region, LsList *identifiers, ExpNode **head) {
  call("expObjectD", region, identifiers);
  if (head) *head = nullptr;
  lsDestroy(identifiers);
  return expDouble.status;
}

int expObjectDTypeInit(ASYMHandle region, ExpNode *head, int isConstant, int aliased, ExpNode *subtypeIndication,
                       ExpNode *initialization, LsList **declared) {
  call("expObjectDTypeInit", region, head, isConstant, aliased, subtypeIndication, initialization);
  if (declared) *declared = nullptr;
  return expDouble.status;
}

int expObjectDArray(ASYMHandle region, ExpNode *head, int isConstant, int aliased, ExpNode *arrayDefinition,
                    ExpNode *initialization, LsList **declared) {
  call("expObjectDArray", region, head, isConstant, aliased, arrayDefinition, initialization);
  if (declared) *declared = nullptr;
  return expDouble.status;
}

int expNumberD(ASYMHandle region, ExpNode *head, int aliased, ExpNode *expression, LsList **declared) {
  call("expNumberD", region, head, aliased, expression);
  if (declared) *declared = nullptr;
  return expDouble.status;
}

int expExptnD(ASYMHandle region, ExpNode *head, LsList **declared) {
  call("expExptnD", region, head);
  if (declared) *declared = nullptr;
  return expDouble.status;
}

int expException(ASYMHandle region, ExpNode *head, LsList *renamed, LsList **declared) {
  call("expException", region, head, renamed);
  if (declared) *declared = nullptr;
  lsDestroy(renamed);
  return expDouble.status;
}

int expRenameObject(ASYMHandle region, ExpNode *head, ExpNode *subtypeMark, ExpNode *name, LsList **declared) {
  call("expRenameObject", region, head, subtypeMark, name);
  if (declared) *declared = nullptr;
  return expDouble.status;
}

int expTyD(ASYMHandle region, int generic, const char *name, uint32_t line, uint16_t column, ASYMHandle *type) {
  call("expTyD", region, generic, name, line, column);
  made(type);
  return expDouble.status;
}

void expIncompleteTyD(ASYMHandle componentRegion) { call("expIncompleteTyD", componentRegion); }

int expSubtyDId(ASYMHandle region, const char *name, uint32_t line, uint16_t column, ASYMHandle *subtype) {
  call("expSubtyDId", region, name, line, column);
  made(subtype);
  return expDouble.status;
}

int expSubtyDDef(ASYMHandle region, ASYMHandle subtype, ExpNode *subtypeIndication) {
  call("expSubtyDDef", region, subtype, subtypeIndication);
  return expDouble.status;
}

int expSubtyIndTyMkConstrt(ExpNode *subtypeMark, ExpNode *constraint, ExpNode **result) {
  call("expSubtyIndTyMkConstrt", subtypeMark, constraint);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expTyMkResolve(ExpNode *name, ExpNode **result) {
  call("expTyMkResolve", name);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expExpandedNameResolve(ASYMHandle region, LsList *name, ExpNode **result) {
  call("expExpandedNameResolve", region, name);
  if (result) *result = nullptr;
  lsDestroy(name);
  return expDouble.status;
}

int expConstrtRngC(ExpNode *rangeConstraint, ExpNode **result) {
  call("expConstrtRngC", rangeConstraint);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expConstrtFltgPointC(ExpNode *constraint, ExpNode **result) {
  call("expConstrtFltgPointC", constraint);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expConstrtFixedPointC(ExpNode *constraint, ExpNode **result) {
  call("expConstrtFixedPointC", constraint);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expConstrtAggr(ExpNode *aggregate, ExpNode **result) {
  call("expConstrtAggr", aggregate);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expRngCRANGERng(ExpNode *range, ExpNode **result) {
  call("expRngCRANGERng", range);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expRngName(ExpNode *name, ExpNode **result) {
  call("expRngName", name);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expRngSimExpr(ExpNode *expression, ExpNode **result) {
  call("expRngSimExpr", expression);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expRngSimExprSimExpr(ExpNode *low, ExpNode *high, ExpNode **result) {
  call("expRngSimExprSimExpr", low, high);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expDscrRngRng(ExpNode *range, ExpNode **result) {
  call("expDscrRngRng", range);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expDscrRngNameRngC(ExpNode *name, ExpNode *rangeConstraint, ExpNode **result) {
  call("expDscrRngNameRngC", name, rangeConstraint);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expFltgPointC(ExpNode *digits, ExpNode *rangeConstraint, ExpNode **result) {
  call("expFltgPointC", digits, rangeConstraint);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expFixedPointC(ExpNode *delta, ExpNode *digits, ExpNode *rangeConstraint, ExpNode **result) {
  call("expFixedPointC", delta, digits, rangeConstraint);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expEnumTyDef(ASYMHandle type, uint32_t line, uint16_t column, ASYMHandle *componentRegion) {
  call("expEnumTyDef", type, line, column);
  made(componentRegion);
  return expDouble.status;
}

int expEnumLitSpec(ASYMHandle type, ASYMHandle componentRegion, const char *text, uint32_t line, uint16_t column,
                   ExpNode **result) {
  call("expEnumLitSpec", type, componentRegion, text, line, column);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expIntegerTyDef(ASYMHandle type, ExpNode *rangeConstraint, uint32_t line, uint16_t column) {
  call("expIntegerTyDef", type, rangeConstraint, line, column);
  return expDouble.status;
}

int expModularTyDef(ASYMHandle type, ExpNode *expression, uint32_t line, uint16_t column) {
  call("expModularTyDef", type, expression, line, column);
  return expDouble.status;
}

void expFltgTyDef(ASYMHandle type, ExpNode *constraint, uint32_t line, uint16_t column) {
  call("expFltgTyDef", type, constraint, line, column);
}

void expFixedTyDef(ASYMHandle type, ExpNode *constraint, uint32_t line, uint16_t column) {
  call("expFixedTyDef", type, constraint, line, column);
}

void expIdxCCreate(LsList **constraint) {
  call("expIdxCCreate");
  if (constraint) *constraint = nullptr;
}

void expIdxCAdd(LsList *constraint, ExpNode *discreteRange) { call("expIdxCAdd", constraint, discreteRange); }

void expIdxCRangeAttr(LsList *typeMarks, LsList **constraint) {
  call("expIdxCRangeAttr", typeMarks);
  if (constraint) *constraint = nullptr;
  lsDestroy(typeMarks);
}

int expIdxSubtyDef(ExpNode *name, ExpNode **result) {
  call("expIdxSubtyDef", name);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expCArrDef(LsList *indexConstraint, int aliased, ExpNode *subtypeIndication, ExpNode **result) {
  call("expCArrDef", indexConstraint, aliased, subtypeIndication);
  if (result) *result = nullptr;
  lsDestroy(indexConstraint);
  return expDouble.status;
}

void expArrayTyDefCnstrnd(ASYMHandle type, ExpNode *arrayDefinition, uint32_t line, uint16_t column) {
  call("expArrayTyDefCnstrnd", type, arrayDefinition, line, column);
}

int expArrayTyDefUnconstrnd(ASYMHandle type, LsList *indexSubtypes, int aliased, ExpNode *subtypeIndication,
                            uint32_t line, uint16_t column) {
  call("expArrayTyDefUnconstrnd", type, indexSubtypes, aliased, subtypeIndication, line, column);
  lsDestroy(indexSubtypes);
  return expDouble.status;
}

int expRecTyDef(ASYMHandle type, uint32_t line, uint16_t column, int isAbstract, int tagged, int limited,
                ASYMHandle *componentRegion) {
  call("expRecTyDef", type, line, column, isAbstract, tagged, limited);
  made(componentRegion);
  return expDouble.status;
}

void expRecordExtension(ASYMHandle componentRegion) { call("expRecordExtension", componentRegion); }

int expPrivTyDef(ASYMHandle type, int definite, int isAbstract, int tagged, int limited, uint32_t line,
                 uint16_t column) {
  call("expPrivTyDef", type, definite, isAbstract, tagged, limited, line, column);
  return expDouble.status;
}

int expDerivedTyDef(ASYMHandle type, int isAbstract, ExpNode *subtypeIndication, uint32_t line, uint16_t column,
                    ASYMHandle *componentRegion) {
  call("expDerivedTyDef", type, isAbstract, subtypeIndication, line, column);
  made(componentRegion);
  return expDouble.status;
}

void expAccessTyDef(ASYMHandle type, int generalAccess, ExpNode *subtypeIndication) {
  call("expAccessTyDef", type, generalAccess, subtypeIndication);
}

int expAccessTyDefProcedure(ASYMHandle type, int isProtected, uint32_t line, uint16_t column,
                            ASYMHandle *componentRegion) {
  call("expAccessTyDefProcedure", type, isProtected, line, column);
  made(componentRegion);
  return expDouble.status;
}

int expAccessTyDefFunction(ASYMHandle type, int isProtected, uint32_t line, uint16_t column,
                           ASYMHandle *componentRegion) {
  call("expAccessTyDefFunction", type, isProtected, line, column);
  made(componentRegion);
  return expDouble.status;
}

int expDiscrSpec(ASYMHandle type, LsList *identifiers, ExpNode **head) {
  call("expDiscrSpec", type, identifiers);
  if (head) *head = nullptr;
  lsDestroy(identifiers);
  return expDouble.status;
}

int expDiscrSpecTypeInit(ASYMHandle type, ExpNode *head, ExpNode *initialization, ExpNode *subtypeMark,
                         LsList **declared) {
  call("expDiscrSpecTypeInit", type, head, initialization, subtypeMark);
  if (declared) *declared = nullptr;
  return expDouble.status;
}

int expDiscrSpecAccessTypeInit(ASYMHandle type, ExpNode *head, ExpNode *initialization, ExpNode *subtypeMark,
                               LsList **declared) {
  call("expDiscrSpecAccessTypeInit", type, head, initialization, subtypeMark);
  if (declared) *declared = nullptr;
  return expDouble.status;
}

int expCmponD(ASYMHandle type, ASYMHandle componentRegion, LsList *identifiers, ExpNode **head) {
  call("expCmponD", type, componentRegion, identifiers);
  if (head) *head = nullptr;
  lsDestroy(identifiers);
  return expDouble.status;
}

int expCmponDTypeInit(ASYMHandle type, ASYMHandle componentRegion, ExpNode *head, int aliased,
                      ExpNode *subtypeDefinition, ExpNode *initialization, LsList **declared) {
  call("expCmponDTypeInit", type, componentRegion, head, aliased, subtypeDefinition, initialization);
  if (declared) *declared = nullptr;
  return expDouble.status;
}

int expVariantPart(ASYMHandle type, ASYMHandle componentRegion, const char *discriminant, uint32_t line,
                   uint16_t column, ASYMHandle *variantRegion) {
  call("expVariantPart", type, componentRegion, discriminant, line, column);
  made(variantRegion);
  return expDouble.status;
}

int expVariant(ASYMHandle componentRegion, LsList *choices, ASYMHandle *variantRegion) {
  call("expVariant", componentRegion, choices);
  made(variantRegion);
  lsDestroy(choices);
  return expDouble.status;
}

int expChoiceSimExpr(ExpNode *expression, ExpNode **result) {
  call("expChoiceSimExpr", expression);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expChoiceSimExprSimExpr(ExpNode *low, ExpNode *high, ExpNode **result) {
  call("expChoiceSimExprSimExpr", low, high);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expChoiceNameRngC(ExpNode *name, ExpNode *rangeConstraint, ExpNode **result) {
  call("expChoiceNameRngC", name, rangeConstraint);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expChoiceOthers(ExpNode **result) {
  call("expChoiceOthers");
  if (result) *result = nullptr;
  return expDouble.status;
}

int expRepClauseName(ExpNode *head, ASYMHandle *type) {
  call("expRepClauseName", head);
  made(type);
  return expDouble.status;
}

int expLengthClause(ExpNode *attribute, ExpNode *expression) {
  call("expLengthClause", attribute, expression);
  return expDouble.status;
}

void expEnumRepClause(ExpNode *head, ExpNode *aggregate) { call("expEnumRepClause", head, aggregate); }

void expRecordRepClause(ASYMHandle type, ExpNode *alignment) { call("expRecordRepClause", type, alignment); }

void expCmponClause(ASYMHandle type, ExpNode *name, ExpNode *position, ExpNode *range) {
  call("expCmponClause", type, name, position, range);
}

int expAddressClause(ExpNode *name, ExpNode *expression) {
  call("expAddressClause", name, expression);
  return expDouble.status;
}

int exp_NameSimN(ASYMHandle region, ASYMHandle type, uint32_t line, uint16_t column, const char *text,
                 ExpNode **result) {
  call("exp_NameSimN", region, type, line, column, text);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expNameSimN(ASYMHandle region, uint32_t line, uint16_t column, const char *text, ExpNode **result) {
  call("expNameSimN", region, line, column, text);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expNameSimNArrow(ASYMHandle region, uint32_t line, uint16_t column, const char *text, ExpNode **result) {
  call("expNameSimNArrow", region, line, column, text);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expNameOpSymbol(ASYMHandle region, uint32_t line, uint16_t column, const char *text, ExpNode **result) {
  call("expNameOpSymbol", region, line, column, text);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expNameIdxedCmpon(ExpNode *prefix, ExpNode *aggregate, ExpNode **result) {
  call("expNameIdxedCmpon", prefix, aggregate);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expNameSelectedCmpon(ExpNode *prefix, ExpNode *selector, ExpNode **result) {
  call("expNameSelectedCmpon", prefix, selector);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expNameAttr(ExpNode *attribute, ExpNode **result) {
  call("expNameAttr", attribute);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expSelectorSimN(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expSelectorSimN", text, line, column);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expSelectorCharacterLiteral(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expSelectorCharacterLiteral", text, line, column);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expSelectorOpSymbol(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expSelectorOpSymbol", text, line, column);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expSelectorALL(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expSelectorALL", text, line, column);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expAttr(ExpNode *prefix, ExpNode *designator, ExpNode **result) {
  call("expAttr", prefix, designator);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expAttrDsgSimN(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expAttrDsgSimN", text, line, column);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expAttrDsgACCESS(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expAttrDsgACCESS", text, line, column);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expAttrDsgDELTA(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expAttrDsgDELTA", text, line, column);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expAttrDsgDIGITS(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expAttrDsgDIGITS", text, line, column);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expAttrDsgRANGE(const char *text, uint32_t line, uint16_t column, ExpNode **result) {
  call("expAttrDsgRANGE", text, line, column);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expDesignator(ExpNode *name, ExpNode **result) {
  call("expDesignator", name);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expAggrCreate(ExpNode *expression, LsList *associations, ExpNode **result) {
  call("expAggrCreate", expression, associations);
  if (result) *result = nullptr;
  lsDestroy(associations);
  return expDouble.status;
}

int expCmponAscChoiceExpr(LsList *choices, ExpNode *expression, ExpNode **result) {
  call("expCmponAscChoiceExpr", choices, expression);
  if (result) *result = nullptr;
  lsDestroy(choices);
  return expDouble.status;
}

int expCmponAscNameRngC(ExpNode *name, ExpNode *rangeConstraint, ExpNode **result) {
  call("expCmponAscNameRngC", name, rangeConstraint);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expCmponAscSimExprSimExpr(ExpNode *low, ExpNode *high, ExpNode **result) {
  call("expCmponAscSimExprSimExpr", low, high);
  if (result) *result = nullptr;
  return expDouble.status;
}

int exp_ExprExprANDTHENRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                           ExpNode **result) {
  call("exp_ExprExprANDTHENRel", region, line, column, left, right);
  if (result) *result = nullptr;
  return expDouble.status;
}

int exp_ExprExprORELSERel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                          ExpNode **result) {
  call("exp_ExprExprORELSERel", region, line, column, left, right);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expExprExprANDRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                      ExpNode **result) {
  call("expExprExprANDRel", region, line, column, left, right);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expExprExprORRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                     ExpNode **result) {
  call("expExprExprORRel", region, line, column, left, right);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expExprExprXORRel(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                      ExpNode **result) {
  call("expExprExprXORRel", region, line, column, left, right);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expExprPass(ExpNode *relation, ExpNode **result) {
  call("expExprPass", relation);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expRelSimExpr(ExpNode *expression, ExpNode **result) {
  call("expRelSimExpr", expression);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expRelSimExprRelOpSimExpr(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, const char *op,
                              ExpNode *right, ExpNode **result) {
  call("expRelSimExprRelOpSimExpr", region, line, column, left, op, right);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expRelSimExprINRng(ExpNode *expression, int negated, ExpNode *range, ExpNode **result) {
  call("expRelSimExprINRng", expression, negated, range);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expSimExprTerm(ExpNode *term, ExpNode **result) {
  call("expSimExprTerm", term);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expSimExprUnaryAddOpTerm(ASYMHandle region, uint32_t line, uint16_t column, const char *op, ExpNode *term,
                             ExpNode **result) {
  call("expSimExprUnaryAddOpTerm", region, line, column, op, term);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expSimExprBinaryAddOpTerm(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, const char *op,
                              ExpNode *term, ExpNode **result) {
  call("expSimExprBinaryAddOpTerm", region, line, column, left, op, term);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expTermPass(ExpNode *factor, ExpNode **result) {
  call("expTermPass", factor);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expTermTermMulOpFactor(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, const char *op,
                           ExpNode *factor, ExpNode **result) {
  call("expTermTermMulOpFactor", region, line, column, left, op, factor);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expFactorPri(ExpNode *primary, ExpNode **result) {
  call("expFactorPri", primary);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expFactorPriEXPPri(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *left, ExpNode *right,
                       ExpNode **result) {
  call("expFactorPriEXPPri", region, line, column, left, right);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expFactorABSPri(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *primary, ExpNode **result) {
  call("expFactorABSPri", region, line, column, primary);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expFactorNOTPri(ASYMHandle region, uint32_t line, uint16_t column, ExpNode *primary, ExpNode **result) {
  call("expFactorNOTPri", region, line, column, primary);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expPriNumericLiteral(ASYMHandle region, const char *text, ExpNode **result) {
  call("expPriNumericLiteral", region, text);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expPriNULL(ASYMHandle region, const char *text, ExpNode **result) {
  call("expPriNULL", region, text);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expPriAggr(ASYMHandle region, ExpNode *aggregate, ExpNode **result) {
  call("expPriAggr", region, aggregate);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expPriName(ExpNode *name, ExpNode **result) {
  call("expPriName", name);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expPriExpr(ExpNode *expression, ExpNode **result) {
  call("expPriExpr", expression);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expPriResolvedExpr(ExpNode *expression, ExpNode **result) {
  call("expPriResolvedExpr", expression);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expQualifiedExprPrefixAggr(ExpNode *prefix, ExpNode *aggregate, ExpNode **result) {
  call("expQualifiedExprPrefixAggr", prefix, aggregate);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expAllocNEWSubtype(ASYMHandle region, ExpNode *subtypeMark, ExpNode *constraint, ExpNode **result) {
  call("expAllocNEWSubtype", region, subtypeMark, constraint);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expAllocNewQualifiedExpr(ExpNode *subtypeMark, ExpNode *aggregate, ExpNode **result) {
  call("expAllocNewQualifiedExpr", subtypeMark, aggregate);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expCondition(ExpNode *expression, ExpNode **result) {
  call("expCondition", expression);
  if (result) *result = nullptr;
  return expDouble.status;
}

void expStmtLabel(ASYMHandle region, const char *name, uint32_t line, uint16_t column) {
  call("expStmtLabel", region, name, line, column);
}

void expStmtPassive(ASYMHandle region, const char *labels, uint32_t line, uint16_t column, uint32_t endLine,
                    uint16_t endColumn) {
  call("expStmtPassive", region, labels, line, column, endLine, endColumn);
}

int expStmtAssignment(ASYMHandle region, const char *labels, ExpNode *name, ExpNode *expression, uint32_t line,
                      uint16_t column) {
  call("expStmtAssignment", region, labels, name, expression, line, column);
  return expDouble.status;
}

int expStmtProcCall(ASYMHandle region, const char *labels, ExpNode *name, uint32_t line, uint16_t column) {
  call("expStmtProcCall", region, labels, name, line, column);
  return expDouble.status;
}

void expStmtExprOnly(ASYMHandle region, const char *labels, ExpNode *expression) {
  call("expStmtExprOnly", region, labels, expression);
}

void expStmtKeywordExpr(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t line, uint16_t column) {
  call("expStmtKeywordExpr", region, labels, expression, line, column);
}

int expStmtIf(ASYMHandle region, const char *labels, ExpNode *condition, uint32_t line, uint16_t column,
              uint32_t thenLine, uint16_t thenColumn) {
  call("expStmtIf", region, labels, condition, line, column, thenLine, thenColumn);
  return expDouble.status;
}

int expStmtElsif(ASYMHandle region, ExpNode *condition, uint32_t line, uint16_t column, uint32_t thenLine,
                 uint16_t thenColumn) {
  call("expStmtElsif", region, condition, line, column, thenLine, thenColumn);
  return expDouble.status;
}

void expStmtElse(ASYMHandle region, uint32_t line, uint16_t column) { call("expStmtElse", region, line, column); }

void expStmtIfEnd(ASYMHandle region, uint32_t line, uint16_t column, uint32_t endLine, uint16_t endColumn) {
  call("expStmtIfEnd", region, line, column, endLine, endColumn);
}

int expStmtCASE(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t line, uint16_t column,
                uint32_t isLine, uint16_t isColumn, void **caseStatement) {
  call("expStmtCASE", region, labels, expression, line, column, isLine, isColumn);
  if (caseStatement) *caseStatement = nullptr;
  return expDouble.status;
}

int expStmtCaseWhen(ASYMHandle region, void *caseStatement, LsList *choices, uint32_t line, uint16_t column,
                    uint32_t arrowLine, uint16_t arrowColumn) {
  call("expStmtCaseWhen", region, caseStatement, choices, line, column, arrowLine, arrowColumn);
  lsDestroy(choices);
  return expDouble.status;
}

void expStmtCaseEnd(ASYMHandle region, void *caseStatement, uint32_t line, uint16_t column, uint32_t endLine,
                    uint16_t endColumn) {
  call("expStmtCaseEnd", region, caseStatement, line, column, endLine, endColumn);
}

int expStmtLoopId(ASYMHandle region, const char *labels, const char *name, uint32_t line, uint16_t column,
                  uint32_t loopLine, uint16_t loopColumn, ASYMHandle *loop) {
  call("expStmtLoopId", region, labels, name, line, column, loopLine, loopColumn);
  made(loop);
  return expDouble.status;
}

void expStmtLoop(ASYMHandle region, const char *labels, const char *name, uint32_t line, uint16_t column,
                 ExpNode *scheme, uint32_t loopLine, uint16_t loopColumn) {
  call("expStmtLoop", region, labels, name, line, column, scheme, loopLine, loopColumn);
}

void expStmtLoopEnd(ASYMHandle region, uint32_t line, uint16_t column, uint32_t endLine, uint16_t endColumn) {
  call("expStmtLoopEnd", region, line, column, endLine, endColumn);
}

int expEndLoopContext(ASYMHandle region, LsList *name) {
  call("expEndLoopContext", region, name);
  lsDestroy(name);
  return expDouble.status;
}

int expIterSchemeWhile(uint32_t line, uint16_t column, ExpNode *condition, ExpNode **result) {
  call("expIterSchemeWhile", line, column, condition);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expIterSchemeFor(ASYMHandle region, uint32_t line, uint16_t column, const char *name, uint32_t nameLine,
                     uint16_t nameColumn, int reverse, ExpNode *range, ExpNode **result) {
  call("expIterSchemeFor", region, line, column, name, nameLine, nameColumn, reverse, range);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expStmtExit(ASYMHandle region, const char *labels, LsList *loopName, uint32_t line, uint16_t column,
                uint32_t endLine, uint16_t endColumn) {
  call("expStmtExit", region, labels, loopName, line, column, endLine, endColumn);
  lsDestroy(loopName);
  return expDouble.status;
}

int expStmtExitWhen(ASYMHandle region, const char *labels, LsList *loopName, ExpNode *condition, uint32_t line,
                    uint16_t column, uint32_t endLine, uint16_t endColumn) {
  call("expStmtExitWhen", region, labels, loopName, condition, line, column, endLine, endColumn);
  lsDestroy(loopName);
  return expDouble.status;
}

int expStmtGoto(ASYMHandle region, const char *labels, LsList *label, uint32_t line, uint16_t column, uint32_t endLine,
                uint16_t endColumn) {
  call("expStmtGoto", region, labels, label, line, column, endLine, endColumn);
  lsDestroy(label);
  return expDouble.status;
}

int expStmtReturn(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t line, uint16_t column,
                  uint32_t endLine, uint16_t endColumn) {
  call("expStmtReturn", region, labels, expression, line, column, endLine, endColumn);
  return expDouble.status;
}

int expStmtRaise(ASYMHandle region, const char *labels, ExpNode *name, uint32_t line, uint16_t column, uint32_t endLine,
                 uint16_t endColumn) {
  call("expStmtRaise", region, labels, name, line, column, endLine, endColumn);
  return expDouble.status;
}

int expStmtRequeue(ASYMHandle region, const char *labels, ExpNode *name, uint32_t line, uint16_t column,
                   uint32_t endLine, uint16_t endColumn) {
  call("expStmtRequeue", region, labels, name, line, column, endLine, endColumn);
  return expDouble.status;
}

int expStmtDelay(ASYMHandle region, const char *labels, ExpNode *expression, uint32_t line, uint16_t column,
                 uint32_t endLine, uint16_t endColumn) {
  call("expStmtDelay", region, labels, expression, line, column, endLine, endColumn);
  return expDouble.status;
}

int expStmtAbort(ASYMHandle region, const char *labels, LsList *names, uint32_t line, uint16_t column, uint32_t endLine,
                 uint16_t endColumn) {
  call("expStmtAbort", region, labels, names, line, column, endLine, endColumn);
  lsDestroy(names);
  return expDouble.status;
}

int expStmtBlockId(ASYMHandle region, const char *labels, const char *name, uint32_t nameLine, uint16_t nameColumn,
                   uint32_t line, uint16_t column, ASYMHandle *block) {
  call("expStmtBlockId", region, labels, name, nameLine, nameColumn, line, column);
  made(block);
  return expDouble.status;
}

int expStmtBlockBegin(ASYMHandle region, const char *labels, uint32_t line, uint16_t column) {
  call("expStmtBlockBegin", region, labels, line, column);
  return expDouble.status;
}

int expStmtBlockEnd(ASYMHandle region) {
  call("expStmtBlockEnd", region);
  return expDouble.status;
}

int expStmtAccept(ASYMHandle region, const char *labels, const char *entry, uint32_t line, uint16_t column,
                  uint32_t acceptLine, uint16_t acceptColumn, ASYMHandle *accept) {
  call("expStmtAccept", region, labels, entry, line, column, acceptLine, acceptColumn);
  made(accept);
  return expDouble.status;
}

int expStmtAcceptDo(ASYMHandle region, const char *labels, int flag) {
  call("expStmtAcceptDo", region, labels, flag);
  return expDouble.status;
}

int expStmtAcceptProfile(ASYMHandle region, const char *labels, int body, uint32_t line, uint16_t column) {
  call("expStmtAcceptProfile", region, labels, body, line, column);
  return expDouble.status;
}

void expStmtSelect(ASYMHandle region, const char *labels, uint32_t line, uint16_t column) {
  call("expStmtSelect", region, labels, line, column);
}

int expStmtSelectGuard(ASYMHandle region, ExpNode *condition, uint32_t line, uint16_t column, uint32_t arrowLine,
                       uint16_t arrowColumn) {
  call("expStmtSelectGuard", region, condition, line, column, arrowLine, arrowColumn);
  return expDouble.status;
}

void expStmtSelectOr(ASYMHandle region, uint32_t line, uint16_t column) {
  call("expStmtSelectOr", region, line, column);
}

void expStmtSelectElse(ASYMHandle region, uint32_t line, uint16_t column) {
  call("expStmtSelectElse", region, line, column);
}

void expStmtSelectThenAbort(ASYMHandle region, uint32_t line, uint16_t column, uint32_t abortLine,
                            uint16_t abortColumn) {
  call("expStmtSelectThenAbort", region, line, column, abortLine, abortColumn);
}

void expStmtSelectEnd(ASYMHandle region, uint32_t line, uint16_t column, uint32_t endLine, uint16_t endColumn) {
  call("expStmtSelectEnd", region, line, column, endLine, endColumn);
}

void expStmtTerminate(ASYMHandle region, const char *labels, uint32_t line, uint16_t column, uint32_t endLine,
                      uint16_t endColumn) {
  call("expStmtTerminate", region, labels, line, column, endLine, endColumn);
}

int expStmtExcptHandler(ASYMHandle region, uint32_t line, uint16_t column, ExpStringRef *choiceParameter,
                        LsList *choices, ASYMHandle *handler) {
  call("expStmtExcptHandler", region, line, column, choiceParameter, choices);
  made(handler);
  expRefFree(choiceParameter);
  lsDestroy(choices);
  return expDouble.status;
}

int expExptnChoiceName(ExpNode *name, ExpNode **result) {
  call("expExptnChoiceName", name);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expGenUnitD(ASYMHandle region, LsList *contextItems, ASYMHandle *generic) {
  call("expGenUnitD", region, contextItems);
  made(generic);
  lsDestroy(contextItems);
  return expDouble.status;
}

void expGenFormalPartEnd(ASYMHandle generic) { call("expGenFormalPartEnd", generic); }

int expGenPrmD(ASYMHandle region, LsList *identifiers, ExpNode **head) {
  call("expGenPrmD", region, identifiers);
  if (head) *head = nullptr;
  lsDestroy(identifiers);
  return expDouble.status;
}

int expGenPrmDObject(ASYMHandle region, ExpNode *head, ExpNode *initialization, ExpNode *subtypeMark, int mode,
                     LsList **declared) {
  call("expGenPrmDObject", region, head, initialization, subtypeMark, mode);
  if (declared) *declared = nullptr;
  return expDouble.status;
}

void expGenFormalTyDef(ASYMHandle type, uint32_t line, uint16_t column, int kind) {
  call("expGenFormalTyDef", type, line, column, kind);
}

int expFormalSubprog(ASYMHandle region) {
  call("expFormalSubprog", region);
  return expDouble.status;
}

int expFormalSubprogBox(ASYMHandle region) {
  call("expFormalSubprogBox", region);
  return expDouble.status;
}

int expFormalSubprogDefault(ASYMHandle region, ExpNode *name) {
  call("expFormalSubprogDefault", region, name);
  return expDouble.status;
}

int expGenInstan(ASYMHandle region, int formalPackage, LsList *name, LsList *actuals) {
  call("expGenInstan", region, formalPackage, name, actuals);
  lsDestroy(name);
  lsDestroy(actuals);
  return expDouble.status;
}

int expGenAsc(const char *formal, uint32_t line, uint16_t column, ExpNode *actual, ExpNode **result) {
  call("expGenAsc", formal, line, column, actual);
  if (result) *result = nullptr;
  return expDouble.status;
}

int expTaskSpec(ASYMHandle region, const char *name, uint32_t line, uint16_t column, int isType, ASYMHandle *task) {
  call("expTaskSpec", region, name, line, column, isType);
  made(task);
  return expDouble.status;
}

int expProtectedSpec(ASYMHandle region, const char *name, uint32_t line, uint16_t column, int isType,
                     ASYMHandle *unit) {
  call("expProtectedSpec", region, name, line, column, isType);
  made(unit);
  return expDouble.status;
}

int expTaskBody(ASYMHandle region, const char *name, uint32_t line, uint16_t column, LsList *contextItems,
                LsList *parent, ASYMHandle *body) {
  call("expTaskBody", region, name, line, column, contextItems, parent);
  made(body);
  lsDestroy(contextItems);
  lsDestroy(parent);
  return expDouble.status;
}

int expProtectedBody(ASYMHandle region, const char *name, uint32_t line, uint16_t column, LsList *contextItems,
                     LsList *parent, ASYMHandle *body) {
  call("expProtectedBody", region, name, line, column, contextItems, parent);
  made(body);
  lsDestroy(contextItems);
  lsDestroy(parent);
  return expDouble.status;
}

int expEntryD(ASYMHandle region, const char *name, uint32_t line, uint16_t column, ASYMHandle *entry) {
  call("expEntryD", region, name, line, column);
  made(entry);
  return expDouble.status;
}

int expEntryFamilyDscrRng(ASYMHandle region, ExpNode *range) {
  call("expEntryFamilyDscrRng", region, range);
  return expDouble.status;
}

int expEntryIndexSpec(ASYMHandle region) {
  call("expEntryIndexSpec", region);
  return expDouble.status;
}

int expEntryBodyId(ASYMHandle region, const char *name, uint32_t line, uint16_t column, ASYMHandle *body) {
  call("expEntryBodyId", region, name, line, column);
  made(body);
  return expDouble.status;
}

int expEntryBarrier(ASYMHandle region, ExpNode *condition) {
  call("expEntryBarrier", region, condition);
  return expDouble.status;
}
