// The graph list. Names from the three sources go into one table ordered
// without case; a name already there keeps the kind of its first source, so a
// plug-in hides a view of the same name. The arrays handed out by the static
// queries stay with this module and are replaced by the next call.
#include "qgraph/graph_list.h"

#include <map>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "qgraph/raster_device.h"
#include "qgraph/view_display.h"
#include "qgraph/view_options.h"
#include "qgraph/view_registry.h"

namespace {

// The comparison sets the order and also decides which names are equal: "Calls" and "calls" are
// one key, so a table holds only one of them.
struct NoCase {
  bool operator()(const std::string &a, const std::string &b) const { return strICmp(a.c_str(), b.c_str()) < 0; }
};

// ---- the plug-ins ----

GraphDisplay *noCreate(Graph::Device *device, const char *, QdbEntity *) {
  delete device;
  return nullptr;
}
// The shared array holds just its terminator, so loops over a plug-in list need no separate case
// for having no plug-ins.
const char *const *noList(QdbEntity *) {
  static const char *const empty[] = {nullptr};
  return empty;
}
int noOptions(const char *const **names, GraphOptions *const **options) {
  static const char *const noNames[] = {nullptr};
  static GraphOptions *const noSets[] = {nullptr};
  if (names) *names = noNames;
  if (options) *options = noSets;
  return 0;
}
int noTest(const char *, QdbEntity *) { return 0; }

// The initialisers are positional: the first four fill the GraphDevice members and the last four
// the Gv members, so their order must follow the struct.
const GraphPluginDisplays kNoPlugins = {noCreate, noList, noOptions, noTest, noCreate, noList, noOptions, noTest};
// Never null, which lets the code below call through it unchecked.
const GraphPluginDisplays *plugins = &kNoPlugins;

// ---- the views ----

bool startsAt(Viewlog *view, QdbEntity *entity) {
  // Only the start flag decides the answer; the content flag is there because the call takes it.
  int starts = 0, hasContent = 0;
  viewConfigTestEntity(viewlogConfigForEntity(view, entity), entity, &starts, &hasContent);
  return starts != 0;
}

// The results of the static queries, kept until the next call of the same query (and to the end
// of the process: never destroyed, so that the last option sets stay reachable).
std::vector<const char *> &viewNames = *new std::vector<const char *>;          // graphListViewNames
std::vector<const char *> &viewOptionNames = *new std::vector<const char *>;    // graphListViewOptions
std::vector<GraphOptions *> &viewOptionSets = *new std::vector<GraphOptions *>;  // its sets, owned
std::vector<const char *> &allNames = *new std::vector<const char *>;           // GraphList::AllOptions
// These pointers are borrowed: the view sets among them belong to viewOptionSets and die at the
// next graphListViewOptions call, even one made directly.
std::vector<GraphOptions *> &allSets = *new std::vector<GraphOptions *>;

// Pairs of one source from the last to the first: a name met twice keeps the last pair.
void insertPairs(std::map<std::string, std::pair<const char *, GraphOptions *>, NoCase> &table, int count,
                 const char *const *names, GraphOptions *const *sets) {
  // An existing key is left alone by try_emplace, so the first insertion wins. For "A", "B", "a"
  // the loop inserts "a" with set 2, then "B", and finds "A" already present. In the same way, a
  // source inserted earlier wins over a later one.
  for (int i = count - 1; i >= 0; i--)
    if (names && names[i]) table.try_emplace(names[i], names[i], sets ? sets[i] : nullptr);
}

// Ends both arrays with null and hands them out; the count of pairs.
int handOut(std::vector<const char *> &names, std::vector<GraphOptions *> &sets, const char *const **namesOut,
            GraphOptions *const **setsOut) {
  // Counted before the terminators go in: three pairs give arrays of four elements and a result of
  // 3.
  const int count = int(names.size());
  names.push_back(nullptr);
  sets.push_back(nullptr);
  // Taken after the last push_back, since growing a vector can move its storage.
  if (namesOut) *namesOut = names.data();
  if (setsOut) *setsOut = sets.data();
  return count;
}

}  // namespace

// Only the pointer is kept, so the table must outlive its use here. Existing GraphList objects
// also call through the new table, though their names and kinds date from their construction.
void graphPluginDisplaysSet(const GraphPluginDisplays *displays) { plugins = displays ? displays : &kNoPlugins; }

const char *const *graphListViewNames(QdbEntity *entity) {
  std::map<std::string, const char *, NoCase> table;
  if (entity) {
    LsList *views = viewlogList();
    for (LsElement *e = views ? views->first : nullptr; e; e = e->next) {
      auto *view = static_cast<Viewlog *>(e->datum);
      if (startsAt(view, entity)) table.try_emplace(viewlogName(view), viewlogName(view));
    }
    // The names collected above are used after this, so they must not depend on the list that is
    // destroyed here.
    lsDestroy(views);
  }
  viewNames.clear();
  for (auto &entry : table) viewNames.push_back(entry.second);
  viewNames.push_back(nullptr);
  return viewNames.data();
}

int graphListViewOptions(const char *const **names, GraphOptions *const **options) {
  // The sets of the previous call go first, so a caller must not keep a set pointer across calls.
  for (GraphOptions *set : viewOptionSets) delete set;
  viewOptionSets.clear();
  viewOptionNames.clear();
  LsList *views = viewlogList();
  for (LsElement *e = views ? views->first : nullptr; e; e = e->next) {
    auto *view = static_cast<Viewlog *>(e->datum);
    viewOptionNames.push_back(viewlogName(view));
    // The set takes over the merged list and destroys it in its destructor. Name and set are
    // pushed together, which keeps both arrays aligned by index.
    viewOptionSets.push_back(new ViewDefaultOptions(viewlogOptionsMerged(view)));
  }
  lsDestroy(views);
  return handOut(viewOptionNames, viewOptionSets, names, options);
}

// ---- the list ----

GraphList::GraphList(QdbEntity *entity_) : entity(entity_) {
  std::map<std::string, int, NoCase> table;
  auto add = [&](const char *const *list, int kind) {
    for (const char *const *name = list; name && *name; name++) table.try_emplace(*name, kind);
  };
  add(plugins->GraphDeviceDisplayList(entity), GRAPH_KIND_DEVICE_PLUGIN);
  add(plugins->GvDisplayList(entity), GRAPH_KIND_GV_PLUGIN);
  add(graphListViewNames(entity), GRAPH_KIND_VIEW);
  count = int(table.size());
  // One zeroed element more than there are names leaves the terminators in place; an empty table
  // still gives a valid array holding only null.
  names = static_cast<char **>(memAllocZero(uint32_t(sizeof(char *) * size_t(count + 1)), "GraphList"));
  kinds = static_cast<int *>(memAllocZero(uint32_t(sizeof(int) * size_t(count + 1)), "GraphList"));
  int i = 0;
  for (auto &[name, kind] : table) {
    // The list keeps its own copies because the source arrays are replaced by later queries.
    names[i] = memString(name.c_str(), "GraphList");
    kinds[i++] = kind;
  }
}

GraphList::~GraphList() {
  for (int i = 0; i < count; i++) memFree(names[i], "GraphList");
  memFree(names, "GraphList");
  memFree(kinds, "GraphList");
}

int GraphList::KindOf(const char *name) const {
  // A null name ends the loop before any comparison and gives 0. The table was built with the same
  // comparison, so at most one entry can match.
  for (int i = 0; name && i < count; i++)
    if (strICmp(names[i], name) == 0) return kinds[i];
  return 0;
}

int GraphList::Test(const char *name) const {
  switch (KindOf(name)) {
    // Views enter the list only when there is an entity, so startsAt gets a non-null one here.
    case GRAPH_KIND_VIEW: return startsAt(viewlogLookup(name), entity) ? 1 : 0;
    case GRAPH_KIND_DEVICE_PLUGIN: return plugins->GraphDeviceDisplayTest(name, entity);
    case GRAPH_KIND_GV_PLUGIN: return plugins->GvDisplayTest(name, entity);
    default: return 0;
  }
}

// The device is handed over on every path, so the caller must not delete it, even when the result
// is null.
GraphDisplay *GraphList::Create(const char *name, Graph::Device *device) const {
  switch (KindOf(name)) {
    case GRAPH_KIND_VIEW: return new ViewDisplay(name, entity, device);
    case GRAPH_KIND_DEVICE_PLUGIN: return plugins->GraphDeviceDisplayCreate(device, name, entity);
    case GRAPH_KIND_GV_PLUGIN: return plugins->GvDisplayCreate(device, name, entity);
    default: delete device; return nullptr;
  }
}

GraphDisplay *GraphList::CreateOnFile(const char *name, const char *path) const {
  // The device is made before the name is looked up; for an unknown name Create deletes it again.
  return Create(name, new Graph::File(path));
}

int GraphList::AllOptions(const char *const **names, GraphOptions *const **options) {
  std::map<std::string, std::pair<const char *, GraphOptions *>, NoCase> table;
  const char *const *sourceNames = nullptr;
  GraphOptions *const *sourceSets = nullptr;
  int n = plugins->GraphDeviceDisplayOptions(&sourceNames, &sourceSets);
  // Inserted before the next query, which reuses the same two variables.
  insertPairs(table, n, sourceNames, sourceSets);
  n = plugins->GvDisplayOptions(&sourceNames, &sourceSets);
  insertPairs(table, n, sourceNames, sourceSets);
  // This deletes view sets that allSets may still point to from the last call; nothing reads them
  // before allSets is cleared below.
  n = graphListViewOptions(&sourceNames, &sourceSets);
  insertPairs(table, n, sourceNames, sourceSets);
  allNames.clear();
  allSets.clear();
  for (auto &entry : table) {
    allNames.push_back(entry.second.first);
    allSets.push_back(entry.second.second);
  }
  return handOut(allNames, allSets, names, options);
}

// ---- default option sets of views ----

ViewDefaultOptions::ViewDefaultOptions(LsList *merged) : options(merged) {}

ViewDefaultOptions::~ViewDefaultOptions() { lsDestroy(options); }

const char *ViewDefaultOptions::Value(const char *name) { return optionCurrentByName(options, name); }

// The inherited SetString still checks names and values and reports errors, but a valid string
// returns null and changes nothing.
void ViewDefaultOptions::Set(const char *, const char *, int) {}

const char *const *ViewDefaultOptions::Names() { return optionNames(options, 0); }

const char *const *ViewDefaultOptions::Values(const char *name) { return optionValues(options, name); }
