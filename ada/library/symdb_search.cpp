// Links between scope tables and the search that follows them. A name is sought in a fixed order:
// the scope itself (its symbols, its joined spec, its withed units, its parent unit, its own name),
// its with and join links, each enclosing scope the same way from the inside out, and only then
// the use-visible names, so that a directly visible declaration anywhere hides a use-visible one.
// Each search carries its own context (start table, the enclosing library unit's names), so a
// scope filled on demand in the middle of a search may look names up without disturbing it, and
// its own path, so that links made from erroneous source (a body joined to a spec joined back, a
// unit its own parent) end the search instead of the stack.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ada/library/inline_vector.h"
#include "ada/library/symdb_internal.h"
#include "base/mem.h"

namespace {

SymdbLink *newLink(SymdbTable *table, int kind, SymdbTable *target, SymdbSymbol *symbol, bool front) {
  auto *link = static_cast<SymdbLink *>(mem_block_alloc(table->storage, sizeof(SymdbLink)));
  if (!link) return nullptr;
  link->kind = kind;
  link->table = target;
  link->symbol = symbol;
  if (!table->links) table->links = ls_new_strlist(nullptr);
  ls_insert(table->links, front ? BL_FRONT : BL_END, nullptr, link);
  return link;
}

int addLink(SymdbTable *table, int kind, SymdbTable *target, SymdbSymbol *symbol) {
  return symdbSet(newLink(table, kind, target, symbol, false) ? SYMDB_OK : SYMDB_NO_MEMORY);
}

SymdbLink *firstLink(const SymdbTable *table) {
  return table && table->links && table->links->first ? static_cast<SymdbLink *>(table->links->first->data)
                                                      : nullptr;
}

bool named(const SymdbTable *table, const char *name) { return table && strICmp(table->name, name) == 0; }

// A with link to a child unit that renames a package names the renaming (its symbol), not the
// renamed package's table it leads to.
bool linkNamed(const SymdbLink *l, const char *name) {
  return l->symbol ? strICmp(l->symbol->name, name) == 0 : named(l->table, name);
}

const char *separateFrom(SymdbSymbol *symbol) {
  const SymdbScope *scope = symdbScopeOf(symbol);
  return scope ? scope->separateFrom : nullptr;
}

// A name split on a copy into its components at the dots; a dot between apostrophes is the
// character literal '.', not a separator.
struct Components {
  std::string text;
  InlineVector<const char *, 8> parts;
  Components(const char *name, bool split) {
    // A name without a dot is its one component, read in place.
    if (!split || !std::strchr(name, '.')) {
      parts.push_back(name);
      return;
    }
    text = name;
    parts.push_back(text.data());
    for (size_t i = 0; i < text.size(); i++) {
      if (text[i] != '.') continue;
      if (i > 0 && i + 1 < text.size() && text[i - 1] == '\'' && text[i + 1] == '\'') continue;
      text[i] = '\0';
      parts.push_back(text.data() + i + 1);
    }
  }
};

// The last component and the prefix before it ("A.B.C": "A.B" and "C"; no prefix without a dot).
struct LastComponent {
  std::string prefix;
  const char *last;
  bool hasPrefix;
  explicit LastComponent(const char *name) {
    const char *dot = std::strrchr(name, '.');
    hasPrefix = dot != nullptr;
    if (hasPrefix) prefix.assign(name, size_t(dot - name));
    last = hasPrefix ? dot + 1 : name;
  }
};

// True when prefix begins name up to its end or to a dot.
bool unitPrefix(const char *prefix, const char *name) {
  if (!prefix || !name) return false;
  const int n = int(std::strlen(prefix));
  return strNICmp(prefix, name, n) == 0 && (name[n] == '\0' || name[n] == '.');
}

struct Search {
  SymdbFilter filter = nullptr;
  Components name;
  SymdbTable *start;
  bool hasContext = false;
  std::string fullName;       // of the library unit enclosing start
  std::string parentName;     // of that unit's parent unit
  bool hasParentName = false;
  bool stopped = false;
  struct Step {
    SymdbTable *table;
    int part;
    int mode;
  };
  InlineVector<Step, 16> path;

  Search(SymdbTable *table, const char *text, SymdbFilter f, bool split) : filter(f), name(text, split), start(table) {}

  bool namesMade = false;

  void setContext() { hasContext = true; }

  // The names of the library unit enclosing start, made when a child unit's link first asks.
  void makeNames() {
    if (namesMade) return;
    namesMade = true;
    SymdbTable *unit = start;
    while (unit->parent && unit->parent->parent) unit = unit->parent;
    const char *parent = separateFrom(unit->owner);
    hasParentName = parent != nullptr;
    if (parent) parentName = parent;
    const char *own = unit->name ? unit->name : "";
    fullName = parent && *parent ? parentName + "." + own : std::string(own);
  }

  // 0 accept, 2 stop, else reject; hidden symbols are rejected unasked.
  int ask(SymdbTable *holder, SymdbSymbol *s, int context, bool filtered) {
    if (!s || !symdbVisible(s)) return 1;
    if (!filtered || !filter) return 0;
    const int answer = filter(holder, s, context);
    if (answer == 2) stopped = true;
    return answer;
  }

  SymdbSymbol *own(SymdbTable *table, const char *n, int context, bool filtered) {
    if (!filtered || !filter) {
      auto none = [](SymdbSymbol *) { return 0; };
      return symdbTableFind<false>(table, n, none, stopped);
    }
    auto asked = [&](SymdbSymbol *s) { return ask(table, s, context, true); };
    return symdbTableFind<true>(table, n, asked, stopped);
  }

  bool childVisible(SymdbTable *child, SymdbSymbol *renaming = nullptr) {
    if (!hasContext) return false;
    makeNames();
    const char *parent = separateFrom(renaming ? renaming : child->owner);
    return (hasParentName && unitPrefix(parent, parentName.c_str())) || unitPrefix(parent, fullName.c_str());
  }

  // A use clause for the parent unit of child, written in the start table (or in table without
  // context) or one of its enclosing tables.
  bool parentUsed(SymdbTable *table, SymdbTable *child) {
    SymdbTable *parent = symdb_parent_unit(child);
    if (!parent) return false;
    for (SymdbTable *t = hasContext ? start : table; t; t = t->parent) {
      if (symdbAnyLink(t, [parent](SymdbLink *l) { return l->kind == SYMDB_LINK_USE && l->table == parent; }))
        return true;
    }
    return false;
  }

  bool startsBelow(SymdbTable *table) {
    for (SymdbTable *t = start; t; t = t->parent)
      if (t == table) return true;
    return false;
  }

  SymdbSymbol *run(SymdbTable *t, int part, bool climb, bool links, int context, bool withOwn, SymdbTable **foundIn);
  SymdbSymbol *linked(SymdbTable *t, int part, int context, SymdbTable *joined, SymdbTable **foundIn);
  SymdbSymbol *used(SymdbTable *t, int part, SymdbTable **foundIn);
};

SymdbSymbol *Search::run(SymdbTable *t, int part, bool climb, bool links, int context, bool withOwn,
                         SymdbTable **foundIn) {
  if (!t) return nullptr;
  const int mode = int(climb) | int(links) << 1 | int(withOwn) << 2 | context << 3;
  for (size_t i = 0; i < path.size(); i++)
    if (path[i].table == t && path[i].part == part && path[i].mode == mode) return nullptr;  // a cycle of links
  path.push_back({t, part, mode});
  struct Pop {
    InlineVector<Step, 16> &path;
    ~Pop() { path.pop_back(); }
  } pop{path};

  const char *n = name.parts[size_t(part)];
  const bool dotted = size_t(part) + 1 < name.parts.size();
  SymdbSymbol *found = nullptr;
  if (withOwn) found = own(t, n, context, !dotted);
  if (!found && stopped) return nullptr;
  SymdbTable *joined = links ? symdb_joined_spec(t) : nullptr;
  if (!found && joined) {
    found = own(joined, n, context, !dotted);
    if (!found && stopped) return nullptr;
  }
  if (!found && links) {
    symdbAnyLink(t, [&](SymdbLink *l) {
      if (stopped) return true;
      if (l->kind != SYMDB_LINK_WITH || !named(l->table, n)) return false;
      SymdbSymbol *owner = l->table->owner;
      // Only a simple name asks the filter: for a dotted one the unit is a prefix, not a match.
      if (ask(symdbHolder(owner, l->table->parent), owner, context, !dotted) == 0) found = owner;
      return found != nullptr;
    });
    if (!found && stopped) return nullptr;
  }
  if (!found && links) {
    if (SymdbTable *parent = symdb_parent_unit(t)) {
      SymdbSymbol *r = run(parent, part, false, true, 0, true, foundIn);
      if (r && !dotted && foundIn) *foundIn = t;
      if (r || stopped) return r;
    }
  }
  if (!found && t->owner && named(t, n) && ask(t->parent, t->owner, context, !dotted) == 0) found = t->owner;
  if (!found && stopped) return nullptr;
  if (found && !dotted) {
    if (foundIn) *foundIn = t;
    return found;
  }
  if (found) {
    SymdbScope *scope = symdbScopeOf(found);
    if (scope && (scope->scopeKind == SYMDB_SCOPE_OPEN || startsBelow(t) || (climb && links))) {
      SymdbSymbol *r = run(symdbTableOf(found, true), part + 1, false, false, context, true, foundIn);
      if (r || stopped) return r;
    }
  }
  if (links) {
    SymdbSymbol *r = linked(t, part, context, joined, foundIn);
    if (r || stopped) return r;
  }
  if (climb && t->parent && t->parent->parent) {
    SymdbSymbol *r = run(t->parent, part, true, true, context, true, foundIn);
    if (r || stopped) return r;
  }
  return links ? used(t, part, foundIn) : nullptr;
}

// The with, parent-unit and join links of t.
SymdbSymbol *Search::linked(SymdbTable *t, int part, int context, SymdbTable *joined, SymdbTable **foundIn) {
  const char *n = name.parts[size_t(part)];
  const bool dotted = size_t(part) + 1 < name.parts.size();
  SymdbSymbol *found = nullptr;
  symdbAnyLink(t, [&](SymdbLink *l) {
    if (stopped) return true;
    if (!l->table) return false;
    bool unit = false;
    if (l->kind == SYMDB_LINK_WITH || l->kind == SYMDB_LINK_PARENT ||
        (l->kind == SYMDB_LINK_WITH_CHILD && childVisible(l->table, l->symbol)))
      unit = linkNamed(l, n);
    else if (l->kind == SYMDB_LINK_WITH_CHILD)
      unit = linkNamed(l, n) && parentUsed(t, l->table);
    if (unit && dotted) {
      found = run(l->table, part + 1, false, false, context, true, foundIn);
    } else if (unit) {
      SymdbSymbol *owner = l->table->owner;
      if (ask(symdbHolder(owner, l->table->parent), owner, context, true) != 0) return stopped;
      if (foundIn) *foundIn = l->table->parent;
      found = owner;
    } else if (l->kind == SYMDB_LINK_JOIN && dotted && named(l->table, n)) {
      found = run(l->table, part + 1, false, true, context, true, foundIn);
    } else if (l->kind == SYMDB_LINK_JOIN) {
      found = run(l->table, part, false, true, context, joined == nullptr, foundIn);
    }
    return found || stopped;
  });
  return found;
}

// The use and use type links of t.
SymdbSymbol *Search::used(SymdbTable *t, int part, SymdbTable **foundIn) {
  const char *n = name.parts[size_t(part)];
  const bool dotted = size_t(part) + 1 < name.parts.size();
  SymdbSymbol *found = nullptr;
  symdbAnyLink(t, [&](SymdbLink *l) {
    if (l->kind == SYMDB_LINK_USE) {
      found = run(l->table, part, false, false, 1, true, foundIn);
    } else if (l->kind == SYMDB_LINK_USE_TYPE && !dotted && l->symbol && strICmp(l->symbol->name, n) == 0 &&
               ask(l->table, l->symbol, 1, true) == 0) {
      if (foundIn) *foundIn = l->table;
      found = l->symbol;
    }
    return found || stopped;
  });
  return found;
}

SymdbSymbol *finish(Search &search, SymdbSymbol *found) {
  symdbSet(found && !search.stopped ? SYMDB_OK : SYMDB_NOT_FOUND);
  return found;
}

SymdbSymbol *lookup(SymdbTable *table, const char *name, SymdbTable **foundIn, SymdbFilter filter, bool context) {
  if (foundIn) *foundIn = nullptr;
  if (!table) return symdbSet(SYMDB_NULL_TABLE), nullptr;
  if (!name) return symdbSet(SYMDB_NULL_NAME), nullptr;
  Search search(table, name, filter, std::strcmp(name, "'.'") != 0);
  if (context) search.setContext();
  return finish(search, search.run(table, 0, true, true, 0, true, foundIn));
}

// The kind-6 and kind-2 links of t to the child unit name of parent.
SymdbTable *childLink(SymdbTable *t, SymdbTable *parent, const char *name) {
  SymdbTable *hit = nullptr;
  symdbAnyLink(t, [&](SymdbLink *l) {
    if ((l->kind != SYMDB_LINK_PARENT && l->kind != SYMDB_LINK_WITH_CHILD) || !linkNamed(l, name)) return false;
    SymdbTable *up = symdb_parent_unit(l->table);
    const SymdbScope *scope = symdbScopeOf(l->symbol);
    // The table joined to the parent is read only for a link of the name: most tables have none.
    if ((up && (up == parent || up == symdb_joined_spec(parent))) || (scope && scope->originUnit == parent))
      hit = l->table;
    return hit != nullptr;
  });
  return hit;
}

// childLink over t's links and those of the specs it is joined to.
SymdbTable *childLinkJoined(SymdbTable *t, SymdbTable *parent, const char *name) {
  SymdbTable *hit = childLink(t, parent, name);
  if (!hit)
    symdbAnyLink(t, [&](SymdbLink *l) {
      if (l->kind == SYMDB_LINK_JOIN && l->table) hit = childLink(l->table, parent, name);
      return hit != nullptr;
    });
  return hit;
}

}  // namespace

int symdb_join_specbody(SymdbTable *spec, SymdbTable *body) {
  if (!spec || !body) return symdbSet(SYMDB_NULL_TABLE);
  return symdbSet(newLink(body, SYMDB_LINK_JOIN, spec, nullptr, true) ? SYMDB_OK : SYMDB_NO_MEMORY);
}

int symdb_unjoin(SymdbTable *body) {
  if (!body) return symdbSet(SYMDB_NULL_TABLE);
  const SymdbLink *first = firstLink(body);
  if (first && first->kind == SYMDB_LINK_JOIN) ls_delete(body->links, BL_FIRST);
  return symdbSet(SYMDB_OK);
}

SymdbTable *symdb_joined_spec(SymdbTable *table) {
  const SymdbLink *first = firstLink(table);
  return first && first->kind == SYMDB_LINK_JOIN ? first->table : nullptr;
}

SymdbTable *symdb_parent_unit(SymdbTable *table) {
  if (!table) return nullptr;
  SymdbTable *parent = nullptr;
  symdbAnyLink(table, [&parent](SymdbLink *l) {
    if (l->kind == SYMDB_LINK_PARENT) parent = l->table;
    return parent != nullptr;
  });
  return parent;
}

int symdb_separate_from(SymdbTable *, SymdbSymbol *symbol, const char *text, SymdbTable *parent) {
  SymdbScope *scope = symdbScopeOf(symbol);
  if (!scope || !text || !parent) return symdbSet(SYMDB_NULL_TABLE);
  // The copy lives with the scope record, so that it goes no sooner than the record.
  if (!scope->separateFrom) scope->separateFrom = symdbCopy(scope->holder, text);
  if (!scope->table) return symdbSet(SYMDB_OK);
  return addLink(scope->table, SYMDB_LINK_PARENT, parent, nullptr);
}

int symdb_separate_text(SymdbTable *table, SymdbSymbol *symbol, const char *text) {
  SymdbScope *scope = symdbScopeOf(symbol);
  if (!table || !scope || !text) return symdbSet(SYMDB_NULL_TABLE);
  if (!scope->separateFrom) scope->separateFrom = symdbCopy(scope->holder ? scope->holder : table, text);
  return symdbSet(SYMDB_OK);
}

const char *symdb_separate_text_of(SymdbSymbol *symbol) {
  symdbSet(SYMDB_OK);
  return separateFrom(symbol);
}

int symdb_use_link(SymdbTable *table, SymdbTable *used) {
  if (!table || !used) return symdbSet(SYMDB_NULL_TABLE);
  return addLink(table, SYMDB_LINK_USE, used, nullptr);
}

int symdb_use_typeop_link(SymdbTable *table, SymdbTable *holder, SymdbSymbol *op) {
  if (!table || !holder) return symdbSet(SYMDB_NULL_TABLE);
  if (!op) return symdbSet(SYMDB_NULL_SYMBOL);
  return addLink(table, SYMDB_LINK_USE_TYPE, holder, op);
}

int symdb_use_table(SymdbTable *table, SymdbTable *fallback, const char *name, SymdbFilter filter,
                    SymdbTable **used) {
  if (used) *used = nullptr;
  if (!table) return symdbSet(SYMDB_NULL_TABLE);
  if (!name) return symdbSet(SYMDB_NULL_NAME);
  const LastComponent split(name);
  SymdbTable *found = symdbTableOf(symdb_2lookup(table, name, nullptr, filter), true);
  if (!found) {
    symdbAnyLink(table, [&](SymdbLink *l) {
      if ((l->kind == SYMDB_LINK_WITH || l->kind == SYMDB_LINK_PARENT) && named(l->table, name)) {
        found = l->table;
        return true;
      }
      if (split.hasPrefix && l->kind == SYMDB_LINK_WITH_CHILD && named(l->table, split.last) && l->table->owner &&
          strICmp(separateFrom(l->table->owner), split.prefix.c_str()) == 0)
        found = l->table;
      return false;
    });
  }
  if (!found && fallback) found = symdbTableOf(symdb_2lookup(fallback, name, nullptr, filter), true);
  if (!found) return symdbSet(SYMDB_NOT_FOUND);
  if (addLink(table, SYMDB_LINK_USE, found, nullptr) != SYMDB_OK) return symdb_status();
  if (used) *used = found;
  return SYMDB_OK;
}

int symdb_with_table(SymdbTable *library, SymdbTable *table, const char *name, SymdbFilter filter,
                     SymdbSymbol **symbol, SymdbTable **unitTable) {
  if (symbol) *symbol = nullptr;
  if (unitTable) *unitTable = nullptr;
  if (!library || !table) return symdbSet(SYMDB_NULL_TABLE);
  if (!name) return symdbSet(SYMDB_NULL_NAME);
  SymdbSymbol *found = symdb_2lookup(library, name, nullptr, filter);
  if (!found) return symdbSet(SYMDB_NOT_FOUND);
  if (symbol) *symbol = found;
  SymdbTable *unit = symdbTableOf(found, true);
  if (!unit) return symdbSet(SYMDB_OK);
  int kind;
  const bool alias = symdb_is_alias(found);
  if (!alias) {
    kind = symdb_with_parent_libs(table, unit) ? SYMDB_LINK_WITH_CHILD : SYMDB_LINK_WITH;
  } else if (SymdbTable *origin = symdbScopeOf(found)->originUnit) {
    symdb_with_parent_libs(table, origin);
    addLink(table, SYMDB_LINK_WITH_CHILD, origin, nullptr);
    kind = SYMDB_LINK_WITH_CHILD;
  } else {
    kind = SYMDB_LINK_WITH;
  }
  if (addLink(table, kind, unit, alias ? found : nullptr) != SYMDB_OK) return symdb_status();
  if (unitTable) *unitTable = unit;
  return SYMDB_OK;
}

bool symdb_with_parent_libs(SymdbTable *table, SymdbTable *unit) {
  // The parents, outermost first; a chain of parent units that comes back on itself stops there.
  std::vector<SymdbTable *> parents{unit};
  for (SymdbTable *p = symdb_parent_unit(unit); p; p = symdb_parent_unit(p)) {
    if (std::find(parents.begin(), parents.end(), p) != parents.end()) break;
    parents.push_back(p);
  }
  for (size_t i = parents.size() - 1; i > 0; i--)
    addLink(table, symdb_parent_unit(parents[i]) ? SYMDB_LINK_WITH_CHILD : SYMDB_LINK_WITH, parents[i], nullptr);
  symdbSet(SYMDB_OK);
  return symdb_parent_unit(unit) != nullptr;
}

SymdbSymbol *symdb_lookup(SymdbTable *table, const char *name, SymdbTable **foundIn) {
  return lookup(table, name, foundIn, nullptr, false);
}

SymdbSymbol *symdb_2lookup(SymdbTable *table, const char *name, SymdbTable **foundIn, SymdbFilter filter) {
  return lookup(table, name, foundIn, filter, true);
}

SymdbSymbol *symdb_find_unit_spec(SymdbTable *library, const char *dottedName, SymdbFilter filter) {
  if (!library) return symdbSet(SYMDB_NULL_TABLE), nullptr;
  if (!dottedName) return symdbSet(SYMDB_NULL_NAME), nullptr;
  const LastComponent split(dottedName);
  auto ask = [&](SymdbSymbol *s) {
    const SymdbScope *scope = symdbScopeOf(s);
    if (!scope) return 1;
    if (split.hasPrefix ? strICmp(scope->separateFrom, split.prefix.c_str()) != 0
                        : scope->separateFrom || symdb_joined_spec(scope->table))
      return 1;
    return filter ? filter(library, s, 0) : 0;
  };
  bool stopped = false;
  SymdbSymbol *found = symdbTableFind<true>(library, split.last, ask, stopped);
  symdbSet(found && !stopped ? SYMDB_OK : SYMDB_NOT_FOUND);
  return found;
}

SymdbSymbol *symdb_find_unit(SymdbTable *library, const char *dottedName, SymdbFilter filter) {
  if (!library) return symdbSet(SYMDB_NULL_TABLE), nullptr;
  if (!dottedName) return symdbSet(SYMDB_NULL_NAME), nullptr;
  const LastComponent split(dottedName);
  auto ask = [&](SymdbSymbol *s) {
    if (filter && filter(library, s, 0) == 1) return 1;
    const SymdbScope *scope = symdbScopeOf(s);
    if (!scope) return 1;
    if (split.hasPrefix) return strICmp(scope->separateFrom, split.prefix.c_str()) == 0 ? 0 : 1;
    if (scope->separateFrom) return 1;
    const SymdbTable *unit = symdbTableOf(s, true);
    return unit && (unit->flags & SYMDB_TABLE_KEPT) ? 0 : 1;
  };
  bool stopped = false;
  SymdbSymbol *found = symdbTableFind<true>(library, split.last, ask, stopped);
  symdbSet(found && !stopped ? SYMDB_OK : SYMDB_NOT_FOUND);
  return found;
}

int symdb_CBMatchChildTable(SymdbTable *, SymdbSymbol *symbol, int) {
  const char *text = symdbState().matchText;
  return text && strICmp(separateFrom(symbol), text) == 0 ? 0 : 1;
}

SymdbTable *symdb_find_child_table(SymdbTable *table, SymdbTable *parent, const char *text, const char *name) {
  if (!table || !parent) return symdbSet(SYMDB_NULL_TABLE), nullptr;
  if (!name) return symdbSet(SYMDB_NULL_NAME), nullptr;
  symdbSet(SYMDB_OK);
  if (named(table, name) && symdb_parent_unit(table) == parent) return table;
  if (!symdb_parent_unit(table)) {
    const char *saved = symdbState().matchText;
    symdbState().matchText = text ? text : parent->name;
    bool stopped = false;
    auto ask = [table](SymdbSymbol *s) { return symdb_CBMatchChildTable(table, s, 0); };
    SymdbSymbol *child = symdbTableFind<true>(table, name, ask, stopped);
    symdbState().matchText = saved;
    const SymdbScope *scope = symdbScopeOf(child);
    if (scope && scope->table) return scope->table;
  }
  SymdbTable *unit = table;
  for (SymdbTable *t = table; t; t = t->parent) {
    if (SymdbTable *hit = childLinkJoined(t, parent, name)) return hit;
    if (t->parent && t->parent->parent) unit = t->parent;
  }
  std::vector<SymdbTable *> met;
  for (SymdbTable *p = symdb_parent_unit(unit); p; p = symdb_parent_unit(p)) {
    if (std::find(met.begin(), met.end(), p) != met.end()) break;
    met.push_back(p);
    if (SymdbTable *hit = childLinkJoined(p, parent, name)) return hit;
  }
  symdbSet(SYMDB_NOT_FOUND);
  return nullptr;
}
