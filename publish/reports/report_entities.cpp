// The selections and orders both languages' report queries share. The
// database caches each parsed filter text, so queries pass the same literals
// again cheaply; sorting reads each name once.
#include "publish/reports/report_entities.h"

#include <algorithm>
#include <cstring>

#include "base/list.h"
#include "base/str.h"
#include "qdb/index/entity.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/lookup.h"
#include "qdb/index/reference.h"

// Selects entities by a kind filter, puts them in report order and works out the padding of rows.
// The array that reportEntitiesOfKinds returns can go straight into reportSortedArray, which frees
// it and has reportSortedList do the sorting. A filter that does not parse gives null instead of
// an array.
QdbEntity **reportEntitiesOfKinds(const char *filter) {
  QdbKindList *kinds = qdbKindParse(filter);
  if (!kinds) return nullptr;
  QdbEntity **all = nullptr;
  qdbListEntity(&all, nullptr);
  QdbEntity **kept = nullptr;
  qdbListEntityFilter(all, kinds, &kept, nullptr);
  qdbKindListFree(kinds);
  return kept;
}

LsList *reportSortedList(const std::vector<QdbEntity *> &entities, const char *(*name)(QdbEntity *)) {
  struct Item {
    const char *name;
    int32_t id;
    QdbEntity *entity;
  };
  std::vector<Item> items;
  items.reserve(entities.size());
  for (QdbEntity *e : entities)
    if (e) items.push_back({name(e), qdbEntityId(e), e});
  // The id decides between names that are equal without case, which fixes the order and brings
  // duplicates together for the check below.
  std::sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
    int order = strICmp(a.name, b.name);
    return order != 0 ? order < 0 : a.id < b.id;
  });
  LsList *list = lsNew();
  QdbEntity *previous = nullptr;
  for (const Item &item : items) {
    if (item.entity == previous) continue;  // the same entity sorts next to itself
    lsAdd(list, LS_LAST, item.entity);
    previous = item.entity;
  }
  return list;
}

LsList *reportSortedArray(QdbEntity **entities, const char *(*name)(QdbEntity *)) {
  std::vector<QdbEntity *> list;
  for (int32_t i = 0; entities && entities[i]; i++) list.push_back(entities[i]);
  // Frees the array alone; the entities in it are still needed for sorting.
  qdbListEntityFree(entities);
  return reportSortedList(list, name);
}

int reportHasRef(QdbEntity *entity, const char *filter) {
  QdbKindList *kinds = qdbKindParse(filter);
  return kinds ? qdbEntityHasRef(entity, kinds) : 0;  // a null list would answer yes
}

// With fileWidth 10 the room is min(22, 25) = 22; texts of 6, 8 and 3 characters leave a fill of
// 5.
int reportRefFill(int fileWidth, const char *kind, const char *file, const char *line) {
  int fill = std::min(fileWidth + 12, 25) - int(strlen(kind) + strlen(file) + strlen(line));
  return fill > 0 ? fill : 0;
}

// Width 40 gives 46; a name of 30 and a line of 3 leave 13. Longer texts give 0.
int reportGroupFill(int width, const char *name, const char *line) {
  int fill = std::min(width + 6, 70) - int(strlen(name) + strlen(line));
  return fill > 0 ? fill : 0;
}
