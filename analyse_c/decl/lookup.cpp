// Name lookup: scored search of one name table, unqualified lookup through
// local blocks, scopes, files and the global table, member lookup through
// classes and their bases, qualifier and type names, and the finding or
// making of a reference's target. Every walk along links, types, bases or
// usings stops at an entity already passed, so a cycle that kind changes
// closed cannot hold a lookup.
#include <algorithm>
#include <bitset>
#include <cstring>

#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "base/file.h"
#include "base/mem.h"

namespace {

using Visited = DeclPassed;

bool seen(Visited &v, DeclEntity *e) {
  if (std::find(v.begin(), v.end(), e) != v.end()) return true;
  v.push_back(e);
  return false;
}

// A function written inside another one: a lambda (C++ only, so that C's nested functions stay as they are).
bool isLambda(const DeclEntity *e) {
  return e && e->kind == DK_FUNCTION && e->parent && e->parent->kind == DK_FUNCTION && decl.file &&
         decl.file->cplusplus;
}

bool unknownNameKind(int kind) { return kind == DK_VARIABLE || kind == DK_FUNCTION || kind == DK_TYPEDEF; }

// An entity made for a name that nothing declares, at a file's level (see decl_entityLookupCreate); kept
// from an earlier unit, it has lost its file parent.
bool isUnknownName(const DeclEntity *c) {
  return (c->flags & DF_UNKNOWN) && !(c->flags & DF_MEMBER) && unknownNameKind(c->kind) &&
         (!c->parent || c->parent->kind == DK_FILE);
}

// A candidate that the searching unit sees, or one bestOf lets in from another unit's reading.
int score(const DeclEntity *c, int kind, const char *extName, bool everyUnit, bool ctorVisible) {
  if ((c->flags & DF_CTOR) && !ctorVisible) return 0;
  if (extName && c->extName && strcmp(extName, c->extName) != 0) return 0;
  bool unknown = c->flags & DF_UNKNOWN;
  if (isUnknownName(c) && c->parent != decl_fileEntity()) return 0;
  // A macro defined in skipped code (a header's other branch, as stddef.h's NULL for C++) stands in only where
  // nothing else of its name is found: several readings of a header may leave it beside the active definition.
  if (c->flags & DF_INACTIVE) return 1;
  if (kind == 0) return unknown ? 1 : 2;
  if (c->kind == kind) return 10;
  if (kind == DK_MEMBER && c->kind == DK_ENUMERATOR && (c->flags & DF_MEMBER)) return 10;
  int k = c->kind, s = 0;
  bool objectLike = k == DK_VARIABLE || k == DK_LOCAL || decl_isParameter(k);
  if (decl_isClassLike(kind)) {
    if (k == DK_TYPEDEF || decl_isClassLike(k)) s = 5;
  } else if (kind == DK_ENUMERATOR) {
    if (k == DK_VARIABLE) s = 5;
  } else if (kind == DK_FUNCTION) {
    if (objectLike || k == DK_MEMBER) s = 5;
  } else if (kind == DK_LOCAL || decl_isParameter(kind) || kind == DK_VARIABLE) {
    if (objectLike || k == DK_ENUMERATOR || k == DK_FUNCTION || k == DK_MEMBER || decl_isClassLike(k) ||
        k == DK_TYPEDEF || k == DK_MACRO || k == DK_MACRO_PROJ)
      s = 5;
  } else if (kind == DK_MEMBER) {
    if ((c->flags & DF_MEMBER) || everyUnit) s = 5;
  } else if (kind == DK_TYPEDEF) {
    if (decl_isClassLike(k) || decl_isEnum(k)) s = 5;
    else if (k == DK_VARIABLE || k == DK_LOCAL) s = 4;
  }
  return s == 5 && unknown ? 3 : s;
}

// The name a lookup searches for, with its hash, computed once for the many tables the lookup passes (the
// blocks, the enclosing scopes, the file of every include level, the global table, the using namespaces).
struct SearchedName {
  const char *text = nullptr;
  size_t length = 0;
  uint32_t hash = 0;
};
SearchedName searched;

// The searched name for a lookup's duration; a lookup inside it for another name has its own.
class NameSearch {
 public:
  explicit NameSearch(const char *name) : saved_(searched) {
    if (!name || name == searched.text) return;
    std::string_view text(name);
    searched = {name, text.size(), TextIndex::hash(text)};
  }
  ~NameSearch() { searched = saved_; }
  NameSearch(const NameSearch &) = delete;
  NameSearch &operator=(const NameSearch &) = delete;

 private:
  SearchedName saved_;
};

const DeclTable::Ring *ringOf(const DeclTable *table, const char *name) {
  if (name == searched.text) return table->find(std::string_view(name, searched.length), searched.hash);
  return table->find(name);
}

DeclEntity *bestOf(const DeclTable::Ring &ring, int kind, const char *extName, bool everyUnit, bool ctorVisible) {
  // Entities of another unit's reading count in a table of every unit's (a namespace's), or for a class's name.
  bool otherUnits = everyUnit || decl_isClassLike(kind) || kind == DK_NAMESPACE;
  DeclEntity *best = nullptr;
  int bestScore = 0;
  // Only a higher score replaces the best: once a visible candidate has the highest a kind can score (a
  // kind's own, or any entity for no kind), the rest of the ring cannot change the choice.
  const int highest = (kind == 0 ? 2 : 10) * 2 + 1;
  for (DeclEntity *c : ring) {
    bool visible = decl_visible(c);
    if (!visible && !otherUnits && !(kind == DK_TYPEDEF && decl_isClassLike(c->kind))) continue;
    // Of equal candidates one this unit reads wins: a class found through another unit's reading of a
    // header would bring members this unit cannot see.
    int s = score(c, kind, extName, everyUnit, ctorVisible) * 2;
    if (s > 0 && visible) s++;
    if (s > bestScore) {
      best = c;
      bestScore = s;
      if (s == highest) break;
    }
  }
  return best;
}

// Most tables a lookup passes have no entry of its name (or are none): those cost no scoring.
inline DeclEntity *searchTable(const DeclTable *table, const char *name, int kind, const char *extName,
                               bool everyUnit, bool ctorVisible) {
  const DeclTable::Ring *ring = table ? ringOf(table, name) : nullptr;
  return ring ? bestOf(*ring, kind, extName, everyUnit, ctorVisible) : nullptr;
}

bool namesNamespace(const DeclTable *table, const char *name) {
  if (!table || !name) return false;
  const DeclTable::Ring *ring = ringOf(table, name);
  if (!ring) return false;
  for (DeclEntity *e : *ring)
    if (e->kind == DK_NAMESPACE) return true;
  return false;
}

DeclEntity *lookupIn(const DeclTable *table, bool everyUnit, const char *name, int kind, const char *extName,
                     const Visited &usings, Visited &visited);

// A using namespace counts where the nearest of its enclosing namespaces that this table names is.
DeclEntity *throughUsings(const DeclTable *table, const char *name, int kind, const char *extName,
                          const Visited &usings, Visited &visited) {
  for (DeclEntity *u : usings) {
    Visited walked;
    for (DeclEntity *w = u; w && w->kind == DK_NAMESPACE && !seen(walked, w); w = w->parent) {
      if (!namesNamespace(table, w->name)) continue;
      if (!seen(visited, u)) {
        DeclEntity *r = lookupIn(u->members, true, name, kind, extName, usings, visited);
        if (r) return r;
      }
      break;
    }
  }
  return nullptr;
}

DeclEntity *lookupIn(const DeclTable *table, bool everyUnit, const char *name, int kind, const char *extName,
                     const Visited &usings, Visited &visited) {
  DeclEntity *r = searchTable(table, name, kind, extName, everyUnit, false);
  return r || usings.empty() ? r : throughUsings(table, name, kind, extName, usings, visited);
}

DeclEntity *lookupInEntityUsings(DeclEntity *e, const char *name, int kind, const char *extName,
                                  const Visited &usings) {
  Visited visited{e};
  return lookupIn(e->members, e->kind == DK_NAMESPACE, name, kind, extName, usings, visited);
}

DeclEntity *lookupInGlobalUsings(const char *name, int kind, const char *extName, const Visited &usings) {
  Visited visited;
  return lookupIn(decl.global, false, name, kind, extName, usings, visited);
}

// Without using namespaces (all of C) a scope's or the global lookup is its table's search alone, made in
// line: a lookup passes the scope, the file of every include level and the global table.
inline DeclEntity *lookupInEntity(DeclEntity *e, const char *name, int kind, const char *extName,
                                  const Visited &usings) {
  if (usings.empty()) return searchTable(e->members, name, kind, extName, e->kind == DK_NAMESPACE, false);
  return lookupInEntityUsings(e, name, kind, extName, usings);
}

inline DeclEntity *lookupInGlobal(const char *name, int kind, const char *extName, const Visited &usings) {
  if (usings.empty()) return searchTable(decl.global, name, kind, extName, false, false);
  return lookupInGlobalUsings(name, kind, extName, usings);
}

void addUsing(Visited &list, DeclEntity *ns) {
  if (!ns || std::find(list.begin(), list.end(), ns) != list.end()) return;
  list.push_back(ns);
  for (DeclEntity *u : ns->usings) addUsing(list, u);
}

// The using namespaces seen from start, into an empty list (see usingsAt).
void usingsFrom(DeclEntity *start, Visited &list) {
  for (DeclContext *c = decl.context; c && (c->type == DC_ENUM || c->type == DC_LOCAL); c = c->enclosing)
    for (DeclEntity *u : c->usings) addUsing(list, u);
  Visited walked;
  for (DeclEntity *e = start; e && (e->kind == DK_FUNCTION || e->kind == DK_NAMESPACE) && !seen(walked, e);
       e = e->parent)
    for (DeclEntity *u : e->usings) addUsing(list, u);
  if (DeclEntity *f = decl_fileEntity())
    for (DeclEntity *u : f->usings) addUsing(list, u);
}

// The using namespaces seen from start, into an empty list: none before the first using directive (so in
// all of C), which every unqualified lookup tells without a call.
inline void usingsAt(DeclEntity *start, Visited &list) {
  if (decl.usingDirectives) usingsFrom(start, list);
}

// From a parameter or local (the start of a type's lookup) on past its function to the function's namespace or
// class: C has neither, so its lookups stay as they are.
bool climbedPast(const DeclEntity *p) {
  return p->kind == DK_NAMESPACE || decl_isClassLike(p->kind) ||
         (p->kind == DK_FUNCTION && decl.file && decl.file->cplusplus);
}

// The enclosing namespaces and classes of start, outwards.
DeclEntity *lookupInEnclosing(DeclEntity *start, const char *name, int kind, const char *extName,
                              const Visited &usings) {
  Visited climbed;
  DeclEntity *r = nullptr;
  for (DeclEntity *p = start->parent; !r && p && climbedPast(p) && !seen(climbed, p); p = p->parent) {
    if (p->kind == DK_NAMESPACE) r = lookupInEntity(p, name, kind, extName, usings);
    else if (decl_isClassLike(p->kind)) r = decl_lookupMember(name, kind, extName, p, 0, nullptr);
  }
  return r;
}

DeclEntity *definitionOf(DeclEntity *r) {
  if (r && decl_isClassLike(r->kind) && (r->flags & DF_UNRESOLVED) && r->link && decl_isClassLike(r->link->kind) &&
      !(r->link->flags & DF_UNRESOLVED) && r->name && r->link->name && strcmp(r->name, r->link->name) == 0)
    return r->link;
  return r;
}

DeclEntity *searchUsings(const Visited &usings, const char *name, int kind, const char *extName) {
  for (DeclEntity *u : usings)
    if (DeclEntity *r = searchTable(u->members, name, kind, extName, true, false)) return r;
  return nullptr;
}

DeclEntity *followTypedefLinks(DeclEntity *e) {
  Visited walked;
  while (e && e->kind == DK_TYPEDEF && e->link && !seen(walked, e)) e = e->link;
  return e;
}

DeclEntity *nearestFile(DeclEntity *from, bool orNamespace) {
  Visited walked;
  for (DeclEntity *e = from; e && !seen(walked, e); e = e->parent) {
    if (e->kind == DK_FILE || (orNamespace && e->kind == DK_NAMESPACE)) return e;
    if (!e->parent) break;
  }
  return decl_fileEntity();
}

int madeAs(int refKind) {
  switch (refKind) {
    case DR_AUTO_INCLUDE: case DR_INACTIVE_INCLUDE: case DR_INACTIVE_INCLUDE_UNKNOWN: case DR_INCLUDE:
    case DR_UNKNOWN_INCLUDE: return DK_FILE;
    case DR_CALL: case DR_CALL_IMPLICIT: case DR_CALL_VIRTUAL: case DR_OVERRIDES: return DK_FUNCTION;
    case DR_CAST: case DR_CATCH: case DR_OFTYPE: return DK_TYPEDEF;
    case DR_DEREF_MODIFY: case DR_DEREF_RETURN: case DR_DEREF_SET: case DR_DEREF_USE: case DR_INIT:
    case DR_INIT_IMPLICIT: case DR_MODIFY: case DR_RETURN: case DR_SET: case DR_USE: return DK_VARIABLE;
    case DR_PRIVATE_BASE: case DR_PROTECTED_BASE: case DR_PUBLIC_BASE: case DR_VIRTUAL_PRIVATE_BASE:
    case DR_VIRTUAL_PROTECTED_BASE: case DR_VIRTUAL_PUBLIC_BASE: return DK_CLASS;
    default: return 0;
  }
}

bool isCallKind(int refKind) {
  return refKind == DR_CALL || refKind == DR_CALL_IMPLICIT || refKind == DR_CALL_VIRTUAL || refKind == DR_OVERRIDES;
}

std::vector<std::string> splitQualified(const std::string &word) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (size_t next; (next = word.find("::", at)) != std::string::npos; at = next + 2)
    parts.push_back(word.substr(at, next - at));
  parts.push_back(word.substr(at));
  return parts;
}

DeclEntity *resolveLastWord(const char *last, bool qualified, DeclEntity *current, DeclEntity *scope, int kind,
                            int global, int create, int line, int column, DeclFile *file);

DeclEntity *resolveTypeWord(const std::string &word, DeclEntity *scope, int kind, int global, int create, int line,
                            int column, DeclFile *file) {
  std::vector<std::string> parts = splitQualified(word);
  DeclEntity *current = scope;
  for (size_t i = 0; i + 1 < parts.size(); i++) {
    int fromGlobal = global && i == 0;
    DeclEntity *previous = i == 0 ? nullptr : current;
    const char *q = parts[i].c_str();
    DeclEntity *space = decl_lookupNamespaceName(q, current, previous, fromGlobal);
    DeclEntity *cls = decl_lookupClassName(q, current, previous, fromGlobal, 1);
    if (space && cls)
      current = decl_lookupMember(parts[i + 1].c_str(), 0, nullptr, cls, 1, nullptr) ? cls : space;
    else if (space || cls)
      current = space ? space : cls;
    else if (create)
      current = decl_entityLookupCreate(nullptr, previous, DK_CLASS, 0, q, nullptr, file, fromGlobal, 1);
    else
      return nullptr;
    if (!current) return nullptr;
  }
  return resolveLastWord(parts.back().c_str(), parts.size() > 1, current, scope, kind, global, create, line, column,
                         file);
}

// The last word of a type's name, looked up in current (its qualifier, or the scope when unqualified), made
// when asked and missing.
DeclEntity *resolveLastWord(const char *last, bool qualified, DeclEntity *current, DeclEntity *scope, int kind,
                            int global, int create, int line, int column, DeclFile *file) {
  DeclEntity *e = decl_lookup(nullptr, current, last, nullptr, kind, global && !qualified);
  if (e || !create || !*last) return e;
  if (!qualified) {
    DeclEntity *space = nearestFile(scope ? scope : decl_currentScope(), true);
    if (!space || space->kind != DK_NAMESPACE) return nullptr;
    e = decl_entityAlloc(decl_isClassLike(kind) ? kind : DK_CLASS, DF_UNKNOWN | DF_UNRESOLVED, space, nullptr,
                         decl_text(last), nullptr, file, nullptr, nullptr, nullptr);
    decl_refAlloc(DR_DECLARATION, space, e, line, column, file, 0);
    return e;
  }
  e = decl_entityUnknownMember(current, 0, last, file);
  decl_refAlloc(DR_DECLARATION_IMPLICIT, current, e, line, column, file, 0);
  return e;
}

// A name looked up as it stands: one word, no tag, no qualifier, declarator or array.
bool isBareName(const char *typeText) {
  return *typeText && !strpbrk(typeText, ":[ *&()") && strcmp(typeText, "class") != 0 &&
         strcmp(typeText, "struct") != 0 && strcmp(typeText, "union") != 0;
}

// The noted type names as bits chosen by their hashes: a few thousand type names leave most bits clear.
std::bitset<size_t(1) << 16> typeNameBits;

size_t typeNameBit(const char *name) { return TextIndex::hash(name) & (typeNameBits.size() - 1); }

}  // namespace

void decl_typeNameNote(const DeclEntity *e) {
  if (e && e->name && decl_isTypeKind(e->kind)) typeNameBits.set(typeNameBit(e->name));
}

bool decl_typeNameMaybe(const char *typeText) {
  if (!typeText) return false;
  return !isBareName(typeText) || typeNameBits.test(typeNameBit(typeText));
}

DeclEntity *decl_lookupMember(const char *name, int kind, const char *extName, DeclEntity *owner, int ctorVisible,
                              DeclPassed *visited) {
  if (!owner || !name || !*name) return nullptr;
  NameSearch search(name);
  if (owner->kind == DK_NAMESPACE) return searchTable(owner->members, name, 0, extName, true, ctorVisible);
  if (kind == 0) kind = DK_MEMBER;
  Visited own;
  if (!visited) visited = &own;
  owner = followTypedefLinks(owner);
  if ((owner->flags & DF_CTOR) && owner->parent) owner = owner->parent;
  if (!owner->members && owner->link) owner = owner->link;
  if (seen(*visited, owner)) return nullptr;
  if (DeclEntity *r = searchTable(owner->members, name, kind, extName, false, ctorVisible)) return r;
  if (owner->members)
    if (const DeclTable::Ring *unnamed = owner->members->find(""))
      for (DeclEntity *inner : *unnamed)
        if (DeclEntity *r = decl_lookupMember(name, kind, extName, inner, ctorVisible, visited)) return r;
  for (DeclEntity *base : owner->bases)
    if (DeclEntity *r = decl_lookupMember(name, kind, extName, base, ctorVisible, visited)) return r;
  DeclEntity *definition = definitionOf(owner);
  return definition != owner ? decl_lookupMember(name, kind, extName, definition, ctorVisible, visited) : nullptr;
}

DeclEntity *decl_lookup(DeclEntity *fallback, DeclEntity *scope, const char *name, const char *extName, int kind,
                        int global) {
  if (!name || !*name) return nullptr;
  NameSearch search(name);
  if (!DeclTable::mayHold(searched.hash)) return nullptr;  // many a name used is declared nowhere
  if (scope && (decl_isClassLike(scope->kind) || scope->kind == DK_NAMESPACE))
    return decl_lookupMember(name, kind, extName, scope, 1, nullptr);
  DeclEntity *start = scope ? scope : fallback ? fallback : decl_currentScope();
  DeclEntity *r = nullptr;
  Visited usings;
  if (!global) {
    if (start && decl_isEnum(start->kind)) {
      r = searchTable(start->members, name, kind, extName, false, false);
      start = start->parent;
    }
    DeclContext *c = decl.context;
    if (c && c->type == DC_ENUM) c = c->enclosing;
    for (; !r && c && c->type == DC_LOCAL; c = c->enclosing) r = searchTable(c->locals, name, kind, extName, false, false);
    if (!r) usingsAt(start, usings);
    if (!r && start && start->kind != DK_FILE) r = lookupInEntity(start, name, kind, extName, usings);
    // A lambda's body sees the names of the function it is written in, block by block outwards.
    while (!r && c && c->type == DC_FUNCTION && c->entity == start && isLambda(start) && c->enclosing) {
      for (c = c->enclosing; !r && c && c->type == DC_LOCAL; c = c->enclosing)
        r = searchTable(c->locals, name, kind, extName, false, false);
      if (r || !c || c->type != DC_FUNCTION || !c->entity) break;
      start = c->entity;
      r = lookupInEntity(start, name, kind, extName, usings);
    }
    if (!r && start && start->parent && climbedPast(start->parent))
      r = lookupInEnclosing(start, name, kind, extName, usings);
  }
  // A file without a table of its own names nothing, through using namespaces neither.
  for (DeclFile *f = decl.file; !r && f; f = f->enclosing)
    if (f->fileEntity && f->fileEntity->members) r = lookupInEntity(f->fileEntity, name, kind, extName, usings);
  if (!r) r = lookupInGlobal(name, kind, extName, usings);
  r = definitionOf(r);
  return r ? r : searchUsings(usings, name, kind, extName);
}

namespace {

// A qualifier's class or namespace: the start (a class names itself), its table, its enclosing
// namespaces and classes, its members; from an unqualified start also the files and the global
// table; a forward-declared class stands for its definition; then the using namespaces.
DeclEntity *qualifierName(const char *name, DeclEntity *scope, DeclEntity *previous, int global, int kind) {
  if (!name || !*name) return nullptr;
  DeclEntity *start = previous ? previous : scope ? scope : decl_currentScope();
  Visited usings;
  usingsAt(start, usings);
  DeclEntity *r = nullptr;
  if (!global && start) {
    if (kind == DK_CLASS && decl_isClassLike(start->kind) && start->name && strcmp(start->name, name) == 0) r = start;
    if (!r) r = lookupInEntity(start, name, kind, nullptr, usings);
    Visited climbed{start};
    for (DeclEntity *p = start->parent; !r && p && (p->kind == DK_NAMESPACE || decl_isClassLike(p->kind)) &&
                                        !seen(climbed, p);
         p = p->parent)
      r = lookupInEntity(p, name, kind, nullptr, usings);
    if (!r) r = decl_lookupMember(name, kind, nullptr, start, 0, nullptr);
  }
  if (!r && !previous) {
    for (DeclFile *f = decl.file; !r && f; f = f->enclosing)
      if (f->fileEntity) r = lookupInEntity(f->fileEntity, name, kind, nullptr, usings);
    if (!r) r = lookupInGlobal(name, kind, nullptr, usings);
  }
  if (kind == DK_CLASS) r = definitionOf(r);
  return r ? r : searchUsings(usings, name, kind, nullptr);
}

}  // namespace

DeclEntity *decl_lookupClassName(const char *name, DeclEntity *scope, DeclEntity *previous, int global,
                                 int followTypedefs) {
  DeclEntity *r = qualifierName(name, scope, previous, global, DK_CLASS);
  if (followTypedefs && r) {
    r = followTypedefLinks(r);
    if (r && !decl_isClassLike(r->kind)) r = nullptr;
  }
  return r;
}

DeclEntity *decl_lookupNamespaceName(const char *name, DeclEntity *scope, DeclEntity *previous, int global) {
  DeclEntity *r = qualifierName(name, scope, previous, global, DK_NAMESPACE);
  return r && r->kind == DK_NAMESPACE ? r : nullptr;
}

DeclEntity *decl_entityLookup_FullnameType(const char *typeText, DeclEntity *scope, int create, int line,
                                           int column, DeclFile *file) {
  if (!typeText) return nullptr;
  // A bare name (most asks: is this identifier a type?) is its only word, unqualified: looked up as it stands.
  if (isBareName(typeText))
    return resolveLastWord(typeText, false, scope, scope, DK_TYPEDEF, 0, create, line, column, file);
  std::string text = typeText;
  int global = 0;
  if (text.compare(0, 2, "::") == 0) {
    text = text.substr(2);
    global = 1;
    scope = nullptr;
  }
  text = text.substr(0, text.find('['));
  int kind = DK_TYPEDEF;
  bool tagged = false;
  for (const std::string &word : decl_words(text, " *&()")) {
    if (word == "class" || word == "struct" || word == "union") {
      kind = word == "class" ? DK_CLASS : word == "struct" ? DK_STRUCT : DK_UNION;
      tagged = true;
      continue;
    }
    DeclEntity *e = resolveTypeWord(word, scope, kind, global, create, line, column, file);
    if (e && tagged && e->kind == DK_TYPEDEF) e = nullptr;
    if (e) return e;
    kind = DK_TYPEDEF;
    tagged = false;
  }
  return nullptr;
}

DeclEntity *decl_entityUnknownMember(DeclEntity *owner, int refKind, const char *name, DeclFile *file) {
  if (!owner) return nullptr;
  int flags = DF_UNKNOWN | DF_PUBLIC | DF_MEMBER | DF_UNRESOLVED;
  char *extName = nullptr;
  if (owner->flags & DF_FILE_LOCAL) {
    flags |= DF_FILE_LOCAL;
    extName = memString("#", "decl");
  }
  int kind = isCallKind(refKind) ? DK_FUNCTION : DK_MEMBER;
  return decl_entityAlloc(kind, flags, owner, nullptr, decl_text(name), nullptr, file, nullptr, nullptr, extName);
}

DeclEntity *decl_entityLookupCreate(DeclEntity *fallback, DeclEntity *scope, int kind, int refKind,
                                    const char *name, const char *typeText, DeclFile *file, int global,
                                    int create) {
  if (!name || !*name) return nullptr;
  if (kind == 0) kind = madeAs(refKind);
  DeclEntity *e = decl_lookup(fallback, scope, name, nullptr, kind, global);
  if (e && e->kind == DK_VARIABLE && (e->flags & DF_UNRESOLVED) && kind == DK_TYPEDEF) {
    e->kind = DK_TYPEDEF;
    decl_typeNameNote(e);
  }
  if (e || !create || !kind) return e;
  DeclEntity *from = fallback ? fallback : decl_currentScope();
  DeclEntity *parent = scope ? scope : nearestFile(from, decl_isClassLike(kind));
  if (kind == DK_MEMBER && isCallKind(refKind)) return decl_entityUnknownMember(parent, refKind, name, file);
  int flags = DF_UNKNOWN | DF_UNRESOLVED;
  // A name nothing declares gets one entity per file reading, at the file's level, whichever function first
  // uses it: one made in another function, file or unit would make the result depend on the order units ran.
  if (!scope && unknownNameKind(kind) && decl_fileEntity()) {
    parent = decl_fileEntity();
    from = nullptr;
  }
  if (kind == DK_FILE && (refKind == DR_AUTO_INCLUDE || refKind == DR_INACTIVE_INCLUDE || refKind == DR_INCLUDE ||
                          refKind == DR_INACTIVE))
    flags = DF_UNRESOLVED;
  char *ownName = decl_text(kind == DK_FILE ? filNameShort(name) : name);
  e = decl_entityAlloc(kind, flags, parent, from, ownName, decl_text(typeText), file, nullptr, nullptr, nullptr);
  if (e && kind == DK_FILE) decl_entitySetLongname(e, decl_text(name));
  return e;
}

DeclEntity *decl_typedefTarget(DeclEntity *e) {
  Visited walked;
  while (e && e->kind == DK_TYPEDEF) {
    if (seen(walked, e)) return nullptr;
    e = e->type;
  }
  return e;
}

DeclEntity *decl_classOf(DeclEntity *e) {
  Visited walked;
  auto usable = [](DeclEntity *x) { return x && (decl_isClassLike(x->kind) || x->kind == DK_TYPEDEF); };
  while (e && !decl_isClassLike(e->kind) && e->kind != DK_NAMESPACE) {
    if (seen(walked, e)) return nullptr;
    if (usable(e->type) && e->type != e) e = e->type;
    else if (usable(e->link)) e = e->link;
    else if (e->kind == DK_FUNCTION && usable(e->parent)) e = e->parent;
    else return nullptr;
  }
  // A class named before its definition ("typedef struct dict dict;" ahead of "struct dict {...}") has no
  // members of its own: they are the definition's, found by the class's name where the members are used.
  auto bare = [](DeclEntity *x) { return x && decl_isClassLike(x->kind) && (!x->members || x->members->empty()); };
  while (bare(e) && e->link && decl_isClassLike(e->link->kind) && e->name && e->link->name &&
         strcmp(e->name, e->link->name) == 0 && !seen(walked, e))
    e = e->link;
  if (bare(e) && e->name && *e->name) {
    DeclEntity *scope = e->parent && e->parent->kind != DK_FILE ? e->parent : nullptr;
    DeclEntity *defined = decl_lookup(nullptr, scope, e->name, nullptr, e->kind, 0);
    if (defined && defined != e && decl_isClassLike(defined->kind) && !bare(defined)) e = defined;
  }
  // A class of another reading of its header (the type of a member whose header this unit took from the
  // cache, recorded by the unit that read it) has members this unit cannot see: the class of that name
  // that this unit reads stands for it.
  if (e && decl_isClassLike(e->kind) && !decl_visible(e) && e->name && *e->name) {
    DeclEntity *scope = e->parent && e->parent->kind != DK_FILE ? e->parent : nullptr;
    DeclEntity *own = decl_lookup(nullptr, scope, e->name, nullptr, e->kind, 0);
    if (own && own != e && decl_isClassLike(own->kind) && decl_visible(own) && !bare(own)) e = own;
  }
  return e;
}

DeclEntity *decl_constructorOf(DeclEntity *cls) {
  cls = followTypedefLinks(cls);
  if (!cls || !cls->name || !cls->members) return nullptr;
  const DeclTable::Ring *ring = cls->members->find(cls->name);
  if (!ring) return nullptr;
  for (DeclEntity *e : *ring)
    if (e->kind == DK_FUNCTION) return e;
  return nullptr;
}
