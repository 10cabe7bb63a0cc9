// Named numbers, exception declarations and the exception choices of handlers. A number is typed
// universal_integer or universal_float by how its static expression resolves; an exception is an
// entity of its own kind with an exception symbol.
#include <string>

#include "ada/library/ac_type_decls.h"
#include "ada/library/ac_units.h"
#include "ada/library/al_store.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"

namespace {

struct NumberInputs {
  LsList *objects;
  RslvExpr *expression;
  ~NumberInputs() {
    lsDestroy(objects);
    rslvFreeExpr(expression);
  }
};

// The number's type: universal_integer when the expression resolves as an integer, universal_float
// when as a real; a static expression of any other type is taken as the integer 0 of
// universal_integer (one without a static value stays as it is, and declares no number).
AcDeclEntity *numberTyped(RslvExpr *expression) {
  ALDatabase *store = exp_Store();
  if (rslvResolveExprStatic(expression) != 0) rslvErrClear();
  if (rslvResolveExprInteger(expression) == 0) return store->universalInteger;
  rslvErrClear();
  if (rslvResolveExprReal(expression) == 0) return store->universalFloat;
  rslvErrClear();
  if (!expression->resolution || expression->resolution->staticKind == RSLV_NOT_STATIC) return store->universalInteger;
  ASYMHandle integer{};
  AcDeclEntity *integerType = nullptr;
  if (asymLookupInteger(&integer) == 0) alDeclType(store, integer.declaration, &integerType);
  rslvMakeExprResolved(expression, rslvCreateResolved(integerType, ASYMHandle{}, ASYMHandle{}, nullptr, nullptr,
                                                      RSLV_STATIC_INTEGER, 0.0));
  return store->universalInteger;
}

}  // namespace

int expNumberD(ASYMHandle region, ExpNode *head, int aliased, ExpNode *expression, LsList **declared) {
  NumberInputs in{reinterpret_cast<LsList *>(head), reinterpret_cast<RslvExpr *>(expression)};
  LsList *handles = exp_HandleListNew();
  *declared = handles;
  if (!in.objects) return exp_ErrSet(0, "");  // the identifiers had no region: nothing to complete
  if (lsCount(in.objects) == 0) return exp_ErrSet(135, "");
  if (!in.expression) {
    AcDeclEntity *type = nullptr;
    int16_t kind = 0;
    double value = 0.0;
    if (exp_NumericLiteral("0", &type, &kind, &value) != 0) return exp_ErrCode();
    in.expression = rslvCreateExprNumericLiteral("0", type, kind, value, region);
  }
  AcDeclEntity *type = numberTyped(in.expression);
  const RslvResolved *r = in.expression->resolution;
  const char *expressionText = in.expression->text ? in.expression->text : "";
  if (!r || r->staticKind == RSLV_NOT_STATIC) return exp_ErrSet(133, expressionText);
  ALDatabase *store = exp_Store();
  const std::string text = std::string("constant := ") + expressionText;
  // The value goes with the has-default flag: the resolver takes a number's value as static only then.
  for (LsElement *e = in.objects->first; e; e = e->next) {
    AcDeclEntity *number = exp_DeclOf(e);
    if (!number) continue;
    ASYMHandle symbol{};
    if (acNumberDecl(store, number, type) != 0 ||
        acInitValue(store, number, expressionText, 1, r->staticValue, type) != 0 ||
        acObjectDeclInfo(store, number, 0, aliased, text.c_str()) != 0 ||
        exp_DeclRefAtTarget(region.declaration, number, 2) != 0 ||
        asymSymAdd(region, number->name, number, number, ASYM_OBJECT, &symbol) != 0)
      return exp_ErrSet(187, "");
    exp_AddToHandleList(handles, symbol);
  }
  return exp_ErrSet(0, "");
}

int expExptnD(ASYMHandle region, ExpNode *head, LsList **declared) {
  LsList *objects = reinterpret_cast<LsList *>(head);
  LsList *handles = exp_HandleListNew();
  *declared = handles;
  if (!objects || lsCount(objects) == 0) {
    lsDestroy(objects);
    return exp_ErrSet(objects ? 135 : 0, "");
  }
  ALDatabase *store = exp_Store();
  int status = 0;
  for (LsElement *e = objects->first; e && status == 0; e = e->next) {
    AcDeclEntity *exception = exp_DeclOf(e);
    if (!exception) continue;
    ASYMHandle symbol{};
    if (acException(store, exception) != 0 ||
        asymSymAdd(region, exception->name, exception, exception, ASYM_EXCEPTION, &symbol) != 0)
      status = 187;
    else
      exp_AddToHandleList(handles, symbol);
  }
  lsDestroy(objects);
  return exp_ErrSet(status, "");
}

int expExptnChoiceName(ExpNode *name, ExpNode **result) {
  *result = nullptr;
  auto *n = reinterpret_cast<RslvName *>(name);
  if (!n) return exp_ErrSet(0, "");
  const std::string text = n->text ? n->text : "";
  const int code = !n->resolution ? 105 : !rslvResolvedIsException(n->resolution) ? 176 : 0;
  if (code) {
    rslvFreeName(n);
    return exp_ErrSet(code, text.c_str());
  }
  *result = reinterpret_cast<ExpNode *>(rslvCreateChoiceNameRngC(n, nullptr));
  return exp_ErrSet(0, "");
}

int expExptnChoiceOthers(ExpNode **result) {
  *result = reinterpret_cast<ExpNode *>(rslvCreateChoiceOthers());
  return exp_ErrSet(0, "");
}
