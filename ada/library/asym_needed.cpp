// The borders of a compilation unit. At its end the units it referred to go to the model, which
// judges its with clauses needed or redundant; a reference to an overridden subprogram also
// counts for the withed units that declare its overriders. Before the next unit, the scopes of
// units no longer needed are released and their declarations handed to the model for release,
// and every cache that could still name them is emptied.
#include <algorithm>
#include <string>
#include <map>
#include <set>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_references.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/asym_internal.h"
#include "ada/library/library_services.h"
#include "base/mem.h"

namespace {

// Overridden declaration -> the units declaring its overriders, in the order met.
std::map<AcDeclEntity *, std::vector<ASYMHandle>> *overrides = nullptr;

void dropOverrides() {
  delete overrides;
  overrides = nullptr;
}

// The declarations of the units being released, and what must forget them.
void forgetReleased(const std::set<AcDeclEntity *> &released) {
  AsymState &s = asymState();
  if (!released.empty() && s.componentScopes) {
    // Component tables are keyed by type declarations, whose storage the model is about to free.
    std::vector<AcDeclEntity *> kept;
    for (AcDeclEntity *type : s.componentTypes) {
      AcDeclEntity *unit = nullptr;
      alLibUnitOf(asymAl(), type, &unit);
      if (released.count(unit)) hshRemove(s.componentScopes, type);
      else kept.push_back(type);
    }
    s.componentTypes.swap(kept);
  }
  asym_PredefinedReset();
  asym_LookupCacheEmpty();
}

void releaseUnit(const ASYMHandle &h, std::set<AcDeclEntity *> &released) {
  if (h.declaration) {
    acDeleteListAdd(h.declaration);
    released.insert(h.declaration);
  }
  if (h.symbol) symdb_hide(h.symbol);
  SymdbTable *scope = nullptr;
  asym_HandleScope(h, 1, &scope);
  if (scope && h.symbol && !symdb_is_alias(h.symbol)) symdb_free_table(&scope, asym_CBSymFree);
}

}  // namespace

const std::vector<ASYMHandle> *asym_OverriderUnits(AcDeclEntity *overridden) {
  if (!overrides) return nullptr;
  auto found = overrides->find(overridden);
  return found == overrides->end() ? nullptr : &found->second;
}

void asym_NeededReset() { dropOverrides(); }

int asymWithNeededStart(ASYMHandle unit) {
  if (!unit.declaration) return asym_ErrSet(0);
  dropOverrides();
  overrides = new std::map<AcDeclEntity *, std::vector<ASYMHandle>>();
  asym_WithNeededScan(unit.declaration);
  return asym_ErrSet(0);
}

void asym_WithNeededScan(AcDeclEntity *unit) {
  // The unit, the declaration it completes and its parent units; erroneous source can make the
  // chain come back on itself, so each unit is scanned once.
  std::set<AcDeclEntity *> met;
  std::vector<AcDeclEntity *> pending{unit};
  while (!pending.empty()) {
    AcDeclEntity *d = pending.back();
    pending.pop_back();
    if (!d || !met.insert(d).second) continue;
    asym_WithNeededUnit(d);
    AcDeclEntity *spec = nullptr, *parent = nullptr;
    alParentUnit(asymAl(), d, &parent);
    alSpecOf(asymAl(), d, &spec);
    pending.push_back(parent);
    pending.push_back(spec);  // the declaration before the parents, as the walk goes
  }
}

void asym_WithNeededUnit(AcDeclEntity *unit) {
  ALDatabase *al = asymAl();
  LsList *withed = nullptr;
  alWithList(al, unit, &withed);
  for (LsElement *e = withed ? withed->first : nullptr; e; e = e->next) {
    auto *w = static_cast<AcDeclEntity *>(e->datum);
    const ASYMHandle h = asym_CompUnitByName(asym_DeclName(w, 1).c_str());
    LsList *overriders = nullptr;
    alOverrides(al, w, &overriders);
    for (LsElement *o = overriders ? overriders->first : nullptr; o; o = o->next)
      asym_OverrideChainAdd(h, static_cast<AcDeclEntity *>(o->datum));
    alListFree(al, overriders);
  }
  alListFree(al, withed);
}

void asym_OverrideChainAdd(ASYMHandle unit, AcDeclEntity *overrider) {
  if (asymHandleIsNull(unit) || !overrider || !overrides) return;
  std::set<AcDeclEntity *> met;  // a chain of overrides that comes back on itself ends
  for (AcDeclEntity *x = alOverridden(asymAl(), overrider); x && met.insert(x).second; x = alOverridden(asymAl(), x))
    (*overrides)[x].push_back(unit);
}

int asymWithNeededEnd(ASYMHandle unit) {
  AsymState &s = asymState();
  int32_t position = 1;
  for (LsElement *e = s.compUnitRefs ? s.compUnitRefs->first : nullptr; e; e = e->next, position++) {
    auto *r = static_cast<AsymCompUnitRefs *>(e->datum);
    if (alHandleCompare(r->unit.declaration, unit.declaration) != 0) continue;
    std::vector<AcDeclEntity *> units;
    for (LsElement *u = r->order->first; u; u = u->next)
      units.push_back(static_cast<ASYMHandle *>(u->datum)->declaration);
    std::sort(units.begin(), units.end());  // in the order of the referenced declarations
    for (AcDeclEntity *referenced : units)
      if (r->unit.declaration && referenced) acWithNeeded(asymAl(), r->unit.declaration, referenced);
    lsRemove(s.compUnitRefs, position);
    break;
  }
  dropOverrides();
  return asym_ErrSet(0);
}

int asymFreeUnneededUnits() {
  AsymState &s = asymState();
  std::set<AcDeclEntity *> released;
  if (s.freeUnneeded) {
    LsList *marked = adaLibraryServices()->adadeclDeleteListTake();
    for (LsElement *e = marked ? marked->first : nullptr; e; e = e->next)
      releaseUnit(*static_cast<ASYMHandle *>(e->datum), released);
    lsDestroy(marked);
  } else {
    for (LsElement *e = s.pendingScopes ? s.pendingScopes->first : nullptr; e; e = e->next) {
      auto *table = static_cast<SymdbTable *>(e->datum);
      ASYMHandle owner{};
      asym_TableHandle(table, &owner);
      if (owner.symbol) releaseUnit(owner, released);
      else symdb_free_table(&table, asym_CBSymFree);  // given up by its unit: nobody else frees it
    }
  }
  lsDestroy(s.pendingScopes);
  s.pendingScopes = lsNew();
  lsDestroy(s.compUnitRefs);
  s.compUnitRefs = lsCBNew(asym_CBCompUnitExternFree);
  lsDestroy(s.incompleteArrays);
  s.incompleteArrays = nullptr;
  lsDestroy(s.discriminants);
  s.discriminants = asym_HandleListNew();
  asym_ReferencesContextReset();
  forgetReleased(released);
  return asym_ErrSet(0);
}
