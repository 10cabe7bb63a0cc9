// The view registry. Viewlogs sit in an ordered map keyed by the lower-cased
// name, which is the registry order every list and view number uses. The
// start test walks skip relations and overrides with work lists that visit
// each entity once, so cycles in a damaged database end.
#include "qgraph/view_registry.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/text_array.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/library.h"
#include "qdb/index/lookup.h"
#include "qdb/index/reference.h"
#include "qgraph/graph_access.h"
#include "qgraph/view_kinds.h"
#include "qgraph/view_options.h"
#include "qgraph/view_properties.h"

namespace {
// The view files' reader, supplied at start: the lookups ask it to load the views first.
int (*viewLoader)() = nullptr;
// The loader's result is dropped, so after a failed load the lookups answer from whatever the
// registry holds. The callers use the registry pointer right afterwards, so viewlogInit must have
// run by then, directly or through viewlogReset or viewConfigAdd. Those three do not call
// loadViews themselves, so a loader can build views through them without starting another load.
void loadViews() {
  if (viewLoader) viewLoader();
}

// Owns the Viewlogs. The pointer is null until viewlogInit and then stays the same, since
// viewlogReset empties the map without replacing it.
std::map<std::string, Viewlog *> *registry = nullptr;

// Copies the lowered text into a string of its own, so a key does not depend on a temporary
// buffer. A null name and an empty name give the same key.
std::string lowered(const char *text) { return text ? strLowerTemp(text) : ""; }

// Destroys a definition with everything below it: the subviews list was made with this same
// callback, so nested subviews go recursively. The viewlog and parent pointers are back
// references, not owned, and must not be freed here.
void configCBDestroy(void *datum) {
  auto *config = static_cast<ViewConfig *>(datum);
  memFree(config->name, "viewConfigDestroy");
  lsDestroy(config->mainEntityKinds);
  lsDestroy(config->mainRelationKinds);
  lsDestroy(config->mainInvRelationKinds);
  lsDestroy(config->subviews);
  optionListDestroy(config->options);
  optionValueDestroy(config->condition);
  memFree(config, "viewConfigDestroy");
}

void libraryCBDestroy(void *datum) {
  auto *library = static_cast<ViewLibrary *>(datum);
  memFree(library->name, "viewLibraryDestroy");
  lsDestroy(library->main);
  lsDestroy(library->top);
  memFree(library, "viewLibraryDestroy");
}

void viewlogDestroy(Viewlog *viewlog) {
  memFree(viewlog->name, "viewlogDestroy");
  lsDestroy(viewlog->configs);
  lsDestroy(viewlog->libraries);
  memFree(viewlog, "viewlogDestroy");
}

// View numbers are positions in key order, counted from 1. With three views, n = 3 steps two
// entries past the first, while 0 and 4 give null. A number can shift when a view is added, so it
// should not be kept across a reload.
Viewlog *nthView(int n) {
  loadViews();
  if (n < 1 || n > static_cast<int>(registry->size())) return nullptr;
  auto it = registry->begin();
  std::advance(it, n - 1);
  return it->second;
}

// Without options a kind list comes from the definitions alone, and is kept (the tests of a
// publishing run ask them for every entity and view).
LsList *kindsOf(ViewConfig *config, const char *name, OptionList *options = nullptr) {
  // The resulting list passes to the caller: viewConfigTestEntity destroys it, while mainLoad
  // leaves it to configCBDestroy. Lists from propertyKindsKept, by contrast, are only read and
  // never destroyed here.
  if (!options) return propertyKindsOf(config, name);
  LsList *kinds = nullptr;
  propertyLookup(config, 0, name, options, &kinds);
  return kinds;
}

// The start kinds hold the kind; a missing list holds nothing here (a view starts only where it says).
bool startsAt(const std::vector<int> *startKinds, int kind) {
  return startKinds && std::find(startKinds->begin(), startKinds->end(), kind) != startKinds->end();
}

// Walks override references breadth first and stops at the first entity that has one of the call
// references. If A and B override each other, starting at A queues B once, then finds A already
// seen, so the walk ends after two entities.
bool virtualCallbyContent(QdbEntity *entity) {
  std::deque<QdbEntity *> work{entity};
  std::unordered_set<QdbEntity *> seen{entity};
  while (!work.empty()) {
    QdbEntity *e = work.front();
    work.pop_front();
    if (qdbEntityRefsCount(e, "ada dispatch callby,c virtual callby,java callby ~nondynamic") > 0) return true;
    QdbReference **overrides = nullptr;
    qdbEntityRefsFilter(e, "override,overrides", nullptr, 0, &overrides);
    for (int32_t i = 0; overrides && overrides[i]; i++)
      if (seen.insert(overrides[i]->entity).second) work.push_back(overrides[i]->entity);
    qdbListReferenceFree(overrides);
  }
  return false;
}

TextArray nameArray;
std::vector<int> nameFlags;

}  // namespace

void viewlogInit() {
  if (!registry) registry = new std::map<std::string, Viewlog *>();
}

namespace {
// Declared ahead because viewlogReset needs it, while its definition stands with the kept alias
// paths further down.
void forgetAliasPaths();
}  // namespace

// The alias paths go first: they are keyed by ViewConfig pointers and point to Viewlogs, both
// about to be freed. If one stayed, a new definition allocated at an old address could pick up a
// stale path.
void viewlogReset() {
  viewlogInit();
  forgetAliasPaths();
  for (auto &entry : *registry) viewlogDestroy(entry.second);
  registry->clear();
}

// Takes ownership of options and condition in both cases, so a caller must not free or reuse
// either. For a subview the kind argument is ignored and VIEW_SUBVIEW is stored.
void viewConfigAdd(ViewConfig *parent, int kind, const char *name, OptionList *options, OptionValue *condition,
                   ViewConfig **config) {
  viewlogInit();
  auto *made = static_cast<ViewConfig *>(memAllocZero(sizeof(ViewConfig), "viewConfigAdd"));
  made->subviews = lsCBNew(configCBDestroy);
  if (!parent) {
    // The index operator inserts a null pointer for a new key, and the reference lets the next
    // lines fill that slot. If "Callby" is added and then "CALLBY", both reach the key "callby":
    // one Viewlog with two definitions, still named "Callby".
    Viewlog *&viewlog = (*registry)[lowered(name)];
    if (!viewlog) {
      viewlog = static_cast<Viewlog *>(memAllocZero(sizeof(Viewlog), "viewConfigAdd"));
      viewlog->name = memString(name ? name : "", "viewConfigAdd");
      viewlog->configs = lsCBNew(configCBDestroy);
    }
    made->viewlog = viewlog;
    made->kind = kind;
    made->options = options;
    // A view has no condition, but it was handed over, so it is destroyed here; a subview's
    // options get the same treatment below.
    optionValueDestroy(condition);
    lsAdd(viewlog->configs, LS_LAST, made);
  } else {
    made->name = memString(name, "viewConfigAdd");
    // The viewlog field stays null for a subview, which is how viewConfigName knows to return the
    // subview's own name.
    made->parent = parent;
    made->kind = VIEW_SUBVIEW;
    made->condition = condition;
    optionListDestroy(options);
    lsAdd(parent->subviews, LS_LAST, made);
  }
  propertyContextLink(parent, made);
  if (config) *config = made;
}

// Uses find rather than the index operator, so asking for an unknown name does not create an empty
// entry that would change the count and the view numbers.
Viewlog *viewlogLookup(const char *name) {
  loadViews();
  auto found = registry->find(lowered(name));
  return found == registry->end() ? nullptr : found->second;
}

LsList *viewlogList() {
  loadViews();
  LsList *list = lsNew();
  for (auto &entry : *registry) lsAdd(list, LS_LAST, entry.second);
  return list;
}

int viewlogCount() {
  loadViews();
  return static_cast<int>(registry->size());
}

const char *viewlogName(Viewlog *viewlog) { return viewlog ? viewlog->name : nullptr; }

// Null for a null Viewlog and for one whose definitions are all aliases; viewListGetNameStrs turns
// that into its 0 flag.
ViewConfig *viewlogFirstConfig(Viewlog *viewlog) {
  for (LsElement *e = viewlog ? viewlog->configs->first : nullptr; e; e = e->next)
    if (static_cast<ViewConfig *>(e->datum)->kind != VIEW_ALIAS) return static_cast<ViewConfig *>(e->datum);
  return nullptr;
}

// A number out of range passes through as null at each step and comes out as null options.
OptionList *viewlogOptions(int n) { return viewConfigOptions(viewlogFirstConfig(nthView(n))); }

// Goes through all definitions, aliases included, and the first option met under a name wins.
// Definitions with options Level, Show and then show, Depth give Depth, Level, Show, where Show is
// a copy from the first definition.
LsList *viewlogOptionsMerged(Viewlog *viewlog) {
  std::vector<ViewOption *> merged;
  for (LsElement *e = viewlog ? viewlog->configs->first : nullptr; e; e = e->next) {
    LsList *options = optionListItems(static_cast<ViewConfig *>(e->datum)->options);
    for (LsElement *o = options ? options->first : nullptr; o; o = o->next) {
      auto *option = static_cast<ViewOption *>(o->datum);
      bool known = std::any_of(merged.begin(), merged.end(),
                               [&](ViewOption *m) { return strICmp(m->name, option->name) == 0; });
      if (!known) merged.push_back(optionCopy(option));
    }
  }
  std::stable_sort(merged.begin(), merged.end(),
                   [](ViewOption *a, ViewOption *b) { return strICmp(a->name, b->name) < 0; });
  // The list carries the option destroy callback, so destroying it also destroys the copies and
  // leaves the views' own options alone.
  LsList *list = lsCBNew(optionCBDestroyOption);
  for (ViewOption *option : merged) lsAdd(list, LS_LAST, option);
  return list;
}

int viewConfigKind(ViewConfig *config) { return config ? config->kind : 0; }

const char *viewConfigName(ViewConfig *config) {
  if (!config) return nullptr;
  return config->viewlog ? config->viewlog->name : config->name;
}

OptionList *viewConfigOptions(ViewConfig *config) { return config ? config->options : nullptr; }

void viewConfigParent(ViewConfig *subview, ViewConfig **parent) {
  if (parent) *parent = subview ? subview->parent : nullptr;
}

// Subviews may share a name under different conditions, and the first match in written order wins,
// so their order matters. Only direct subviews are searched, not those nested deeper.
ViewConfig *viewConfigSubview(ViewConfig *config, const char *name, OptionList *options) {
  for (LsElement *e = config ? config->subviews->first : nullptr; e; e = e->next) {
    auto *sub = static_cast<ViewConfig *>(e->datum);
    if (strICmp(sub->name, name) == 0 && optionValueHolds(sub->condition, options, 1)) return sub;
  }
  return nullptr;
}

// The two arrays run in step: index i describes the view that has number i + 1. They live in the
// file-level nameArray and nameFlags, because pointers into locals would be dead on return.
void viewListGetNameStrs(const char *const **names, const int **flags, int *count) {
  loadViews();
  if (registry->empty()) return;
  std::vector<std::string> texts;
  nameFlags.clear();
  for (auto &entry : *registry) {
    texts.emplace_back(entry.second->name);
    nameFlags.push_back(viewlogFirstConfig(entry.second) ? 1 : 0);
  }
  const char *const *array = nameArray.assign(texts);
  if (names) *names = array;
  if (flags) *flags = nameFlags.data();
  if (count) *count = static_cast<int>(nameFlags.size());
}

// Load order decides when several definitions start at the same kind. Without an entity the first
// definition is returned even if it is an alias, unlike in viewlogFirstConfig.
ViewConfig *viewlogConfigForEntity(Viewlog *viewlog, QdbEntity *entity) {
  loadViews();
  if (!viewlog) return nullptr;
  if (!entity) return viewlog->configs->first ? static_cast<ViewConfig *>(viewlog->configs->first->datum) : nullptr;
  int kind = qdbEntityKind(entity);
  for (LsElement *e = viewlog->configs->first; e; e = e->next) {
    auto *config = static_cast<ViewConfig *>(e->datum);
    if (startsAt(propertyKindsKept(config, "StartEntity"), kind)) return config;
  }
  return nullptr;
}

void viewConfigTestEntity(ViewConfig *config, QdbEntity *entity, int *starts, int *hasContent) {
  loadViews();
  int start = 0, content = 0;
  // An alias is swapped for the definition and related entity it resolves to, and the tests below
  // then run on those. If it does not resolve, both become null and both answers stay 0. Only one
  // step is taken: a result that is itself an alias is not resolved again.
  if (config && config->kind == VIEW_ALIAS) {
    QdbEntity *related = nullptr;
    config = viewConfigAliasResolve(config, entity, nullptr, &related);
    entity = config ? related : nullptr;
  }
  if (config && entity) {
    if (startsAt(propertyKindsKept(config, "StartEntity"), qdbEntityKind(entity))) {
      LsList *startRelations = kindsOf(config, "StartRelation");
      start = 1;
      // A view that names no start relations counts as having content wherever it starts.
      // Otherwise a direct relation is tried first, then the skip walk, then virtual calls, each
      // only when the one before found nothing.
      content = !startRelations || dgEntityHasRelation(entity, startRelations, 0);
      if (!content) {
        LsList *skipEntities = kindsOf(config, "SkipEntity");
        LsList *skipRelations = kindsOf(config, "SkipRelation");
        if (skipEntities && skipRelations)
          content = viewSkipReach(entity, startRelations, skipRelations, skipEntities);
        lsDestroy(skipEntities);
        lsDestroy(skipRelations);
      }
      if (!content) {
        int virtualCallby = 0;
        propertyLookup(config, 0, "VirtualCallby", nullptr, &virtualCallby);
        if (virtualCallby) content = virtualCallbyContent(entity);
      }
      lsDestroy(startRelations);
    }
  }
  if (starts) *starts = start;
  if (hasContent) *hasContent = content;
}

// The starting entity itself is not tested for a start relation; viewConfigTestEntity has done
// that before calling. With A leading to B and B to C by skip relations, and only C having a start
// relation, B is tested and queued, then C is tested and the answer is 1.
int viewSkipReach(QdbEntity *entity, LsList *startRelations, LsList *skipRelations, LsList *skipEntities) {
  if (!startRelations) return 1;
  if (lsEmpty(skipRelations) || lsEmpty(skipEntities)) return 0;
  std::deque<QdbEntity *> work{entity};
  std::unordered_set<QdbEntity *> seen{entity};
  int answer = 0;
  while (!work.empty() && !answer) {
    QdbEntity *e = work.front();
    work.pop_front();
    LsList *relations = nullptr;
    dgRelationList(e, skipRelations, skipEntities, &relations);
    for (LsElement *r = relations->first; r && !answer; r = r->next) {
      QdbEntity *target = dgRelationTarget(static_cast<DgRelation *>(r->datum));
      // Targets are marked before they are tested, so one reached by several paths is tested and
      // queued once.
      if (!seen.insert(target).second) continue;
      if (dgEntityHasRelation(target, startRelations, 0)) answer = 1;
      else work.push_back(target);
    }
    // The answer flag ends the loops instead of a return, so this list is freed on a hit too.
    lsDestroy(relations);
  }
  return answer;
}

namespace {

// What an alias view follows: its target view, the relations and the kinds they may reach.
struct AliasPath {
  // Borrowed from the registry, unlike the two lists, which belong to the path.
  Viewlog *target = nullptr;
  LsList *relationKinds = nullptr, *targetKinds = nullptr;
  // There is no destructor, and copying the struct copies only the pointers, so one copy alone may
  // be released.
  void release() {
    lsDestroy(relationKinds);
    lsDestroy(targetKinds);
    relationKinds = targetKinds = nullptr;
  }
};

// An "ExcludeEntityList" takes precedence: when it is present, "ExcludeEntity" is not read at all.
// Without an "AliasView", or with one naming an unknown view, the target is null and the alias
// resolves to nothing.
AliasPath aliasPath(ViewConfig *alias, OptionList *options) {
  AliasPath path;
  const char *target = nullptr;
  propertyLookup(alias, 0, "AliasView", options, &target);
  LsList *entityKinds = kindsOf(alias, "Entity", options);
  path.relationKinds = kindsOf(alias, "Relation", options);
  LsList *excludeNames = nullptr;
  propertyLookup(alias, 0, "ExcludeEntityList", options, &excludeNames);
  if (excludeNames) {
    kindListExclude(entityKinds, excludeNames, alias, options, &path.targetKinds);
  } else {
    LsList *excluded = kindsOf(alias, "ExcludeEntity", options);
    kindListMinus(entityKinds, excluded, &path.targetKinds);
    lsDestroy(excluded);
  }
  lsDestroy(excludeNames);
  // kindListMinus turned a missing "Entity" into an empty list: every kind.
  path.target = target ? viewlogLookup(target) : nullptr;
  return path;
}

// Without options the path depends on the definitions alone: kept per alias while they stand
// (a publishing run and the graph list resolve every alias view for every entity).
std::map<ViewConfig *, AliasPath> &keptAliasPaths = *new std::map<ViewConfig *, AliasPath>;
unsigned long keptAliasGeneration = 0;

// Records the current generation along with emptying the map, so paths added from here on count as
// valid until the generation changes.
void forgetAliasPaths() {
  for (auto &entry : keptAliasPaths) entry.second.release();
  keptAliasPaths.clear();
  keptAliasGeneration = propertyKeptGeneration();
}

// One changed generation drops every kept path, not just this alias's. The returned reference
// survives later insertions, because map entries do not move, but not the next forgetAliasPaths.
const AliasPath &keptAliasPath(ViewConfig *alias) {
  if (keptAliasGeneration != propertyKeptGeneration()) forgetAliasPaths();
  auto found = keptAliasPaths.find(alias);
  if (found == keptAliasPaths.end()) found = keptAliasPaths.emplace(alias, aliasPath(alias, nullptr)).first;
  return found->second;
}

}  // namespace

ViewConfig *viewConfigAliasResolve(ViewConfig *alias, QdbEntity *entity, OptionList *options, QdbEntity **related) {
  loadViews();
  if (related) *related = nullptr;
  if (!alias || !entity) return nullptr;
  AliasPath fresh;
  // Options can change which definitions apply, so a path built with them serves this call only
  // and never enters the kept map.
  if (options) fresh = aliasPath(alias, options);
  const AliasPath &path = options ? fresh : keptAliasPath(alias);
  ViewConfig *found = nullptr;
  if (path.target) {
    LsList *relations = nullptr;
    dgRelationList(entity, path.relationKinds, path.targetKinds, &relations);
    // The first related entity at which the target view has a starting definition wins, and the
    // definition and entity are reported as a pair.
    for (LsElement *r = relations->first; r && !found; r = r->next) {
      QdbEntity *candidate = dgRelationTarget(static_cast<DgRelation *>(r->datum));
      found = viewlogConfigForEntity(path.target, candidate);
      if (found && related) *related = candidate;
    }
    lsDestroy(relations);
  }
  // Frees only the path built for this call. Without options its lists are null, and the kept path
  // belongs to the map and must stay intact.
  fresh.release();
  return found;
}

// ---- per-library entity lists and hidden flags ----

namespace {

// A flag records the lookup because null is a valid result, meaning the view has no such property;
// testing the lists for null would repeat the lookup each time.
void mainLoad(ViewConfig *config) {
  if (config->mainLookedUp) return;
  config->mainLookedUp = 1;
  config->mainEntityKinds = kindsOf(config, "MainEntity");
  config->mainRelationKinds = kindsOf(config, "MainRelation");
  config->mainInvRelationKinds = kindsOf(config, "MainInvRelation");
}

bool listHolds(LsList *list, void *datum) {
  for (LsElement *e = list->first; e; e = e->next)
    if (e->datum == datum) return true;
  return false;
}

// Fills main and top together in one pass over all definitions of the view. An entity that fits
// several definitions is added once to each list.
void libraryFill(Viewlog *viewlog, ViewLibrary *library) {
  QdbEntity **all = nullptr;
  qdbListEntity(&all, nullptr);
  QdbEntity **inLibrary = nullptr;
  int32_t count = 0;
  qdbListEntityLibrary(all, library->name, &inLibrary, &count);
  for (LsElement *c = viewlog->configs->first; c; c = c->next) {
    auto *config = static_cast<ViewConfig *>(c->datum);
    mainLoad(config);
    if (!config->mainEntityKinds) continue;  // a view without main kinds has no main entities
    // An empty list is treated like a missing one, so without main relations the kind alone makes
    // an entity a main entity.
    LsList *relations = lsEmpty(config->mainRelationKinds) ? nullptr : config->mainRelationKinds;
    LsList *inverse = lsEmpty(config->mainInvRelationKinds) ? nullptr : config->mainInvRelationKinds;
    for (int32_t i = 0; i < count; i++) {
      QdbEntity *entity = inLibrary[i];
      if (!dgEntityKindIn(config->mainEntityKinds, entity)) continue;
      if (relations && !dgEntityHasRelation(entity, relations, 0)) continue;
      if (!listHolds(library->main, entity)) lsAdd(library->main, -3, entity);
      // Without main relations every main entity is also a top one. With them, an entity is top if
      // inverse kinds exist and it has none of those relations, or if the last test finds nothing.
      // Without inverse kinds the last test decides alone.
      const bool top = !relations || (inverse && !dgEntityHasRelation(entity, inverse, 0)) ||
                       !dgEntityHasRelation(entity, relations, 1);
      if (top && !listHolds(library->top, entity)) lsAdd(library->top, -3, entity);
    }
  }
  qdbListEntityFree(inLibrary);
}

}  // namespace

// The first request for a library name fills both lists, so a later request for the other one
// costs no new pass. The name is compared as written: "Standard" and "~Standard" have separate
// entries.
LsList *viewLibraryEntities(Viewlog *viewlog, const char *library, int main) {
  if (!viewlog) return nullptr;
  loadViews();
  if (!viewlog->libraries) viewlog->libraries = lsCBNew(libraryCBDestroy);
  ViewLibrary *found = nullptr;
  for (LsElement *e = viewlog->libraries->first; e && !found; e = e->next) {
    auto *made = static_cast<ViewLibrary *>(e->datum);
    if (strCmp(made->name, library) == 0) found = made;
  }
  if (!found) {
    found = static_cast<ViewLibrary *>(memAllocZero(sizeof(ViewLibrary), "viewLibraryEntities"));
    found->name = memString(library, "viewLibraryEntities");
    found->main = lsNew();
    found->top = lsNew();
    lsAdd(viewlog->libraries, -3, found);
    libraryFill(viewlog, found);
  }
  return main ? found->main : found->top;
}

void viewConfigCopyHidden(ViewConfig *config, OptionList *options, QdbEntity *entity) {
  loadViews();
  // An alias that does not resolve leaves config null, and the caller's options then stay
  // unchanged. Otherwise the walk up to the outermost parent follows, since viewConfigAdd gives
  // options to views only.
  if (config && config->kind == VIEW_ALIAS) config = viewConfigAliasResolve(config, entity, options, nullptr);
  while (config && config->parent) config = config->parent;
  if (!config) return;
  for (LsElement *e = options && options->options ? options->options->first : nullptr; e; e = e->next) {
    auto *option = static_cast<ViewOption *>(e->datum);
    // Options the view does not define keep their flag. If the list holds A and B and the view
    // defines only A as hidden, A becomes hidden and B stays as it was.
    ViewOption *own = optionListFind(config->options, optionName(option));
    if (own) optionSetHidden(option, own->hidden);
  }
}

void viewRegistryLoaderSupply(int (*load)()) { viewLoader = load; }
