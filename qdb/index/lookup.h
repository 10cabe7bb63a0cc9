// Entity lists and lookups of the query interface: copies and kind filters of
// entity arrays, the file entities, lookups of entities by name and of files
// by name, the entity an identifier at a position of a file stands for, and
// a file's inactive lines. Entity arrays are null-terminated; the entities
// belong to the index, and the shared all-entities array is never freed.
#pragma once
#include <cstdint>

struct QdbEntity;
struct QdbKindList;

QdbEntity **qdbListEntityDuplicate(QdbEntity **array);  // a new copy; null for null
// A new array of the entities of the listed kinds, in input order; the input array is consumed,
// the kind list stays the caller's. A null input gives null and 0.
void qdbListEntityFilter(QdbEntity **array, QdbKindList *kinds, QdbEntity ***result, int32_t *count);
void qdbListEntityFree(QdbEntity **array);  // leaves the shared all-entities array alone
// The file entities, one per record, oldest first; a reused array.
void qdbListFile(QdbEntity ***array, int32_t *count);
// New arrays of all entity (reference) kind ids, freed with qdbListKindFree.
void qdbKindListEntity(int32_t **array, int32_t *count);
void qdbKindListReference(int32_t **array, int32_t *count);
void qdbListKindFree(int32_t *array);

// A new array, in id order, of the entities with that long name (or display name) in the way of their
// language; file names match byte for byte, and without case only when no file matches so.
void qdbLookupEntity(const char *name, const char *kinds, int alsoDisplayName, QdbEntity ***array, int32_t *count);
// The file entity of that long name, else of that short name; byte for byte, then without case.
QdbEntity *qdbLookupFile(const char *name);
// The entity an identifier at a line and column of a file stands for (line 0: any); the line of its
// nearest reference goes to foundLine. Jovial compool files give the compool they access.
QdbEntity *qdbLookupCompool(QdbEntity *file, const char *identifier, int32_t line, int32_t column,
                            int32_t *foundLine);
// The inactive line ranges of the entity's record, in reused arrays; 0 and null arrays for none.
int32_t qdbLookupInactiveLines(QdbEntity *file, int32_t **beginLines, int32_t **endLines);
int qdbFileLineActive(QdbEntity *entity, int32_t line);  // 0 only for an inactive line of a file entity
// The extension pairs of the entity's record, in reused null-terminated arrays.
int32_t qdbLookupExtList(QdbEntity *entity, int32_t **first, int32_t **second);
