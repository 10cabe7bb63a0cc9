// Entity names built from one file-entity. The entity index files every
// file-entity under its resolve name, and scripts find an entity again by its
// unique name, so both texts must come out the same in every run: they depend
// only on the file-entity's own fields, its parent chain and its record. The
// display case is applied once, as records are read, so that every later
// query shows the re-cased names without converting again.
#include "qdb/index/entity_names.h"

#include <cstddef>
#include <cstring>

#include "base/allocstr.h"
#include "base/md5.h"
#include "base/mem.h"
#include "base/str.h"
#include "qdb/index/index_records.h"
#include "qdb/store/file_record.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/kinds_c.h"
#include "qdb/store/language.h"
#include "qdb/index/services.h"

namespace {

// Texts of this many characters or more are hashed.
constexpr int32_t cHashFrom = 18;

int cHashOn = 1;
Allocstr *cTextBuffer;      // cEntityNameUniqueText
char cHashBuffer[18];       // its hashed form
Allocstr *cUniqueBuffer;    // cEntityNameUnique
char *adaBuffer;            // adaEntityResolvename
char *javaBuffer;           // javaEntityResolvename
Allocstr *ftnBuffer;        // ftnEntityNameUnique
Allocstr *jovBuffer;        // jovEntityNameUnique
Allocstr *pasBuffer;        // pasEntityNameUnique

const char *longOrName(const QdbFEntity *fe) { return fe->longName ? fe->longName : fe->name; }

// The link name the record stores for the file-entity, or null.
const char *linkName(const QdbFEntity *fe) {
  const QdbFile *file = fe->file;
  if (!file || !file->linkNames || !file->fentities) return nullptr;
  std::ptrdiff_t index = fe - file->fentities;
  if (index < 0 || index >= file->entityCount) return nullptr;
  return file->linkNames[index];
}

const char *cCategoryMark(int32_t kind) {
  switch (qdbKindCategory(kind)) {
    case 1: return "@T";   // class, struct or union
    case 2: return "@F";   // file
    case 3: return "@X";   // function
    case 5: return "@M";   // macro
    case 6: return "@N";   // namespace
    case 7: return "@O";   // object
    case 10: return "@T";  // type
  }
  return nullptr;  // assembly labels, sections and symbols
}

bool cIsPlain(const QdbFEntity *fe) {
  return !fe->externalName && (cKindIsNonStaticFunction(fe->kind) || cKindIsNonStaticGlobalObject(fe->kind));
}

// Locals, parameters, static non-functions, unnamed entities and members
// without a qualified name are told apart by their parent.
bool cNeedsParent(const QdbFEntity *fe) {
  int32_t k = fe->kind;
  if (cKindIsLocal(k) || cKindIsParameter(k) || cKindIsStaticNonFunction(k) || cKindIsUnnamed(k)) return true;
  return cKindIsMember(k) && strCmp(fe->name, longOrName(fe)) == 0;
}

// The unique-name text of fe: a stored text for file and external kinds, else
// the text built in *buffer (made or cleared here) or its hashed form in hashed.
const char *cUniqueText(const QdbFEntity *fe, Allocstr **buffer, char hashed[18]) {
  if (qdb_kIsFile(fe->kind)) return longOrName(fe);
  if (qdb_kIsExternal(fe->kind)) return linkName(fe);

  Allocstr *s = *buffer = allocstrClear(*buffer);
  allocstrAppend(s, longOrName(fe));
  if (fe->externalName) {
    allocstrAppend(s, "@E");
    allocstrAppend(s, fe->externalName);
  }
  bool plain = cIsPlain(fe);
  if (!plain) allocstrAppend(s, cCategoryMark(fe->kind));
  if (fe->parent && cNeedsParent(fe)) {
    Allocstr *parentBuffer = nullptr;
    char parentHashed[18];
    allocstrAppend(s, "@P");
    allocstrAppend(s, cUniqueText(fe->parent, &parentBuffer, parentHashed));
    allocstrDelete(parentBuffer);
  }
  // Marked even without a type text: a macro defined empty has none.
  if (cKindIsTypedef(fe->kind) || cKindIsNonProjectMacro(fe->kind)) {
    allocstrAppend(s, "@Y");
    allocstrAppend(s, fe->typeText);
  }
  if (cHashOn && !plain && allocstrLength(s) >= cHashFrom) {
    hashed[0] = '#';
    md5Hex16(allocstrText(s), allocstrLength(s), hashed + 1);
    return hashed;
  }
  return allocstrText(s);
}

// The Ada and Java rule: file kinds by name, external kinds by link name,
// else long name or name with "@" and the external name.
const char *resolvename(QdbFEntity *fe, char **buffer, bool lower, const char *operation) {
  if (!fe) return nullptr;
  if (qdb_kIsFile(fe->kind)) return longOrName(fe);
  if (qdb_kIsExternal(fe->kind)) return linkName(fe);
  const char *name = longOrName(fe);
  size_t nameLength = name ? strlen(name) : 0;
  size_t length = nameLength + (fe->externalName ? 1 + strlen(fe->externalName) : 0);
  char *text = (char *)memRealloc(*buffer, (uint32_t)(length + 1), operation);
  *buffer = text;
  if (nameLength) memcpy(text, name, nameLength);
  text[nameLength] = 0;
  if (fe->externalName) {
    text[nameLength] = '@';
    strcpy(text + nameLength + 1, fe->externalName);
  }
  return lower ? strLower(text) : text;
}

// Fortran, Jovial and Pascal unique names: "@" inside a part is doubled, so
// that the lookup (qdb/index/unique_names.h) can split the parts again.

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

}  // namespace

const char *qdb_fFEntityLinkname(QdbFEntity *fentity) { return fentity ? linkName(fentity) : nullptr; }

const char *cEntityNameUniqueText(QdbFEntity *fentity) {
  if (!fentity) return nullptr;
  return cUniqueText(fentity, &cTextBuffer, cHashBuffer);
}

const char *cEntityNameUnique(QdbFEntity *fentity) {
  const char *text = cEntityNameUniqueText(fentity);
  if (!text) return nullptr;
  cUniqueBuffer = allocstrClear(cUniqueBuffer);
  allocstrAppend(cUniqueBuffer, text);
  // Global functions of one name in several files are told apart by their file.
  if (cKindIsGlobalFunction(fentity->kind) && fentity->file && fentity->file->absoluteName) {
    allocstrAppend(cUniqueBuffer, "@file=");
    allocstrAppend(cUniqueBuffer, fentity->file->absoluteName);
  }
  return allocstrText(cUniqueBuffer);
}

void cEntityNameUniqueHash(int on) { cHashOn = on ? 1 : 0; }

const char *adaEntityResolvename(QdbFEntity *fentity) {
  return resolvename(fentity, &adaBuffer, true, "adaEntityResolvename");
}

const char *javaEntityResolvename(QdbFEntity *fentity) {
  return resolvename(fentity, &javaBuffer, false, "javaEntityResolvename");
}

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

const char *qdb_eFEntityNameUnique(QdbFEntity *fentity) {
  if (!fentity) return nullptr;
  switch (qdbKindLanguage(fentity->kind)) {
    case QDB_LANG_ADA: return adaEntityResolvename(fentity);
    case QDB_LANG_C: return cEntityNameUnique(fentity);
    case QDB_LANG_JAVA: return javaEntityResolvename(fentity);
    case QDB_LANG_FORTRAN: return ftnEntityNameUnique(fentity);
    case QDB_LANG_JOVIAL: return jovEntityNameUnique(fentity);
    case QDB_LANG_PASCAL: return pasEntityNameUnique(fentity);
  }
  return nullptr;
}

const char *qdbEntityNameUnique(QdbEntity *entity) {
  if (!entity || !qdb_dbCurrent()->db || entity->fentityCount < 1) return nullptr;
  return qdb_eFEntityNameUnique(entity->fentities[0]);
}

int qdb_eDisplayStyleOfSetting(int language, int value) {
  switch (language) {
    case QDB_LANG_ADA:  // 0 Original .. 4 Mixed; anything else is Original
      return value >= 0 && value <= 4 ? value + 1 : QDB_CASE_ORIGINAL;
    case QDB_LANG_FORTRAN:
    case QDB_LANG_JOVIAL:
    case QDB_LANG_PASCAL:  // 1 Original .. 4 First; any other number is Mixed
      return value >= 1 && value <= 4 ? value : QDB_CASE_MIXED;
  }
  return 0;
}

int qdb_eDisplayStyle(int language, int style) {
  if (!qdb_eDisplayCaseLanguage(language)) return 0;
  if (style) return style;
  int value = 0;
  const QdbProjectServices &project = qdb_Project();
  switch (language) {
    case QDB_LANG_ADA: project.adaProjGetDisplayCase(&value); break;
    case QDB_LANG_FORTRAN: project.ftnProjGetDisplayCase(&value); break;
    case QDB_LANG_JOVIAL: project.jovProjGetName(&value); break;
    case QDB_LANG_PASCAL: project.pasProjGetName(&value); break;
  }
  return qdb_eDisplayStyleOfSetting(language, value);
}
