// The model's state for one analysis run and the clean-up between units. The
// unknown entities and the id counter live with the records (ac_records.cpp),
// which note them as relations are added; everything else is here. Ids are
// never issued twice in a run: tables keyed by id (completions, profiles, the
// database writer's entity map) would otherwise confuse two declarations.
#include "ada/library/ac_model.h"

#include "ada/library/ac_records.h"
#include "ada/library/library_services.h"
#include "ada/library/profile_cache.h"
#include "base/hash.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/table.h"
#include "qdb/metrics/flowgraph.h"

// Builds and tears down the shared state of one analysis run: acInit creates it and ac_Finish
// frees it and returns it to empty. Between the two, a library, its compilations and their pending
// units are allocated, and acDeclPosition hangs each declaration into its parent. Temporary
// relations, queued deletions and completions gather beside that tree. acUnitCleanup drains the
// first two once a unit is done, while completions stay until their unit is released or the run
// ends.
int ac_LastError = 0;

namespace {

// The default state is all null, and functions such as ac_TempRelDeclNote and ac_CompletionAdd
// test for it to ignore calls made outside a run.
struct Model {
  AcDeclEntity *library = nullptr;
  AcDeclEntity *predefOp = nullptr;
  AcDeclEntity *predefEnum = nullptr;
  LsList *attributes = nullptr;
  TblTable *completions = nullptr;  // library unit -> HshTable (partial -> full, by id)
  LsList *tempRelDecls = nullptr;   // declarations holding relations 104 or 119
  LsList *deletions = nullptr;      // queued for release at the end of the unit
  bool started = false;
};

Model model;

// Front end's counter words, in the order of the metric record's positions.
constexpr int kCounterWordOf[AC_METRIC_COUNT] = {21, 22, 23, 25, 3,  4,  5,  6,  8,  7,  9,
                                                 10, 11, 12, 13, 14, 15, 17, 16, 18, 19, 20};

void attributeFree(void *attribute) { ac_DeclEntityFree(static_cast<AcDeclEntity *>(attribute), 0); }

void completionsFree(void *, void *data) { hshDestroy(static_cast<HshTable *>(data)); }

char *copy(const char *text) { return memString(text, "acModel"); }

// The outermost declaration below the compilation on the parent chain.
AcDeclEntity *libraryUnitOf(AcDeclEntity *declaration) {
  // Also stops at a declaration without a parent, so a detached tree yields its root; null yields
  // null.
  while (declaration && declaration->parent && declaration->parent->kind != AC_COMPILATION)
    declaration = declaration->parent;
  return declaration;
}

// Kinds acDeclPosition climbs through to find the scope whose private part counts: a component of
// a record declared in a package's private part is tested against the package, not the record.
bool skippedForPrivatePart(const AcDeclEntity *d) {
  return d->kind == AC_RECORD_TYPE || d->kind == AC_DERIVED_TYPE || d->kind == AC_VARIANT ||
         d->kind == AC_VARIANT_PART;
}

// Unlinks and frees every record of the chain for which drop answers true, keeping first and last.
template <typename Drop>
void chainRemove(AcDeclRefList *chain, Drop drop) {
  // drop is asked once per record, in chain order, so a predicate may carry state from one record
  // to the next, as those of ac_DeleteListRelease and acFormalParamsDrop do.
  if (!chain) return;
  AcDeclRef *previous = nullptr;
  for (AcDeclRef *ref = chain->first; ref;) {
    // Read before drop and the free, because ref is gone afterwards.
    AcDeclRef *next = ref->next;
    if (drop(ref)) {
      if (previous)
        previous->next = next;
      else
        chain->first = next;
      // When the only record goes, previous is null, so first and last both end up null.
      if (chain->last == ref) chain->last = previous;
      ac_DeclRefFree(ref, 0);
    } else {
      previous = ref;
    }
    ref = next;
  }
}

bool isGeneric(const AcDeclEntity *d) { return d && ac_DeclFlagTest(d, AC_FLAG_GENERIC); }

}  // namespace


int ac_OutSet(AcDeclEntity **out, AcDeclEntity *d, AcDeclEntity **out2) {
  if (out) *out = d;
  if (out2) *out2 = d;
  return ac_ErrSet(0);
}

// Unlike ac_OutSet this leaves ac_LastError alone, so clearing the out arguments cannot hide an
// error code.
void ac_OutClear(AcDeclEntity **out, AcDeclEntity **out2) {
  if (out) *out = nullptr;
  if (out2) *out2 = nullptr;
}

int acInit() {
  if (model.started) ac_Finish();
  // Must precede the two allocations below, which take the first ids of the run.
  ac_IdCounterReset();
  model.predefOp = ac_DeclEntityAlloc(AC_PREDEF_OP, nullptr, memString("_predef_op_", "acInit"));
  model.predefOp->origin = AC_ORIGIN_PREDEFINED;
  model.predefEnum = ac_DeclEntityAlloc(AC_PREDEF_ENUM, nullptr, memString("_predef_enum_", "acInit"));
  model.predefEnum->origin = AC_ORIGIN_PREDEFINED;
  model.attributes = lsCBNew(attributeFree);
  ac_UnknownTableCreate();
  model.deletions = lsNew();
  model.completions = tblCreate(1, tblCBComparePointer, completionsFree);
  model.tempRelDecls = lsNew();
  model.started = true;
  return ac_ErrSet(0);
}

int ac_Finish() {
  ac_DeclEntityFree(model.library, 0);
  ac_DeclEntityFree(model.predefOp, 1);
  ac_DeclEntityFree(model.predefEnum, 1);
  lsDestroy(model.attributes);
  ac_IdCounterReset();
  ac_UnknownTableDestroy();
  lsDestroy(model.deletions);
  tblDestroy(model.completions);
  lsDestroy(model.tempRelDecls);
  // Clears the freed pointers and started together, so the next acInit does not finish the run a
  // second time.
  model = Model{};
  ac_LastError = 0;
  return ac_ErrSet(0);
}

int acLibarary(ALDatabase *, const char *name, AcDeclEntity **out) {
  ac_DeclEntityFree(model.library, 0);  // a second library replaces the first
  model.library = ac_DeclEntityAlloc(AC_LIBRARY, nullptr, copy(name));
  if (out) *out = model.library;
  return ac_ErrSet(0);
}

int acCompilation(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity **out) {
  AcDeclEntity *compilation = ac_DeclEntityAlloc(AC_COMPILATION, parent, copy(name));
  // Without a library the compilation is still created and still goes to the store's units; only
  // the declaring relation is left out.
  if (model.library) ac_DeclRelChildAdd(model.library, ac_DeclRefAlloc(AC_REL_DECLARE, compilation, 0, 0));
  if (al && al->units) lsAdd(al->units, LS_LAST, compilation);
  if (out) *out = compilation;
  return ac_ErrSet(0);
}

int acLibUnitStart(ALDatabase *, AcDeclEntity *compilation, AcDeclEntity **out) {
  // Only the parent pointer is given here; acDeclPosition adds the declaring relation later.
  AcDeclEntity *unit = ac_DeclEntityAlloc(AC_PENDING_UNIT, compilation, nullptr);
  if (out) *out = unit;
  return ac_ErrSet(0);
}

int acDeclPosition(ALDatabase *, AcDeclEntity *declaration, uint32_t line, int32_t column) {
  if (!declaration || !declaration->temp) return ac_ErrSet(0);
  declaration->temp->line = line;
  declaration->temp->column = ac_ColumnStored(column);
  AcDeclEntity *parent = declaration->parent;
  if (!parent) return ac_ErrSet(0);
  ac_DeclRelChildAdd(parent, ac_DeclRefAlloc(AC_REL_DECLARE, declaration, line, column));
  // The open flags are read at the moment of the call, so a declaration must be placed while its
  // parent's formal or private part is still open. For the formal part only the direct parent
  // counts.
  if (ac_DeclFlagTest(parent, AC_FLAG_FORMAL_PART_OPEN)) ac_DeclFlagSet(declaration, AC_FLAG_IN_FORMAL_PART);
  AcDeclEntity *scope = parent;
  while (scope && skippedForPrivatePart(scope)) scope = scope->parent;
  if (scope && ac_DeclFlagTest(scope, AC_FLAG_PRIVATE_PART_OPEN))
    ac_DeclFlagSet(declaration, AC_FLAG_IN_PRIVATE_PART);
  return ac_ErrSet(0);
}

int acDeclNoPosition(ALDatabase *al, AcDeclEntity *declaration) { return acDeclPosition(al, declaration, 0, 0); }

LsList *acEntityList() { return ac_UnknownEntitiesTake(); }

void ac_TempRelDeclNote(AcDeclEntity *declaration) {
  if (!declaration || !model.tempRelDecls || lsMember(model.tempRelDecls, declaration)) return;
  lsAdd(model.tempRelDecls, LS_LAST, declaration);
}

void ac_DeleteTempRels() {
  if (!model.tempRelDecls) return;
  for (LsElement *e = model.tempRelDecls->first; e; e = e->next) {
    auto *declaration = static_cast<AcDeclEntity *>(e->datum);
    // Only the two temporary kinds are unlinked; the declaration's other relations keep their
    // order.
    chainRemove(declaration->relations, [](const AcDeclRef *ref) {
      return ref->kind == AC_REL_CALL_PARAM_FORMAL || ref->kind == AC_REL_INSTANCE_PARAM_FORMAL;
    });
  }
  lsDestroy(model.tempRelDecls);
  model.tempRelDecls = lsNew();
}

int acDeleteListAdd(AcDeclEntity *declaration) {
  // Adding at the front means that a declaration queued after the one enclosing it is released
  // first, while its parent pointer is still valid.
  if (declaration && model.deletions && !lsMember(model.deletions, declaration))
    lsAdd(model.deletions, LS_FIRST, declaration);
  return ac_ErrSet(0);
}

void ac_DeleteListRelease() {
  if (!model.deletions) return;
  for (LsElement *e = model.deletions->first; e; e = e->next) {
    auto *declaration = static_cast<AcDeclEntity *>(e->datum);
    // The table is keyed by address, so the entry has to go before the declaration is freed;
    // otherwise a later unit allocated at the same address would find these completions.
    tblDelete(model.completions, declaration);
    AcDeclEntity *parent = declaration->parent;
    if (!parent || !parent->declaredItems) continue;
    bool found = false;
    chainRemove(parent->declaredItems, [&](const AcDeclRef *ref) {
      // Once found is set the remaining records are kept, so at most one declaring record is
      // unlinked.
      if (found || ref->kind != AC_REL_DECLARE || ref->target != declaration) return false;
      return found = true;
    });
    // A declaration its parent does not list is left unfreed.
    if (found) ac_DeclEntityFree(declaration, 1);
  }
  lsDestroy(model.deletions);
  model.deletions = lsNew();
}

int acDelFreeQdbInfo(AcDeclEntity *declaration, int keep) {
  if (!declaration) return ac_ErrSet(0);
  // A generic keeps its text and temporary data even if the caller passes keep as 0, and so does a
  // body whose spec is generic. Returning early also spares everything declared inside: in a
  // package holding a generic G, the package's own data is freed while G and its contents stay
  // untouched.
  if (isGeneric(declaration)) keep = 1;
  if (AcDeclRef *spec = ac_DeclRelFind(declaration->relations, AC_REL_SPEC, AC_ANY_KIND); spec && isGeneric(spec->target))
    keep = 1;
  if (keep) return ac_ErrSet(0);
  if (declaration->declaredItems)
    for (AcDeclRef *ref = declaration->declaredItems->first; ref; ref = ref->next) acDelFreeQdbInfo(ref->target, 0);
  // A constant loses its temporary data but keeps its text.
  if (declaration->kind != AC_CONSTANT) {
    memFree(declaration->text, "acDelFreeQdbInfo");
    declaration->text = nullptr;
  }
  ac_DeclEntityTempDataFree(declaration->temp);
  // With temp null, later calls of acDeclPosition, acMetrics and acFlowGraphNew on this
  // declaration do nothing.
  declaration->temp = nullptr;
  return ac_ErrSet(0);
}

int acUnitCleanup(AcDeclEntity *unit) {
  if (!unit) return ac_ErrSet(0);
  // Must run before the release: the noted list holds plain pointers, and a noted declaration may
  // be among those freed there.
  ac_DeleteTempRels();
  ac_DeleteListRelease();
  return acDelFreeQdbInfo(unit, 0);
}

int acDeclFreeAll(AcDeclEntity *declaration) {
  ac_DeclEntityFree(declaration, 1);
  return ac_ErrSet(0);
}

int ac_CompletionAdd(ALDatabase *, AcDeclEntity *partial, AcDeclEntity *full) {
  if (!partial || !full || !model.completions) return ac_ErrSet(0);
  // Filed under the unit of the full declaration, not of the partial one. If a spec holds the
  // incomplete type and the body completes it, the entry belongs to the body and acCompletionOf
  // finds it only while the parser stands in that body.
  AcDeclEntity *unit = libraryUnitOf(full);
  void *found = nullptr;
  if (tblLookup(model.completions, unit, &found) != TBL_OK) {
    found = hshCreate(100, nullptr, al_CBProfileCompare, al_CBProfileHash, nullptr);
    tblInsert(model.completions, unit, found);
  }
  hshAdd(static_cast<HshTable *>(found), partial, full);
  return ac_ErrSet(0);
}

AcDeclEntity *acCompletionOf(ALDatabase *, AcDeclEntity *declaration) {
  if (!declaration || declaration->kind != AC_INCOMPLETE_TYPE || !model.completions) return nullptr;
  AcDeclEntity *current = nullptr;
  adaLibraryServices()->qorada_CurrentDecl(&current);
  // With no current declaration this is null, and the answer is null as well.
  AcDeclEntity *unit = libraryUnitOf(current);
  void *table = nullptr;
  void *full = nullptr;
  if (!unit || tblLookup(model.completions, unit, &table) != TBL_OK) return nullptr;
  if (hshLookup(static_cast<HshTable *>(table), declaration, &full) != HSH_OK) return nullptr;
  return static_cast<AcDeclEntity *>(full);
}

// The model keeps ownership; both are null before acInit and after ac_Finish.
void acPredefEntities(AcDeclEntity **predefOp, AcDeclEntity **predefEnum) {
  if (predefOp) *predefOp = model.predefOp;
  if (predefEnum) *predefEnum = model.predefEnum;
}

void acLibraryDecl(AcDeclEntity **out) {
  if (out) *out = model.library;
}

LsList *ac_AttributeList() { return model.attributes; }

int acFlowGraphNew(ALDatabase *, AcDeclEntity *declaration) {
  if (declaration && declaration->temp && !declaration->temp->flowGraph) declaration->temp->flowGraph = new FlowGraph();
  return ac_ErrSet(0);
}

int acMetrics(ALDatabase *, AcDeclEntity *declaration, const int32_t *counters) {
  if (!declaration || !declaration->temp || !counters) return ac_ErrSet(0);
  auto *metrics = static_cast<AcMetricRecord *>(memAlloc(sizeof(AcMetricRecord), "acMetrics"));
  // Positions differ from word numbers: position 0 takes word 21, position 3 word 25, and
  // positions 8 and 9 take words 8 and 7. Since 25 is the highest index read, counters needs at
  // least 26 words.
  for (int i = 0; i < AC_METRIC_COUNT; i++) metrics->values[i] = counters[kCounterWordOf[i]];
  ac_DeclMetricsFree(declaration->temp->metrics);
  declaration->temp->metrics = metrics;
  return ac_ErrSet(0);
}

int acFormalParamsDrop(AcDeclEntity *declaration) {
  if (!declaration || !declaration->declaredItems) return ac_ErrSet(0);
  bool stopped = false;
  chainRemove(declaration->declaredItems, [&](const AcDeclRef *ref) {
    // A record without a target ends the removal; the expression sets stopped and answers false,
    // so that record and all after it stay.
    if (stopped || !ref->target) return !(stopped = true);
    const int kind = ref->target->kind;
    // The range test relies on the parameter kinds being numbered contiguously from AC_PARAM to
    // AC_PARAM_OUT. A record that fails it is kept and the scan goes on.
    if (ref->kind != AC_REL_DECLARE || kind < AC_PARAM || kind > AC_PARAM_OUT) return false;
    ac_DeclEntityFree(ref->target, 0);
    return true;
  });
  return ac_ErrSet(0);
}

int acDeclSelf(ALDatabase *, AcDeclEntity *declaration, AcDeclEntity **out) {
  if (out) *out = declaration;
  return ac_ErrSet(0);
}

int acDeclSame(ALDatabase *al, AcDeclEntity *declaration, AcDeclEntity **out) { return acDeclSelf(al, declaration, out); }

int acNullHandle(ALDatabase *al, const void *, const void *, AcDeclEntity **out) { return acNullDecl(al, out); }

int acNullDecl(ALDatabase *, AcDeclEntity **out) {
  if (out) *out = nullptr;
  return ac_ErrSet(0);
}

int acZeroValue(ALDatabase *, AcDeclEntity *, void **out) {
  if (out) *out = nullptr;
  return ac_ErrSet(0);
}

int acValueNone(ALDatabase *al, const char *, const void *, const void *, const void *, const void *, void **out) {
  return acZeroValue(al, nullptr, out);
}

// Still stores 0 in ac_LastError, so an earlier error code does not outlive the call.
int acDeclNoop(ALDatabase *, AcDeclEntity *, const void *) { return ac_ErrSet(0); }

int acRefNoop(ALDatabase *, AcDeclEntity *, AcDeclEntity *) { return ac_ErrSet(0); }
