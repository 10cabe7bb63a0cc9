// Project settings interface: the typed values of the open database's project
// (per project and per source file), the project's source-file table with the
// files' analysis states, and the read and write listeners. The rules that turn
// a source file's name into the form the database stores and back live with
// the open database (qdb/index/open_database.h).
//
// A single-language database keeps everything in its settings block (type 2):
// numbered attributes, big-endian, with the narrowest widths that hold the
// largest number and size. A multi-language database answers "missing" and
// stores nothing here until its own store is built.
//
// Getters answer 0 found, 1 missing. Texts and arrays they return live in a
// buffer per operation that the next call of the same operation frees; arrays
// are NULL-terminated.
#pragma once
#include <cstdint>

#include "qdb/index/services.h"  // qdb_pFile

struct QdbBlock;
struct QdbFile;
struct QdbStorage;
struct TblTable;

// One numbered value; numbers are unique within a ring.
struct qdb_pAttribute {
  int number;
  uint8_t *value;  // owned encoded bytes
  int size;
  qdb_pAttribute *next;  // ring
};

// The loaded settings of the open (or no) database.
struct qdb_pProject {
  int modified;                // 1 when memory differs from the stored block
  TblTable *files;             // name -> qdb_pFile (owning)
  TblTable *absoluteFiles;     // absolute name -> the same entries
  qdb_pAttribute *attributes;  // project-level ring (the head)
  int attributeCount;
  char *previousDbPath;        // PrevDbName as read
};

// Source states.
enum {
  QDB_P_UNKNOWN = 0, QDB_P_UNCHANGED = 1, QDB_P_CHANGED = 2, QDB_P_DEPENDENT = 3,
  QDB_P_NEW = 4, QDB_P_NOT_FOUND = 5, QDB_P_DATABASE_ONLY = 6
};

// Shared project-level attribute numbers.
enum {
  QDB_P_PREV_DB_NAME = 0, QDB_P_BOOKMARKS = 501, QDB_P_USER_TOOLS = 502, QDB_P_GRAPHIC_FILTERS = 503,
  QDB_P_HTML_REPORT_LOGO = 504, QDB_P_GRAPHIC_FILTERS_ENABLE = 505, QDB_P_OPEN_FILES_HISTORY = 506,
  QDB_P_TAB = 507
};

typedef void (*qdb_pListener)();

// --- reading, writing, listeners ---

void qdb_pDbRead();          // (re)loads the single-language settings; nothing for a multi-language database
int qdb_pDbWrite();          // 0, or a database status (3 DBChanged, 9 DBUnableModify, ...)
void qdb_pProjectRelease();  // frees the loaded settings and the result buffers
qdb_pProject *qdb_pProjectLoaded();  // the settings, loaded on first need; null for a multi-language database
int qdb_pIsModified();       // 1 when the settings differ from the stored block
// Appends either (null skips it); a read listener runs at once when settings are loaded.
void qdb_pListenersAdd(qdb_pListener read, qdb_pListener write);
// The settings' readers above them (the code sets), told when settings have been read (or none could be
// used, or the database keeps the multi-language store) and before they are written. Supplied by the
// project's start (qdb_pServicesSupply); unsupplied, nothing else reads the settings.
struct qdb_pReaders {
  void (*cleared)();
  void (*read)();
  void (*writing)();
};
void qdb_pReadersSupply(const qdb_pReaders *readers);


// The settings block codec. Decode validates the whole block before it takes
// anything: 0, or QDB_DB_CORRUPT leaving empty settings. Encode gives a new buffer.
int qdb_pBlockDecode(const uint8_t *bytes, uint32_t size);
int qdb_pBlockEncode(uint8_t **bytes, uint32_t *size);

// --- typed values (file null: the project level) ---

int qdb_pGetByte(int number, const char *key, const char *file, int *value);  // 0 when missing
// Size 1 reads as the byte, else the 4-byte integer; 0 when missing.
int qdb_pGetInt(int number, const char *key, const char *file, int *value);
// The text, "" or null (a stored null); null when missing.
int qdb_pGetString(int number, const char *key, const char *file, const char **value);
int qdb_pGetStringList(int number, const char *key, const char *file, const char ***list, int *count);
int qdb_pGetRaw(int number, const char *file, const uint8_t **bytes, int *size);  // bytes: reused buffer
void qdb_pSetByte(int number, const char *key, const char *file, int value);
void qdb_pSetInt(int number, const char *key, const char *file, int value);
void qdb_pSetString(int number, const char *key, const char *file, const char *value);
void qdb_pSetStringList(int number, const char *key, const char *file, const char *const *list, int count);
void qdb_pSetRaw(int number, const char *file, const void *bytes, int size);
// Count of names; 0 when missing, multi-language or the database moved folders. Six int arrays.
int qdb_pGetOpenfiles(int number, const char ***names, int *lists[6]);
void qdb_pSetOpenfiles(int number, const char *const *names, int *const lists[6], int count);

// --- shared project-level keys ---

int qdb_pGetUserTools(const char ***list);  // count
void qdb_pSetUserTools(const char *const *list, int count);
int qdb_pGetGraphicFilters(const char ***list);  // count; missing: the language's GraphicsHide
void qdb_pSetGraphicFilters(const char *const *list, int count);
int qdb_pGetGraphicFiltersEnable();  // missing: the language's GraphicsHideEnable, else 0
void qdb_pSetGraphicFiltersEnable(int enable);
const char *qdb_pGetQorHtmlReportLogo();  // null when missing
void qdb_pSetQorHtmlReportLogo(const char *logo);
int qdb_pGetOpenFilesHistory(const char ***list);  // count
void qdb_pSetOpenFilesHistory(const char *const *list, int count);
int qdb_pGetTab();  // -1 when missing
void qdb_pSetTab(int tab);
const char *qdb_pGetFileLibrary(const char *file);  // the file's library name, or null
void qdb_pSetFileLibrary(const char *file, const char *library);  // null: the default library

// --- project files ---

qdb_pFile *qdb_pFileAdd(const char *name);   // null: none loaded, or the name or its absolute form is there
qdb_pFile *qdb_pFileFind(const char *name);  // by name, relative form, then real case; null when none
// 1 for an absolute name of a single-language project that is no project file (nor in its real case).
int qdb_pFileNotInProject(const char *name);
// The stored (absolute with the flag) name of the entry with that absolute form; null when none.
const char *qdb_pFileByAbsName(const char *name, int absolute);
void qdb_pFileFree(qdb_pFile *entry);  // takes it out of both tables and frees it
void qdb_pFileLink(qdb_pFile *entry, QdbFile *file);  // both ways; a null entry links nothing
// Names (absolute with the flag) in name order; the count. The mask is for multi-language.
int qdb_pGetFileList(const char ***names, int *count, int languageMask, int absolute);
// Entries in name order; null and 0 when multi-language.
void qdb_pGetPFileList(qdb_pFile ***entries, int *count);
void qdb_pSetFileList(const char *const *names, int count);  // the project's files become these
void qdb_pSourceAdd(const char *name);     // adds when missing; its record's modification time becomes 0
void qdb_pSourceRemove(const char *name);  // and its record, while an update is in progress
// The state of one file (entry null: found by name); also stored in its file record.
int qdb_pSourceState(qdb_pFile *entry, const char *name, int *state);
// Names as qdb_pGetFileList gives them and a state each, in reused arrays; the count.
int qdb_pSourceStates(const char ***names, int **states, int languageMask, int *count, int absolute);
void qdb_pSourcesPurge();  // during an update: drops records of files gone from the project or the disk
