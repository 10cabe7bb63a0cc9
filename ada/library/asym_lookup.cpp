// Finding declarations by name. asym_Lookup searches outward from a context through the scopes
// and their links and judges every candidate: inner declarations hide outer ones, overloadable
// ones accumulate, private parts are seen only from within their unit, and package Standard is
// searched last when nothing but overloadables was found. Library units are found by dotted name
// in the open libraries. The lookup state is saved and restored around each lookup, since a scope
// filled on demand in the middle of a search looks names up itself. Also here: the lookup
// switches, the five-entry lookup cache, matches in one table and the body of a spec.
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/library/asym_internal.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// Collects handles into the caller's lists by running symdb searches whose callbacks judge each
// symbol. The callbacks have no argument for a search's settings, so these live in one file-level
// state, which a search sets up and puts back before it returns. asymLookupCached stands in front
// of asym_Lookup and can answer with copies of earlier results. Unit searches walk the open
// libraries in list order and stop at the first that holds the name. A body is found from the
// other side: candidates of the spec's name are collected and each is asked for its spec.
struct LookupState {
  LsList *matches = nullptr;
  LsList *uses = nullptr;
  int found = 0;
  int standard = 1;
  const char *characters = nullptr;  // the character literal looked up
  ASYMHandle context{};
  const char *parentName = nullptr;  // of asym_CompUnitsWithName
  bool toSource = false;  // the search ends at the first match declared in the source
};

LookupState lookup;
// With this and overloadSearch both off, a procedure or function is judged like a variable: it
// hides and can be hidden. Either switch makes subprograms accumulate.
int allOverloads = 1;
int overloadSearch = 0;
AcDeclEntity *excluded = nullptr;

struct AsymCacheEntry {
  ASYMHandle context;
  std::string name;
  LsList *matches;
  LsList *uses;
};
std::vector<AsymCacheEntry> *cache = nullptr;  // newest first; null: lookups bypass it
constexpr size_t kCacheEntries = 5;

void asym_CBCacheElementFree(AsymCacheEntry &e) {
  lsDestroy(e.matches);
  lsDestroy(e.uses);
}

LsList *listOrNew(LsList **list) {
  if (!*list) *list = asym_HandleListNew();
  return *list;
}

// An entry with an index type is a family, which Ada does not let be overloaded, so
// asym_CBAddMatch treats it as a hiding declaration.
bool isFamily(AcDeclEntity *entry) {
  AcDeclEntity *index = nullptr;
  alArrayIndexType(asymAl(), entry, &index);
  return index != nullptr;
}

// In these filters 0 takes the symbol and 1 passes over it. Subprograms need the store's word,
// since one kind covers both their specs and their bodies.
int asym_CBUnitSpecFilter(SymdbTable *, SymdbSymbol *symbol, int) {
  const int kind = asym_Kind(symbol);
  if (kind == ASYM_PACKAGE_SPEC) return 0;
  if (kind != ASYM_PROCEDURE && kind != ASYM_FUNCTION) return 1;
  return alIsSpec(asymAl(), asym_SymbolId(symbol)) ? 0 : 1;
}

int asym_CBUnitBodyFilter(SymdbTable *, SymdbSymbol *symbol, int) {
  const int kind = asym_Kind(symbol);
  if (kind == ASYM_PACKAGE_BODY || kind == ASYM_TASK_BODY || kind == ASYM_PROTECTED_BODY) return 0;
  if (kind != ASYM_PROCEDURE && kind != ASYM_FUNCTION) return 1;
  return alIsBody(asymAl(), asym_SymbolId(symbol)) ? 0 : 1;
}

int stubKind = 0;
int asym_CBStubFilter(SymdbTable *, SymdbSymbol *symbol, int) {
  const int kind = asym_Kind(symbol);
  const bool stubbable = kind == ASYM_PROCEDURE || kind == ASYM_FUNCTION || kind == ASYM_TASK_BODY ||
                         kind == ASYM_PROTECTED_BODY || kind == ASYM_PACKAGE_BODY;
  return kind == stubKind && stubbable && alIsStub(asymAl(), asym_SymbolId(symbol)) ? 0 : 1;
}

int compUnitMatch(SymdbTable *table, SymdbSymbol *symbol, int) { return asym_CBAddCompUnitMatch(table, symbol); }

// A context with a symbol qualifies, one without only when its declaration is of kind
// AL_KIND_GENERIC_PENDING. For the others asymLookupCached adds nothing and answers 0.
bool asym_Cacheable(ASYMHandle context) {
  if (asymHandleIsNull(context)) return false;
  if (context.symbol) return true;
  int16_t kind = 0;
  alDeclKind(asymAl(), context.declaration, &kind);
  return context.declaration && kind == AL_KIND_GENERIC_PENDING;
}

}  // namespace

// Judges one candidate of a running search. It answers 1 after a rejected candidate or a collected
// overloadable, so that the search goes on, 0 for a declaration that hides or is hidden, and 2 to
// end at a source declaration when toSource is set. Rejection comes before hiding, so a rejected
// candidate neither hides anything nor keeps Standard from being searched.
int asym_CBAddMatch(SymdbTable *table, SymdbSymbol *symbol, int throughUse) {
  ALDatabase *al = asymAl();
  lookup.found = 1;
  const int kind = asym_Kind(symbol);
  // A character literal is compared exactly, so that 'a' does not match 'A'.
  if (lookup.characters && strCmp(symbol->name, lookup.characters) != 0) return 1;
  if (kind == ASYM_TASK_BODY || kind == ASYM_PROTECTED_BODY || kind == ASYM_ENUM_LITERAL) return 1;
  const ASYMHandle handle{table, symbol, asym_SymbolId(symbol)};
  // A null context switches this test off, as asymLookupBodyforSpec does to see private
  // declarations too.
  if (!asymHandleIsNull(lookup.context) && alIsInPrivatePart(al, handle.declaration)) {
    ASYMHandle unit{};
    asymEnclosingUnit(handle, &unit);
    if (!asymScopeIsWithin(lookup.context, unit)) return 1;
  }
  bool family = false;
  if (kind == ASYM_ENTRY) {
    int16_t publicKind = 0;
    alDeclKind(al, handle.declaration, &publicKind);
    if (publicKind == AL_KIND_ACCEPT) return 1;
    family = isFamily(handle.declaration);
  }
  const bool collected =
      ((kind == ASYM_PROCEDURE || kind == ASYM_FUNCTION) && (allOverloads || overloadSearch)) ||
      (kind == ASYM_ENTRY && !family);
  const int result = collected ? 1 : 0;
  if (!collected) {
    // A declaration that does not overload is taken only when the list is empty, or when it stands
    // in the first match's table or in the spec table joined to that. With a function F of an
    // inner scope in the list, a variable F further out is dropped.
    if (asym_ListCount(lookup.matches) > 0) {
      const auto *first = static_cast<const ASYMHandle *>(lookup.matches->first->datum);
      if (table != first->table && table != symdb_joined_spec(first->table)) return 0;  // hidden by the first
    }
    lookup.standard = 0;
  }
  if (overloadSearch && handle.declaration == excluded) return result;
  asym_HandleListAdd(lookup.matches, handle);
  if (throughUse == 1 && lookup.uses) asym_HandleListAdd(lookup.uses, handle);
  if (lookup.toSource) {
    int16_t origin = 0;
    if (alDeclOrigin(al, handle.declaration, &origin) == 0 && origin == AL_ORIGIN_SOURCE) return 2;
  }
  return result;
}

// Appends to the caller's lists and makes those that are null, even when it then fails. The checks
// for scope and Standard come before the state is replaced, so their returns have nothing to put
// back.
int asym_Lookup(ASYMHandle context, int withStandard, const char *name, LsList **matches, LsList **uses) {
  listOrNew(matches);
  if (uses) listOrNew(uses);
  SymdbTable *scope = nullptr;
  asym_HandleScope(context, 1, &scope);
  if (!scope) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  ASYMHandle standard{};
  if (int code = asymLookupStandard(&standard)) return code;
  const std::string searched = asym_Unquoted(name);
  const LookupState saved = lookup;
  lookup = LookupState{};
  lookup.characters = name && name[0] == '\'' ? name : nullptr;
  lookup.matches = *matches;
  lookup.uses = uses ? *uses : nullptr;
  lookup.context = context;
  symdb_2lookup(scope, searched.c_str(), nullptr, asym_CBAddMatch);
  // The flag is still 1 when no hiding declaration was accepted. With two collected functions Max,
  // Standard is searched as well; with a variable Max it is not.
  if (lookup.standard && withStandard) {
    SymdbTable *standardScope = nullptr;
    asym_HandleScope(standard, 1, &standardScope);
    if (standardScope) symdb_2lookup(standardScope, searched.c_str(), nullptr, asym_CBAddMatch);
  }
  asym_PruneDuplicates(*matches);
  lookup = saved;
  return asym_ErrSet(0);
}

// Keeps the first of equal handles and the order of the rest. lsRemove takes a position counted
// from 1, which is counted afresh for each duplicate: in A, B, A the second A is removed at
// position 3.
void asym_PruneDuplicates(LsList *list) {
  if (asym_ListCount(list) < 2) return;
  std::set<std::tuple<const void *, const void *, const void *>> seen;
  for (LsElement *e = list->first; e;) {
    LsElement *next = e->next;
    const auto *h = static_cast<const ASYMHandle *>(e->datum);
    if (!seen.insert({h->declaration, h->symbol, h->table}).second) {
      int32_t position = 1;
      for (LsElement *p = list->first; p != e; p = p->next) position++;
      lsRemove(list, position);
    }
    e = next;
  }
}

int asym_CompUnitsWithName(const char *name, LsList **out) {
  listOrNew(out);
  const std::string full = name ? name : "";
  // The name is split at its last dot: A.B.C gives the parent A.B and the simple name C.
  // symdb_find looks for C, and asym_CBAddCompUnitMatch compares the parent. A name without a dot
  // matches only units that have no parent text.
  const size_t dot = full.rfind('.');
  const std::string parent = dot == std::string::npos ? "" : full.substr(0, dot);
  const std::string simple = dot == std::string::npos ? full : full.substr(dot + 1);
  const LookupState saved = lookup;
  lookup.found = 0;
  lookup.matches = *out;
  lookup.parentName = dot == std::string::npos ? nullptr : parent.c_str();
  LsList *libraries = asymState().libraries;
  for (LsElement *e = libraries ? libraries->first : nullptr; e && !lookup.found; e = e->next) {
    auto *library = static_cast<ASYMLibrary *>(e->datum);
    if (library->table) symdb_find(library->table, simple.c_str(), compUnitMatch);
  }
  lookup = saved;
  return asym_ErrSet(0);
}

int asym_CBAddCompUnitMatch(SymdbTable *table, SymdbSymbol *symbol) {
  lookup.found = 1;
  const ASYMHandle handle{table, symbol, asym_SymbolId(symbol)};
  const char *text = symdb_separate_text_of(symbol);
  const bool same = (!text && !lookup.parentName) || (text && lookup.parentName && strICmp(text, lookup.parentName) == 0);
  if (!same) return 1;
  for (LsElement *e = lookup.matches->first; e; e = e->next)
    if (asymSame(*static_cast<const ASYMHandle *>(e->datum), handle)) return 0;
  asym_HandleListAdd(lookup.matches, handle);
  return 0;
}

// The first library holding a spec of the name decides, whether the unit is acceptable or not. On
// refusal out keeps the symbol and declaration, but its table is null.
int asym_LibUnitSpecFind(const char *name, int childIsGeneric, ASYMHandle *out) {
  *out = ASYMHandle{};
  LsList *libraries = asymState().libraries;
  int code = 0;
  for (LsElement *e = libraries ? libraries->first : nullptr; e; e = e->next) {
    auto *library = static_cast<ASYMLibrary *>(e->datum);
    SymdbSymbol *unit = library->table ? symdb_find_unit_spec(library->table, name, asym_CBUnitSpecFilter) : nullptr;
    if (!unit) continue;
    AcDeclEntity *declaration = asym_SymbolId(unit);
    if (asym_Kind(unit) != ASYM_PACKAGE_SPEC || (alIsGeneric(asymAl(), declaration) && !childIsGeneric))
      code = ASYM_ERR_NOT_PACKAGE;
    else
      symdb_scope_table(library->table, unit, true);
    *out = {code ? nullptr : library->table, unit, declaration};
    return asym_ErrSet(code);
  }
  return asym_ErrSet(ASYM_ERR_NO_UNIT);
}

// The first library with a body of the parent's name settles the answer, and later ones are not
// tried. parentOut is filled before the stub is sought, so it is set even when that search fails.
int asym_LibUnitBodyFind(const char *subName, const char *parentName, int subKind, ASYMHandle *parentOut,
                         ASYMHandle *stubOut, ASYMHandle *specOut) {
  for (ASYMHandle *h : {parentOut, stubOut, specOut})
    if (h) *h = ASYMHandle{};
  LsList *libraries = asymState().libraries;
  for (LsElement *e = libraries ? libraries->first : nullptr; e; e = e->next) {
    auto *library = static_cast<ASYMLibrary *>(e->datum);
    SymdbSymbol *body = library->table ? symdb_find_unit(library->table, parentName, asym_CBUnitBodyFilter) : nullptr;
    if (!body) continue;
    SymdbTable *scope = symdb_scope_table(library->table, body, true);
    if (parentOut) *parentOut = {library->table, body, asym_SymbolId(body)};
    const int savedKind = stubKind;
    stubKind = subKind;
    SymdbSymbol *stub = scope ? symdb_find(scope, subName, asym_CBStubFilter) : nullptr;
    stubKind = savedKind;
    if (!stub) return asym_ErrSet(ASYM_ERR_SYMBOL_EXISTS);
    const ASYMHandle stubHandle{scope, stub, asym_SymbolId(stub)};
    if (stubOut) *stubOut = stubHandle;
    if (specOut)
      if (int code = asymJoinedSpec(stubHandle, 0, specOut)) return code;
    return asym_ErrSet(0);
  }
  return asym_ErrSet(ASYM_ERR_NO_UNIT);
}

void asymAllOverloadsOn() { allOverloads = 1; }
void asymAllOverloadsOff() { allOverloads = 0; }
void asymOverloadSearchStart(AcDeclEntity *declaration) {
  overloadSearch = 1;
  excluded = declaration;
}
// Clears both settings outright, so these searches do not nest: the end of an inner one would
// switch off the outer one too.
void asymOverloadSearchEnd() {
  overloadSearch = 0;
  excluded = nullptr;
}

void asym_LookupReset() {
  asymLookupCacheFree();
  allOverloads = 1;
  asymOverloadSearchEnd();
  lookup = LookupState{};
}

void asymLookupCacheReset() {
  asymLookupCacheFree();
  cache = new std::vector<AsymCacheEntry>();
}

void asym_LookupCacheEmpty() {
  if (!cache) return;
  for (AsymCacheEntry &e : *cache) asym_CBCacheElementFree(e);
  cache->clear();
}

void asymLookupCacheFree() {
  if (!cache) return;
  for (AsymCacheEntry &e : *cache) asym_CBCacheElementFree(e);
  delete cache;
  cache = nullptr;
}

void asym_CopyASYMHandleList(LsList *from, LsList *to) {
  if (!from || !to) return;
  for (LsElement *e = from->first; e; e = e->next) asym_HandleListAdd(to, *static_cast<const ASYMHandle *>(e->datum));
}

namespace {

// The cached entry of (context, name), or null.
const AsymCacheEntry *asym_CacheFind(ASYMHandle context, const char *name) {
  if (cache)
    for (const AsymCacheEntry &e : *cache)
      if (alHandleCompare(e.context.declaration, context.declaration) == 0 && strICmp(e.name.c_str(), name) == 0)
        return &e;
  return nullptr;
}

// Keeps the lists as the newest entry, dropping the oldest of a full cache; without a cache they
// are destroyed.
void asym_CacheUpdate(ASYMHandle context, const char *name, LsList *found, LsList *usable) {
  if (!cache) {
    lsDestroy(found);
    lsDestroy(usable);
    return;
  }
  // The vector is newest first, so its back is the oldest: a sixth entry pushes out the first one
  // made.
  if (cache->size() == kCacheEntries) {
    asym_CBCacheElementFree(cache->back());
    cache->pop_back();
  }
  cache->insert(cache->begin(), AsymCacheEntry{context, name ? name : "", found, usable});
}

}  // namespace

int asymLookupCached(ASYMHandle context, const char *name, LsList **matches, LsList **uses) {
  listOrNew(matches);
  listOrNew(uses);
  if (!asym_Cacheable(context)) return asym_ErrSet(0);
  if (const AsymCacheEntry *e = asym_CacheFind(context, name)) {
    asym_CopyASYMHandleList(e->matches, *matches);
    asym_CopyASYMHandleList(e->uses, *uses);
    return asym_ErrSet(0);
  }
  // Nothing to keep and nothing in the caller's lists: the lookup fills them itself, as it would
  // fill lists of its own to be copied.
  if (!cache && asym_ListCount(*matches) == 0 && asym_ListCount(*uses) == 0) return asym_Lookup(context, 1, name, matches, uses);
  // The results go to separate lists because the cache takes these over; the caller gets copies it
  // may change or destroy.
  LsList *found = asym_HandleListNew(), *usable = asym_HandleListNew();
  // A failed lookup passes on what it found but is not cached.
  if (int code = asym_Lookup(context, 1, name, &found, &usable)) {
    asym_CopyASYMHandleList(found, *matches);
    asym_CopyASYMHandleList(usable, *uses);
    lsDestroy(found);
    lsDestroy(usable);
    return code;
  }
  // Copied before asym_CacheUpdate, which destroys both lists when there is no cache.
  asym_CopyASYMHandleList(found, *matches);
  asym_CopyASYMHandleList(usable, *uses);
  asym_CacheUpdate(context, name, found, usable);
  return asym_ErrSet(0);
}

int asym_TableMatches(SymdbTable *table, const char *name, ASYMHandle context, LsList **list, bool toSource) {
  listOrNew(list);
  const LookupState saved = lookup;
  lookup = LookupState{};
  lookup.context = context;
  lookup.matches = *list;
  lookup.toSource = toSource;
  if (table && name) symdb_find(table, name, asym_CBAddMatch);
  lookup = saved;
  asym_PruneDuplicates(*list);
  return asym_ErrSet(0);
}

// A library unit is sought by its dotted name, a nested one in the enclosing scope and in that of
// the enclosing unit's body. Finding no body is no error: the answer is a null handle with code 0.
int asymLookupBodyforSpec(ASYMHandle spec, ASYMHandle *body) {
  *body = ASYMHandle{};
  if (!spec.declaration || !spec.symbol) return asym_ErrSet(0);
  LsList *candidates = nullptr;
  ASYMHandle parent{};
  asymContextParent(spec, &parent);
  if (asymHandleIsNull(parent)) {
    char *longName = nullptr;
    alDeclName(asymAl(), spec.declaration, 1, &longName);
    asym_CompUnitsWithName(longName ? longName : spec.symbol->name, &candidates);
    memFree(longName, "asymLookupBodyforSpec");
  } else {
    const ASYMHandle context = asym_HandleContext(spec);
    SymdbTable *scope = nullptr;
    asym_HandleScope(context, 1, &scope);
    asym_TableMatches(scope, spec.symbol->name, ASYMHandle{}, &candidates);
    ASYMHandle contextBody{};
    // Recurses outward: for R in Q in P this asks for the body of Q, which first asks for that of
    // P. The recursion ends at a unit without a parent.
    if (context.symbol) asymLookupBodyforSpec(context, &contextBody);
    SymdbTable *bodyScope = nullptr;
    if (contextBody.symbol) asym_HandleScope(contextBody, 1, &bodyScope);
    if (bodyScope) asym_TableMatches(bodyScope, spec.symbol->name, ASYMHandle{}, &candidates);
  }
  for (LsElement *e = candidates ? candidates->first : nullptr; e; e = e->next) {
    const ASYMHandle candidate = *static_cast<const ASYMHandle *>(e->datum);
    ASYMHandle joined{};
    asymJoinedSpec(candidate, 0, &joined);
    // A candidate counts when the spec it joins is this very declaration, which tells apart
    // overloaded bodies of one name.
    if (joined.symbol && joined.declaration == spec.declaration) {
      *body = candidate;
      break;
    }
  }
  lsDestroy(candidates);
  return asym_ErrSet(0);
}
