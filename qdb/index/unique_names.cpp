// The lookup of a unique name in the open database (the names are built in
// qdb/index/entity_names.cpp). Ada and Java file an entity under its unique
// name, C under its unique-name text, which "@file=" follows for global
// functions. Fortran, Jovial and Pascal index an entity under its bare
// (lower-cased) name, which many entities share, so their unique name carries
// the long name, the parent and the external name as well, and the lookup
// parses them back to pick the one entity of the ring. The lookup key is built
// by the same rule as the resolve name the index files entities under,
// including the "_" a multi-language database appends to Fortran names.
#include "qdb/index/unique_names.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "base/list.h"
#include "base/str.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_fields.h"
#include "qdb/store/file_record.h"
#include "qdb/store/head.h"
#include "qdb/store/language.h"
#include "qdb/store/storage.h"

namespace {

// The parts of a unique name; a part that was not given is null.
struct Parts {
  std::string name, longName, parent, external;
  bool hasName = false, hasLong = false, hasParent = false, hasExternal = false;
};

// Reads one part up to the next single "@" (or the end), undoing "@@"; p is left on that "@".
std::string readPart(const char *&p) {
  std::string part;
  while (*p) {
    if (p[0] == '@') {
      if (p[1] != '@') break;
      p++;
    }
    part += *p++;
  }
  return part;
}

Parts parse(const char *text) {
  Parts parts;
  const char *p = text;
  parts.name = readPart(p);
  parts.hasName = !parts.name.empty();
  if (p[0] == '@' && p[1] == 'L') {
    p += 2;
    parts.longName = readPart(p);
    parts.hasLong = true;
  }
  if (p[0] == '@' && p[1] == 'P') {
    p += 2;
    parts.parent = readPart(p);
    parts.hasParent = true;
  }
  if (p[0] == '@' && p[1] == 'X') {
    p += 2;
    parts.external = readPart(p);
    parts.hasExternal = true;
  }
  return parts;
}

// Texts compare without case; a missing text counts as empty.
bool sameNoCase(const char *a, const char *b) { return strICmp(a ? a : "", b ? b : "") == 0; }

bool dbIsML() {
  QdbDb *db = qdb_dbCurrent()->db;
  return db && db->storage && qdb_sDbIsML(db->storage);
}

// The key the entity index files the entity under, by the resolve-name rule of the language.
std::string resolveKey(const Parts &parts, int language) {
  if (!parts.hasName) return parts.longName;  // a file: its long name
  std::string key = parts.name;
  if (language == QDB_LANG_FORTRAN || language == QDB_LANG_PASCAL)
    for (char &c : key) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  if (language == QDB_LANG_FORTRAN && dbIsML()) key += '_';
  return key;
}

QdbEntity *lookupByUnique(const char *text, int language) {
  if (!text) return nullptr;
  Parts parts = parse(text);
  QdbEntity *ring = qdb_etTableFind(resolveKey(parts, language).c_str());
  if (!ring) return nullptr;
  QdbEntity *entity = ring;
  do {
    bool match = sameNoCase(qdbEntityNameLong(entity), parts.longName.c_str());
    if (match && parts.hasParent) {
      QdbEntity *parent = qdbEntityParent(entity);
      const char *parentText = language == QDB_LANG_FORTRAN ? qdbEntityName(parent) : qdbEntityExtname(parent);
      match = sameNoCase(parentText, parts.parent.c_str());
    }
    if (match) {
      const char *external = qdbEntityExtname(entity);
      match = parts.hasExternal ? external && sameNoCase(external, parts.external.c_str()) : !external;
    }
    if (match) return entity;
    entity = entity->ringNext;
  } while (entity != ring);
  return nullptr;
}

QdbFEntity *primary(QdbEntity *entity) { return entity && entity->fentityCount > 0 ? entity->fentities[0] : nullptr; }

const char *absoluteNameOf(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  return fe && fe->file ? fe->file->absoluteName : nullptr;
}

}  // namespace

QdbEntity *cEntityLookupUnique(const char *text) {
  if (!text) return nullptr;
  const char *at = strStr(text, "@file=");
  std::string key = at ? std::string(text, at) : std::string(text);
  QdbEntity *ring = qdb_etTableFind(key.c_str());
  if (!ring || !at) return ring;
  const char *fileName = at + 6;
  // File names compare byte for byte; without case only when no file matches so.
  for (int exact = 1; exact >= 0; exact--) {
    QdbEntity *entity = ring;
    do {
      const char *name = absoluteNameOf(entity);
      if (name && (exact ? strCmp(name, fileName) : strICmp(name, fileName)) == 0) return entity;
      entity = entity->ringNext;
    } while (entity != ring);
  }
  return nullptr;
}

QdbEntity *ftnEntityLookupByUnique(const char *text) { return lookupByUnique(text, QDB_LANG_FORTRAN); }
QdbEntity *jovEntityLookupByUnique(const char *text) { return lookupByUnique(text, QDB_LANG_JOVIAL); }
QdbEntity *pasEntityLookupByUnique(const char *text) { return lookupByUnique(text, QDB_LANG_PASCAL); }

QdbEntity *qdbLookupUniquename(const char *text) {
  if (!text || !qdb_dbCurrent()->db) return nullptr;
  switch (qdb_eDbLanguageBits()) {
    case QDB_LANG_ADA:
    case QDB_LANG_JAVA: return qdb_etTableFind(text);
    case QDB_LANG_C: return cEntityLookupUnique(text);
    case QDB_LANG_FORTRAN: return ftnEntityLookupByUnique(text);
    case QDB_LANG_JOVIAL: return jovEntityLookupByUnique(text);
    case QDB_LANG_PASCAL: return pasEntityLookupByUnique(text);
  }
  return nullptr;  // several languages
}

int32_t qdb_eOverloads(QdbEntity *entity, QdbEntity ***array) {
  static std::vector<QdbEntity *> result;
  result.clear();
  *array = nullptr;
  LsList *list = qdb_eOverloadList(entity);
  if (!list) return 0;
  std::unordered_set<QdbEntity *> taken;
  std::vector<const char *> uniques;
  for (LsElement *el = list->first; el; el = el->next) uniques.push_back((const char *)el->datum);
  for (const char *unique : uniques) {
    QdbEntity *found = qdbLookupUniquename(unique);
    if (!found) continue;
    QdbEntity *member = found;
    do {
      if (member != entity && taken.insert(member).second) result.push_back(member);
      member = member->ringNext;
    } while (member != found);
  }
  result.push_back(nullptr);
  *array = result.data();
  return int32_t(result.size() - 1);
}
