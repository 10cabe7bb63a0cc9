// The unused-type pass over a Java database. A predefined type stays as it is
// when a project type extends or implements it, directly or through other
// types, or when a reference in a project file touches it; every other
// predefined type is re-kinded "Java Unused" on its primary file-entity. The
// records on disk are not changed. The mark must not outlive the pass's view
// of the project: an update matches new file-entities to entities by kind, so
// each update first gives the marked file-entities their own kinds back
// (javaUnmarkUnused) and its load marks afresh.
#include "qdb/index/java_unused.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/library.h"
#include "qdb/index/lookup.h"
#include "qdb/index/reference.h"

namespace {

constexpr int32_t kJavaUnusedKind = 16479;

// A marked file-entity by its record and place in it, and the kind it had. Held by place
// rather than by address so that an entry whose record has gone is recognised and skipped.
struct Marked {
  QdbFile *file;
  int32_t index;
  int32_t kind;
};
std::vector<Marked> marked;

void markUnused(QdbEntity *type) {
  QdbFEntity *primary = type->fentityCount > 0 ? type->fentities[0] : nullptr;
  if (!primary || primary->kind == kJavaUnusedKind) return;
  int32_t index = qdb_fFEntityIndex(primary);
  if (!primary->file || index < 0) return;  // nowhere to find it again: left as it is
  marked.push_back({primary->file, index, primary->kind});
  qdb_eEntityKindSet(type, kJavaUnusedKind);
}

// Adds the type and every type it extends or implements, transitively, to the set.
// An explicit stack rather than recursion: chains of supertypes can be long, and a
// cycle ends where a type is met again.
void javaTypeSupers(QdbEntity *type, std::unordered_set<QdbEntity *> *supers) {
  std::vector<QdbEntity *> pending{type};
  while (!pending.empty()) {
    QdbEntity *entity = pending.back();
    pending.pop_back();
    if (!entity || !supers->insert(entity).second) continue;
    QdbReference **refs = nullptr;
    int32_t count = qdbEntityRefsFilter(entity, "java extend,java implement", nullptr, 0, &refs);
    for (int32_t i = 0; i < count; i++) pending.push_back(qdbReferenceEntity(refs[i]));
    qdbListReferenceFree(refs);
  }
}

// Whether each file met so far lies outside "Standard"; the pass asks about each file once.
using ProjectFiles = std::unordered_map<QdbEntity *, bool>;

// 1 as soon as one of the entity's references lies in a file outside "Standard".
int javaEntityUsedInProject(QdbEntity *entity, ProjectFiles *projectFile) {
  QdbReference **refs = nullptr;
  int32_t count = 0;
  qdbEntityRefs(entity, &refs, &count);
  int used = 0;
  for (int32_t i = 0; i < count && !used; i++) {
    QdbEntity *file = qdbReferenceFile(refs[i]);
    auto [it, added] = projectFile->emplace(file, false);
    if (added) it->second = file && !qdbEntityIsStandard(file);
    used = it->second ? 1 : 0;
  }
  qdbListReferenceFree(refs);
  return used;
}

}  // namespace

void javaMarkUnused() {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  QdbKindList *typeKinds = qdbKindParse("java type");
  QdbEntity **types = nullptr;
  int32_t typeCount = 0;
  qdbListEntityFilter(all, typeKinds, &types, &typeCount);
  qdbKindListFree(typeKinds);
  if (!types) return;

  QdbEntity **own = nullptr;
  int32_t ownCount = 0;
  qdbListEntityLibrary(qdbListEntityDuplicate(types), "~Standard", &own, &ownCount);
  std::unordered_set<QdbEntity *> derivedFrom;
  for (int32_t i = 0; i < ownCount; i++) javaTypeSupers(own[i], &derivedFrom);
  qdbListEntityFree(own);

  ProjectFiles projectFile;
  for (int32_t i = 0; i < typeCount; i++)
    if (!derivedFrom.count(types[i]) && !javaEntityUsedInProject(types[i], &projectFile))
      markUnused(types[i]);
  qdbListEntityFree(types);
}

void javaUnmarkUnused(QdbDb *database) {
  std::unordered_set<QdbFile *> live;
  if (database && database->last) {
    QdbFile *file = database->last;
    do live.insert(file), file = file->next;
    while (file != database->last);
  }
  for (const Marked &m : marked) {
    if (!live.count(m.file) || !m.file->fentities || m.index >= m.file->entityCount) continue;
    QdbFEntity *fentity = &m.file->fentities[m.index];
    if (fentity->kind == kJavaUnusedKind) qdb_fFEntityKindSet(fentity, m.kind);
  }
  marked.clear();
}

void javaUnusedForget() { marked.clear(); }
