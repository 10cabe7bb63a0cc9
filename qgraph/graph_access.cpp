// Diagram graph access. Everything the views read of the database passes
// here, so the rules for kind id lists live in one place: a missing or empty
// list is no restriction, anything else admits exactly its ids. Relations
// are filtered inside the database layer in one pass over the entity's
// references; references and kind tests use the same conversion of a kind
// id list into the database's kind list.
#include "qgraph/graph_access.h"

#include <cstdint>

#include "base/list.h"
#include "base/mem.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/entity_names.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/index/lookup.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/index/reference.h"
#include "qdb/index/unique_names.h"

namespace {

// A kind id travels in the list element's pointer itself, widened through intptr_t, so nothing is
// allocated per id and nothing hangs off the datum to be freed. dgKindListId is the exact reverse;
// the two must change together.
void *kindDatum(int kind) { return reinterpret_cast<void *>(static_cast<intptr_t>(kind)); }

// The database kind list of a kind id list (each id replaced by its inverse when asked);
// null, which admits every kind, for a missing or empty list. The caller owns the result.
QdbKindList *databaseKinds(LsList *kinds, bool inverse = false) {
  if (lsEmpty(kinds)) return nullptr;
  // Starts null and is handed by address to each qdbKindList call below, so the list builds up
  // across the loop.
  QdbKindList *result = nullptr;
  for (LsElement *e = kinds->first; e; e = e->next) {
    int kind = dgKindListId(e->datum);
    qdbKindList(inverse ? qdbKindInverse(kind) : kind, &result);
  }
  return result;
}

// A new list of kind ids from a database array, which is freed.
void kindIdList(int32_t *ids, int32_t count, LsList **list) {
  // The ids are stored by value in the new list, which is why the database array can be released
  // right after the loop.
  LsList *result = lsNew();
  for (int32_t i = 0; i < count; i++) dgKindListAdd(result, ids[i]);
  qdbListKindFree(ids);
  *list = result;
}

// Shared by entity and relation kinds, since both are ids of the same database kind table. The
// name goes out as a memString string, while dgKindLongname hands on the database's own pointer.
void kindInfo(int kind, char **name) {
  if (name) *name = memString(qdbKindNameLong(kind), "dgEntitykindInfo");
}

// 1 when a reference on the line of the file stands at the entity's own name.
bool namedOnLine(QdbEntity *file, QdbEntity *entity, int line) {
  // The references of the line are read into a null-terminated array, and the search stops at the
  // first match. A match needs the entity as the reference's scope, not as its target, together
  // with a kind that passes the lexeme test.
  QdbReference **refs = nullptr;
  qdbEntityFileRefsAt(file, &refs, line, -1);
  bool named = false;
  for (int32_t i = 0; refs && refs[i] && !named; i++)
    named = refs[i]->scope == entity && qdb_kIsLexemeRef(refs[i]->kind, 1);
  qdbListReferenceFree(refs);
  return named;
}

// Indexed by attribute number minus 1, so number 3 is "Name". kAttribCount bounds both the listing
// and the lookup: a name added here stays invisible until the count is raised, and a count above
// the table's length would read past its end.
const char *const kAttribNames[] = {"Fullname", "Kind", "Name", "Shortname", "Simplename", "Type"};
constexpr int kAttribCount = 6;

}  // namespace

// --- kind id lists ---

int dgKindListId(const void *datum) { return static_cast<int>(reinterpret_cast<intptr_t>(datum)); }

// Appends without looking for duplicates; an id added twice does not change what dgKindIn answers.
// A null list is ignored.
void dgKindListAdd(LsList *list, int kind) {
  if (list) lsAdd(list, LS_LAST, kindDatum(kind));
}

// With the ids 5 and 9 in the list, kind 9 gives 1 and kind 7 gives 0; with an empty list both
// give 1.
int dgKindIn(int kind, LsList *list) {
  if (lsEmpty(list)) return 1;
  for (LsElement *e = list->first; e; e = e->next)
    if (dgKindListId(e->datum) == kind) return 1;
  return 0;
}

int dgEntityKindIn(LsList *list, QdbEntity *entity) { return dgKindIn(qdbEntityKind(entity), list); }

// --- relations ---

void dgRelationList(QdbEntity *entity, LsList *relationKinds, LsList *entityKinds, LsList **list) {
  QdbReference **all = nullptr;
  qdbEntityRefs(entity, &all, nullptr);
  QdbReference **kept = nullptr;
  qdbListReferenceFilter(all, databaseKinds(relationKinds), databaseKinds(entityKinds), 1, &kept, nullptr);
  // The list carries dgRelationCBDestroy as its callback because each relation added below is a
  // separate allocation.
  LsList *result = lsCBNew(dgRelationCBDestroy);
  for (int32_t i = 0; kept[i]; i++) {
    // The relation takes over the kind and the two entity pointers, not the reference, so it does
    // not depend on the reference arrays released after the loop.
    auto *relation = static_cast<DgRelation *>(memAlloc(sizeof(DgRelation), "dgRelationList"));
    *relation = {kept[i]->kind, entity, kept[i]->entity};
    lsAdd(result, LS_LAST, relation);
  }
  qdbListReferenceFree(kept);
  qdbListReferenceFree(all);
  *list = result;
}

// A null relation leaves the outputs untouched, so callers should set them beforehand.
// dgRelationKind and dgRelationTarget answer 0 and null in that case.
void dgRelationInfo(DgRelation *relation, int *kind, QdbEntity **source, QdbEntity **target) {
  if (!relation) return;
  if (kind) *kind = relation->kind;
  if (source) *source = relation->source;
  if (target) *target = relation->target;
}

int dgRelationKind(DgRelation *relation) { return relation ? relation->kind : 0; }
QdbEntity *dgRelationTarget(DgRelation *relation) { return relation ? relation->target : nullptr; }

// A flat copy: both relations point at the same entities, but each is its own allocation and needs
// its own dgRelationDestroy.
DgRelation *dgRelationCopy(DgRelation *relation) {
  if (!relation) return nullptr;
  return static_cast<DgRelation *>(memAllocCopy(relation, sizeof(DgRelation), "dgRelationCopy"));
}

void dgRelationDestroy(DgRelation *relation) { memFree(relation, "dgRelationDestroy"); }
void dgRelationCBDestroy(void *relation) { dgRelationDestroy(static_cast<DgRelation *>(relation)); }

// --- references ---

void dgReferenceList(QdbEntity *entity, LsList *relationKinds, LsList *entityKinds, LsList **list) {
  QdbReference **all = nullptr;
  qdbEntityRefs(entity, &all, nullptr);
  // Both kind lists are converted once, ahead of the loop, and belong to this function, which
  // frees them after the last test.
  QdbKindList *relations = databaseKinds(relationKinds);
  QdbKindList *targets = databaseKinds(entityKinds);
  LsList *result = lsCBNew(dgReferenceCBDestroy);
  for (int32_t i = 0; all && all[i]; i++) {
    QdbReference *r = all[i];
    if (!qdbKindListMember(r->kind, relations) || !qdbKindListMember(qdbEntityKind(r->entity), targets)) continue;
    auto *reference = static_cast<DgReference *>(memAlloc(sizeof(DgReference), "dgReferenceList"));
    *reference = {r->kind, entity, r->entity, r->file, r->line, r->column};
    lsAdd(result, LS_LAST, reference);
  }
  qdbKindListFree(relations);
  qdbKindListFree(targets);
  qdbListReferenceFree(all);
  *list = result;
}

void dgReferenceInfo(DgReference *reference, int *kind, char **fileName, int *line, QdbEntity **source,
                     QdbEntity **target) {
  if (!reference) return;
  if (kind) *kind = reference->kind;
  // The file name is a new string for each call, or null when the reference has no file.
  if (fileName) *fileName = reference->file ? memString(qdbEntityNameLong(reference->file), "dgReferenceInfo") : nullptr;
  if (line) *line = reference->line;
  if (source) *source = reference->source;
  if (target) *target = reference->target;
}

void dgReferenceDestroy(DgReference *reference) { memFree(reference, "dgReferenceDestroy"); }
void dgReferenceCBDestroy(void *reference) { dgReferenceDestroy(static_cast<DgReference *>(reference)); }
void dgReferenceListDestroy(LsList *list) {
  if (!list) return;
  // A list without a callback of its own, as lsNew makes it here, still has its datums destroyed
  // as references. Such a list must therefore hold nothing else, kind ids included.
  lsCBDestroy(list, list->free ? list->free : dgReferenceCBDestroy);
}

int dgEntityHasRelation(QdbEntity *entity, LsList *kinds, int inverse) {
  // No restriction counts as satisfied before the entity is looked at, so even an entity without
  // references gets 1.
  if (lsEmpty(kinds)) return 1;
  return qdbEntityHasRef(entity, databaseKinds(kinds, inverse != 0));
}

// --- entities ---

void dgEntityKind(QdbEntity *entity, int *kind, int *second) {
  if (kind) *kind = qdbEntityKind(entity);
  if (second) *second = 0;
}

int dgEntityKindId(QdbEntity *entity) { return qdbEntityKind(entity); }
const char *dgEntityLongname(QdbEntity *entity) { return qdbEntityNameLong(entity); }
const char *dgEntityName(QdbEntity *entity) { return qdbEntityName(entity); }
const char *dgEntitySimplename(QdbEntity *entity) { return qdbEntityNameSimple(entity); }
const char *dgEntityType(QdbEntity *entity) { return qdbEntityType(entity); }
// Null is caught here and in dgEntityIsFile; the neighbouring accessors pass the entity on
// unchecked.
const char *dgEntityUniquename(QdbEntity *entity) { return entity ? qdbEntityNameUnique(entity) : nullptr; }
const char *dgEntityRelname(QdbEntity *entity) { return qdbEntityNameRelative(entity); }
QdbEntity *dgEntityParent(QdbEntity *entity) { return qdbEntityParent(entity); }
QdbEntity *dgEntityContainer(QdbEntity *entity) { return qdbEntityContainer(entity); }
int dgEntityId(QdbEntity *entity) { return qdbEntityId(entity); }
int dgEntityIsFile(QdbEntity *entity) { return entity && qdbKindIsFile(qdbEntityKind(entity)) ? 1 : 0; }

void dgEntityFilename(QdbEntity *entity, char **fileName, int *line) {
  QdbEntity *file = nullptr;
  int32_t at = 0;
  qdbEntityDeclaration(entity, &file, &at);
  if (fileName) *fileName = file ? memString(qdbEntityNameLong(file), "dgEntityFilename") : nullptr;
  if (line) *line = at;
}

// The second parameter is ignored. The list holds the database's entity pointers and has no
// destroy callback, so dropping it leaves the entities alone.
void dgEntityList(LsList *kinds, void *, LsList **list) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  QdbKindList *admitted = databaseKinds(kinds);
  LsList *result = lsNew();
  for (int32_t i = 0; all && i < count; i++)
    if (qdbKindListMember(qdbEntityKind(all[i]), admitted)) lsAdd(result, LS_LAST, all[i]);
  qdbKindListFree(admitted);
  *list = result;
}

QdbEntity *dgEntityByUniquename(const char *uniqueName) {
  return uniqueName ? qdbLookupUniquename(uniqueName) : nullptr;
}

void dgEntityLookup(const char *name, const char *fileName, int line, int column, int exact, QdbEntity **entity,
                    int *foundLine) {
  // The outputs are cleared first, so each early return below reads as not found.
  if (entity) *entity = nullptr;
  if (foundLine) *foundLine = 0;
  // An exact lookup needs a file and a positive line. An inexact one passes this test without a
  // file, but then ends at the file check below and finds nothing.
  if (!name || (exact && (!fileName || line <= 0))) return;
  QdbEntity *file = fileName ? qdbLookupFile(fileName) : nullptr;
  if (!file) return;
  int32_t at = 0;
  QdbEntity *found = qdbLookupCompool(file, name, line, column, &at);
  if (!found) return;
  // The lookup names a line only when it had to choose among entities of that name.
  if (exact && at == 0 && namedOnLine(file, found, line)) at = line;
  if (exact && at != line) return;
  if (entity) *entity = found;
  if (foundLine) *foundLine = at;
}

int dgFileLineActive(QdbEntity *file, int line) { return qdbFileLineActive(file, line); }

// The answer is fixed whatever the entity: no name, and a flag of 1.
void dgLibraryInfo(QdbEntity *, char **name, int *flag) {
  if (name) *name = nullptr;
  if (flag) *flag = 1;
}

void dgProjectMetrics(int *first, int *second, int *third, int *fourth) {
  // Outputs and metric ids are paired by position: classes, files, functions, lines. Reordering
  // one array means reordering the other. A null output skips its metric, and a metric the
  // database does not know gives 0.
  int *outs[] = {first, second, third, fourth};
  const int ids[] = {QDB_METRIC_COUNT_DECL_CLASS, QDB_METRIC_COUNT_DECL_FILE, QDB_METRIC_COUNT_DECL_FUNCTION,
                     QDB_METRIC_COUNT_LINE};
  for (int i = 0; i < 4; i++) {
    if (!outs[i]) continue;
    QdbMetric *metric = qdbMetricById(ids[i]);
    *outs[i] = metric ? static_cast<int>(qdbMetricValueProject(metric)) : 0;
  }
}

void dgListNew(LsList **holder) {
  if (holder) *holder = lsNew();
}

// --- kinds and attributes ---

void dgEntitykindList(LsList **list) {
  int32_t *ids = nullptr;
  int32_t count = 0;
  qdbKindListEntity(&ids, &count);
  // kindIdList takes over the array and frees it, so it must not be used after this call.
  kindIdList(ids, count, list);
}

void dgRelationkindList(LsList **list) {
  int32_t *ids = nullptr;
  int32_t count = 0;
  qdbKindListReference(&ids, &count);
  kindIdList(ids, count, list);
}

void dgEntitykindInfo(int kind, char **name) { kindInfo(kind, name); }
void dgRelationkindInfo(int kind, char **name) { kindInfo(kind, name); }
const char *dgKindLongname(int kind) { return qdbKindNameLong(kind); }
const char *dgKindShortname(int kind) { return qdbKindName(kind); }

void dgAttribkindList(LsList **list) {
  LsList *result = lsNew();
  // Attribute numbers start at 1 and are stored the way kind ids are, so dgKindListId reads them
  // back.
  for (int number = 1; number <= kAttribCount; number++) dgKindListAdd(result, number);
  *list = result;
}

void dgAttribkindInfo(int number, char **name, int *second) {
  if (second) *second = 0;
  // A number outside 1 to 6 leaves the name untouched, although the second output has already been
  // set to 0.
  if (name && number >= 1 && number <= kAttribCount) *name = memString(kAttribNames[number - 1], "dgAttribkindInfo");
}

void dgAttribLookup(QdbEntity *entity, int number, char **text) {
  if (!text) return;
  // Stays null for a number without a case below.
  const char *value = nullptr;
  switch (number) {
    case DG_ATTRIB_FULLNAME: value = qdbEntityNameLong(entity); break;
    case DG_ATTRIB_KIND: value = entity ? qdbKindName(qdbEntityKind(entity)) : nullptr; break;
    case DG_ATTRIB_NAME:
    // Name and Shortname give the same text.
    case DG_ATTRIB_SHORTNAME: value = qdbEntityName(entity); break;
    case DG_ATTRIB_SIMPLENAME: value = qdbEntityNameSimple(entity); break;
    case DG_ATTRIB_TYPE: value = qdbEntityType(entity); break;
  }
  *text = memString(value, "dgAttribLookup");
}

// Relies on the name, short name and simple name constants being consecutive. In the order of
// kAttribNames they are 3 to 5, so Fullname, at 1, does not count as a name here.
int dgAttribkindIsName(int number) { return number >= DG_ATTRIB_NAME && number <= DG_ATTRIB_SIMPLENAME ? 1 : 0; }
