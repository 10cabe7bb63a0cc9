// Subprogram and generic queries over the declared items and relations of
// the model; they change nothing.
#include "ada/library/al_subprograms.h"

#include "ada/library/ac_records.h"
#include "ada/library/al_store.h"
#include "base/list.h"
#include "base/mem.h"

namespace {

int kindOf(const AcDeclEntity *d) { return d ? d->kind : 0; }

int answer(AcDeclEntity **out, AcDeclEntity *d) {
  if (out) *out = d;
  return al_ErrSet(0);
}

int targets(const AcDeclEntity *d, int code, LsList **out) {
  if (!out) return al_ErrSet(0);
  al_ListNew(out);
  if (d && d->relations)
    for (AcDeclRef *ref = d->relations->first; ref; ref = ref->next)
      if (ref->kind == code) alListAdd(nullptr, *out, ref->target);
  return al_ErrSet(0);
}

bool isFunction(int k) {
  return (k >= AC_FORMAL_FUNC_BOX && k <= AC_FORMAL_FUNC) || (k >= AC_FUNCTION_SPEC && k <= AC_FUNCTION_SUBUNIT);
}

// The declared items of a generic unit while they carry flag 17, keeping those with the flag asked.
int formalPart(const AcDeclEntity *d, int keepFlag, LsList **out) {
  if (!out) return al_ErrSet(0);
  al_ListNew(out);
  if (!ac_DeclFlagTest(d, AC_FLAG_GENERIC) || !d->declaredItems) return al_ErrSet(0);
  for (AcDeclRef *ref = d->declaredItems->first; ref; ref = ref->next) {
    AcDeclEntity *item = ref->target;
    if (!item || !ac_DeclFlagTest(item, AC_FLAG_IN_FORMAL_PART)) break;
    if (ac_DeclFlagTest(item, keepFlag)) alListAdd(nullptr, *out, item);
  }
  return al_ErrSet(0);
}

}  // namespace

int16_t alParamModeOf(ALDatabase *, AcDeclEntity *d) {
  al_ErrSet(0);
  switch (kindOf(d)) {
    case AC_PARAM: return AL_MODE_DEFAULT;
    case AC_PARAM_IN: return AL_MODE_IN;
    case AC_PARAM_IN_OUT: return AL_MODE_IN_OUT;
    case AC_PARAM_OUT: return AL_MODE_OUT;
    default: return AL_MODE_NONE;
  }
}

int alParamModeText(ALDatabase *, int mode, char **out) {
  const char *text = mode == AL_MODE_IN ? "in" : mode == AL_MODE_IN_OUT ? "in out" : mode == AL_MODE_OUT ? "out" : "";
  if (out) *out = memString(text, "alParamModeText");
  return al_ErrSet(0);
}

int alParamList(ALDatabase *al, AcDeclEntity *d, int withFormals, LsList **out) {
  if (!out) return al_ErrSet(0);
  al_ListNew(out);
  if (d && d->declaredItems)
    for (AcDeclRef *ref = d->declaredItems->first; ref; ref = ref->next) {
      AcDeclEntity *item = ref->target;
      if (alParamModeOf(al, item) == AL_MODE_NONE) continue;
      if (!withFormals && ac_DeclFlagTest(item, AC_FLAG_FORMAL)) continue;
      alListAdd(al, *out, item);
    }
  return al_ErrSet(0);
}

int alParamType(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, ac_DeclRelTarget(d, AC_REL_TYPED)); }

int alReturnType(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  if (!d) return al_ErrSet(0);
  const bool hasResult = isFunction(d->kind) || d->kind == AC_ACCESS_FUNC_TYPE;
  return answer(out, hasResult ? ac_DeclRelTarget(d, AC_REL_TYPED) : nullptr);
}

int alOperands(ALDatabase *, AcDeclEntity *op, AcDeclEntity **left, AcDeclEntity **right) {
  if (!left || !right) return al_ErrSet(0);
  *left = ac_DeclRelTarget(op, AC_REL_LEFT_OPERAND);
  *right = ac_DeclRelTarget(op, AC_REL_RIGHT_OPERAND);
  return al_ErrSet(0);
}

int alOperationFor(ALDatabase *, AcDeclEntity *d, LsList **out) { return targets(d, AC_REL_OPERATION_FOR, out); }
int alOperations(ALDatabase *, AcDeclEntity *d, LsList **out) { return targets(d, AC_REL_OPERATION, out); }

int alGenericOf(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  return answer(out, ac_DeclFlagTest(d, AC_FLAG_GENERIC) ? d : nullptr);
}

int alFormalPartDecls(ALDatabase *, AcDeclEntity *d, LsList **out) {
  return formalPart(d, AC_FLAG_IN_FORMAL_PART, out);
}
int alGenericFormals(ALDatabase *, AcDeclEntity *d, LsList **out) { return formalPart(d, AC_FLAG_FORMAL, out); }

int alFormalTypeKind(ALDatabase *, AcDeclEntity *d) {
  al_ErrSet(0);
  switch (kindOf(d)) {
    case AC_FORMAL_RANGE_TYPE: return 2;
    case AC_FORMAL_DELTA_TYPE: return 3;
    case AC_FORMAL_DIGITS_TYPE: return 4;
    default: return 1;
  }
}

int alFormalSubpDefault(ALDatabase *, AcDeclEntity *d) {
  al_ErrSet(0);
  const int k = kindOf(d);
  if (k == AC_FORMAL_FUNC_BOX || k == AC_FORMAL_PROC_BOX) return 3;
  if (k == AC_FORMAL_FUNC_DEFAULT2 || k == AC_FORMAL_PROC_DEFAULT2) return 2;
  return 1;
}

int alIsInstance(ALDatabase *, AcDeclEntity *d) { return ac_DeclRelTarget(d, AC_REL_INSTANCEOF) != nullptr; }
int alInstanceOf(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  return answer(out, ac_DeclRelTarget(d, AC_REL_INSTANCEOF));
}
AcDeclEntity *alInstanceCopyOf(ALDatabase *, AcDeclEntity *d) {
  al_ErrSet(0);
  return ac_DeclRelTarget(d, AC_REL_INSTANCE_COPY);
}

int alDeclGenericTable(ALDatabase *, AcDeclEntity *d, LsList **out) {
  if (out) *out = d ? d->replacementList : nullptr;
  return al_ErrSet(0);
}

int alFormalPartIterate(ALDatabase *al, AcDeclEntity *d, ALGenericIterateFunction function) {
  LsList *list = nullptr;
  alFormalPartDecls(al, d, &list);
  return al_ListEach(list, function);
}
int alGenericFormalsIterate(ALDatabase *al, AcDeclEntity *d, ALGenericIterateFunction function) {
  LsList *list = nullptr;
  alGenericFormals(al, d, &list);
  return al_ListEach(list, function);
}
