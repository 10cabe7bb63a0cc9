// Symbols and scopes of the symbol layer: the bodies symbols carry, the operations through which
// the grammar actions declare symbols, scopes, library units and discriminants, enter and leave
// scopes and join bodies to specs, and the small predicates on handles and scopes (contexts,
// containment, parent units) the rest of the layer uses. Walks along parent-unit links stop when a
// table comes back, as erroneous source can make them circular.
#include <cstddef>
#include <vector>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/asym_internal.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// Works on handles, each a table, a symbol and a declaration: the table is the one the symbol
// stands in, except for blocks and entered scopes, where it is the scope itself and the symbol is
// null. Most operations first turn the handle into its scope table with scopeOf, then add, enter,
// hide or link there. Discriminants, deferred references and scopes still to be finished are held
// in lists of the shared asymState. The context functions climb from a handle to what encloses it
// through asym_HandleContext, and callers take a null parent as the sign of a library unit.
constexpr int kLongestClimb = 100000;  // contexts of erroneous source never end otherwise

// The status of asym_HandleScope is dropped, so a null table is the only sign of failure and
// callers that need the table must test for it.
SymdbTable *scopeOf(ASYMHandle handle) {
  SymdbTable *t = nullptr;
  asym_HandleScope(handle, 1, &t);
  return t;
}

// A body for a new source symbol; its lists start empty.
AsymSymBody *newBody(int kind, AcDeclEntity *declaration) {
  // Zero for noLists gives subprogram-like and type bodies an empty params list at once. A body of
  // another kind is one pointer long, so its params must not be touched.
  AsymSymBody *body = nullptr;
  asym_SymBodyCreate(kind, declaration, 0, &body);
  return body;
}

// Kinds whose scope hands the current position back to the parent table in asymScopeLeave. A
// package body, for example, is not among them and moves back only if its table is kept or its
// spec is generic.
bool movesToParent(int kind) {
  switch (kind) {
    case ASYM_PACKAGE_SPEC:
    case ASYM_SINGLE_TASK:
    case ASYM_TASK_TYPE:
    case ASYM_SINGLE_PROTECTED:
    case ASYM_PROTECTED_TYPE:
    case ASYM_FUNCTION:
    case ASYM_PROCEDURE:
    case ASYM_ENTRY:
      return true;
    default:
      return false;
  }
}

// A body whose joined spec is a generic unit.
bool genericBody(SymdbTable *scope) {
  // A spec table can lack an owner symbol, so the owner is tested before its declaration is asked
  // for; such a scope counts as not generic.
  SymdbTable *spec = symdb_joined_spec(scope);
  return spec && spec->owner && alIsGeneric(asymAl(), asym_SymbolId(spec->owner));
}

// Enters the owner symbol of a library unit's new table and records its parent unit.
int enterUnit(ASYMHandle library, const char *parentText, const char *name, AcDeclEntity *declaration,
              AcDeclEntity *id, int kind, ASYMHandle parent, ASYMHandle *handle) {
  *handle = ASYMHandle{};
  // A library table that has a parent is no library root. The symbol is entered and the handle
  // filled all the same, but no parent unit is recorded and the call ends in ASYM_ERR_BAD_CONTEXT.
  const bool nested = library.table && library.table->parent;
  SymdbTable *table = symdb_new_table(library.table, name, 29);
  AsymSymBody *body = newBody(kind, declaration);
  SymdbSymbol *symbol = table ? asym_Entered(symdb_add_owner(table, body, kind, SYMDB_SCOPE_CLOSED), body) : nullptr;
  if (!symbol) {
    // A table that could not be made and an owner symbol that was refused both end here. The body
    // is freed by its kind because just some kinds have a params list.
    asym_SymBodyFree(kind, body);
    if (table) symdb_free_table(&table, nullptr);
    return asym_ErrSet(ASYM_ERR_SYMBOL_EXISTS);
  }
  SymdbTable *parentScope = parent.table ? scopeOf(parent) : nullptr;
  if (!nested && parentScope && parentText) symdb_separate_from(library.table, symbol, parentText, parentScope);
  *handle = {library.table, symbol, id};
  return asym_ErrSet(nested ? ASYM_ERR_BAD_CONTEXT : 0);
}

// The walk's callback gets a table and a symbol but no argument of the caller's, so the target
// list has to travel through this variable.
LsList *listed = nullptr;  // the list asymScopeSymbolsList fills during its walk
int listSymbol(SymdbTable *table, SymdbSymbol *symbol) {
  asym_HandleListAdd(listed, {table, symbol, asym_SymbolId(symbol)});
  return 0;
}
int showSymbol(SymdbTable *, SymdbSymbol *symbol) { return symdb_unhide(symbol); }

}  // namespace

// The sizes rest on the field order of AsymSymBody: declaration must come first and params before
// context. A field moved past that point would lie outside the memory of a subprogram's body.
int asym_SymBodyCreate(int kind, AcDeclEntity *declaration, int noLists, AsymSymBody **body) {
  // Only the words of the kind's family are allocated: most symbols carry their declaration alone.
  size_t size = sizeof(AcDeclEntity *);
  if (asym_IsSubprogramLike(kind)) size = offsetof(AsymSymBody, context);
  else if (kind == ASYM_TYPE) size = sizeof(AsymSymBody);
  *body = static_cast<AsymSymBody *>(memAllocZero(uint32_t(size), "asym_SymBodyCreate"));
  (*body)->declaration = declaration;
  // With noLists set, params stays null from the zeroed allocation and the caller has to supply a
  // list if it wants one.
  if (!noLists && (asym_IsSubprogramLike(kind) || kind == ASYM_TYPE)) (*body)->params = lsCBNew(asym_CBParamFree);
  return asym_ErrSet(0);
}

// The kind must be the one the body was created with: a one-pointer body freed as a type would
// have params read from beyond its end. That is why asymReplacePU notes the old kind before it
// changes the symbol.
void asym_SymBodyFree(int kind, AsymSymBody *body) {
  if (body && (asym_IsSubprogramLike(kind) || kind == ASYM_TYPE)) lsDestroy(body->params);
  memFree(body, "asym_SymBodyCreate");
}

int asymSymAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *id, int kind,
               ASYMHandle *handle) {
  *handle = ASYMHandle{};
  SymdbTable *t = scopeOf(context);
  // A context without a scope gives code 0 and a null handle, so callers learn from the handle,
  // not from the code, whether a symbol was added.
  if (!t) return asym_ErrSet(0);
  AsymSymBody *body = newBody(kind, declaration);
  const std::string designator = asym_Unquoted(name);  // lookups strip an operator symbol's quotes
  // A null name and a name the table refuses take the same failure path, which gives the body
  // back.
  SymdbSymbol *symbol = name ? asym_Entered(symdb_add(t, designator.c_str(), body, kind), body) : nullptr;
  if (!symbol) {
    asym_SymBodyFree(kind, body);
    return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  }
  *handle = {t, symbol, id};
  return asym_ErrSet(0);
}

// Makes a symbol that owns a new scope below the context. The handle holds the enclosing table and
// the owner symbol, the same shape asym_HandleContext gives when it starts from inside the new
// scope.
int asymSymScopeAdd(ASYMHandle context, const char *name, AcDeclEntity *declaration, AcDeclEntity *id,
                    int scopeKind, int kind, ASYMHandle *handle) {
  *handle = ASYMHandle{};
  SymdbTable *t = scopeOf(context);
  const std::string designator = asym_Unquoted(name);  // lookups strip an operator symbol's quotes
  SymdbTable *scope = t && name ? symdb_new_table(t, designator.c_str(), 29) : nullptr;
  if (!scope) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  AsymSymBody *body = newBody(kind, declaration);
  SymdbSymbol *symbol = asym_Entered(symdb_add_owner(scope, body, kind, scopeKind), body);
  *handle = {t, symbol, id};
  AsymState &s = asymState();
  // Deferred references are charged to the new symbol if it has no parent, that is, if it stands
  // in a root table. For a nested scope they are dropped, as the list is emptied in both cases.
  ASYMHandle parent{};
  if (asymContextParent(*handle, &parent) == 0 && asymHandleIsNull(parent))
    for (LsElement *e = s.deferredReferences->first; e; e = e->next)
      asymReference(*handle, *static_cast<ASYMHandle *>(e->datum), nullptr);
  while (lsCount(s.deferredReferences) > 0) lsRemove(s.deferredReferences, 1);
  return asym_ErrSet(0);
}

int asymBlockScopeAdd(ASYMHandle context, AcDeclEntity *id, ASYMHandle *handle) {
  *handle = ASYMHandle{};
  SymdbTable *t = scopeOf(context);
  // The table gets no name and no owner. The handle therefore carries the new scope itself with a
  // null symbol, and asym_HandleContext has to find its parent through the declaration.
  SymdbTable *scope = t ? symdb_new_table(t, nullptr, 29) : nullptr;
  if (!scope) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  // No symbol owns it, so no release of a symbol reaches it.
  AsymState &s = asymState();
  if (!s.ownerless) s.ownerless = lsNew();
  lsAdd(s.ownerless, lsCount(s.ownerless) + 1, scope);
  s.ownerlessTables.insert(scope);
  *handle = {scope, nullptr, id};
  return asym_ErrSet(0);
}

// ASYM_ERR_SYMBOL_EXISTS comes with a null handle, ASYM_ERR_BAD_CONTEXT with a filled one, so an
// error code alone does not tell whether a symbol was entered.
int asymLibUnitAdd(ASYMHandle library, const char *parentText, const char *name, AcDeclEntity *declaration,
                   AcDeclEntity *id, int kind, ASYMHandle parent, ASYMHandle *handle) {
  return enterUnit(library, parentText, name, declaration, id, kind, parent, handle);
}

// Bodies take the same path as specs and differ by the kind passed in; the link between the two is
// made separately, by asymSpecBodyJoin.
int asymLibUnitBodyAdd(ASYMHandle library, const char *parentText, const char *name, AcDeclEntity *declaration,
                       AcDeclEntity *id, int kind, ASYMHandle parent, ASYMHandle *handle) {
  return enterUnit(library, parentText, name, declaration, id, kind, parent, handle);
}

// Gives an existing unit table a new name, owner symbol and body while its contents stay. Until
// the new symbol is in, the result is the incoming unit handle, and that is what the caller gets
// if the symbol is refused.
int asymUnitRedeclare(ASYMHandle unit, ASYMHandle parent, const char *parentText, ASYMHandle earlier,
                      const char *name, int kind, AcDeclEntity *declaration, int scopeKind, ASYMHandle *handle) {
  *handle = unit;
  SymdbTable *table = unit.table;
  // Here unit.table is the unit's own scope, not the table its symbol stands in, so a table
  // without a parent cannot be a unit and is refused.
  if (!table || !table->parent) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  if (earlier.symbol) {
    scopeOf(earlier);
    asymSymHide(earlier);
  }
  // The rename has to come first: symdb_add_owner takes no name and can only go by the one the
  // table has.
  symdb_rename(table, name);
  table->owner = nullptr;  // the earlier symbol keeps naming the table, hidden
  AsymSymBody *body = newBody(kind, declaration);
  SymdbSymbol *symbol = asym_Entered(symdb_add_owner(table, body, kind, scopeKind), body);
  if (!symbol) {
    asym_SymBodyFree(kind, body);
    return asym_ErrSet(0);
  }
  SymdbTable *parentScope = parent.table ? scopeOf(parent) : nullptr;
  if (parentScope && parentText) symdb_separate_from(table->parent, symbol, parentText, parentScope);
  *handle = {table->parent, symbol, declaration};
  return asym_ErrSet(0);
}

// The result names the entered table itself with a null symbol, whereas the handle passed in names
// the table its symbol stands in.
int asymScopeEnter(ASYMHandle handle, AcDeclEntity *id, ASYMHandle *result) {
  *result = ASYMHandle{};
  SymdbTable *t = scopeOf(handle);
  if (!t) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  if (symdb_current() != t) symdb_enter(t);
  *result = {t, nullptr, id};
  return asym_ErrSet(0);
}

int asymScopeLeave(ASYMHandle handle) {
  ASYMHandle parent{};
  // A failed lookup is treated like a null parent, so the handle then counts as a library unit.
  if (asymContextParent(handle, &parent) != 0) parent = ASYMHandle{};
  const bool libraryUnit = asymHandleIsNull(parent);
  if (libraryUnit) asymWithNeededEnd(handle);
  SymdbTable *scope = scopeOf(handle);
  if (!scope) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  // There are three outcomes. Leaving a package spec makes its parent current; leaving an ordinary
  // library package body queues its scope and keeps the current table; leaving a nested package
  // body of a spec that is not generic does neither.
  if (movesToParent(asym_Kind(handle.symbol)) || symdb_is_kept(scope) || genericBody(scope)) {
    if (scope->parent) symdb_enter(scope->parent);
  } else if (libraryUnit && handle.symbol && !symdb_is_alias(handle.symbol)) {
    // A scope is queued once even if it is left several times. asymReplacePU looks in this list
    // too, so that a table waiting here is not also listed as replaced.
    LsList *pending = asymState().pendingScopes;
    if (!lsMember(pending, scope)) lsAdd(pending, 1, scope);
  }
  return asym_ErrSet(0);
}

// A handle without a symbol, such as a block's, is accepted and changes nothing.
int asymSymHide(ASYMHandle handle) {
  if (handle.symbol) symdb_hide(handle.symbol);
  return asym_ErrSet(0);
}

int asymScopeShowAll(ASYMHandle handle) {
  SymdbTable *t = scopeOf(handle);
  if (!t) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  symdb_walk(t, showSymbol, false);
  return asym_ErrSet(0);
}

// The caller receives a list in every case; with ASYM_ERR_BAD_HANDLE it is an empty one.
int asymScopeSymbolsList(ASYMHandle handle, LsList **list) {
  *list = asym_HandleListNew();
  SymdbTable *t = scopeOf(handle);
  if (!t) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  // The outer value is put back after the walk, so a listing started during another one does not
  // redirect it.
  LsList *outer = listed;
  listed = *list;
  symdb_walk(t, listSymbol, false);
  listed = outer;
  return asym_ErrSet(0);
}

int asymAddDiscrim(ASYMHandle type, const char *name, AcDeclEntity *declaration, AcDeclEntity *discriminantType,
                   ASYMHandle *handle) {
  *handle = ASYMHandle{};
  // Task and protected types, for example, are not ASYM_TYPE: their discriminants are defined with
  // the type's own handle and not noted for hiding.
  if (asym_Kind(type.symbol) != ASYM_TYPE)
    return asymObjectSymDefine(type, name, declaration, discriminantType, handle);
  // The discriminants of an ASYM_TYPE are defined in the context around the type. They are noted
  // so that asymDiscrimsHide can hide them later; otherwise they would stay visible beside the
  // type.
  if (int code = asymObjectSymDefine(asym_HandleContext(type), name, declaration, discriminantType, handle))
    return code;
  if (!asymHandleIsNull(*handle)) asym_HandleListAdd(asymState().discriminants, *handle);
  return asym_ErrSet(0);
}

// Hides the noted discriminants first and empties the list afterwards, so that the next type
// starts with none of them.
int asymDiscrimsHide() {
  LsList *list = asymState().discriminants;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) asymSymHide(*static_cast<ASYMHandle *>(e->datum));
  while (lsCount(list) > 0) lsRemove(list, 1);
  return asym_ErrSet(0);
}

int asymSpecBodyJoin(ASYMHandle spec, ASYMHandle body) {
  SymdbTable *specTable = scopeOf(spec);
  SymdbTable *bodyTable = scopeOf(body);
  if (!specTable || !bodyTable) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  // The spec's table is loaded, with its with and use clauses, before the body is linked to it.
  symdb_load(specTable, asym_CBRestoreWithUse);
  symdb_join_specbody(specTable, bodyTable);
  return asym_ErrSet(0);
}

// Takes the body's side of the pair: the link is followed from body to spec, so the spec need not
// be named.
int asymSpecBodyUnjoin(ASYMHandle body) {
  SymdbTable *t = scopeOf(body);
  if (!t) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  symdb_unjoin(t);
  return asym_ErrSet(0);
}

// Gives the symbol the same parent unit as another unit. The link needs both the separate-from
// text and the parent's table; if either is missing, nothing is recorded and the code is still 0.
int asymCopyParentLib(SymdbTable *table, SymdbSymbol *symbol, ASYMHandle from) {
  char *text = from.symbol ? symdb_lookup_sep_from_text(from.table, from.symbol) : nullptr;
  SymdbTable *fromScope = from.table ? scopeOf(from) : nullptr;
  SymdbTable *parentUnit = symdb_parent_unit(fromScope);
  if (text && parentUnit) symdb_separate_from(table, symbol, text, parentUnit);
  memFree(text, "asymCopyParentLib");
  return asym_ErrSet(0);
}

// For a procedure P in a library package Q, the handle's table is Q's scope, whose owner is Q, so
// the result is Q in the library table. A table without an owner stays the same, and just the
// declaration moves up to its parent.
ASYMHandle asym_HandleContext(ASYMHandle handle) {
  if (!handle.table) return ASYMHandle{};
  if (handle.table->owner) return {handle.table->parent, handle.table->owner, asym_SymbolId(handle.table->owner)};
  AcDeclEntity *parent = nullptr;
  alDeclParent(asymAl(), handle.declaration, &parent);
  return {handle.table, nullptr, parent};
}

// A null parent with code 0 means that the handle stands in a root table; a handle without a table
// is an error instead.
int asymContextParent(ASYMHandle handle, ASYMHandle *parent) {
  *parent = ASYMHandle{};
  if (!handle.table) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  if (!asym_TableIsRoot(handle.table)) *parent = asym_HandleContext(handle);
  return asym_ErrSet(0);
}

int asymOutermostContext(ASYMHandle handle, ASYMHandle *unit) {
  *unit = ASYMHandle{};
  if (!handle.declaration) return asym_ErrSet(0);
  ASYMHandle at = handle;
  // asymContextParent in line: a handle without a table has none to climb to (and gives no unit).
  for (int step = 0; step < kLongestClimb; step++) {
    if (!at.table) return asym_ErrSet(0);
    // For an object X in procedure P of library package Q, the climb goes from X to P to Q and
    // stops there, because Q stands in the root table.
    if (asym_TableIsRoot(at.table)) break;
    const ASYMHandle parent = asym_HandleContext(at);
    if (!parent.declaration) break;
    at = parent;
  }
  *unit = at;
  return asym_ErrSet(0);
}

// Falls back on the handle itself where the climb gives no unit, as for a handle without a
// declaration or a table.
int asymContextOrSelf(ASYMHandle handle, ASYMHandle *unit) {
  asymOutermostContext(handle, unit);
  if (asymHandleIsNull(*unit)) *unit = handle;
  return asym_ErrSet(0);
}

int asymEnclosingUnit(ASYMHandle handle, ASYMHandle *unit) {
  *unit = ASYMHandle{};
  ASYMHandle at = handle;
  // Entries and blocks are passed over: for an object in an entry of a task, the task is the
  // result. If the limit runs out the unit stays null, whereas asymOutermostContext returns the
  // place it reached.
  for (int step = 0; step < kLongestClimb; step++) {
    ASYMHandle parent{};
    if (int code = asymContextParent(at, &parent)) return code;
    const int kind = asym_Kind(parent.symbol);
    if (asymHandleIsNull(parent) || (kind != ASYM_ENTRY && kind != ASYM_BLOCK)) {
      *unit = parent;
      break;
    }
    at = parent;
  }
  return asym_ErrSet(0);
}

bool asymScopeIsWithin(ASYMHandle inner, ASYMHandle outer) {
  // The current table is noted before the scopes are resolved and entered again at the end, so
  // that this question does not move the position.
  SymdbTable *current = symdb_current();
  SymdbTable *in = scopeOf(inner), *out = scopeOf(outer);
  bool within = false;
  if (in && out) {
    SymdbTable *unit = in;
    for (SymdbTable *t = in; t && !within; t = t->parent) {
      // A scope lies within itself, and a body and what it holds lie within the spec the body is
      // joined to.
      within = t == out || symdb_joined_spec(t) == out;
      // Ends as the last table below the root. With P inside Q inside the library it is P, then Q,
      // and the library leaves it at Q, from where the parent units are followed.
      if (t->parent) unit = t;
    }
    if (!within) within = asym_IsInParentUnits(unit, out);
  }
  if (current) symdb_enter(current);
  return within;
}

// The start table itself is not compared, only the units above it. With links that run from A to B
// and back to A, the second arrival at A ends the walk with false.
bool asym_IsInParentUnits(SymdbTable *table, SymdbTable *unit) {
  std::vector<SymdbTable *> met{table};
  for (SymdbTable *p = symdb_parent_unit(table); p; p = symdb_parent_unit(p)) {
    if (p == unit || symdb_joined_spec(p) == unit) return true;
    for (SymdbTable *m : met)
      if (m == p) return false;
    met.push_back(p);
  }
  return false;
}

// The null test keeps a missing declaration from equalling a Boolean that was not found.
// Declarations are compared by identity.
int asymIsBoolean(AcDeclEntity *declaration, int *yes) {
  ASYMHandle boolean{};
  const int code = asymLookupBoolean(&boolean);
  *yes = declaration && boolean.declaration == declaration;
  return code;
}

int asymIsDuration(AcDeclEntity *declaration, int *yes) {
  ASYMHandle duration{};
  const int code = asymLookupDuration(&duration);
  *yes = declaration && duration.declaration == declaration;
  return code;
}

// The root test keeps out a package of the same name declared inside another unit.
bool asymIsPackageStandard(SymdbTable *table, SymdbSymbol *symbol, void *) {
  return symbol && strICmp(symbol->name, "standard") == 0 && asym_Kind(symbol) == ASYM_PACKAGE_SPEC &&
         asym_TableIsRoot(table);
}

// Table and symbol must be the same pointers, but declarations are compared with alHandleCompare;
// a null list holds nothing.
bool asymHandleInList(ASYMHandle handle, LsList *list) {
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) {
    const auto *h = static_cast<const ASYMHandle *>(e->datum);
    if (h->table == handle.table && h->symbol == handle.symbol && alHandleCompare(h->declaration, handle.declaration) == 0)
      return true;
  }
  return false;
}

LsList *asym_PendingScopes() { return asymState().pendingScopes; }
