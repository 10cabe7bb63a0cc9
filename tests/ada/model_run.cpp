// A hand-built model's run: start and end in the Ada driver's order.
#include "tests/ada/model_run.h"

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/al_store.h"
#include "base/list.h"
#include "base/mem.h"

// The store must be open before the library is made, because acLibarary needs the handle that
// alDBOpen writes to al.
AdaModelRun::AdaModelRun() {
  acInit();
  alInit();
  alDBOpen("application", 0, &al);
  acLibarary(al, "application", &library);
}

// Undoes the constructor in reverse: the store is closed while both modules are still running, and
// the model, started first, ends last.
AdaModelRun::~AdaModelRun() {
  alDBClose(al);
  al_Finish();
  ac_Finish();
}

AcDeclEntity *AdaModelRun::compilation(const char *file) {
  AcDeclEntity *compilation = nullptr;
  acCompilation(al, library, file, &compilation);
  return compilation;
}

// Allocation links the declaration to its parent and names it; the position is a second step on
// the finished declaration.
AcDeclEntity *AdaModelRun::declare(int32_t kind, AcDeclEntity *parent, const char *name, uint32_t line,
                                   int32_t column) {
  AcDeclEntity *declaration = ac_DeclNamedAlloc(kind, parent, name, "AdaModelRun");
  acDeclPosition(al, declaration, line, column);
  return declaration;
}

// Only the chain of from grows; to gets no link back. The reference carries position 0, 0.
void AdaModelRun::relate(AcDeclEntity *from, int32_t code, AcDeclEntity *to) {
  ac_DeclRelationAdd(from, ac_DeclRefAlloc(code, to, 0, 0));
}

std::vector<AcDeclEntity *> chainTargets(const AcDeclRefList *chain) {
  std::vector<AcDeclEntity *> result;
  if (chain)
    for (AcDeclRef *ref = chain->first; ref; ref = ref->next) result.push_back(ref->target);
  return result;
}

// Walks in the same order as chainTargets, so entry i of both results describes the same
// reference.
std::vector<int> chainCodes(const AcDeclRefList *chain) {
  std::vector<int> result;
  if (chain)
    for (AcDeclRef *ref = chain->first; ref; ref = ref->next) result.push_back(ref->kind);
  return result;
}

// The datum is cast unchecked, so the list must hold declarations. A null list gives an empty
// vector.
std::vector<AcDeclEntity *> listHandles(const LsList *list) {
  std::vector<AcDeclEntity *> result;
  if (list)
    for (LsElement *e = list->first; e; e = e->next) result.push_back(static_cast<AcDeclEntity *>(e->datum));
  return result;
}

// The handles are copied out before the list goes; the caller must not use the list pointer
// afterwards.
std::vector<AcDeclEntity *> takeHandles(LsList *list) {
  std::vector<AcDeclEntity *> result = listHandles(list);
  lsDestroy(list);
  return result;
}
