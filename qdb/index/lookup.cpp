// Entity lists and lookups. Names of entities compare in the way of their
// language (qdb_eNameCompare); names of files compare byte for byte as the
// file system does, with a retry without case only when nothing matched
// exactly. The position lookup goes through the file record's name table, so
// each identifier of a published source line costs a tree lookup.
#include "qdb/index/lookup.h"

#include <cstring>
#include <vector>

#include "base/mem.h"
#include "base/str.h"
#include "qdb/index/db_state.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_fields.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/index/record.h"
#include "qdb/index/reference.h"

namespace {

QdbFEntity *primary(QdbEntity *entity) { return entity && entity->fentityCount > 0 ? entity->fentities[0] : nullptr; }

int32_t arrayCount(QdbEntity **array) {
  int32_t n = 0;
  while (array && array[n]) n++;
  return n;
}

QdbEntity **newArray(const std::vector<QdbEntity *> &entities, const char *op) {
  auto **array = (QdbEntity **)memAlloc(uint32_t(entities.size() + 1) * sizeof(QdbEntity *), op);
  if (!entities.empty()) memcpy(array, entities.data(), entities.size() * sizeof(QdbEntity *));
  array[entities.size()] = nullptr;
  return array;
}

// Copies a new zero-terminated array of n values into a reused buffer and frees it.
int32_t *keepInts(std::vector<int32_t> &buffer, int32_t *values, int32_t n, const char *op) {
  buffer.assign(values, values + n);
  buffer.push_back(0);
  memFree(values, op);
  return buffer.data();
}

// Keeps the two arrays of n values a record read gives in reused buffers; none when the read fails or is empty.
template <typename Read>
int32_t keepIntPairs(Read read, std::vector<int32_t> &firstBuffer, std::vector<int32_t> &secondBuffer,
                     int32_t **first, int32_t **second, const char *op) {
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  int32_t *a = nullptr, *b = nullptr, n = 0;
  if (read(&a, &b, &n) != 0 || n <= 0 || !a || !b) {
    memFree(a, op);
    memFree(b, op);
    return 0;
  }
  int32_t *x = keepInts(firstBuffer, a, n, op);
  int32_t *y = keepInts(secondBuffer, b, n, op);
  if (first) *first = x;
  if (second) *second = y;
  return n;
}

using TextCompare = int (*)(const char *, const char *);

// Hands the registry's new id array to the caller (who frees it), or frees it when not wanted.
void kindList(int (*list)(int32_t **ids), int32_t **array, int32_t *count) {
  qdb_kInit();
  int32_t *ids = nullptr;
  int n = list(&ids);
  if (array) *array = ids;
  else memFree(ids, "qdbListKindFree");
  if (count) *count = n;
}

}  // namespace

// --- entity arrays ---

QdbEntity **qdbListEntityDuplicate(QdbEntity **array) {
  if (!array) return nullptr;
  int32_t n = arrayCount(array);
  return (QdbEntity **)memAllocCopy(array, uint32_t(n + 1) * sizeof(QdbEntity *), "qdbListEntityDuplicate");
}

void qdbListEntityFilter(QdbEntity **array, QdbKindList *kinds, QdbEntity ***result, int32_t *count) {
  if (result) *result = nullptr;
  if (count) *count = 0;
  if (!array) return;
  std::vector<QdbEntity *> kept;
  for (int32_t i = 0; array[i]; i++) {
    QdbFEntity *fe = primary(array[i]);
    if (fe && qdbKindListMember(fe->kind, kinds)) kept.push_back(array[i]);
  }
  qdbListEntityFree(array);
  if (result) *result = newArray(kept, "qdbListEntityFilter");
  if (count) *count = int32_t(kept.size());
}

void qdbListEntityFree(QdbEntity **array) {
  QdbEntity **all = nullptr;
  qdbListEntity(&all, nullptr);
  if (array && array != all) memFree(array, "qdbListEntityFree");
}

void qdbListFile(QdbEntity ***array, int32_t *count) {
  QdbEntity **files = nullptr;
  int32_t n = qdb_fList(qdbDbCurrent(), &files);
  if (array) *array = files;
  if (count) *count = n;
}

void qdbKindListEntity(int32_t **array, int32_t *count) { kindList(qdb_kListEntity, array, count); }
void qdbKindListReference(int32_t **array, int32_t *count) { kindList(qdb_kListReference, array, count); }

void qdbListKindFree(int32_t *array) { memFree(array, "qdbListKindFree"); }

// --- lookups by name ---

void qdbLookupEntity(const char *name, const char *kinds, int alsoDisplayName, QdbEntity ***array, int32_t *count) {
  if (array) *array = nullptr;
  if (count) *count = 0;
  QdbEntity **all = nullptr;
  qdbListEntity(&all, nullptr);
  QdbEntity **candidates = all;
  if (kinds) {
    QdbKindList *list = qdbKindParse(kinds);
    // A text that names no kind selects nothing (a null list would keep every entity).
    if (list) qdbListEntityFilter(all, list, &candidates, nullptr);
    else candidates = nullptr;
    qdbKindListFree(list);
  }
  std::vector<QdbEntity *> others, exactFiles, foldedFiles;
  for (int32_t i = 0; name && candidates && candidates[i]; i++) {
    QdbEntity *entity = candidates[i];
    const char *longName = qdbEntityNameLong(entity);
    const char *display = alsoDisplayName ? qdbEntityName(entity) : nullptr;
    if (qdbEntityIsFile(entity)) {
      if (strCmp(name, longName) == 0 || (display && strCmp(name, display) == 0)) exactFiles.push_back(entity);
      else if (strICmp(name, longName) == 0 || (display && strICmp(name, display) == 0)) foldedFiles.push_back(entity);
      continue;
    }
    int language = qdbEntityLanguage(entity);
    if (!language) continue;  // an entity of no language never matches
    if (qdb_eNameCompare(name, longName, language) == 0 || (display && qdb_eNameCompare(name, display, language) == 0))
      others.push_back(entity);
  }
  qdbListEntityFree(candidates);
  // File names: byte for byte; without case only when no file matched exactly.
  std::vector<QdbEntity *> &files = exactFiles.empty() ? foldedFiles : exactFiles;
  std::vector<QdbEntity *> found;
  found.reserve(others.size() + files.size());
  size_t a = 0, b = 0;
  while (a < others.size() || b < files.size()) {  // both in id order: merge
    if (b == files.size() || (a < others.size() && others[a]->id < files[b]->id)) found.push_back(others[a++]);
    else found.push_back(files[b++]);
  }
  if (array) *array = newArray(found, "qdbLookupEntity");
  if (count) *count = int32_t(found.size());
}

QdbEntity *qdbLookupFile(const char *name) {
  QdbDb *db = qdbDbCurrent();
  if (!name || !db || !db->last) return nullptr;
  for (TextCompare compare : {strCmp, strICmp}) {  // byte for byte first; without case as the fallback
    QdbEntity *exact = nullptr, *shortMatch = nullptr;
    // From the record added last, then from the oldest on in the order of addition.
    QdbFile *file = db->last;
    do {
      if (QdbEntity *entity = qdb_fFileEntity(file)) {
        if (compare(name, qdbEntityNameLong(entity)) == 0) exact = entity;
        else if (compare(name, qdbEntityName(entity)) == 0) shortMatch = entity;
      }
      file = file->next;
    } while (file != db->last);
    if (exact) return exact;
    if (shortMatch) return shortMatch;
  }
  return nullptr;
}

// --- positions and lines ---

QdbEntity *qdbLookupCompool(QdbEntity *file, const char *identifier, int32_t line, int32_t column,
                            int32_t *foundLine) {
  QdbFEntity *fe = primary(file);
  if (!fe || !fe->file || !identifier) return nullptr;
  qdb_fFileNameTable(fe->file);
  QdbEntity *found = qdb_fFileEntityLookup(identifier, fe, line, column, foundLine);
  if (!found || !qdbKindCheck(qdbEntityKind(found), "jovial compoolfile")) return found;
  QdbReference **accessed = nullptr;
  qdbEntityRefsFilter(found, "jovial compoolfileaccess", "jovial compool", 0, &accessed);
  QdbEntity *compool = accessed && accessed[0] ? accessed[0]->entity : nullptr;
  qdbListReferenceFree(accessed);
  return compool;
}

int32_t qdbLookupInactiveLines(QdbEntity *file, int32_t **beginLines, int32_t **endLines) {
  static std::vector<int32_t> begins, ends;
  QdbFEntity *fe = primary(file);
  auto read = [fe](int32_t **a, int32_t **b, int32_t *n) { return fe ? qdb_rReadLineActiveList(fe, a, b, n) : -1; };
  return keepIntPairs(read, begins, ends, beginLines, endLines, "qdbLookupInactiveLines");
}

int qdbFileLineActive(QdbEntity *entity, int32_t line) {
  return qdb_eEntityIsOwnFile(entity) ? qdb_fFileLineActive(primary(entity), line) : 1;
}

int32_t qdbLookupExtList(QdbEntity *entity, int32_t **first, int32_t **second) {
  static std::vector<int32_t> firsts, seconds;
  QdbFEntity *fe = primary(entity);
  auto read = [fe](int32_t **a, int32_t **b, int32_t *n) {
    return fe && fe->file ? qdb_rReadExtList(fe->file, a, b, n) : -1;
  };
  return keepIntPairs(read, firsts, seconds, first, second, "qdbLookupExtList");
}
