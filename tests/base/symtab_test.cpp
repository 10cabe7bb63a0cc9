/*
 * Tests a symbol table kept as a height-balanced binary search tree with replaceable compare and
 * free callbacks. checkedKeys is the shared oracle: it walks the tree in order, recomputes the
 * heights, verifies ordering and stored balance, and returns the keys for comparison. Integers
 * cast to pointers stand in for keys and data where just identity matters, and real heap blocks
 * are used where ownership does. The recording callbacks write to global vectors, so a test must
 * clear them before the calls it wants to observe.
 */
#include "base/symtab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/mem.h"

namespace {

void *key(intptr_t n) { return reinterpret_cast<void *>(n); }
intptr_t num(const void *p) { return reinterpret_cast<intptr_t>(p); }
void *text(const char *s) { return const_cast<char *>(s); }

// Counts nodes, not edges, on the longest path: an empty tree is 0 and a single node is 1.
int height(const SymElement *e) { return e ? 1 + std::max(height(e->left), height(e->right)) : 0; }

// Checks order, balance fields and the AVL bound below e; returns the height.
int checkTree(const SymTable *t, const SymElement *e, std::vector<void *> &keys) {
  if (!e) return 0;
  // Visiting left subtree, node, then right subtree keeps keys.back() the in-order predecessor of
  // e, which the order check relies on.
  int left = checkTree(t, e->left, keys);
  if (!keys.empty()) {
    // The result 1 means that the first argument sorts before the second. Equal keys would give 0,
    // so this also catches a duplicate in the tree.
    EXPECT_EQ(t->compare(keys.back(), e->key), 1) << "key order";
  }
  keys.push_back(e->key);
  int right = checkTree(t, e->right, keys);
  // The expected value comes from heights measured during this walk, so a stored balance left
  // stale by a rotation is noticed.
  int want = left > right ? SYM_LEFT_HIGH : left == right ? SYM_EVEN : SYM_RIGHT_HIGH;
  EXPECT_EQ(e->balance, want) << "balance of key " << num(e->key);
  EXPECT_LE(std::abs(left - right), 1);
  return 1 + std::max(left, right);
}

std::vector<void *> checkedKeys(const SymTable *t) {
  std::vector<void *> keys;
  checkTree(t, t->root, keys);
  // A node lost from the tree or a counter that was not updated shows up here, even if what
  // remains is well ordered.
  EXPECT_EQ(int32_t(keys.size()), t->count);
  return keys;
}

// What a free callback was given, in call order.
std::vector<std::pair<void *, void *>> freed;
void recordFree(void *k, void *d) { freed.emplace_back(k, d); }

std::vector<intptr_t> visited;
void recordVisit(void *k, void *) { visited.push_back(num(k)); }

TEST(SymTable, CompareCallbacks) {
  struct Case {
    SymCompare compare;
    const char *a, *b;
    int want;
  };
  // The callbacks answer 0 for equal, 1 when a sorts first and 2 when b does, not a negative or
  // positive number. Null sorts before any text, and "Main" follows "MAIN" because 'a' is above
  // 'A' in ASCII.
  const Case cases[] = {
      {symCBCompare, "abc", "abc", 0},       {symCBCompare, "abc", "abd", 1},
      {symCBCompare, "b", "a", 2},           {symCBCompare, nullptr, "a", 1},
      {symCBCompare, "a", nullptr, 2},       {symCBCompare, nullptr, nullptr, 0},
      {symCBCompare, "Main", "MAIN", 2},     {symCBCompareNoCase, "Main", "MAIN", 0},
      {symCBCompareNoCase, "a", "B", 1},     {symCBCompareNoCase, nullptr, "a", 1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.compare(c.a, c.b), c.want) << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null");
  // Both addresses come from one array, because C++ defines the relative order of pointers within
  // the same array.
  int cells[2];
  EXPECT_EQ(symCBComparePointer(&cells[0], &cells[0]), 0);
  EXPECT_EQ(symCBComparePointer(&cells[0], &cells[1]), 1);
  EXPECT_EQ(symCBComparePointer(&cells[1], &cells[0]), 2);
}

TEST(SymTable, IncreasingKeysGiveBalancedTree) {
  SymTable *t = symCMPNew(symCBComparePointer, nullptr);
  for (intptr_t i = 1; i <= 1000; i++) ASSERT_EQ(symInsert(t, key(i), key(-i)), 0);
  EXPECT_EQ(symCount(t), 1000);
  // Sorted input would turn an unbalanced tree into a chain of 1000 nodes. Nine full levels hold
  // 511 nodes and ten hold 1023, so 10 is the least possible height.
  EXPECT_EQ(height(t->root), 10);
  checkedKeys(t);
  visited.clear();
  symVisit(t, recordVisit);
  ASSERT_EQ(visited.size(), 1000u);
  EXPECT_TRUE(std::is_sorted(visited.begin(), visited.end()));
  EXPECT_EQ(visited.front(), 1);

  // Taking the smallest key each time keeps draining the left side, so the tree has to rebalance
  // repeatedly toward it.
  for (intptr_t i = 1; i <= 1000; i++) ASSERT_EQ(symRemove(t, key(i)), 0) << i;
  EXPECT_EQ(symCount(t), 0);
  EXPECT_EQ(t->root, nullptr);
  symDestroy(t);
}

// Random inserts, lookups and removals against std::map; every shape of
// rotation and two-child removal comes up, and the tree is checked after each step.
TEST(SymTable, MatchesStdMap) {
  // The fixed seed makes a failing step reproducible.
  std::mt19937 random(1234);
  std::map<intptr_t, intptr_t> model;
  SymTable *t = symCMPNew(symCBComparePointer, nullptr);
  for (int step = 0; step < 4000; step++) {
    // With 4000 steps over just 300 keys, duplicates and missing keys come up often, not only
    // fresh ones.
    intptr_t k = 1 + random() % 300;
    switch (random() % 3) {
      case 0: {
        bool fresh = model.emplace(k, k * 7).second;
        EXPECT_EQ(symInsert(t, key(k), key(k * 7)), fresh ? 0 : SYM_DUPLICATE);
        break;
      }
      case 1: {
        bool present = model.erase(k) == 1;
        EXPECT_EQ(symRemove(t, key(k)), present ? 0 : SYM_NOT_FOUND);
        break;
      }
      case 2: {
        // The marker shows whether a failed lookup leaves data alone; stored values are positive
        // multiples of 7, so -1 cannot be one of them.
        void *data = key(-1);
        bool present = model.count(k) == 1;
        EXPECT_EQ(symLookup(t, key(k), &data), present ? 0 : SYM_NOT_FOUND);
        // model[k] is evaluated just when the key is present, because operator[] would otherwise
        // insert it and spoil the model.
        EXPECT_EQ(num(data), present ? model[k] : -1);
        break;
      }
    }
    std::vector<void *> keys = checkedKeys(t);
    // Equal sizes must be established first, or the loop below could advance m past the end of the
    // model.
    ASSERT_EQ(keys.size(), model.size()) << "step " << step;
    auto m = model.begin();
    for (void *got : keys) ASSERT_EQ(num(got), (m++)->first) << "step " << step;
  }
  symDestroy(t);
}

TEST(SymTable, StatusIsStickyUntilTheNextOperation) {
  SymTable *t = symNew();
  symInsert(t, text("a"), key(1));
  void *data = key(99);
  EXPECT_EQ(symLookup(t, "missing", &data), SYM_NOT_FOUND);
  EXPECT_EQ(num(data), 99);
  EXPECT_EQ(symCount(t), 1);  // reading the count keeps the status
  EXPECT_EQ(symStatus(), SYM_NOT_FOUND);
  EXPECT_EQ(symStatus(), SYM_NOT_FOUND);
  EXPECT_EQ(symLookup(t, "a", nullptr), 0);
  EXPECT_EQ(symStatus(), 0);

  struct Case {
    const char *what;
    int (*operation)(SymTable *);
    int status;
  };
  // The rows share one table and depend on their order: "b" is inserted by the second and removed
  // by the last, while "a" stays throughout.
  const Case cases[] = {
      {"duplicate insert", [](SymTable *s) { return symInsert(s, text("a"), nullptr); }, 101},
      {"fresh insert", [](SymTable *s) { return symInsert(s, text("b"), nullptr); }, 0},
      {"missing remove", [](SymTable *s) { return symRemove(s, "zz"); }, 100},
      {"missing replace", [](SymTable *s) { return symReplace(s, "zz", nullptr); }, 100},
      {"replace", [](SymTable *s) { return symReplace(s, "a", key(2)); }, 0},
      {"remove", [](SymTable *s) { return symRemove(s, "b"); }, 0},
  };
  for (const auto &c : cases) {
    // Failing rows start from status 0 and successful ones from a failed lookup, so the operation
    // itself must write the expected status in both.
    symStatusClear();
    if (c.status == 0) symLookup(t, "missing", nullptr);  // a success must reset it
    EXPECT_EQ(c.operation(t), c.status) << c.what;
    EXPECT_EQ(symStatus(), c.status) << c.what;
  }
  symLookup(t, "missing", nullptr);
  symVisit(t, recordVisit);
  EXPECT_EQ(symStatus(), 0) << "visit";
  symLookup(t, "missing", nullptr);
  symStatusClear();
  EXPECT_EQ(symStatus(), 0);
  EXPECT_EQ(symCount(nullptr), 0);
  symDestroy(t);
}

// Keys and data are real blocks, so LeakSanitizer reports any entry the table
// forgets to free and ASan any it frees twice.
TEST(SymTable, OwnershipThroughTheFreeCallback) {
  SymTable *t = symCBNew(symCBFree);
  EXPECT_EQ(symAdd(t, memString("k", "test"), memString("first", "test")), 0);
  // On a duplicate, symAdd passes the offered key and data to the free callback, whereas symInsert
  // below leaves them with the caller.
  EXPECT_EQ(symAdd(t, memString("k", "test"), memString("second", "test")), SYM_DUPLICATE);
  char *offeredKey = memString("k", "test"), *offeredData = memString("third", "test");
  EXPECT_EQ(symInsert(t, offeredKey, offeredData), SYM_DUPLICATE);  // left to the caller
  memFree(offeredKey, "test");
  memFree(offeredData, "test");
  void *data = nullptr;
  EXPECT_EQ(symLookup(t, "k", &data), 0);
  EXPECT_STREQ(static_cast<char *>(data), "first");
  EXPECT_EQ(symCount(t), 1);
  EXPECT_EQ(symReplace(t, "k", memString("new", "test")), 0);  // frees only "first"
  symLookup(t, "k", &data);
  EXPECT_STREQ(static_cast<char *>(data), "new");
  EXPECT_EQ(symAdd(t, memString("gone", "test"), memString("x", "test")), 0);
  EXPECT_EQ(symRemove(t, "gone"), 0);
  symDestroy(t);

  // Each callback frees one half of an entry: here the data is just the number 5, and in the next
  // table the key is a string literal, neither of which may be freed.
  t = symCBNew(symCBFreeKey);
  symAdd(t, memString("key", "test"), key(5));
  symDestroy(t);
  t = symCBNew(symCBFreeData);
  symAdd(t, text("key"), memString("data", "test"));
  symDestroy(t);
}

TEST(SymTable, CallbackArguments) {
  SymTable *t = symCMPNew(symCBComparePointer, recordFree);
  // This order needs no rotation: 5 is the root, 3 and 8 its children, and 1, 4, 7, 9 the leaves.
  for (intptr_t k : {5, 3, 8, 1, 4, 7, 9}) symInsert(t, key(k), key(k * 10));
  freed.clear();
  EXPECT_EQ(symAdd(t, key(4), key(400)), SYM_DUPLICATE);
  EXPECT_EQ(symReplace(t, key(8), key(800)), 0);
  EXPECT_EQ(symRemove(t, key(5)), 0);  // the root, with two children
  using Call = std::pair<void *, void *>;
  // Replacing reports a null key, because the stored key stays in the table and only the old data,
  // 80, is given up.
  EXPECT_EQ(freed, (std::vector<Call>{{key(4), key(400)}, {nullptr, key(80)}, {key(5), key(50)}}));
  checkedKeys(t);

  freed.clear();
  // The callback passed in overrides the table's own, so a null one removes the entry without
  // reporting it.
  EXPECT_EQ(symCBRemove(t, key(3), nullptr), 0);
  EXPECT_TRUE(freed.empty());

  // The copy holds the same key and data pointers but has no free callback, so destroying it
  // releases nothing that the original still refers to.
  SymTable *copy = symCopy(t);
  EXPECT_EQ(copy->compare, t->compare);
  EXPECT_EQ(copy->free, nullptr);
  EXPECT_EQ(symCount(copy), 5);
  void *data = nullptr;
  EXPECT_EQ(symLookup(copy, key(8), &data), 0);
  EXPECT_EQ(data, key(800));
  EXPECT_EQ(symRemove(copy, key(8)), 0);  // independent of the original
  EXPECT_EQ(symLookup(t, key(8), nullptr), 0);
  EXPECT_EQ(checkedKeys(copy).size(), 4u);
  symDestroy(copy);
  EXPECT_TRUE(freed.empty());

  symDestroy(t);  // in key order
  EXPECT_EQ(freed, (std::vector<Call>{{key(1), key(10)},
                                      {key(4), key(40)},
                                      {key(7), key(70)},
                                      {key(8), key(800)},
                                      {key(9), key(90)}}));
  t = symCMPNew(symCBComparePointer, recordFree);
  symInsert(t, key(1), key(2));
  freed.clear();
  symCBDestroy(t, nullptr);
  EXPECT_TRUE(freed.empty());
  symDestroy(nullptr);
}

TEST(SymTable, NoCaseKeys) {
  SymTable *t = symCMPNew(symCBCompareNoCase, nullptr);
  EXPECT_EQ(symInsert(t, text("Main"), key(1)), 0);
  EXPECT_EQ(symInsert(t, text("MAIN"), key(2)), SYM_DUPLICATE);
  void *data = nullptr;
  EXPECT_EQ(symLookup(t, "main", &data), 0);
  EXPECT_EQ(data, key(1));
  EXPECT_EQ(symCount(t), 1);
  symDestroy(t);
}

TEST(SymTable, VisitUserInKeyOrder) {
  SymTable *t = symNew();
  for (const char *k : {"pear", "apple", "fig", "kiwi"}) symInsert(t, text(k), nullptr);
  std::string order;
  // The lambda captures nothing, so it fits a plain callback, and the string to append to travels
  // through the user argument.
  symVisitUser(t, [](void *k, void *, void *user) {
    *static_cast<std::string *>(user) += static_cast<char *>(k) + std::string(" ");
  }, &order);
  EXPECT_EQ(order, "apple fig kiwi pear ");
  symDestroy(t);

  SymTable *created = nullptr;
  symCreate(&created);
  EXPECT_EQ(created->compare, symCBCompare);
  symDestroy(created);
  symCBCreate(&created, symCBFree);
  EXPECT_EQ(created->free, symCBFree);
  symDestroy(created);
  symCMPCreate(&created, symCBComparePointer, nullptr);
  EXPECT_EQ(created->compare, symCBComparePointer);
  symDestroy(created);
}

}  // namespace
