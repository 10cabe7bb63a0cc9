// Generic formal scalar types: a type declaration of a formal part turned into a formal type of
// its class, with the predefined operators of that class, and the arrays of the formal part that
// waited for a component type completed by it.
#include "ada/library/ac_type_decls.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/sem_internal.h"

namespace {

const char *formalText(int kind) {
  switch (kind) {
    case 1: return "(<>)";
    case 2: return "range <>";
    case 3: return "delta <>";
    case 4: return "digits <>";
    default: return nullptr;
  }
}

}  // namespace

int decGenFormalTyDef(ASYMHandle type, uint32_t line, int32_t column, int kind) {
  AcDeclEntity *d = asymDeclHandle(type);
  if (!d) return 0;
  const char *text = formalText(kind);
  if (!text || acTySpecFormal(dec_Store(), d, kind, text, nullptr) != 0) return dec_ErrSet(139, "");
  if (decGenFormalTypeOps(type, kind, line, column) != 0) return dec_ErrCode();
  if (decIncompleteArraysComplete(type, line, column) != 0) return dec_ErrCode() ? dec_ErrCode() : dec_ErrSet(139, "");
  dec_IncompleteArraysSet(nullptr);
  return 0;
}
