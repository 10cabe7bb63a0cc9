/*
 * Keeps the one process-wide parse state and governs who frees what it holds. A run starts with
 * yaccInit, calls yaccReset before each file and ends with yaccFinish; the last two share
 * freeOwned, which drops whatever a parse left behind. After a syntax error, yaccRecoveryReset
 * restores flags only and frees nothing.
 */
#include "ada/front/parse_state.h"

#include "ada/front/source_file.h"
#include "ada/semantics/exp.h"
#include "base/mem.h"

YaccState yaccState;

namespace {

void freeHandle(void *datum) { memFree(datum, "yacc_HandleToList"); }

// Clears each pointer after its release, so a later yaccReset or yaccFinish cannot release the
// same object twice.
void freeOwned() {
  // The context clause and the subunit's parent name that no unit took.
  lsDestroy(yaccState.contextItems);
  yaccState.contextItems = nullptr;
  lsDestroy(yaccState.subunitParent);
  yaccState.subunitParent = nullptr;
  lsDestroy(yaccState.pendingDecls);
  yaccState.pendingDecls = nullptr;
  memFree(yaccState.labels, "yaccReset");
  yaccState.labels = nullptr;
  // Case statements an error escaped before their end.
  for (void *record : yaccState.openCases) expStmtCaseRelease(record);
  yaccState.openCases.clear();
  yaccState.caseStmt = nullptr;
}

}  // namespace

// Overwrites owned pointers, so it loses nothing only when the previous run ended through
// yaccFinish.
void yaccInit() {
  YaccState &s = yaccState;
  s.context = s.genericUnit = s.typeDecl = s.componentContext = ASYMHandle{};
  s.pendingDecls = nullptr;
  s.labels = nullptr;
  s.subunitParent = nullptr;
  s.taskEndLine = s.taskEndColumn = 0;
}

void yaccReset() {
  YaccState &s = yaccState;
  ASYMHandle unit{};
  // A nonzero result from fileCurrentUnit leaves the context an empty handle.
  s.context = fileCurrentUnit(&unit) == 0 ? unit : ASYMHandle{};
  s.genericUnit = s.typeDecl = s.componentContext = ASYMHandle{};
  s.genericPending = 0;
  s.taskEndLine = s.taskEndColumn = 0;
  freeOwned();
  expCallMatchOn();
  expUnknownEntitiesOn();
  // A parse abandoned inside a pragma must not silence the next file's library errors.
  s.errorGate = 1;
}

void yaccFinish() { freeOwned(); }

void yaccContextGet(ASYMHandle *context) {
  if (context) *context = yaccState.context;
}

LsList *yaccDeclListGet() { return yaccState.pendingDecls; }

void yaccParamCountOff(int flag) { yaccState.paramCountOff = flag; }

LsList *yacc_HandleToList(ASYMHandle handle) {
  LsList *list = lsCBNew(freeHandle);
  // The list needs a heap copy because the parameter dies on return; freeHandle releases it under
  // the same tag.
  auto *copy = static_cast<ASYMHandle *>(memAlloc(sizeof(ASYMHandle), "yacc_HandleToList"));
  *copy = handle;
  lsAdd(list, LS_LAST, copy);
  return list;
}

void yaccRecoveryReset(int componentContext, int typeDecl) {
  YaccState &s = yaccState;
  s.parenDepth = 0;
  s.inFormalSubprogram = 0;
  if (componentContext) s.componentContext = ASYMHandle{};
  if (typeDecl) s.typeDecl = ASYMHandle{};
  expCallMatchOn();
  expUnknownEntitiesOn();
  expRefsOn();
  expTypeRefSet();
  s.errorGate = 1;
}

// Invalidates any list obtained earlier from yaccDeclListGet. The handle arrives by value, so it
// may come from the old list.
void yaccPendingDeclsSet(ASYMHandle handle) {
  lsDestroy(yaccState.pendingDecls);
  yaccState.pendingDecls = yacc_HandleToList(handle);
}
