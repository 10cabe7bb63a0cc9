// Derivable operations, reference recording and the symbol dump. The derivable-operations search
// lists the subprograms of a type's declaring scope that a derived type inherits or a use type
// clause makes visible. The reference recorder notes, for each library unit, which other library
// units it refers to (so that its with clauses can be judged needed), asks the model to mark the
// use clauses a reference relies on, and keeps the references of a context clause until the
// unit's own symbol exists.
#include <cstdio>
#include <vector>

#include "ada/library/ac_references.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/library/asym_internal.h"
#include "base/mem.h"

namespace {

struct Derivable {
  SymdbTable *table;
  AcDeclEntity *base;
  AcDeclEntity *classWide;
  int withPredefined;
  LsList *list;
};
Derivable *derivable = nullptr;  // the search the walk callback serves


AcDeclEntity *typeOf(AcDeclEntity *d) {
  AcDeclEntity *t = nullptr;
  if (d) alDeclType(asymAl(), d, &t);
  return t;
}

// An anonymous access type designating type.
bool anonymousAccessTo(AcDeclEntity *t, AcDeclEntity *type) {
  if (!t || !type || !alIsAnonymous(asymAl(), t) || asym_TypeClass(t) != AL_CLASS_ACCESS) return false;
  AcDeclEntity *designated = nullptr;
  alAccessedType(asymAl(), t, &designated);
  return designated == type;
}

bool asym_HasParamOfType(LsList *params, AcDeclEntity *type) {
  if (!type) return false;
  for (LsElement *e = params ? params->first : nullptr; e; e = e->next) {
    const auto *p = static_cast<const AsymParam *>(e->datum);
    if (p->type == type || anonymousAccessTo(p->type, type)) return true;
  }
  return false;
}

int asym_CBLookupDerivableSubs(SymdbTable *, SymdbSymbol *symbol) {
  const Derivable &d = *derivable;
  const int kind = asym_Kind(symbol);
  if (kind != ASYM_PROCEDURE && kind != ASYM_FUNCTION) return 0;
  AcDeclEntity *declaration = asym_SymbolId(symbol);
  if (alIsFormal(asymAl(), declaration)) return 0;
  const ASYMHandle h{d.table, symbol, declaration};
  AsymSymBody *body = asym_Body(symbol);
  if (!body->params) asym_SymLoadParams(h);
  const bool ofClassWide = d.classWide && (body->resultType == d.classWide || asym_HasParamOfType(body->params, d.classWide));
  const bool qualifies = (d.base && (body->resultType == d.base || asym_HasParamOfType(body->params, d.base))) || ofClassWide;
  if (!qualifies) return 0;
  int16_t origin = 0;
  alDeclOrigin(asymAl(), declaration, &origin);
  if (origin == AL_ORIGIN_PREDEFINED && !d.withPredefined) return 0;
  if (origin == AL_ORIGIN_HIDDEN_COPY && ofClassWide) {
    AcDeclEntity *parent = nullptr, *baseParent = nullptr;
    alDeclParent(asymAl(), declaration, &parent);
    alDeclParent(asymAl(), d.base, &baseParent);
    if (parent == baseParent) return 0;  // the copy of a class-wide operation in the type's own package
  }
  asym_HandleListAdd(d.list, h);
  return 0;
}

bool refsOn = true;
ASYMHandle lastSource{}, lastSourceUnit{};

AsymCompUnitRefs *recordOf(AcDeclEntity *unit) {
  LsList *records = asymState().compUnitRefs;
  for (LsElement *e = records ? records->first : nullptr; e; e = e->next) {
    auto *r = static_cast<AsymCompUnitRefs *>(e->datum);
    if (r->unit.declaration == unit) return r;
  }
  return nullptr;
}

// The slot of unit among slots (mask + 1 of them): the one holding it, or the empty one where it
// would go.
// Declarations are allocated at strides that share their low bits, so the address is mixed
// (Fibonacci hashing) before it picks a slot.
AcDeclEntity **unitSlot(AcDeclEntity **slots, uint32_t mask, const AcDeclEntity *unit) {
  for (uint64_t i = uint64_t(reinterpret_cast<uintptr_t>(unit)) * 0x9E3779B97F4A7C15ull >> 32;; i++) {
    AcDeclEntity **slot = &slots[i & mask];
    if (!*slot || *slot == unit) return slot;
  }
}

constexpr uint32_t kUnitSlots = 64;  // a unit commonly refers to dozens of others

// Adds unit to r's set, doubling the slots once half of them are used; true when it was new.
bool unitAdd(AsymCompUnitRefs *r, AcDeclEntity *unit) {
  AcDeclEntity **slot = unitSlot(r->units, r->unitMask, unit);
  if (*slot) return false;
  *slot = unit;
  if (2 * ++r->unitCount <= r->unitMask + 1) return true;
  const uint32_t slots = 2 * (r->unitMask + 1);
  auto *wider = static_cast<AcDeclEntity **>(memAllocZero(slots * uint32_t(sizeof(AcDeclEntity *)), "asym_CompUnitNew"));
  for (uint32_t i = 0; i <= r->unitMask; i++)
    if (r->units[i]) *unitSlot(wider, slots - 1, r->units[i]) = r->units[i];
  memFree(r->units, "asym_CompUnitNew");
  r->units = wider;
  r->unitMask = slots - 1;
  return true;
}

}  // namespace

int asymDerivableSubs(ASYMHandle type, LsList **list, int withPredefined) {
  if (!*list) *list = asym_HandleListNew();
  ALDatabase *al = asymAl();
  ASYMHandle s = type;
  for (int step = 0; step < 1000 && asym_Kind(s.symbol) == ASYM_TYPE; step++) {
    int16_t kind = 0;
    alDeclKind(al, s.declaration, &kind);
    const ASYMHandle next = asym_Body(s.symbol)->context;
    if (kind != AL_KIND_SUBTYPE || !next.symbol) break;
    s = next;
  }
  SymdbTable *table = s.table;
  if (!table || !table->parent || !table->owner) return asym_ErrSet(0);
  const bool inPackageSpec = asym_Kind(table->owner) == ASYM_PACKAGE_SPEC;
  AcDeclEntity *tt = typeOf(type.declaration);
  const bool derived = tt && asym_TypeClass(tt) == AL_CLASS_DERIVED;
  if (!tt || !(inPackageSpec || derived)) return asym_ErrSet(0);
  AcDeclEntity *base = nullptr, *other = nullptr, *classWide = nullptr;
  alBaseDecl(al, tt, &base);
  alFullView(al, base, &other);
  if (alIsTagged(al, base)) {
    AcDeclEntity *cw = nullptr;
    alClassWideType(al, base, &cw);
    classWide = typeOf(cw);
  }
  Derivable search{table, base, classWide, withPredefined, *list};
  Derivable *outer = derivable;
  derivable = &search;
  symdb_walk(table, asym_CBLookupDerivableSubs, false);
  if (other && (asym_TypeClass(other) == AL_CLASS_PRIVATE || asym_TypeClass(other) == AL_CLASS_LIMITED_PRIVATE ||
                alIsRecordExtension(al, other))) {
    search.base = typeOf(other);
    symdb_walk(table, asym_CBLookupDerivableSubs, false);
  }
  derivable = outer;
  if (!inPackageSpec && derived) {
    for (int32_t i = 1; i <= lsCount(*list); i++) {
      const auto *h = static_cast<const ASYMHandle *>(lsGetData(*list, i));
      int16_t origin = 0;
      alDeclOrigin(al, h->declaration, &origin);
      if (origin != AL_ORIGIN_HIDDEN_COPY) lsRemove(*list, i--);  // outside a spec only the copies count
    }
  }
  return asym_ErrSet(0);
}

int asymLookupDerivableAnonTypes(ASYMHandle type, LsList *subprograms, LsList *anonymous) {
  ALDatabase *al = asymAl();
  AcDeclEntity *tt = typeOf(type.declaration), *base = nullptr, *classWide = nullptr;
  if (tt) {
    alBaseDecl(al, tt, &base);
    if (alIsTagged(al, base)) {
      AcDeclEntity *cw = nullptr;
      alClassWideType(al, base, &cw);
      classWide = typeOf(cw);
    }
  }
  for (LsElement *e = subprograms ? subprograms->first : nullptr; e && anonymous; e = e->next) {
    const auto *h = static_cast<const ASYMHandle *>(e->datum);
    AsymSymBody *body = asym_IsSubprogramLike(asym_Kind(h->symbol)) ? asym_Body(h->symbol) : nullptr;
    for (LsElement *p = body && body->params ? body->params->first : nullptr; p; p = p->next) {
      AcDeclEntity *t = static_cast<const AsymParam *>(p->datum)->type;
      if ((base && anonymousAccessTo(t, base)) || (classWide && anonymousAccessTo(t, classWide)))
        lsAdd(anonymous, lsCount(anonymous) + 1, memAllocCopy(&t, sizeof t, "asymLookupDerivableAnonTypes"));
    }
  }
  return asym_ErrSet(0);
}

int asymLookupIncompleteArrays(void *, void *, AcDeclEntity *declaration, LsList **list) {
  *list = asym_HandleListNew();
  LsList *pending = asymState().incompleteArrays;
  for (LsElement *e = pending ? pending->first : nullptr; e; e = e->next) {
    const auto *pair = static_cast<const ASYMHandle *>(e->datum);
    if (pair[1].declaration == declaration) asym_HandleListAdd(*list, pair[0]);
  }
  return asym_ErrSet(0);
}

void asymRefsOn() { refsOn = true; }
void asymRefsOff() { refsOn = false; }

void asym_ReferencesReset() {
  refsOn = true;
  asym_ReferencesContextReset();
}

void asym_ReferencesContextReset() { lastSource = lastSourceUnit = ASYMHandle{}; }

AsymCompUnitRefs *asym_CompUnitNew(LsList *records, ASYMHandle unit) {
  auto *r = static_cast<AsymCompUnitRefs *>(memAlloc(sizeof(AsymCompUnitRefs), "asym_CompUnitNew"));
  r->unit = unit;
  // A large unit refers to hundreds or thousands of others; the set is probed for every reference.
  r->units = static_cast<AcDeclEntity **>(memAllocZero(kUnitSlots * uint32_t(sizeof(AcDeclEntity *)), "asym_CompUnitNew"));
  r->unitMask = kUnitSlots - 1;
  r->unitCount = 0;
  r->order = asym_HandleListNew();
  r->last = nullptr;
  lsAdd(records, 1, r);
  return r;
}

void asym_CBCompUnitExternFree(void *datum) {
  auto *r = static_cast<AsymCompUnitRefs *>(datum);
  memFree(r->units, "asym_CompUnitNew");
  lsDestroy(r->order);
  memFree(r, "asym_CompUnitNew");
}

void asymReference(ASYMHandle from, ASYMHandle to, char *prefix) {
  asymReferenceFrom(from, to, prefix != nullptr);
  memFree(prefix, "asymReference");
}

void asymReferenceFrom(ASYMHandle from, ASYMHandle to, bool prefixed) {
  ALDatabase *al = asymAl();
  if (!refsOn) return;
  if (from.declaration != lastSource.declaration || asymHandleIsNull(lastSource)) {
    lastSource = from;
    asymOutermostContext(from, &lastSourceUnit);
  }
  const ASYMHandle fromUnit = lastSourceUnit;
  ASYMHandle toUnit{};
  asymOutermostContext(to, &toUnit);
  if (fromUnit.declaration && fromUnit.declaration != toUnit.declaration) {
    AsymState &s = asymState();
    if (alDeclKindRaw(al, from.declaration) == AC_COMPILATION) {
      asym_HandleListAdd(s.deferredReferences, to);
    } else if (toUnit.declaration) {
      if (!s.compUnitRefs) s.compUnitRefs = lsCBNew(asym_CBCompUnitExternFree);
      AsymCompUnitRefs *r = recordOf(fromUnit.declaration);
      if (!r) r = asym_CompUnitNew(s.compUnitRefs, fromUnit);
      // References come in runs to one unit (a prefix and its selected entity): the last unit is
      // known without a probe.
      if (r->last != toUnit.declaration && unitAdd(r, toUnit.declaration)) asym_HandleListAdd(r->order, toUnit);
      r->last = toUnit.declaration;
    }
  }
  // A reference to an overridden subprogram counts for the units declaring its overriders too.
  if (!asymHandleIsNull(from) && to.declaration)
    if (const std::vector<ASYMHandle> *units = asym_OverriderUnits(to.declaration))
      for (const ASYMHandle unit : std::vector<ASYMHandle>(*units)) asymReferenceFrom(from, unit, false);
  AcDeclEntity *via = nullptr;
  if (al && to.declaration && to.declaration == al->predefOp) {
    const int kind = asym_Kind(to.symbol);
    if (kind == ASYM_FUNCTION || kind == ASYM_ACCESS_FUNCTION) via = asym_Body(to.symbol)->operatorType;
  } else if (al && to.declaration && to.declaration == al->predefEnum) {
    asymSymDenotedDecl(to, &via);
  }
  acUseNeeded(al, from.declaration, to.declaration, via, prefixed ? 1 : 0);
  asym_ErrSet(0);
}

void asymSymDump(LsList *list) {
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) {
    const auto *h = static_cast<const ASYMHandle *>(e->datum);
    std::printf("\n\n");
    std::printf("Decl handle: %ld\n", long(reinterpret_cast<intptr_t>(h->declaration)));
    const int kind = asym_Kind(h->symbol);
    AsymSymBody *body = asym_Body(h->symbol);
    std::printf("Id handle: %ld\n", long(reinterpret_cast<intptr_t>(body ? body->declaration : nullptr)));
    if (!body || !asym_IsSubprogramLike(kind) || !body->params) continue;
    std::printf("Return type: %ld\n", long(reinterpret_cast<intptr_t>(body->resultType)));
    for (LsElement *p = body->params->first; p; p = p->next) {
      const auto *param = static_cast<const AsymParam *>(p->datum);
      std::printf("\n");
      std::printf("Param name: %s\n", param->name ? param->name : "");
      std::printf("Param id handle: %ld\n", long(reinterpret_cast<intptr_t>(param->declaration)));
      std::printf("Param mode: %d\n", param->mode);
      std::printf("Param type: %ld\n", long(reinterpret_cast<intptr_t>(param->type)));
      std::printf("Param F_default: %d\n", param->hasDefault);
      std::printf("Param F_base: %d\n", param->baseAttribute);
    }
  }
}
