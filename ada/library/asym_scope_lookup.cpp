// Lookups in one given scope: a name in one scope table, in a body with its spec, the selector of
// a selected component, a declaration's symbol by its full dotted name; and the cleaning of match
// lists: views completed by another match go, and overloads hidden by a match with the same
// profile go.
#include <string>
#include <vector>

#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/library/asym_internal.h"
#include "ada/library/inline_vector.h"
#include "base/hash.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// The reference points into the list's cell, so it must not be used after that element is removed.
const ASYMHandle &at(LsElement *e) { return *static_cast<const ASYMHandle *>(e->datum); }

SymdbTable *scopeOf(ASYMHandle h) {
  SymdbTable *t = nullptr;
  asym_HandleScope(h, 1, &t);
  return t;
}

// A list passed in by the caller is kept and added to, which lets several searches gather their
// matches in one list.
LsList *listOrNew(LsList **list) {
  if (!*list) *list = asym_HandleListNew();
  return *list;
}

// A null declaration counts as absent, so a view without a completion cannot be matched with a
// handle that lacks a declaration.
bool inList(LsList *list, AcDeclEntity *declaration) {
  if (!declaration) return false;
  for (LsElement *e = list->first; e; e = e->next)
    if (at(e).declaration == declaration) return true;
  return false;
}

void removeAt(LsList *list, int32_t position) { lsRemove(list, position); }

int32_t countOf(LsList *list) { return asym_ListCount(list); }

// Positions start at 1, as in lsRemove. A position past the end gives null, and each call walks
// from the front.
LsElement *element(LsList *list, int32_t position) {
  LsElement *e = list->first;
  for (int32_t i = 1; e && i < position; i++) e = e->next;
  return e;
}


// Whether d is a view that a fuller one may complete: an incomplete, private or limited private
// type, or a record extension. A class-wide type is judged by its specific type, so the class-wide
// type of a private type counts as partial.
bool partialType(AcDeclEntity *d) {
  ALDatabase *al = asymAl();
  if (alIsIncompleteType(al, d)) return true;
  AcDeclEntity *type = nullptr;
  alDeclType(al, d, &type);
  // When the model gives no type for the declaration, the declaration is examined as the type
  // itself.
  if (!type) type = d;
  int16_t c = asym_TypeClass(type);
  if (c == AL_CLASS_CLASS_WIDE) {
    AcDeclEntity *specific = nullptr;
    alClassWideSpecific(al, type, &specific);
    if (!specific) return false;
    if (alIsIncompleteType(al, specific)) return true;
    type = specific;
    c = asym_TypeClass(type);
  }
  return c == AL_CLASS_PRIVATE || c == AL_CLASS_LIMITED_PRIVATE || alIsRecordExtension(al, type);
}

// The kinds for which pruning looks at constants and discriminants. Kinds that are neither these
// nor types are compared through their joined declarations.
bool isObjectKind(int kind) {
  return kind == ASYM_OBJECT || kind == ASYM_COMPOSITE_OBJECT || kind == ASYM_TASK_OBJECT ||
         kind == ASYM_PROTECTED_OBJECT || kind == ASYM_ACCESS_FUNCTION;
}

// A declaration's symbol among the symbols of name in table: the one standing for declaration.
AcDeclEntity *wanted = nullptr;
// Zero accepts the symbol. With no wanted declaration the first symbol of the name is accepted,
// whatever its overloads.
int asym_CBSameDecl(SymdbTable *, SymdbSymbol *symbol, int) {
  return !wanted || asym_SymbolId(symbol) == wanted ? 0 : 1;
}
SymdbSymbol *findDeclared(SymdbTable *table, const std::string &name, AcDeclEntity *declaration) {
  // The callback takes no argument for the declaration it looks for, so it is passed through
  // wanted. The earlier value is put back afterwards so that an enclosing search keeps its own.
  AcDeclEntity *saved = wanted;
  wanted = declaration;
  SymdbSymbol *s = table ? symdb_find(table, name == "(unnamed_block)" ? "" : name.c_str(), asym_CBSameDecl) : nullptr;
  wanted = saved;
  return s;
}

// True when the handle has a table and its context has no parent. A failed parent query counts as
// not at library level.
bool libraryLevel(ASYMHandle h) {
  ASYMHandle parent{};
  return h.table && asymContextParent(h, &parent) == 0 && asymHandleIsNull(parent);
}

// Adds the unit or entity whose scope the table is. A null table, such as an unsuccessful child
// search gives, adds nothing.
void appendOwner(LsList *list, SymdbTable *table) {
  if (table && table->owner) asym_HandleListAdd(list, {table->parent, table->owner, asym_SymbolId(table->owner)});
}

// Step 4 of the selected component: whether the context lies in the prefix's scope, and the body
// of the prefix met on the way.
bool contextWithin(SymdbTable *context, SymdbTable *prefix, SymdbTable **body) {
  SymdbTable *current = symdb_current();
  bool inside = false;
  InlineVector<SymdbTable *, 16> met;
  SymdbTable *t = context, *below = nullptr;
  // The first pass climbs through the enclosing tables and ends when the prefix is met, either as
  // the table itself or as the declaration joined to a body on the way. In the second case *body
  // tells the caller which body to search as well.
  while (t && !inside && !*body && met.size() < 100000) {
    met.push_back(t);
    if (t == prefix) {
      inside = true;
    } else if (symdb_joined_spec(t) == prefix) {
      inside = true;
      *body = t;
    }
    if (t->parent) {
      below = t;
      t = t->parent;
    } else {
      // At a table without a parent, the climb goes on at the parent unit of the scope just below
      // it. A parent already met ends the walk, so circular links cannot keep it going.
      t = symdb_parent_unit(below);
      below = nullptr;
      for (size_t i = 0; i < met.size(); i++)
        if (met[i] == t) t = nullptr;
    }
  }
  if (!inside) {
    // The second pass follows parent units straight from the context, for links the climb did not
    // take. It compares each parent, and the declaration joined to it, with the prefix but leaves
    // *body unset.
    InlineVector<SymdbTable *, 16> units;
    for (SymdbTable *u = context; u && !inside && units.size() < 100000; u = symdb_parent_unit(u)) {
      for (size_t i = 0; i < units.size(); i++)
        if (units[i] == u) return false;
      units.push_back(u);
      SymdbTable *parent = symdb_parent_unit(u);
      inside = parent && (parent == prefix || symdb_joined_spec(parent) == prefix);
    }
  }
  if (current) symdb_enter(current);
  return inside;
}

// The list collectType adds to. asymScopeTypeSymbols sets it just for the length of its walk.
LsList *typeSymbols = nullptr;
int collectType(SymdbTable *table, SymdbSymbol *symbol) {
  if (asym_Kind(symbol) == ASYM_TYPE) asym_HandleListAdd(typeSymbols, {table, symbol, asym_SymbolId(symbol)});
  return 0;
}

}  // namespace

// The list exists on return even when the context has no scope, so the caller has a list to
// destroy on every path. Matches are added to those already in it.
int asymLookupInScope(ASYMHandle context, const char *name, ASYMHandle visibility, LsList **list) {
  listOrNew(list);
  SymdbTable *t = scopeOf(context);
  if (!t) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  return asym_TableMatches(t, name, visibility, list);
}

// Searches like asymLookupInScope but gives no visibility handle and sets the last argument of
// asym_TableMatches.
int asymLookupInScopeToSource(ASYMHandle context, const char *name, LsList **list) {
  listOrNew(list);
  SymdbTable *t = scopeOf(context);
  if (!t) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  return asym_TableMatches(t, name, ASYMHandle{}, list, true);
}

// Matches from the body come first, followed by those from the joined declaration. Kinds other
// than package and protected bodies get the matches of their own scope alone.
int asymLookupInBodyAndSpec(ASYMHandle context, const char *name, ASYMHandle visibility, LsList **list) {
  if (int code = asymLookupInScope(context, name, visibility, list)) return code;
  const int kind = asym_Kind(context.symbol);
  if (kind != ASYM_PACKAGE_BODY && kind != ASYM_PROTECTED_BODY) return asym_ErrSet(0);
  ASYMHandle spec{};
  asymJoinedSpec(context, 1, &spec);
  if (asymHandleIsNull(spec)) return asym_ErrSet(0);
  return asymLookupInScope(spec, name, ASYMHandle{}, list);
}

// Resolves a dotted name in one library. The path gives the declaration wanted at each part, which
// separates overloads; where it is shorter than the name, the first symbol of that name is taken.
// An unresolved name leaves a null handle with code 0.
int asym_LookupEntity(ASYMLibrary *library, const char *fullName, LsList *path, ASYMHandle *handle) {
  *handle = ASYMHandle{};
  if (!library || !library->table || !fullName) return asym_ErrSet(0);
  std::vector<std::string> parts;
  // The name a.b.c becomes the parts a, b and c; a name without a dot is a single part.
  for (std::string rest = fullName;;) {
    const size_t dot = rest.find('.');
    parts.push_back(rest.substr(0, dot));
    if (dot == std::string::npos) break;
    rest.erase(0, dot + 1);
  }
  std::vector<AcDeclEntity *> decls;
  for (LsElement *e = path ? path->first : nullptr; e; e = e->next) decls.push_back(al_CellHandle(e->datum));
  auto declOf = [&decls](size_t i) { return i < decls.size() ? decls[i] : nullptr; };
  SymdbSymbol *start = nullptr;
  size_t index = 0;
  // Looks for the deepest unit that the library's own table holds under its simple name. For p.q.x
  // with q in that table and x not, start is q and index is 1, so x is then searched inside q. The
  // first part is tried only when this loop finds nothing.
  for (size_t i = 1; i < parts.size(); i++) {
    SymdbSymbol *s = findDeclared(library->table, parts[i], declOf(i));
    if (!s) break;
    start = s;
    index = i;
  }
  if (!start) start = findDeclared(library->table, parts[0], declOf(0));
  if (!start) return asym_ErrSet(0);
  // The whole name is a library unit. Its handle carries the unit's own scope when there is one,
  // whereas an entity found further down carries the table that contains it.
  if (index + 1 == parts.size()) {
    SymdbTable *own = symdb_scope_table(library->table, start, true);
    *handle = {own ? own : library->table, start, asym_SymbolId(start)};
    return asym_ErrSet(0);
  }
  SymdbTable *table = symdb_scope_table(library->table, start, true);
  for (size_t i = index + 1; i < parts.size() && table; i++) {
    SymdbSymbol *s = findDeclared(table, parts[i], declOf(i));
    // A part that is not found is passed over and the next one is tried in the same table, so the
    // handle stays null unless the last part is found.
    if (!s) continue;
    if (i + 1 == parts.size()) {
      *handle = {table, s, asym_SymbolId(s)};
      break;
    }
    // The search goes down only through symbols that have a scope; after any other symbol the
    // table stays the same.
    if (SymdbTable *inner = symdb_has_scope(s) ? symdb_scope_table(table, s, true) : nullptr) table = inner;
  }
  return asym_ErrSet(0);
}

// Libraries are tried in list order and the first that has the entity wins. An error in one ends
// the search at once.
int asymLookupInLibs(const char *name, LsList *path, ASYMHandle *handle) {
  *handle = ASYMHandle{};
  LsList *libraries = asymState().libraries;
  for (LsElement *e = libraries ? libraries->first : nullptr; e; e = e->next) {
    if (int code = asym_LookupEntity(static_cast<ASYMLibrary *>(e->datum), name, path, handle)) return code;
    if (!asymHandleIsNull(*handle)) break;
  }
  return asym_ErrSet(0);
}

// Finds the handle of a bare declaration by its full name, with its full path choosing among
// symbols of the same name. The result is null if no open library has it.
ASYMHandle asymLookupCompHandle(AcDeclEntity *declaration) {
  LsList *path = nullptr;
  alFullPath(asymAl(), declaration, &path);
  char *name = nullptr;
  alDeclName(asymAl(), declaration, 1, &name);
  ASYMHandle found{};
  asymLookupInLibs(name, path, &found);
  lsDestroy(path);
  memFree(name, "asymLookupCompHandle");
  return found;
}

int asymLookupSelectedComp(ASYMHandle context, ASYMHandle prefix, const char *selector, LsList **list) {
  ALDatabase *al = asymAl();
  listOrNew(list);
  const int kind = asym_Kind(prefix.symbol);
  SymdbTable *tc = scopeOf(context);
  // A context without a scope is an error, but a prefix without one merely has nothing to select
  // and returns 0 with the list as it stands.
  if (!tc) return asym_ErrSet(ASYM_ERR_BAD_HANDLE);
  ASYMHandle unit{};
  asymOutermostContext(context, &unit);
  SymdbTable *tu = asymHandleIsNull(unit) ? nullptr : scopeOf(unit);
  SymdbTable *tp = scopeOf(prefix);
  if (!tp) return asym_ErrSet(0);
  const std::string name = asym_Unquoted(selector);

  // Child units of a library-level prefix, also through a renaming.
  if (prefix.symbol && tu) {
    if (!symdb_is_alias(prefix.symbol)) {
      if (libraryLevel(prefix)) {
        // The prefix's full name, as alDeclName gives it, read in place.
        const AcDeclEntity *d = prefix.declaration;
        const char *parentText = d ? (d->longName ? d->longName : d->name) : nullptr;
        appendOwner(*list, symdb_find_child_table(tu, tp, parentText ? parentText : "", name.c_str()));
      }
    } else {
      // For a renaming, the child is looked up under the unit that the alias stands for, and the
      // library-level test is applied to that unit and not to the renaming.
      SymdbTable *home = nullptr;
      SymdbSymbol *owner = nullptr;
      symdb_alias_home(prefix.table, prefix.symbol, &home, &owner);
      if (owner && libraryLevel({home, owner, asym_SymbolId(owner)})) {
        SymdbTable *renamed = symdb_scope_table(home, owner, true);
        appendOwner(*list, symdb_find_child_table(tu, renamed, renamed ? renamed->name : "", name.c_str()));
      }
    }
  }

  SymdbTable *body = nullptr;
  const bool inside = contextWithin(tc, tp, &body);
  bool searched = inside;
  // The prefixes listed here are searched from anywhere. Others, such as a procedure, are searched
  // only when the context lies within them, as their local names cannot be selected from outside.
  switch (kind) {
    case ASYM_PACKAGE_SPEC: case ASYM_TASK_TYPE: case ASYM_SINGLE_TASK: case ASYM_TASK_OBJECT:
    case ASYM_TASK_BODY: case ASYM_PROTECTED_TYPE: case ASYM_SINGLE_PROTECTED: case ASYM_PROTECTED_OBJECT:
    case ASYM_PROTECTED_BODY:
      searched = true;
      break;
    default:
      break;
  }
  if (searched) {
    if (int code = asymLookupInScope(prefix, name.c_str(), context, list)) return code;
    // The context lies in the body of the prefix, so the names declared in that body are
    // candidates too.
    if (body) asym_TableMatches(body, name.c_str(), context, list);
    ASYMHandle spec{};
    asymJoinedSpec(prefix, 0, &spec);
    if (!asymHandleIsNull(spec))
      if (int code = asymLookupInScope(spec, name.c_str(), context, list)) return code;
    AsymSymBody *data = asym_Body(prefix.symbol);
    if ((kind == ASYM_FUNCTION || kind == ASYM_ACCESS_FUNCTION) && !asymHandleIsNull(data->implicitObject))
      if (int code = asymLookupInScope(data->implicitObject, name.c_str(), context, list)) return code;
  } else if ((kind == ASYM_FUNCTION || kind == ASYM_ACCESS_FUNCTION) && asym_Body(prefix.symbol) &&
             !asymHandleIsNull(asym_Body(prefix.symbol)->implicitObject)) {
    // From outside a function its own scope is not searched, just that of its implicit object.
    if (int code = asymLookupInScope(asym_Body(prefix.symbol)->implicitObject, name.c_str(), context, list))
      return code;
  }

  // Components are selected from objects only; a task type's discriminants stay.
  const bool object = kind == ASYM_OBJECT || kind == ASYM_COMPOSITE_OBJECT || kind == ASYM_TASK_OBJECT ||
                      kind == ASYM_PROTECTED_OBJECT;
  if (!object) {
    // After a removal the next match moves into the same position, so i steps back to examine it.
    for (int32_t i = 1; i <= countOf(*list); i++) {
      const ASYMHandle &h = at(element(*list, i));
      const int k = asym_Kind(h.symbol);
      if (k != ASYM_OBJECT && k != ASYM_COMPOSITE_OBJECT) continue;
      int16_t publicKind = 0;
      alDeclKind(al, h.declaration, &publicKind);
      const bool discriminant = publicKind == AL_KIND_DISCRIMINANT;
      const bool component = publicKind == AL_KIND_OBJECT && alIsComponent(al, h.declaration);
      if ((discriminant && kind != ASYM_TASK_TYPE && kind != ASYM_SINGLE_TASK) || component) removeAt(*list, i--);
    }
  }
  asymPruneSupersededViews(*list);
  return asym_ErrSet(0);
}

void asymPruneSupersededViews(LsList *list) {
  ALDatabase *al = asymAl();
  // A view goes only for another match of the list: a single match stays, its declaration unread.
  if (!list || countOf(list) < 2) return;
  for (int32_t i = 1; i <= countOf(list); i++) {
    // A copy and not a reference, as the element may be removed while the handle is in use.
    const ASYMHandle h = at(element(list, i));
    const int kind = asym_Kind(h.symbol);
    if (kind == ASYM_TYPE) {
      if (!partialType(h.declaration)) continue;
      AcDeclEntity *full = nullptr;
      alFullView(al, h.declaration, &full);
      // A view goes only when its full view is in the list. The comparison with itself matters for
      // a record extension, which counts as partial even when it is the full view. With a private
      // T and its full T, the first goes and the second stays.
      if (full && full != h.declaration && inList(list, full)) removeAt(list, i--);
    } else if (isObjectKind(kind)) {
      const int32_t raw = alDeclKindRaw(al, h.declaration);
      int16_t publicKind = 0;
      alDeclKind(al, h.declaration, &publicKind);
      // A constant without a value may be a deferred one; it goes when its completion matched too.
      if ((raw == AC_CONSTANT || raw == AC_DEFERRED_CONSTANT || raw == AC_NAMED_NUMBER) &&
          !alHasDefault(al, h.declaration)) {
        AcDeclEntity *completion = nullptr;
        alOtherView(al, h.declaration, &completion);
        if (completion && completion != h.declaration && inList(list, completion)) removeAt(list, i--);
      } else if (publicKind == AL_KIND_DISCRIMINANT) {
        while (countOf(list) > i) removeAt(list, i + 1);
        while (countOf(list) > 1) removeAt(list, 1);
        // Just the discriminant is left by now. If it stood second of four, the third and fourth
        // went first and then the one before it.
        return;
      }
    } else {
      // For the remaining kinds, a body gives way to the declaration joined to it when both
      // matched.
      ASYMHandle spec{};
      asymJoinedSpec(h, 0, &spec);
      if (spec.declaration && spec.declaration != h.declaration && inList(list, spec.declaration)) removeAt(list, i--);
    }
  }
}

void asymPruneUsedHomos(LsList *matches, LsList *uses) {
  const int32_t count = asym_ListCount(matches);
  // Without use-visible matches, when the two counts are equal, or with at most one match, the
  // list is left as it is.
  if (asym_ListCount(uses) == 0 || count == asym_ListCount(uses) || count <= 1) return;
  HshTable *direct = hshCreate(count, nullptr, hshCBCompareNoCase, hshCBValueNoCase, hshCBDestroyFreeKey);
  HshTable *copies = hshCreate(count, nullptr, hshCBCompareNoCase, hshCBValueNoCase, hshCBDestroyFreeKey);
  // Matches are only marked during the pass, since the tables record positions that a removal
  // would shift. Positions start at 1, hence the extra element.
  std::vector<bool> marked(size_t(count) + 1, false);
  int32_t i = 1;
  for (LsElement *e = matches->first; e; e = e->next, i++) {
    const ASYMHandle &h = at(e);
    const int kind = asym_Kind(h.symbol);
    // Other kinds have no profile to compare, so they neither hide a match nor are removed.
    if (kind != ASYM_PROCEDURE && kind != ASYM_FUNCTION && kind != ASYM_ENTRY) continue;
    char *profile = asymParamProfile(h);
    int16_t origin = 0;
    alDeclOrigin(asymAl(), h.declaration, &origin);
    void *recorded = nullptr;
    bool known = false;
    // A match recorded earlier with the same profile hides this one, so this one is marked.
    if (hshLookup(direct, profile, nullptr) == HSH_OK) {
      marked[size_t(i)] = true;
      known = true;
    }
    // An inherited copy gives way instead: the position recorded for the copy is marked, not the
    // later match.
    if (hshLookup(copies, profile, &recorded) == HSH_OK) {
      marked[size_t(reinterpret_cast<intptr_t>(recorded))] = true;
      known = true;
    }
    // Use-visible matches are not recorded, so they cannot cause a later match to be hidden.
    if (!known && !asymHandleInList(h, uses)) {
      hshAdd(origin == AL_ORIGIN_HIDDEN_COPY ? copies : direct, profile, reinterpret_cast<void *>(intptr_t(i)));
      // The table now owns the profile as its key and frees it when destroyed, so it must not be
      // freed below.
      profile = nullptr;
    }
    memFree(profile, "asymPruneUsedHomos");
  }
  hshDestroy(direct);
  hshDestroy(copies);
  // Each removal moves the later matches up by one. With positions 2 and 4 marked, 2 is removed
  // first and then 4 - 1 = 3.
  int32_t removed = 0;
  for (int32_t m = 1; m <= count; m++)
    if (marked[size_t(m)]) removeAt(matches, m - removed++);
}

// Makes a new list even when the context has no scope, so the caller gets an empty list and code 0
// in that case.
int asymScopeTypeSymbols(ASYMHandle context, LsList **list) {
  *list = asym_HandleListNew();
  SymdbTable *t = scopeOf(context);
  if (!t) return asym_ErrSet(0);
  LsList *outer = typeSymbols;
  typeSymbols = *list;
  symdb_walk(t, collectType, true);
  typeSymbols = outer;
  return asym_ErrSet(0);
}

// Finds the child unit of the prefix and answers with its declaration. A body is replaced by the
// declaration joined to it; if there is none, the handle stays null and the code is still 0.
int asymLookupGenericUnit(ASYMHandle context, ASYMHandle prefix, const char *prefixText, const char *unitName,
                          ASYMHandle *handle) {
  *handle = ASYMHandle{};
  LsList *candidates = asym_HandleListNew();
  if (context.table && prefix.table)
    appendOwner(candidates, symdb_find_child_table(context.table, prefix.table, prefixText, unitName));
  for (LsElement *e = candidates->first; e; e = e->next) {
    const ASYMHandle &c = at(e);
    if (alIsSpec(asymAl(), c.declaration)) {
      *handle = c;
      break;
    }
    ASYMHandle spec{};
    asymJoinedSpec(c, 0, &spec);
    if (!asymHandleIsNull(spec)) {
      *handle = spec;
      break;
    }
  }
  // *handle already holds a copy, so destroying the candidates does not affect the answer.
  lsDestroy(candidates);
  return asym_ErrSet(0);
}
