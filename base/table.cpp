// Threaded tables. The AVL tree gives logarithmic search, insertion and
// deletion; the thread (previous/next in key order) gives the cursor and
// ordered walks without recursion or parent pointers. The nodes of a set are
// allocated without their data slot, so data is only read through dataOf.
// No process-wide status word: insertion is iterative and the deletion's
// recursion carries its state in a record of its own, so tables are independent.
#include "base/table.h"

#include <cstddef>
#include <cstring>

#include "base/mem.h"
#include "base/str.h"

namespace {

enum : uint8_t { kLeftHigh = 0, kEven = 1, kRightHigh = 2 };

int sign(int value) { return (value > 0) - (value < 0); }

int addressOrder(const void *a, const void *b) {
  auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  return (x > y) - (x < y);
}

// Equal texts fall back to their addresses.
int stable(int order, const void *a, const void *b) {
  return order ? sign(order) : addressOrder(a, b);
}

const char *text(const void *key) { return static_cast<const char *>(key); }

void *dataOf(const TblTable *t, const TblNode *n) { return t->hasData ? n->data : nullptr; }

void discard(TblTable *t, void *key, void *data) {
  if (t->free) t->free(key, data);
}

// --- orders ----------------------------------------------------------------
// The two library compares most tables use are applied inline in the hot
// loops; any other compare is called through its pointer. Same results.

struct PointerOrder {
  int operator()(const void *a, const void *b) const { return addressOrder(a, b); }
};

struct TextOrder {
  int operator()(const void *a, const void *b) const {
    if (!a || !b) return sign(strCmp(text(a), text(b)));
    return sign(std::strcmp(text(a), text(b)));
  }
};

struct CallbackOrder {
  TblCompare compare;
  int operator()(const void *a, const void *b) const { return compare(a, b); }
};

template <typename Body>
decltype(auto) withOrder(TblCompare compare, Body &&body) {
  if (compare == tblCBComparePointer) return body(PointerOrder{});
  if (compare == tblCBCompare) return body(TextOrder{});
  return body(CallbackOrder{compare});
}

TblNode *newNode(TblTable *t, void *key, void *data) {
  size_t size = t->hasData ? sizeof(TblNode) : offsetof(TblNode, data);
  auto *n = static_cast<TblNode *>(memAlloc(uint32_t(size), "tbl_Insert"));
  n->key = key;
  n->balance = kEven;
  n->left = n->right = n->previous = n->next = nullptr;
  if (t->hasData) n->data = data;
  return n;
}

void unthread(TblTable *t, TblNode *n) {
  (n->previous ? n->previous->next : t->first) = n->next;
  (n->next ? n->next->previous : t->last) = n->previous;
}

// --- rotations -------------------------------------------------------------
// Each takes a subtree root whose one side is two levels higher than the other
// and returns the new root; `dropped` tells whether the subtree came out one
// level lower than it was when unbalanced (always so after an insertion).

TblNode *rebalanceLeft(TblNode *n, bool &dropped) {
  TblNode *l = n->left;
  if (l->balance != kRightHigh) {
    n->left = l->right;
    l->right = n;
    dropped = l->balance != kEven;  // an even child only arises in deletion
    n->balance = dropped ? kEven : kLeftHigh;
    l->balance = dropped ? kEven : kRightHigh;
    return l;
  }
  TblNode *m = l->right;
  l->right = m->left;
  n->left = m->right;
  m->left = l;
  m->right = n;
  n->balance = m->balance == kLeftHigh ? kRightHigh : kEven;
  l->balance = m->balance == kRightHigh ? kLeftHigh : kEven;
  m->balance = kEven;
  dropped = true;
  return m;
}

TblNode *rebalanceRight(TblNode *n, bool &dropped) {
  TblNode *r = n->right;
  if (r->balance != kLeftHigh) {
    n->right = r->left;
    r->left = n;
    dropped = r->balance != kEven;
    n->balance = dropped ? kEven : kRightHigh;
    r->balance = dropped ? kEven : kLeftHigh;
    return r;
  }
  TblNode *m = r->left;
  r->left = m->right;
  n->right = m->left;
  m->right = r;
  m->left = n;
  n->balance = m->balance == kRightHigh ? kLeftHigh : kEven;
  r->balance = m->balance == kLeftHigh ? kRightHigh : kEven;
  m->balance = kEven;
  dropped = true;
  return m;
}

// --- insertion -------------------------------------------------------------
// Iterative: the descent records its turns, and only the path below the
// deepest node that was not even changes balance; that node is the one place
// where a rotation can be needed. The tree comes out as the recursive
// formulation would leave it.

template <typename Order>
TblNode *insertWith(TblTable *t, void *key, void *data, TblNode **found, Order compare) {
  constexpr int kMaxHeight = 64;  // an AVL tree of 2^31 nodes is below 46 levels
  bool right[kMaxHeight];
  TblNode **link = &t->root, **pivotLink = &t->root;
  TblNode *previous = nullptr, *next = nullptr;
  int depth = 0, pivotDepth = 0;
  *found = nullptr;
  for (TblNode *n = *link; n; n = *link) {
    if (n->balance != kEven) pivotLink = link, pivotDepth = depth;
    int order = compare(key, n->key);
    if (order == 0) {
      *found = n;
      return nullptr;
    }
    if (order < 0) {
      next = n;
      link = &n->left;
    } else {
      previous = n;
      link = &n->right;
    }
    right[depth++] = order > 0;
  }
  TblNode *created = *link = newNode(t, key, data);

  TblNode *pivot = *pivotLink;
  if (pivot != created) {
    int d = pivotDepth;
    for (TblNode *n = right[d] ? pivot->right : pivot->left; n != created;) {
      d++;
      n->balance = right[d] ? kRightHigh : kLeftHigh;
      n = right[d] ? n->right : n->left;
    }
    bool toRight = right[pivotDepth], dropped;
    if (pivot->balance == kEven)  // only the root, when the whole path was even
      pivot->balance = toRight ? kRightHigh : kLeftHigh;
    else if (pivot->balance == (toRight ? kLeftHigh : kRightHigh))
      pivot->balance = kEven;
    else
      *pivotLink = toRight ? rebalanceRight(pivot, dropped) : rebalanceLeft(pivot, dropped);
  }

  created->previous = previous;
  created->next = next;
  (previous ? previous->next : t->first) = created;
  (next ? next->previous : t->last) = created;
  t->count++;
  t->current = created;
  return created;
}

// Inserts and links a new node, or reports the node that holds the key.
TblNode *tbl_Insert(TblTable *t, void *key, void *data, TblNode **found) {
  return withOrder(t->compare, [&](auto order) { return insertWith(t, key, data, found, order); });
}

int insert(TblTable *t, void *key, void *data) {
  TblNode *found;
  return tbl_Insert(t, key, data, &found) ? 0 : TBL_DUPLICATE;
}

// Gives a rejected key and data to the owner's free callback, holding back any
// pointer that the node found in the holding table stores itself.
void dropDuplicate(TblTable *owner, const TblTable *holder, const TblNode *found, void *key,
                   void *data) {
  discard(owner, key == found->key ? nullptr : key,
          data && data == dataOf(holder, found) ? nullptr : data);
}

// Inserts, or drops the entry through the owner's free callback.
void insertOrDrop(TblTable *t, TblTable *owner, void *key, void *data) {
  TblNode *found;
  if (!tbl_Insert(t, key, data, &found)) dropDuplicate(owner, t, found, key, data);
}

// --- deletion --------------------------------------------------------------

TblNode *afterLeftShrank(TblNode *n, bool &shrank) {
  if (n->balance == kLeftHigh) {
    n->balance = kEven;
    return n;
  }
  if (n->balance == kEven) {
    n->balance = kRightHigh;
    shrank = false;
    return n;
  }
  return rebalanceRight(n, shrank);
}

TblNode *afterRightShrank(TblNode *n, bool &shrank) {
  if (n->balance == kRightHigh) {
    n->balance = kEven;
    return n;
  }
  if (n->balance == kEven) {
    n->balance = kLeftHigh;
    shrank = false;
    return n;
  }
  return rebalanceLeft(n, shrank);
}

// Takes the greatest node out of the subtree n and frees it.
TblNode *removeGreatest(TblTable *t, TblNode *n, bool &shrank) {
  if (n->right) {
    n->right = removeGreatest(t, n->right, shrank);
    return shrank ? afterRightShrank(n, shrank) : n;
  }
  TblNode *child = n->left;
  unthread(t, n);
  memFree(n, "tbl_Delete");
  shrank = true;
  return child;
}

struct Remove {
  TblTable *table;
  const void *key;
  bool release;  // give key and data to the free callback
  bool found = false;
  bool shrank = false;
};

template <typename Order>
TblNode *tbl_Delete(Remove &r, TblNode *n, Order compare) {
  if (!n) return nullptr;
  TblTable *t = r.table;
  int order = compare(r.key, n->key);
  if (order < 0) {
    n->left = tbl_Delete(r, n->left, compare);
    return r.shrank ? afterLeftShrank(n, r.shrank) : n;
  }
  if (order > 0) {
    n->right = tbl_Delete(r, n->right, compare);
    return r.shrank ? afterRightShrank(n, r.shrank) : n;
  }
  r.found = true;
  if (r.release) discard(t, n->key, dataOf(t, n));
  if (n->left && n->right) {
    // The in-order predecessor moves into this node and its own node goes.
    TblNode *predecessor = n->previous;
    n->key = predecessor->key;
    if (t->hasData) n->data = predecessor->data;
    n->left = removeGreatest(t, n->left, r.shrank);
    return r.shrank ? afterLeftShrank(n, r.shrank) : n;
  }
  TblNode *child = n->right ? n->right : n->left;
  unthread(t, n);
  memFree(n, "tbl_Delete");
  r.shrank = true;
  return child;
}

bool removeKey(TblTable *t, const void *key, bool release) {
  Remove r{t, key, release};
  t->root = withOrder(t->compare, [&](auto order) { return tbl_Delete(r, t->root, order); });
  if (!r.found) return false;
  t->count--;
  t->current = nullptr;
  return true;
}

// --- search ----------------------------------------------------------------

template <typename Order>
TblNode *searchWith(const TblTable *t, const void *key, Order compare) {
  TblNode *n = t->root;
  while (n) {
    int order = compare(key, n->key);
    if (order == 0) return n;
    n = order < 0 ? n->left : n->right;
  }
  return nullptr;
}

TblNode *search(const TblTable *t, const void *key, TblCompare compare) {
  return withOrder(compare, [&](auto order) { return searchWith(t, key, order); });
}

TblNode *find(const TblTable *t, const void *key) { return search(t, key, t->compare); }

// Frees the nodes and the record; the keys and data are the caller's affair.
void freeTable(TblTable *t, const char *name) {
  for (TblNode *n = t->first, *next; n; n = next) {
    next = n->next;
    memFree(n, name);
  }
  memFree(t, name);
}

}  // namespace

// --- callbacks ---------------------------------------------------------------

int tblCBCompare(const void *a, const void *b) { return sign(strCmp(text(a), text(b))); }
int tblCBCompareStable(const void *a, const void *b) {
  return stable(strCmp(text(a), text(b)), a, b);
}
int tblCBCompareNoCase(const void *a, const void *b) {
  return sign(strCmpNoCase(text(a), text(b)));
}
int tblCBCompareNoCaseStable(const void *a, const void *b) {
  return stable(strCmpNoCase(text(a), text(b)), a, b);
}
int tblCBCompareDict(const void *a, const void *b) { return sign(strDictCmp(text(a), text(b))); }
int tblCBCompareDictStable(const void *a, const void *b) {
  return stable(strDictCmp(text(a), text(b)), a, b);
}
int tblCBCompareICase(const void *a, const void *b) { return sign(strICmp(text(a), text(b))); }
int tblCBCompareICaseStable(const void *a, const void *b) {
  return stable(strICmp(text(a), text(b)), a, b);
}
int tblCBComparePointer(const void *a, const void *b) { return addressOrder(a, b); }

void tblCBFree(void *key, void *data) {
  memFree(key, "tblCBFree");
  memFree(data, "tblCBFree");
}
void tblCBFreeData(void *, void *data) { memFree(data, "tblCBFreeData"); }
void tblCBFreeKey(void *key, void *) { memFree(key, "tblCBFreeKey"); }

// --- creation ----------------------------------------------------------------

TblTable *tbl_CreateTable(int hasData, TblCompare compare, TblFree free) {
  auto *t = static_cast<TblTable *>(memAllocZero(sizeof(TblTable), "tbl_CreateTable"));
  t->hasData = hasData;
  t->compare = compare;
  t->free = free;
  return t;
}

TblTable *tblCreate(int hasData, TblCompare compare, TblFree free) {
  return tbl_CreateTable(hasData, compare ? compare : tblCBCompare, free);
}

TblTable *tblNew() { return tbl_CreateTable(1, tblCBCompare, nullptr); }

TblTable *tblSetFree(TblTable *table, TblFree free) {
  if (table) table->free = free;
  return table;
}

// --- keys ------------------------------------------------------------------

int tblInsert(TblTable *table, void *key, void *data) { return insert(table, key, data); }

int tblAdd(TblTable *table, void *key, void *data) {
  TblNode *found;
  if (tbl_Insert(table, key, data, &found)) return 0;
  dropDuplicate(table, table, found, key, table->hasData ? data : nullptr);
  return TBL_DUPLICATE;
}

void tblReplace(TblTable *table, void *key, void *data) {
  TblNode *found;
  if (tbl_Insert(table, key, data, &found)) return;
  // Nothing that stays stored in the node is handed out to be freed.
  void *stored = dataOf(table, found);
  discard(table, found->key == key ? nullptr : found->key,
          stored && stored == data ? nullptr : stored);
  found->key = key;
  if (table->hasData) found->data = data;
}

int tblLookup(TblTable *table, const void *key, void **data) {
  if (data) *data = nullptr;
  TblNode *n = table ? find(table, key) : nullptr;
  if (!n) return TBL_NOT_FOUND;
  if (data) *data = dataOf(table, n);
  return 0;
}

void *tblFind(TblTable *table, const void *key) {
  TblNode *n = table ? find(table, key) : nullptr;
  return n ? dataOf(table, n) : nullptr;
}

int tblSeek(TblTable *table, const void *key, void **data, TblCompare compare) {
  if (data) *data = nullptr;
  if (!table) return TBL_NOT_FOUND;
  TblNode *n = search(table, key, compare ? compare : table->compare);
  table->current = n;
  if (!n) return TBL_NOT_FOUND;
  if (data) *data = dataOf(table, n);
  return 0;
}

int tblDelete(TblTable *table, const void *key) {
  if (!table) return TBL_NULL_TABLE;
  return removeKey(table, key, true) ? 0 : TBL_NOT_FOUND;
}

int tblRename(TblTable *table, const void *oldKey, void *newKey) {
  TblNode *old = table ? find(table, oldKey) : nullptr;
  if (!old) return TBL_NOT_FOUND;
  TblNode *clash = find(table, newKey);
  if (clash && clash != old) return TBL_DUPLICATE;
  void *storedKey = old->key;
  if (clash) {
    old->key = newKey;  // the same key under the compare: no need to move
    table->current = old;
  } else {
    void *data = dataOf(table, old);
    removeKey(table, storedKey, false);
    insert(table, newKey, data);
  }
  if (storedKey != newKey) discard(table, storedKey, nullptr);
  return 0;
}

int tblDataReplace(TblTable *table, const void *key, void *data) {
  if (table && !table->hasData) return 0;
  TblNode *n = table ? find(table, key) : nullptr;
  if (!n) return TBL_NOT_FOUND;
  if (n->data != data) discard(table, nullptr, n->data);
  n->data = data;
  return 0;
}

int tblDataSet(TblTable *table, const void *key, void *data) {
  if (table && !table->hasData) return 0;
  TblNode *n = table ? find(table, key) : nullptr;
  if (!n) return TBL_NOT_FOUND;
  n->data = data;
  return 0;
}

// --- cursor ----------------------------------------------------------------

int tblCurrent(TblTable *table, void **key, void **data) {
  if (key) *key = nullptr;
  if (data) *data = nullptr;
  if (!table) return TBL_NULL_TABLE;
  TblNode *n = table->current;
  if (!n) return TBL_NO_CURRENT;
  if (key) *key = n->key;
  if (data) *data = dataOf(table, n);
  return 0;
}

void *tblCurrentKey(TblTable *table) {
  return table && table->current ? table->current->key : nullptr;
}

void *tblCurrentData(TblTable *table) {
  return table && table->current ? dataOf(table, table->current) : nullptr;
}

void tblCurrentDataSet(TblTable *table, void *data) {
  if (!table || !table->hasData || !table->current) return;
  TblNode *n = table->current;
  if (n->data != data) discard(table, nullptr, n->data);
  n->data = data;
}

int tblSetCurrent(TblTable *table, int request) {
  if (!table) return TBL_NULL_TABLE;
  TblNode *&current = table->current;
  switch (request) {
    case TBL_FIRST:
      current = table->first;
      break;
    case TBL_LAST:
      current = table->last;
      break;
    case TBL_NEXT:
    case TBL_PREVIOUS:
      if (!current) return TBL_NO_CURRENT;
      current = request == TBL_NEXT ? current->next : current->previous;
      break;
    default:
      return TBL_NO_CURRENT;
  }
  return current ? 0 : TBL_END;
}

int tblNext(TblTable *table) {
  if (!table) return TBL_NULL_TABLE;
  if (table->current) table->current = table->current->next;
  return table->current ? 0 : TBL_END;
}

int tblPrevious(TblTable *table) {
  if (!table) return TBL_NULL_TABLE;
  if (table->current) table->current = table->current->previous;
  return table->current ? 0 : TBL_END;
}

int32_t tblCount(TblTable *table) { return table ? table->count : 0; }

// --- whole tables ------------------------------------------------------------

void tblVisit(TblTable *table, TblVisitFunction function, void *user) {
  if (!table) return;
  for (TblNode *n = table->first, *next; n; n = next) {
    next = n->next;
    table->current = n;
    function(n->key, dataOf(table, n), user);
  }
  table->current = nullptr;
}

void tblForEach(TblTable *table, TblForEachFunction function) {
  if (!table) return;
  for (TblNode *n = table->first, *next; n; n = next) {
    next = n->next;
    table->current = n;
    function(n->key, dataOf(table, n));
  }
  table->current = nullptr;
}

TblTable *tblCopy(TblTable *table) {
  if (!table) return nullptr;
  TblTable *copy = tbl_CreateTable(table->hasData, table->compare, nullptr);
  for (TblNode *n = table->first; n; n = n->next) insert(copy, n->key, dataOf(table, n));
  table->current = nullptr;
  return copy;
}

TblTable *tblSetCompare(TblTable *table, TblCompare compare) {
  if (!compare) compare = tblCBCompare;
  if (!table) return nullptr;
  bool same = compare == table->compare;
  table->compare = compare;
  if (same || table->count == 0) return table;
  TblNode *n = table->first;
  table->root = table->first = table->last = table->current = nullptr;
  table->count = 0;
  while (n) {
    TblNode *next = n->next;
    void *key = n->key, *data = dataOf(table, n);
    memFree(n, "tblSetCompare");
    insertOrDrop(table, table, key, data);
    n = next;
  }
  return table;
}

void tblMerge(TblTable *a, TblTable *b, TblTable **result) {
  TblTable *larger = a, *smaller = b;
  if (!a || (b && a != b && a->count < b->count)) larger = b, smaller = a;
  if (smaller && smaller != larger) {
    for (TblNode *n = smaller->first; n; n = n->next)
      insertOrDrop(larger, smaller, n->key, dataOf(smaller, n));
    freeTable(smaller, "tblMerge");
  }
  if (result) *result = larger;
}

void tblDestroy(TblTable *table) {
  if (!table) return;
  for (TblNode *n = table->first; n; n = n->next) discard(table, n->key, dataOf(table, n));
  freeTable(table, "tblDestroy");
}
