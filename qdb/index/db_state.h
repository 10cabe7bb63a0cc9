// The open database as the index's modules read it: the queries of the
// process's one database and the listeners of its events. The database
// layer's main road (qdb/index/db.h) opens, updates and closes it and signals
// the events; the modules below that road listen here.
#pragma once
#include <cstdint>

struct QdbDb;

// Listener events.
enum { QDB_EVENT_INIT = 1, QDB_EVENT_OPEN = 2, QDB_EVENT_CLOSE = 3, QDB_EVENT_UPDATE_BEGIN = 4,
       QDB_EVENT_UPDATE_END = 5 };

typedef void (*QdbListener)(int event);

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

void qdbListenerAdd(QdbListener listener);
void qdb_ListenerSignal(int event);
