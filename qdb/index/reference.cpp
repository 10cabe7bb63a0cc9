// References of the query interface. Each reference is stored twice by the
// analysers, once from each side, so an entity's references are the ones
// stored with its own file-entities: read from the file records (qdb/index/record.h
// through the file layer) and turned into QdbReference records that name
// entities instead of file-entities. The relation-flag test answers most
// questions from the reference flags kept with each file-entity, without
// reading a reference.
#include "qdb/index/reference.h"

#include <algorithm>
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "base/mem.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_fields.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"

namespace {

// Takes the file-entity at index 0 as the one that stands for the whole entity; an entity with no
// file-entities gives null just as a null entity does, so callers need a single test.
QdbFEntity *primary(QdbEntity *entity) { return entity && entity->fentityCount > 0 ? entity->fentities[0] : nullptr; }

// One zeroed pointer is both the whole array and its terminator, so callers can walk and free an
// empty result like any other.
QdbReference **emptyArray(const char *op) { return (QdbReference **)memAllocZero(sizeof(QdbReference *), op); }

// Counts by walking to the terminator, so each call costs the length of the array; a null array
// counts as 0.
int32_t arrayCount(QdbReference **array) {
  int32_t n = 0;
  while (array && array[n]) n++;
  return n;
}

// Converts stored lists into a new null-terminated array, sized once.
QdbReference **convertLists(const std::vector<QdbFReference *> &lists, const std::vector<int32_t> &counts,
                            int32_t *count, const char *op) {
  // Summing first lets the array be allocated once. Lists of 3 and 2 references give room for 6
  // pointers: five references at indexes 0 to 4 and the null at 5.
  int32_t total = 0;
  for (int32_t n : counts) total += n;
  auto **array = (QdbReference **)memAlloc(uint32_t(total + 1) * sizeof(QdbReference *), op);
  int32_t at = 0;
  for (size_t i = 0; i < lists.size(); i++) {
    for (int32_t j = 0; j < counts[i]; j++) {
      auto *reference = (QdbReference *)memAlloc(sizeof(QdbReference), "qdbReferenceAlloc");
      qdb_fReferenceConvert(&lists[i][j], reference);
      array[at++] = reference;
    }
    // The stored lists are used up here: each is freed once its references are converted, so the
    // caller must not touch or free them afterwards. Converted references keep no pointer into the
    // list itself.
    qdb_fReferenceListFree(lists[i]);
  }
  array[at] = nullptr;
  if (count) *count = at;
  return array;
}

// 1 when a stored reference of the entity passes the test; references are read file-entity by file-entity.
template <typename Test>
int anyStoredRef(QdbEntity *entity, Test test) {
  int found = 0;
  for (int32_t i = 0; i < entity->fentityCount && !found; i++) {
    QdbFReference *list = nullptr;
    int32_t n = qdb_fEntityRefs(entity->fentities[i], &list);
    // A hit ends both loops through their conditions instead of returning, so the list just read
    // is still freed, and no further file-entity is read.
    for (int32_t j = 0; j < n && !found; j++) found = test(list[j].kind) ? 1 : 0;
    qdb_fReferenceListFree(list);
  }
  return found;
}

}  // namespace

// Compares addresses: the primary file-entity must be the very one its file record points to as
// fentities. An entity without file-entities, or whose primary has no file, gives 0.
int qdb_eEntityIsOwnFile(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  return fe && fe->file && fe->file->fentities == fe ? 1 : 0;
}

// --- single references ---

QdbReference *qdbReferenceAlloc(QdbEntity *file, QdbEntity *entity, QdbEntity *scope, int32_t kind, int32_t line,
                                int32_t column) {
  auto *reference = (QdbReference *)memAlloc(sizeof(QdbReference), "qdbReferenceAlloc");
  *reference = {file, entity, scope, kind, line, column};
  return reference;
}

// The copy is shallow: both references name the same entities, which belong to neither, and each
// must be freed separately.
QdbReference *qdbReferenceCopy(QdbReference *reference) {
  return reference ? (QdbReference *)memAllocCopy(reference, sizeof(QdbReference), "qdbReferenceCopy") : nullptr;
}

// Both functions release only the reference record; the file, entity and scope it points to are
// left alone. They differ just in the operation name passed to memFree.
void qdbReferenceCopyFree(QdbReference *reference) { memFree(reference, "qdbReferenceCopyFree"); }
void qdbReferenceFree(QdbReference *reference) { memFree(reference, "qdbReferenceFree"); }

// The accessors accept a null reference and answer null or 0, so 0 from the kind, line or column
// accessor can also mean that there was no reference.
QdbEntity *qdbReferenceFile(QdbReference *reference) { return reference ? reference->file : nullptr; }
QdbEntity *qdbReferenceEntity(QdbReference *reference) { return reference ? reference->entity : nullptr; }
QdbEntity *qdbReferenceScope(QdbReference *reference) { return reference ? reference->scope : nullptr; }
int32_t qdbReferenceKind(QdbReference *reference) { return reference ? reference->kind : 0; }
int32_t qdbReferenceLine(QdbReference *reference) { return reference ? reference->line : 0; }
int32_t qdbReferenceColumn(QdbReference *reference) { return reference ? reference->column : 0; }

int qdbReferenceKindCheck(QdbReference *reference, const char *filter) {
  return reference ? qdbKindCheck(reference->kind, filter) : 0;
}

// Overwrites the whole target, so it may be uninitialised memory, as it is in convertLists. A null
// stored reference clears the target, and a null target is ignored.
void qdb_fReferenceConvert(QdbFReference *stored, QdbReference *reference) {
  if (!reference) return;
  if (!stored) {
    *reference = {};
    return;
  }
  reference->file = qdb_fFileEntity(stored->file);
  // A stored reference points to file-entities, so one more step leads to the entity each belongs
  // to. Either side may be missing, and the result then holds null; users of entity and scope must
  // allow for that.
  reference->entity = stored->entity ? stored->entity->entity : nullptr;
  reference->scope = stored->origin ? stored->origin->entity : nullptr;
  reference->kind = stored->kind;
  reference->line = stored->line;
  reference->column = stored->column;
}

// --- reference arrays ---

void qdbEntityRefs(QdbEntity *entity, QdbReference ***array, int32_t *count) {
  // The outputs are cleared before the checks, so a null entity leaves a null array and 0. That
  // differs from an entity without references, which gets an allocated array holding only the
  // terminator.
  if (count) *count = 0;
  if (array) *array = nullptr;
  if (!entity || !array) return;
  std::vector<QdbFReference *> lists(size_t(entity->fentityCount));
  std::vector<int32_t> counts(size_t(entity->fentityCount));
  // Each file-entity's list and its count sit at the same index in the two vectors, which is how
  // convertLists pairs them and why the result keeps the file-entity order.
  for (int32_t i = 0; i < entity->fentityCount; i++) counts[size_t(i)] = qdb_fEntityRefs(entity->fentities[i], &lists[size_t(i)]);
  *array = convertLists(lists, counts, count, "qdbEntityRefs");
}

int32_t qdbEntityFileRefsAt(QdbEntity *file, QdbReference ***array, int32_t line, int32_t column) {
  if (array) *array = nullptr;
  if (!file || !array) return 0;
  // An entity that isn't a file still gets an allocated array that the caller has to free, while a
  // null entity leaves the array null.
  if (!qdb_eEntityIsOwnFile(file)) {
    *array = emptyArray("qdbEntityFileRefs");
    return 0;
  }
  std::vector<QdbFReference *> lists(1);
  std::vector<int32_t> counts(1);
  // The check above has already shown that the primary file-entity exists and has a file. The
  // single list goes through convertLists, which also frees it.
  counts[0] = qdb_fFileRefs(primary(file), line, column, &lists[0]);
  int32_t count = 0;
  *array = convertLists(lists, counts, &count, "qdbEntityFileRefs");
  return count;
}

void qdbEntityFileRefs(QdbEntity *file, QdbReference ***array, int32_t *count) {
  // Passing -1 for both line and column asks for the references at every position.
  int32_t n = qdbEntityFileRefsAt(file, array, -1, -1);
  if (count) *count = n;
}

void qdbListReferenceFilter(QdbReference **references, QdbKindList *referenceKinds, QdbKindList *entityKinds,
                            int unique, QdbReference ***array, int32_t *count) {
  // Called for every heading of every information view: the kind lists are tested as prepared once (the
  // filter cache's bit sets), the kept references are gathered in a buffer that keeps its room between
  // calls, and only what is kept is copied.
  static std::vector<QdbReference *> kept;
  // The buffer is static and shared by all calls, so it is emptied first. Its pointers are
  // borrowed from the input array and mean nothing once the call has ended.
  kept.clear();
  {
    // The enclosing block ends the life of both membership sets before the kind lists they were
    // built from are freed below.
    const QdbKindMembership referenceSet(referenceKinds), entitySet(entityKinds);
    std::unordered_set<QdbEntity *> seen;  // used once a unique result outgrows a scan
    constexpr size_t kScanned = 16;
    for (int32_t i = 0; references && references[i]; i++) {
      QdbReference *r = references[i];
      // Kinds are tested before uniqueness, so a reference that fails the filter never hides a
      // later one to the same entity.
      if (!referenceSet.has(r->kind) || !entitySet.has(qdbEntityKind(r->entity))) continue;
      if (unique) {
        // With fewer than 16 kept references a linear scan finds duplicates without any hashing.
        // Since only the first reference per entity is kept, the scan length is bounded by the
        // number of distinct entities.
        if (kept.size() < kScanned) {
          if (std::any_of(kept.begin(), kept.end(), [r](QdbReference *k) { return k->entity == r->entity; }))
            continue;
        } else {
          // On the first reference examined with 16 already kept, the set is filled with those 16
          // entities. From then on it is never empty, so this runs once, and the insert below both
          // tests and records each new entity.
          if (seen.empty())
            for (QdbReference *k : kept) seen.insert(k->entity);
          if (!seen.insert(r->entity).second) continue;
        }
      }
      kept.push_back(r);
    }
  }
  qdbKindListFree(referenceKinds);
  qdbKindListFree(entityKinds);
  // The count is set even without an array, so a caller can pass null to learn how many would be
  // kept. Both kind lists have been freed by this point.
  if (count) *count = int32_t(kept.size());
  if (!array) return;
  auto **result = (QdbReference **)memAlloc(uint32_t(kept.size() + 1) * sizeof(QdbReference *), "qdbListReferenceFilter");
  // Each kept reference is copied, so the result stays valid after the caller frees the input
  // array.
  for (size_t i = 0; i < kept.size(); i++) result[i] = qdbReferenceCopy(kept[i]);
  result[kept.size()] = nullptr;
  *array = result;
}

int32_t qdbListReferenceFilterText(QdbReference **references, const char *referenceKinds, const char *entityKinds,
                                   int unique, QdbReference ***array) {
  QdbKindList *kept = qdbKindParse(referenceKinds);
  QdbKindList *targets = qdbKindParse(entityKinds);
  int32_t count = 0;
  // A text that names no kind selects nothing (a null list would select every kind).
  if ((referenceKinds && !kept) || (entityKinds && !targets)) {
    qdbKindListFree(kept);
    qdbKindListFree(targets);
    // Filtering a null input still yields an allocated empty array and a count of 0, so the caller
    // handles this case like any other. The parsed lists are freed here because they aren't passed
    // on.
    qdbListReferenceFilter(nullptr, nullptr, nullptr, 0, array, &count);
  } else {
    qdbListReferenceFilter(references, kept, targets, unique, array, &count);
  }
  return count;
}

int32_t qdbEntityRefsFilter(QdbEntity *entity, const char *referenceKinds, const char *entityKinds, int unique,
                            QdbReference ***array) {
  QdbReference **all = nullptr;
  // For a null entity this leaves a null array, which the filter treats as having no references.
  // The full array can be freed afterwards because the result holds copies.
  qdbEntityRefs(entity, &all, nullptr);
  int32_t count = qdbListReferenceFilterText(all, referenceKinds, entityKinds, unique, array);
  qdbListReferenceFree(all);
  return count;
}

int32_t qdbEntityRefsCount(QdbEntity *entity, const char *referenceKinds) {
  if (!entity) return 0;
  QdbKindList *kinds = qdbKindParse(referenceKinds);
  int32_t count = 0;
  // A null text goes on with a null kind list, whereas a text that parses to nothing skips the
  // loop and gives 0.
  if (!referenceKinds || kinds) {
    for (int32_t i = 0; i < entity->fentityCount; i++) {
      QdbFReference *list = nullptr;
      int32_t n = qdb_fEntityRefs(entity->fentities[i], &list);
      // Counts stored references directly, without converting them to QdbReference records.
      for (int32_t j = 0; j < n; j++) count += qdbKindListMember(list[j].kind, kinds);
      qdb_fReferenceListFree(list);
    }
  }
  qdbKindListFree(kinds);
  return count;
}

// Works from cheap to costly: the entity's combined relation flags first, stored references only
// when the flags can't decide. A null list answers 1 even for a null entity; otherwise a null or
// empty entity gives 0.
int qdbEntityHasRef(QdbEntity *entity, QdbKindList *kinds) {
  if (!kinds) return 1;
  int answer = 0;
  if (entity && entity->fentityCount > 0) {
    uint32_t flags = qdb_eEntityRefFlags(entity);
    // All bits set is handled as flags that can't be relied on, so the stored references are read
    // and tested against the list directly.
    if (flags == 0xFFFFFFFFu) {
      answer = anyStoredRef(entity, [&](int32_t kind) { return qdbKindListMember(kind, kinds) != 0; });
    } else {
      int language = qdbEntityLanguage(entity);
      bool flagless = false;
      for (int32_t i = 0; i < kinds->count && !answer; i++) {
        int32_t kind = kinds->ids[i];
        // Listed kinds of another language can't match this entity's references, so they neither
        // test a flag nor cause a read.
        if (qdbKindLanguage(kind) != language) continue;
        uint32_t relation = qdb_kRefFlags(kind);
        // A kind without a relation flag can't be answered from the flags, so it is only noted
        // here. For a kind that has one, a shared bit settles it: relation 0x4 against flags 0x6
        // gives 1.
        if (relation == 0) flagless = true;
        else if (relation & flags) answer = 1;
      }
      if (!answer && flagless)
        answer = anyStoredRef(entity, [&](int32_t kind) {
          // Only kinds without a flag still count here, since those with one were already ruled
          // out by the loop above. The language test comes first, as in that loop.
          return qdbKindLanguage(kind) == language && qdb_kRefFlags(kind) == 0 && qdbKindListMember(kind, kinds);
        });
    }
  }
  qdbKindListFree(kinds);
  return answer;
}

int32_t qdbListReferenceAppend(QdbReference ***array, QdbReference **other, int takeOver) {
  if (!array) {
    if (takeOver) qdbListReferenceFree(other);
    return 0;
  }
  // A null array is replaced by an empty one even if nothing is appended, so the caller holds an
  // array to free after any call with a valid array reference.
  if (!*array) *array = emptyArray("qdbListReferenceAppend");
  int32_t count = arrayCount(*array);
  if (!other) return count;
  int32_t more = arrayCount(other);
  *array = (QdbReference **)memRealloc(*array, uint32_t(count + more + 1) * sizeof(QdbReference *),
                                       "qdbListReferenceAppend");
  // With 2 references present and 3 added, the new ones go to indexes 2 to 4 and the terminator to
  // 5. The old terminator at index 2 is overwritten by the first of them.
  for (int32_t i = 0; i < more; i++) (*array)[count + i] = takeOver ? other[i] : qdbReferenceCopy(other[i]);
  (*array)[count + more] = nullptr;
  // Taking over moves the references themselves, so just the pointer array that held them is
  // freed; freeing the references too would leave the result dangling.
  if (takeOver) memFree(other, "qdbListReferenceAppend");
  return count + more;
}

int32_t qdbListReferenceAppendOne(QdbReference ***array, QdbReference *reference, int takeOver) {
  // Nothing is appended and, unlike in qdbListReferenceAppend, no empty array is created for a
  // null one.
  if (!reference) return array ? arrayCount(*array) : 0;
  auto **one = (QdbReference **)memAlloc(2 * sizeof(QdbReference *), "qdbListReferenceAppendOne");
  one[0] = takeOver ? reference : qdbReferenceCopy(reference);
  one[1] = nullptr;
  // The temporary array always goes with take-over, since its entry is either the given reference
  // or a fresh copy. If array is null, that call frees both the temporary array and its entry.
  return qdbListReferenceAppend(array, one, 1);
}

void qdbListReferenceFree(QdbReference **array) {
  for (int32_t i = 0; array && array[i]; i++) qdbReferenceFree(array[i]);
  memFree(array, "qdbListReferenceFree");
}

// --- declaration and type ---

void qdbEntityDeclaration(QdbEntity *entity, QdbEntity **file, int32_t *line) {
  if (file) *file = nullptr;
  if (line) *line = 0;
  if (!entity || entity->fentityCount == 0) return;
  if (qdb_eEntityIsOwnFile(entity)) {
    if (file) *file = entity;
    if (line) *line = 1;
    return;
  }
  // The kind of the primary file-entity is used to judge the references of all the file-entities.
  int32_t kind = entity->fentities[0]->kind;
  QdbFReference definition{}, declaration{};
  for (int32_t i = 0; i < entity->fentityCount; i++) {
    QdbFReference *list = nullptr;
    int32_t n = qdb_fEntityRefs(entity->fentities[i], &list);
    for (int32_t j = 0; j < n; j++) {
      // References are copied by value because the list is freed at the end of each round. The
      // search doesn't stop at a match, so the last definition, and likewise the last declaration,
      // is the one that stays.
      if (qdb_kIsDefinein(kind, list[j].kind)) definition = list[j];
      else if (qdb_kIsDeclarein(kind, list[j].kind)) declaration = list[j];
    }
    qdb_fReferenceListFree(list);
  }
  // Both records start zeroed, so a null file means that none was found. A definition wins over a
  // declaration wherever either was read; with neither, the outputs keep the null and 0 set at the
  // start.
  const QdbFReference &place = definition.file ? definition : declaration;
  if (!place.file) return;
  if (file) *file = qdb_fFileEntity(place.file);
  if (line) *line = place.line;
}

QdbEntity *qdbEntityTyped(QdbEntity *entity) {
  if (!entity) return nullptr;
  QdbEntity *typed = nullptr;
  // Reading stops at the first match, so later file-entities cost nothing. A "typed" reference
  // without a target is passed over and the search goes on.
  for (int32_t i = 0; i < entity->fentityCount && !typed; i++) {
    QdbFReference *list = nullptr;
    int32_t n = qdb_fEntityRefs(entity->fentities[i], &list);
    for (int32_t j = 0; j < n && !typed; j++)
      if (qdbKindCheck(list[j].kind, "typed") && list[j].entity) typed = list[j].entity->entity;
    qdb_fReferenceListFree(list);
  }
  return typed;
}
