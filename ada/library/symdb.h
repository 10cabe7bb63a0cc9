// Scoped symbol tables of the Ada analysis: a tree of tables (one per scope), each holding its
// symbols in a height-balanced tree by case-insensitive name that keeps homographs, with links
// to other tables (with, use, use type, spec/body join, parent unit), and the search that decides
// which declarations a name denotes at a point of a program. Each table owns one block chain:
// its record, symbols, scope records, links and copied names are released together.
// Every operation sets the last status (symdb_status); a pointer result is null on failure.
#pragma once
#include <cstdint>

#include "base/smallblock.h"

struct SymdbSymbol;

// Status codes of the module.
enum {
  SYMDB_OK = 0,
  SYMDB_NO_MEMORY = 1,
  SYMDB_NULL_TABLE = 2,
  SYMDB_NO_PARENT = 3,
  SYMDB_NO_NAME = 4,       // owner symbol of a nameless table
  SYMDB_NULL_NAME = 5,
  SYMDB_NULL_SYMBOL = 6,   // also a symbol without the scope data needed
  SYMDB_NULL_CALLBACK = 7,
  SYMDB_NULL_SIBLING = 8,
  SYMDB_NOT_FOUND = 9,     // also a search stopped by a filter
  SYMDB_NOT_RELEASED = 10,
  SYMDB_HAS_OWNER = 11,
};

// Table flags.
enum : uint32_t {
  SYMDB_TABLE_DEPTH = 0x3,   // 0 root, else parent's class + 1, at most 3
  SYMDB_TABLE_COPY = 0x4,    // names entered are copied into the table's storage
  SYMDB_TABLE_KEPT = 0x10,
  SYMDB_TABLE_LOADED = 0x20,
  SYMDB_TABLE_UNINDEXED = 0x40,  // a nameless symbol was entered: searches walk the tree
};

// Symbol flags.
enum : uint32_t {
  SYMDB_SYM_BALANCE = 0x3,   // 0 left subtree higher, 1 even, 2 right subtree higher
  SYMDB_SYM_SCOPE = 0x4,     // data is a SymdbScope
  SYMDB_SYM_ALIAS = 0x8,     // the scope record shares another symbol's table
  SYMDB_SYM_VISIBLE = 0x10,
  SYMDB_SYM_HOMOGRAPH = 0x20,  // another symbol of the same name was entered in the table
};

enum { SYMDB_SCOPE_CLOSED = 0, SYMDB_SCOPE_OPEN = 1 };
enum { SYMDB_OPT_COPY = 0x1 };

// Link kinds.
enum {
  SYMDB_LINK_WITH = 1,        // with of a unit without parent unit
  SYMDB_LINK_WITH_CHILD = 2,  // with of a child unit, and each parent of a withed child
  SYMDB_LINK_USE = 3,
  SYMDB_LINK_USE_TYPE = 4,    // table holding the operator, and the operator
  SYMDB_LINK_JOIN = 5,        // body to its spec; always the first link
  SYMDB_LINK_PARENT = 6,      // child unit or subunit to its parent unit
};

// A slot of a table's index: a symbol and the hash of its name, so that a probe passes the
// symbols of other names without reading them.
struct SymdbIndexSlot {
  uint64_t hash;
  SymdbSymbol *symbol;  // null for an empty slot
};

// What a search reads of every table it passes comes first, so that it mostly sits in one line.
struct SymdbTable {
  uint32_t flags;         // SYMDB_TABLE_*
  uint32_t indexMask;     // slots - 1
  // One symbol of each name, open-addressed by the name, made once the table holds enough symbols
  // for a tree search to pass many of them (in the table's storage; null before).
  SymdbIndexSlot *index;
  SymdbTable *parent;     // null for a root
  BlockList *links;       // SymdbLink records, made on the first link
  SymdbSymbol *owner;     // the symbol whose scope this is, or null
  SymdbSymbol *symbols;   // root of the symbol tree
  char *name;             // null for a nameless scope
  MemBlock *storage;      // head of the table's block chain
  // Children, so that a released table leaves none of them pointing at it.
  SymdbTable *firstChild;
  SymdbTable *nextSibling;
  SymdbTable *previousSibling;
  uint32_t indexed;       // names in the index
  uint32_t symbolCount;   // symbols entered
};

// What a search reads of a symbol it finds (key, flags, kind, tag) comes first, so that it mostly
// sits in one cache line.
struct SymdbSymbol {
  uint64_t key;           // the first eight characters of name as the trees order them
  uint32_t flags;         // SYMDB_SYM_*
  uint16_t kind;          // of a symbol with scope the same as its scope record's
  void *tag;              // a word the user keeps beside the symbol (symdb_set_tag); null until set
  char *name;
  void *data;             // user data, or the SymdbScope of a symbol with scope
  SymdbSymbol *left;
  SymdbSymbol *right;
};

struct SymdbScope {
  uint32_t kind;              // 16-bit symbol kind
  void *data;                 // user data
  SymdbTable *table;          // null until made
  SymdbTable *originUnit;     // parent unit of a scope given up by symdb_take_over_scope
  uint32_t scopeKind;         // SYMDB_SCOPE_*, 4 bits
  char *separateFrom;         // full name of the parent unit of a child unit or subunit
  SymdbTable *holder;         // the table that holds the symbol: parent of a table made on demand
  SymdbSymbol *source;        // an alias of a scope whose table was not made yet
};

// The scope table of a symbol with scope once it is made (symdb_scope_table answers the same, making
// it on demand), and the user data (as symdb_symbol_info gives it); null when there is none. Both
// leave the status alone.
inline SymdbTable *symdb_scope_table_made(const SymdbSymbol *symbol) {
  return symbol->flags & SYMDB_SYM_SCOPE ? static_cast<const SymdbScope *>(symbol->data)->table : nullptr;
}
inline void *symdb_data(const SymdbSymbol *symbol) {
  return symbol->flags & SYMDB_SYM_SCOPE ? static_cast<const SymdbScope *>(symbol->data)->data : symbol->data;
}

struct SymdbLink {
  int kind;               // SYMDB_LINK_*
  SymdbTable *table;
  SymdbSymbol *symbol;    // withed renaming, or the operator of a use type link
};

// Filters answer 0 to accept, 2 to stop the search (status 9), anything else to reject; context
// is 1 behind a use link. They see visible symbols only.
using SymdbFilter = int (*)(SymdbTable *table, SymdbSymbol *symbol, int context);
using SymdbVisit = int (*)(SymdbTable *table, SymdbSymbol *symbol);  // result ignored
using SymdbLoad = void (*)(SymdbTable *table);

int symdb_status();            // last status
SymdbTable *symdb_current();   // current table; null before the first table

// Tables. Options: SYMDB_OPT_COPY copies names. Creation makes the new table current.
SymdbTable *symdb_create(const char *name, int options);
SymdbTable *symdb_new_table(SymdbTable *parent, const char *name, int options);
const char *symdb_rename(SymdbTable *table, const char *name);
// Releases *table (the callback walks its symbols first); clears *table, makes the parent current
// when the table was current, and answers the parent. Child tables stay, without parent.
SymdbTable *symdb_free_table(SymdbTable **table, SymdbVisit callback);
SymdbSymbol *symdb_owner(SymdbTable *table);
SymdbTable *symdb_parent(SymdbTable *table);
bool symdb_has_parent(SymdbTable *table);
bool symdb_is_kept(SymdbTable *table);
int symdb_enter(SymdbTable *table);
int symdb_leave(SymdbTable *table);
int symdb_keep(SymdbTable *table);  // on the table and every ancestor
int symdb_load(SymdbTable *table, SymdbLoad callback);  // once, while not loaded
void symdb_set_load_hook(SymdbLoad hook);  // called with each table made on demand
// Every symbol, hidden ones too, in name order; deep also makes the scopes of scoped non-alias
// symbols and descends into the open ones.
int symdb_walk(SymdbTable *table, SymdbVisit callback, bool deep);

// Symbols.
SymdbSymbol *symdb_add(SymdbTable *table, const char *name, void *data, int kind);
SymdbSymbol *symdb_add_scoped(SymdbTable *table, const char *name, void *data, int kind, int scopeKind);
SymdbSymbol *symdb_add_owner(SymdbTable *table, void *data, int kind, int scopeKind);
SymdbSymbol *symdb_add_shared_scope(SymdbTable *table, SymdbTable *scopeTable, const char *name, void *data,
                                    int kind, int scopeKind);
int symdb_open_scope(SymdbTable *table, SymdbSymbol *symbol, int options, int scopeKind);
SymdbSymbol *symdb_add_alias_of(SymdbTable *table, const char *name, void *data, int kind, SymdbSymbol *source);
int symdb_set_scope(SymdbTable *table, const char *name, SymdbSymbol *symbol, SymdbTable *oldScopeTable,
                    SymdbTable *newScopeTable, void *data, int kind, int scopeKind);
SymdbSymbol *symdb_take_over_scope(SymdbTable *table, SymdbSymbol *symbol, SymdbSymbol *source,
                                   SymdbVisit callback);
SymdbTable *symdb_scope_table(SymdbTable *table, SymdbSymbol *symbol, bool make);
int symdb_symbol_info(SymdbSymbol *symbol, const char **name, void **data, int *kind);
// The user's word beside a symbol, for what it would otherwise read through the symbol's data; a
// change of the data (symdb_set_scope) clears it.
void symdb_set_tag(SymdbSymbol *symbol, void *tag);
inline void *symdb_tag(const SymdbSymbol *symbol) { return symbol ? symbol->tag : nullptr; }
// The symbol's kind, as symdb_symbol_info gives it (the status left alone).
inline int symdb_kind(const SymdbSymbol *symbol) { return symbol->kind; }
bool symdb_has_scope(SymdbSymbol *symbol);
bool symdb_is_alias(SymdbSymbol *symbol);
int symdb_alias_home(SymdbTable *table, SymdbSymbol *symbol, SymdbTable **parent, SymdbSymbol **owner);
int symdb_hide(SymdbSymbol *symbol);
int symdb_unhide(SymdbSymbol *symbol);  // visible again
SymdbSymbol *symdb_find(SymdbTable *table, const char *name, SymdbFilter filter);  // own symbols only
char *symdb_lookup_sep_from_text(SymdbTable *table, SymdbSymbol *symbol);  // a copy the caller frees

// Links.
int symdb_join_specbody(SymdbTable *spec, SymdbTable *body);
int symdb_unjoin(SymdbTable *body);
SymdbTable *symdb_joined_spec(SymdbTable *table);
SymdbTable *symdb_parent_unit(SymdbTable *table);
int symdb_separate_from(SymdbTable *table, SymdbSymbol *symbol, const char *text, SymdbTable *parent);
// The separate-from text alone, for a unit whose parent unit's scope is not made yet (the
// parent-unit link follows with symdb_separate_from); and the text as it stands, without making
// the symbol's table (null when none).
int symdb_separate_text(SymdbTable *table, SymdbSymbol *symbol, const char *text);
const char *symdb_separate_text_of(SymdbSymbol *symbol);
int symdb_use_link(SymdbTable *table, SymdbTable *used);
int symdb_use_typeop_link(SymdbTable *table, SymdbTable *holder, SymdbSymbol *op);
int symdb_use_table(SymdbTable *table, SymdbTable *fallback, const char *name, SymdbFilter filter,
                    SymdbTable **used);
int symdb_with_table(SymdbTable *library, SymdbTable *table, const char *name, SymdbFilter filter,
                     SymdbSymbol **symbol, SymdbTable **unitTable);
bool symdb_with_parent_libs(SymdbTable *table, SymdbTable *unit);

// Searches. Names may be dotted; foundIn (may be null) gets the table where the match was made.
SymdbSymbol *symdb_lookup(SymdbTable *table, const char *name, SymdbTable **foundIn);
SymdbSymbol *symdb_2lookup(SymdbTable *table, const char *name, SymdbTable **foundIn, SymdbFilter filter);
SymdbSymbol *symdb_find_unit(SymdbTable *library, const char *dottedName, SymdbFilter filter);
SymdbSymbol *symdb_find_unit_spec(SymdbTable *library, const char *dottedName, SymdbFilter filter);
SymdbTable *symdb_find_child_table(SymdbTable *table, SymdbTable *parent, const char *text, const char *name);
// Accepts the symbols whose separate-from text is the current match text of symdb_find_child_table.
int symdb_CBMatchChildTable(SymdbTable *table, SymdbSymbol *symbol, int context);
