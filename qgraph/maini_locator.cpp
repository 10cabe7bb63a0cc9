// The entity browser's locator: the view files name, at file level, the
// groups of entity kinds a user can list ("LocatorKindsTitles" with
// "LocatorKinds"), the kinds of files ("LocatorAllFiles") and the relation
// that tells where a listed entity is declared ("LocatorDeclaredinRelation").
// The lists hold entities of the open database, so closing it drops them.
#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/reference.h"
#include "qgraph/attributes.h"
#include "qgraph/graph_access.h"
#include "qgraph/view_properties.h"
#include "qgraph/view_reader.h"
#include "qgraph/view_services.h"

namespace {

struct Locator {
  std::vector<std::string> titles;
  std::vector<std::string> kindNames;  // per entry of "LocatorKinds"
  std::vector<LsList *> kinds;         // owned kind id lists, per entry
  std::vector<QdbEntity *> listed;
};

Locator locator;

// The kind names of a kind id list, comma separated as a kind filter is written.
std::string kindNames(LsList *kinds) {
  std::string names;
  for (LsElement *e = kinds ? kinds->first : nullptr; e; e = e->next) {
    const char *name = dgKindLongname(dgKindListId(e->datum));
    if (!name) continue;
    if (!names.empty()) names += ",";
    names += name;
  }
  return names;
}

void dropProperties() {
  for (LsList *kinds : locator.kinds) lsDestroy(kinds);
  locator.kinds.clear();
  locator.kindNames.clear();
  locator.titles.clear();
}

// Read at every question: the views may have been read again since.
void readProperties() {
  dropProperties();
  configInit();
  LsList *titles = nullptr;
  propertyLookup(nullptr, 0, "LocatorKindsTitles", nullptr, &titles);
  for (LsElement *e = titles ? titles->first : nullptr; e; e = e->next) {
    auto *item = static_cast<LsList *>(e->datum);
    auto *atom = item && item->first ? static_cast<ConfigAtom *>(item->first->datum) : nullptr;
    locator.titles.emplace_back(atom && atom->text ? atom->text : "");
  }
  lsDestroy(titles);
  LsList *lists = nullptr;
  propertyLookup(nullptr, 0, "LocatorKinds", nullptr, &lists);
  // The outer list owns the kind lists; take them over one by one.
  void *kinds = nullptr;
  while (lists && lsPop(lists, &kinds)) {
    locator.kinds.push_back(static_cast<LsList *>(kinds));
    locator.kindNames.push_back(kindNames(static_cast<LsList *>(kinds)));
  }
  lsDestroy(lists);
}

QdbEntity *listed(int item) {
  return item >= 0 && item < static_cast<int>(locator.listed.size()) ? locator.listed[static_cast<size_t>(item)]
                                                                      : nullptr;
}

char *expanded(int item, const char *pattern) {
  QdbEntity *entity = listed(item);
  return entity ? attribExpand(pattern, nullptr, entity) : nullptr;
}

// The target of the entity's first reference of the kinds (every kind for a missing list).
QdbEntity *firstTarget(QdbEntity *entity, LsList *kinds) {
  LsList *relations = nullptr;
  dgRelationList(entity, kinds, nullptr, &relations);
  QdbEntity *target = relations && relations->first ? dgRelationTarget(static_cast<DgRelation *>(relations->first->datum))
                                                    : nullptr;
  lsDestroy(relations);
  return target;
}

// The entity that the entity is declared in: the target of its first "declarein" reference.
QdbEntity *declaredIn(QdbEntity *entity) {
  QdbReference **refs = nullptr;
  QdbEntity *in = qdbEntityRefsFilter(entity, "declarein", nullptr, 1, &refs) > 0 ? refs[0]->entity : nullptr;
  qdbListReferenceFree(refs);
  return in;
}

}  // namespace

int mainiLocatorTitleCount() {
  readProperties();
  return static_cast<int>(locator.titles.size());
}

const char *mainiLocatorTitle(int index) {
  if (index < 0 || index >= mainiLocatorTitleCount()) return nullptr;
  return locator.titles[static_cast<size_t>(index)].c_str();
}

char *mainiLocatorKindNames(int index) {
  readProperties();
  if (index < 0 || index >= static_cast<int>(locator.kindNames.size())) return nullptr;
  return memString(locator.kindNames[static_cast<size_t>(index)].c_str(), "mainiLocatorKindNames");
}

char *mainiLocatorAllFilesKindNames() {
  configInit();
  LsList *kinds = nullptr;
  propertyLookup(nullptr, 0, "LocatorAllFiles", nullptr, &kinds);
  char *names = memString(kindNames(kinds).c_str(), "mainiLocatorAllFilesKindNames");
  lsDestroy(kinds);
  return names;
}

int mainiLocatorBuild(int index) {
  readProperties();
  locator.listed.clear();
  if (index >= static_cast<int>(locator.kinds.size()) || index < -1) return 0;
  LsList *entities = nullptr;
  dgEntityList(index < 0 ? nullptr : locator.kinds[static_cast<size_t>(index)], nullptr, &entities);
  for (LsElement *e = entities ? entities->first : nullptr; e; e = e->next)
    locator.listed.push_back(static_cast<QdbEntity *>(e->datum));
  lsDestroy(entities);
  return mainiLocatorCount();
}

int mainiLocatorCount() { return static_cast<int>(locator.listed.size()); }

QdbEntity *mainiLocatorEntity(int item) { return listed(item); }

char *mainiLocatorName(int item, int full) { return expanded(item, full ? "[fullname]" : "[name]"); }

char *mainiLocatorKind(int item) { return expanded(item, "[kind]"); }

char *mainiLocatorDeclaredIn(int item, int longName) {
  QdbEntity *entity = listed(item);
  if (!entity) return nullptr;
  QdbEntity *in = declaredIn(entity);
  return memString(in ? (longName ? qdbEntityNameLong(in) : qdbEntityName(in)) : "", "mainiLocatorDeclaredIn");
}

char *mainiLocatorFilename(int item) {
  QdbEntity *entity = listed(item);
  if (!entity) return nullptr;
  QdbEntity *file = nullptr;
  int32_t line = 0;
  qdbEntityDeclaration(entity, &file, &line);
  return memString(file ? qdbEntityName(file) : "", "mainiLocatorFilename");
}

char *mainiLocatorDeclaredInName(int item) {
  QdbEntity *entity = listed(item);
  if (!entity) return nullptr;
  LsList *kinds = nullptr;
  propertyLookup(nullptr, 0, "LocatorDeclaredinRelation", nullptr, &kinds);
  // Without the property no relation is named, and nothing is reached.
  QdbEntity *in = kinds ? firstTarget(entity, kinds) : nullptr;
  lsDestroy(kinds);
  return in ? attribExpand("[name]", nullptr, in) : memString("", "mainiLocatorDeclaredInName");
}

char *mainiLocatorDeclFile(int item, int *line) {
  char *fileName = nullptr;
  int at = 0;
  if (QdbEntity *entity = listed(item)) dgEntityFilename(entity, &fileName, &at);
  if (line) *line = at;
  return fileName;
}

int mainiLocatorAddToHistory(int item) {
  QdbEntity *entity = listed(item);
  return entity ? mainiHistoryAdd(entity) : -1;
}

void mainiLocatorClear() {
  dropProperties();
  locator.listed.clear();
}
