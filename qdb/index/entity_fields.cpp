// Entity fields. Every accessor reads the primary file-entity, the one the
// entity index put first, so an entity shows the names, kind and parent of
// the file that defines it rather than of a file that only mentions it.
// Texts are handed out as stored: the display case was applied when the
// record was read.
#include "qdb/index/entity_fields.h"

#include "base/mem.h"
#include "base/str.h"
#include "qdb/index/entity.h"
#include "qdb/index/file_table.h"
#include "qdb/index/record.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/store/file_record.h"
#include "qdb/store/language.h"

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

int qdbEntityIsFile(QdbEntity *entity) { return qdb_kIsFile(qdbEntityKind(entity)) ? 1 : 0; }

int qdbEntityKindCheck(QdbEntity *entity, const char *filter) {
  return entity ? qdbKindCheck(qdbEntityKind(entity), filter) : 0;
}

int qdbEntityFileFlag(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  return fe ? qdb_fFileAlternate(fe->file) : 0;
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
