// Declaration lookups. Each is the first reference of the entity whose kind
// its filter selects, in the order the entity's references are read (primary
// file-entity first). Files have no declaring references: a file that was
// found on disk is its own place.
#include "qdb/index/declaration_lookup.h"

#include "base/file.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_fields.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/index/reference.h"

namespace {

// Turns an entity into one place (file, line and column) and answers 0 when there is one and 1
// when not. The exported lookups differ in their filter text and in how they treat files, which
// answer with their own first line instead of a reference. What is left goes through
// firstReference, which stops at the first stored reference the filter accepts. The Ada instance
// lookups step from the instance to its generic and then run an ordinary Ada lookup on it. Nothing
// is kept between calls.
int notFound(QdbEntity **file, int32_t *line, int32_t *column) {
  if (file) *file = nullptr;
  if (line) *line = 0;
  if (column) *column = 0;
  return 1;
}

// Fills only the outputs the caller asked for. The 0 here and the 1 of notFound are the public
// answers, so a lookup can return either call directly.
int found(QdbEntity *where, int32_t atLine, int32_t atColumn, QdbEntity **file, int32_t *line, int32_t *column) {
  if (file) *file = where;
  if (line) *line = atLine;
  if (column) *column = atColumn;
  return 0;
}

// File-entity by file-entity, each read only as far as its first match: the
// site asks this of every entity.
int firstReference(QdbEntity *entity, const char *filter, QdbEntity **file, int32_t *line, int32_t *column) {
  // Clearing the outputs up front lets both failing exits below, null entity and no match, return
  // 1 with null, 0 and 0 already in place.
  notFound(file, line, column);
  if (!entity) return 1;
  // Index 0 is the primary file-entity, so its match wins even when a later file-entity has one on
  // a smaller line number.
  for (int32_t i = 0; i < entity->fentityCount; i++) {
    QdbFReference stored;
    if (!qdb_fEntityFirstRef(entity->fentities[i], filter, &stored)) continue;
    QdbReference first;
    // The stored form is converted because the caller wants the file as an entity. Only that
    // pointer and the two numbers leave this function; the local record does not.
    qdb_fReferenceConvert(&stored, &first);
    return found(first.file, first.line, first.column, file, line, column);
  }
  return 1;
}

// The file rule of the definition lookups of Java, Pascal, Jovial and Fortran.
int defineLookup(QdbEntity *entity, const char *filter, QdbEntity **file, int32_t *line, int32_t *column) {
  // A null entity skips the file branch whatever kind it is given, and firstReference then clears
  // the outputs and answers 1.
  int32_t kind = qdbEntityKind(entity);
  if (entity && qdb_kIsFile(kind)) {
    if (qdb_kIsUnknown(kind)) return notFound(file, line, column);
    return found(entity, 1, 0, file, line, column);
  }
  return firstReference(entity, filter, file, line, column);
}

using Lookup = int (*)(QdbEntity *, QdbEntity **, int32_t *, int32_t *);

// A lookup of the generic unit the entity is an instance of.
int ofGeneric(QdbEntity *entity, Lookup lookup, QdbEntity **file, int32_t *line, int32_t *column) {
  // Stays null for a null entity and for one without an instanceof reference; both end in notFound
  // below.
  QdbEntity *generic = nullptr;
  if (entity) {
    QdbReference **refs = nullptr;
    // refs[0] may be read only when the count is above 0. The generic's pointer is taken out
    // before the list is freed on the next line.
    if (qdbEntityRefsFilter(entity, "instanceof", nullptr, 0, &refs) > 0) generic = refs[0]->entity;
    qdbListReferenceFree(refs);
  }
  if (!generic) return notFound(file, line, column);
  // One step only: the lookup runs on the generic's own references and follows no further
  // instanceof from there.
  return lookup(generic, file, line, column);
}

}  // namespace

// --- C ---

int cEntityDeclare(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  // Stricter on files than cEntityDefine: an unresolved file is refused here as well as an unknown
  // one, whatever its name looks like.
  int32_t kind = qdbEntityKind(entity);
  if (entity && qdb_kIsFile(kind)) {
    if (qdb_kIsUnknown(kind) || qdb_kIsUnresolved(kind)) return notFound(file, line, column);
    return found(entity, 1, 0, file, line, column);
  }
  return firstReference(entity, "declarein", file, line, column);
}

int cEntityMemberDeclare(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  // Any other kind is turned away before a reference is read, so a declared non-member still
  // answers 1 here while cEntityDeclare can find it.
  if (!qdb_kIsMember(qdbEntityKind(entity))) return notFound(file, line, column);
  return firstReference(entity, "declarein", file, line, column);
}

int cEntityDefine(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  int32_t kind = qdbEntityKind(entity);
  if (entity && qdb_kIsFile(kind)) {
    if (qdb_kIsUnknown(kind) && !filNameIsAbs(qdbEntityNameLong(entity))) return notFound(file, line, column);
    return found(entity, 1, 0, file, line, column);
  }
  return firstReference(entity, "definein", file, line, column);
}

// --- Java, Pascal, Jovial, Fortran ---

int javaEntityDefine(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  return defineLookup(entity, "java definein", file, line, column);
}
int pasEntityDefine(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  return defineLookup(entity, "pascal definein", file, line, column);
}
int jovEntityDefine(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  return defineLookup(entity, "jovial definein", file, line, column);
}
int ftnEntityDefine(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  // The only one of the four filters with an exclusion: ~inc keeps references of that kind from
  // being taken as the definition.
  return defineLookup(entity, "fortran definein ~inc", file, line, column);
}

// --- Ada ---

int adaEntityDeclare(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  // The excluded words are the ones the six lookups below ask for one at a time, so this one finds
  // only a declaration that none of them would claim.
  return firstReference(entity, "declarein ~body ~instance ~private ~spec ~stub ~incomplete", file, line, column);
}
int adaEntitySpec(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  return firstReference(entity, "declarein spec", file, line, column);
}
int adaEntityBody(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  return firstReference(entity, "declarein body", file, line, column);
}
int adaEntityStub(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  return firstReference(entity, "declarein stub", file, line, column);
}
int adaEntityPrivate(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  return firstReference(entity, "declarein private", file, line, column);
}
int adaEntityInstance(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  return firstReference(entity, "declarein instance", file, line, column);
}
int adaEntityIncomplete(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  return firstReference(entity, "declarein incomplete", file, line, column);
}

int adaEntityInstanceDeclare(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  // The place returned lies in the generic unit. An entity that is no instance answers 1 and does
  // not fall back to its own declaration.
  return ofGeneric(entity, adaEntityDeclare, file, line, column);
}
int adaEntityInstanceSpec(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  return ofGeneric(entity, adaEntitySpec, file, line, column);
}
int adaEntityInstanceBody(QdbEntity *entity, QdbEntity **file, int32_t *line, int32_t *column) {
  return ofGeneric(entity, adaEntityBody, file, line, column);
}
