// The queries of the open database read the process's head; listeners are called in the order
// they were added, each event as the main road signals it.
#include "qdb/index/db_state.h"

#include <cstddef>
#include <vector>

#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/store/language.h"
#include "qdb/store/storage.h"

namespace {

std::vector<QdbListener> listeners;

QdbStorage *currentStorage() {
  QdbDb *db = qdb_dbCurrent()->db;
  return db ? db->storage : nullptr;
}

}  // namespace

// --- queries ---

QdbDb *qdbDbCurrent() { return qdb_dbCurrent()->db; }
int qdbDbIsOpen() { return qdb_dbCurrent()->db != nullptr; }
int qdbDbIsUpdating() { return qdb_fDbUpdating(qdb_dbCurrent()->db); }
int qdbDbReadOnly() { return qdb_sDbReadOnly(currentStorage()); }
const char *qdbDbName() { return qdb_sDbFileName(currentStorage()); }
int qdbDbLanguageCode() { return qdb_sDbLanguage(currentStorage()); }

int qdbDbLanguage() {
  QdbStorage *storage = currentStorage();
  if (!storage) return 0;
  if (qdb_sDbIsML(storage)) return int(qdb_sDbLanguageFlags(storage));
  return qdb_LanguageMask(qdb_sDbLanguage(storage));
}

int qdbDbLanguageSingle() {
  int bits = qdbDbLanguage() & QDB_LANG_ALL;
  return qdbLanguageOfBit(bits) ? bits : 0;
}

int qdbDbIsML() { return qdb_sDbIsML(currentStorage()); }

int qdbDbCaseSensitive() {
  return qdbLanguageNoCase(qdbDbLanguage()) ? 0 : 1;
}

uint32_t qdbDbVersion() { return qdb_sDbVersion(currentStorage()); }
uint32_t qdbDbParsetime() { return qdb_sDbParsetime(currentStorage()); }

// --- listeners ---

void qdbListenerAdd(QdbListener listener) {
  if (listener) listeners.push_back(listener);
}

void qdb_ListenerSignal(int event) {
  // By index: a listener may register another one.
  for (size_t i = 0; i < listeners.size(); i++) listeners[i](event);
}
