// Entity selections and orders that the report queries of both languages
// share: the entities of a kind filter, removal by a rule, the sorted list by
// a report's name text (without case, equal names by ascending id, each
// entity once), the reference test that is false for a filter naming no kind,
// and the blanks between the columns of cross-reference and grouped lines.
#pragma once

#include <cstdint>
#include <vector>

struct LsList;
struct QdbEntity;

// A new array of the entities whose kind the filter selects; null when it selects no kind.
QdbEntity **reportEntitiesOfKinds(const char *filter);
// Drops, in place, the entities the test keeps out; the array stays null-terminated.
template <typename Removed>
void reportRemoveWhere(QdbEntity **array, Removed removed) {
  if (!array) return;
  int32_t kept = 0;
  for (int32_t i = 0; array[i]; i++)
    if (!removed(array[i])) array[kept++] = array[i];
  array[kept] = nullptr;
}
// A new list ordered by name without case, equal names by ascending id; an entity listed twice comes once.
LsList *reportSortedList(const std::vector<QdbEntity *> &entities, const char *(*name)(QdbEntity *));
// The same from a null-terminated array, which it consumes.
LsList *reportSortedArray(QdbEntity **entities, const char *(*name)(QdbEntity *));
// 1 when the entity has a reference of the filter's kinds; 0 also when the filter names no kind.
int reportHasRef(QdbEntity *entity, const char *filter);
// Blanks before a cross reference's entity: min(file width + 12, 25) less the three texts; never negative.
int reportRefFill(int fileWidth, const char *kind, const char *file, const char *line);
// Blanks after a grouped line's name: min(width + 6, 70) less the name and the line; never negative.
int reportGroupFill(int width, const char *name, const char *line);
