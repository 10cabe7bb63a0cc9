// The filters' selections. They sit below the filter module and its language tables, which both name
// them.
#include "browse/filter_select.h"

#include <algorithm>

#include "base/mem.h"
#include "base/str.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/reference.h"

// Narrows the null-terminated entity arrays a filter expands. Each selection passes its test to
// filterKeep, which collects the admitted entities in order, releases the input and has this
// function build the new array. The one extra slot holds the terminating null, so an empty
// selection still gives a valid array.
QdbEntity **filterEntityArray(const std::vector<QdbEntity *> &entities) {
  auto **array = (QdbEntity **)memAlloc(uint32_t(entities.size() + 1) * sizeof(QdbEntity *), "filterEntities");
  std::copy(entities.begin(), entities.end(), array);
  array[entities.size()] = nullptr;
  return array;
}

QdbEntity **filterSelectMain(QdbEntity **entities) {
  return filterKeep(entities, [](QdbEntity *e) {
    const char *name = qdbEntityNameLong(e);
    return strCmp(name, "main") == 0 || strCmp(name, "WinMain") == 0;
  });
}

QdbEntity **filterSelectNotMain(QdbEntity **entities) {
  return filterKeep(entities, [](QdbEntity *e) {
    const char *name = qdbEntityNameLong(e);
    // Both comparisons must fail, which makes this the exact complement of filterSelectMain.
    return strCmp(name, "main") != 0 && strCmp(name, "WinMain") != 0;
  });
}

QdbEntity **filterSelectReferenced(QdbEntity **entities) {
  return filterKeep(entities, [](QdbEntity *e) {
    // A resolved entity passes without its references being counted.
    return !qdbKindIsUnresolved(qdbEntityKind(e)) || qdbEntityRefsCount(e, nullptr) > 0;
  });
}
