// The type queries the model's constructors need: a declaration's type, its
// type mark's base and its base declaration.
#include "ada/library/al_types.h"

#include <unordered_set>

#include "ada/library/ac_records.h"
#include "ada/library/al_store.h"

namespace {

AcDeclEntity *targetOf(const AcDeclEntity *d, int code) {
  AcDeclRef *ref = d ? ac_DeclRelFind(d->relations, code, AC_ANY_KIND) : nullptr;
  return ref ? ref->target : nullptr;
}

bool isTypeKind(int kind) { return kind >= AC_ACCESS_TYPE && kind <= AC_UNKNOWN; }

bool isTypedKind(int kind, bool numbers) {
  return (kind >= AC_PARAM && kind <= AC_PARAM_OUT) || (kind >= AC_COMPONENT && kind <= AC_OBJECT) ||
         (numbers && kind == AC_NAMED_NUMBER);
}

int answer(AcDeclEntity **out, AcDeclEntity *d) {
  if (out) *out = d;
  return al_ErrSet(0);
}

AcDeclEntity *baseDecl(AcDeclEntity *d) {
  std::unordered_set<const AcDeclEntity *> passed;
  while (d && isTypedKind(d->kind, true)) {
    if (!passed.insert(d).second) return nullptr;
    d = targetOf(d, AC_REL_TYPED);
  }
  if (d && d->kind == AC_SUBTYPE) return targetOf(d, AC_REL_BASE_TYPE);
  return d;
}

}  // namespace

int alDeclType(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  if (!d) return answer(out, nullptr);
  if (isTypeKind(d->kind) || d->kind == AC_PROTECTED_TYPE || d->kind == AC_TASK_TYPE) return answer(out, d);
  return answer(out, targetOf(d, AC_REL_TYPED));
}

int alTypeMarkBase(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  if (d && isTypedKind(d->kind, false))
    if (AcDeclEntity *type = targetOf(d, AC_REL_TYPED)) d = type;
  if (d && (d->kind == AC_DERIVED_TYPE || d->kind == AC_SUBTYPE))
    if (AcDeclEntity *base = targetOf(d, AC_REL_PARENT_BASE_TYPE)) d = base;
  return answer(out, d);
}

int alBaseDecl(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, baseDecl(d)); }
