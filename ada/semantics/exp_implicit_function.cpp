// A function declared on behalf of the declaration semantics without source text (an operator of
// package Standard), through the same steps a source declaration takes.
#include "ada/library/ac_units.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"

int expImplicitFunctionD(ASYMHandle context, const char *designator, AcDeclEntity *left, AcDeclEntity *right,
                         ASYMHandle resultType, uint32_t line, uint16_t column, ASYMHandle *unit) {
  if (unit) *unit = ASYMHandle{};
  LsList *name = nullptr;
  expStringRefListCreate(&name);
  expStringRefListAdd(name, LS_LAST, expStringRefCreate(designator, line, column));
  ASYMHandle function{};
  if (const int code = exp_SubprogramHead(context, name, true, 1, 0, nullptr, nullptr, 0, 0, &function); code != 0)
    return code;
  if (acOperatorOperands(exp_Store(), function.declaration, left, right) != 0 ||
      asymOperatorParamsAdd(function, left, right) != 0)
    return exp_ErrSet(187, "");
  RslvName *result = rslvCreateNameFromHandle(context, line, column, resultType);
  if (const int code = expFunctionReturnType(function, ASYMHandle{}, reinterpret_cast<ExpNode *>(result)); code != 0)
    return code;
  if (const int code = expSubprogD(function, 0); code != 0) return code;
  if (unit) *unit = function;
  return 0;
}
