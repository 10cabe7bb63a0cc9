// References as the query interface hands them out: an entity's references
// read from the file records of its file-entities, a file's references, kind
// filters over reference arrays, the relation-flag test, and where an entity
// is defined or declared. Reference arrays are null-terminated arrays of
// separately allocated references that belong to the array's holder.
#pragma once
#include <cstdint>

struct QdbEntity;
struct QdbKindList;
struct QdbFReference;

struct QdbReference {
  QdbEntity *file;    // the file entity the reference lies in
  QdbEntity *entity;  // the entity referred to
  QdbEntity *scope;   // the entity that holds the reference
  int32_t kind;
  int32_t line;
  int32_t column;
};

// One reference; free it with qdbReferenceFree.
QdbReference *qdbReferenceAlloc(QdbEntity *file, QdbEntity *entity, QdbEntity *scope, int32_t kind, int32_t line,
                                int32_t column);
QdbReference *qdbReferenceCopy(QdbReference *reference);  // null for null
void qdbReferenceCopyFree(QdbReference *reference);
void qdbReferenceFree(QdbReference *reference);
QdbEntity *qdbReferenceFile(QdbReference *reference);
QdbEntity *qdbReferenceEntity(QdbReference *reference);
QdbEntity *qdbReferenceScope(QdbReference *reference);
int32_t qdbReferenceKind(QdbReference *reference);
int32_t qdbReferenceLine(QdbReference *reference);
int32_t qdbReferenceColumn(QdbReference *reference);
int qdbReferenceKindCheck(QdbReference *reference, const char *filter);  // qdbKindCheck on its kind
// 1 for a file entity, the one entity that is its own container: its primary file-entity is its record's own.
int qdb_eEntityIsOwnFile(QdbEntity *entity);
// Fills a reference from a stored one (file, entity referred to, scope, kind, line, column).
void qdb_fReferenceConvert(QdbFReference *stored, QdbReference *reference);

// New arrays of new references. Of every file-entity of the entity in order, primary first.
void qdbEntityRefs(QdbEntity *entity, QdbReference ***array, int32_t *count);
// All references that lie in a file; an empty array for an entity that is not a file.
void qdbEntityFileRefs(QdbEntity *file, QdbReference ***array, int32_t *count);
int32_t qdbEntityFileRefsAt(QdbEntity *file, QdbReference ***array, int32_t line, int32_t column);  // -1: any
// Copies of the references of the listed kinds to entities of the listed kinds (null: all);
// unique keeps the first per entity. Both kind lists are consumed; the input stays the caller's.
void qdbListReferenceFilter(QdbReference **references, QdbKindList *referenceKinds, QdbKindList *entityKinds,
                            int unique, QdbReference ***array, int32_t *count);
// The same with kind filter texts (null: all); a text that names no kind selects nothing. A new array; count.
int32_t qdbListReferenceFilterText(QdbReference **references, const char *referenceKinds, const char *entityKinds,
                                   int unique, QdbReference ***array);
int32_t qdbEntityRefsFilter(QdbEntity *entity, const char *referenceKinds, const char *entityKinds, int unique,
                            QdbReference ***array);
int32_t qdbEntityRefsCount(QdbEntity *entity, const char *referenceKinds);
// 1 when the entity has a reference of a listed kind (a null list: 1); the list is consumed.
int qdbEntityHasRef(QdbEntity *entity, QdbKindList *kinds);

// Appends the other array (its references themselves with take-over, else copies) and gives the count.
// A null array reference gives 0, freeing the other array with take-over.
int32_t qdbListReferenceAppend(QdbReference ***array, QdbReference **other, int takeOver);
int32_t qdbListReferenceAppendOne(QdbReference ***array, QdbReference *reference, int takeOver);
void qdbListReferenceFree(QdbReference **array);  // every reference and the array; null allowed

// Where the entity is defined, else declared; a file gives itself and line 1; none: null and 0.
void qdbEntityDeclaration(QdbEntity *entity, QdbEntity **file, int32_t *line);
QdbEntity *qdbEntityTyped(QdbEntity *entity);  // the entity of its first "typed" reference, or null
