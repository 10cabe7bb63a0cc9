// Entity-match rules. When the entity index joins the file-entities of all
// file records, a file-entity whose resolve name is already taken is compared
// with the primary file-entity of each entity of that name until one of these
// rules says they are the same. The rules read only the two file-entities,
// their kinds and, for C, the kinds of their parents and of their files' own
// file-entities; which rule runs, and what becomes of the answer, is the
// index's business.
#include "qdb/index/entity_match.h"

#include "base/str.h"
#include "qdb/store/file_record.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/kinds_c.h"

namespace {

// The C kinds the C rule names.
enum : int32_t {
  kCodeFile = 260,
  kFunctionStatic = 266,
  kHeaderFile = 267,
  kNamespace = 272,
  kObjectGlobalStatic = 274,
  kObjectLocal = 275,
  kUnknownHeaderFile = 328,
  kUnknownFunction = 329,
  kUnknownObject = 334,
  kUnresolvedFunctionStatic = 361,
  kUnresolvedHeaderFile = 362,
  kUnresolvedObjectGlobalStatic = 365,
};

enum : int32_t { kCategoryClass = 1, kCategoryFunction = 3 };

// The kind record of a file-entity, or null when its kind is no entity kind of any language.
const QdbKind *entityKind(const QdbFEntity *fe) {
  const QdbKind *kind = qdb_kFind(fe->kind);
  return kind && kind->type == QDB_KIND_ENTITY ? kind : nullptr;
}

const char *longName(const QdbFEntity *fe) { return fe->longName ? fe->longName : fe->name; }

// Texts compare with null equal to null and unequal to any text.
bool same(const char *a, const char *b) { return strCmp(a, b) == 0; }
bool sameNoCase(const char *a, const char *b) { return strICmp(a, b) == 0; }

// The file-entity of the file entity of fe's record: the record's first.
const QdbFEntity *ownFEntity(const QdbFEntity *fe) {
  const QdbFile *file = fe->file;
  if (!file) return nullptr;
  if (file->ownFEntity) return file->ownFEntity;
  return file->fentities && file->entityCount > 0 ? file->fentities : nullptr;
}

bool inHeaderFile(const QdbFEntity *fe) {
  const QdbFEntity *own = ownFEntity(fe);
  return own && own->kind == kHeaderFile;
}

bool parentIsHeaderFile(const QdbFEntity *fe) { return fe->parent && fe->parent->kind == kHeaderFile; }

bool externalIsLocalName(const QdbFEntity *fe) { return fe->externalName && fe->externalName[0] == '#'; }

// Both kinds fall under the same one of the C predicates that keep resolved
// entities of one name together.
bool sameResolvedClass(int32_t a, int32_t b) {
  int (*const predicates[])(int32_t) = {cKindIsProjectMacro, cKindIsNonProjectMacro, cKindIsNonMemberTypedef,
                                        cKindIsAsmSection, cKindIsHeaderFile};
  for (auto predicate : predicates)
    if (predicate(a) && predicate(b)) return true;
  return false;
}

bool isHeaderNotSeen(int32_t kind) { return kind == kUnknownHeaderFile || kind == kUnresolvedHeaderFile; }

// One kind at least is unresolved: unknown and unresolved file-entities join
// by external name, and whichever side is resolved leads.
int cMatchUnresolved(QdbFEntity *n, const QdbKind *kn, QdbFEntity *e, const QdbKind *ke) {
  const char *xn = n->externalName, *xe = e->externalName;
  if (qdb_kRecordIsUnknown(kn)) return !xn || same(xn, xe) ? 2 : 0;
  if (qdb_kRecordIsUnknown(ke)) return !xe || same(xn, xe) ? 1 : 0;
  if (qdb_kRecordIsUnresolved(kn)) return same(xn, xe) || (!xe && !qdb_kRecordIsUnresolved(ke)) ? 2 : 0;
  return same(xn, xe) || !xn ? 1 : 0;
}

// A source file that some file includes is a header.
void headerFromInclude(QdbFEntity *n, QdbFEntity *e) {
  if (n->kind == kCodeFile && isHeaderNotSeen(e->kind))
    n->kind = kHeaderFile;
  else if (e->kind == kCodeFile && isHeaderNotSeen(n->kind))
    e->kind = kHeaderFile;
}

// Ada, Fortran, Java, Jovial and Pascal: global file-entities of one long name
// join by external name, both without regard to case.
int commonMatch(const QdbFEntity *n, const QdbFEntity *e, bool sameCategory) {
  if (!n || !e) return 0;
  const QdbKind *kn = entityKind(n), *ke = entityKind(e);
  if (!kn || !ke) return 0;
  if (!n->externalName || !e->externalName || !qdb_kRecordIsGlobal(kn) || !qdb_kRecordIsGlobal(ke) ||
      !sameNoCase(longName(n), longName(e)))
    return 0;
  if (sameCategory && qdb_kRecordCategory(kn) != qdb_kRecordCategory(ke)) return 0;
  bool externalEqual = sameNoCase(n->externalName, e->externalName);
  if (qdb_kRecordIsUnknown(kn)) return externalEqual ? 2 : 0;
  if (!externalEqual) return 0;
  return qdb_kRecordIsUnresolved(kn) ? 2 : 1;
}

}  // namespace

int cEntityMatch(QdbFEntity *n, QdbFEntity *e) {
  if (!n || !e) return 0;
  const QdbKind *kn = entityKind(n), *ke = entityKind(e);
  if (!kn || !ke) return 0;
  const int32_t a = n->kind, b = e->kind;

  // "#" names are local to their file.
  if ((externalIsLocalName(n) || externalIsLocalName(e)) && n->file != e->file) return 0;

  if (a == kFunctionStatic && b == kUnresolvedFunctionStatic) return 1;
  if (b == kFunctionStatic && a == kUnresolvedFunctionStatic) return 2;

  if (a == kFunctionStatic && b == kUnknownFunction && inHeaderFile(e)) return 1;
  if (b == kFunctionStatic && a == kUnknownFunction && inHeaderFile(n)) return 2;

  if (a == kObjectGlobalStatic && b == kUnresolvedObjectGlobalStatic && parentIsHeaderFile(n)) return 1;
  if (b == kObjectGlobalStatic && a == kUnresolvedObjectGlobalStatic && parentIsHeaderFile(e)) return 2;

  if (a == kUnknownObject && qdb_kRecordCategory(ke) == kCategoryFunction && !qdb_kRecordIsUnresolved(ke)) return 2;
  if (b == kUnknownObject && qdb_kRecordCategory(kn) == kCategoryFunction && !qdb_kRecordIsUnresolved(kn)) return 1;

  if (a == kObjectLocal && b == kObjectLocal && n->parent == e->parent) return 0;

  if (!qdb_kRecordIsGlobal(kn) || !qdb_kRecordIsGlobal(ke)) return 0;
  const int32_t category = qdb_kRecordCategory(kn);
  if (category != qdb_kRecordCategory(ke)) return 0;
  if (!qdb_kRecordIsMember(kn) != !qdb_kRecordIsMember(ke) && category != kCategoryClass) return 0;

  if (!same(longName(n), longName(e))) return 0;
  if (cKindIsNonMemberTypedef(a) && cKindIsNonMemberTypedef(b) && !same(n->typeText, e->typeText)) return 0;
  if (a == kNamespace && b == kNamespace) return 2;

  // Two resolved functions or objects of one name in two files stay two entities.
  if (!qdb_kRecordIsUnresolved(kn) && !qdb_kRecordIsUnresolved(ke)) return sameResolvedClass(a, b) ? 2 : 0;

  int answer = cMatchUnresolved(n, kn, e, ke);
  if (answer) headerFromInclude(n, e);
  return answer;
}

int adaEntityMatch(QdbFEntity *n, QdbFEntity *e) { return commonMatch(n, e, false); }
int ftnEntityMatch(QdbFEntity *n, QdbFEntity *e) { return commonMatch(n, e, false); }
int javaEntityMatch(QdbFEntity *n, QdbFEntity *e) { return commonMatch(n, e, true); }
int jovEntityMatch(QdbFEntity *n, QdbFEntity *e) { return commonMatch(n, e, false); }
int pasEntityMatch(QdbFEntity *n, QdbFEntity *e) { return commonMatch(n, e, false); }

int qdb_eKindIsLinkable(int32_t kind) {
  switch (qdbKindLanguage(kind)) {
    case QDB_LANG_ADA:
      return qdb_kIsEntity(kind) && qdb_kIsExternal(kind) ? 1 : 0;
    case QDB_LANG_C:
      return cKindIsNonStaticFunction(kind) || cKindIsNonStaticGlobalObject(kind) ? 1 : 0;
    case QDB_LANG_FORTRAN: {
      // Parsed once per process; the registry keeps the list to its end.
      static QdbKindList *const fortranLinkable = qdbKindParse("fortran subroutine,fortran function");
      return fortranLinkable && qdbKindListMember(kind, fortranLinkable) ? 1 : 0;
    }
    default:
      return 0;
  }
}

int qdb_eEntityMatchML(QdbFEntity *a, QdbFEntity *b) {
  if (!a || !b || !qdb_eKindIsLinkable(a->kind) || !qdb_eKindIsLinkable(b->kind)) return 0;
  if (qdb_kIsUnknown(b->kind)) return 1;
  if (qdb_kIsUnknown(a->kind)) return 2;
  if (qdb_kIsUnresolved(b->kind)) return 1;
  if (qdb_kIsUnresolved(a->kind)) return 2;
  return 0;
}
