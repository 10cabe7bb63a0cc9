// Symbol tables: the tables of the scopes, their symbols in an AVL tree by case-insensitive name
// (homographs go left, so equal names may sit on either side after rotations), scope records,
// scopes made on demand through the load hook, walks and release. Every record of a table comes
// from the table's own block chain, sized by depth: library units start large, the many small
// scopes further in start small. A released table's chain goes in one piece; its children stay,
// without a parent, so that nothing keeps pointing into the released storage.
#include <algorithm>
#include <cstring>
#include <vector>

#include "ada/library/symdb_internal.h"
#include "base/mem.h"

SymdbState symdb_TheState;

namespace {

SymdbState &state = symdb_TheState;

int depthOf(const SymdbTable *t) { return int(t->flags & SYMDB_TABLE_DEPTH); }
bool copies(const SymdbTable *t) { return (t->flags & SYMDB_TABLE_COPY) != 0; }
int balanceOf(const SymdbSymbol *s) { return int(s->flags & SYMDB_SYM_BALANCE); }
void setBalance(SymdbSymbol *s, int balance) { s->flags = (s->flags & ~SYMDB_SYM_BALANCE) | uint32_t(balance); }

enum { LEFT_HIGH = 0, EVEN = 1, RIGHT_HIGH = 2 };

MemBlock *firstBlock(const SymdbTable *parent) {
  if (!parent) return mem_medium_block_create();
  switch (depthOf(parent)) {
    case 0: return mem_large_block_create();
    case 1: return mem_medium_block_create();
    default: return mem_small_block_create();
  }
}

void adopt(SymdbTable *parent, SymdbTable *child) {
  child->parent = parent;
  child->nextSibling = parent->firstChild;
  if (parent->firstChild) parent->firstChild->previousSibling = child;
  parent->firstChild = child;
}

void disown(SymdbTable *child) {
  SymdbTable *parent = child->parent;
  if (!parent) return;
  if (child->previousSibling) child->previousSibling->nextSibling = child->nextSibling;
  else parent->firstChild = child->nextSibling;
  if (child->nextSibling) child->nextSibling->previousSibling = child->previousSibling;
  child->parent = child->previousSibling = child->nextSibling = nullptr;
}

// A table below parent (a root for null); it becomes current.
SymdbTable *makeTable(SymdbTable *parent, const char *name, bool copy) {
  MemBlock *chain = firstBlock(parent);
  auto *t = static_cast<SymdbTable *>(mem_block_alloc(chain, sizeof(SymdbTable)));
  t->storage = chain;
  t->flags = uint32_t(parent ? std::min(depthOf(parent) + 1, 3) : 0) | SYMDB_TABLE_LOADED;
  if (copy) t->flags |= SYMDB_TABLE_COPY;
  t->name = copy && name ? symdbCopy(t, name) : const_cast<char *>(name);
  if (parent) adopt(parent, t);
  state.current = t;
  return t;
}

// Rebalances node after its left subtree grew; true when node's subtree grew too.
bool leftGrew(SymdbSymbol *&node) {
  switch (balanceOf(node)) {
    case RIGHT_HIGH: setBalance(node, EVEN); return false;
    case EVEN: setBalance(node, LEFT_HIGH); return true;
    default: break;
  }
  SymdbSymbol *left = node->left;
  if (balanceOf(left) == LEFT_HIGH) {
    node->left = left->right;
    left->right = node;
    setBalance(node, EVEN);
    setBalance(left, EVEN);
    node = left;
    return false;
  }
  SymdbSymbol *pivot = left->right;
  left->right = pivot->left;
  node->left = pivot->right;
  pivot->left = left;
  pivot->right = node;
  setBalance(node, balanceOf(pivot) == LEFT_HIGH ? RIGHT_HIGH : EVEN);
  setBalance(left, balanceOf(pivot) == RIGHT_HIGH ? LEFT_HIGH : EVEN);
  setBalance(pivot, EVEN);
  node = pivot;
  return false;
}

bool rightGrew(SymdbSymbol *&node) {
  switch (balanceOf(node)) {
    case LEFT_HIGH: setBalance(node, EVEN); return false;
    case EVEN: setBalance(node, RIGHT_HIGH); return true;
    default: break;
  }
  SymdbSymbol *right = node->right;
  if (balanceOf(right) == RIGHT_HIGH) {
    node->right = right->left;
    right->left = node;
    setBalance(node, EVEN);
    setBalance(right, EVEN);
    node = right;
    return false;
  }
  SymdbSymbol *pivot = right->left;
  right->left = pivot->right;
  node->right = pivot->left;
  pivot->right = right;
  pivot->left = node;
  setBalance(node, balanceOf(pivot) == RIGHT_HIGH ? LEFT_HIGH : EVEN);
  setBalance(right, balanceOf(pivot) == LEFT_HIGH ? RIGHT_HIGH : EVEN);
  setBalance(pivot, EVEN);
  node = pivot;
  return false;
}

// True when node's subtree grew.
bool insert(SymdbSymbol *&node, SymdbSymbol *fresh) {
  if (!node) {
    node = fresh;
    return true;
  }
  const int order = symdbOrderOf(fresh->name, fresh->key, node);
  // The search path of a name passes a symbol of that name when there is one, so both are marked
  // and a search of an unmarked name ends at its first symbol.
  if (order == 0) {
    fresh->flags |= SYMDB_SYM_HOMOGRAPH;
    node->flags |= SYMDB_SYM_HOMOGRAPH;
  }
  if (order <= 0) return insert(node->left, fresh) && leftGrew(node);
  return insert(node->right, fresh) && rightGrew(node);
}

// The index is made at this many symbols, with at least twice as many slots as names.
constexpr uint32_t kIndexedFrom = 16;

void indexPutHashed(SymdbTable *table, SymdbSymbol *s, uint64_t hash) {
  SymdbIndexSlot *slot = symdbIndexSlotAt(table, s->name, s->key, hash);
  if (slot->symbol) return;  // a homograph: the tree holds them all
  *slot = {hash, s};
  table->indexed++;
}

void indexPut(SymdbTable *table, SymdbSymbol *s) { indexPutHashed(table, s, symdbNameHash(s->name)); }

void indexAll(SymdbTable *table, SymdbSymbol *node) {
  for (; node; node = node->right) {
    indexAll(table, node->left);
    indexPut(table, node);
  }
}

// Slots for the names of table and one more, in its storage (a smaller index left behind there),
// aligned so that no slot straddles two cache lines.
bool indexMake(SymdbTable *table, uint32_t names) {
  uint32_t slots = 2 * kIndexedFrom;
  while (slots < 2 * (names + 1)) slots *= 2;
  constexpr size_t kAlign = sizeof(SymdbIndexSlot);
  void *block = mem_block_alloc(table->storage, int32_t(slots * sizeof(SymdbIndexSlot) + kAlign));
  if (!block) return false;
  auto *fresh = reinterpret_cast<SymdbIndexSlot *>((reinterpret_cast<uintptr_t>(block) + kAlign - 1) & ~(kAlign - 1));
  std::memset(fresh, 0, slots * sizeof(SymdbIndexSlot));
  SymdbIndexSlot *old = table->index;
  const uint32_t oldSlots = old ? table->indexMask + 1 : 0;
  table->index = fresh;
  table->indexMask = slots - 1;
  table->indexed = 0;
  if (!old) {
    indexAll(table, table->symbols);
    return true;
  }
  for (uint32_t i = 0; i < oldSlots; i++)
    if (old[i].symbol) indexPutHashed(table, old[i].symbol, old[i].hash);
  return true;
}

// Keeps the index of a symbol just entered, making or widening it when needed; a table that
// cannot index (a nameless symbol, no storage) goes without.
void indexAdd(SymdbTable *table, SymdbSymbol *s) {
  table->symbolCount++;
  if (table->flags & SYMDB_TABLE_UNINDEXED) return;
  if (!s->name) {
    table->flags |= SYMDB_TABLE_UNINDEXED;
    table->index = nullptr;
    return;
  }
  if (!table->index) {
    if (table->symbolCount >= kIndexedFrom && !indexMake(table, table->symbolCount)) table->flags |= SYMDB_TABLE_UNINDEXED;
    return;
  }
  if (2 * (table->indexed + 1) > table->indexMask + 1 && !indexMake(table, table->indexed)) {
    table->flags |= SYMDB_TABLE_UNINDEXED;
    table->index = nullptr;
    return;
  }
  indexPut(table, s);
}

// A visible symbol entered into table, with a scope record when scoped; the record (and the
// copied name) share the symbol's piece of storage.
SymdbSymbol *enter(SymdbTable *table, const char *name, bool scoped) {
  const size_t nameBytes = copies(table) ? std::strlen(name) + 1 : 0;
  const size_t bytes = sizeof(SymdbSymbol) + (scoped ? sizeof(SymdbScope) : 0) + nameBytes;
  auto *piece = static_cast<char *>(mem_block_alloc(table->storage, int32_t(std::min<size_t>(bytes, INT32_MAX))));
  if (!piece) {
    symdbSet(SYMDB_NO_MEMORY);
    return nullptr;
  }
  auto *s = reinterpret_cast<SymdbSymbol *>(piece);
  piece += sizeof(SymdbSymbol);
  s->flags = uint32_t(EVEN) | SYMDB_SYM_VISIBLE;
  s->tag = nullptr;
  if (scoped) {
    auto *scope = reinterpret_cast<SymdbScope *>(piece);
    piece += sizeof(SymdbScope);
    scope->holder = table;
    s->data = scope;
    s->flags |= SYMDB_SYM_SCOPE;
  }
  if (nameBytes) {
    std::memcpy(piece, name, nameBytes);
    s->name = piece;
  } else {
    s->name = const_cast<char *>(name);
  }
  s->key = symdbNameKey(s->name);
  insert(table->symbols, s);
  indexAdd(table, s);
  symdbSet(SYMDB_OK);
  return s;
}

// The kind of a scoped symbol is its scope record's, kept in the symbol too: a search that reads
// the kind reads the symbol alone.
void scopeKindSet(SymdbSymbol *s, SymdbScope *scope, uint32_t kind) {
  scope->kind = kind & 0xFFFF;
  s->kind = uint16_t(kind);
}

SymdbSymbol *enterScoped(SymdbTable *table, const char *name, void *data, int kind, int scopeKind) {
  SymdbSymbol *s = enter(table, name, true);
  if (!s) return nullptr;
  SymdbScope *scope = symdbScopeOf(s);
  scopeKindSet(s, scope, uint32_t(kind));
  scope->data = data;
  scope->scopeKind = uint32_t(scopeKind) & 0xF;
  return s;
}

// True when symbol is one of the symbols of the tree below node, hidden or not.
bool holds(SymdbSymbol *node, SymdbSymbol *symbol) {
  while (node && symbol) {
    const int order = symdbOrderOf(symbol->name, symbol->key, node);
    if (order == 0) return node == symbol || holds(node->left, symbol) || holds(node->right, symbol);
    node = order < 0 ? node->left : node->right;
  }
  return false;
}

// Walks one table; deep descends into open scopes (tables already on the walk are not entered again).
void walk(SymdbTable *table, SymdbSymbol *node, SymdbVisit visit, bool deep, std::vector<SymdbTable *> &path) {
  if (!node) return;
  walk(table, node->left, visit, deep, path);
  visit(table, node);
  if (deep && (node->flags & SYMDB_SYM_SCOPE) && !(node->flags & SYMDB_SYM_ALIAS)) {
    SymdbTable *inner = symdbTableOf(node, true);
    if (inner && symdbScopeOf(node)->scopeKind == SYMDB_SCOPE_OPEN &&
        std::find(path.begin(), path.end(), inner) == path.end()) {
      path.push_back(inner);
      walk(inner, inner->symbols, visit, deep, path);
      path.pop_back();
    }
  }
  walk(table, node->right, visit, deep, path);
}

// A symbol looked up by name for symdb_set_scope, or the status of the arguments.
SymdbSymbol *symbolFor(SymdbTable *table, const char *name, SymdbSymbol *symbol) {
  if (symbol) return symbol;
  if (table && !name) symdbSet(SYMDB_NULL_NAME);
  else if (name && !table) symdbSet(SYMDB_NULL_TABLE);
  else if (!table) symdbSet(SYMDB_NULL_SYMBOL);
  else return symdb_lookup(table, name, nullptr);
  return nullptr;
}

}  // namespace


char *symdbCopy(SymdbTable *table, const char *text) {
  if (!text) return nullptr;
  const size_t bytes = std::strlen(text) + 1;
  auto *copy = static_cast<char *>(mem_block_alloc(table->storage, int32_t(std::min<size_t>(bytes, INT32_MAX))));
  if (copy) std::memcpy(copy, text, bytes);
  return copy;
}

SymdbTable *symdbTableOf(SymdbSymbol *symbol, bool make) {
  // A shared scope of a scope not made yet names its source; the chain is short, but bounded.
  for (int hops = 0; hops < 64; hops++) {
    SymdbScope *scope = symdbScopeOf(symbol);
    if (!scope) return nullptr;
    if (scope->table) return scope->table;
    if (scope->source) {
      SymdbTable *shared = symdbTableOf(scope->source, make);
      if (shared) scope->table = shared;
      return shared;
    }
    if (!make || !scope->holder) return nullptr;
    SymdbTable *previous = state.current;
    SymdbTable *t = makeTable(scope->holder, symbol->name, copies(scope->holder));
    scope->table = t;
    t->owner = symbol;
    t->flags &= ~SYMDB_TABLE_LOADED;
    if (state.loadHook) state.loadHook(t);
    state.current = previous;
    return t;
  }
  return nullptr;
}

int symdb_status() { return state.status; }
SymdbTable *symdb_current() { return state.current; }

SymdbTable *symdb_create(const char *name, int options) {
  symdbSet(SYMDB_OK);
  return makeTable(nullptr, name, options & SYMDB_OPT_COPY);
}

SymdbTable *symdb_new_table(SymdbTable *parent, const char *name, int options) {
  if (!parent) {
    symdbSet(SYMDB_NO_PARENT);
    return nullptr;
  }
  symdbSet(SYMDB_OK);
  // A nameless table (a block's scope) copies its symbols' names as well: they are often
  // made in temporary buffers.
  return makeTable(parent, name, (options & SYMDB_OPT_COPY) != 0);
}

const char *symdb_rename(SymdbTable *table, const char *name) {
  if (!table) {
    symdbSet(SYMDB_NULL_TABLE);
    return nullptr;
  }
  table->name = copies(table) ? symdbCopy(table, name) : const_cast<char *>(name);
  symdbSet(SYMDB_OK);
  return table->name;
}

SymdbTable *symdb_free_table(SymdbTable **reference, SymdbVisit callback) {
  if (!reference || !*reference) {
    symdbSet(SYMDB_NULL_TABLE);
    return nullptr;
  }
  SymdbTable *table = *reference;
  *reference = nullptr;
  if (callback) {
    std::vector<SymdbTable *> path{table};
    walk(table, table->symbols, callback, false, path);
  }
  if (SymdbScope *scope = symdbScopeOf(table->owner); scope && scope->table == table) scope->table = nullptr;
  SymdbTable *parent = table->parent;
  if (state.current == table) state.current = parent;
  disown(table);
  while (SymdbTable *child = table->firstChild) {
    if (holds(table->symbols, child->owner)) child->owner = nullptr;  // its owner goes with this storage
    disown(child);
  }
  ls_free_list(&table->links);
  MemBlock *chain = table->storage;
  symdbSet(mem_destroy_block(&chain) == 0 ? SYMDB_OK : SYMDB_NOT_RELEASED);
  return parent;
}

SymdbSymbol *symdb_owner(SymdbTable *table) {
  symdbSet(table ? SYMDB_OK : SYMDB_NULL_TABLE);
  return table ? table->owner : nullptr;
}

SymdbTable *symdb_parent(SymdbTable *table) {
  if (!table) return symdbSet(SYMDB_NULL_TABLE), nullptr;
  symdbSet(table->parent ? SYMDB_OK : SYMDB_NO_PARENT);
  return table->parent;
}

bool symdb_has_parent(SymdbTable *table) {
  symdbSet(table ? SYMDB_OK : SYMDB_NULL_TABLE);
  return table && table->parent;
}

bool symdb_is_kept(SymdbTable *table) {
  symdbSet(table ? SYMDB_OK : SYMDB_NULL_TABLE);
  return table && (table->flags & SYMDB_TABLE_KEPT);
}

int symdb_enter(SymdbTable *table) {
  if (!table) return symdbSet(SYMDB_NULL_TABLE);
  state.current = table;
  return symdbSet(SYMDB_OK);
}

int symdb_leave(SymdbTable *table) {
  if (!table) return symdbSet(SYMDB_NULL_TABLE);
  if (!table->parent) return symdbSet(SYMDB_NO_PARENT);
  state.current = table->parent;
  return symdbSet(SYMDB_OK);
}

int symdb_keep(SymdbTable *table) {
  if (!table) return symdbSet(SYMDB_NULL_TABLE);
  for (; table; table = table->parent) table->flags |= SYMDB_TABLE_KEPT;
  return symdbSet(SYMDB_OK);
}

int symdb_load(SymdbTable *table, SymdbLoad callback) {
  if (!table) return symdbSet(SYMDB_NULL_TABLE);
  if (!(table->flags & SYMDB_TABLE_LOADED)) {
    table->flags |= SYMDB_TABLE_LOADED;  // first, so that the callback cannot start it again
    if (callback) callback(table);
  }
  return symdbSet(SYMDB_OK);
}

void symdb_set_load_hook(SymdbLoad hook) {
  state.loadHook = hook;
  symdbSet(SYMDB_OK);
}

int symdb_walk(SymdbTable *table, SymdbVisit callback, bool deep) {
  if (!table) return symdbSet(SYMDB_NULL_TABLE);
  if (!callback) return symdbSet(SYMDB_NULL_CALLBACK);
  std::vector<SymdbTable *> path{table};
  walk(table, table->symbols, callback, deep, path);
  return symdbSet(SYMDB_OK);
}

SymdbSymbol *symdb_add(SymdbTable *table, const char *name, void *data, int kind) {
  if (!table) return symdbSet(SYMDB_NULL_TABLE), nullptr;
  if (!name) return symdbSet(SYMDB_NULL_NAME), nullptr;
  SymdbSymbol *s = enter(table, name, false);
  if (s) {
    s->data = data;
    s->kind = uint16_t(kind);
  }
  return s;
}

SymdbSymbol *symdb_add_scoped(SymdbTable *table, const char *name, void *data, int kind, int scopeKind) {
  if (!table) return symdbSet(SYMDB_NULL_TABLE), nullptr;
  if (!name) return symdbSet(SYMDB_NULL_NAME), nullptr;
  return enterScoped(table, name, data, kind, scopeKind);
}

SymdbSymbol *symdb_add_owner(SymdbTable *table, void *data, int kind, int scopeKind) {
  if (!table) return symdbSet(SYMDB_NULL_TABLE), nullptr;
  if (!table->parent) return symdbSet(SYMDB_NO_PARENT), nullptr;
  if (!table->name) return symdbSet(SYMDB_NO_NAME), nullptr;
  if (table->owner) return symdbSet(SYMDB_HAS_OWNER), nullptr;
  SymdbSymbol *s = enterScoped(table->parent, table->name, data, kind, scopeKind);
  if (!s) return nullptr;
  symdbScopeOf(s)->table = table;
  table->owner = s;
  return s;
}

SymdbSymbol *symdb_add_shared_scope(SymdbTable *table, SymdbTable *scopeTable, const char *name, void *data,
                                    int kind, int scopeKind) {
  if (!table || !scopeTable) return symdbSet(SYMDB_NULL_TABLE), nullptr;
  if (!name) return symdbSet(SYMDB_NULL_NAME), nullptr;
  SymdbSymbol *s = enterScoped(table, name, data, kind, scopeKind);
  if (!s) return nullptr;
  symdbScopeOf(s)->table = scopeTable;
  s->flags |= SYMDB_SYM_ALIAS;
  return s;
}

int symdb_open_scope(SymdbTable *table, SymdbSymbol *symbol, int options, int scopeKind) {
  if (!table) return symdbSet(SYMDB_NULL_TABLE);
  if (!symbol || (symbol->flags & SYMDB_SYM_SCOPE)) return symdbSet(SYMDB_NULL_SYMBOL);
  auto *scope = static_cast<SymdbScope *>(mem_block_alloc(table->storage, sizeof(SymdbScope)));
  if (!scope) return symdbSet(SYMDB_NO_MEMORY);
  scope->kind = symbol->kind;
  scope->data = symbol->data;
  scope->scopeKind = uint32_t(scopeKind) & 0xF;
  scope->holder = table;
  scope->table = makeTable(table, symbol->name, (options & SYMDB_OPT_COPY) != 0);
  symbol->data = scope;
  symbol->flags = (symbol->flags & ~SYMDB_SYM_ALIAS) | SYMDB_SYM_SCOPE | SYMDB_SYM_VISIBLE;
  return symdbSet(SYMDB_OK);
}

SymdbSymbol *symdb_add_alias_of(SymdbTable *table, const char *name, void *data, int kind, SymdbSymbol *source) {
  if (!source) return symdbSet(SYMDB_NULL_SYMBOL), nullptr;
  if (!table) return symdbSet(SYMDB_NULL_TABLE), nullptr;
  if (!name) return symdbSet(SYMDB_NULL_NAME), nullptr;
  SymdbScope *from = symdbScopeOf(source);
  if (!from) return symdb_add(table, name, data, kind);
  SymdbSymbol *s = enterScoped(table, name, data, int(from->kind), int(from->scopeKind));
  if (!s) return nullptr;
  SymdbScope *scope = symdbScopeOf(s);
  scope->table = from->table;
  if (!from->table) scope->source = source;
  s->flags |= SYMDB_SYM_ALIAS;
  return s;
}

int symdb_set_scope(SymdbTable *table, const char *name, SymdbSymbol *symbol, SymdbTable *oldScopeTable,
                    SymdbTable *newScopeTable, void *data, int kind, int scopeKind) {
  symbol = symbolFor(table, name, symbol);
  if (!symbol) return state.status ? state.status : symdbSet(SYMDB_NOT_FOUND);
  SymdbScope *scope = symdbScopeOf(symbol);
  if (!scope) return symdbSet(SYMDB_NULL_TABLE);
  scopeKindSet(symbol, scope, uint32_t(kind));
  scope->data = data;
  symbol->tag = nullptr;
  scope->table = newScopeTable;
  scope->source = nullptr;
  scope->scopeKind = uint32_t(scopeKind) & 0xF;
  scope->originUnit = nullptr;
  if (oldScopeTable) oldScopeTable->owner = nullptr;
  if (newScopeTable) newScopeTable->owner = symbol;
  return symdbSet(SYMDB_OK);
}

SymdbSymbol *symdb_take_over_scope(SymdbTable *, SymdbSymbol *symbol, SymdbSymbol *source, SymdbVisit callback) {
  if (!symbol) return symdbSet(SYMDB_NULL_SYMBOL), nullptr;
  if (!source) return symdbSet(SYMDB_OK), nullptr;
  SymdbScope *scope = symdbScopeOf(symbol);
  SymdbScope *from = symdbScopeOf(source);
  if (!scope || !from) return symdbSet(SYMDB_NULL_SYMBOL), nullptr;
  // The source may live in the scope given up (the symbol a with clause entered in the renaming unit's own
  // table): what is taken of it is read before that table is freed, and a source whose own table is not
  // made yet cannot stand in for a scope it is freed with.
  SymdbTable *const table = from->table;
  const uint32_t scopeKind = from->scopeKind, kind = from->kind;
  if (SymdbTable *own = scope->table; own && own != table) {
    bool sourceInOwn = false;
    for (SymdbTable *t = from->holder; t && !sourceInOwn; t = t->parent) sourceInOwn = t == own;
    if (sourceInOwn && !table) return symdbSet(SYMDB_OK), symbol;
    scope->originUnit = symdb_parent_unit(own);
    symdb_free_table(&own, callback);
  }
  scope->table = table;
  scope->source = table ? nullptr : source;
  scope->scopeKind = scopeKind;
  scopeKindSet(symbol, scope, kind);
  symbol->flags |= SYMDB_SYM_ALIAS;
  symdbSet(SYMDB_OK);
  return symbol;
}

SymdbTable *symdb_scope_table(SymdbTable *, SymdbSymbol *symbol, bool make) {
  if (!symdbScopeOf(symbol)) return symdbSet(SYMDB_NULL_SYMBOL), nullptr;
  SymdbTable *t = symdbTableOf(symbol, make);
  symdbSet(SYMDB_OK);
  return t;
}

int symdb_symbol_info(SymdbSymbol *symbol, const char **name, void **data, int *kind) {
  if (!symbol) return symdbSet(SYMDB_NULL_SYMBOL);
  const SymdbScope *scope = symdbScopeOf(symbol);
  if (name) *name = symbol->name;
  if (data) *data = scope ? scope->data : symbol->data;
  if (kind) *kind = symbol->kind;  // a scoped symbol's is its scope record's
  return symdbSet(SYMDB_OK);
}

void symdb_set_tag(SymdbSymbol *symbol, void *tag) {
  if (!symbol) {
    symdbSet(SYMDB_NULL_SYMBOL);
    return;
  }
  symbol->tag = tag;
  symdbSet(SYMDB_OK);
}

bool symdb_has_scope(SymdbSymbol *symbol) { return symdbScopeOf(symbol) != nullptr; }
bool symdb_is_alias(SymdbSymbol *symbol) { return symbol && (symbol->flags & SYMDB_SYM_ALIAS); }

int symdb_alias_home(SymdbTable *, SymdbSymbol *symbol, SymdbTable **parent, SymdbSymbol **owner) {
  if (parent) *parent = nullptr;
  if (owner) *owner = nullptr;
  if (!symdb_is_alias(symbol) || !symdbScopeOf(symbol)) return symdbSet(SYMDB_NULL_SYMBOL);
  SymdbTable *shared = symdbTableOf(symbol, true);
  if (!shared) return symdbSet(SYMDB_NULL_SYMBOL);
  if (parent) *parent = shared->parent;
  if (owner) *owner = shared->owner;
  return symdbSet(SYMDB_OK);
}

int symdb_hide(SymdbSymbol *symbol) {
  if (!symbol) return symdbSet(SYMDB_NULL_SYMBOL);
  symbol->flags &= ~SYMDB_SYM_VISIBLE;
  return symdbSet(SYMDB_OK);
}

int symdb_unhide(SymdbSymbol *symbol) {
  if (!symbol) return symdbSet(SYMDB_NULL_SYMBOL);
  symbol->flags |= SYMDB_SYM_VISIBLE;
  return symdbSet(SYMDB_OK);
}

SymdbSymbol *symdb_find(SymdbTable *table, const char *name, SymdbFilter filter) {
  if (!table) return symdbSet(SYMDB_NULL_TABLE), nullptr;
  if (!name) return symdbSet(SYMDB_NULL_NAME), nullptr;
  bool stopped = false;
  SymdbSymbol *found;
  if (filter) {
    auto ask = [table, filter](SymdbSymbol *s) { return filter(table, s, 0); };
    found = symdbTableFind<true>(table, name, ask, stopped);
  } else {
    auto ask = [](SymdbSymbol *) { return 0; };
    found = symdbTableFind<false>(table, name, ask, stopped);
  }
  symdbSet(found && !stopped ? SYMDB_OK : SYMDB_NOT_FOUND);
  return found;
}

char *symdb_lookup_sep_from_text(SymdbTable *, SymdbSymbol *symbol) {
  if (!symdbScopeOf(symbol)) return symdbSet(SYMDB_NULL_SYMBOL), nullptr;
  symdbTableOf(symbol, true);
  symdbSet(SYMDB_OK);
  return memString(symdbScopeOf(symbol)->separateFrom, "symdb_lookup_sep_from_text");
}
