// The analysis run as the front end starts, resets and ends it, and the modes the grammar switches
// between actions (call matching, unknown entities, end references, renamings, reference recording
// with its origins, the reference kind of exception names).
#include "ada/library/al_store.h"
#include "ada/resolve/adaatt.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "ada/semantics/stmt.h"
#include "base/debug.h"

namespace {

struct ExpState {
  ALDatabase *store = nullptr;
  // Kept for the parser's abort and the file module's fatal stop; the analysis reports through
  // its error state instead and never calls them.
  ExpAbortHook parserAbort = nullptr;
  ExpFileHook fileHook = nullptr;
  int traceBinaryOps = 0;
};
ExpState exp;

}  // namespace

ALDatabase *exp_Store() { return exp.store; }
int exp_TraceBinaryOps() { return exp.traceBinaryOps; }

void expInit(ALDatabase *store, ExpAbortHook parserAbort, ExpFileHook fileHook) {
  exp.store = store;
  exp.parserAbort = parserAbort;
  exp.fileHook = fileHook;
  // The run's messages reach the host through the front end's reporter; the modules get no callback.
  rslvInit(store);
  rslvMsgCallbackSet(nullptr);
  decInit(store);
  decMsgCallbackSet(nullptr);
  adaattInit(store);
  adaattMsgCallbackSet(nullptr);
  stmtInit(store);
  stmtMsgCallbackSet(nullptr);
  exp_ErrReset();
  debugSwitch("expbinop", "trace", DEBUG_BOOL, &exp.traceBinaryOps);
}

void exp_Finish() {
  exp_ErrReset();
  exp_ParameterListDrop();
  exp_SubunitCountedSet(0);
  exp_GenAscDropPending();
  adaatt_Finish();
  rslv_Finish();
  dec_Finish();
  stmt_Finish();
  al_Finish();
  exp = ExpState{};
}

void expReset() {
  asymFreeUnneededUnits();
  expUnknownEntitiesOn();
  expCallMatchOn();
  decReset();
  exp_SubunitCountedSet(0);  // a subunit head whose body never started leaves nothing for the next file
  exp_ParameterListDrop();
}

void expUnknownEntitiesOn() { rslvUnknownEntitiesOn(); }
void expUnknownEntitiesOff() { rslvUnknownEntitiesOff(); }

void expCallMatchOn() {
  rslvCallMatchOn();
  asymAllOverloadsOn();
}

void expCallMatchOff() {
  rslvCallMatchOff();
  asymAllOverloadsOff();
}

void expEndRefOn() { rslvEndRefOn(); }
void expEndRefOff() { rslvEndRefOff(); }

void expRenamingModeOn(ASYMHandle renaming) {
  expCallMatchOff();
  asymOverloadSearchStart(renaming.declaration);
}

void expRenamingModeOff() {
  asymOverloadSearchEnd();
  expCallMatchOn();
}

// Nothing reads the flag yet beyond dec's own state: the grammar sets it at its restore points.
void expTypeRefSet() { dec_TypeRefSet(1); }
void expTypeRefClear() { dec_TypeRefSet(0); }

void expRefsOff() { decRefsOff(); }
void expRefsOn() { decRefsOn(); }

// The declaration actions hand their declared entities on as a list of one-word cells.
void expRefOriginSet(ExpNode *origins) { decRefOriginSet(reinterpret_cast<LsList *>(origins)); }

void expRefOriginSetEntity(ASYMHandle entity) {
  LsList *one = al_CellListNew();
  al_CellListAppend(one, entity.declaration);
  decRefOriginSet(one);
  lsDestroy(one);
}

void expRefOriginClear() { decRefOriginClear(); }

void expExcptnRefRaise() { rslvExcptnRefRaise(); }
void expExcptnRefHandle() { rslvExcptnRefHandle(); }
void expExcptnRefUse() { rslvExcptnRefUse(); }
