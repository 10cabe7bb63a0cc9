// The file layer: the open database's file records, one per file-record
// block, in a ring and in two tables by stored and by absolute name (names
// compare byte for byte, as the file system does). Replacing a file's record
// stores the new block before the old one is released, so a failed store
// keeps the old record and a kill in between leaves both blocks: the next
// open keeps the record with the later analysis time (qdb_fFileAdd) and the
// next update releases the other (qdb_fDbReleaseStale).
#pragma once
#include <cstdint>

#include "qdb/index/index_records.h"

struct QdbStorage;
struct QdbBlock;
struct QdbFile;
struct QdbFEntity;
struct QdbEntity;
struct QdbWFile;
struct TblTable;
struct QdbFReference;
struct qdb_pFile;

QdbDb *qdb_fDbAllocated(QdbStorage *storage);  // tells the storage which block types are records
int qdb_fBlockIsRecord(QdbBlock *block);          // 1 for a block of a file record
void qdb_fDbFree(QdbDb *database);  // every record and both tables; not the storage
// Clears the entity index, frees the file layer and closes the storage.
int qdb_fDbClose(QdbDb *database);
int qdb_fDbIsML(QdbDb *database);
int qdb_fDbReadOnly(QdbDb *database);
int qdb_fDbUpdating(QdbDb *database);
int qdb_fDbCreate(const char *path, uint32_t version, int language);
int qdb_fDbCreateML(const char *path, uint32_t version, uint32_t languageFlags);
void qdb_fFEntityKindSet(QdbFEntity *fentity, int32_t kind);

// A new record (zero times) joined to the ring as the most recent and to both tables.
QdbFile *qdb_fFileAllocate(QdbDb *database, QdbBlock *block, const char *storedName);
// Joins a codec-made record; of two of one name the earlier analysis is freed, its block made stale.
QdbFile *qdb_fFileAdd(QdbDb *database, QdbFile *file);  // gives the record kept
// Releases the stale blocks (needs the file open for writing); 0 or the first failure.
int qdb_fDbReleaseStale(QdbDb *database);
void qdb_fDbBlocksForget(QdbDb *database);  // after a full compaction: no record or stale entry keeps a block
void qdb_fFileFree(QdbFile *file, int remove);  // remove: take it out of the tables first
char *qdb_fFileAllocString(QdbFile *file, const char *text, uint32_t size);  // size 0: the string

// New block first, then the old record leaves index and tables and its block goes; 0 outside an update.
int qdb_fFileStore(QdbDb *database, QdbWFile *file);
int qdb_fFileWrite(QdbDb *database, QdbWFile *file, QdbBlock **block);  // encodes and stores a block
int qdb_fFileDelete(QdbFile *file);  // outside an update 0 and nothing done
// Takes a record out of the ring, the tables and (when built) the entity index; no release.
void qdb_fFileDetach(QdbFile *file);

QdbFile *qdb_fFileLookup(QdbDb *database, const char *name);  // by qdb_pAbsoluteName(name)
QdbFile *qdb_fFileFind(QdbDb *database, const char *name);    // by stored name
// qdb_fFileLookup, else the first record from the most recent on whose short name matches without case.
QdbFile *qdb_fFileLookupShort(QdbDb *database, const char *name);

uint32_t qdb_fFileModtime(QdbFile *file);
int qdb_fFileModtimeSet(QdbFile *file, uint32_t time);  // rewrites the block only while writing
int qdb_fFileLoad(QdbFile *file);   // reads the record's file-entities when it has none
int qdb_fFileIndex(QdbFile *file);  // loads it and adds its file-entities to the entity index
// Oldest first, null-terminated, the entity of each record's own file-entity; reused array.
int32_t qdb_fList(QdbDb *database, QdbEntity ***entities);

// The file entity of the newest-first record walk whose long name equals the name (byte-exact),
// else whose name does; the last one met of a sort wins.
QdbEntity *qdb_fFileEntityByName(QdbDb *database, const char *name);
int32_t qdb_fFileEntities(QdbDb *database, int32_t count, const char *const *names, QdbEntity **entities);
void qdb_fFileNameTable(QdbFile *file);  // built once; names compare in the record language's way
// An entity of that name declared in the fentity's record; with several, the one whose reference is nearest the line.
QdbEntity *qdb_fFileEntityLookup(const char *name, QdbFEntity *fentity, int32_t line, int32_t column, int32_t *foundLine);

qdb_pFile *qdb_fFileProject(QdbFile *file);  // found by absolute name and linked on first need
void qdb_fFileProjectSet(QdbFile *file, qdb_pFile *entry);
// Stored references (lists end in an all-zero entry; never null): of one file-entity; of the whole
// file only for the record's own file-entity.
int32_t qdb_fEntityRefs(QdbFEntity *fentity, QdbFReference **list);
// 1 and the file-entity's first reference whose kind the filter selects; 0 for none (or a failed read).
int qdb_fEntityFirstRef(QdbFEntity *fentity, const char *filter, QdbFReference *found);
int32_t qdb_fFileRefs(QdbFEntity *fentity, int32_t line, int32_t column, QdbFReference **list);
void qdb_fReferenceListFree(QdbFReference *list);
int qdb_fFileLineActive(QdbFEntity *fentity, int32_t line);
void qdb_fDbTouch(QdbDb *database);  // brings the records' memory in

// Accessors; 0 or null for null.
int32_t qdb_fFileLanguage(QdbFile *file);
int qdb_fFileAlternate(QdbFile *file);
uint32_t qdb_fFileParsetime(QdbFile *file);
const char *qdb_fFileStoredName(QdbFile *file);
const char *qdb_fFileAbsoluteName(QdbFile *file);
QdbEntity *qdb_fFileEntity(QdbFile *file);
QdbFile *qdb_fFEntityFile(QdbFEntity *fentity);
QdbEntity *qdb_fFEntityEntity(QdbFEntity *fentity);
int32_t qdb_fFEntityIndex(QdbFEntity *fentity);  // position in its record, -1 when unknown
QdbFile *qdb_eEntityFile(QdbEntity *entity);  // record of the primary file-entity
