// The entity index: joins the file-entities of all file records into entities
// with dense ids 1..n, files them by resolve name in rings of entities that
// share one, and keeps the overload table of overloadable kinds. Ids are
// positions in the entity array: removing an entity moves the last one into
// its slot. Lives in the database head (qdb/store/head.h).
#pragma once
#include <cstdint>

#include "qdb/index/index_records.h"

struct QdbFEntity;
struct QdbFile;
struct LsList;

// Public.
int32_t qdbEntityId(QdbEntity *entity);       // 0 for null
QdbEntity *qdbEntityFromId(int32_t id);       // null outside 1..count
void qdbListEntity(QdbEntity ***array, int32_t *count);  // the shared array itself; outputs may be null
int32_t qdb_eGenerationNext();                // 0 (none) while indexing; else one more than the last id
int32_t qdb_eIdLast();

// Maintenance, in the order the database layer calls it.
void qdb_eLanguageInit(int style);  // display case of the open single-language database; 0: the project's
void qdb_eIndexClear();
void qdb_eIndexBegin();                       // indexing on, last id 0
void qdb_eEntityAdd(QdbFEntity *fentity);     // nothing unless indexing
void qdb_eEntityRemove(QdbFEntity *fentity, QdbEntity *entity);  // nothing unless indexing
void qdb_eIndexEnd();                         // indexing off, last id = count
int qdb_eIndexing();
QdbFEntity *qdb_eEntityFEntityInFile(QdbEntity *entity, QdbFile *file);
// 0 when equal in the way of the language bits (0: the open database's); several bits give 1.
int qdb_eNameCompare(const char *a, const char *b, int languageBits);
int qdb_eDbLanguageBits();                    // of the open database, 0 without one
const char *qdb_eFEntityResolvename(QdbFEntity *fentity);  // reused buffer
const char *qdb_eEntityResolvename(QdbEntity *entity);     // of the primary file-entity
int qdb_eEntityMatch(QdbFEntity *fentity, QdbEntity *ringHead, QdbEntity **match);  // 0, 1 front, 2 back

// Entity array.
void qdb_elAll(QdbEntity ***array, int32_t *count);
void qdb_elListAdd(QdbEntity *entity);
void qdb_elListRemove(QdbEntity *entity);
QdbEntity *qdb_elLookupId(int32_t id);
void qdb_elListDestroy();  // frees the array, not the entities

// Name table (keys copied; data the ring head).
void qdb_etTableAdd(QdbEntity *entity, const char *name);
QdbEntity *qdb_etTableFind(const char *name);
void qdb_etTableReplace(QdbEntity *entity, const char *name);
void qdb_etTableRemove(const char *name);
void qdb_etTableDestroy();

// Entity records.
void qdb_eEntityAlloc(QdbEntity *ringMember, QdbEntity **entity);
void qdb_eFEntityAddFront(QdbEntity *entity, QdbFEntity *fentity);
void qdb_eFEntityAddBack(QdbEntity *entity, QdbFEntity *fentity);
void qdb_eFEntityRemove(QdbEntity *entity, QdbFEntity *fentity);
void qdb_eEntityUnlink(QdbEntity *entity);
void qdb_eEntityFree(QdbEntity *entity);

// Overload table.
void qdb_eOverloadAdd(QdbEntity *entity);
void qdb_eOverloadRemove(QdbEntity *entity);
LsList *qdb_eOverloadList(QdbEntity *entity);
void qdb_eOverloadCBDestroy(void *key, void *data);
