// The entity browser's history of visited entities and the navigation from
// an entry to where it is defined. The entries are handles into the open
// database: closing it clears the list. A host that never made the list at
// its start still gets one on first use.
#include <cstdint>
#include <initializer_list>

#include "base/list.h"
#include "base/mem.h"
#include "qdb/index/ada_units.h"
#include "qdb/index/c_names.h"
#include "qdb/index/declaration_lookup.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/entity_names.h"
#include "qdb/kinds/kind.h"
#include "qdb/store/language.h"
#include "qdb/index/lookup.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/index/unique_names.h"
#include "qgraph/attributes.h"
#include "qgraph/graph_access.h"
#include "qgraph/view_services.h"

namespace {

// Keeps a growing list of entity handles and answers questions about them by zero-based entry
// number. The adders each resolve their argument to one handle, or null, and pass it to append,
// which gives the new entry's number or -1. The queries turn the number back into a handle through
// mainiHistoryEntity and give null, 0 or -1 when there is none. Questions about the place of a
// definition run through definition, which picks the lookups to try by the entity's language.
LsList *history = nullptr;  // QdbEntity handles, not owned
// Stays null until a host sets it; without it mainiHistoryNoInfoTree answers 0.
MainiNoInfoTree noInfoTree = nullptr;

LsList *entries() {
  mainiHistoryInit();
  return history;
}

// Every append goes through here: the new entry's index, or -1 for no entity.
int append(QdbEntity *entity) {
  // A failed lookup arrives here as null, so the adders need no check of their own.
  if (!entity) return -1;
  lsAdd(entries(), -3, entity);
  // The count less one is the new entry's number only because the entity goes to the end of the
  // list.
  return lsCount(history) - 1;
}

using Location = int (*)(QdbEntity *, QdbEntity **, int32_t *, int32_t *);

// The first lookup of the list that finds a place; 1 when one did.
int firstFound(QdbEntity *entity, std::initializer_list<Location> lookups, QdbEntity **file, int32_t *line) {
  // The order of the list is the order of preference. A lookup reports success with 0, and a
  // success that leaves the file null is passed over. After a return of 0 the outputs may hold
  // leftovers and must not be used.
  for (Location lookup : lookups)
    if (lookup(entity, file, line, nullptr) == 0 && *file) return 1;
  return 0;
}

// Has the signature and the result convention of the index lookups, 0 for success, so that it can
// stand in a list for firstFound.
int fileItself(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *) {
  if (!qdbEntityIsFile(entity)) return 1;
  *file = entity;
  *line = 1;
  return 0;
}

int definition(QdbEntity *entity, QdbEntity **file, int32_t *line) {
  *file = nullptr;
  *line = 0;
  if (!entity) return 0;
  switch (qdbEntityLanguage(entity)) {
    case QDB_LANG_ADA:
      return firstFound(entity,
                        {adaEntitySpec, adaEntityBody, adaEntityStub, adaEntityInstanceSpec, adaEntityInstanceBody,
                         adaEntityInstanceDeclare, adaEntityInstance, adaEntityDeclare, adaEntityPrivate,
                         adaEntityIncomplete, fileItself},
                        file, line);
    case QDB_LANG_C: return firstFound(entity, {cEntityDefine, cEntityMemberDeclare}, file, line);
    case QDB_LANG_FORTRAN: return firstFound(entity, {ftnEntityDefine}, file, line);
    case QDB_LANG_JAVA: return firstFound(entity, {javaEntityDefine}, file, line);
    case QDB_LANG_JOVIAL: return firstFound(entity, {jovEntityDefine}, file, line);
    case QDB_LANG_PASCAL: return firstFound(entity, {pasEntityDefine}, file, line);
    default: return 0;
  }
}

}  // namespace

void mainiNoInfoTreeSet(MainiNoInfoTree hook) { noInfoTree = hook; }

// A repeated call keeps the list and its entries.
void mainiHistoryInit() {
  if (history == nullptr) history = lsNew();
}

int mainiHistoryAdd(QdbEntity *entity) { return append(entity); }

int mainiHistoryAddId(int id) { return append(qdbEntityFromId(id)); }

int mainiHistoryAddName(const char *name) {
  if (!name) return -1;
  QdbEntity **found = nullptr;
  int32_t count = 0;
  qdbLookupEntity(name, nullptr, 0, &found, &count);
  // An ambiguous name adds nothing: with two matches, as with none, the handle is null and the
  // result is -1. The handle is taken out before the array that holds it is freed.
  QdbEntity *only = count == 1 ? found[0] : nullptr;
  qdbListEntityFree(found);
  return append(only);
}

int mainiHistoryAddUniquename(const char *uniqueName) {
  return uniqueName ? append(qdbLookupUniquename(uniqueName)) : -1;
}

int mainiHistoryAddFile(const char *fileName) { return fileName ? append(qdbLookupFile(fileName)) : -1; }

int mainiHistoryAddPosition(const char *name, const char *fileName, int line, int column) {
  QdbEntity *entity = nullptr;
  int foundLine = 0;
  // The entity stays null when the lookup finds nothing, which append turns into -1; the line
  // found is not passed on.
  diagEntityLookup(name, fileName, line, column, 1, &entity, &foundLine);
  return append(entity);
}

// Entries may repeat. With three entries, adding entry 0 again returns 3, and entries 0 and 3 then
// hold the same entity.
int mainiHistoryAddAgain(int entry) { return append(mainiHistoryEntity(entry)); }

int mainiHistoryCount() { return lsCount(history); }

QdbEntity *mainiHistoryEntity(int entry) {
  // This range check is what lets the other functions take an entry number unchecked: they test
  // for null instead.
  if (entry < 0 || entry >= mainiHistoryCount()) return nullptr;
  // The list counts its elements from 1, so entry 0 is element 1.
  return static_cast<QdbEntity *>(lsGetData(history, entry + 1));
}

// Empties the list but keeps it for later entries; the popped handles are dropped, not freed.
void mainiHistoryClear() {
  void *entity = nullptr;
  while (lsPop(history, &entity)) {
  }
}

int mainiHistorySame(int first, int second) {
  QdbEntity *a = mainiHistoryEntity(first);
  // Two invalid entries both give null, so the first is tested to keep them from counting as the
  // same.
  return a && a == mainiHistoryEntity(second);
}

char *mainiHistoryAttribName(int entry) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  return entity ? attribExpand("[name]", nullptr, entity) : nullptr;
}

char *mainiHistoryAttribKind(int entry) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  return entity ? attribExpand("[kind]", nullptr, entity) : nullptr;
}

const char *mainiHistorySimpleName(int entry) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  return entity ? qdbEntityNameSimple(entity) : nullptr;
}

const char *mainiHistoryLongName(int entry) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  return entity ? qdbEntityNameLong(entity) : nullptr;
}

const char *mainiHistoryDisplayName(int entry) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  return entity ? qdbEntityName(entity) : nullptr;
}

const char *mainiHistoryUniqueName(int entry) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  return entity ? qdbEntityNameUnique(entity) : nullptr;
}

char *mainiHistoryDeclFile(int entry, int *line) {
  char *fileName = nullptr;
  int at = 0;
  if (QdbEntity *entity = mainiHistoryEntity(entry)) dgEntityFilename(entity, &fileName, &at);
  // The line is written for an invalid entry too, as 0.
  if (line) *line = at;
  return fileName;
}

double mainiHistoryMetric(int entry, const char *metricName) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  QdbMetric *metric = metricName ? qdbMetricLookup(metricName) : nullptr;
  // A result of 0 can also mean an invalid entry, a null name or an unknown metric.
  return entity && metric ? qdbMetricValue(entity, metric) : 0;
}

int mainiHistoryNoInfoTree(int entry) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  return entity && noInfoTree ? noInfoTree(entity) : 0;
}

int mainiHistoryIsKnownMember(int entry) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  return entity ? qdbEntityKindCheck(entity, "c member ~unknown") : 0;
}

int mainiHistoryIsKnownClass(int entry) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  return entity ? qdbEntityKindCheck(entity, "c class ~unknown,c struct ~unknown,c union ~unknown") : 0;
}

int mainiHistoryOverloadCount(int entry) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  if (!entity || qdbEntityLanguage(entity) != QDB_LANG_C) return 0;
  QdbEntity **overloads = nullptr;
  return cEntityOverloads(entity, &overloads);
}

int mainiHistoryAddOverload(int entry, int k) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  if (!entity || k < 0 || qdbEntityLanguage(entity) != QDB_LANG_C) return -1;
  QdbEntity **overloads = nullptr;
  // The call fills the array before it is indexed, and the count bounds k from above: with three
  // overloads k may be 0 to 2, and 3 gives -1.
  return k < cEntityOverloads(entity, &overloads) ? append(overloads[k]) : -1;
}

int mainiHistoryIsOwnContainer(int entry) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  return entity && qdbEntityContainer(entity) == entity;
}

int mainiHistoryLineActive(int entry, int line) {
  QdbEntity *entity = mainiHistoryEntity(entry);
  return entity && qdbEntityIsFile(entity) ? qdbFileLineActive(entity, line) : 0;
}

int mainiDefinitionLocation(int entry, char **fileName, int *line) {
  QdbEntity *file = nullptr;
  int32_t at = 0;
  const int found = definition(mainiHistoryEntity(entry), &file, &at);
  // The name is a fresh copy that the caller must release. Without a definition the outputs become
  // null and 0, whatever the lookups left behind.
  if (fileName) *fileName = found ? memString(qdbEntityNameLong(file), "mainiDefinitionLocation") : nullptr;
  if (line) *line = found ? at : 0;
  return found;
}

int mainiHasDefinition(int entry) {
  QdbEntity *file = nullptr;
  int32_t line = 0;
  return definition(mainiHistoryEntity(entry), &file, &line);
}

int mainiHistoryAddAdaScope(int entry, const char *fileName, int line) {
  QdbEntity *entity = mainiHistoryEntity(entry), *scope = nullptr;
  QdbEntity *file = fileName ? qdbLookupFile(fileName) : nullptr;
  // The null checks come first, so the scope lookup runs only with both an entity and a file. Like
  // the other Ada lookups it returns 0 for success.
  if (!entity || !file || adaEntityScopeAt(entity, file, line, &scope) != 0) return -1;
  return append(scope);
}

int mainiHistoryAddAdaLibraryUnit(int entry) {
  QdbEntity *unit = nullptr;
  QdbEntity *entity = mainiHistoryEntity(entry);
  return entity && adaEntityLibraryUnit(entity, &unit) == 0 ? append(unit) : -1;
}

int mainiHistoryAddAdaProgramUnit(int entry) {
  QdbEntity *unit = nullptr;
  QdbEntity *entity = mainiHistoryEntity(entry);
  return entity && adaEntityProgramUnit(entity, &unit) == 0 ? append(unit) : -1;
}
