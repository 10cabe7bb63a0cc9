// The grammar actions of a derived type definition and of the record extension that may follow
// it; the analysis is dec's (dec_derived.cpp).
#include "ada/library/ac_type_decls.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"

int expDerivedTyDef(ASYMHandle type, int isAbstract, ExpNode *indication, uint32_t line, uint16_t column,
                    ASYMHandle *componentRegion) {
  *componentRegion = ASYMHandle{};
  AcDeclEntity *derived = nullptr;
  if (decDerivedTyDef(type, isAbstract, reinterpret_cast<RslvSubtyInd *>(indication), line, column, &derived) != 0)
    return exp_DecErrTake();
  *componentRegion = ASYMHandle{nullptr, nullptr, derived};
  return exp_ErrSet(0, "");
}

void expRecordExtension(ASYMHandle componentRegion) {
  if (!componentRegion.declaration) return;
  if (acRecordExtension(exp_Store(), componentRegion.declaration) != 0) exp_ErrSet(187, "");
}
