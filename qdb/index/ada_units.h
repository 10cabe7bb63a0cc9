// The Ada units that enclose an entity, found by following "declarein"
// references outward level by level. Each gives 0 and the entity found, or 1
// and null. A chain that comes back to an entity already passed ends there.
#pragma once
#include <cstdint>

struct QdbEntity;

int adaEntityLibraryUnit(QdbEntity *entity, QdbEntity **unit);  // the outermost level
int adaEntityProgramUnit(QdbEntity *entity, QdbEntity **unit);  // the first entry, function, package, ... from it
// The level whose "declarein" reference in the file lies nearest before or on the line.
int adaEntityScopeAt(QdbEntity *entity, QdbEntity *file, int32_t line, QdbEntity **scope);
