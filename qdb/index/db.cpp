#include "qdb/index/db.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "base/mem.h"
#include "base/zothome.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/index/java_unused.h"
#include "qdb/index/library.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/open_database.h"
#include "qdb/index/record.h"
#include "qdb/index/services.h"
#include "qdb/store/status.h"
#include "qdb/store/storage.h"

namespace {

bool initialised = false;
std::vector<QdbAbortHandler> abortHandlers;
int64_t lastPoll = 0;

int64_t systemClock() { return int64_t(time(nullptr)); }
int64_t (*pollClock)() = systemClock;

QdbStorage *currentStorage() {
  QdbDb *db = qdb_dbCurrent()->db;
  return db ? db->storage : nullptr;
}

uint32_t versionOf(QdbStorage *storage) {
  if (qdb_sDbIsML(storage)) return qdbVersionML();
  return qdbVersionLanguage(qdb_LanguageMask(qdb_sDbLanguage(storage)));
}

// Storage open, version check and one record per file-record block. Results
// 5 and 6 leave the file layer open without records; any other failure
// leaves nothing.
int fileLayerOpen(const char *fileName, QdbDb **out) {
  *out = nullptr;
  QdbStorage *storage = nullptr;
  int status = qdb_sDbOpen(fileName, &storage);
  if (status) return status;
  // Before any record: relative file names are made absolute against the database's folder.
  qdb_pDatabaseSet(qdb_sDbFileName(storage), qdb_sDbLanguage(storage), qdb_sDbIsML(storage));
  QdbDb *db = qdb_fDbAllocated(storage);
  uint32_t stored = qdb_sDbVersion(storage), current = versionOf(storage);
  if (stored != current) {
    *out = db;
    return stored < current ? QDB_DB_OLD_VERSION : QDB_DB_UNKNOWN_VERSION;
  }
  QdbBlock **blocks = nullptr;
  int32_t count = 0;
  status = qdb_sBlockList(storage, &blocks, &count);
  // Copy: reading a record may not touch the ring, but the list is the storage's.
  std::vector<QdbBlock *> records;
  for (int32_t i = 0; !status && i < count; i++)
    if (qdb_fBlockIsRecord(blocks[i])) records.push_back(blocks[i]);
  for (QdbBlock *block : records) {
    if (status) break;
    QdbFile *file = nullptr;
    status = qdb_rReadFileHead(block, db, &file);
    if (!status) qdb_fFileAdd(db, file);
  }
  if (status) {
    qdb_fDbClose(db);
    qdb_pDatabaseSet(nullptr, 0, 0);
    return status;
  }
  *out = db;
  return QDB_OK;
}

// Reads the records without file-entities in the index, oldest first.
int loadPass(QdbDb *db) {
  int status = QDB_OK;
  if (db->last) {
    int32_t total = 0, loaded = 0;
    QdbFile *first = db->last->next, *file = first;
    do {
      if (!file->ownFEntity) total++;
      file = file->next;
    } while (file != first);
    file = first;
    do {
      if (!file->ownFEntity) {
        if (qdb_Message(file->absoluteName, float(loaded) / float(total))) {
          status = QDB_USER_ABORT;
          break;
        }
        status = qdb_fFileIndex(file);
        if (status) break;
        loaded++;
      }
      file = file->next;
    } while (file != first);
  }
  // A completed walk over a database with Java marks the predefined types the project leaves unused.
  if (!status && (qdbDbLanguage() & QDB_LANG_JAVA)) javaMarkUnused();
  qdb_Message(nullptr, 1.0f);
  qdb_Message(nullptr, -1.0f);
  return status;
}

int dbLoad(QdbDb *db) {
  db->indexBuilt = 1;
  qdb_eIndexClear();
  qdb_eIndexBegin();
  int status = loadPass(db);
  qdb_eIndexEnd();
  return status;
}

// Drops every file record from the file and stores the current version.
int recordsDrop(QdbDb *db) {
  int status = qdb_sDbCompactAll(db->storage);
  if (status) return status;
  qdb_fDbBlocksForget(db);
  return qdb_sDbVersionSet(db->storage, versionOf(db->storage));
}

const char *const statusNames[] = {
    "Okay", "DBAlreadyOpen", "DBBusy", "DBChanged", "DBCorrupt", "DBOldVersion", "DBUnknownVersion",
    "DBUnableCreate", "DBUnableDelete", "DBUnableModify", "DBUnableOpen", "DBUnableWrite", nullptr, nullptr,
    "DrawNoFont", "DrawNoImage", "DrawTooBig", "DrawUnableCreateFile", "DrawUnsupportedFile",
    "LexerFileModified", "LexerFileUnreadable", "LexerUnsupportedLanguage", nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, "ReportUnableCreate", "ReportUnableDelete", "ReportUnableWrite", "UserAbort"};

}  // namespace

// --- set-up ---

void qdb_Init(const char *programPath) {
  zothomeInitArgv(programPath);
  if (initialised) return;
  initialised = true;
  static const QdbEmptyProjectOps ownOperations = {.qdb_lProjectClear = qdb_lProjectClear};
  qdb_EmptyProjectOpsSupply(&ownOperations);
  qdb_ListenerSignal(QDB_EVENT_INIT);
  qdb_Project().BookmarksInit();
  qdb_kInit();
  qdb_mInit();
  qdb_sDebugBind();
}

// --- open and close ---

int qdb_dbOpen(const char *fileName, int buildIndex, int display) {
  QdbHead *head = qdb_dbCurrent();
  if (head->db) return QDB_DB_ALREADY_OPEN;
  qdb_Init(nullptr);
  QdbDb *db = nullptr;
  int status = fileLayerOpen(fileName, &db);
  if (!db) return status;
  head->db = db;
  head->fileName = memString(fileName, "qdb_dbOpen");
  QdbStorage *storage = db->storage;
  if (qdb_sDbIsML(storage))
    qdb_Project().projectRead();
  else
    qdb_Project().qdb_pDbRead();
  qdb_eLanguageInit(display);
  if (buildIndex) {
    int loaded = dbLoad(db);
    if (loaded) {
      qdbDbClose();
      return loaded;
    }
  }
  qdb_ListenerSignal(QDB_EVENT_OPEN);
  return status;
}

int qdbDbOpen(const char *fileName) { return qdb_dbOpen(fileName, 1, 0); }
int qdbDbOpenDisplay(const char *fileName, int display) { return qdb_dbOpen(fileName, 1, display); }
int qdbDbOpenNoIndex(const char *fileName) { return qdb_dbOpen(fileName, 0, 0); }

void qdbDbClose() {
  QdbHead *head = qdb_dbCurrent();
  if (!head->db) return;
  qdb_fDbClose(head->db);
  javaUnusedForget();
  head->db = nullptr;
  memFree(head->fileName, "qdbDbClose");
  head->fileName = nullptr;
  qdb_pDatabaseSet(nullptr, 0, 0);
  qdb_Project().qdb_pDbRead();  // with none open it releases the settings
  qdb_ListenerSignal(QDB_EVENT_CLOSE);
}

int qdbDbCreate(const char *fileName, int languageCode) {
  return qdb_sDbCreate(fileName, qdbVersionLanguage(qdb_LanguageMask(languageCode)), languageCode);
}

int qdbDbCreateML(const char *fileName, uint32_t languageMask, int defaults) {
  // Creating would replace the open database's file under it.
  if (qdb_dbCurrent()->db) return QDB_DB_ALREADY_OPEN;
  int status = qdb_sDbCreateML(fileName, qdbVersionML(), languageMask);
  if (status) return status;
  status = qdbDbOpen(fileName);
  if (status) return status;
  const QdbProjectServices &project = qdb_Project();
  project.projectRead();
  if (!defaults) return QDB_OK;
  project.ProjectDefaults(int(languageMask));
  return project.projectWrite() == 5 ? QDB_DB_UNABLE_WRITE : QDB_OK;
}

int qdbDbProjectDefaultsAdd(uint32_t languageMask) {
  const QdbProjectServices &project = qdb_Project();
  int added = 0;
  if (languageMask & QDB_LANG_ADA) added |= project.adaProjStandardFilesAdd(nullptr);
  if (languageMask & QDB_LANG_JAVA) added |= project.javaProjFindDefaultClasspath();
  if (added && project.projectWrite() == 5) return QDB_DB_UNABLE_WRITE;
  return QDB_OK;
}

// --- updates ---

int qdbDbUpdateBegin() {
  QdbDb *db = qdb_dbCurrent()->db;
  if (!db) return QDB_OK;
  qdb_ListenerSignal(QDB_EVENT_UPDATE_BEGIN);
  int status = qdb_sDbWriteBegin(db->storage);
  if (status) return status;
  qdb_sDbWriteGroup(db->storage);  // the records it writes are published together at its end
  // Before anything is matched against them: the entities take their own kinds back.
  javaUnmarkUnused(db);
  if (!db->updating) db->updateBegan = int64_t(time(nullptr));
  db->updating = 1;
  if (db->indexBuilt) qdb_eIndexBegin();
  // Blocks of records superseded by a killed update; a failure leaves them for the next one.
  qdb_fDbReleaseStale(db);
  return QDB_OK;
}

void qdbDbUpdateEnd() {
  QdbDb *db = qdb_dbCurrent()->db;
  if (!db) return;
  int status = qdb_sDbWriteEnd(db->storage);
  // A nested end only lowers the depth: the update goes on.
  if (!status && !qdb_sDbWriting(db->storage)) {
    db->updating = 0;
    if (db->indexBuilt) {
      loadPass(db);
      qdb_eIndexEnd();
    }
  }
  qdb_ListenerSignal(QDB_EVENT_UPDATE_END);
}

int qdbDbRebuild() {
  QdbDb *db = qdb_dbCurrent()->db;
  if (!db || !db->updating) return QDB_OK;
  return recordsDrop(db);
}

int qdbDbVersionUpdate() {
  QdbDb *db = qdb_dbCurrent()->db;
  if (!db || qdb_sDbVersion(db->storage) == versionOf(db->storage)) return QDB_OK;
  if (!qdb_sDbWriting(db->storage)) return QDB_OK;  // the storage drops nothing while reading
  return recordsDrop(db);
}

// --- codes ---

const char *qdbStatusText(int code) {
  static char unknown[40];
  if (code >= 0 && code < int(sizeof statusNames / sizeof *statusNames) && statusNames[code])
    return statusNames[code];
  snprintf(unknown, sizeof unknown, "Unknown error #%d", code);
  return unknown;
}

uint32_t qdbVersionLanguage(int languageBit) {
  if (!languageBit) languageBit = qdbDbLanguage();
  const QdbLanguage *language = qdbLanguageOfBit(languageBit);
  return language ? language->version : 0x100000;
}

uint32_t qdbVersionML() { return 0x100113; }

uint32_t qdb_VersionCurrent() {
  QdbStorage *storage = currentStorage();
  return storage ? versionOf(storage) : 0;
}

// --- callbacks and handlers ---

void qdbSetMsgCallback(QdbMsgCallback callback) { qdb_dbCurrent()->msgCallback = callback; }

int qdb_Message(const char *text, float fraction) {
  QdbMsgCallback callback = qdb_dbCurrent()->msgCallback;
  return callback ? callback(text, fraction) : 0;
}

void qdbSetAbortCallback(QdbAbortCallback callback) { qdb_dbCurrent()->abortCallback = callback; }

int qdb_AbortCheck() {
  int64_t now = pollClock();
  if (now == lastPoll) return 0;
  lastPoll = now;
  QdbAbortCallback callback = qdb_dbCurrent()->abortCallback;
  if (!callback || !callback()) return 0;
  // Copy: a handler may take itself off the list.
  std::vector<QdbAbortHandler> handlers = abortHandlers;
  for (QdbAbortHandler handler : handlers) handler();
  return 1;
}

void qdb_AbortClockSet(int64_t (*clock)()) { pollClock = clock ? clock : systemClock; }

void qdbAbortHandler(QdbAbortHandler handler, int add) {
  for (auto it = abortHandlers.begin(); it != abortHandlers.end(); ++it) {
    if (*it != handler) continue;
    if (!add) abortHandlers.erase(it);
    return;
  }
  if (add && handler) abortHandlers.push_back(handler);
}

// --- drawing ---

int qdb_DrawStatus(int drawResult) {
  // No font, no image, too big, cannot create, unsupported file: in the order of the statuses.
  return drawResult >= 3 && drawResult <= 7 ? QDB_DRAW_NO_FONT + (drawResult - 3) : QDB_OK;
}

int qdbEntityDraw(const char *view, QdbEntity *entity, const char *options, const char *fileName) {
  return qdb_DrawStatus(qdb_Graph().qgr_FileDraw(view, entity, options, fileName, 0, 0, 0, 1));
}
