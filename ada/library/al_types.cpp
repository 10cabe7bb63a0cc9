// The AL type queries. They read typed (148), parent base (121), base type
// (101), derive from (138), view (108/109), class-wide (105, 106, 147) and
// index (126) relations and the declared items, and change nothing. Walks
// that follow them remember what they passed: erroneous source can make any
// of these relations circular.
#include "ada/library/al_types.h"

#include <unordered_set>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "ada/library/al_store.h"
#include "base/list.h"
#include "base/str.h"

// Declaration kind -> type class (kind 74 answers 12, or 13 with flag 9).
const int16_t al_TypeClassMap[AC_KIND_LAST + 1] = {
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21,  // 0 .. 9
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21,  // 10 .. 19
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21,  // 20 .. 29
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21,  // 30 .. 39
    21, 21, 21, 21, 21, 21, 11, 21, 21, 21,  // 40 .. 49
    21, 21, 21, 21, 10, 21, 21, 21, 8,  19,  // 50 .. 59
    20, 6,  18, 9,  2,  5,  4,  14, 17, 15,  // 60 .. 69
    16, 21, 3,  3,  12, 9,  7,  3,  4,  1,   // 70 .. 79
    5,  3,  4,  21, 21, 21, 21, 21, 21, 21,  // 80 .. 89
    21, 21, 21,                              // 90 .. 92
};

namespace {

using Passed = std::unordered_set<const AcDeclEntity *>;

int kindOf(const AcDeclEntity *d) { return d ? d->kind : 0; }

bool isTypeKind(int kind) { return kind >= AC_ACCESS_TYPE && kind <= AC_UNKNOWN; }

bool isTypedKind(int kind, bool numbers) {
  return (kind >= AC_PARAM && kind <= AC_PARAM_OUT) || (kind >= AC_COMPONENT && kind <= AC_OBJECT) ||
         (numbers && kind == AC_NAMED_NUMBER);
}

bool isPartialView(int kind) {
  return kind == AC_PRIVATE_TYPE || kind == AC_RECORD_EXTENSION || kind == AC_INCOMPLETE_TYPE;
}

bool isComponentKind(int kind) {
  return kind == AC_COMPONENT || kind == AC_VARIANT_COMPONENT || kind == AC_DISCRIMINANT;
}

int answer(AcDeclEntity **out, AcDeclEntity *d) {
  if (out) *out = d;
  return al_ErrSet(0);
}

AcDeclEntity *baseDecl(AcDeclEntity *d) {
  Passed passed;
  while (d && isTypedKind(d->kind, true)) {
    if (!passed.insert(d).second) return nullptr;
    d = ac_DeclRelTarget(d, AC_REL_TYPED);
  }
  if (d && d->kind == AC_SUBTYPE) return ac_DeclRelTarget(d, AC_REL_BASE_TYPE);
  return d;
}

AcDeclEntity *typeMarkBase(AcDeclEntity *d) {
  if (d && isTypedKind(d->kind, false))
    if (AcDeclEntity *type = ac_DeclRelTarget(d, AC_REL_TYPED)) d = type;
  if (d && (d->kind == AC_DERIVED_TYPE || d->kind == AC_SUBTYPE))
    if (AcDeclEntity *base = ac_DeclRelTarget(d, AC_REL_PARENT_BASE_TYPE)) d = base;
  return d;
}

AcDeclEntity *fullView(ALDatabase *al, AcDeclEntity *d) {
  if (!d) return nullptr;
  if (AcDeclEntity *view = ac_DeclRelTarget(d, AC_REL_COMPLETES)) return view;
  if (AcDeclEntity *view = ac_DeclRelTarget(d, AC_REL_COMPLETED_BY)) return view;
  return d->kind == AC_INCOMPLETE_TYPE ? acCompletionOf(al, d) : nullptr;
}

AcDeclEntity *typeOrFullView(ALDatabase *al, AcDeclEntity *d) {
  const int k = kindOf(d);
  if ((k >= AC_ACCESS_TYPE && k <= AC_FORMAL_DIGITS_TYPE) || k == AC_INTEGER_TYPE || k == AC_MODULAR_TYPE ||
      (k >= AC_RECORD_TYPE && k <= AC_UNIVERSAL_FLOAT))
    return d;
  return isPartialView(k) ? fullView(al, d) : nullptr;
}

AcDeclEntity *baseType(ALDatabase *al, AcDeclEntity *d) {
  AcDeclEntity *base = baseDecl(d);
  if (base && isPartialView(base->kind))
    if (AcDeclEntity *view = typeOrFullView(al, base)) return baseDecl(view);
  return base;
}

AcDeclEntity *accessedType(ALDatabase *al, AcDeclEntity *d) {
  if (kindOf(d) != AC_ACCESS_TYPE) return nullptr;
  AcDeclEntity *designated = ac_DeclRelTarget(d, AC_REL_TYPED);
  return kindOf(designated) == AC_INCOMPLETE_TYPE ? baseType(al, designated) : designated;
}

AcDeclEntity *byName(AcDeclEntity *d, const char *name, bool discriminantsOnly) {
  if (!d || !d->declaredItems) return nullptr;
  for (AcDeclRef *ref = d->declaredItems->first; ref; ref = ref->next) {
    AcDeclEntity *item = ref->target;
    if (!item) continue;
    const bool wanted = discriminantsOnly ? item->kind == AC_DISCRIMINANT : isComponentKind(item->kind);
    if (wanted && strICmp(item->name, name) == 0) return item;
    if (!discriminantsOnly && item->kind == AC_VARIANT_PART && item->declaredItems)
      for (AcDeclRef *variant = item->declaredItems->first; variant; variant = variant->next)
        if (kindOf(variant->target) == AC_VARIANT)
          if (AcDeclEntity *found = byName(variant->target, name, false)) return found;
  }
  return nullptr;
}

// Items of the kind wanted, in declaration order, into a new AL handle list.
int itemsOf(AcDeclEntity *d, bool (*wanted)(int kind), LsList **out) {
  if (!out) return al_ErrSet(0);
  al_ListNew(out);
  if (d && d->declaredItems)
    for (AcDeclRef *ref = d->declaredItems->first; ref; ref = ref->next)
      if (ref->target && wanted(ref->target->kind)) alListAdd(nullptr, *out, ref->target);
  return al_ErrSet(0);
}

void recordComponents(AcDeclEntity *d, LsList *cells) {
  if (!d || !d->declaredItems) return;
  for (AcDeclRef *ref = d->declaredItems->first; ref; ref = ref->next) {
    AcDeclEntity *item = ref->target;
    if (!item) continue;
    if (isComponentKind(item->kind)) al_CellListAppend(cells, item);
    if (item->kind == AC_VARIANT_PART && item->declaredItems)
      for (AcDeclRef *variant = item->declaredItems->first; variant; variant = variant->next)
        if (kindOf(variant->target) == AC_VARIANT) recordComponents(variant->target, cells);
  }
}

bool controlledAs(AcDeclEntity *d, const char *name) {
  AcDeclEntity *mark = typeMarkBase(d);
  return mark && mark->longName && strICmp(mark->longName, name) == 0;
}

}  // namespace

int alDeclType(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  if (!d) return answer(out, nullptr);
  if (isTypeKind(d->kind) || d->kind == AC_PROTECTED_TYPE || d->kind == AC_TASK_TYPE) return answer(out, d);
  return answer(out, ac_DeclRelTarget(d, AC_REL_TYPED));
}

int alTypeMark(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, ac_DeclRelTarget(d, AC_REL_TYPED)); }
int alTypeMarkBase(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, typeMarkBase(d)); }
int alBaseDecl(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, baseDecl(d)); }
int alBaseType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, baseType(al, d)); }

int alFullTypeMark(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out) {
  AcDeclEntity *mark = typeMarkBase(d);
  if (mark && isPartialView(mark->kind))
    if (AcDeclEntity *view = typeOrFullView(al, mark)) mark = typeMarkBase(view);
  return answer(out, mark);
}

int alDesignatedType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out) {
  Passed passed;
  AcDeclEntity *mark = typeMarkBase(d);
  while (kindOf(mark) == AC_ACCESS_TYPE) {
    if (!passed.insert(mark).second) return answer(out, nullptr);
    mark = typeMarkBase(accessedType(al, mark));
  }
  return answer(out, mark);
}

AcDeclEntity *alNamedType(ALDatabase *al, AcDeclEntity *d) {
  al_ErrSet(0);
  Passed passed;
  while (d && ac_DeclFlagTest(d, AC_FLAG_ANONYMOUS)) {
    if (!passed.insert(d).second) return nullptr;
    d = d->kind == AC_ACCESS_TYPE ? accessedType(al, d) : ac_DeclRelTarget(d, AC_REL_TYPED);
  }
  return d;
}

int alFullView(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, fullView(al, d)); }

int alFullViewOrSelf(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out) {
  if (!d || isPartialView(d->kind)) return answer(out, d);
  AcDeclEntity *view = fullView(al, d);
  return answer(out, view ? view : d);
}

int alTypeOrFullView(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, typeOrFullView(al, d)); }

int alDerivedFrom(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  return answer(out, ac_DeclRelTarget(d, AC_REL_DERIVE_FROM));
}
int alParentType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out) { return alDerivedFrom(al, d, out); }

int alIsDerivedFrom(ALDatabase *, AcDeclEntity *t1, AcDeclEntity *t2) {
  if (!t1 || !t2) return 0;
  AcDeclEntity *b1 = baseDecl(t1);
  Passed passed;
  while (true) {
    AcDeclEntity *b2 = baseDecl(t2);
    if (b2 == b1) return 1;
    if (!b2 || (b2->kind != AC_DERIVED_TYPE && b2->kind != AC_RECORD_EXTENSION)) return 0;
    if (!passed.insert(b2).second) return 0;
    t2 = ac_DeclRelTarget(b2, AC_REL_DERIVE_FROM);
  }
}

int alClassWideType(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  return answer(out, ac_DeclFlagTest(d, AC_FLAG_TAGGED) ? ac_DeclRelTarget(d, AC_REL_CLASSWIDE_TYPE) : nullptr);
}

int alClassWideSpecific(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  return answer(out, kindOf(d) == AC_CLASS_WIDE_TYPE ? ac_DeclRelTarget(d, AC_REL_CLASSWIDE_SPECIFIC) : nullptr);
}

int alClassWideParent(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  return answer(out, ac_DeclRelTarget(d, AC_REL_CLASSWIDE_PARENT));
}

int alClassWideAncestors(ALDatabase *al, AcDeclEntity *d, LsList **out) {
  if (!out) return al_ErrSet(0);
  al_ListNew(out);
  AcDeclEntity *classWide = nullptr;
  if (kindOf(d) == AC_CLASS_WIDE_TYPE) {
    classWide = d;
  } else {
    AcDeclEntity *base = baseDecl(d);
    if (ac_DeclFlagTest(base, AC_FLAG_TAGGED)) classWide = ac_DeclRelTarget(base, AC_REL_CLASSWIDE_TYPE);
  }
  while (classWide && !lsMember(*out, classWide)) {
    alListAdd(al, *out, classWide);
    classWide = ac_DeclRelTarget(classWide, AC_REL_CLASSWIDE_PARENT);
  }
  return al_ErrSet(0);
}

int alIsControlled(ALDatabase *, AcDeclEntity *d) { return controlledAs(d, "ada.finalization.controlled"); }
int alIsLimitedControlled(ALDatabase *, AcDeclEntity *d) {
  return controlledAs(d, "ada.finalization.limited_controlled");
}

int alTypeClass(ALDatabase *, AcDeclEntity *d, int16_t *out) {
  if (!out) return al_ErrSet(0);
  *out = AL_CLASS_OTHER;
  if (d && d->kind >= 0 && d->kind <= AC_KIND_LAST) *out = al_TypeClassMap[d->kind];
  if (kindOf(d) == AC_PRIVATE_TYPE && ac_DeclFlagTest(d, AC_FLAG_LIMITED)) *out = AL_CLASS_LIMITED_PRIVATE;
  return al_ErrSet(0);
}

int alUniversalKind(ALDatabase *, AcDeclEntity *d, int16_t *out) {
  if (!out) return al_ErrSet(0);
  switch (kindOf(d)) {
    case AC_UNIVERSAL_INTEGER: *out = AL_UNIVERSAL_INTEGER; break;
    case AC_UNIVERSAL_FIXED: *out = AL_UNIVERSAL_FIXED; break;
    case AC_UNIVERSAL_FLOAT: *out = AL_UNIVERSAL_FLOAT; break;
    default: *out = AL_UNIVERSAL_NONE;
  }
  return al_ErrSet(0);
}

int alEnumLiterals(ALDatabase *, AcDeclEntity *d, LsList **out) {
  return itemsOf(d, [](int kind) { return kind == AC_ENUM_LITERAL; }, out);
}

int alArrayIndexType(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  return answer(out, ac_DeclRelTarget(d, AC_REL_INDEX_TYPE));
}

int alIndexBaseType(ALDatabase *, AcDeclEntity *d, LsList **out) {
  if (!out) return al_ErrSet(0);
  *out = al_CellListNew();
  if (d && d->relations)
    for (AcDeclRef *ref = d->relations->first; ref; ref = ref->next)
      if (ref->kind == AC_REL_INDEX_TYPE) al_CellListAppend(*out, ref->target);
  return al_ErrSet(0);
}

int alComponentTypeMark(ALDatabase *, AcDeclEntity *d, AcDeclEntity **out) {
  return answer(out, kindOf(d) == AC_ARRAY_TYPE ? ac_DeclRelTarget(d, AC_REL_TYPED) : nullptr);
}

int alComponentType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out) {
  AcDeclEntity *mark = nullptr, *type = nullptr;
  alComponentTypeMark(al, d, &mark);
  alDeclType(al, mark, &type);
  return answer(out, baseDecl(type));
}

int alComponents(ALDatabase *, AcDeclEntity *d, LsList **out) { return itemsOf(d, isComponentKind, out); }

int alComponentByName(ALDatabase *, AcDeclEntity *record, const char *name, AcDeclEntity **out) {
  return answer(out, byName(record, name, false));
}

int alRecordCompIdents(ALDatabase *al, AcDeclEntity *type, AcDeclEntity *stop, LsList **out) {
  if (!out) return al_ErrSet(0);
  *out = al_CellListNew();
  recordComponents(type, *out);
  if (kindOf(type) != AC_DERIVED_TYPE) return al_ErrSet(0);
  Passed passed{type};
  for (AcDeclEntity *r = ac_DeclRelTarget(type, AC_REL_DERIVE_FROM); r && r != stop; r = ac_DeclRelTarget(r, AC_REL_DERIVE_FROM)) {
    if (isPartialView(r->kind) && r->kind != AC_INCOMPLETE_TYPE)
      if (AcDeclEntity *view = fullView(al, r)) r = view;
    if (!passed.insert(r).second) break;
    recordComponents(r, *out);
  }
  return al_ErrSet(0);
}

int alDiscriminants(ALDatabase *, AcDeclEntity *type, LsList **out) {
  if (!out) return al_ErrSet(0);
  auto discriminant = [](int kind) { return kind == AC_DISCRIMINANT; };
  itemsOf(type, discriminant, out);
  if (lsCount(*out) > 0 || kindOf(type) != AC_DERIVED_TYPE) return al_ErrSet(0);
  Passed passed{type};
  for (AcDeclEntity *r = ac_DeclRelTarget(type, AC_REL_DERIVE_FROM); r && passed.insert(r).second;
       r = ac_DeclRelTarget(r, AC_REL_DERIVE_FROM)) {
    lsDestroy(*out);
    itemsOf(r, discriminant, out);
    if (lsCount(*out) > 0) break;
  }
  return al_ErrSet(0);
}

int alDiscriminantByName(ALDatabase *, AcDeclEntity *type, const char *name, AcDeclEntity **out) {
  return answer(out, byName(type, name, true));
}

int alAccessedType(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out) { return answer(out, accessedType(al, d)); }
int alAccessedTypeOf(ALDatabase *al, AcDeclEntity *d, AcDeclEntity **out) { return alAccessedType(al, d, out); }

int alEnumLiteralsIterate(ALDatabase *al, AcDeclEntity *d, ALTypeIterateFunction function) {
  LsList *list = nullptr;
  alEnumLiterals(al, d, &list);
  return al_ListEach(list, function);
}
int alComponentsIterate(ALDatabase *al, AcDeclEntity *d, ALTypeIterateFunction function) {
  LsList *list = nullptr;
  alComponents(al, d, &list);
  return al_ListEach(list, function);
}
int alDiscriminantsIterate(ALDatabase *al, AcDeclEntity *d, ALTypeIterateFunction function) {
  LsList *list = nullptr;
  alDiscriminants(al, d, &list);
  return al_ListEach(list, function);
}
