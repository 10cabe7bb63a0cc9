// Inside the symbol tables: the module state and the pieces that the table half (symdb_tables.cpp)
// and the search half (symdb_search.cpp) of the module share. Nothing outside the module includes it.
#pragma once
#include <cstdint>

#include "ada/library/symdb.h"
#include "base/str.h"

struct SymdbState {
  SymdbTable *current = nullptr;
  int status = SYMDB_OK;
  SymdbLoad loadHook = nullptr;
  const char *matchText = nullptr;  // of symdb_CBMatchChildTable
};

extern SymdbState symdb_TheState;  // the module's one state (symdb_tables.cpp)
inline SymdbState &symdbState() { return symdb_TheState; }
inline int symdbSet(int status) { return symdbState().status = status; }

inline bool symdbVisible(const SymdbSymbol *s) { return (s->flags & SYMDB_SYM_VISIBLE) != 0; }
inline SymdbScope *symdbScopeOf(const SymdbSymbol *s) {
  return s && (s->flags & SYMDB_SYM_SCOPE) ? static_cast<SymdbScope *>(s->data) : nullptr;
}
// The symbol's scope table, following a shared scope to its source and making it on demand.
SymdbTable *symdbTableOf(SymdbSymbol *symbol, bool make);
// A copy of text in the table's storage; null for a null text.
char *symdbCopy(SymdbTable *table, const char *text);
// The table of a symbol's scope record: where it was entered.
inline SymdbTable *symdbHolder(SymdbSymbol *s, SymdbTable *otherwise) {
  SymdbScope *scope = symdbScopeOf(s);
  return scope && scope->holder ? scope->holder : otherwise;
}

// The order of the symbol trees: strICmp's, inline, with equal characters passed before any case
// fold, since every search and insertion compares a name with a whole path of symbols.
inline int symdbNameOrder(const char *a, const char *b) {
  if (!a || !b) return strICmp(a, b);
  for (;; a++, b++) {
    const char ca = *a, cb = *b;
    if (ca == cb) {
      if (ca == '\0') return 0;
      continue;
    }
    const int la = static_cast<signed char>(ca >= 'A' && ca <= 'Z' ? ca + ('a' - 'A') : ca);
    const int lb = static_cast<signed char>(cb >= 'A' && cb <= 'Z' ? cb + ('a' - 'A') : cb);
    if (la != lb) return la - lb;
  }
}

// Each byte with its letters folded to lower case, as symdbNameOrder folds them.
struct SymdbFold {
  uint8_t to[256];
  constexpr SymdbFold() : to{} {
    for (int c = 0; c < 256; c++) to[c] = uint8_t(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  }
};
inline constexpr SymdbFold kSymdbFold{};
inline uint8_t symdbFolded(char c) { return kSymdbFold.to[static_cast<uint8_t>(c)]; }

// A key of i characters (0 to 8) filled up with the end's 0x80 bytes.
inline uint64_t symdbKeyPadded(uint64_t key, int i) {
  if (i >= 8) return key;
  return (i ? key << (8 * (8 - i)) : 0) | 0x8080808080808080ull >> (8 * i);
}

// The first eight characters of a name, case-folded, each with its sign bit flipped and the end
// and what follows it as 0x80, packed first-is-highest: two keys compare as unsigned numbers in
// the order symdbNameOrder gives the names' first eight characters.
inline uint64_t symdbNameKey(const char *name) {
  uint64_t key = 0;
  int i = 0;
  for (; name && i < 8 && name[i]; i++) key = key << 8 | uint8_t(symdbFolded(name[i]) ^ 0x80);
  return symdbKeyPadded(key, i);
}

// symdbNameOrder of name (whose key is given) and the symbol's name, by their keys first: the
// rest of the names is compared only when their first eight characters are the same.
inline int symdbOrderOf(const char *name, uint64_t key, const SymdbSymbol *node) {
  if (!name || !node->name) return strICmp(name, node->name);
  if (key != node->key) return key < node->key ? -1 : 1;
  // Equal keys: the same name when it ends within the key (only the end gives a byte 0x80), else
  // the same first eight characters of two longer names.
  if ((key & 0xFF) == 0x80) return 0;
  return symdbNameOrder(name + 8, node->name + 8);
}

// Tree search in the order node, left subtree, right subtree. ask(symbol) answers 0 accept,
// 2 stop, anything else reject, for visible symbols of the name; once stopped nothing more is
// asked, and a node already accepted is still answered. Without a filter (Filtered false) the
// first visible symbol of the name is the answer.
template <bool Filtered, class Ask>
SymdbSymbol *symdbTreeFind(SymdbSymbol *node, const char *name, Ask &ask, bool &stopped) {
  if (!node) return nullptr;  // an empty tree (or subtree), without making the key
  const uint64_t key = symdbNameKey(name);
  while (node) {
    const int order = symdbOrderOf(name, key, node);
    if (order == 0) break;
    node = order < 0 ? node->left : node->right;
  }
  if (!node || stopped) return nullptr;
  // A name entered once has no other symbol to look for.
  const bool homographs = (node->flags & SYMDB_SYM_HOMOGRAPH) != 0;
  if (symdbVisible(node)) {
    if (!Filtered) return node;
    const int answer = ask(node);
    if (answer == 2) {
      stopped = true;
      return nullptr;
    }
    if (answer == 0) {  // the filter still sees every other homograph
      if (homographs) {
        symdbTreeFind<Filtered>(node->left, name, ask, stopped);
        symdbTreeFind<Filtered>(node->right, name, ask, stopped);
      }
      return node;
    }
  }
  if (!homographs) return nullptr;
  SymdbSymbol *left = symdbTreeFind<Filtered>(node->left, name, ask, stopped);
  if (left && !Filtered) return left;
  SymdbSymbol *right = stopped ? nullptr : symdbTreeFind<Filtered>(node->right, name, ask, stopped);
  return left ? left : right;
}

// The slot of name's symbol in table's index: the one holding a symbol of that name, or the empty
// slot where it would go.
inline uint64_t symdbNameHash(const char *name) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (; *name; name++) h = (h ^ symdbFolded(*name)) * 0x100000001b3ull;
  return h ^ h >> 29;
}
// symdbNameKey and symdbNameHash of a name in one pass over it.
inline uint64_t symdbNameKeyHash(const char *name, uint64_t *hash) {
  uint64_t h = 0xcbf29ce484222325ull, key = 0;
  int i = 0;
  for (; i < 8 && name[i]; i++) {
    const uint8_t folded = symdbFolded(name[i]);
    h = (h ^ folded) * 0x100000001b3ull;
    key = key << 8 | uint8_t(folded ^ 0x80);
  }
  key = symdbKeyPadded(key, i);
  for (; name[i]; i++) h = (h ^ symdbFolded(name[i])) * 0x100000001b3ull;
  *hash = h ^ h >> 29;
  return key;
}
// Names of the same hash only are compared: equal names fold to the same characters, so hash alike.
inline SymdbIndexSlot *symdbIndexSlotAt(const SymdbTable *table, const char *name, uint64_t key, uint64_t hash) {
  for (uint64_t i = hash;; i++) {
    SymdbIndexSlot *slot = &table->index[i & table->indexMask];
    if (!slot->symbol || (slot->hash == hash && symdbOrderOf(name, key, slot->symbol) == 0)) return slot;
  }
}

// symdbTreeFind over the table's symbols. A name the index lacks has no symbol in the table, and a
// name entered once is answered at its symbol as the tree search would answer it; homographs are
// sought in the tree, whose order the filter sees.
template <bool Filtered, class Ask>
SymdbSymbol *symdbTableFind(SymdbTable *table, const char *name, Ask &ask, bool &stopped) {
  if (table->index && name) {
    uint64_t hash = 0;
    const uint64_t key = symdbNameKeyHash(name, &hash);
    SymdbSymbol *node = symdbIndexSlotAt(table, name, key, hash)->symbol;
    if (!node || stopped) return nullptr;
    if (!(node->flags & SYMDB_SYM_HOMOGRAPH)) {
      if (!symdbVisible(node)) return nullptr;
      if (!Filtered) return node;
      const int answer = ask(node);
      if (answer == 2) stopped = true;
      return answer == 0 ? node : nullptr;
    }
  }
  return symdbTreeFind<Filtered>(table->symbols, name, ask, stopped);
}

// Visits the link records of a table in order until visit answers true; true when it did. Safe
// while links are appended during the walk.
template <class Visit>
bool symdbAnyLink(SymdbTable *table, Visit visit) {
  if (!table->links) return false;
  for (BlockListElement *e = table->links->first; e; e = e->next)
    if (visit(static_cast<SymdbLink *>(e->data))) return true;
  return false;
}
