// Entity filters. The filters of the open database are made from the language
// tables on the first request and live until the database closes or an update
// begins (a listener drops them), so a caller may hold them between requests.
// Expanding a filter narrows the database's entity list step by step (kinds,
// library, selection, reference conditions), then sorts it by the filter's
// name keys; ties on every name go by entity id, which is fixed for a database
// and so gives the same order every run.
#include "browse/filter.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/mem.h"
#include "base/str.h"
#include "browse/filter_select.h"
#include "browse/filter_tables.h"
#include "project/c_settings.h"
#include "project/pascal_settings.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/entity_names.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/library.h"
#include "qdb/index/lookup.h"
#include "qdb/index/reference.h"

namespace {

// Holds the filters of the open database and expands a filter into parallel arrays of entities and
// names. Two maps, keyed by title without regard to case, own the filters; a flat list built from
// them is what callers see, and it is cleared when a filter is added or the tables are dropped.
// Setters that affect the result discard the cached expansion, and filterExpand fills it again on
// demand. An expansion hands one entity list from step to step, each replacing it, until
// sortAndName copies the survivors and frees it.
struct NoCaseLess {
  bool operator()(const std::string &a, const std::string &b) const { return strICmp(a.c_str(), b.c_str()) < 0; }
};
using FilterTableMap = std::map<std::string, BrowserFilter *, NoCaseLess>;

// language holds the filters made with a language label and common those without; filterLookup
// searches language alone.
struct FilterState {
  bool made = false;
  FilterTableMap language, common;
  std::vector<BrowserFilter *> list;  // null-terminated once made
  int caseArgument = 0;
  // Stays true when the tables are dropped, so the listener is registered once for the life of the
  // program.
  bool listening = false;
};

FilterState &state() {
  // Never deleted, so a call made while static objects are being destroyed still finds it.
  static FilterState *s = new FilterState;
  return *s;
}

// The old string is freed before the new one is copied, so text must not point into the string the
// field holds now.
void setText(char **field, const char *text) {
  memFree(*field, "BrowserFilter");
  *field = memString(text, "BrowserFilter");
}

// A setter's change, made after the expansion is forgotten.
template <typename Change>
BrowserFilter *changed(BrowserFilter *filter, Change change) {
  // Null passes through, so a setter may be called on the result of a filterNew that refused its
  // title.
  if (!filter) return nullptr;
  filterReset(filter);
  change(filter);
  return filter;
}

void dropTables() {
  FilterState &s = state();
  s.list.clear();
  // The maps own the filters and the list only borrows them, so each filter is freed once, through
  // its map. Pointers handed out earlier are dead after this.
  for (FilterTableMap *table : {&s.common, &s.language}) {
    for (auto &entry : *table) filterFilterFree(entry.second);
    table->clear();
  }
  s.made = false;
}

void onDatabaseEvent(int event) {
  if (event == 3 || event == 4) filterDbRead();  // closed, or an update begins
}

// The project settings are read while the tables are made; a later change shows only after the
// tables have been dropped and made again.
bool rowWanted(const FilterRow &row) {
  switch (row.condition) {
    case FILTER_ASSEMBLER: return cProjGetAssembler() != nullptr;
    case FILTER_DIALECT_1: return pasProjGetLanguage() == 1;
    case FILTER_DIALECT_2: return pasProjGetLanguage() == 2;
    default: return true;
  }
}

void makeFilters(const FilterTable &table) {
  for (int i = 0; i < table.count; i++) {
    const FilterRow &row = table.rows[i];
    if (!rowWanted(row)) continue;
    BrowserFilter *f = filterNew(table.label, row.title);
    // A null means the title is taken, so among rows with equal titles the first one wins.
    if (!f) continue;
    filterSetKinds(f, row.kinds);
    filterSetLibrary(f, row.library);
    filterSetRefs(f, row.hasKinds, row.hasEntityKinds, row.hasNotKinds, row.hasNotEntityKinds);
    filterSetSelect(f, row.select);
    filterSetLayout(f, row.layout, row.layoutArgument);
    filterSetSort(f, row.sort);
    filterSetDisplay(f, row.display);
    filterSetMode(f, row.mode);
    if (row.closed) filterSetClosed(f);
  }
}

// The filters of the open database's languages (filterRoots).
void makeTables() {
  FilterState &s = state();
  if (s.made) return;
  // Set before the tables are filled; dropTables clears it so that the next request builds them
  // anew.
  s.made = true;
  if (!s.listening) {
    s.listening = true;
    qdbListenerAdd(onDatabaseEvent);
  }
  // The default table is added only when the database holds more than one language.
  if (!qdbDbLanguageSingle()) makeFilters(filterTableDefault());
  const FilterTable &(*const tables[])() = {filterTableAda,  filterTableC,      filterTableFortran,
                                            filterTableJava, filterTableJovial, filterTablePascal};
  int languages = qdbDbLanguage();
  // languages is a set of bits, so a database with several languages gets the table of each. The
  // order here does not reach the caller, because the maps sort by title.
  for (auto table : tables)
    if (languages & table().languageBit) makeFilters(table());
}

// One reference condition: kinds to look for and, optionally, the kinds of the entities they lead to.
struct RefCondition {
  bool given = false;
  bool none = false;  // a text names no kind: no reference qualifies
  QdbKindList *kinds = nullptr, *entityKinds = nullptr;

  RefCondition(const char *kindText, const char *entityKindText) {
    given = kindText != nullptr;
    if (!given) return;
    kinds = qdbKindParse(kindText);
    entityKinds = qdbKindParse(entityKindText);
    // A text that was passed but names no kind must not read as "no restriction", so it makes
    // holds false for each entity.
    none = !kinds || (entityKindText && !entityKinds);
  }
  ~RefCondition() {
    qdbKindListFree(kinds);
    qdbKindListFree(entityKinds);
  }
  // Copying is forbidden because both copies would free the same kind lists.
  RefCondition(const RefCondition &) = delete;
  RefCondition &operator=(const RefCondition &) = delete;

  // refs: the entity's references, fetched on the first need and kept by the caller.
  bool holds(QdbEntity *entity, QdbReference ***refs) const {
    if (none) return false;
    // Without entity kinds the database answers directly and no reference list is loaded. Copies
    // of the kind lists are passed, which leaves the originals for the next entity and for the
    // destructor.
    if (!entityKinds) return qdbEntityHasRef(entity, qdbKindListCopy(kinds)) != 0;
    if (!*refs) qdbEntityRefs(entity, refs, nullptr);
    int32_t count = 0;
    qdbListReferenceFilter(*refs, qdbKindListCopy(kinds), qdbKindListCopy(entityKinds), 1, nullptr, &count);
    return count > 0;
  }
};

// The sort keys of one entity: the first name key, and the unique name when a tie needs it.
struct SortEntry {
  SortEntry(QdbEntity *e, const char *k) : entity(e), key(k) {}
  QdbEntity *entity;
  // A borrowed pointer that is used throughout the sort, so the names sortKey returns must stay in
  // place; unique holds a copy instead.
  const char *key;
  std::string unique;
  bool uniqueRead = false;
};

const char *sortKey(QdbEntity *entity, int sort) {
  const char *key = nullptr;
  switch (sort) {
    case 1: key = qdbEntityNameRelative(entity); break;
    case 2:
    case 3: key = qdbEntityName(entity); break;
    default: key = qdbEntityNameLong(entity); break;
  }
  // A missing name sorts as an empty string, so the comparisons never receive null.
  return key ? key : "";
}

// Sorts 1 and 3 ignore case whatever the case argument says; the others compare exactly for 1 and
// in dictionary order otherwise. filterNoCase reports this to callers, so the two have to change
// together.
int firstKeyCompare(const char *a, const char *b, int sort, int caseArgument) {
  switch (sort) {
    case 1:
    case 3: return strICmp(a, b);
    default: return caseArgument == 1 ? strCmp(a, b) : strDictCmp(a, b);
  }
}

// Read only when two first keys tie and kept in the entry, so a sort that compares an entity many
// times asks the database once.
const std::string &uniqueName(SortEntry &e) {
  if (!e.uniqueRead) {
    const char *u = qdbEntityNameUnique(e.entity);  // a reused buffer: copied at once
    e.unique = u ? u : "";
    e.uniqueRead = true;
  }
  return e.unique;
}

// The display setting is independent of the sort. Values outside 0 to 2 give null, which goes into
// the names array, so its users must expect null names.
const char *displayName(QdbEntity *entity, int display) {
  switch (display) {
    case 0: return qdbEntityNameLong(entity);
    case 1: return qdbEntityNameRelative(entity);
    case 2: return qdbEntityName(entity);
    default: return nullptr;
  }
}

// Takes over the entity list and frees it once the entries hold the pointers.
void sortAndName(BrowserFilter *f, QdbEntity **entities, FilterProgress progress) {
  int caseArgument = state().caseArgument;
  int32_t total = 0;
  if (progress) {
    while (entities && entities[total]) total++;
    if (total == 0) total = 1;
  }
  std::vector<SortEntry> entries;
  for (int32_t i = 0; entities && entities[i]; i++) {
    // Sorting and naming cover progress from 0.6 to 1.0. Reading the keys takes the first half:
    // entry 200 of 400 reports 0.7.
    if (progress && i % 100 == 0) progress(0.6 + 0.2 * i / total);
    entries.emplace_back(entities[i], sortKey(entities[i], f->sort));
  }
  std::sort(entries.begin(), entries.end(), [&](SortEntry &a, SortEntry &b) {
    int c = firstKeyCompare(a.key, b.key, f->sort, caseArgument);
    if (c) return c < 0;
    // std::sort needs a strict order, so an entity must not come before itself. This exit also
    // saves reading the unique name for a duplicate.
    if (a.entity == b.entity) return false;
    c = uniqueName(a).compare(uniqueName(b));
    if (c) return c < 0;
    return qdbEntityId(a.entity) < qdbEntityId(b.entity);
  });
  // Only the same entity compares equal on every key; it is kept once.
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const SortEntry &a, const SortEntry &b) { return a.entity == b.entity; }),
                entries.end());
  qdbListEntityFree(entities);
  if (progress) progress(0.8);
  f->count = int(entries.size());
  // The extra slot holds the null terminator, which count leaves out. An empty result therefore
  // still has an array, and filterExpand takes that as already expanded.
  f->entities = (QdbEntity **)memAlloc(uint32_t(entries.size() + 1) * sizeof(QdbEntity *), "filterExpand");
  f->names = (const char **)memAlloc(uint32_t(entries.size() + 1) * sizeof(const char *), "filterExpand");
  for (size_t i = 0; i < entries.size(); i++) {
    f->entities[i] = entries[i].entity;
    f->names[i] = displayName(entries[i].entity, f->display);
    if (progress && (i + 1) % 100 == 0) progress(0.8 + 0.2 * double(i + 1) / total);
  }
  f->entities[entries.size()] = nullptr;
  f->names[entries.size()] = nullptr;
}

// Each step replaces entities with a narrower list, so a new step must hand its result on in the
// same way. The fractions mark the end of each step.
void expand(BrowserFilter *f, FilterProgress progress) {
  auto report = [&](double fraction) {
    if (progress) progress(fraction);
  };
  report(0.0);
  QdbEntity **entities = nullptr;
  qdbListEntity(&entities, nullptr);
  report(0.1);
  // Null kinds put no restriction on the list, whereas a text that names no kind leaves it empty.
  if (f->kinds) {
    QdbKindList *kinds = qdbKindParse(f->kinds);
    if (kinds)
      qdbListEntityFilter(entities, kinds, &entities, nullptr);
    else  // names no kind: nothing is selected
      entities = filterKeep(entities, [](QdbEntity *) { return false; });
    qdbKindListFree(kinds);
  }
  report(0.2);
  if (f->library) qdbListEntityLibrary(entities, f->library, &entities, nullptr);
  report(0.3);
  // A select function takes the current list and returns the one to go on with.
  if (f->select) entities = f->select(entities);
  report(0.4);
  filterRefs(f->hasKinds, f->hasEntityKinds, f->hasNotKinds, f->hasNotEntityKinds, entities, &entities);
  report(0.5);
  // Runs after the other conditions because it asks whether an entity refers to others still in
  // the list; placed earlier, it would drop entities on account of ones that are later removed.
  filterTop(f->top, entities, &entities);
  report(0.6);
  sortAndName(f, entities, progress);
  report(1.0);
}

}  // namespace

void filterList(BrowserFilter ***filters, int *count, int caseArgument) {
  FilterState &s = state();
  // A new case argument discards the tables, so filter pointers from an earlier call with another
  // argument no longer hold.
  if (caseArgument != s.caseArgument) dropTables();
  if (filters) *filters = nullptr;
  if (count) *count = 0;
  if (!qdbDbLanguage()) return;
  makeTables();
  s.caseArgument = caseArgument;
  // Empty after filterNew or dropTables. The common filters come first, then the language ones,
  // each group by title.
  if (s.list.empty()) {
    for (FilterTableMap *table : {&s.common, &s.language})
      for (auto &entry : *table) s.list.push_back(entry.second);
    s.list.push_back(nullptr);
  }
  // The array belongs to the state and stays good until the list is rebuilt or the tables are
  // dropped.
  if (filters) *filters = s.list.data();
  if (count) *count = int(s.list.size() - 1);
}

// The title must be the full one stored by filterNew, with the language label in front when the
// database has several languages; case does not matter.
BrowserFilter *filterLookup(const char *title) {
  if (!title) return nullptr;
  if (qdbDbLanguage()) makeTables();
  FilterTableMap &language = state().language;
  auto found = language.find(title);
  return found == language.end() ? nullptr : found->second;
}

void filterDbRead() {
  dropTables();
  state().caseArgument = 0;
}

const char *filterName(BrowserFilter *filter) { return filter ? filter->title : nullptr; }
int filterOpen(BrowserFilter *filter) { return filter ? filter->open : 0; }

int filterLayout(BrowserFilter *filter, const char **argument) {
  // The argument string belongs to the filter and lasts until the next filterSetLayout or until
  // the filter is freed.
  if (argument) *argument = filter ? filter->layoutArgument : nullptr;
  return filter ? filter->layout : 0;
}

int filterNoCase(BrowserFilter *filter) {
  if (!filter) return 0;
  return filter->sort == 1 || filter->sort == 3 || state().caseArgument == 0;
}

const char *filterEntityDetail(BrowserFilter *filter, QdbEntity *entity) {
  if (!filter) return nullptr;
  // A detail function takes precedence over the mode.
  if (filter->detailFunction) return filter->detailFunction(entity);
  if (filter->mode == 1) return qdbEntityNameLong(entity);
  if (filter->mode == 2) return qdbEntityNameLong(qdbEntityParent(entity));
  return nullptr;
}

int filterHasDetail(BrowserFilter *filter) { return filter && (filter->mode || filter->detailFunction) ? 1 : 0; }

// The arrays belong to the filter and are valid until a setter that resets it, filterReset or a
// drop of the tables. Progress is reported only when the expansion is really made; a cached one
// returns at once.
void filterExpand(BrowserFilter *filter, QdbEntity ***entities, const char ***names, int *count,
                  FilterProgress progress) {
  if (filter && !filter->entities) expand(filter, progress);
  if (entities) *entities = filter ? filter->entities : nullptr;
  if (names) *names = filter ? filter->names : nullptr;
  if (count) *count = filter ? filter->count : 0;
}

BrowserFilter *filterNew(const char *language, const char *title) {
  FilterState &s = state();
  std::string full = title ? title : "";
  // With several languages the label goes in front, so the label "C" and the title "Files" give "C
  // Files" and equal titles from two tables do not collide.
  if (language && qdbDbLanguageSingle() == 0) full = std::string(language) + " " + full;
  FilterTableMap &table = language ? s.language : s.common;
  // A common filter is refused when either map has its title, a language filter only when the
  // language map has it.
  if (s.language.count(full) || table.count(full)) return nullptr;
  BrowserFilter *f = filterFilterAlloc();
  f->title = memString(full.c_str(), "BrowserFilter");
  table.emplace(full, f);
  // Forces filterList to rebuild its array with the new filter in it.
  s.list.clear();
  return f;
}

// Zeroed memory gives null strings and zero modes, so setters and filterFilterFree work on it at
// once. The filter enters no map, so its owner has to free it.
BrowserFilter *filterFilterAlloc() {
  auto *f = (BrowserFilter *)memAllocZero(sizeof(BrowserFilter), "BrowserFilter");
  f->open = 1;
  return f;
}

// Does not take the filter out of the maps. Use it directly only on filters from
// filterFilterAlloc; one from filterNew would be freed again by dropTables.
void filterFilterFree(BrowserFilter *filter) {
  if (!filter) return;
  filterReset(filter);
  // Lists the strings the filter owns; a new string field has to be added here or it leaks.
  for (char *text : {filter->title, filter->kinds, filter->library, filter->hasKinds, filter->hasEntityKinds,
                     filter->hasNotKinds, filter->hasNotEntityKinds, filter->top, filter->layoutArgument})
    memFree(text, "BrowserFilter");
  memFree(filter, "BrowserFilter");
}

void filterReset(BrowserFilter *filter) {
  if (!filter) return;
  memFree(filter->entities, "filterExpand");
  // Frees the array but not the names in it, which were borrowed from the database.
  memFree(filter->names, "filterExpand");
  filter->entities = nullptr;
  filter->names = nullptr;
  filter->count = 0;
}

BrowserFilter *filterSetKinds(BrowserFilter *filter, const char *kinds) {
  return changed(filter, [&](BrowserFilter *f) { setText(&f->kinds, kinds); });
}

BrowserFilter *filterSetLibrary(BrowserFilter *filter, const char *library) {
  return changed(filter, [&](BrowserFilter *f) { setText(&f->library, library); });
}

// All four texts are replaced together, so a caller that changes one condition must pass the other
// again.
BrowserFilter *filterSetRefs(BrowserFilter *filter, const char *hasKinds, const char *hasEntityKinds,
                             const char *hasNotKinds, const char *hasNotEntityKinds) {
  return changed(filter, [&](BrowserFilter *f) {
    setText(&f->hasKinds, hasKinds);
    setText(&f->hasEntityKinds, hasEntityKinds);
    setText(&f->hasNotKinds, hasNotKinds);
    setText(&f->hasNotEntityKinds, hasNotEntityKinds);
  });
}

BrowserFilter *filterSetTop(BrowserFilter *filter, const char *kinds) {
  return changed(filter, [&](BrowserFilter *f) { setText(&f->top, kinds); });
}

BrowserFilter *filterSetSelect(BrowserFilter *filter, filterSelect select) {
  return changed(filter, [&](BrowserFilter *f) { f->select = select; });
}

BrowserFilter *filterSetDetailFunction(BrowserFilter *filter, filterDetailFunction detail) {
  return changed(filter, [&](BrowserFilter *f) { f->detailFunction = detail; });
}

BrowserFilter *filterSetLayout(BrowserFilter *filter, int layout, const char *argument) {
  return changed(filter, [&](BrowserFilter *f) {
    f->layout = layout;
    setText(&f->layoutArgument, argument);
  });
}

BrowserFilter *filterSetSort(BrowserFilter *filter, int sort) {
  return changed(filter, [&](BrowserFilter *f) { f->sort = sort; });
}

BrowserFilter *filterSetDisplay(BrowserFilter *filter, int display) {
  return changed(filter, [&](BrowserFilter *f) { f->display = display; });
}

BrowserFilter *filterSetMode(BrowserFilter *filter, int mode) {
  return changed(filter, [&](BrowserFilter *f) { f->mode = mode; });
}

BrowserFilter *filterSetClosed(BrowserFilter *filter) {
  // Skips the reset, because open plays no part in which entities are selected or how they are
  // named.
  if (filter) filter->open = 0;
  return filter;
}

void filterRefs(const char *hasKinds, const char *hasEntityKinds, const char *hasNotKinds,
                const char *hasNotEntityKinds, QdbEntity **entities, QdbEntity ***result) {
  // Entity kinds without reference kinds have no effect. The list is then passed on as it is, not
  // copied.
  if ((!hasKinds && !hasNotKinds) || !entities) {
    if (result) *result = entities;
    return;
  }
  // Parsed once for the whole list rather than once per entity.
  const RefCondition has(hasKinds, hasEntityKinds), hasNot(hasNotKinds, hasNotEntityKinds);
  QdbEntity **kept = filterKeep(entities, [&](QdbEntity *entity) {
    QdbReference **refs = nullptr;  // fetched at most once for both conditions
    // Both conditions must pass. A kind text that names nothing rejects all entities as hasKinds
    // but rejects none as hasNotKinds.
    bool admitted = (!has.given || has.holds(entity, &refs)) && (!hasNot.given || !hasNot.holds(entity, &refs));
    qdbListReferenceFree(refs);
    return admitted;
  });
  // Without a result pointer nobody would own the kept list, so it is freed here.
  if (result) *result = kept;
  else qdbListEntityFree(kept);
}

void filterTop(const char *topKinds, QdbEntity **entities, QdbEntity ***result) {
  if (!topKinds || !entities) {
    if (result) *result = entities;
    return;
  }
  QdbKindList *kinds = qdbKindParse(topKinds);
  std::unordered_set<QdbEntity *> listed;
  // The set is filled before anything is dropped, so entities are judged against the whole input.
  // With "callby" and main calling f, which calls g, only main stays: g goes because f was listed,
  // although f goes too. Two functions that call each other both go.
  for (int32_t i = 0; entities[i]; i++) listed.insert(entities[i]);
  QdbEntity **kept = filterKeep(entities, [&](QdbEntity *entity) {
    if (!kinds) return true;  // names no kind: no reference leads anywhere
    QdbReference **refs = nullptr;
    qdbEntityRefs(entity, &refs, nullptr);
    bool top = true;
    // One reference of these kinds to a listed entity is enough, so the loop ends as soon as top
    // is false.
    for (int32_t i = 0; refs && refs[i] && top; i++)
      if (qdbKindListMember(refs[i]->kind, kinds) && listed.count(refs[i]->entity)) top = false;
    qdbListReferenceFree(refs);
    return top;
  });
  qdbKindListFree(kinds);
  if (result) *result = kept;
  else qdbListEntityFree(kept);
}
