// The handlers of attribute definition clauses that the attribute module calls once it has checked
// the prefix and the value (for T'Size use 32;): sizes become representation properties of the
// prefix's declaration, an address is resolved to System.Address; and the steps of an address
// clause that the grammar action shares with X'Address.
#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_structure.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/sem_internal.h"

namespace {

bool isStatic(const RslvExpr *e) { return e && e->resolution && e->resolution->staticKind != RSLV_NOT_STATIC; }

AcDeclEntity *prefixDecl(const RslvAttr *attribute) {
  const RslvResolved *r = attribute && attribute->prefix ? attribute->prefix->resolution : nullptr;
  return r ? r->entity.declaration : nullptr;
}

int sizeClause(RslvAttr *attribute, RslvExpr *expression,
               int (*store)(ALDatabase *, AcDeclEntity *, const void *, double)) {
  AcDeclEntity *d = prefixDecl(attribute);
  if (!expression || !expression->resolution || !d) return dec_ErrSet(139, "");
  if (isStatic(expression)) store(dec_Store(), d, nullptr, expression->resolution->staticValue);
  return 0;
}

}  // namespace

void dec_SystemReferenced(ASYMHandle context) {
  ASYMHandle system{};
  if (asymLookupSystem(&system) == 0 && !asymHandleIsNull(system)) asymReference(context, system, nullptr);
  asymErrClear();
}

int dec_AddressResolve(AcDeclEntity *declaration, RslvExpr *expression) {
  int16_t kind = AL_KIND_OTHER;
  if (alDeclKind(dec_Store(), declaration, &kind) != 0) return 0;
  // Only what can sit at an address has its expression resolved; a subprogram's is left alone.
  switch (kind) {
    case AL_KIND_OBJECT:
    case AL_KIND_CONSTANT:
    case AL_KIND_ENTRY:
    case AL_KIND_PACKAGE_SPEC:
    case AL_KIND_TASK_SPEC:
    case AL_KIND_PROTECTED_SPEC:
      break;
    default:
      return 0;
  }
  if (const int code = rslvResolveAddressExpr(expression); code != 0) return code;
  void *value = nullptr;
  acValueNone(dec_Store(), expression->text, nullptr, nullptr, nullptr, nullptr, &value);
  acDeclNoop(dec_Store(), declaration, value);
  return 0;
}

int decRepSize(RslvAttr *attribute, RslvExpr *expression) {
  return sizeClause(attribute, expression, acRepClauseSize);
}

int decRepComponentSize(RslvAttr *attribute, RslvExpr *expression) {
  return sizeClause(attribute, expression, acRepClauseCmponSize);
}

int decRepStorageSize(RslvAttr *, RslvExpr *) { return 0; }
int decRepSmall(RslvAttr *, RslvExpr *) { return 0; }

int decRepAddress(RslvAttr *attribute, RslvExpr *expression) {
  RslvName *prefix = attribute ? attribute->prefix : nullptr;
  if (prefix) dec_SystemReferenced(prefix->context);
  AcDeclEntity *d = prefixDecl(attribute);
  if (!d) return dec_ErrSet(130, prefix && prefix->text ? prefix->text : "");
  if (!expression) return 0;
  if (dec_AddressResolve(d, expression) != 0) return dec_RslvErrTake();
  return 0;
}
