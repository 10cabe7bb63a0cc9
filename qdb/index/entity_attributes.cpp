// Entity attributes that ask more than the entity's own fields: its library,
// its declaration places, the project's common directory. They read the
// primary file-entity, as the field accessors do (qdb/index/entity_fields.cpp);
// the relative name is an offset into the long name.
#include "qdb/index/entity_attributes.h"

#include <cstring>
#include <string>

#include "base/file.h"
#include "base/str.h"
#include "base/zothome.h"
#include "qdb/index/c_names.h"
#include "qdb/index/db_state.h"
#include "qdb/index/declaration_lookup.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/store/language.h"
#include "qdb/index/library.h"
#include "qdb/index/services.h"
#include "qdb/store/storage.h"

namespace {

QdbFEntity *primary(const QdbEntity *entity) {
  return entity && entity->fentityCount > 0 ? entity->fentities[0] : nullptr;
}

const char *longOrName(const QdbFEntity *fe) { return fe->longName ? fe->longName : fe->name; }

// The common directory prefix of the project's files for one open database
// and one analysis time. It is forgotten at every open, close and update end,
// so another database analysed in the same second never sees a stale prefix,
// and whenever the libraries change (it leaves out the files of "Standard").
struct RelativeCache {
  bool valid = false;
  uint32_t time = 0;
  int32_t libraries = 0;  // qdb_lProjectGeneration when it was computed
  std::string prefix;
} relative;
bool relativeListening = false;

void relativeListener(int event) {
  if (event == QDB_EVENT_OPEN || event == QDB_EVENT_CLOSE || event == QDB_EVENT_UPDATE_END) qdb_eRelativeNameReset();
}

bool isStandardLibrary(QdbEntity *entity) {
  return strICmp(qdbLibraryName(qdbEntityLibrary(entity)), "Standard") == 0;
}

// The longest directory prefix all files outside "Standard" share, backed
// up one level wherever a file lies directly in it.
std::string commonPrefix(QdbDb *db) {
  QdbEntity **files = nullptr;
  int32_t count = qdb_fList(db, &files);
  const char separator = filSeparator();
  const char *first = nullptr;
  int32_t prefix = 0;
  for (int32_t i = 0; i < count; i++) {
    QdbEntity *file = files[i];
    if (!file || isStandardLibrary(file)) continue;
    const char *name = qdbEntityNameLong(file);
    if (!name) continue;
    if (!first) {
      first = name;
      const char *last = strRChr(first, separator);
      prefix = last ? int32_t(last - first + 1) : 0;
    }
    if (prefix <= 0) break;
    // Byte for byte, as the file system compares names.
    int32_t common = strCommonPrefix(first, name);
    if (common < prefix) prefix = common;
    while (prefix > 0 && first[prefix - 1] != separator) prefix--;
    if (prefix > 0 && !strChr(name + prefix, separator)) {
      const char *up = prefix >= 2 ? strRChrRange(first, first + prefix - 2, separator) : nullptr;
      prefix = up ? int32_t(up - first + 1) : 0;
    }
  }
  return prefix > 0 ? std::string(first, size_t(prefix)) : std::string();
}

bool kindMatches(int32_t kind, const char *filter) { return qdbKindCheck(kind, filter) != 0; }

}  // namespace

// --- accessors ---

const char *qdbEntityNameRelative(QdbEntity *entity) {
  QdbDb *db = qdb_dbCurrent()->db;
  QdbFEntity *fe = primary(entity);
  if (!db || !fe || !qdb_kIsFile(fe->kind)) return nullptr;
  const char *name = longOrName(fe);
  if (!name) return nullptr;
  if (!relativeListening) {
    relativeListening = true;
    qdbListenerAdd(relativeListener);
  }
  uint32_t time = db->storage ? db->storage->parseTime : 0;
  if (!relative.valid || relative.time != time || relative.libraries != qdb_lProjectGeneration()) {
    relative.prefix = commonPrefix(db);
    relative.time = time;
    relative.libraries = qdb_lProjectGeneration();
    relative.valid = true;
  }
  if (qdb_kIsUnknown(fe->kind) || qdb_kIsUnresolved(fe->kind) || isStandardLibrary(entity)) return name;
  // A file the prefix was not computed from (a header outside the project) is
  // given whole; names compare byte for byte, as the file system does.
  const std::string &prefix = relative.prefix;
  return strncmp(name, prefix.c_str(), prefix.size()) == 0 ? name + prefix.size() : name;
}

void qdb_eRelativeNameReset() { relative = RelativeCache{}; }

int qdbEntityIsStandard(QdbEntity *entity) {
  int language = qdbEntityLanguage(entity);
  if (language != QDB_LANG_ADA && language != QDB_LANG_JAVA && language != QDB_LANG_PASCAL) return 0;
  return isStandardLibrary(entity) ? 1 : 0;
}

QdbEntity *qdbEntityContainer(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  if (!fe) return nullptr;
  if (qdbKindLanguage(fe->kind) == QDB_LANG_ADA) {
    using Lookup = int (*)(QdbEntity *, QdbEntity **, int32_t *, int32_t *);
    static const Lookup lookups[] = {adaEntityDeclare,         adaEntitySpec,         adaEntityBody,
                                     adaEntityStub,            adaEntityInstance,     adaEntityInstanceSpec,
                                     adaEntityInstanceBody,    adaEntityPrivate,      adaEntityIncomplete};
    for (Lookup lookup : lookups) {
      QdbEntity *file = nullptr;
      if (lookup(entity, &file, nullptr, nullptr) == 0) return file;
    }
  }
  if (qdb_kIsUnknown(fe->kind) || qdb_kIsUnresolved(fe->kind)) return nullptr;
  return qdb_eEntityFileOf(entity);
}

int qdbEntityIsFunction(QdbEntity *entity) {
  int32_t kind = qdbEntityKind(entity);
  switch (qdbKindLanguage(kind)) {
    case QDB_LANG_ADA: return kindMatches(kind, "ada function ~formal");
    case QDB_LANG_C: return cEntityIsOrdinaryFunction(entity);
    case QDB_LANG_FORTRAN: return kindMatches(kind, "fortran function");
    case QDB_LANG_JAVA: return kindMatches(kind, "java method ~constructor");
    case QDB_LANG_JOVIAL: return kindMatches(kind, "jovial function");
    case QDB_LANG_PASCAL: return kindMatches(kind, "pascal function");
  }
  return 0;
}

// --- other public operations ---

void qdbFileMarkChanged(const char *fileName) {
  QdbDb *db = qdb_dbCurrent()->db;
  if (!fileName || !db || !qdb_fDbIsML(db)) return;
  qdb_Project().AddSource(fileName);  // null when it is a source already
  qdb_Project().TouchSource(fileName);
}

const char *qdbBuild() { return "337"; }

void qdbHomeSet(const char *path) { zothomeSet(path); }

void qdbDbTouch() {
  QdbHead *head = qdb_dbCurrent();
  if (!head->db) return;
  volatile uint8_t sink = 0;
  const uint8_t *bytes = (const uint8_t *)head->entities;
  uint64_t size = uint64_t(head->count) * sizeof(QdbEntity *);
  for (uint64_t at = 0; bytes && at < size; at += 4096) sink = sink + bytes[at];
  (void)sink;
  qdb_fDbTouch(head->db);
}
