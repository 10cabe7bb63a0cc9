// Steps that object, component, discriminant and number declarations share: the reference from the
// declaring entity to what it initialises, a default resolved to the declared type, the texts that
// join a declaration's head and its default, and the cells of the identifier actions' lists.
#include <string>

#include "ada/library/ac_references.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

int exp_DeclRefAtTarget(AcDeclEntity *from, AcDeclEntity *target, int kind) {
  ALDatabase *store = exp_Store();
  int32_t file = 0;
  uint32_t line = 0;
  int16_t column = 0;
  alDeclPosition(store, target, &file, &line, &column);
  AcDeclRef *reference = nullptr;
  if (acReference(store, from, target, kind, &reference) != 0) return 187;
  if (reference && acRefPositionSet(store, reference, line, column) != 0) return 187;
  return 0;
}

int exp_ExprToType(RslvExpr *expression, AcDeclEntity *type) {
  const int status = rslvResolveExprToType(expression, type);
  if (status == 0) return 0;
  // A resolver step that answers without leaving its code: the expression is not resolved all the same.
  if (rslvErrCode() == 0) rslv_ErrSet(status, expression ? expression->text : "");
  return exp_RslvErrTake();
}

char *exp_DefaultText(const char *head, RslvExpr *expression) {
  std::string text = head ? head : "";
  if (expression) text += std::string(" := ") + (expression->text ? expression->text : "");
  return memString(text.c_str(), "exp_DefaultText");
}

AcDeclEntity *exp_DeclOf(const LsElement *cell) { return cell ? al_CellHandle(cell->datum) : nullptr; }
