// The C/C++ report queries. Every query takes all entities of the database,
// keeps those of the report's kind filter (the database caches each parsed
// filter text, so the same literals are cheap to pass again), drops those a
// rule removes, and sorts the rest by report name without case; entities of
// equal names keep ascending id order, so reports are stable across runs.
#include "publish/reports/c_report_queries.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/str.h"
#include "publish/reports/c_report_state.h"
#include "publish/reports/report_entities.h"
#include "qdb/index/c_names.h"
#include "qdb/index/declaration_lookup.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kinds_c.h"
#include "qdb/index/lookup.h"
#include "qdb/index/reference.h"

namespace {

// Selects and sorts the entities of each report and makes the texts that show them. Most list
// queries choose a kind filter by the run's options and pass it through query(), while the two
// unused queries first remove what counts as used. Sorting goes by crep_EntityNameText, the text
// used for display too, so the full file name option can change the order as well as the names.
// Texts made from numbers lie in static buffers, one for each function that makes them.
const CReportOptions &options() { return creport_Options(); }

// The first filter when unresolved entities are hidden, else the second.
const char *unresolvedRule(const char *hidden, const char *shown) { return options().hideUnresolved ? hidden : shown; }
// By default inactive references are hidden while unresolved entities are shown, so the two rules
// start out on opposite sides.
const char *inactiveRule(const char *hidden, const char *shown) { return options().hideInactive ? hidden : shown; }

LsList *query(const char *filter) { return creport_SortEntities(reportEntitiesOfKinds(filter)); }

LsList *sortedList(const std::vector<QdbEntity *> &entities) { return reportSortedList(entities, crep_EntityNameText); }

// Counts a null name as 0, since strlen must not be given null.
size_t length(const char *text) { return text ? strlen(text) : 0; }

// Slot 0 holds the line of crep_EntityDefWhere, 1 the id and 2 the reference line. With separate
// slots one row can use all three at once; a new number text needs its own slot and a larger
// array.
std::string &numberBuffer(int which) {
  static std::string buffers[3];
  return buffers[which];
}

}  // namespace

LsList *creport_SortEntities(QdbEntity **entities) { return reportSortedArray(entities, crep_EntityNameText); }

// The entities are gathered before the references are freed, because they are read out of them. A
// null array gives an empty list.
LsList *creport_SortRefEntities(QdbReference **references) {
  std::vector<QdbEntity *> list;
  for (int32_t i = 0; references && references[i]; i++) list.push_back(qdbReferenceEntity(references[i]));
  qdbListReferenceFree(references);
  return sortedList(list);
}

// The filter is fixed: unresolved files stay out whatever the hide option says. The known
// functions and classes queries work the same way.
LsList *creport_queryFiles() { return query("c file ~unknown ~unresolved"); }

// Commas join alternatives and ~ excludes. Types keep ~unnamed in both filters, so showing
// unresolved entities does not bring in unnamed types.
LsList *creport_queryDictionary() {
  return query(unresolvedRule(
      "c type ~unnamed ~unresolved ~unknown,c enumerator ~unresolved,c object ~unresolved ~unknown,"
      "c function ~unresolved ~unknown,c macro ~unresolved ~unknown,c parameter ~unresolved ~unknown",
      "c type ~unnamed,c enumerator,c object,c function,c macro,c parameter"));
}

LsList *creport_queryObjects() {
  return query(unresolvedRule(
      "c object ~unresolved ~unknown,c parameter ~unresolved ~unknown,c enumerator ~unresolved",
      "c object,c parameter,c enumerator"));
}

LsList *creport_queryTypes() { return query(unresolvedRule("c type ~unnamed ~unresolved ~unknown", "c type ~unnamed")); }
LsList *creport_queryFunctions() { return query(unresolvedRule("c function ~unresolved ~unknown", "c function")); }
LsList *creport_queryMacros() { return query(unresolvedRule("c macro ~unresolved ~unknown", "c macro")); }
LsList *creport_queryHeaders() { return query(unresolvedRule("c file header ~unresolved ~unknown", "c file header")); }
LsList *creport_queryKnownFunctions() { return query("c function ~unresolved ~unknown"); }
LsList *creport_queryClasses() { return query("c class ~unnamed ~unknown ~unresolved"); }
LsList *creport_queryNone() { return lsNew(); }

LsList *creport_queryUnusedFunctions() {
  // Removal works on the array in place and comes before the sort, which consumes the array.
  QdbEntity **functions = reportEntitiesOfKinds("c function ~unknown ~unresolved");
  reportRemoveWhere(functions, [](QdbEntity *f) { return creport_FunctionIsUsed(f, 1) != 0; });
  return creport_SortEntities(functions);
}

LsList *creport_queryUnusedObjects() {
  // With initIsUse off, a set reference that is an initialisation does not count. An object
  // declared as int n = 0 and not touched again is then listed as unused; with the option on it is
  // left out.
  const char *uses = options().initIsUse ? "modifyby,setby,useby" : "modifyby,setby ~init,useby";
  QdbEntity **objects = reportEntitiesOfKinds("c object ~unknown ~unresolved");
  reportRemoveWhere(objects, [uses](QdbEntity *o) { return qdbEntityHasRef(o, qdbKindParse(uses)) != 0; });
  return creport_SortEntities(objects);
}

// Returns 1 at the first sign of use, tried in this order: operator, direct call or use, a used
// overload, a virtual call to an overridden function. checkOverloads is 1 for the function asked
// about and 0 for its overloads; without that, two unused overloads would ask about each other
// endlessly.
int creport_FunctionIsUsed(QdbEntity *function, int checkOverloads) {
  if (cEntityIsOperator(function)) return 1;
  if (qdbEntityRefsCount(function, inactiveRule("callby ~inactive,useby ~inactive ~macrodefine ~macroexpand",
                                                "callby,useby ~macrodefine ~macroexpand")) != 0)
    return 1;
  if (checkOverloads) {
    QdbEntity **shared = nullptr;
    cEntityOverloads(function, &shared);
    std::vector<QdbEntity *> overloads;  // the array is reused by the next lookup
    for (int32_t i = 0; shared && shared[i]; i++) overloads.push_back(shared[i]);
    // One used overload keeps its siblings out of the unused list: if f(int) is called and
    // f(double) is not, both count as used.
    for (QdbEntity *other : overloads)
      if (qdbEntityKindCheck(other, "c function") && creport_FunctionIsUsed(other, 0)) return 1;
  }
  // A call through a base class is recorded at the base function. If Derived::run overrides
  // Base::run and only the base has virtual calls, Derived::run still counts as used. Plain calls
  // of the base do not count.
  QdbReference **overridden = nullptr;
  int32_t count = qdbEntityRefsFilter(function, "c overrides", nullptr, 1, &overridden);
  int used = 0;
  const char *virtualCalls = inactiveRule("c virtual callby ~inactive", "c virtual callby");
  // The loop stops through its condition and not by a return, so the reference list is still freed
  // below.
  for (int32_t i = 0; i < count && !used; i++)
    used = qdbEntityRefsCount(qdbReferenceEntity(overridden[i]), virtualCalls) != 0;
  qdbListReferenceFree(overridden);
  return used;
}

const char *crep_EntityNameText(QdbEntity *entity) {
  if (!entity) return "";
  // Only files have a short form here; other entities show their long name whatever the option
  // says.
  const char *name = qdbKindIsFile(qdbEntityKind(entity)) && !options().fullFilenames ? qdbEntityName(entity)
                                                                                      : qdbEntityNameLong(entity);
  return name ? name : "";
}

const char *crep_EntityDefWhere(QdbEntity *entity, const char **line, QdbEntity **fileOut) {
  QdbEntity *file = nullptr;
  int32_t at = 0;
  // Zero means found. The declaration is looked up only when there is no definition, and if both
  // fail the outputs are reset, so nothing they may have written is used.
  if (cEntityDefine(entity, &file, &at, nullptr) != 0 && cEntityDeclare(entity, &file, &at, nullptr) != 0) {
    file = nullptr;
    at = 0;
  }
  std::string &buffer = numberBuffer(0);
  buffer = std::to_string(file ? at : 0);
  if (line) *line = buffer.c_str();
  if (fileOut) *fileOut = file;
  return file ? crep_EntityNameText(file) : nullptr;
}

const char *crep_EntityKindText(QdbEntity *entity) { return qdbKindName(qdbEntityKind(entity)); }
const char *crep_EntityTypeText(QdbEntity *entity) { return qdbEntityType(entity); }

const char *crep_EntityIdText(QdbEntity *entity) {
  std::string &buffer = numberBuffer(1);
  buffer = std::to_string(qdbEntityId(entity));
  return buffer.c_str();
}

// The virtual test comes first, so an inactive virtual call reads "Virtual Call".
const char *crep_RefKindText(QdbReference *reference) {
  int32_t kind = qdbReferenceKind(reference);
  if (cRefIsVirtualCallby(kind)) return "Virtual Call";
  if (cRefIsInactive(kind)) return "Inactive";
  return qdbKindName(kind);
}

const char *crep_RefFileText(QdbReference *reference) {
  QdbEntity *file = qdbReferenceFile(reference);
  const char *name = options().fullFilenames ? qdbEntityNameLong(file) : qdbEntityName(file);
  return name ? name : "";
}

const char *crep_RefLineText(QdbReference *reference) {
  std::string &buffer = numberBuffer(2);
  buffer = std::to_string(qdbReferenceLine(reference));
  return buffer.c_str();
}

const char *crep_RefEntityText(QdbReference *reference, QdbEntity **entity) {
  QdbEntity *other = qdbReferenceEntity(reference);
  if (entity) *entity = other;
  return crep_EntityNameText(other);
}

// Measures in bytes: a.c and main.cpp give 8. A null or empty list gives 0.
int creport_ShortNameWidth(LsList *entities) {
  size_t width = 0;
  for (LsElement *e = entities ? entities->first : nullptr; e; e = e->next)
    width = std::max(width, length(qdbEntityName(static_cast<QdbEntity *>(e->datum))));
  return int(width);
}

// Measures the same text the reports print, so the width follows the full file name option.
int creport_NameWidth(LsList *entities) {
  size_t width = 0;
  for (LsElement *e = entities ? entities->first : nullptr; e; e = e->next)
    width = std::max(width, strlen(crep_EntityNameText(static_cast<QdbEntity *>(e->datum))));
  return int(width);
}

int creport_RefFill(const char *kind, const char *file, const char *line) {
  return reportRefFill(options().fileWidth, kind, file, line);
}

int creport_UnusedFill(int width, const char *name, const char *line) { return reportGroupFill(width, name, line); }
