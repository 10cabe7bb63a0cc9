// Declaration and relation records: allocation, chains, frees, long names,
// flags and properties. A declaration owns its texts, its two chains (the
// records, never their targets), its replacement list and its temporary data;
// the tree of declared items owns the declarations, so a free with children
// releases a whole subtree and nothing it merely refers to.
#include "ada/library/ac_records.h"

#include <cstdio>

#include "ada/library/profile_cache.h"
#include "base/hash.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/mem_pool.h"
#include "base/str.h"
#include "base/table.h"
#include "qdb/metrics/flowgraph.h"

namespace {

// Holds the last id given out, not the next: ac_DeclEntityAlloc increments before it stores, so
// after a reset to 0 the next declarations get 1, 2 and 3.
int32_t idCounter;
TblTable *unknownEntities;  // set of AcDeclEntity, by address

bool isUnknown(const AcDeclEntity *entity) { return entity && entity->kind == AC_UNKNOWN; }

void propertiesFree(AcDeclProperty *property) {
  while (property) {
    AcDeclProperty *next = property->next;
    memFree(property->name, "ac_DeclEntityTempDataFree");
    memFree(property->value, "ac_DeclEntityTempDataFree");
    memFree(property, "ac_DeclEntityTempDataFree");
    property = next;
  }
}

// A record without a target can match only when kind is AC_ANY_KIND; a search for a specific kind
// passes over it.
bool matches(const AcDeclRef *ref, int32_t code, int32_t kind) {
  return ref->kind == code && (kind == AC_ANY_KIND || (ref->target && ref->target->kind == kind));
}

// Frees the records but leaves the list head alone, its first and last still pointing at freed
// records. That suits a head embedded in a declaration about to go; a head on the heap needs
// ac_DeclRefListFree.
void refsFree(AcDeclRefList *list, int freeTargets) {
  for (AcDeclRef *ref = list ? list->first : nullptr; ref;) {
    AcDeclRef *next = ref->next;
    ac_DeclRefFree(ref, freeTargets);
    ref = next;
  }
}

void unknownTableVisit(void *key, void *, void *user) { lsAdd(static_cast<LsList *>(user), LS_LAST, key); }

}  // namespace

AcDeclEntityTempData *ac_DeclEntityTempDataAlloc() {
  return static_cast<AcDeclEntityTempData *>(memAllocZero(sizeof(AcDeclEntityTempData), "ac_DeclEntityTempDataAlloc"));
}

// The name must be a heap text, since ac_DeclEntityFree passes it to memFree. Only the parent
// pointer is set here: until ac_DeclRelChildAdd appends a record to the parent's declared items,
// freeing the parent with its children does not reach this declaration.
AcDeclEntity *ac_DeclEntityAlloc(int32_t kind, AcDeclEntity *parent, char *name) {
  auto *declaration = static_cast<AcDeclEntity *>(memAllocZero(sizeof(AcDeclEntity), "ac_DeclEntityAlloc"));
  declaration->kind = kind;
  declaration->origin = AC_ORIGIN_SOURCE;
  declaration->id = ++idCounter;
  declaration->name = name;
  declaration->initialValue = 0.0;
  declaration->parent = parent;
  declaration->temp = ac_DeclEntityTempDataAlloc();
  return declaration;
}

void ac_DeclMetricsFree(AcMetricRecord *metrics) { memFree(metrics, "ac_DeclMetricsFree"); }

void ac_DeclEntityTempDataFree(AcDeclEntityTempData *temp) {
  if (!temp) return;
  // The head of the pending list was allocated by ac_DeclRefAppend, so head and records go
  // together here, unlike a declaration's relations.
  ac_DeclRefListFree(temp->pendingRefs, 0);
  propertiesFree(temp->properties);
  ac_DeclMetricsFree(temp->metrics);
  FlowGraphDelete(temp->flowGraph);
  hshDestroy(temp->useTable);
  memFree(temp, "ac_DeclEntityTempDataFree");
}

void ac_DeclEntityFree(AcDeclEntity *declaration, int withChildren) {
  if (!declaration) return;
  alProfileForget(declaration);
  // A child's record stays in place while the child is freed, so ref->next is still readable; the
  // chain goes afterwards, with freeTargets 0 because its targets are gone by then. A declaration
  // listed twice would be freed twice, so it may stand in one such chain, once.
  if (withChildren && declaration->declaredItems)
    for (AcDeclRef *ref = declaration->declaredItems->first; ref; ref = ref->next)
      ac_DeclEntityFree(ref->target, withChildren);
  ac_DeclRefListFree(declaration->declaredItems, 0);
  refsFree(declaration->relations, 0);  // the head is the record's own
  lsDestroy(declaration->replacementList);
  memFree(declaration->dbExtensionName, "ac_DeclEntityFree");
  memFree(declaration->text, "ac_DeclEntityFree");
  memFree(declaration->name, "ac_DeclEntityFree");
  memFree(declaration->longName, "ac_DeclEntityFree");
  ac_DeclEntityTempDataFree(declaration->temp);
  memFree(declaration, "ac_DeclEntityFree");
}

// The limit has to be applied before the cast: 40000 cast directly to 16 bits would become -25536,
// while here it gives 32767, and -5 gives 0.
int16_t ac_ColumnStored(int32_t column) {
  if (column < 0) return 0;
  return column > INT16_MAX ? INT16_MAX : static_cast<int16_t>(column);
}

namespace {

// Relation records are made for every reference a run records and go with their chains: they
// come from a pool of their own, cut in turn from large chunks, not one heap block each.
MemPool *refPool = nullptr;

}  // namespace

AcDeclRef *ac_DeclRefAlloc(int32_t kind, AcDeclEntity *target, uint32_t line, int32_t column) {
  // Made on first use, so no set-up call is needed. ac_DeclRefFree hands records back to this same
  // pool, so a record allocated any other way must not be passed to it.
  if (!refPool) refPool = memPoolNew(sizeof(AcDeclRef), "ac_DeclRefAlloc");
  auto *ref = static_cast<AcDeclRef *>(memPoolAlloc(refPool));
  ref->kind = kind;
  ref->target = target;
  ref->line = line;
  ref->column = ac_ColumnStored(column);
  ref->next = nullptr;
  return ref;
}

void ac_DeclRefFree(AcDeclRef *ref, int freeTarget) {
  if (!ref) return;
  if (freeTarget) ac_DeclEntityFree(ref->target, 0);
  memPoolFree(refPool, ref);
}

void ac_DeclRefListFree(AcDeclRefList *list, int freeTargets) {
  if (!list) return;
  refsFree(list, freeTargets);
  memFree(list, "ac_DeclRefListFree");
}

void ac_DeclRefAppend(AcDeclRefList **chain, AcDeclRef *ref) {
  if (!*chain) *chain = static_cast<AcDeclRefList *>(memAllocZero(sizeof(AcDeclRefList), "ac_DeclRefAppend"));
  // The record becomes the tail, so it is cut off from whatever followed it; it can therefore be
  // in one chain at a time.
  ref->next = nullptr;
  if ((*chain)->last)
    (*chain)->last->next = ref;
  else
    (*chain)->first = ref;
  (*chain)->last = ref;
}

void ac_DeclRelationAdd(AcDeclEntity *declaration, AcDeclRef *ref) {
  if (!ref) return;
  if (!declaration) {
    ac_DeclRefFree(ref, 0);
    return;
  }
  // Pointing at the embedded head first stops ac_DeclRefAppend from allocating one.
  // ac_DeclEntityFree relies on this, as it frees the relation records but no head.
  if (!declaration->relations) declaration->relations = &declaration->relationsHead;
  ac_DeclRefAppend(&declaration->relations, ref);
  if (isUnknown(ref->target)) ac_UnknownEntityNote(ref->target);
}

// Being a declared item is what lets a free with children reach the target. Unlike the other two
// add functions, this one notes no unknown target.
void ac_DeclRelChildAdd(AcDeclEntity *declaration, AcDeclRef *ref) {
  if (!ref) return;
  if (!declaration) {
    ac_DeclRefFree(ref, 0);
    return;
  }
  ac_DeclRefAppend(&declaration->declaredItems, ref);
}

void ac_DeclRelRefsAdd(AcDeclEntity *declaration, AcDeclRef *ref) {
  if (!ref) return;
  // The helper pending in ac_references.cpp repeats this test to learn whether the record
  // survived, so the two conditions must change together.
  if (!declaration || !declaration->temp) {
    ac_DeclRefFree(ref, 0);
    return;
  }
  ac_DeclRefAppend(&declaration->temp->pendingRefs, ref);
  if (isUnknown(ref->target)) ac_UnknownEntityNote(ref->target);
}

AcDeclRef *ac_DeclRelFind(AcDeclRefList *chain, int32_t code, int32_t kind) {
  if (!chain) return nullptr;
  for (AcDeclRef *ref = chain->first; ref; ref = ref->next)
    if (matches(ref, code, kind)) return ref;
  return nullptr;
}

// The first record with the code decides alone: if its target is null the answer is null, even
// when a later record with that code has one.
AcDeclEntity *ac_DeclRelTarget(const AcDeclEntity *declaration, int32_t code) {
  AcDeclRef *ref = declaration ? ac_DeclRelFind(declaration->relations, code, AC_ANY_KIND) : nullptr;
  return ref ? ref->target : nullptr;
}

void ac_RelationTo(AcDeclEntity *from, int32_t code, AcDeclEntity *to, uint32_t line, int32_t column) {
  if (from && to) ac_DeclRelationAdd(from, ac_DeclRefAlloc(code, to, line, column));
}

AcDeclRef *ac_DeclRelFindNext(AcDeclRef *ref, int32_t code, int32_t kind) {
  if (!ref) return nullptr;
  for (ref = ref->next; ref; ref = ref->next)
    if (matches(ref, code, kind)) return ref;
  return nullptr;
}

// Null without a parent; the bare name below a declaration without a parent of
// its own (the library, a pseudo entity); else "parent.name", where a missing
// part leaves the other, and both missing give "".
char *ac_LongnameBuild(const AcDeclEntity *parent, const char *name) {
  if (!parent) return nullptr;
  if (!parent->parent) return memString(name, "ac_LongnameBuild");
  const char *outer = parent->longName;
  if (!outer && !name) return memString("", "ac_LongnameBuild");
  if (!outer) return memString(name, "ac_LongnameBuild");
  if (!name) return memString(outer, "ac_LongnameBuild");
  // The two extra bytes are the dot and the terminator: "Ada" and "Text" need 3 + 1 + 4 + 1 = 9.
  const int size = strLen(outer) + 1 + strLen(name) + 1;
  auto *text = static_cast<char *>(memAlloc(static_cast<uint32_t>(size), "ac_LongnameBuild"));
  std::snprintf(text, static_cast<size_t>(size), "%s.%s", outer, name);
  return text;
}

AcDeclEntity *ac_DeclNamedAlloc(int32_t kind, AcDeclEntity *parent, const char *name, const char *caller) {
  AcDeclEntity *d = ac_DeclEntityAlloc(kind, parent, memString(name, caller));
  // Built from the parent's long name as it stands now, so the parent must have its own before its
  // children are made.
  d->longName = ac_LongnameBuild(parent, name);
  return d;
}

void ac_DeclFlagSet(AcDeclEntity *declaration, int bit) {
  if (declaration && bit >= 0 && bit <= AC_FLAG_LAST) declaration->flags |= 1u << bit;
}

void ac_DeclFlagClear(AcDeclEntity *declaration, int bit) {
  if (declaration && bit >= 0 && bit <= AC_FLAG_LAST) declaration->flags &= ~(1u << bit);
}

int ac_DeclFlagTest(const AcDeclEntity *declaration, int bit) {
  return declaration && ((declaration->flags >> (static_cast<unsigned>(bit) % 32u)) & 1u);
}

void acDeclPropertyAdd(AcDeclEntity *declaration, const char *name, const char *value) {
  if (!declaration || !declaration->temp) return;
  auto *property = static_cast<AcDeclProperty *>(memAlloc(sizeof(AcDeclProperty), "acDeclPropertyAdd"));
  property->name = memString(name, "acDeclPropertyAdd");
  property->value = memString(value, "acDeclPropertyAdd");
  property->next = nullptr;
  AcDeclEntityTempData *temp = declaration->temp;
  if (temp->lastProperty)
    temp->lastProperty->next = property;
  else
    temp->properties = property;
  // The tail pointer keeps the properties in the order they were added without a walk through the
  // chain.
  temp->lastProperty = property;
}

// Declarations still alive keep their ids, so after a reset a new one can share its id with an old
// one.
void ac_IdCounterReset() { idCounter = 0; }

void ac_UnknownTableCreate() {
  if (!unknownEntities) unknownEntities = tblCreate(0, tblCBComparePointer, nullptr);
}

void ac_UnknownTableDestroy() {
  tblDestroy(unknownEntities);
  unknownEntities = nullptr;
}

void ac_UnknownEntityNote(AcDeclEntity *entity) {
  if (unknownEntities && entity) tblInsert(unknownEntities, entity, nullptr);
}

LsList *ac_UnknownEntitiesTake() {
  LsList *list = lsNew();
  if (!unknownEntities) return list;
  // The addresses are copied into the list before the table goes. Neither owns the entities, so a
  // noted one must stay allocated until the caller is done with the list.
  tblVisit(unknownEntities, unknownTableVisit, list);
  tblDestroy(unknownEntities);
  // A fresh table lets noting carry on for the next unit; if there was none on entry, none is
  // created and the list comes back empty.
  unknownEntities = tblCreate(0, tblCBComparePointer, nullptr);
  return list;
}
