// Entity attributes. Every accessor reads the primary file-entity, the one
// the entity index put first, so an entity shows the names, kind and parent
// of the file that defines it rather than of a file that only mentions it.
// Texts are handed out as stored: the display case was applied when the
// record was read, and the relative name is an offset into the long name.
#include "qdb/index/entity_attributes.h"

#include <cstring>
#include <string>

#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/zothome.h"
#include "qdb/index/c_names.h"
#include "qdb/index/db.h"
#include "qdb/index/declaration_lookup.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/store/language.h"
#include "qdb/index/library.h"
#include "qdb/index/record.h"
#include "qdb/index/services.h"
#include "qdb/store/storage.h"

namespace {


QdbFEntity *primary(const QdbEntity *entity) {
  return entity && entity->fentityCount > 0 ? entity->fentities[0] : nullptr;
}

const char *longOrName(const QdbFEntity *fe) { return fe->longName ? fe->longName : fe->name; }

// Free-text field codes by number: a letter, and a digit for the attribute fields.
struct FieldCode {
  char letter;
  char digit;
};
const FieldCode fieldCodes[] = {
    {'A', 0}, {'i', 0}, {'I', 0}, {'P', 0}, {'R', 0}, {'T', 0},  // 1..6
    {'a', '1'}, {'a', '2'}, {'a', '3'}, {'a', '4'}, {'a', '5'}, {'a', '6'}, {'a', '7'},  // 7..13
};

char *freetextResult;  // qdbEntityFreetext's reused result

// Whether the field code starts at p, which points just after a single "@".
bool codeAt(const char *p, FieldCode code) {
  if (p[0] != code.letter) return false;
  return !code.digit || p[1] == code.digit;
}

// The last two dot-separated parts of a long name; a text pointer into it.
const char *lastTwoParts(const char *longName) {
  const char *last = strRChr(longName, '.');
  if (!last) return longName;
  if (last == longName) return last + 1;  // the only "." is the first character
  const char *before = strRChrRange(longName, last - 1, '.');
  return before ? before + 1 : longName;
}

// The common directory prefix of the project's files for one open database
// and one analysis time. It is forgotten at every open, close and update end,
// so another database analysed in the same second never sees a stale prefix.
struct RelativeCache {
  bool valid = false;
  uint32_t time = 0;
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

int32_t qdbEntityKind(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  return fe ? fe->kind : 0;
}

int qdbEntityLanguage(QdbEntity *entity) { return qdbKindLanguage(qdbEntityKind(entity)); }

const char *qdbEntityName(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  if (!fe) return nullptr;
  if (qdbKindLanguage(fe->kind) == QDB_LANG_JAVA) return qdb_eJavaDisplayName(entity);
  return fe->name;
}

const char *qdb_eJavaDisplayName(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  if (!fe) return nullptr;
  if (kindMatches(fe->kind, "java parameter,java local variable,java file")) return fe->name;
  return lastTwoParts(longOrName(fe));
}

const char *qdbEntityNameSimple(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  return fe ? fe->name : nullptr;
}

const char *qdbEntityNameLong(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  return fe ? longOrName(fe) : nullptr;
}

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
  if (!relative.valid || relative.time != time) {
    relative.prefix = commonPrefix(db);
    relative.time = time;
    relative.valid = true;
  }
  if (qdb_kIsUnknown(fe->kind) || qdb_kIsUnresolved(fe->kind) || isStandardLibrary(entity)) return name;
  // A file the prefix was not computed from (a header outside the project) is
  // given whole; names compare byte for byte, as the file system does.
  const std::string &prefix = relative.prefix;
  return strncmp(name, prefix.c_str(), prefix.size()) == 0 ? name + prefix.size() : name;
}

void qdb_eRelativeNameReset() { relative = RelativeCache{}; }

const char *qdbEntityExtname(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  return fe ? fe->externalName : nullptr;
}

const char *qdbEntityType(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  return fe ? fe->typeText : nullptr;
}

const char *qdbEntityValue(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  if (!fe) return nullptr;
  if (kindMatches(fe->kind, "c macro")) return fe->typeText;
  return qdbEntityFreetext(entity, 2);
}

const char *qdbEntityFreetext(QdbEntity *entity, int number) {
  if (!entity) return nullptr;
  const char *text = nullptr;
  for (int32_t i = 0; i < entity->fentityCount && !text; i++) text = entity->fentities[i]->freetext;
  if (!text) return nullptr;
  if (number < 1 || number > int(sizeof fieldCodes / sizeof fieldCodes[0])) return nullptr;
  FieldCode code = fieldCodes[number - 1];
  memFree(freetextResult, "qdbEntityFreetext");
  freetextResult = nullptr;
  const char *p = text;
  while (*p) {
    if (p[0] == '@' && p[1] == '@') {
      p += 2;
      continue;
    }
    if (p[0] == '@' && codeAt(p + 1, code)) {
      const char *value = p + 2 + (code.digit ? 1 : 0);
      const char *end = value;
      while (*end && !(end[0] == '@' && end[1] != '@')) end += end[0] == '@' ? 2 : 1;
      freetextResult = memStringN(value, uint32_t(end - value), "qdbEntityFreetext");
      return freetextResult;
    }
    p++;
  }
  return nullptr;
}

QdbEntity *qdbEntityParent(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  return fe && fe->parent ? fe->parent->entity : nullptr;
}

int qdbEntityIsStandard(QdbEntity *entity) {
  int language = qdbEntityLanguage(entity);
  if (language != QDB_LANG_ADA && language != QDB_LANG_JAVA && language != QDB_LANG_PASCAL) return 0;
  return isStandardLibrary(entity) ? 1 : 0;
}

int qdbEntityIsFile(QdbEntity *entity) { return qdb_kIsFile(qdbEntityKind(entity)) ? 1 : 0; }

int qdbEntityKindCheck(QdbEntity *entity, const char *filter) {
  return entity ? qdbKindCheck(qdbEntityKind(entity), filter) : 0;
}

int qdbEntityFileFlag(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  return fe ? qdb_fFileAlternate(fe->file) : 0;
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

// --- internal ---

QdbEntity *qdb_eEntityFileOf(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  if (!fe || !fe->file) return nullptr;
  if (QdbEntity *own = qdb_fFileEntity(fe->file)) return own;
  return fe->file->fentities && fe->file->entityCount > 0 ? fe->file->fentities[0].entity : nullptr;
}

uint32_t qdb_eEntityRefFlags(QdbEntity *entity) {
  if (!entity || entity->fentityCount < 1) return 0;
  // Relation flags mean different relations in different languages' kinds.
  int language = qdb_LanguageMask(qdb_fFileLanguage(entity->fentities[0]->file));
  uint32_t flags = 0;
  for (int32_t i = 0; i < entity->fentityCount; i++) {
    QdbFEntity *fe = entity->fentities[i];
    if (qdb_LanguageMask(qdb_fFileLanguage(fe->file)) != language) return 0xffffffffu;
    flags |= fe->refFlags;
  }
  return flags;
}

double qdb_eEntityMetricValue(QdbEntity *entity, QdbMetric *metric) {
  if (!entity || !metric) return 0;
  double sum = 0;
  for (int32_t i = 0; i < entity->fentityCount; i++) {
    int32_t value = 0;
    if (qdb_rReadMetric(entity->fentities[i], metric, &value) == 0) sum += value;
  }
  return sum;
}

void qdb_eEntityKindSet(QdbEntity *entity, int32_t kind) {
  if (QdbFEntity *fe = primary(entity)) qdb_fFEntityKindSet(fe, kind);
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
