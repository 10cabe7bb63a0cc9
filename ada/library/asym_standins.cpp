// Stand-in until the symbol layer's entering of declarations, scope restoration, context clauses, needed withs and references: the "not there" answers.
// An opened library has no units yet, scopes made on demand stay empty, a unit's with and use
// clauses are not restored, nothing is referenced, an object is a plain object symbol, and a
// function's result type is only recorded.
#include "ada/library/asym_internal.h"

int asym_SymAddIdToTable(SymdbTable *, AcDeclEntity *, void *) { return asym_ErrSet(0); }
void asym_CBScopeFill(SymdbTable *) {}
void asym_CBRestoreWithUse(SymdbTable *) {}
int asymWithNeededEnd(ASYMHandle) { return asym_ErrSet(0); }
int asymReference(ASYMHandle, ASYMHandle, int) { return asym_ErrSet(0); }

int asymObjectSymDefine(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *,
                        ASYMHandle *handle) {
  return asymSymAdd(context, name, declaration, declaration, ASYM_OBJECT, handle);
}

int asymImplicitObjectAdd(ASYMHandle function, AcDeclEntity *resultType) {
  AsymSymBody *body = asym_Body(function.symbol);
  const int kind = asym_Kind(function.symbol);
  if (body && (kind == ASYM_FUNCTION || kind == ASYM_ACCESS_FUNCTION)) body->resultType = resultType;
  return asym_ErrSet(0);
}
