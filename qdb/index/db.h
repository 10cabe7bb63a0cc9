// The database layer's main road: one-time initialisation, create, open and
// close of the process's one database, update begin/end with the load of the
// written records into the entity index, progress and abort callbacks, the
// abort poll. The queries of the open database and the listeners of its events
// are in qdb/index/db_state.h, which this header includes. Statuses:
// qdb/store/status.h.
#pragma once
#include <cstdint>

#include "qdb/index/db_state.h"

struct QdbDb;
struct QdbEntity;

typedef int (*QdbMsgCallback)(const char *text, float fraction);  // nonzero cancels
typedef int (*QdbAbortCallback)();                                 // nonzero stops the run
typedef void (*QdbAbortHandler)();

// Set-up; every call hands the program path to the install home, the first builds the tables.
void qdb_Init(const char *programPath);

// Opening and closing.
int qdb_dbOpen(const char *fileName, int buildIndex, int display);  // 0, 5, 6 or a failure
int qdbDbOpen(const char *fileName);
int qdbDbOpenDisplay(const char *fileName, int display);
int qdbDbOpenNoIndex(const char *fileName);
void qdbDbClose();  // nothing when none is open
int qdbDbCreate(const char *fileName, int languageCode);  // the file is left closed
int qdbDbCreateML(const char *fileName, uint32_t languageMask, int defaults);  // left open
int qdbDbProjectDefaultsAdd(uint32_t languageMask);  // 11 when the settings write failed

// Updating.
int qdbDbUpdateBegin();  // 0 when none is open; QDB_DB_CHANGED or QDB_DB_UNABLE_MODIFY from the storage
void qdbDbUpdateEnd();
int qdbDbRebuild();        // drops every file record; only during an update
int qdbDbVersionUpdate();  // drops every record when the stored version is not the current one

// Codes.
const char *qdbStatusText(int code);  // "Unknown error #n" (reused buffer) outside the table
uint32_t qdbVersionLanguage(int languageBit);  // 0: the open database's bits
uint32_t qdbVersionML();
uint32_t qdb_VersionCurrent();  // of the open database; 0 when none is open

// Callbacks, handlers and listeners.
void qdbSetMsgCallback(QdbMsgCallback callback);
int qdb_Message(const char *text, float fraction);  // the callback's answer, 0 without one
void qdbSetAbortCallback(QdbAbortCallback callback);
int qdb_AbortCheck();  // asks the callback at most once a second; 1 to stop
void qdbAbortHandler(QdbAbortHandler handler, int add);
void qdb_AbortClockSet(int64_t (*clock)());  // test hook: whole seconds; null restores the system clock

// Drawing: a view of an entity into an image file (forced).
int qdbEntityDraw(const char *view, QdbEntity *entity, const char *options, const char *fileName);
int qdb_DrawStatus(int drawResult);  // 3..7 give 14..18, anything else 0
