// The database layer's main road: one-time initialisation, create, open and
// close of the process's one database, update begin/end with the load of the
// written records into the entity index, progress and abort callbacks, the
// abort poll and the listeners of database events. Statuses: qdb/store/status.h.
#pragma once
#include <cstdint>

struct QdbDb;
struct QdbEntity;

// Listener events.
enum { QDB_EVENT_INIT = 1, QDB_EVENT_OPEN = 2, QDB_EVENT_CLOSE = 3, QDB_EVENT_UPDATE_BEGIN = 4,
       QDB_EVENT_UPDATE_END = 5 };

typedef int (*QdbMsgCallback)(const char *text, float fraction);  // nonzero cancels
typedef int (*QdbAbortCallback)();                                 // nonzero stops the run
typedef void (*QdbAbortHandler)();
typedef void (*QdbListener)(int event);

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

// Queries of the open database; 0 or null when none is open.
QdbDb *qdbDbCurrent();
int qdbDbIsOpen();
int qdbDbIsUpdating();
int qdbDbReadOnly();
const char *qdbDbName();
int qdbDbLanguageCode();    // 1..10; 0 for multi-language
int qdbDbLanguage();        // language bits
int qdbDbLanguageSingle();  // the bits when exactly one is set
int qdbDbIsML();
int qdbDbCaseSensitive();   // 0 for exactly Ada, Fortran, Jovial or Pascal
uint32_t qdbDbVersion();
uint32_t qdbDbParsetime();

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
void qdbListenerAdd(QdbListener listener);
void qdb_ListenerSignal(int event);
void qdb_AbortClockSet(int64_t (*clock)());  // test hook: whole seconds; null restores the system clock

// Drawing: a view of an entity into an image file (forced).
int qdbEntityDraw(const char *view, QdbEntity *entity, const char *options, const char *fileName);
int qdb_DrawStatus(int drawResult);  // 3..7 give 14..18, anything else 0
