/*
 * Exercises TblTable, a balanced tree whose nodes are also threaded into a key-ordered list and
 * which carries one cursor, by calling its functions and by reading its nodes directly. The random
 * test repeats each change on a std::map and compares both after every step, with checkStructure
 * validating tree and thread. Ownership tests install recordFree, which logs into the shared
 * vector freed, so that log is cleared before the calls being observed. Expected statuses are 0
 * for success, 101 for a key already present, 102 for a key not found, 103 for no node to move to,
 * 100 for no cursor or an invalid request, and 104 for a null table.
 */
#include "base/table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/mem.h"
#include "base/str.h"

namespace {

// --- helpers -------------------------------------------------------------------

char *dup(const std::string &s) { return memString(s.c_str(), "table_test"); }
// Null becomes the visible text "(null)", so expectations can tell a missing key or data from an
// empty string. A non-null argument must point to zero-terminated text, which rules out values
// made by ptr().
std::string str(const void *p) { return p ? static_cast<const char *>(p) : "(null)"; }
// Makes a fake pointer from a number. It must never be dereferenced or freed, which lets tests
// show that the table leaves such a value alone.
void *ptr(uintptr_t n) { return reinterpret_cast<void *>(n); }
// Reference result for the address-based compares. Both addresses are compared as unsigned numbers
// and the result is exactly -1, 0 or 1; for 8 and 16 it is 0 - 1 = -1.
int addressOrder(const void *a, const void *b) {
  auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
  return (x > y) - (x < y);
}

// Free callback that records what it is given and then frees it.
std::vector<std::pair<std::string, std::string>> freed;
// The texts are copied into the log before the memory goes away. A null argument marks a part the
// table did not give up: replacing only data logs {"(null)", "da"}, renaming logs {"b", "(null)"}.
void recordFree(void *key, void *data) {
  freed.emplace_back(str(key), str(data));
  memFree(key, "table_test");
  memFree(data, "table_test");
}

// Plain negation is enough because the compares return exactly -1, 0 or 1, and checkStructure
// insists on -1 between neighbours.
int reverseCompare(const void *a, const void *b) { return -tblCBCompare(a, b); }

// Walks the thread, not the tree, so it shows the order an iterating caller would see and does not
// touch the cursor.
std::vector<std::string> keysInOrder(TblTable *t) {
  std::vector<std::string> keys;
  for (TblNode *n = t->first; n; n = n->next) keys.push_back(str(n->key));
  return keys;
}

std::vector<std::string> keysOf(std::initializer_list<const char *> texts) {
  return {texts.begin(), texts.end()};
}

// A map table holding copies of the texts, each key's data "d<key>".
TblTable *filled(const std::vector<const char *> &keys, TblFree free = tblCBFree) {
  // The null compare selects the default, tblCBCompare. The cursor ends on the last key inserted,
  // which several tests rely on: {"b", "a", "c"} leaves it on "c".
  TblTable *t = tblCreate(1, nullptr, free);
  for (const char *k : keys) EXPECT_EQ(tblInsert(t, dup(k), dup(std::string("d") + k)), 0);
  return t;
}

// Measures the real height by recursion, independently of the balance codes stored in the nodes.
// An empty tree has height 0 and a single node 1.
int height(const TblNode *n) { return n ? 1 + std::max(height(n->left), height(n->right)) : 0; }

// Checks the tree (order under its compare, balance codes, AVL heights) and the
// thread (the in-order nodes, linked both ways, first, last, count). Returns
// the height, or -1 after reporting into `error`.
int checkNode(const TblTable *t, const TblNode *n, std::vector<const TblNode *> &inorder,
              std::string &error) {
  if (!n || !error.empty()) return 0;
  int left = checkNode(t, n->left, inorder, error);
  // Appending between the two recursive calls yields the nodes in key order, the reference against
  // which checkStructure compares the thread.
  inorder.push_back(n);
  int right = checkNode(t, n->right, inorder, error);
  // The balance code is 0 when the left side is deeper, 1 when both are equal and 2 when the right
  // side is deeper. Heights 2/1 want 0, 1/1 want 1 and 1/2 want 2; a difference above one is
  // rejected whatever the code says.
  int want = left > right ? 0 : left == right ? 1 : 2;
  if (n->balance != want || left - right > 1 || right - left > 1)
    error = "balance " + std::to_string(n->balance) + " at " + str(n->key) + " with heights " +
            std::to_string(left) + "/" + std::to_string(right);
  return 1 + std::max(left, right);
}

// Returns an empty string for a sound table, otherwise a description of the problem, so callers
// can compare with "" and see the reason in the failure output.
std::string checkStructure(const TblTable *t) {
  std::string error;
  std::vector<const TblNode *> inorder;
  checkNode(t, t->root, inorder, error);
  // Has to come before the checks below: a balance error cuts the descent short and leaves inorder
  // incomplete, which would make the count and thread comparisons meaningless.
  if (!error.empty()) return error;
  if (int32_t(inorder.size()) != t->count) return "count " + std::to_string(t->count);
  const TblNode *previous = nullptr;
  size_t i = 0;
  for (const TblNode *n = t->first; n; previous = n, n = n->next, i++) {
    // The index test comes first so that a thread longer than the tree never reads past inorder.
    if (i >= inorder.size() || inorder[i] != n) return "thread leaves key order at " + str(n->key);
    if (n->previous != previous) return "previous link broken at " + str(n->key);
    // Exactly -1 is required, not just a negative number, so this also holds the compare callback
    // to its return values. Equal neighbours give 0 and fail too.
    if (previous && t->compare(previous->key, n->key) != -1)
      return "keys out of order at " + str(n->key);
  }
  if (i != inorder.size()) return "thread ends early";
  // For an empty table the loop never runs and previous stays null, so this also demands that last
  // be null.
  if (t->last != previous) return "last is not the greatest node";
  return "";
}

// --- differential test against std::map -----------------------------------------

using TextCompare = int (*)(const char *, const char *);
int reverseText(const char *a, const char *b) { return strCmp(b, a); }

// The order is a stored function pointer rather than part of the type, so models under different
// orders share one Model type and can be assigned to each other. The map treats two keys as the
// same when neither sorts before the other, which matches a compare result of 0.
struct ModelOrder {
  TextCompare compare;
  bool operator()(const std::string &a, const std::string &b) const {
    return compare(a.c_str(), b.c_str()) < 0;
  }
};
using Model = std::map<std::string, std::string, ModelOrder>;

// Pairs a table callback with the text compare that must give the same order. If the two
// disagreed, table and model would diverge on the next comparison of contents.
struct Ordering {
  TblCompare table;
  TextCompare model;
};
const Ordering orderings[] = {
    {tblCBCompare, strCmp}, {tblCBCompareNoCase, strICmp}, {reverseCompare, reverseText}};

// Keys like "17aB": few enough to collide often, and in several letter cases.
std::string randomKey(std::mt19937 &rng) {
  // There are 120 numbers and 16 letter endings, so 1920 distinct keys with case and 480 without.
  // Keys such as "17aB" and "17Ab" collide only under the compare that ignores case.
  std::string key = std::to_string(rng() % 120);
  for (int i = 0; i < 2; i++) {
    char c = char('a' + rng() % 2);
    key += rng() % 2 ? char(c - 'a' + 'A') : c;
  }
  return key;
}

// Writes the entries as "key=data " in thread order. The overload for Model uses the same format,
// so one string comparison covers keys, data and order at once.
std::string contents(TblTable *t) {
  std::ostringstream out;
  for (TblNode *n = t->first; n; n = n->next) out << str(n->key) << '=' << str(n->data) << ' ';
  return out.str();
}

std::string contents(const Model &m) {
  std::ostringstream out;
  for (const auto &[k, v] : m) out << k << '=' << v << ' ';
  return out.str();
}

// Searches the tree by hand with the table's own compare, so it finds a node without calling a
// table function and without moving the cursor. The searched key is the first argument; swapping
// the arguments would reverse the descent.
const TblNode *nodeOf(const TblTable *t, const std::string &key) {
  for (const TblNode *n = t->root; n;) {
    int order = t->compare(key.c_str(), n->key);
    if (order == 0) return n;
    n = order < 0 ? n->left : n->right;
  }
  return nullptr;
}

// Re-sorts a model under another order: taken in the old order, later equal keys drop out.
Model reorder(const Model &m, TextCompare compare) {
  Model out{ModelOrder{compare}};
  // insert skips a key that is already there, so the first of several equal keys survives. Going
  // from case-sensitive to case-blind order, "17A" comes before "17a" and is the one kept.
  for (const auto &entry : m) out.insert(entry);
  return out;
}

TEST(TblTable, MatchesStdMapUnderRandomChanges) {
  // The fixed seed gives the same sequence of operations on each run, so a failing step number can
  // be reproduced.
  std::mt19937 rng(20240611);
  TblTable *t = tblCreate(1, tblCBCompare, tblCBFree);
  Model model{ModelOrder{strCmp}};
  int twoChildDeletes = 0, compareChanges = 0, merges = 0, renames = 0;
  for (int step = 0; step < 6000; step++) {
    std::string key = randomKey(rng), value = std::string(1, 'v').append(std::to_string(step));
    std::string what;
    int op = rng() % 100;
    // Out of 100 draws, about 30 insert, 10 add, 10 replace, 30 delete, 10 rename, 5 change the
    // compare and 5 merge.
    if (op < 30) {
      what = "insert " + key;
      char *k = dup(key), *d = dup(value);
      TblNode *before = t->current;
      bool present = model.count(key);
      int status = tblInsert(t, k, d);
      // This has to stop the test on a mismatch. The branch below decides from the model who owns
      // k and d, and with a wrong status it could free memory the table holds.
      ASSERT_EQ(status, present ? 101 : 0) << what;
      if (present) {
        EXPECT_EQ(t->current, before) << "a rejected insert moved the cursor";
        memFree(k, "table_test");  // rejected: still ours
        memFree(d, "table_test");
      } else {
        model.emplace(key, value);
        EXPECT_EQ(t->current->key, k);
      }
    } else if (op < 40) {
      what = "add " + key;
      bool present = model.count(key);
      // tblAdd takes ownership whatever the status, so nothing is freed here, unlike after a
      // rejected tblInsert.
      EXPECT_EQ(tblAdd(t, dup(key), dup(value)), present ? 101 : 0) << what;
      // emplace does nothing when the key exists, matching a table that keeps its stored entry.
      model.emplace(key, value);
    } else if (op < 50) {
      what = "replace " + key;
      tblReplace(t, dup(key), dup(value));
      // Assigning through the map would keep the old key text. Under a compare that ignores case,
      // replacing "17ab" with "17AB" must change the text as well, hence erase and then emplace.
      model.erase(key);  // the new key text replaces the stored one
      model.emplace(key, value);
    } else if (op < 80) {
      what = "delete " + key;
      // Looked up before the deletion, while the node still exists. Afterwards n serves only as a
      // flag that the key was present and is not dereferenced. Nodes with two children are counted
      // because removing them takes more restructuring than removing a leaf.
      const TblNode *n = nodeOf(t, key);
      if (n && n->left && n->right) twoChildDeletes++;
      EXPECT_EQ(tblDelete(t, key.c_str()), model.count(key) ? 0 : 102) << what;
      if (n) {
        EXPECT_EQ(t->current, nullptr) << "a deletion kept the cursor";
      }
      model.erase(key);
    } else if (op < 90) {
      std::string newKey = randomKey(rng);
      what = "rename " + key + " to " + newKey;
      auto old = model.find(key), clash = model.find(newKey);
      // A missing old key is tested first and gives 102 even if the new key is taken. A clash
      // counts only with a different entry: if the new key equals the old one under the compare,
      // clash == old and the rename succeeds.
      int want = old == model.end() ? 102 : clash != model.end() && clash != old ? 101 : 0;
      char *k = dup(newKey);
      ASSERT_EQ(tblRename(t, key.c_str(), k), want) << what;
      if (want) {
        memFree(k, "table_test");
      } else {
        // The data is copied out first because erasing invalidates the iterator.
        std::string data = old->second;
        model.erase(old);
        model.emplace(newKey, data);
        EXPECT_EQ(t->current->key, k);
        renames++;
      }
    } else if (op < 95) {
      const Ordering &o = orderings[rng() % 3];
      what = "set compare";
      tblSetCompare(t, o.table);
      model = reorder(model, o.model);
      compareChanges++;
    } else {
      what = "merge";
      TblTable *other = tblCreate(1, t->compare, tblCBFree);
      Model otherModel{model.key_comp()};
      // Adding 20 keeps the divisor above zero for an empty model and lets the other table come
      // out larger. With 50 entries n starts between 0 and 69, so both merge directions occur.
      for (int n = rng() % (model.size() + 20); n > 0; n--) {
        std::string k = randomKey(rng);
        // The model decides whether the key is new, and the copies are made only then, so no
        // rejected entry has to be freed.
        if (otherModel.emplace(k, "m" + std::to_string(n)).second)
          tblInsert(other, dup(k), dup("m" + std::to_string(n)));
      }
      // Read before the merge, because the merge consumes one of the two tables. Afterwards only
      // the surviving pointer may be used, and a tie keeps t.
      bool tableSmaller = t->count < other->count;
      TblTable *result = nullptr;
      tblMerge(t, other, &result);
      ASSERT_EQ(result, tableSmaller ? other : t);
      if (tableSmaller) {
        // The surviving side wins on equal keys. insert skips keys already present, so the smaller
        // model is inserted into the larger one, never the other way round.
        otherModel.insert(model.begin(), model.end());
        model = std::move(otherModel);
      } else {
        model.insert(otherModel.begin(), otherModel.end());
      }
      t = result;
      merges++;
    }
    std::string fault = checkStructure(t);
    // Stops at the first bad step, since later steps would only build on a damaged table.
    ASSERT_EQ(fault, "") << "step " << step << ": " << what;
    ASSERT_EQ(contents(t), contents(model)) << "step " << step << ": " << what;
  }
  // These minimums make sure the random sequence really reached the rarer paths; without them a
  // change to the mix of operations could quietly stop testing them.
  EXPECT_GT(twoChildDeletes, 200);
  EXPECT_GT(compareChanges, 100);
  EXPECT_GT(merges, 100);
  EXPECT_GT(renames, 50);
  tblDestroy(t);
}

// --- balance and order ------------------------------------------------------------

TEST(TblTable, IncreasingKeysGiveAMinimalTree) {
  TblTable *t = tblCreate(0, tblCBComparePointer, nullptr);
  for (uintptr_t i = 1; i <= 1000; i++) ASSERT_EQ(tblInsert(t, ptr(i), nullptr), 0);
  // Ten levels is the least possible for 1000 nodes, since nine levels hold at most 511 and ten
  // hold 1023. Without rebalancing, increasing keys would form a chain of height 1000.
  EXPECT_EQ(height(t->root), 10);
  EXPECT_EQ(checkStructure(t), "");
  // The counter is unsigned, and the loop ends cleanly because it goes from 2 to 0, which fails
  // the test. The 500 odd keys remain.
  for (uintptr_t i = 1000; i >= 1; i -= 2) ASSERT_EQ(tblDelete(t, ptr(i)), 0);
  EXPECT_EQ(checkStructure(t), "");
  EXPECT_EQ(tblCount(t), 500);
  uintptr_t want = 1;
  for (TblNode *n = t->first; n; n = n->next, want += 2) EXPECT_EQ(n->key, ptr(want));
  for (uintptr_t i = 1; i < 1000; i += 2) ASSERT_EQ(tblDelete(t, ptr(i)), 0);
  EXPECT_EQ(t->root, nullptr);
  EXPECT_EQ(t->first, nullptr);
  EXPECT_EQ(t->last, nullptr);
  EXPECT_EQ(tblCount(t), 0);
  tblDestroy(t);
}

TEST(TblTable, CompareCallbacks) {
  // Two separate arrays guarantee equal text at different addresses, which identical string
  // literals would not. The stable compares fall back to the address only when the texts are
  // equal.
  static char same1[] = "abc", same2[] = "abc";
  struct Case {
    const char *name;
    TblCompare compare;
    const char *a, *b;
    int want;
  };
  const Case cases[] = {
      {"case", tblCBCompare, "abc", "abd", -1},
      {"case upper first", tblCBCompare, "B", "a", -1},
      {"case null first", tblCBCompare, nullptr, "", -1},
      {"case equal", tblCBCompare, "abc", "abc", 0},
      {"nocase equal", tblCBCompareNoCase, "Main", "MAIN", 0},
      {"nocase order", tblCBCompareNoCase, "b", "A", 1},
      {"icase equal", tblCBCompareICase, "Main", "mAIN", 0},
      {"icase null first", tblCBCompareICase, nullptr, "a", -1},
      {"dict upper first", tblCBCompareDict, "Abc", "abc", -1},
      {"dict no case", tblCBCompareDict, "abd", "ABC", 1},
      {"dict equal", tblCBCompareDict, "abc", "abc", 0},
      {"stable distinct", tblCBCompareStable, same1, same2, addressOrder(same1, same2)},
      {"stable same address", tblCBCompareStable, same1, same1, 0},
      {"stable text first", tblCBCompareStable, "b", "a", 1},
      {"nocase stable", tblCBCompareNoCaseStable, "ABC", same2, addressOrder("ABC", same2)},
      {"dict stable", tblCBCompareDictStable, same2, same1, addressOrder(same2, same1)},
      {"icase stable", tblCBCompareICaseStable, same1, same1, 0},
      {"pointer", tblCBComparePointer, reinterpret_cast<const char *>(8),
       reinterpret_cast<const char *>(16), -1},
      {"pointer high bit", tblCBComparePointer, reinterpret_cast<const char *>(UINTPTR_MAX),
       reinterpret_cast<const char *>(1), 1},
  };
  for (const auto &c : cases) EXPECT_EQ(c.compare(c.a, c.b), c.want) << c.name;
}

TEST(TblTable, NullTextKeySortsFirst) {
  // Null and the empty string are distinct keys, with null first. The keys are local arrays, so
  // the tables get no free callback.
  for (TblCompare compare : {tblCBCompare, tblCBCompareICase}) {
    TblTable *t = tblCreate(1, compare, nullptr);
    char b[] = "b", empty[] = "";
    EXPECT_EQ(tblInsert(t, b, b), 0);
    EXPECT_EQ(tblInsert(t, nullptr, empty), 0);
    EXPECT_EQ(tblInsert(t, empty, empty), 0);
    EXPECT_EQ(tblInsert(t, nullptr, b), 101);
    EXPECT_EQ(t->first->key, nullptr);
    EXPECT_EQ(tblFind(t, nullptr), empty);
    EXPECT_EQ(tblDelete(t, nullptr), 0);
    EXPECT_EQ(t->first->key, empty);
    tblDestroy(t);
  }
}

TEST(TblTable, StableCompareKeepsEqualTextsApart) {
  TblTable *t = tblCreate(0, tblCBCompareStable, tblCBFree);
  char *a = dup("x"), *b = dup("x");
  EXPECT_EQ(tblInsert(t, a, nullptr), 0);
  EXPECT_EQ(tblInsert(t, b, nullptr), 0);
  EXPECT_EQ(tblCount(t), 2);
  // Which copy comes first depends on where the allocator placed them, so the expected key is
  // computed from the addresses.
  EXPECT_EQ(t->first->key, addressOrder(a, b) < 0 ? a : b);
  EXPECT_EQ(tblLookup(t, b, nullptr), 0);
  char other[] = "x";
  EXPECT_EQ(tblLookup(t, other, nullptr), 102);  // equal text, other address
  tblDestroy(t);
}

// --- ownership ----------------------------------------------------------------

TEST(TblTable, DuplicatesAndReplacement) {
  freed.clear();
  TblTable *t = filled({"b", "a", "c"}, recordFree);
  // The cursor is on "c", the last key inserted. It has to survive the rejected insert, the
  // rejected add and the replacement of an existing key.
  TblNode *current = t->current;

  char *k = dup("a"), *d = dup("new");
  EXPECT_EQ(tblInsert(t, k, d), 101);
  EXPECT_TRUE(freed.empty()) << "tblInsert must not free a rejected entry";
  EXPECT_EQ(t->current, current);
  EXPECT_EQ(tblAdd(t, k, d), 101);  // now the table owns them and drops them
  EXPECT_EQ(freed, (std::vector<std::pair<std::string, std::string>>{{"a", "new"}}));
  EXPECT_EQ(t->current, current);
  EXPECT_EQ(str(tblFind(t, "a")), "da");

  freed.clear();
  const TblNode *node = nodeOf(t, "b");
  tblReplace(t, dup("b"), dup("replaced"));
  EXPECT_EQ(freed, (std::vector<std::pair<std::string, std::string>>{{"b", "db"}}));
  EXPECT_EQ(nodeOf(t, "b"), node) << "the node keeps its place";
  EXPECT_EQ(str(tblFind(t, "b")), "replaced");
  EXPECT_EQ(t->current, current) << "replacing an existing key leaves the cursor";

  freed.clear();
  tblReplace(t, dup("d"), dup("dd"));
  EXPECT_TRUE(freed.empty());
  EXPECT_EQ(str(tblCurrentKey(t)), "d");

  // Re-adding the very same pointers must not free what the table still stores.
  freed.clear();
  void *storedKey = nodeOf(t, "c")->key, *storedData = tblFind(t, "c");
  EXPECT_EQ(tblAdd(t, storedKey, storedData), 101);
  tblReplace(t, storedKey, storedData);
  // The free callback may still be called here, but only with null for both parts; a real text
  // would mean that the stored entry had been freed.
  for (const auto &[key, data] : freed) EXPECT_EQ(key + data, "(null)(null)");
  EXPECT_EQ(str(tblFind(t, "c")), "dc");

  freed.clear();
  EXPECT_EQ(tblDataReplace(t, "a", dup("a2")), 0);
  EXPECT_EQ(freed, (std::vector<std::pair<std::string, std::string>>{{"(null)", "da"}}));
  EXPECT_EQ(tblDataReplace(t, "zz", nullptr), 102);
  // The old data must be fetched before tblDataSet, which overwrites the pointer without freeing
  // it. tblDataReplace, in contrast, passes the old data to the free callback.
  void *old = tblFind(t, "a");
  EXPECT_EQ(tblDataSet(t, "a", dup("a3")), 0);
  memFree(old, "table_test");  // tblDataSet hands the old data back to us
  EXPECT_EQ(tblDataSet(t, "zz", nullptr), 102);
  EXPECT_EQ(str(tblFind(t, "a")), "a3");

  freed.clear();
  EXPECT_EQ(tblSetCurrent(t, TBL_FIRST), 0);
  tblCurrentDataSet(t, dup("a4"));
  EXPECT_EQ(freed, (std::vector<std::pair<std::string, std::string>>{{"(null)", "a3"}}));
  EXPECT_EQ(str(tblCurrentData(t)), "a4");

  freed.clear();
  tblDestroy(t);
  EXPECT_EQ(freed, (std::vector<std::pair<std::string, std::string>>{
                       {"a", "a4"}, {"b", "replaced"}, {"c", "dc"}, {"d", "dd"}}));
}

TEST(TblTable, SetsCarryNoData) {
  freed.clear();
  // The first argument 0 creates a table without data. Data passed to it is neither stored nor
  // freed, and data read from it is null.
  TblTable *t = tblCreate(0, nullptr, recordFree);
  EXPECT_EQ(tblInsert(t, dup("k"), nullptr), 0);
  char *data = dup("ignored");
  EXPECT_EQ(tblAdd(t, dup("k"), data), 101);
  EXPECT_EQ(freed, (std::vector<std::pair<std::string, std::string>>{{"k", "(null)"}}));
  memFree(data, "table_test");  // a set never takes data

  // A non-null start value shows that the lookup really writes null to the output rather than
  // leaving it untouched.
  void *got = ptr(1), *key = nullptr;
  EXPECT_EQ(tblLookup(t, "k", &got), 0);
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(tblFind(t, "k"), nullptr);
  // ptr(8) is not valid memory, so recordFree would fail on it if the table passed it on. In a
  // table without data, setting data reports success even for the absent key below.
  EXPECT_EQ(tblDataReplace(t, "k", ptr(8)), 0);
  EXPECT_EQ(tblDataSet(t, "k", ptr(8)), 0);
  EXPECT_EQ(tblDataReplace(t, "absent", ptr(8)), 0);
  tblCurrentDataSet(t, ptr(8));
  got = ptr(1);
  EXPECT_EQ(tblCurrent(t, &key, &got), 0);
  EXPECT_EQ(str(key), "k");
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(tblCurrentData(t), nullptr);
  EXPECT_EQ(tblSeek(t, "k", &got, nullptr), 0);
  EXPECT_EQ(got, nullptr);

  freed.clear();
  tblReplace(t, dup("k"), ptr(8));
  EXPECT_EQ(freed, (std::vector<std::pair<std::string, std::string>>{{"k", "(null)"}}));
  freed.clear();
  tblDestroy(t);
  EXPECT_EQ(freed, (std::vector<std::pair<std::string, std::string>>{{"k", "(null)"}}));
}

TEST(TblTable, Rename) {
  freed.clear();
  TblTable *t = filled({"a", "b", "c", "d", "e"}, recordFree);

  EXPECT_EQ(tblRename(t, "zz", nullptr), 102);
  char *taken = dup("b");
  EXPECT_EQ(tblRename(t, "d", taken), 101);
  memFree(taken, "table_test");
  EXPECT_TRUE(freed.empty());
  EXPECT_EQ(keysInOrder(t), keysOf({"a", "b", "c", "d", "e"}));
  EXPECT_EQ(str(tblFind(t, "d")), "dd");

  char *moved = dup("f");
  // The entry moves from second to last place and keeps its data "db"; only the old key text is
  // freed.
  EXPECT_EQ(tblRename(t, "b", moved), 0);
  EXPECT_EQ(freed, (std::vector<std::pair<std::string, std::string>>{{"b", "(null)"}}));
  EXPECT_EQ(keysInOrder(t), keysOf({"a", "c", "d", "e", "f"}));
  EXPECT_EQ(str(tblFind(t, "f")), "db");
  EXPECT_EQ(tblCurrentKey(t), moved);
  EXPECT_EQ(checkStructure(t), "");

  // A key equal under the compare is renamed in place.
  freed.clear();
  tblSetCompare(t, tblCBCompareNoCase);
  char *upper = dup("C");
  EXPECT_EQ(tblRename(t, "c", upper), 0);
  EXPECT_EQ(freed, (std::vector<std::pair<std::string, std::string>>{{"c", "(null)"}}));
  EXPECT_EQ(keysInOrder(t), keysOf({"a", "C", "d", "e", "f"}));
  EXPECT_EQ(str(tblFind(t, "c")), "dc");
  tblDestroy(t);
}

TEST(TblTable, SetCompareRebuildsAndFreesCollisions) {
  freed.clear();
  TblTable *t = filled({"b", "A", "a", "B", "c"}, recordFree);
  EXPECT_EQ(keysInOrder(t), keysOf({"A", "B", "a", "b", "c"}));

  tblSetCurrent(t, TBL_FIRST);
  EXPECT_EQ(tblSetCompare(t, tblCBCompare), t);
  EXPECT_EQ(str(tblCurrentKey(t)), "A") << "the same compare changes nothing";

  // The entries are reinserted in their old order A, B, a, b, c. The lowercase a and b meet equal
  // keys already present and are freed with their data, and c goes in last.
  tblSetCompare(t, tblCBCompareNoCase);
  EXPECT_EQ(keysInOrder(t), keysOf({"A", "B", "c"}));
  EXPECT_EQ(freed, (std::vector<std::pair<std::string, std::string>>{{"a", "da"}, {"b", "db"}}));
  EXPECT_EQ(str(tblCurrentKey(t)), "c") << "the last node inserted is current";
  EXPECT_EQ(checkStructure(t), "");

  tblSetCompare(t, reverseCompare);
  EXPECT_EQ(keysInOrder(t), keysOf({"c", "B", "A"}));
  tblSetCompare(t, nullptr);
  EXPECT_EQ(t->compare, tblCBCompare);
  EXPECT_EQ(keysInOrder(t), keysOf({"A", "B", "c"}));
  tblDestroy(t);

  TblTable *empty = tblCreate(1, nullptr, nullptr);
  tblSetCompare(empty, tblCBComparePointer);
  EXPECT_EQ(empty->compare, tblCBComparePointer);
  tblDestroy(empty);
}

TEST(TblTable, MergeMovesTheSmallerTable) {
  struct Case {
    const char *what;
    std::vector<const char *> a, b;
    bool aSurvives;
    std::vector<std::string> keys;
    std::vector<std::pair<std::string, std::string>> dropped;  // through the smaller's callback
  };
  const Case cases[] = {
      {"b smaller", {"a", "b", "c"}, {"b", "d"}, true, {"a", "b", "c", "d"}, {{"b", "db"}}},
      {"a smaller", {"x"}, {"x", "y"}, false, {"x", "y"}, {{"x", "dx"}}},
      {"tie: b moves", {"p", "q"}, {"q", "r"}, true, {"p", "q", "r"}, {{"q", "dq"}}},
      {"into empty", {}, {}, true, {}, {}},
  };
  for (const auto &c : cases) {
    freed.clear();
    TblTable *a = filled(c.a, tblCBFree), *b = filled(c.b, tblCBFree);
    (c.aSurvives ? b : a)->free = recordFree;
    TblTable *result = nullptr;
    tblMerge(a, b, &result);
    EXPECT_EQ(result, c.aSurvives ? a : b) << c.what;
    EXPECT_EQ(keysInOrder(result), c.keys) << c.what;
    EXPECT_EQ(freed, c.dropped) << c.what;
    EXPECT_EQ(checkStructure(result), "") << c.what;
    tblDestroy(result);
  }

  // Entries that the larger table already holds under the same pointers stay whole.
  TblTable *a = filled({"a", "b", "c"});
  TblTable *copy = tblCopy(a);  // shares a's keys and data
  // Done while the copy still has no free callback; with one, this would free the key and data
  // that a still owns. It also makes the copy the smaller table, 2 entries against 3, so it is the
  // one that moves.
  tblDelete(copy, "a");
  // With this callback set, a merge that treated the shared entries as ordinary duplicates would
  // free a's own "b" and "c".
  tblSetFree(copy, tblCBFree);
  TblTable *result = nullptr;
  tblMerge(a, copy, &result);
  EXPECT_EQ(result, a);
  EXPECT_EQ(keysInOrder(a), keysOf({"a", "b", "c"}));
  EXPECT_EQ(str(tblFind(a, "b")), "db");
  tblDestroy(a);
}

// --- lookups and the cursor -----------------------------------------------------

TEST(TblTable, LookupFindSeek) {
  // This insertion order fills the tree level by level with "d" at the root, which the parity
  // search below depends on.
  TblTable *t = filled({"d", "b", "f", "a", "c", "e", "g"});
  tblSetCurrent(t, TBL_LAST);
  void *data = ptr(1);
  EXPECT_EQ(tblLookup(t, "c", &data), 0);
  EXPECT_EQ(str(data), "dc");
  EXPECT_EQ(tblLookup(t, "zz", &data), 102);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(str(tblCurrentKey(t)), "g") << "lookups leave the cursor";
  EXPECT_EQ(tblFind(t, "zz"), nullptr);

  EXPECT_EQ(tblSeek(t, "e", &data, nullptr), 0);
  EXPECT_EQ(str(data), "de");
  EXPECT_EQ(str(tblCurrentKey(t)), "e");
  // Unlike tblLookup, a seek moves the cursor, and a failed one clears it.
  EXPECT_EQ(tblSeek(t, "zz", &data, nullptr), 102);
  EXPECT_EQ(tblCurrentKey(t), nullptr);

  // A compare of the caller's stops at the first node on the search path it
  // calls equal: here anything of the same parity as the key.
  auto parity = [](const void *a, const void *b) {
    int x = *static_cast<const char *>(a) % 2, y = *static_cast<const char *>(b) % 2;
    return x == y ? 0 : x < y ? -1 : 1;
  };
  EXPECT_EQ(tblSeek(t, "z", &data, parity), 0);  // 'z' is even, like the root 'd'
  EXPECT_EQ(tblCurrentKey(t), t->root->key);
  tblDestroy(t);
}

// The table's own request codes, not the list's.
static_assert(TBL_FIRST == -1 && TBL_LAST == -2 && TBL_NEXT == -3 && TBL_PREVIOUS == -4);

TEST(TblTable, CursorCodes) {
  TblTable *t = filled({"a", "b", "c"});
  EXPECT_EQ(str(tblCurrentKey(t)), "c") << "an insertion makes the new node current";
  EXPECT_EQ(tblNext(t), 103);
  EXPECT_EQ(tblCurrentKey(t), nullptr) << "running off the end clears the cursor";
  // With no cursor, asking tblSetCurrent for the next or previous node gives 100, while tblNext
  // and tblPrevious give 103 in the same state.
  EXPECT_EQ(tblSetCurrent(t, TBL_NEXT), 100);
  EXPECT_EQ(tblSetCurrent(t, TBL_PREVIOUS), 100);
  EXPECT_EQ(tblNext(t), 103);
  EXPECT_EQ(tblPrevious(t), 103);

  struct Step {
    char op;  // 's' tblSetCurrent(request), 'n' tblNext, 'p' tblPrevious
    int request;
    int status;
    const char *current;
  };
  // The steps share one cursor, so their order matters. Running off either end clears it, whereas
  // an invalid request such as 1 or -5 returns 100 and leaves it where it was: "c" stays current
  // in the last two steps.
  const Step steps[] = {
      {'s', TBL_FIRST, 0, "a"}, {'s', TBL_NEXT, 0, "b"},
      {'n', 0, 0, "c"},         {'s', TBL_PREVIOUS, 0, "b"},
      {'p', 0, 0, "a"},         {'s', TBL_PREVIOUS, 103, nullptr},
      {'s', TBL_LAST, 0, "c"},  {'s', TBL_NEXT, 103, nullptr},
      {'s', TBL_FIRST, 0, "a"}, {'p', 0, 103, nullptr},
      {'s', -5, 100, nullptr},  {'s', 0, 100, nullptr},
      {'n', 0, 103, nullptr},   {'s', TBL_LAST, 0, "c"},
      {'s', 1, 100, "c"},       {'s', -5, 100, "c"},
  };
  int i = 0;
  for (const auto &s : steps) {
    int got = s.op == 'n' ? tblNext(t) : s.op == 'p' ? tblPrevious(t) : tblSetCurrent(t, s.request);
    EXPECT_EQ(got, s.status) << "step " << i;
    EXPECT_EQ(str(tblCurrentKey(t)), str(s.current)) << "step " << i++;
  }

  void *key = ptr(1), *data = ptr(1);
  tblSetCurrent(t, TBL_FIRST);
  EXPECT_EQ(tblCurrent(t, &key, &data), 0);
  EXPECT_EQ(str(key) + str(data), "ada");
  tblNext(t);
  // The cursor is on "b" here, so deleting a different node clears it too.
  tblDelete(t, "c");
  EXPECT_EQ(tblCurrent(t, &key, &data), 100) << "a deletion clears the cursor";
  EXPECT_EQ(key, nullptr);
  tblDestroy(t);

  TblTable *empty = tblNew();
  EXPECT_EQ(tblSetCurrent(empty, TBL_FIRST), 103);
  EXPECT_EQ(tblSetCurrent(empty, TBL_LAST), 103);
  EXPECT_EQ(tblNext(empty), 103);
  tblDestroy(empty);
}

TEST(TblTable, NullTable) {
  // On a null table the lookups answer 102 as for a missing key and still null the output, while
  // deletion and the cursor calls answer 104.
  void *data = ptr(1);
  EXPECT_EQ(tblLookup(nullptr, "a", &data), 102);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(tblSeek(nullptr, "a", nullptr, nullptr), 102);
  EXPECT_EQ(tblFind(nullptr, "a"), nullptr);
  EXPECT_EQ(tblDelete(nullptr, "a"), 104);
  EXPECT_EQ(tblCurrent(nullptr, nullptr, nullptr), 104);
  EXPECT_EQ(tblSetCurrent(nullptr, TBL_FIRST), 104);
  EXPECT_EQ(tblNext(nullptr), 104);
  EXPECT_EQ(tblPrevious(nullptr), 104);
  EXPECT_EQ(tblCount(nullptr), 0);
  EXPECT_EQ(tblCurrentKey(nullptr), nullptr);
  EXPECT_EQ(tblCurrentData(nullptr), nullptr);
  tblDestroy(nullptr);
}

// --- whole-table operations ---------------------------------------------------------

std::vector<std::string> visited;
// Gives visitOne access to the table, which is not among its arguments, so it can check that the
// cursor stands on the entry being visited.
TblTable *visitedTable;
void visitOne(void *key, void *data, void *user) {
  visited.push_back(str(key) + str(data) + str(user));
  EXPECT_EQ(tblCurrentKey(visitedTable), key);
}
void forEachOne(void *key, void *data) { visited.push_back(str(key) + str(data)); }

TEST(TblTable, VisitCopyCreate) {
  TblTable *t = visitedTable = filled({"b", "c", "a"});
  char user[] = "!";
  visited.clear();
  tblVisit(t, visitOne, user);
  EXPECT_EQ(visited, keysOf({"ada!", "bdb!", "cdc!"}));
  EXPECT_EQ(tblCurrentKey(t), nullptr);
  visited.clear();
  // Both walks start at the first entry and end with the cursor cleared, whatever it was set to
  // before.
  tblSetCurrent(t, TBL_FIRST);
  tblForEach(t, forEachOne);
  EXPECT_EQ(visited, keysOf({"ada", "bdb", "cdc"}));
  EXPECT_EQ(tblCurrentKey(t), nullptr);

  tblSetCurrent(t, TBL_FIRST);
  TblTable *copy = tblCopy(t);
  // Copying walks the source with its own cursor and leaves it cleared. The copy's cursor is on
  // "c", the last entry inserted.
  EXPECT_EQ(tblCurrentKey(t), nullptr);
  EXPECT_EQ(copy->free, nullptr);
  EXPECT_EQ(copy->compare, t->compare);
  EXPECT_EQ(copy->hasData, 1);
  EXPECT_EQ(tblFind(copy, "b"), tblFind(t, "b")) << "data is shared, not copied";
  EXPECT_EQ(str(tblCurrentKey(copy)), "c");
  EXPECT_EQ(checkStructure(copy), "");
  tblDestroy(copy);  // no free callback: t still owns everything
  tblDestroy(t);

  TblTable *n = tblNew();
  EXPECT_EQ(n->hasData, 1);
  EXPECT_EQ(n->compare, tblCBCompare);
  EXPECT_EQ(n->free, nullptr);
  EXPECT_EQ(tblSetFree(n, tblCBFreeKey), n);
  EXPECT_EQ(n->free, tblCBFreeKey);
  tblDestroy(n);
  TblTable *raw = tbl_CreateTable(0, nullptr, tblCBFreeData);
  EXPECT_EQ(raw->compare, nullptr) << "tbl_CreateTable takes the callbacks as given";
  tblDestroy(raw);

  TblTable *keys = tblCreate(1, nullptr, tblCBFreeKey);
  // Freeing ptr(8) would touch invalid memory, so a clean destroy shows that only the key is
  // released. The values table below checks the reverse, with a fake key and owned data.
  tblInsert(keys, dup("k"), ptr(8));  // data not owned: tblCBFreeKey leaves it
  tblDestroy(keys);
  TblTable *values = tblCreate(1, tblCBComparePointer, tblCBFreeData);
  tblInsert(values, ptr(8), dup("v"));
  tblDestroy(values);
}

}  // namespace
