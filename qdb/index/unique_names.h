// The lookup of a unique name (built by qdb/index/entity_names.h) in the open
// database, for every language, and the overloads the entity index keeps by
// unique name.
#pragma once
#include <cstdint>

struct QdbEntity;

// C: the entity of a unique name; with "@file=", the one whose file has that name (exact first, then
// without case).
QdbEntity *cEntityLookupUnique(const char *text);
QdbEntity *ftnEntityLookupByUnique(const char *text);
QdbEntity *jovEntityLookupByUnique(const char *text);
QdbEntity *pasEntityLookupByUnique(const char *text);

// By the open database's language; null with none open or with several languages.
QdbEntity *qdbLookupUniquename(const char *text);

// Other entities sharing the entity's overloaded name: a null-terminated reused array.
int32_t qdb_eOverloads(QdbEntity *entity, QdbEntity ***array);
