// Unique names of Fortran, Jovial and Pascal entities, and the lookup of a
// unique name in the open database. These languages index an entity under
// its bare (lower-cased) name, which many entities share, so the unique name
// carries the long name, the parent and the external name as well, and the
// lookup parses them back to pick the one entity of the ring. The lookup key
// is built by the same rule as the resolve name the index files entities
// under, including the "_" a multi-language database appends to Fortran names.
#include "qdb/store/language.h"
#include "qdb/index/unique_names.h"

#include <string>

#include "base/allocstr.h"
#include "base/str.h"
#include "qdb/index/c_names.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/store/file_record.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/store/storage.h"
#include "qdb/index/file_table.h"

namespace {


Allocstr *ftnBuffer;
Allocstr *jovBuffer;
Allocstr *pasBuffer;

const char *longOrName(const QdbFEntity *fe) { return fe->longName ? fe->longName : fe->name; }

// Appends the text with every "@" doubled, lower-cased when asked.
void appendDoubled(Allocstr *s, const char *text, bool lower = false) {
  for (const char *p = text; p && *p; p++) {
    char c = lower && *p >= 'A' && *p <= 'Z' ? char(*p - 'A' + 'a') : *p;
    allocstrAppendChar(s, c);
    if (c == '@') allocstrAppendChar(s, '@');
  }
}

// The name part and the long part: a file has no name part and keeps the case of its long name.
void appendNames(Allocstr *s, const QdbFEntity *fe, bool lower) {
  bool file = qdb_kIsFile(fe->kind) != 0;
  if (!file) appendDoubled(s, fe->name, lower);
  allocstrAppend(s, "@L");
  appendDoubled(s, longOrName(fe), lower && !file);
}

// "@X" and the external name; doubled like the other parts so that the
// lookup, which undoes the doubling in every part, finds it again.
void appendExternal(Allocstr *s, const QdbFEntity *fe) {
  if (!fe->externalName) return;
  allocstrAppend(s, "@X");
  appendDoubled(s, fe->externalName);
}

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

}  // namespace

const char *ftnEntityNameUnique(QdbFEntity *fentity) {
  if (!fentity) return nullptr;
  Allocstr *s = ftnBuffer = allocstrClear(ftnBuffer);
  appendNames(s, fentity, true);
  if (fentity->parent && qdbKindCheck(fentity->kind, "fortran dummy argument,fortran variable")) {
    allocstrAppend(s, "@P");
    appendDoubled(s, fentity->parent->name);
  }
  appendExternal(s, fentity);
  return allocstrText(s);
}

const char *jovEntityNameUnique(QdbFEntity *fentity) {
  if (!fentity) return nullptr;
  Allocstr *s = jovBuffer = allocstrClear(jovBuffer);
  appendNames(s, fentity, false);
  if (fentity->parent && qdbKindCheck(fentity->kind, "jovial parameter")) {
    allocstrAppend(s, "@P");
    appendDoubled(s, fentity->parent->externalName);
  }
  appendExternal(s, fentity);
  return allocstrText(s);
}

const char *pasEntityNameUnique(QdbFEntity *fentity) {
  if (!fentity) return nullptr;
  Allocstr *s = pasBuffer = allocstrClear(pasBuffer);
  appendNames(s, fentity, true);
  if (fentity->parent && fentity->parent->externalName && qdbKindCheck(fentity->kind, "pascal parameter")) {
    allocstrAppend(s, "@P");
    appendDoubled(s, fentity->parent->externalName);
  }
  appendExternal(s, fentity);
  return allocstrText(s);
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
