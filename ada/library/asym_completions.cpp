// Completion lookups and redeclaration checks: which earlier declaration of the same scope a body,
// an accept statement, a full constant or a full type completes, a second body for one spec, and a
// name already used by something that cannot be overloaded. Each searches one scope (and, for
// bodies, the unit declaration joined to it), never enclosing scopes, use clauses or libraries.
#include <cstring>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/library/asym_internal.h"

namespace {


int16_t originOf(AcDeclEntity *d) {
  int16_t o = 0;
  alDeclOrigin(asymAl(), d, &o);
  return o;
}

// The reference points at the handle held by the list element, so a result has to be copied into
// *out before the list is destroyed.
const ASYMHandle &at(LsElement *e) { return *static_cast<const ASYMHandle *>(e->datum); }

// The matches of name in context's scope and, when withSpec, in the unit declaration joined to it.
int searchSet(ASYMHandle context, const char *name, bool withSpec, bool tolerant, LsList **list) {
  *list = asym_HandleListNew();
  // The list already exists at this point, so callers destroy it even when a code comes back. With
  // tolerant set, a failed lookup here still lets the joined declaration be searched, but a
  // failure there is always returned.
  const int code = asymLookupInScope(context, name, ASYMHandle{}, list);
  if (code && !tolerant) return code;
  if (!withSpec) return 0;
  ASYMHandle spec{};
  if (int c = asymJoinedSpec(context, 0, &spec)) return c;
  if (asymHandleIsNull(spec)) return 0;
  return asymLookupInScope(spec, name, ASYMHandle{}, list);
}

// The tests that let judgeSpec serve four kinds of unit. A match is tried against accepted, then
// isBody, then ignored, and the first that holds settles it; a match that passes none of them is a
// name clash.
struct SpecRule {
  bool (*bodyContext)(ASYMHandle);
  bool (*accepted)(ASYMHandle);
  bool (*gives110)(ASYMHandle);  // null: no match gives it
  bool (*isBody)(ASYMHandle);    // bodies that give nothing else
  // Null when nothing is to be passed over, so that any match neither accepted nor a body is a
  // clash.
  bool (*ignored)(ASYMHandle);
};

bool joinedToSpec(ASYMHandle h) {
  ASYMHandle spec{};
  asymJoinedSpec(h, 1, &spec);
  return !asymHandleIsNull(spec);
}

// Walks the whole list without stopping, so a found declaration and an error can come back
// together: with a package spec and a body joined to it in the list, *out holds the spec and the
// result is ASYM_ERR_BODY_GIVEN. If several matches are accepted, the last one stays.
int judgeSpec(const SpecRule &rule, ASYMHandle context, const char *name, ASYMHandle *out) {
  *out = ASYMHandle{};
  LsList *list = nullptr;
  if (int code = searchSet(context, name, rule.bodyContext(context), true, &list)) {
    lsDestroy(list);
    return asym_ErrSet(code);
  }
  int error = 0;
  for (LsElement *e = list->first; e; e = e->next) {
    const ASYMHandle &m = at(e);
    if (rule.accepted(m)) *out = m;
    else if (rule.isBody(m)) {
      // A body that fails this test is passed over silently. A package body with no joined spec
      // therefore leaves both *out and error as they were.
      if (rule.gives110(m)) error = ASYM_ERR_BODY_GIVEN;
    } else if (!rule.ignored || !rule.ignored(m)) {
      error = ASYM_ERR_NAME_USED;
    }
  }
  lsDestroy(list);
  return asym_ErrSet(error);
}

int symbolKind(ASYMHandle h) { return asym_Kind(h.symbol); }

// An earlier package body counts as a second body only when it is joined to a spec.
const SpecRule kPackage = {
    [](ASYMHandle c) { return asym_PublicKind(c.declaration) == AL_KIND_PACKAGE_BODY; },
    [](ASYMHandle m) { return asym_PublicKind(m.declaration) == AL_KIND_PACKAGE_SPEC; },
    joinedToSpec,
    [](ASYMHandle m) { return asym_PublicKind(m.declaration) == AL_KIND_PACKAGE_BODY; },
    nullptr};
const SpecRule kEntry = {
    [](ASYMHandle c) {
      const int16_t k = asym_PublicKind(c.declaration);
      return k == AL_KIND_PROTECTED_BODY || k == AL_KIND_TASK_BODY;
    },
    [](ASYMHandle m) { return asym_PublicKind(m.declaration) == AL_KIND_ENTRY; },
    joinedToSpec,
    [](ASYMHandle m) { return asym_PublicKind(m.declaration) == AL_KIND_ENTRY_BODY; },
    nullptr};
// Goes by symbol kinds rather than public kinds. Any task body found counts as a second body,
// joined or not, and a match that is a plain ASYM_TYPE is passed over without an error.
const SpecRule kTask = {
    [](ASYMHandle c) { return symbolKind(c) == ASYM_PACKAGE_BODY || symbolKind(c) == ASYM_PROTECTED_BODY; },
    [](ASYMHandle m) { return symbolKind(m) == ASYM_SINGLE_TASK || symbolKind(m) == ASYM_TASK_TYPE; },
    [](ASYMHandle) { return true; },
    [](ASYMHandle m) { return symbolKind(m) == ASYM_TASK_BODY; },
    [](ASYMHandle m) { return symbolKind(m) == ASYM_TYPE; }};
const SpecRule kProtected = {
    [](ASYMHandle c) { return symbolKind(c) == ASYM_PACKAGE_BODY || symbolKind(c) == ASYM_PROTECTED_BODY; },
    [](ASYMHandle m) { return symbolKind(m) == ASYM_SINGLE_PROTECTED || symbolKind(m) == ASYM_PROTECTED_TYPE; },
    [](ASYMHandle) { return true; },
    [](ASYMHandle m) { return symbolKind(m) == ASYM_PROTECTED_BODY; },
    [](ASYMHandle m) { return symbolKind(m) == ASYM_TYPE; }};

bool isSubprogramBody(AcDeclEntity *d) {
  const int16_t k = asym_PublicKind(d);
  return (k == AL_KIND_PROCEDURE || k == AL_KIND_FUNCTION) && alIsBody(asymAl(), d);
}

// A subprogram body inside a package or protected body may complete a declaration in the matching
// spec, so both scopes are searched for these parents. For other parents the parent's own scope is
// enough.
bool withBodySpec(ASYMHandle parent) {
  return symbolKind(parent) == ASYM_PACKAGE_BODY || symbolKind(parent) == ASYM_PROTECTED_BODY;
}


}  // namespace

int asymLookupPackageSpec(ASYMHandle c, const char *name, ASYMHandle *out) { return judgeSpec(kPackage, c, name, out); }
int asymLookupEntrySpec(ASYMHandle c, const char *name, ASYMHandle *out) { return judgeSpec(kEntry, c, name, out); }
int asymLookupTaskSpec(ASYMHandle c, const char *name, ASYMHandle *out) { return judgeSpec(kTask, c, name, out); }
int asymLookupProtectedSpec(ASYMHandle c, const char *name, ASYMHandle *out) {
  return judgeSpec(kProtected, c, name, out);
}

int asymLookupSubprogSpec(ASYMHandle body, ASYMHandle *out) {
  *out = ASYMHandle{};
  ASYMHandle parent{};
  // The order of the tests matters: asymContextParent fills parent, and only then can its
  // declaration be checked.
  if (!isSubprogramBody(body.declaration) || asymContextParent(body, &parent) != 0 || !parent.declaration)
    return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  LsList *list = nullptr;
  if (int code = searchSet(parent, body.symbol->name, withBodySpec(parent), false, &list)) {
    lsDestroy(list);
    return asym_ErrSet(code);
  }
  const int16_t l = asym_PublicKind(body.declaration);
  int error = 0;
  // Stops at the first spec accepted, but an error set by an earlier match is kept and returned
  // along with it.
  for (LsElement *e = list->first; e && asymHandleIsNull(*out); e = e->next) {
    const ASYMHandle &m = at(e);
    // The body can turn up in its own scope; without this skip it would match its own profile and
    // be reported as a second body.
    if (m.symbol == body.symbol) continue;
    const int16_t k = asym_PublicKind(m.declaration);
    if (k == l && alIsSpec(asymAl(), m.declaration)) {
      // A spec with another profile is a different overload, and one whose origin is not source is
      // not accepted either; neither is an error.
      if (asymProfilesMatch(m, body, 0) && originOf(m.declaration) == AL_ORIGIN_SOURCE) *out = m;
    } else if (k == l) {
      if (asymProfilesMatch(m, body, 0)) error = ASYM_ERR_BODY_GIVEN;
    } else if (k != AL_KIND_ENUM_LITERAL && k != AL_KIND_PROCEDURE && k != AL_KIND_FUNCTION) {
      // Enumeration literals and subprograms of the other kind can share the name by overloading,
      // so only the remaining kinds clash.
      error = ASYM_ERR_NAME_USED;
    }
  }
  lsDestroy(list);
  return asym_ErrSet(error);
}

int asymLookupAcceptEntry(ASYMHandle accept, ASYMHandle *out) {
  *out = ASYMHandle{};
  ASYMHandle unit{};
  asymEnclosingUnit(accept, &unit);
  if (!unit.declaration) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  ASYMHandle spec{};
  // Outside a task body, or in one with no joined spec, there is no entry to find: the result is 0
  // and *out stays null.
  if (symbolKind(unit) != ASYM_TASK_BODY || asymJoinedSpec(unit, 1, &spec) != 0 || asymHandleIsNull(spec))
    return asym_ErrSet(0);
  LsList *list = asym_HandleListNew();
  if (int code = asymLookupInScope(spec, accept.symbol->name, ASYMHandle{}, &list)) {
    lsDestroy(list);
    return asym_ErrSet(code);
  }
  int error = 0;
  for (LsElement *e = list->first; e; e = e->next) {
    const ASYMHandle &m = at(e);
    if (m.symbol == accept.symbol) continue;
    // An entry with a different profile is skipped without an error, since entries of one task may
    // be overloaded.
    if (asym_PublicKind(m.declaration) != AL_KIND_ENTRY) error = ASYM_ERR_NAME_USED;
    else if (asymProfilesMatch(m, accept, 0)) *out = m;
  }
  lsDestroy(list);
  return asym_ErrSet(error);
}

int asymLookupDeferredConstant(ASYMHandle context, const char *name, ASYMHandle *out) {
  *out = ASYMHandle{};
  LsList *list = nullptr;
  // The result needs no check: with withSpec false and tolerant true, searchSet returns 0 on every
  // path. A failed lookup is judged by whatever the list holds.
  searchSet(context, name, false, true, &list);
  int error = 0;
  for (LsElement *e = list->first; e; e = e->next) {
    const ASYMHandle &m = at(e);
    const int16_t k = asym_PublicKind(m.declaration);
    if (k == AL_KIND_CONSTANT) {
      // A constant that has its own value is not deferred, so it is neither a candidate nor a
      // clash.
      if (alHasDefault(asymAl(), m.declaration)) continue;
      AcDeclEntity *full = nullptr;
      alOtherView(asymAl(), m.declaration, &full);
      // A deferred constant that already has its full view cannot be completed again.
      if (full) error = ASYM_ERR_NAME_USED;
      else *out = m;
    } else if (!(k == AL_KIND_FUNCTION && originOf(m.declaration) == AL_ORIGIN_PREDEFINED)) {
      error = ASYM_ERR_NAME_USED;
    }
  }
  lsDestroy(list);
  return asym_ErrSet(error);
}

int asymLookupPartialView(ASYMHandle context, const char *name, ASYMHandle *out) {
  *out = ASYMHandle{};
  LsList *list = nullptr;
  if (int code = searchSet(context, name, asym_PublicKind(context.declaration) == AL_KIND_PACKAGE_BODY, true, &list)) {
    lsDestroy(list);
    return asym_ErrSet(code);
  }
  int error = 0;
  for (LsElement *e = list->first; e; e = e->next) {
    const ASYMHandle &m = at(e);
    // Each match counts as a clash until it proves to be a type still lacking its full view. A
    // private type that is already completed therefore leaves the error set.
    error = ASYM_ERR_NAME_USED;
    if (asym_PublicKind(m.declaration) != AL_KIND_TYPE) continue;
    const int16_t c = asym_TypeClass(m.declaration);
    // A derived type is partial only as a record extension; an ordinary derived type is complete
    // by itself and so clashes.
    const bool partial = c == AL_CLASS_PRIVATE || c == AL_CLASS_LIMITED_PRIVATE || c == AL_CLASS_OTHER ||
                         c == AL_CLASS_CLASS_WIDE ||
                         (c == AL_CLASS_DERIVED && alIsRecordExtension(asymAl(), m.declaration));
    AcDeclEntity *full = nullptr;
    alFullView(asymAl(), m.declaration, &full);
    if (partial && !full) {
      error = 0;
      *out = m;
    }
  }
  lsDestroy(list);
  return asym_ErrSet(error);
}

// Searches no scope itself but picks from the caller's matches, which may be null and are not
// destroyed here. Finding nothing is not an error: the result is 0 with *out null.
int asymLookupGenericSpecOfBody(ASYMHandle body, LsList *matches, ASYMHandle *out) {
  *out = ASYMHandle{};
  if (!isSubprogramBody(body.declaration)) return asym_ErrSet(0);
  const int16_t l = asym_PublicKind(body.declaration);
  for (LsElement *e = matches ? matches->first : nullptr; e; e = e->next) {
    const ASYMHandle &m = at(e);
    if (m.symbol != body.symbol && asym_PublicKind(m.declaration) == l && alIsGeneric(asymAl(), m.declaration)) *out = m;
  }
  return asym_ErrSet(0);
}

int asymCheckRedeclaration(ASYMHandle d) {
  ASYMHandle parent{};
  if (int code = asymContextParent(d, &parent)) return code;
  int16_t kind = 0;
  if (int code = asymSymKind(parent, &kind)) return code;
  LsList *list = asym_HandleListNew();
  asymLookupInScope(parent, d.symbol->name, ASYMHandle{}, &list);
  int error = 0;
  for (LsElement *e = list->first; e; e = e->next) {
    const ASYMHandle &m = at(e);
    if (m.symbol == d.symbol) continue;
    // An entry clashes only when the profiles match; any other kind of symbol with this name
    // clashes at once.
    if (symbolKind(m) == ASYM_ENTRY && !asymProfilesMatch(m, d, 0)) continue;
    error = ASYM_ERR_NAME_USED;
    break;
  }
  lsDestroy(list);
  return asym_ErrSet(error);
}

int asymCheckSubprogRedeclaration(ASYMHandle d) {
  ASYMHandle parent{};
  asymContextParent(d, &parent);
  if (!parent.declaration) return asym_ErrSet(0);
  LsList *list = nullptr;
  if (int code = searchSet(parent, d.symbol->name, withBodySpec(parent), false, &list)) {
    lsDestroy(list);
    return asym_ErrSet(code);
  }
  int error = 0;
  for (LsElement *e = list->first; e; e = e->next) {
    const ASYMHandle &m = at(e);
    if (m.symbol == d.symbol) continue;
    const int kind = symbolKind(m);
    if (kind == ASYM_PROCEDURE || kind == ASYM_FUNCTION) {
      // Only a source subprogram with the same profile is a redeclaration. A different profile is
      // an overload, and a subprogram of another origin does not block the new one.
      if (originOf(m.declaration) == AL_ORIGIN_SOURCE && asymProfilesMatch(m, d, 0)) {
        error = ASYM_ERR_NAME_USED;
        break;
      }
      continue;
    }
    if (kind == ASYM_ENUM_LITERAL) continue;
    error = ASYM_ERR_NAME_USED;
    break;
  }
  lsDestroy(list);
  return asym_ErrSet(error);
}

namespace {
// Carries the question into judgeLiteral and the answer back, because the callback's parameters
// have no place for it.
struct Clash {
  AcDeclEntity *type;
  const char *text;
  bool characterLiteral;
  bool found;
};
Clash *clash = nullptr;
int judgeLiteral(SymdbTable *, SymdbSymbol *symbol, int) {
  if (asym_Kind(symbol) != ASYM_ENUM_LITERAL) return 1;
  // Case matters in character literals, so 'a' and 'A' are two different literals and the names
  // must agree byte for byte.
  if (clash->characterLiteral && std::strcmp(symbol->name, clash->text) != 0) return 1;
  AcDeclEntity *scope = nullptr;
  alDeclScope(asymAl(), asym_SymbolId(symbol), &scope);
  // Literals of different enumeration types may share a name, so only one declared in the same
  // type is a clash.
  if (scope == clash->type) clash->found = true;
  return 1;
}
}  // namespace

int asymCheckEnumLiteralClash(ASYMHandle type, ASYMHandle typeWord, const char *text) {
  ASYMHandle parent{};
  if (int code = asymContextParent(type, &parent)) return code;
  SymdbTable *scope = nullptr;
  asym_HandleScope(parent, 1, &scope);
  if (!scope || !text) return asym_ErrSet(0);
  // True for a quote, one byte and a quote: 'x' has length 3 and passes, while Red also has length
  // 3 but fails on its first character.
  const bool character = std::strlen(text) == 3 && text[0] == '\'' && text[2] == '\'';
  Clash search{typeWord.declaration, text, character, false};
  // search lives on this stack frame, so the previous pointer is put back after symdb_find; a
  // nested call thus leaves the outer search in place.
  Clash *outer = clash;
  clash = &search;
  symdb_find(scope, text, judgeLiteral);
  clash = outer;
  return asym_ErrSet(search.found ? ASYM_ERR_NAME_USED : 0);
}
