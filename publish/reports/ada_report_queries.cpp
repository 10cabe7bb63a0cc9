// The Ada report queries and the texts of the Ada reports. Every query takes
// all entities of the database, keeps those of the report's kind filter that
// lie outside the library "standard", drops those its rules remove, and sorts
// the rest by report name or long name without case; equal names keep
// ascending id order, so reports are stable across runs.
//
// A with (use) clause counts as needed when the withed unit has an access
// reference from inside the withing unit: from the unit itself or from an
// entity whose long name continues the unit's with a ".". A plain prefix
// would let unit Pkg count the accesses of Pkg2.Q and hide a clause that is
// not needed.
#include "publish/reports/ada_report_queries.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/list.h"
#include "base/str.h"
#include "publish/reports/ada_report_state.h"
#include "publish/reports/report_entities.h"
#include "qdb/index/declaration_lookup.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/library.h"
#include "qdb/index/lookup.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/index/parameter_text.h"
#include "qdb/index/reference.h"
#include "qdb/index/unique_names.h"

namespace {

// Options are read through this on each use, so a query follows the run's current settings and
// keeps no copy of its own.
const AdaReportOptions &options() { return report_Options(); }

const char *const kUnitKinds = "ada entry,ada function,ada package,ada procedure,ada protected,ada task";
// Reference kinds that count as use of a program unit when unusedInstanceCopy decides whether an
// instance's copy is worth listing.
const char *const kUnitUses = "callby,renamecallby,withby,refby,usepackageby";

// A new array of the entities of the filter's kinds outside the library "standard"; null for none.
QdbEntity **selected(const char *filter) {
  QdbEntity **kinds = reportEntitiesOfKinds(filter);
  if (!kinds) return nullptr;
  QdbEntity **outside = nullptr;
  // The tilde negates the library filter. outside starts as null, so a filter that matches nothing
  // gives the callers null, which they must be ready for.
  qdbListEntityLibrary(kinds, "~standard", &outside, nullptr);
  return outside;
}

bool has(QdbEntity *entity, const char *filter) { return reportHasRef(entity, filter) != 0; }

// A new array of the entity's references of the kinds (to entities of the kinds, when given).
QdbReference **references(QdbEntity *entity, const char *referenceKinds, const char *entityKinds, int unique,
                          int32_t *count) {
  // refs starts as null, and count may be null when the caller only walks the array. The caller
  // owns the result and releases it with qdbListReferenceFree.
  QdbReference **refs = nullptr;
  int32_t n = qdbEntityRefsFilter(entity, referenceKinds, entityKinds, unique, &refs);
  if (count) *count = n;
  return refs;
}

// Reads the references only to count them and frees the array at once. unique is handed on to the
// database query unchanged.
int32_t refCount(QdbEntity *entity, const char *referenceKinds, const char *entityKinds, int unique) {
  int32_t n = 0;
  qdbListReferenceFree(references(entity, referenceKinds, entityKinds, unique, &n));
  return n;
}

// The shared path of most queries: select by kind, drop each entity for which removed returns
// true, then sort by report name. The predicate says what to leave out, so a rule for what to keep
// has to be written negated.
template <typename Removed>
LsList *byName(const char *filter, Removed removed) {
  QdbEntity **entities = selected(filter);
  reportRemoveWhere(entities, removed);
  return report_SortEntities(entities);
}

// Same path as byName but sorted by long name, whatever the fullnames option says. The declaration
// root, with and not-needed queries use it.
template <typename Removed>
LsList *byLongName(const char *filter, Removed removed) {
  QdbEntity **entities = selected(filter);
  reportRemoveWhere(entities, removed);
  return report_SortLongNames(entities);
}

bool none(QdbEntity *) { return false; }

// A copy in the generic's place that nothing outside uses.
bool unusedInstanceCopy(QdbEntity *unit) { return has(unit, "instanceof copy") && !has(unit, kUnitUses); }

// An invocation root has no callers; listing empty trees drops instances, else units calling nothing.
bool notInvocationRoot(QdbEntity *unit) {
  // With emptyInv on, a unit that calls nothing still gets its tree and only instances are
  // dropped. With it off, a unit needs at least one call to stay, and being an instance no longer
  // matters.
  return options().emptyInv ? has(unit, "instanceof") : !has(unit, "call");
}

// Clauses worth testing against the accesses. A comma separates alternatives and a tilde excludes,
// so the option decides whether redundant withs join the unneeded ones or are left out.
const char *withCandidates() {
  return options().redundantWithsUnneeded ? "with ~needed,with redundant" : "with ~needed ~redundant";
}
const char *const kUseCandidates = "usepackage ~needed,usetype ~needed";

// Whether an entity of that long name lies inside the unit of that long name.
bool inside(const char *entityName, const std::string &unitName) {
  // The comparison is case-sensitive and covers just the unit name's length. For unit "Pkg", the
  // name "Pkg.Q" matches three characters and the next one is ".", so it is inside; "Pkg" itself
  // ends there and also counts. A null name is outside.
  if (!entityName || strncmp(entityName, unitName.c_str(), unitName.size()) != 0) return false;
  char next = entityName[unitName.size()];
  return next == '\0' || next == '.';
}

// The long names of the entities that access a withed (used) unit. A run reads each unit's once: the
// lists of one unit are asked for by the width, the query and both passes of the writer.
struct AccessCache {
  // While off, each request reads the database again. The two maps are kept apart because the same
  // unit has different accessors for withs and for uses, and the map key holds only the unit.
  bool on = false;
  std::unordered_map<QdbEntity *, std::vector<const char *>> byKinds[2];  // withs, uses
};
AccessCache accessCache;

// Collects pointers to the long names, not copies of the text, so the database's names must
// outlive the vector. The reference array can go at once because the names are taken from the
// entities, not from the references.
std::vector<const char *> readAccessors(QdbEntity *unit, const char *accesses) {
  int32_t n = 0;
  QdbReference **refs = references(unit, accesses, nullptr, 1, &n);
  std::vector<const char *> names;
  for (int32_t i = 0; i < n; i++) names.push_back(qdbEntityNameLong(qdbReferenceEntity(refs[i])));
  qdbListReferenceFree(refs);
  return names;
}

// uses picks the map, 0 for withs and 1 for uses, and must match the accesses filter: the filter
// is not part of the key, so a mismatch would return the other list.
// report_listWithsNotNeededReferences and report_listUsesNotNeededReferences pass the matching
// pairs.
const std::vector<const char *> &accessors(QdbEntity *unit, const char *accesses, int uses) {
  static std::vector<const char *> once;
  // With the cache off the result lives in one shared vector that the next call overwrites, so a
  // caller has to finish with it before asking for another unit.
  if (!accessCache.on) return once = readAccessors(unit, accesses);
  // try_emplace reads the database only for a new unit, and an empty list is remembered too. The
  // returned reference survives later insertions, since an unordered_map does not move its
  // elements, but not a call to report_AccessCache.
  auto [slot, made] = accessCache.byKinds[uses].try_emplace(unit);
  if (made) slot->second = readAccessors(unit, accesses);
  return slot->second;
}

// Returns the candidate clauses for which no accessor lies inside the unit, in their original
// order. The array from the query is reused: needed references are freed one by one and the others
// move down over them. The caller frees the result with qdbListReferenceFree; count may be null.
QdbReference **notNeeded(QdbEntity *unit, const char *candidates, const char *accesses, int uses, int *count) {
  int32_t n = 0;
  QdbReference **refs = references(unit, candidates, nullptr, 1, &n);
  std::string unitName = rep_EntityLongNameText(unit);
  int32_t kept = 0;
  for (int32_t i = 0; i < n; i++) {
    QdbEntity *withed = qdbReferenceEntity(refs[i]);
    // Accesses through a renaming are looked up on the unit it renames. Only withed changes: the
    // kept reference still names the renaming, so the report shows the name written in the clause.
    // With no single rename reference, the renaming's own accesses decide.
    if (has(withed, "rename")) {
      int32_t renames = 0;
      QdbReference **renamed = references(withed, "rename", nullptr, 0, &renames);
      if (renames == 1) withed = qdbReferenceEntity(renamed[0]);  // the renamed unit's accesses decide
      qdbListReferenceFree(renamed);
    }
    bool needed = false;
    for (const char *name : accessors(withed, accesses, uses))
      if ((needed = inside(name, unitName))) break;
    // A needed reference is freed here because it drops out of the array, and the caller's later
    // free reaches only those that remain. For three clauses with the second needed, slots 0 and 2
    // end up in 0 and 1, and kept is 2.
    if (needed)
      qdbReferenceFree(refs[i]);
    else
      refs[kept++] = refs[i];
  }
  // Ends the shortened array anew, since callers such as report_NotNeededWidth walk it to the
  // null. Without this they would run on into references already freed or moved.
  if (refs) refs[kept] = nullptr;
  if (count) *count = kept;
  return refs;
}

// Builds the full not-needed list just for its length and frees it, so a query's decision and the
// lines written later come from the same rule.
int notNeededCount(QdbEntity *unit, int uses) {
  int n = 0;
  qdbListReferenceFree(uses ? report_listUsesNotNeededReferences(unit, &n)
                            : report_listWithsNotNeededReferences(unit, &n));
  return n;
}

// Each file once, in file order.
LsList *fileList(std::vector<QdbEntity *> files) {
  // The order must separate any two different files, because std::unique removes only neighbours.
  // report_CBCompareFile falls back to the entity id, so repeats of one file end up side by side.
  std::sort(files.begin(), files.end(), [](QdbEntity *a, QdbEntity *b) { return report_CBCompareFile(a, b) < 0; });
  files.erase(std::unique(files.begin(), files.end()), files.end());
  LsList *list = lsNew();
  for (QdbEntity *file : files) lsAdd(list, LS_LAST, file);
  return list;
}

// Gathers the files holding the candidate clauses, without the access test of notNeeded. A file
// can therefore be listed although its candidates all turn out to be needed. A null unit list
// gives an empty list.
LsList *filesOfClauses(LsList *units, const char *candidates) {
  std::vector<QdbEntity *> files;
  for (LsElement *e = units ? units->first : nullptr; e; e = e->next) {
    int32_t n = 0;
    QdbReference **refs = references(static_cast<QdbEntity *>(e->datum), candidates, nullptr, 1, &n);
    // A reference without a file is passed over, so the list holds no null entries for the sort to
    // compare.
    for (int32_t i = 0; i < n; i++)
      if (QdbEntity *file = qdbReferenceFile(refs[i])) files.push_back(file);
    qdbListReferenceFree(refs);
  }
  return fileList(std::move(files));
}

// Separate buffers for the entity id (0), the declaration line (1) and the reference line (2), so
// one text of each sort can be in use together. A second call for the same sort overwrites the
// earlier text.
std::string &numberBuffer(int which) {
  static std::string buffers[3];
  return buffers[which];
}

// Gives the text functions their rule of returning a string and not null, which strlen, strcmp and
// std::string need in the code that uses them.
const char *orEmpty(const char *text) { return text ? text : ""; }

}  // namespace

LsList *report_SortEntities(QdbEntity **entities) { return reportSortedArray(entities, rep_EntityNameText); }
LsList *report_SortLongNames(QdbEntity **entities) { return reportSortedArray(entities, rep_EntityLongNameText); }

int report_CBCompareFile(QdbEntity *a, QdbEntity *b) {
  // Short names lead only when full names are off. Then x/b.adb comes after y/a.adb, while with
  // fullnames on the long names are compared from the start and x comes first.
  int order = options().fullnames ? 0 : strICmp(rep_EntityShortNameText(a), rep_EntityShortNameText(b));
  if (order == 0) order = strICmp(rep_EntityLongNameText(a), rep_EntityLongNameText(b));
  if (order == 0) order = strcmp(rep_EntityLongNameText(a), rep_EntityLongNameText(b));  // a.adb, A.adb: two files
  // The last tie-break gives 0 only for equal ids, which keeps the order total. fileList depends
  // on this to bring duplicates together.
  if (order == 0) order = qdbEntityId(a) < qdbEntityId(b) ? -1 : qdbEntityId(a) > qdbEntityId(b) ? 1 : 0;
  return order;
}

LsList *report_queryFiles() { return byName("ada file", none); }

LsList *report_queryDictionary() {
  return byName(
      "ada component,ada constant,ada enumeration literal,ada entry,ada exception,ada function,ada object,ada loop,"
      "ada package,ada parameter,ada procedure,ada protected,ada task,ada type",
      [](QdbEntity *e) {
        // Program units are judged by the copy rule alone and return here, so a copy that
        // something uses stays in the dictionary. Parameters of a copy are dropped even when used,
        // and the remaining kinds are kept.
        if (qdbEntityKindCheck(e, kUnitKinds)) return unusedInstanceCopy(e);
        return qdbEntityKindCheck(e, "ada parameter") && has(e, "instanceof copy");
      });
}

LsList *report_queryProgramUnits() {
  return byName("ada entry,ada function,ada package,ada procedure,ada protected ~object ~type,ada task",
                unusedInstanceCopy);
}

LsList *report_queryObjects() {
  return byName("ada component,ada constant,ada object,ada loop,ada parameter", [](QdbEntity *e) {
    return qdbEntityKindCheck(e, "ada parameter") && has(e, "instanceof copy");
  });
}

LsList *report_queryTypes() { return byName("ada type,ada subtype,ada enumeration literal", none); }
LsList *report_queryExceptions() { return byName("ada exception ~object", none); }

LsList *report_queryInstances() {
  // Two conditions, because one entity can carry both sorts of reference: it must have an
  // instanceof reference that is not a copy and none that is.
  return byName("ada function,ada package,ada procedure",
                [](QdbEntity *e) { return !has(e, "instanceof ~copy") || has(e, "instanceof copy"); });
}

LsList *report_queryRenames() {
  return byName("ada function,ada package,ada procedure,ada constant,ada exception,ada object",
                [](QdbEntity *e) { return !has(e, "rename"); });
}

// Library-level units: declared in a file and in no other unit.
LsList *report_queryDeclarationRoots() {
  return byLongName("ada function,ada package,ada procedure,ada protected,ada task", [](QdbEntity *e) {
    // The first test drops units with no declaring file, the second those nested in another unit.
    // A unit declared in a file and also in a package fails the second and is left out.
    return refCount(e, "declarein", "file", 0) == 0 ||
           refCount(e, "declarein", "function,procedure,package,task,protected", 0) != 0;
  });
}

LsList *report_queryInvocationRoots() {
  // A caller anywhere disqualifies a root. The simple invocation query below uses
  // notInvocationRoot without this test, so units that are called are listed there too.
  return byName(kUnitKinds, [](QdbEntity *e) { return has(e, "callby") || notInvocationRoot(e); });
}

LsList *report_querySimpleInvocation() { return byName(kUnitKinds, notInvocationRoot); }

LsList *report_queryWithRoots() {
  // A with root is withed by nobody and has a with of its own; a unit with neither would make a
  // tree of one node.
  return byLongName(kUnitKinds, [](QdbEntity *e) { return has(e, "withby") || !has(e, "with"); });
}

LsList *report_querySimpleWith() {
  return byLongName(kUnitKinds, [](QdbEntity *e) { return !has(e, "with"); });
}

LsList *report_queryComplexity() {
  return byName("ada function,ada package,ada procedure,ada protected,ada entry body,ada task", [](QdbEntity *e) {
    if (has(e, "instanceof copy,instanceof,rename")) return true;
    QdbMetric *cyclomatic = qdbMetricById(QDB_METRIC_CYCLOMATIC);
    // The value is truncated before the test, so anything under 1 counts as no complexity. When
    // the database lacks the metric, every unit is removed and the list is empty.
    return !cyclomatic || int64_t(qdbMetricValue(e, cyclomatic)) == 0;
  });
}

LsList *report_queryMetricUnits() {
  return byName("ada function,ada package,ada procedure,ada protected ~object ~type,ada entry body,ada task",
                [](QdbEntity *e) {
                  // Copies, instances and renamings are left out before the body test below, which
                  // asks only functions, procedures and entry bodies for a body. Packages, tasks
                  // and protected units pass without one.
                  if (has(e, "instanceof copy,instanceof,rename")) return true;
                  return qdbEntityKindCheck(e, "ada function,ada procedure,ada entry body") &&
                         !has(e, "declarein body");
                });
}

// An empty list, not null, for a report that has no entities of its own.
LsList *report_queryNone() { return lsNew(); }

LsList *report_queryUnusedObjects() {
  return byName("ada constant,ada exception,ada object ~loop ~task,ada parameter", [](QdbEntity *e) {
    // Any one of these references counts as use. Because "~init" leaves out initialisation, an
    // object that gets its initial value and nothing more is still reported as unused.
    if (has(e, "setby ~init,useby,raiseby,handleby,renameby,callby,refby,instanceof copy,instance copy")) return true;
    // A parameter without a "declare body" reference is not reported, even if nothing refers to
    // it.
    return qdbEntityKindCheck(e, "ada parameter") && !has(e, "declare body");
  });
}

LsList *report_queryUnusedTypes() {
  return byName("ada type,ada subtype", [](QdbEntity *e) {
    return has(e, "derive,typesubtype,typedby,usetypeby,refby,instanceof copy,instance copy");
  });
}

// Entries are selected and filtered apart from the other units because their rules are shorter,
// then both sets are merged and sorted as one list. Sorting them separately would leave the
// entries in a block of their own.
LsList *report_queryUnusedProgramUnits() {
  QdbEntity **units = selected("ada function,ada package,ada procedure,ada protected ~object ~type");
  reportRemoveWhere(units, [](QdbEntity *e) {
    if (has(e, "callby,renamecallby,renameby,refby,dotby,usepackageby,withby,instanceof copy,instance copy,"
               "instance ~declare,override,declarein formal,typedby,useby"))
      return true;
    // The unary minus operator.
    if (strcmp(rep_EntityShortNameText(e), "-") == 0 && refCount(e, "declare", "parameter", 0) == 1) return true;
    // An abstract unit may have no callers of its own while an overriding one is called. One
    // called overrider is enough to drop it from the report, and the loop stops there.
    if (!qdbEntityKindCheck(e, "abstract")) return false;
    int32_t n = 0;
    QdbReference **overriders = references(e, "overrideby", nullptr, 1, &n);
    bool called = false;
    for (int32_t i = 0; i < n && !called; i++) called = has(qdbReferenceEntity(overriders[i]), "callby,renamecallby");
    qdbListReferenceFree(overriders);
    return called;
  });
  QdbEntity **entries = selected("ada entry");
  reportRemoveWhere(entries, [](QdbEntity *e) {
    for (const char *kind : {"callby", "renamecallby", "renameby", "refby", "instanceof copy", "instance copy"})
      if (has(e, kind)) return true;
    return false;
  });
  std::vector<QdbEntity *> both;
  // Either array may be null when nothing was selected. Only the entity pointers are copied, so
  // the arrays can be freed before the sort, which still uses the entities.
  for (QdbEntity **list : {units, entries})
    for (int32_t i = 0; list && list[i]; i++) both.push_back(list[i]);
  qdbListEntityFree(units);
  qdbListEntityFree(entries);
  return reportSortedList(both, rep_EntityNameText);
}

LsList *report_queryWithsNotNeeded() {
  const char *present = options().redundantWithsUnneeded ? "with ~needed, with ~redundant" : "with ~needed ~redundant";
  // The reference check runs first because it is cheaper: notNeededCount reads the accessors of
  // each candidate and runs only for units that pass it.
  return byLongName(kUnitKinds, [present](QdbEntity *e) { return !has(e, present) || notNeededCount(e, 0) == 0; });
}

LsList *report_queryUsesNotNeeded() {
  return byLongName(kUnitKinds, [](QdbEntity *e) { return !has(e, kUseCandidates) || notNeededCount(e, 1) == 0; });
}

QdbReference **report_listWithsNotNeededReferences(QdbEntity *unit, int *count) {
  return notNeeded(unit, withCandidates(), "withaccessby", 0, count);
}

QdbReference **report_listUsesNotNeededReferences(QdbEntity *unit, int *count) {
  return notNeeded(unit, kUseCandidates, "usepackageaccessby,usetypeaccessby", 1, count);
}

// Both switching on and switching off empty the maps, so lists from an earlier run are not reused
// against changed data. References returned by accessors while the cache was on are invalid
// afterwards.
void report_AccessCache(int on) {
  accessCache.on = on != 0;
  for (auto &byUnit : accessCache.byKinds) byUnit.clear();
}

LsList *report_FilesOfWiths(LsList *units) { return filesOfClauses(units, withCandidates()); }
LsList *report_FilesOfUses(LsList *units) { return filesOfClauses(units, kUseCandidates); }

LsList *report_FilesOfDeclarations(LsList *entities) {
  std::vector<QdbEntity *> files;
  for (LsElement *e = entities ? entities->first : nullptr; e; e = e->next) {
    QdbEntity *file = nullptr;
    // Uses the same search as the printed declaration place, so an entity is filed under the file
    // its line shows. Entities with no known place add no file.
    rep_EntityDeclWhere(static_cast<QdbEntity *>(e->datum), &file, nullptr);
    if (file) files.push_back(file);
  }
  return fileList(std::move(files));
}

const char *rep_EntityNameText(QdbEntity *entity) {
  if (!entity) return "";
  // File names follow fullFilenames and other entities follow fullnames, so the two can differ in
  // one report. Only the kind decides which option applies.
  bool file = qdbEntityKindCheck(entity, "ada file") != 0;
  bool full = file ? options().fullFilenames : options().fullnames;
  return orEmpty(full ? qdbEntityNameLong(entity) : qdbEntityName(entity));
}

// The declaration and with trees show long names whatever the options say; other reports, the
// invocation trees among them, follow the options through rep_EntityNameText.
const char *rep_EntityNameForReport(int report, QdbEntity *entity) {
  bool tree = report == REP_DECLARATION_TREE || report == REP_WITH_TREE || report == REP_SIMPLE_WITH_TREE;
  return tree ? rep_EntityLongNameText(entity) : rep_EntityNameText(entity);
}

const char *rep_EntityLongNameText(QdbEntity *entity) { return orEmpty(qdbEntityNameLong(entity)); }
const char *rep_EntityShortNameText(QdbEntity *entity) { return orEmpty(qdbEntityName(entity)); }
const char *rep_EntityKindText(QdbEntity *entity) { return orEmpty(qdbKindName(qdbEntityKind(entity))); }
const char *rep_EntityTypeText(QdbEntity *entity) { return orEmpty(qdbEntityType(entity)); }

const char *rep_EntityIdText(QdbEntity *entity) {
  std::string &buffer = numberBuffer(0);
  buffer = std::to_string(qdbEntityId(entity));
  return buffer.c_str();
}

// Tries the places in the order of the table and stops at the first that returns 0 and gives a
// file, so a declaration wins over a body. A null entity or no place gives "", a null file and
// line "0".
const char *rep_EntityDeclWhere(QdbEntity *entity, QdbEntity **file, const char **line) {
  using Lookup = int (*)(QdbEntity *, QdbEntity **, int32_t *, int32_t *);
  static const Lookup places[] = {adaEntityDeclare,         adaEntitySpec,         adaEntityBody,
                                  adaEntityStub,            adaEntityInstance,     adaEntityInstanceSpec,
                                  adaEntityInstanceBody,    adaEntityPrivate,      adaEntityIncomplete};
  QdbEntity *found = nullptr;
  int32_t at = 0;
  for (Lookup place : places)
    if (entity && place(entity, &found, &at, nullptr) == 0 && found) break;
  // A lookup that failed may have left a line number behind; the reset keeps it from being shown
  // without a file.
  if (!found) at = 0;
  std::string &buffer = numberBuffer(1);
  buffer = std::to_string(at);
  if (file) *file = found;
  // The text stays in the shared buffer until the next call of this function, even one that passes
  // a null line, so a caller that needs it longer has to copy it.
  if (line) *line = buffer.c_str();
  return found ? rep_EntityNameText(found) : "";
}

const char *rep_RefKindText(QdbReference *reference) { return orEmpty(qdbKindName(qdbReferenceKind(reference))); }
const char *rep_RefFileText(QdbReference *reference) { return rep_EntityNameText(qdbReferenceFile(reference)); }

const char *rep_RefLineText(QdbReference *reference) {
  std::string &buffer = numberBuffer(2);
  buffer = std::to_string(qdbReferenceLine(reference));
  return buffer.c_str();
}

const char *rep_RefEntityText(QdbReference *reference, QdbEntity **entity) {
  QdbEntity *other = qdbReferenceEntity(reference);
  if (entity) *entity = other;
  return rep_EntityNameText(other);
}

const char *rep_RefEntityLongText(QdbReference *reference, QdbEntity **entity) {
  QdbEntity *other = qdbReferenceEntity(reference);
  if (entity) *entity = other;
  return rep_EntityLongNameText(other);
}

std::string rep_ProfileText(QdbEntity *entity) {
  int mode = options().profiles;
  // Mode 1 shows the profile of each entity that has parameters, mode 2 only where the name is
  // overloaded, and any other value shows none.
  if (mode != 1 && mode != 2) return {};
  if (mode == 2) {
    QdbEntity **others = nullptr;
    if (qdb_eOverloads(entity, &others) == 0) return {};
  }
  char *parameters = nullptr;
  // No parameters gives an empty text, not "()", so writers can append the result without testing
  // it.
  if (!qdbEntityParameters(entity, &parameters, 1) || !parameters || !*parameters) return {};
  return std::string("(") + parameters + ")";
}

// Widths are counted in bytes, and a null or empty list gives 0.
int report_ShortNameWidth(LsList *entities) {
  size_t width = 0;
  for (LsElement *e = entities ? entities->first : nullptr; e; e = e->next)
    width = std::max(width, strlen(rep_EntityShortNameText(static_cast<QdbEntity *>(e->datum))));
  return int(width);
}

int report_NameWidth(LsList *entities) {
  size_t width = 0;
  for (LsElement *e = entities ? entities->first : nullptr; e; e = e->next)
    width = std::max(width, strlen(rep_EntityNameText(static_cast<QdbEntity *>(e->datum))));
  return int(width);
}

int report_NotNeededWidth(LsList *units, int uses) {
  size_t width = 0;
  for (LsElement *e = units ? units->first : nullptr; e; e = e->next) {
    QdbEntity *unit = static_cast<QdbEntity *>(e->datum);
    // Goes through the same lists the report prints, so the column fits the clauses shown and not
    // those dropped as needed. It reads the accessors again, which is where the cache saves work.
    QdbReference **refs = uses ? report_listUsesNotNeededReferences(unit, nullptr)
                               : report_listWithsNotNeededReferences(unit, nullptr);
    // The name measured is that of the entity in the clause, which for a renaming is the renaming
    // itself, because notNeeded leaves the reference unchanged.
    for (int32_t i = 0; refs && refs[i]; i++)
      width = std::max(width, strlen(rep_EntityNameText(qdbReferenceEntity(refs[i]))));
    qdbListReferenceFree(refs);
  }
  return int(width);
}
