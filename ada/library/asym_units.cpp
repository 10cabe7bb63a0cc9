// Library units found by name for a compilation: the package a child unit or a with clause
// names, the parent body and stub of a subunit, the declaration a library body completes and the
// earlier unit a unit analysed again replaces. A unit found this way gets the with and use clauses
// of its whole chain (joined declaration, parent units) back, once per table.
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/asym_internal.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// Finds units by splitting a dotted name at its last dot, looking up the simple part in the
// library tables and comparing the prefix with each symbol's separate-from text. The symbol
// callback reports through the shared specSearch, and the search covers the libraries listed in
// asymState, which can be narrowed to the current one for a call. The lookups then filter the
// matches by kind, parent text and exclusion. What they find for a with clause or a subunit gets
// its clauses restored, while an earlier unit found for replacement can go to asymReplacePU, which
// puts a fresh table under the same symbol.
struct DottedName {
  std::string prefix;  // the separate-from text wanted; empty when there is no '.'
  std::string simple;
  bool hasPrefix = false;
};

// "A.B.C" gives the prefix "A.B" and the simple name "C"; "C" alone gives no prefix. A null name
// is read as an empty one.
DottedName split(const char *name) {
  const char *text = name ? name : "";
  const char *dot = std::strrchr(text, '.');
  if (!dot) return {std::string(), std::string(text), false};
  return {std::string(text, size_t(dot - text)), std::string(dot + 1), true};
}

// Separate-from text of a library symbol equal to the wanted one (both absent counts as equal).
bool sameParentText(SymdbTable *, SymdbSymbol *symbol, const DottedName &name) {
  const char *text = symdb_separate_text_of(symbol);
  // The name A.B matches a symbol B whose text is A. A plain B does not match that child, since
  // one side has a text and the other has none.
  return (!text && !name.hasPrefix) || (text && name.hasPrefix && strICmp(text, name.prefix.c_str()) == 0);
}

// The same rule with the wanted text given apart from the name; a null text asks for a unit
// without a parent.
bool sameParentText(const ASYMHandle &h, const char *text) {
  const char *own = symdb_separate_text_of(h.symbol);
  return (!own && !text) || (own && text && strICmp(own, text) == 0);
}

// The state of one asym_CompUnitSpecsWithName.
struct SpecSearch {
  // Points at a local of asym_CompUnitSpecsWithName, so it is valid only while that search runs.
  const DottedName *name = nullptr;
  LsList *matches = nullptr;
  bool met = false;  // a symbol of an acceptable kind was met in this library
};
// The callback of symdb_find has no argument of the caller's, so the wanted name and the result
// list are passed through this variable.
SpecSearch specSearch;

int specMatch(SymdbTable *table, SymdbSymbol *symbol, int) { return asym_CBAddCompUnitSpecMatch(table, symbol); }

// Functions and procedures pass whether or not they are specs, because a library subprogram body
// without a spec serves as its own declaration.
bool unitSpecLike(AcDeclEntity *d) {
  return alIsSpec(asymAl(), d) || alIsFunction(asymAl(), d) || alIsProcedure(asymAl(), d);
}

// An instance or a renaming is already complete and takes no library body, so such a unit is no
// candidate for one.
bool replaceable(const ASYMHandle &h) {
  ALDatabase *al = asymAl();
  return !alIsInstance(al, h.declaration) && !alIsRenaming(al, h.declaration);
}

// Copies the handles out, so that the list can be destroyed before they are used.
std::vector<ASYMHandle> handles(LsList *list) {
  std::vector<ASYMHandle> out;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) out.push_back(*static_cast<ASYMHandle *>(e->datum));
  return out;
}


// Restores the clauses of a unit's table, its joined declaration and its parent units, each table
// once; a chain that comes back to a table met before (erroneous source) ends there.
void restoreContext(SymdbTable *table) {
  std::set<SymdbTable *> met;
  // The insertion both tests and marks a table. For the body of a child P.C the order is the body,
  // its spec, then P, and so on upwards.
  for (SymdbTable *t = table; t && met.insert(t).second;) {
    symdb_load(t, asym_CBRestoreWithUse);
    SymdbTable *spec = symdb_joined_spec(t);
    if (spec && met.insert(spec).second) symdb_load(spec, asym_CBRestoreWithUse);
    SymdbTable *parent = symdb_parent_unit(t);
    // A body without a parent link of its own goes on through the link of its spec.
    if (!parent && spec) parent = symdb_parent_unit(spec);
    t = parent;
  }
}

bool excludedUnit(const ASYMHandle &h) { return h.declaration && alIsExcluded(asymAl(), h.declaration); }

}  // namespace

int asym_CompUnitSpecsWithName(const char *name, LsList *list) {
  const DottedName dotted = split(name);
  // The outer search is saved and put back, so a search started while another runs leaves that
  // one's name and list alone.
  const SpecSearch saved = specSearch;
  specSearch = SpecSearch{&dotted, list, false};
  LsList *libraries = asymState().libraries;
  // Library order matters: the first library with an acceptable symbol of this simple name ends
  // the search, and units of the same name in later ones are not looked at.
  for (LsElement *e = libraries ? libraries->first : nullptr; e && !specSearch.met; e = e->next) {
    auto *library = static_cast<ASYMLibrary *>(e->datum);
    if (library->table) symdb_find(library->table, dotted.simple.c_str(), specMatch);
  }
  specSearch = saved;
  return asym_ErrSet(0);
}

// Returns 0 for a symbol that matches, listed now or already, and 1 for one passed over. It relies
// on specSearch being set up by asym_CompUnitSpecsWithName.
int asym_CBAddCompUnitSpecMatch(SymdbTable *table, SymdbSymbol *symbol) {
  const int kind = asym_Kind(symbol);
  bool acceptable = kind == ASYM_PACKAGE_SPEC || kind == ASYM_SINGLE_TASK || kind == ASYM_TASK_TYPE ||
                    kind == ASYM_SINGLE_PROTECTED || kind == ASYM_PROTECTED_TYPE;
  if (kind == ASYM_PROCEDURE || kind == ASYM_FUNCTION) {
    AcDeclEntity *d = asym_SymbolId(symbol);
    // A body with no joined declaration is its own declaration; its scope is not made for this.
    SymdbTable *scope = symdb_scope_table(table, symbol, false);
    // A body joined to a spec is passed over, since the spec is the declaration to find.
    acceptable = alIsSpec(asymAl(), d) || (alIsBody(asymAl(), d) && !symdb_joined_spec(scope));
  }
  if (!acceptable) return 1;
  // Set before the parent text is compared, so a symbol that fails that comparison still ends the
  // search after this library.
  specSearch.met = true;
  if (!sameParentText(table, symbol, *specSearch.name)) return 1;
  const ASYMHandle handle{table, symbol, asym_SymbolId(symbol)};
  if (!asymHandleInList(handle, specSearch.matches)) asym_HandleListAdd(specSearch.matches, handle);
  return 0;
}

int asymLookupUnitsByName(const char *name, LsList **out) {
  if (!*out) *out = asym_HandleListNew();
  if (asym_ListCount(*out) == 0) {
    // An empty list is filled in place: the matches that are no unit declaration leave it.
    asym_CompUnitSpecsWithName(name, *out);
    // Follows the place of the current element and stays put on a removal. With a spec, another
    // unit and a spec, the second is removed at position 2, and the third, now at 2, is kept.
    int32_t position = 1;
    for (LsElement *e = (*out)->first, *next; e; e = next) {
      // Read before the removal, after which the element can no longer be used.
      next = e->next;
      if (unitSpecLike(static_cast<const ASYMHandle *>(e->datum)->declaration))
        position++;
      else
        lsRemove(*out, position);
    }
    return asym_ErrSet(0);
  }
  // A list that already has entries is only added to: the new matches are gathered apart, so the
  // filter does not touch what the caller had.
  LsList *found = asym_HandleListNew();
  asym_CompUnitSpecsWithName(name, found);
  for (const ASYMHandle &h : handles(found))
    if (unitSpecLike(h.declaration)) asym_HandleListAdd(*out, h);
  lsDestroy(found);
  return asym_ErrSet(0);
}

int asym_CompUnitsWithNameUpdate(const char *name, LsList *list) {
  ASYMLibrary *current = asymState().current;
  // Without a current library the caller's list stays as it was, and the code is 0.
  if (!current || !current->table) return asym_ErrSet(0);
  // The search of all libraries, limited to the current one for the time of the call.
  LsList *libraries = asymState().libraries;
  // Made without a free callback, so destroying it leaves the library itself in place. The full
  // list must be back in asymState before the return, or later lookups would see one library only.
  LsList *only = lsNew();
  lsAdd(only, LS_LAST, current);
  asymState().libraries = only;
  LsList *found = list;
  asym_CompUnitsWithName(name, &found);
  asymState().libraries = libraries;
  lsDestroy(only);
  return asym_ErrSet(0);
}

ASYMHandle asym_CompUnitByName(const char *name) {
  LsList *units = nullptr;
  asym_CompUnitsWithName(name, &units);
  const std::vector<ASYMHandle> found = handles(units);
  lsDestroy(units);
  if (found.size() == 1) return found[0];
  // Two matches are taken as a spec and its body: a package spec in first place wins, otherwise
  // the second match is returned. With no match or more than two, the result is null.
  if (found.size() == 2) return asym_Kind(found[0].symbol) == ASYM_PACKAGE_SPEC ? found[0] : found[1];
  return ASYMHandle{};
}

// An excluded unit is reported through the flag and a null handle with code 0. If the search
// itself fails, *out is not written.
int asymLookupLibUnit(const char *name, int childIsGeneric, ASYMHandle *out, int *excluded) {
  if (excluded) *excluded = 0;
  ASYMHandle found{};
  if (int code = asym_LibUnitSpecFind(name, childIsGeneric, &found)) return code;
  if (excludedUnit(found)) {
    if (excluded) *excluded = 1;
    found = ASYMHandle{};
  }
  *out = found;
  SymdbTable *scope = nullptr;
  if (!asymHandleIsNull(found)) asym_HandleScope(found, 1, &scope);
  if (scope) restoreContext(scope);
  return asym_ErrSet(0);
}

int asymLookupLibUnitPair(const char *subName, const char *parentName, int stubKind, ASYMHandle *parent,
                          ASYMHandle *stub, ASYMHandle *spec, int *excluded) {
  if (excluded) *excluded = 0;
  ASYMHandle body{}, stubFound{}, specFound{};
  const int code = asym_LibUnitBodyFind(subName, parentName, stubKind, &body, &stubFound, &specFound);
  // Exclusion of the parent body is only reported here: the handles are still returned, unlike in
  // asymLookupLibUnit.
  if (excluded && excludedUnit(body)) *excluded = 1;
  // The results are stored before the code is tested, so the caller sees what was found even on
  // failure.
  if (parent) *parent = body;
  if (stub) *stub = stubFound;
  if (spec) *spec = specFound;
  if (code) return code;
  if (!asymHandleIsNull(body)) {
    SymdbTable *scope = nullptr;
    if (!asymHandleIsNull(specFound)) asym_HandleScope(specFound, 1, &scope);
    if (scope) symdb_load(scope, asym_CBRestoreWithUse);
    // Cleared so that a failed lookup of the body's scope cannot leave the spec's table to be
    // restored in its place.
    scope = nullptr;
    asym_HandleScope(body, 1, &scope);
    if (scope) restoreContext(scope);
  }
  return asym_ErrSet(0);
}

int asymLookupGlobalSpecForBody(const char *name, const char *parentText, int bodyKind, ASYMHandle *out,
                                int *excluded) {
  *out = ASYMHandle{};
  if (excluded) *excluded = 0;
  LsList *found = asym_HandleListNew();
  // The search compares a spec's separate-from text with the name's prefix: a child body's simple
  // name is looked up under its parent's.
  const std::string dotted = parentText && *parentText && !strchr(name, '.') ? std::string(parentText) + "." + name : name;
  asym_CompUnitSpecsWithName(dotted.c_str(), found);
  std::vector<ASYMHandle> candidates;
  for (const ASYMHandle &h : handles(found))
    if (sameParentText(h, parentText) && replaceable(h)) candidates.push_back(h);
  lsDestroy(found);
  if (candidates.size() > 2) return asym_ErrSet(ASYM_ERR_BAD_STRUCTURE);
  // A package body is completed only against a package spec, and a subprogram body only against a
  // procedure or function that is a spec. Any other body kind finds nothing.
  auto taken = [bodyKind](const ASYMHandle &h) {
    const int16_t kind = asym_PublicKind(h.declaration);
    if (bodyKind == ASYM_PACKAGE_BODY) return kind == AL_KIND_PACKAGE_SPEC;
    if (bodyKind == ASYM_PROCEDURE || bodyKind == ASYM_FUNCTION)
      return (kind == AL_KIND_PROCEDURE || kind == AL_KIND_FUNCTION) && alIsSpec(asymAl(), h.declaration);
    return false;
  };
  for (const ASYMHandle &h : candidates)
    if (taken(h)) {
      *out = h;
      break;
    }
  if (excludedUnit(*out)) {
    if (excluded) *excluded = 1;
    *out = ASYMHandle{};
  }
  return asym_ErrSet(0);
}

int asymLookupGlobalSpecReplacePU(const char *name, const char *parentText, ASYMHandle unit, ASYMHandle *out) {
  *out = ASYMHandle{};
  LsList *found = asym_HandleListNew();
  asym_CompUnitsWithNameUpdate(name, found);
  std::vector<ASYMHandle> candidates;
  for (const ASYMHandle &h : handles(found)) {
    // The unit being analysed may itself be in the library by now; it must not be found as its own
    // predecessor.
    if (!asymHandleIsNull(unit) && h.declaration == unit.declaration) continue;
    if (sameParentText(h, parentText)) candidates.push_back(h);
  }
  lsDestroy(found);
  if (candidates.size() > 2) return asym_ErrSet(ASYM_ERR_BAD_STRUCTURE);
  if (candidates.size() == 1) *out = candidates[0];
  // With two candidates the spec is preferred: if the first is not one, the second is taken
  // without a test of its own.
  if (candidates.size() == 2) {
    const int16_t kind = asym_PublicKind(candidates[0].declaration);
    const bool specLike = kind == AL_KIND_PACKAGE_SPEC || ((kind == AL_KIND_PROCEDURE || kind == AL_KIND_FUNCTION) &&
                                                           alIsSpec(asymAl(), candidates[0].declaration));
    *out = specLike ? candidates[0] : candidates[1];
  }
  return asym_ErrSet(0);
}

int asymLookupGlobalBodyReplacePU(const char *name, const char *, const char *parentText, const char *parentLongName,
                                  ASYMHandle *out) {
  *out = ASYMHandle{};
  ALDatabase *al = asymAl();
  LsList *found = asym_HandleListNew();
  asym_CompUnitsWithNameUpdate(name, found);
  std::vector<ASYMHandle> candidates;
  for (const ASYMHandle &h : handles(found)) {
    // Without a long name the parent is matched by separate-from text. With one, the parent's full
    // name is compared instead, and a match with no parent declaration is dropped.
    if (!parentLongName) {
      if (sameParentText(h, parentText)) candidates.push_back(h);
      continue;
    }
    AcDeclEntity *unit = nullptr, *parent = nullptr;
    alLibUnitOf(al, h.declaration, &unit);
    if (unit) alSeparateParent(al, unit, &parent);
    if (parent && strICmp(asym_DeclName(parent, 1).c_str(), parentLongName) == 0) candidates.push_back(h);
  }
  lsDestroy(found);
  if (candidates.size() > 2) return asym_ErrSet(ASYM_ERR_BAD_STRUCTURE);
  auto bodyLike = [al](const ASYMHandle &h) {
    return alIsBody(al, h.declaration) || alIsInstance(al, h.declaration) || alIsRenaming(al, h.declaration);
  };
  // A lone candidate may also be an instance or a renaming. Of two, only a real body is taken, the
  // first one found.
  if (candidates.size() == 1 && bodyLike(candidates[0])) *out = candidates[0];
  if (candidates.size() == 2) {
    if (alIsBody(al, candidates[0].declaration)) *out = candidates[0];
    else if (alIsBody(al, candidates[1].declaration)) *out = candidates[1];
  }
  // asymReplacePU refuses a symbol without a scope, so such a unit is not offered for replacement.
  if (out->symbol && !symdb_has_scope(out->symbol)) *out = ASYMHandle{};
  return asym_ErrSet(0);
}

// Keeps the unit's symbol, so handles that name it stay usable, but gives it a new table, body,
// kind and declaration.
int asymReplacePU(ASYMHandle unit, ASYMHandle parent, const char *tableName, AcDeclEntity *declaration, int scopeKind,
                  int kind, ASYMHandle *out) {
  *out = ASYMHandle{};
  if (!unit.table || !unit.symbol || !symdb_has_scope(unit.symbol)) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  SymdbTable *old = nullptr, *parentScope = nullptr;
  asym_HandleScope(unit, 1, &old);
  if (!asymHandleIsNull(parent)) asym_HandleScope(parent, 1, &parentScope);
  AsymState &s = asymState();
  // The old table is listed once, and not at all if it already waits in pendingScopes or if the
  // symbol is an alias.
  if (!symdb_is_alias(unit.symbol) && old && !lsMember(s.replacedTables, old) && !lsMember(s.pendingScopes, old))
    lsAdd(s.replacedTables, LS_FIRST, old);
  // The old kind and body are read before symdb_set_scope overwrites them; both are needed to free
  // the body afterwards.
  const int oldKind = asym_Kind(unit.symbol);
  AsymSymBody *oldBody = asym_Body(unit.symbol);
  SymdbTable *current = symdb_current();
  SymdbTable *fresh = symdb_new_table(unit.table, tableName, 29);
  // Goes back to the table that was current before the new one was made, so that the replacement
  // does not move the position.
  if (current) symdb_enter(current);
  if (!fresh) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  AsymSymBody *body = nullptr;
  asym_SymBodyCreate(kind, declaration, 0, &body);
  symdb_set_scope(unit.table, nullptr, unit.symbol, symdb_is_alias(unit.symbol) ? nullptr : old, fresh, body, kind,
                  scopeKind);
  asym_Entered(unit.symbol, body);
  // Freed only now that the symbol carries the new body, so it does not point at released memory
  // in between.
  asym_SymBodyFree(oldKind, oldBody);
  *out = {unit.table, unit.symbol, declaration};
  // The separate-from text is read back from the symbol and linked to the parent's scope as it is
  // now. The string is this function's to free.
  char *text = symdb_lookup_sep_from_text(unit.table, unit.symbol);
  if (parentScope && text) symdb_separate_from(unit.table, unit.symbol, text, parentScope);
  memFree(text, "asymReplacePU");
  return asym_ErrSet(0);
}
