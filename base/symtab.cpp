// Symbol tables as AVL trees. Insertion and removal are recursive and report
// upward whether the subtree changed height, which is all the rebalancing
// needs; the tree height stays below 1.45 log2(n), so the recursion is shallow.
// The module status is a plain global, as the callers treat it like errno.
#include "base/symtab.h"

#include "base/mem.h"
#include "base/str.h"

namespace {

// Besides being the result callers read, this carries the outcome out of the recursive insertAt
// and sym_Remove, whose bool return is taken up by height changes. Hence symInsert and symCBRemove
// zero it first and change count only if it is still 0 afterwards.
int status;

// Maps a signed difference to the SymCompare codes: -32 gives 1, 0 gives 0, 5 gives 2. The exact
// codes matter, because the descent tests for 1 and 2 rather than for a sign.
int threeWay(int order) { return order == 0 ? 0 : order < 0 ? 1 : 2; }

SymTable *sym_New(SymCompare compare, SymFree free) {
  auto *t = static_cast<SymTable *>(memAlloc(sizeof(SymTable), "sym_New"));
  *t = {0, nullptr, compare, free};
  status = 0;
  return t;
}

SymElement *sym_NewElement(void *key, void *data) {
  auto *e = static_cast<SymElement *>(memAlloc(sizeof(SymElement), "sym_NewElement"));
  *e = {key, data, SYM_EVEN, nullptr, nullptr};
  return e;
}

void sym_FreeElement(SymElement *e) { memFree(e, "sym_FreeElement"); }

// --- rebalancing: each takes the link to a subtree root and rewrites it -----

// After the left subtree of *link grew while *link was already left-high.
void fixLeftGrown(SymElement **link) {
  // Inserting 3, 2, 1 arrives here with p = 3 and l = 2, and the single rotation makes 2 the root.
  // Inserting 3, 1, 2 gives l = 1 leaning right, and the double rotation lifts m = 2 over both.
  SymElement *p = *link, *l = p->left;
  if (l->balance == SYM_LEFT_HIGH) {  // single rotation to the right
    p->left = l->right;
    l->right = p;
    p->balance = l->balance = SYM_EVEN;
    *link = l;
    return;
  }
  SymElement *m = l->right;  // double rotation: m becomes the root
  l->right = m->left;
  m->left = l;
  p->left = m->right;
  m->right = p;
  // The two subtrees of m are shared out, its left one to l and its right one to p. If m leaned
  // left, p receives the shorter one and becomes right-high while l is even; if m was even, both
  // end even.
  p->balance = m->balance == SYM_LEFT_HIGH ? SYM_RIGHT_HIGH : SYM_EVEN;
  l->balance = m->balance == SYM_RIGHT_HIGH ? SYM_LEFT_HIGH : SYM_EVEN;
  m->balance = SYM_EVEN;
  *link = m;
}

// Mirror image of fixLeftGrown, for a right subtree that grew under a right-high root. Inserting
// 1, 3, 2 takes the double rotation and leaves 2 above 1 and 3.
void fixRightGrown(SymElement **link) {
  SymElement *p = *link, *r = p->right;
  if (r->balance == SYM_RIGHT_HIGH) {
    p->right = r->left;
    r->left = p;
    p->balance = r->balance = SYM_EVEN;
    *link = r;
    return;
  }
  SymElement *m = r->left;
  r->left = m->right;
  m->right = r;
  p->right = m->left;
  m->left = p;
  p->balance = m->balance == SYM_RIGHT_HIGH ? SYM_LEFT_HIGH : SYM_EVEN;
  r->balance = m->balance == SYM_LEFT_HIGH ? SYM_RIGHT_HIGH : SYM_EVEN;
  m->balance = SYM_EVEN;
  *link = m;
}

// After the left subtree of *link shrank; returns whether *link shrank too.
bool fixLeftShrunk(SymElement **link) {
  SymElement *p = *link;
  if (p->balance == SYM_LEFT_HIGH) {
    p->balance = SYM_EVEN;
    return true;
  }
  // The untouched right subtree still sets the height, so the ancestors need no change.
  if (p->balance == SYM_EVEN) {
    p->balance = SYM_RIGHT_HIGH;
    return false;
  }
  SymElement *r = p->right;
  if (r->balance != SYM_LEFT_HIGH) {  // single rotation to the left
    p->right = r->left;
    r->left = p;
    *link = r;
    // With an even r the rotation keeps the old height. If the left side shrank to height 1 and r
    // has height 3 with two children of height 2, p ends with heights 1 and 2, r with 3 and 2, and
    // the total stays 4. An r that was right-high would give 3 instead, so the shrinking goes on
    // upward.
    if (r->balance == SYM_EVEN) {
      p->balance = SYM_RIGHT_HIGH;
      r->balance = SYM_LEFT_HIGH;
      return false;
    }
    p->balance = r->balance = SYM_EVEN;
    return true;
  }
  fixRightGrown(link);  // the double rotation is the same as after an insertion
  return true;
}

// Mirror image of fixLeftShrunk, for a right subtree that lost one level.
bool fixRightShrunk(SymElement **link) {
  SymElement *p = *link;
  if (p->balance == SYM_RIGHT_HIGH) {
    p->balance = SYM_EVEN;
    return true;
  }
  if (p->balance == SYM_EVEN) {
    p->balance = SYM_LEFT_HIGH;
    return false;
  }
  SymElement *l = p->left;
  if (l->balance != SYM_RIGHT_HIGH) {
    p->left = l->right;
    l->right = p;
    *link = l;
    if (l->balance == SYM_EVEN) {
      p->balance = SYM_LEFT_HIGH;
      l->balance = SYM_RIGHT_HIGH;
      return false;
    }
    p->balance = l->balance = SYM_EVEN;
    return true;
  }
  fixLeftGrown(link);
  return true;
}

// --- insertion and removal ------------------------------------------------

// Returns whether the subtree at *link grew; sets SYM_DUPLICATE on an equal key.
bool insertAt(SymElement **link, SymCompare compare, void *key, void *data) {
  SymElement *p = *link;
  if (!p) {
    *link = sym_NewElement(key, data);
    return true;
  }
  int order = compare(key, p->key);
  // The false return stops every caller up the path from rebalancing, so a duplicate leaves the
  // tree as it was.
  if (order == 0) {
    status = SYM_DUPLICATE;
    return false;
  }
  if (order == 1) {
    if (!insertAt(&p->left, compare, key, data)) return false;
    if (p->balance == SYM_EVEN) {
      p->balance = SYM_LEFT_HIGH;
      return true;
    }
    // The new growth fills the shorter side, so the height stays the same and the ancestors are
    // done. The rotation in the other case also restores the height from before the insertion.
    if (p->balance == SYM_RIGHT_HIGH)
      p->balance = SYM_EVEN;
    else
      fixLeftGrown(link);
    return false;
  }
  if (!insertAt(&p->right, compare, key, data)) return false;
  if (p->balance == SYM_EVEN) {
    p->balance = SYM_RIGHT_HIGH;
    return true;
  }
  if (p->balance == SYM_LEFT_HIGH)
    p->balance = SYM_EVEN;
  else
    fixRightGrown(link);
  return false;
}

// Unlinks the greatest element below *link; returns whether the subtree shrank.
bool detachGreatest(SymElement **link, SymElement **greatest) {
  // The greatest element has no right child, so its left subtree can take its place. On the way
  // back, fixRightShrunk runs only while the level below reports a loss of height. The subtree
  // must not be empty.
  SymElement *p = *link;
  if (!p->right) {
    *greatest = p;
    *link = p->left;
    return true;
  }
  return detachGreatest(&p->right, greatest) && fixRightShrunk(link);
}

// Returns whether the subtree at *link shrank; sets SYM_NOT_FOUND on a miss.
bool sym_Remove(SymElement **link, SymCompare compare, const void *key, SymFree free) {
  SymElement *p = *link;
  if (!p) {
    status = SYM_NOT_FOUND;
    return false;
  }
  int order = compare(key, p->key);
  if (order == 1) return sym_Remove(&p->left, compare, key, free) && fixLeftShrunk(link);
  if (order == 2) return sym_Remove(&p->right, compare, key, free) && fixRightShrunk(link);
  // The callback must come before the element is freed or its key and data are overwritten below.
  // The search key is not read again after this, so it may be the stored key itself.
  if (free) free(p->key, p->data);
  // With at most one child, that child or null replaces the element and the subtree is one level
  // lower.
  if (!p->right || !p->left) {
    *link = p->right ? p->right : p->left;
    sym_FreeElement(p);
    return true;
  }
  SymElement *predecessor = nullptr;
  bool shrunk = detachGreatest(&p->left, &predecessor);
  // The element stays in place with its links and balance and takes over its predecessor's
  // contents, which keeps the key order. The element freed is therefore the predecessor's, not the
  // one that matched.
  p->key = predecessor->key;
  p->data = predecessor->data;
  sym_FreeElement(predecessor);
  return shrunk && fixLeftShrunk(link);
}

SymElement *find(const SymTable *t, const void *key) {
  SymElement *p = t->root;
  while (p) {
    int order = t->compare(key, p->key);
    if (order == 0) return p;
    p = order == 1 ? p->left : p->right;
  }
  return nullptr;
}

void visitAll(SymElement *p, SymVisit visit) {
  // Recursion covers left subtrees and the loop follows right links. The right link is read after
  // the visit, so the callback must not remove entries from the tree.
  for (; p; p = p->right) {
    visitAll(p->left, visit);
    visit(p->key, p->data);
  }
}

void visitAllUser(SymElement *p, SymVisitUser visit, void *user) {
  for (; p; p = p->right) {
    visitAllUser(p->left, visit, user);
    visit(p->key, p->data, user);
  }
}

SymElement *copyAll(const SymElement *p) {
  if (!p) return nullptr;
  SymElement *e = sym_NewElement(p->key, p->data);
  // The copy has the same shape, so balances carry over and no key is compared.
  e->balance = p->balance;
  e->left = copyAll(p->left);
  e->right = copyAll(p->right);
  return e;
}

void destroyAll(SymElement *p, SymFree free) {
  if (!p) return;
  destroyAll(p->left, free);
  if (free) free(p->key, p->data);
  // The element itself is freed last because its right link is still needed after the callback.
  destroyAll(p->right, free);
  sym_FreeElement(p);
}

}  // namespace

SymTable *symNew() { return sym_New(symCBCompare, nullptr); }
void symCreate(SymTable **table) { *table = symNew(); }
SymTable *symCBNew(SymFree free) { return sym_New(symCBCompare, free); }
void symCBCreate(SymTable **table, SymFree free) { *table = symCBNew(free); }
SymTable *symCMPNew(SymCompare compare, SymFree free) { return sym_New(compare, free); }
void symCMPCreate(SymTable **table, SymCompare compare, SymFree free) {
  *table = symCMPNew(compare, free);
}

int symInsert(SymTable *table, void *key, void *data) {
  status = 0;
  // Passing the address of the root link lets a rotation at the top, or the first insertion,
  // replace the root. The key pointer is stored as given, so the key must stay valid and keep its
  // order while it is in the table.
  insertAt(&table->root, table->compare, key, data);
  if (status == 0) table->count++;
  return status;
}

int symAdd(SymTable *table, void *key, void *data) {
  if (symInsert(table, key, data) == SYM_DUPLICATE && table->free) table->free(key, data);
  return status;
}

int symLookup(SymTable *table, const void *key, void **data) {
  SymElement *e = find(table, key);
  if (!e) return status = SYM_NOT_FOUND;
  if (data) *data = e->data;
  return status = 0;
}

int symReplace(SymTable *table, const void *key, void *data) {
  SymElement *e = find(table, key);
  if (!e) return status = SYM_NOT_FOUND;
  // The null key tells the callback that only the data goes; the stored key remains in use, so the
  // callback must accept a null key.
  if (table->free) table->free(nullptr, e->data);
  e->data = data;
  return status = 0;
}

int symRemove(SymTable *table, const void *key) { return symCBRemove(table, key, table->free); }

// The given callback replaces the table's own for this one removal; with null the entry is
// unlinked and its key and data are left to the caller.
int symCBRemove(SymTable *table, const void *key, SymFree free) {
  status = 0;
  sym_Remove(&table->root, table->compare, key, free);
  if (status == 0) table->count--;
  return status;
}

int32_t symCount(const SymTable *table) { return table ? table->count : 0; }

void symVisit(SymTable *table, SymVisit visit) {
  visitAll(table->root, visit);
  status = 0;
}

void symVisitUser(SymTable *table, SymVisitUser visit, void *user) {
  visitAllUser(table->root, visit, user);
  status = 0;
}

SymTable *symCopy(const SymTable *table) {
  // Without a free callback, destroying the copy leaves the shared keys and data alone. They must
  // outlive the copy, since the original may dispose of them.
  SymTable *copy = sym_New(table->compare, nullptr);
  copy->root = copyAll(table->root);
  copy->count = table->count;
  return copy;
}

void symDestroy(SymTable *table) { symCBDestroy(table, table ? table->free : nullptr); }

void symCBDestroy(SymTable *table, SymFree free) {
  if (table) {
    destroyAll(table->root, free);
    memFree(table, "sym_Free");
  }
  // Set after the callbacks have run, so whatever status they left is overwritten.
  status = 0;
}

int symStatus() { return status; }
void symStatusClear() { status = 0; }

int symCBCompare(const void *a, const void *b) {
  return threeWay(strCmp(static_cast<const char *>(a), static_cast<const char *>(b)));
}

int symCBCompareNoCase(const void *a, const void *b) {
  return threeWay(strICmp(static_cast<const char *>(a), static_cast<const char *>(b)));
}

int symCBComparePointer(const void *a, const void *b) { return a == b ? 0 : a < b ? 1 : 2; }

// Key and data must be two separate blocks, as each is freed on its own.
void symCBFree(void *key, void *data) {
  memFree(key, "symCBFree");
  memFree(data, "symCBFree");
}

void symCBFreeKey(void *key, void *) { memFree(key, "symCBFreeKey"); }
void symCBFreeData(void *, void *data) { memFree(data, "symCBFreeData"); }
