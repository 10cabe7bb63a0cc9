// Ada units around an entity. Every Ada declaration has a "declarein"
// reference to the entity it is declared in; following the first one that
// does not lead to a file walks outward to the library unit. A database is
// never trusted to be acyclic: the walk stops at an entity it has passed.
#include "qdb/index/ada_units.h"

#include <unordered_set>
#include <vector>

#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/reference.h"

namespace {

// The entity the first "declarein" reference that does not lead to a file refers to, or null.
QdbEntity *enclosing(QdbEntity *entity) {
  QdbReference **refs = nullptr;
  QdbEntity *outer = qdbEntityRefsFilter(entity, "declarein ~file", nullptr, 0, &refs) > 0 ? refs[0]->entity : nullptr;
  qdbListReferenceFree(refs);
  return outer;
}

// The entity and its enclosing levels, innermost first.
std::vector<QdbEntity *> chain(QdbEntity *entity) {
  std::vector<QdbEntity *> levels;
  std::unordered_set<QdbEntity *> passed;
  for (QdbEntity *level = entity; level && passed.insert(level).second; level = enclosing(level))
    levels.push_back(level);
  return levels;
}

int answer(QdbEntity *found, QdbEntity **out) {
  if (out) *out = found;
  return found ? 0 : 1;
}

}  // namespace

int adaEntityLibraryUnit(QdbEntity *entity, QdbEntity **unit) {
  std::vector<QdbEntity *> levels = chain(entity);
  return answer(levels.empty() ? nullptr : levels.back(), unit);
}

int adaEntityProgramUnit(QdbEntity *entity, QdbEntity **unit) {
  for (QdbEntity *level : chain(entity))
    if (qdbKindCheck(qdbEntityKind(level), "ada entry,ada function,ada package,ada procedure,ada protected,ada task"))
      return answer(level, unit);
  return answer(nullptr, unit);
}

int adaEntityScopeAt(QdbEntity *entity, QdbEntity *file, int32_t line, QdbEntity **scope) {
  QdbEntity *best = nullptr;
  int32_t bestLine = 0;
  int32_t fileId = qdbEntityId(file);
  for (QdbEntity *level : chain(entity)) {
    QdbReference **refs = nullptr;
    int32_t count = qdbEntityRefsFilter(level, "declarein file", nullptr, 0, &refs);
    for (int32_t i = 0; i < count; i++) {
      QdbReference *ref = refs[i];
      if (qdbEntityId(ref->file) != fileId || ref->line > line) continue;
      // A later (outer) level wins only with a strictly greater line.
      if (!best || ref->line > bestLine) {
        best = level;
        bestLine = ref->line;
      }
    }
    qdbListReferenceFree(refs);
  }
  return answer(best, scope);
}
