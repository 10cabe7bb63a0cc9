// The file layer. Records are found through two name tables that compare
// byte for byte: "A.h" and "a.h" are two files on this file system. A
// replacement stores the new block before anything of the old record goes,
// so a failed store loses nothing.
#include "qdb/index/file_table.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/file.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/table.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/index/open_database.h"
#include "qdb/index/record.h"
#include "qdb/index/services.h"
#include "qdb/store/status.h"
#include "qdb/store/storage.h"
#include "qdb/store/writer_records.h"

namespace {

void ringAdd(QdbDb *db, QdbFile *file) {
  if (!db->last) {
    file->next = file->previous = file;
  } else {
    file->next = db->last->next;
    file->previous = db->last;
    db->last->next->previous = file;
    db->last->next = file;
  }
  db->last = file;
  db->count++;
}

void ringRemove(QdbDb *db, QdbFile *file) {
  if (!file->next) return;  // not in the ring
  if (file->next == file) {
    if (db->last == file) db->last = nullptr;
  } else {
    file->previous->next = file->next;
    file->next->previous = file->previous;
    if (db->last == file) db->last = file->previous;
  }
  file->next = file->previous = nullptr;
  db->count--;
}

void tablesAdd(QdbDb *db, QdbFile *file) {
  if (file->storedName) tblInsert(db->byStored, file->storedName, file);
  if (file->absoluteName) tblInsert(db->byAbsolute, file->absoluteName, file);
}

// Only the entries that name this very record: a superseded twin was never entered.
void tablesRemove(QdbDb *db, QdbFile *file) {
  if (!db) return;
  if (file->storedName && tblFind(db->byStored, file->storedName) == file) tblDelete(db->byStored, file->storedName);
  if (file->absoluteName && tblFind(db->byAbsolute, file->absoluteName) == file)
    tblDelete(db->byAbsolute, file->absoluteName);
}

// A key of a record's name table: a name and the file-entity filed under it
// (null in a key that seeks the run of a name).
struct NameKey {
  const char *name;
  QdbFEntity *fentity;
  int languageBits;
};

int recordLanguageBits(const QdbFile *file) { return file ? qdb_LanguageMask(file->language) : 0; }

int nameOrder(const NameKey *a, const NameKey *b) {
  int order = qdb_eNameCompare(a->name, b->name, a->languageBits ? a->languageBits : 2);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int nameKeyCompare(const void *a, const void *b) {
  auto *x = (const NameKey *)a, *y = (const NameKey *)b;
  if (int order = nameOrder(x, y)) return order;
  return x->fentity == y->fentity ? 0 : (uintptr_t)x->fentity < (uintptr_t)y->fentity ? -1 : 1;
}

// Equal for every key of the run of a name.
int nameRunCompare(const void *a, const void *b) { return nameOrder((const NameKey *)a, (const NameKey *)b); }

void nameKeyFree(void *key, void *) { memFree(key, "qdb_fFileNameTable"); }

void nameTableAdd(QdbFile *file, const char *name, QdbFEntity *fentity) {
  auto *key = (NameKey *)memAlloc(sizeof(NameKey), "qdb_fFileNameTable");
  *key = {name, fentity, recordLanguageBits(file)};
  if (tblInsert(file->nameTable, key, nullptr)) memFree(key, "qdb_fFileNameTable");
}

// The file-entities filed under the name, in key order; empty when there are none.
std::vector<QdbFEntity *> nameRun(QdbFile *file, const char *name) {
  std::vector<QdbFEntity *> run;
  NameKey probe = {name, nullptr, recordLanguageBits(file)};
  void *data;
  if (tblSeek(file->nameTable, &probe, &data, nameRunCompare)) return run;
  TblNode *node = file->nameTable->current;
  while (node->previous && nameRunCompare(node->previous->key, &probe) == 0) node = node->previous;
  for (; node && nameRunCompare(node->key, &probe) == 0; node = node->next)
    run.push_back(((NameKey *)node->key)->fentity);
  return run;
}

std::string lowerCase(const char *text) {
  std::string lower = text ? text : "";
  for (char &c : lower) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  return lower;
}

const char *longOrName(const QdbFEntity *fe) { return fe->longName ? fe->longName : fe->name; }

void staleAdd(QdbDb *db, QdbBlock *block) {
  if (!block) return;
  db->stale = (QdbBlock **)memRealloc(db->stale, uint32_t(db->staleCount + 1) * sizeof(QdbBlock *), "qdb_fFileAdd");
  db->stale[db->staleCount++] = block;
}

}  // namespace

QdbDb *qdb_fDbAllocated(QdbStorage *storage) {
  auto *db = (QdbDb *)memAllocZero(sizeof(QdbDb), "qdb_fDbAllocated");
  db->storage = storage;
  // The records are this layer's: a rebuild drops them and keeps the rest.
  qdb_sDbRecordTypesSet(storage, 1u << QDB_S_BLOCK_FILE_RECORD | 1u << QDB_S_BLOCK_ALTERNATE_FILE_RECORD);
  db->byStored = tblCreate(1, tblCBCompare, nullptr);
  db->byAbsolute = tblCreate(1, tblCBCompare, nullptr);
  return db;
}

int qdb_fBlockIsRecord(QdbBlock *block) {
  const int type = qdb_sBlockType(block);
  return type == QDB_S_BLOCK_FILE_RECORD || type == QDB_S_BLOCK_ALTERNATE_FILE_RECORD;
}

void qdb_fDbFree(QdbDb *db) {
  if (!db) return;
  while (db->last) {
    QdbFile *file = db->last;
    ringRemove(db, file);
    qdb_fFileFree(file, 0);
  }
  tblDestroy(db->byStored);
  tblDestroy(db->byAbsolute);
  memFree(db->stale, "qdb_fDbFree");
  memFree(db, "qdb_fDbFree");
}

int qdb_fDbClose(QdbDb *db) {
  if (!db) return QDB_OK;
  qdb_eIndexClear();
  QdbStorage *storage = db->storage;
  if (qdb_dbCurrent()->db == db) qdb_dbCurrent()->db = nullptr;
  qdb_fDbFree(db);
  return storage ? qdb_sDbFileClose(storage) : QDB_OK;
}

int qdb_fDbIsML(QdbDb *db) { return db && db->storage ? qdb_sDbIsML(db->storage) : 0; }
int qdb_fDbReadOnly(QdbDb *db) { return db && db->storage ? qdb_sDbReadOnly(db->storage) : 0; }
int qdb_fDbUpdating(QdbDb *db) { return db ? db->updating : 0; }

int qdb_fDbCreate(const char *path, uint32_t version, int language) { return qdb_sDbCreate(path, version, language); }
int qdb_fDbCreateML(const char *path, uint32_t version, uint32_t languageFlags) {
  return qdb_sDbCreateML(path, version, languageFlags);
}

void qdb_fFEntityKindSet(QdbFEntity *fentity, int32_t kind) {
  if (fentity) fentity->kind = kind;
}

// --- records ---

QdbFile *qdb_fFileAllocate(QdbDb *db, QdbBlock *block, const char *storedName) {
  if (!db || !storedName) return nullptr;
  auto *file = (QdbFile *)memAllocZero(sizeof(QdbFile), "qdb_fFileAllocate");
  file->block = block;
  file->alternate = block && qdb_sBlockType(block) == QDB_S_BLOCK_ALTERNATE_FILE_RECORD;
  file->storedName = memString(storedName, "qdb_fFileAllocate");
  file->headerOffset = QDB_R_FIXED_SIZE + uint32_t(strlen(storedName)) + 1;
  return qdb_fFileAdd(db, file);
}

QdbFile *qdb_fFileAdd(QdbDb *db, QdbFile *file) {
  if (!db || !file) return nullptr;
  file->database = db;
  if (!file->absoluteName) file->absoluteName = memString(qdb_pAbsoluteName(file->storedName), "qdb_fFileAdd");
  QdbFile *twins[2] = {file->storedName ? (QdbFile *)tblFind(db->byStored, file->storedName) : nullptr,
                       file->absoluteName ? (QdbFile *)tblFind(db->byAbsolute, file->absoluteName) : nullptr};
  if (twins[1] == twins[0]) twins[1] = nullptr;
  for (QdbFile *twin : twins) {
    if (!twin) continue;
    if (twin->parsetime > file->parsetime) {  // the newcomer was superseded
      staleAdd(db, file->block);
      qdb_fFileFree(file, 0);
      return twin;
    }
    qdb_fFileDetach(twin);
    staleAdd(db, twin->block);
    qdb_fFileFree(twin, 0);
  }
  ringAdd(db, file);
  tablesAdd(db, file);
  return file;
}

int qdb_fDbReleaseStale(QdbDb *db) {
  if (!db) return QDB_OK;
  int status = QDB_OK;
  int32_t kept = 0;
  for (int32_t i = 0; i < db->staleCount; i++) {
    int released = status ? status : qdb_sBlockRelease(db->stale[i]);
    if (released) {
      if (!status) status = released;
      db->stale[kept++] = db->stale[i];
    }
  }
  db->staleCount = kept;
  return status;
}

void qdb_fDbBlocksForget(QdbDb *db) {
  if (!db) return;
  if (QdbFile *file = db->last) {
    do file->block = nullptr, file = file->next;
    while (file != db->last);
  }
  db->staleCount = 0;
}

void qdb_fFileFree(QdbFile *file, int remove) {
  if (!file) return;
  if (remove) tablesRemove(file->database, file);
  if (file->projectFile) qdb_Project().qdb_pFileLink(file->projectFile, nullptr);
  file->projectFile = nullptr;
  lsDestroy(file->libraries);  // the libraries themselves belong to the library table
  file->libraries = nullptr;
  tblDestroy(file->nameTable);
  file->nameTable = nullptr;
  qdb_rFileFree(file);
}

char *qdb_fFileAllocString(QdbFile *file, const char *text, uint32_t size) {
  if (!file || !text) return nullptr;
  uint32_t n = size ? size : uint32_t(strlen(text));
  auto *link = (QdbFileString *)memAlloc(uint32_t(sizeof(QdbFileString)) + n + 1, "qdb_fFileAllocString");
  link->next = file->ownedStrings;
  file->ownedStrings = link;
  char *copy = (char *)(link + 1);
  memcpy(copy, text, n);
  copy[n] = 0;
  return copy;
}

int qdb_fFileWrite(QdbDb *db, QdbWFile *wfile, QdbBlock **block) {
  *block = nullptr;
  if (!db || !wfile) return QDB_OK;
  uint8_t *payload = nullptr;
  uint32_t length = 0;
  int status = qdb_rWriteFile(wfile, &payload, &length);
  const int type = wfile->alternate ? QDB_S_BLOCK_ALTERNATE_FILE_RECORD : QDB_S_BLOCK_FILE_RECORD;
  if (!status) status = qdb_sBlockStore(db->storage, payload, length, type, block);
  memFree(payload, "qdb_fFileWrite");
  return status;
}

int qdb_fFileStore(QdbDb *db, QdbWFile *wfile) {
  if (!db || !wfile || !db->updating) return QDB_OK;
  QdbFile *old = qdb_fFileLookup(db, wfile->path);
  QdbBlock *block;
  int status = qdb_fFileWrite(db, wfile, &block);
  if (status || !block) return status;  // the old record stays as it was
  QdbBlock *oldBlock = nullptr;
  if (old) {
    oldBlock = old->block;
    qdb_fFileDetach(old);
    qdb_fFileFree(old, 0);
  }
  QdbFile *file = qdb_fFileAllocate(db, block, wfile->path);
  if (file) {
    file->modtime = wfile->modtime;
    file->parsetime = wfile->parsetime;
  }
  if (oldBlock) {
    status = qdb_sBlockRelease(oldBlock);
    if (status) staleAdd(db, oldBlock);  // the next update tries again
  }
  return status;
}

void qdb_fFileDetach(QdbFile *file) {
  if (!file || !file->database) return;
  QdbDb *db = file->database;
  ringRemove(db, file);
  tablesRemove(db, file);
  if (db->indexBuilt && file->fentities)
    for (int32_t i = 0; i < file->entityCount; i++) qdb_eEntityRemove(&file->fentities[i], file->fentities[i].entity);
  file->ownFEntity = nullptr;
}

int qdb_fFileDelete(QdbFile *file) {
  if (!file || !file->database || !file->database->updating) return QDB_OK;
  QdbBlock *block = file->block;
  qdb_fFileDetach(file);
  int status = qdb_sBlockRelease(block);
  qdb_fFileFree(file, 0);
  return status;
}

// --- lookups ---

QdbFile *qdb_fFileLookup(QdbDb *db, const char *name) {
  if (!db || !name || !db->count) return nullptr;
  const char *absolute = qdb_pAbsoluteName(name);
  return absolute ? (QdbFile *)tblFind(db->byAbsolute, absolute) : nullptr;
}

QdbFile *qdb_fFileFind(QdbDb *db, const char *name) {
  if (!db || !name || !db->count) return nullptr;
  return (QdbFile *)tblFind(db->byStored, name);
}

QdbFile *qdb_fFileLookupShort(QdbDb *db, const char *name) {
  if (QdbFile *file = qdb_fFileLookup(db, name)) return file;
  if (!db || !name || !db->last) return nullptr;
  // A fallback after the exact lookup: by file name alone, without case; the
  // most recently added match wins (the walk goes from the oldest on).
  QdbFile *found = nullptr;
  QdbFile *file = db->last->next;
  do {
    if (strICmp(filNameShort(file->absoluteName), name) == 0) found = file;
    file = file->next;
  } while (file != db->last->next);
  return found;
}

// --- times and loading ---

uint32_t qdb_fFileModtime(QdbFile *file) { return file ? file->modtime : 0; }

int qdb_fFileModtimeSet(QdbFile *file, uint32_t time) {
  if (!file) return QDB_OK;
  file->modtime = time;
  if (!file->block || !qdb_sDbWriting(file->block->storage)) return QDB_OK;
  uint32_t offset;
  int width;
  uint8_t bytes[4];
  qdb_rEncodeModtime(time, &offset, &width, bytes);
  return qdb_sBlockWrite(file->block, offset, uint32_t(width), bytes);
}

int qdb_fFileLoad(QdbFile *file) {
  if (!file) return QDB_OK;
  return file->fentities ? QDB_OK : qdb_rReadFile(file);
}

int qdb_fFileIndex(QdbFile *file) {
  if (!file) return QDB_OK;
  int status = qdb_fFileLoad(file);
  if (status || file->ownFEntity) return status;
  for (int32_t i = 0; i < file->entityCount; i++) qdb_eEntityAdd(&file->fentities[i]);
  file->ownFEntity = file->entityCount > 0 ? file->fentities : nullptr;
  return QDB_OK;
}

int32_t qdb_fList(QdbDb *db, QdbEntity ***entities) {
  static std::vector<QdbEntity *> result;
  result.clear();
  if (db && db->last) {
    QdbFile *file = db->last->next;
    do {
      result.push_back(file->ownFEntity ? file->ownFEntity->entity : nullptr);
      file = file->next;
    } while (file != db->last->next);
  }
  result.push_back(nullptr);
  *entities = result.data();
  return int32_t(result.size() - 1);
}

// --- file entities by name ---

QdbEntity *qdb_fFileEntityByName(QdbDb *db, const char *name) {
  if (!db || !name || !db->last) return nullptr;
  QdbEntity *byLongName = nullptr, *byName = nullptr;
  QdbFile *file = db->last;
  do {
    QdbEntity *entity = qdb_fFileEntity(file);
    if (entity && entity->fentityCount > 0) {
      QdbFEntity *fe = entity->fentities[0];
      if (strCmp(longOrName(fe), name) == 0) byLongName = entity;
      else if (strCmp(fe->name, name) == 0) byName = entity;
    }
    file = file->next;
  } while (file != db->last);
  return byLongName ? byLongName : byName;
}

int32_t qdb_fFileEntities(QdbDb *db, int32_t count, const char *const *names, QdbEntity **entities) {
  int32_t found = 0;
  for (int32_t i = 0; i < count; i++) {
    entities[i] = qdb_fFileEntity(qdb_fFileLookup(db, names ? names[i] : nullptr));
    if (entities[i]) found++;
  }
  return found;
}

void qdb_fFileNameTable(QdbFile *file) {
  if (!file || file->nameTable || qdb_fFileLoad(file)) return;
  file->nameTable = tblCreate(0, nameKeyCompare, nameKeyFree);
  for (int32_t i = 0; i < file->entityCount; i++) {
    QdbFEntity *fe = &file->fentities[i];
    if (!fe->name) continue;
    nameTableAdd(file, fe->name, fe);
    if (qdb_kIsFile(fe->kind) && !strChr(fe->name, '.')) {
      std::string lower = lowerCase(fe->name);
      if (lower != fe->name) nameTableAdd(file, qdb_fFileAllocString(file, lower.c_str(), 0), fe);
    }
  }
}

QdbEntity *qdb_fFileEntityLookup(const char *name, QdbFEntity *fentity, int32_t line, int32_t column,
                                 int32_t *foundLine) {
  if (!name || !fentity || !fentity->file) return nullptr;
  QdbFile *file = fentity->file;
  if (qdb_fFileLoad(file)) return nullptr;
  std::vector<QdbFEntity *> candidates;
  if (file->nameTable && !strPBrk(name, ".:/\\")) {
    candidates = nameRun(file, name);
    if (candidates.empty()) candidates = nameRun(file, lowerCase(name).c_str());
  } else {
    int bits = recordLanguageBits(file);
    for (int32_t i = 0; i < file->entityCount; i++) {
      QdbFEntity *fe = &file->fentities[i];
      auto equal = [&](const char *text) {
        return qdb_kIsFile(fe->kind) ? strICmp(text, name) == 0 : qdb_eNameCompare(text, name, bits ? bits : 2) == 0;
      };
      if (equal(fe->name) || (fe->longName && equal(fe->longName))) candidates.push_back(fe);
    }
  }
  if (candidates.empty()) return nullptr;
  if (candidates.size() == 1 || line == 0) return candidates[0]->entity;
  QdbFEntity *best = nullptr;
  int64_t bestLine = 0, bestColumn = 0;
  int32_t bestAt = 0;
  for (QdbFEntity *candidate : candidates) {
    QdbFReference *refs = nullptr;
    int32_t count = 0;
    if (qdb_rReadEntityRefs(candidate, &refs, &count) == QDB_OK) {
      for (int32_t i = 0; i < count; i++) {
        if (!qdb_kIsLexemeRef(refs[i].kind, 1)) continue;
        int64_t dLine = std::llabs(int64_t(refs[i].line) - line), dColumn = std::llabs(int64_t(refs[i].column) - column);
        if (!best || dLine < bestLine || (dLine == 0 && bestLine == 0 && dColumn < bestColumn)) {
          best = candidate;
          bestLine = dLine;
          bestColumn = dColumn;
          bestAt = refs[i].line;
        }
      }
    }
    memFree(refs, "qdb_fFileEntityLookup");
  }
  if (!best) return nullptr;
  if (foundLine) *foundLine = bestAt;
  return best->entity;
}

// --- project, references, touch ---

qdb_pFile *qdb_fFileProject(QdbFile *file) {
  if (!file) return nullptr;
  if (!file->projectFile) qdb_fFileProjectSet(file, qdb_Project().qdb_pFileFind(file->absoluteName));
  return file->projectFile;
}

void qdb_fFileProjectSet(QdbFile *file, qdb_pFile *entry) {
  if (!file || file->projectFile == entry) return;
  if (file->projectFile) qdb_Project().qdb_pFileLink(file->projectFile, nullptr);
  file->projectFile = entry;
  qdb_Project().qdb_pFileLink(entry, file);  // the entry's side and any earlier record of it
}

namespace {
// A list holding only the terminating entry.
QdbFReference *emptyReferenceList() {
  return (QdbFReference *)memAllocZero(sizeof(QdbFReference), "qdb_fEntityRefs");
}
}  // namespace

int32_t qdb_fEntityRefs(QdbFEntity *fentity, QdbFReference **list) {
  int32_t count = 0;
  *list = nullptr;
  if (fentity && qdb_rReadEntityRefs(fentity, list, &count) != QDB_OK) count = 0;
  if (!*list) {
    *list = emptyReferenceList();
    count = 0;
  }
  return count;
}

int qdb_fEntityFirstRef(QdbFEntity *fentity, const char *filter, QdbFReference *found) {
  int hit = 0;
  if (!fentity || qdb_rFindEntityRef(fentity, filter, found, &hit) != QDB_OK) return 0;
  return hit;
}

int32_t qdb_fFileRefs(QdbFEntity *fentity, int32_t line, int32_t column, QdbFReference **list) {
  int32_t count = 0;
  *list = nullptr;
  bool own = fentity && fentity->file && fentity->file->fentities == fentity;
  if (own && qdb_rReadFileRefs(fentity->file, line, column, list, &count) != QDB_OK) count = 0;
  if (!*list) {
    *list = emptyReferenceList();
    count = 0;
  }
  return count;
}

void qdb_fReferenceListFree(QdbFReference *list) { memFree(list, "qdb_fReferenceListFree"); }

int qdb_fFileLineActive(QdbFEntity *fentity, int32_t line) { return qdb_rReadLineActive(fentity, line); }

void qdb_fDbTouch(QdbDb *db) {
  if (!db || !db->last) return;
  volatile uint8_t sink = 0;
  QdbFile *file = db->last;
  do {
    for (QdbFileString *link = file->ownedStrings; link; link = link->next) sink = sink + *(const uint8_t *)(link + 1);
    const uint8_t *bytes = (const uint8_t *)file->fentities;
    uint64_t size = uint64_t(file->entityCount) * sizeof(QdbFEntity);
    for (uint64_t at = 0; bytes && at < size; at += 4096) sink = sink + bytes[at];
    file = file->next;
  } while (file != db->last);
  (void)sink;
}

// --- accessors ---

int32_t qdb_fFileLanguage(QdbFile *file) { return file ? file->language : 0; }
int qdb_fFileAlternate(QdbFile *file) { return file ? file->alternate : 0; }
uint32_t qdb_fFileParsetime(QdbFile *file) { return file ? file->parsetime : 0; }
const char *qdb_fFileStoredName(QdbFile *file) { return file ? file->storedName : nullptr; }
const char *qdb_fFileAbsoluteName(QdbFile *file) { return file ? file->absoluteName : nullptr; }
QdbEntity *qdb_fFileEntity(QdbFile *file) { return file && file->ownFEntity ? file->ownFEntity->entity : nullptr; }
QdbFile *qdb_fFEntityFile(QdbFEntity *fentity) { return fentity ? fentity->file : nullptr; }
QdbEntity *qdb_fFEntityEntity(QdbFEntity *fentity) { return fentity ? fentity->entity : nullptr; }

int32_t qdb_fFEntityIndex(QdbFEntity *fentity) {
  if (!fentity || !fentity->file || !fentity->file->fentities) return -1;
  std::ptrdiff_t index = fentity - fentity->file->fentities;
  return index >= 0 && index < fentity->file->entityCount ? int32_t(index) : -1;
}

QdbFile *qdb_eEntityFile(QdbEntity *entity) {
  return entity && entity->fentityCount > 0 ? entity->fentities[0]->file : nullptr;
}
