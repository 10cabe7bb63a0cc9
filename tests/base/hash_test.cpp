/*
 * Exercises a chained hash table and its ready-made callbacks for hashing, comparing and freeing.
 * The first tests mostly call the callbacks directly; the later ones build tables and follow keys
 * through add, lookup, remove and destroy. Heap copies serve as keys where a callback frees them,
 * and integers cast to pointers make bucket and chain order predictable. The recording callbacks
 * append to file-wide vectors, so a test clears its vector before the step it observes.
 */
#include "base/hash.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/mem.h"
#include "base/str.h"

namespace {

char *dup(const char *s) { return memString(s, "hash_test"); }
// Maps null to a printable text, because building a std::string from a null pointer is undefined.
std::string str(const void *p) { return p ? static_cast<const char *>(p) : "(null)"; }

std::vector<std::string> freed;
void *freedUser;
// Copies both texts into freed before releasing the blocks, so an entry "abc" holding "first" is
// recorded as "abc=first".
void recordFree(void *key, void *data, void *user) {
  freed.push_back(str(key) + "=" + str(data));
  freedUser = user;
  memFree(key, "hash_test");
  memFree(data, "hash_test");
}

// Walks from the bucket's head, so the result shows chain order. The index is not checked and must
// lie in 0 to bucketCount - 1.
std::vector<std::string> chain(HshTable *t, int32_t bucket) {
  std::vector<std::string> keys;
  for (HshEntry *e = t->buckets[bucket]; e; e = e->next) keys.push_back(str(e->key));
  return keys;
}

// The value so far is multiplied by 127 before the next byte is added: "ab" gives 97 * 127 + 98 =
// 12417, and "abc" gives 12417 * 127 + 99 = 1577058, which leaves 44 with 101 buckets. The no-case
// hash folds to upper case, so "abc" then gives the value of "ABC". Null hashes to 0 like empty
// text.
TEST(HshTable, TextHashValues) {
  constexpr int32_t kWhole = 16777216;  // no bucket remainder below 2^24
  struct Case {
    const char *key;
    bool noCase;
    int32_t buckets;
    int32_t want;
  };
  const Case cases[] = {
      {"", false, 101, 0},
      {nullptr, false, 101, 0},
      {nullptr, true, 101, 0},
      {"a", false, kWhole, 97},
      {"ab", false, kWhole, 12417},
      {"abc", false, kWhole, 1577058},
      {"abc", false, 101, 44},
      {"abc", true, kWhole, 1056834},
      {"ABC", true, kWhole, 1056834},
      {"aBc", true, kWhole, 1056834},
      {"ABC", false, kWhole, 1056834},
      {"abcd", false, kWhole, (1577058 * 127 + 100) % kWhole},  // wraps at 2^24
      {"a1_", true, kWhole, (('A' * 127 + '1') * 127 + '_') % kWhole},
  };
  for (const auto &c : cases) {
    int32_t got = (c.noCase ? hshCBValueNoCase : hshCBValue)(c.key, nullptr, c.buckets);
    EXPECT_EQ(got, c.want) << str(c.key) << (c.noCase ? " no case" : "") << " in " << c.buckets;
  }
}

TEST(HshTable, HighBytesLandInRange) {
  const char *keys[] = {"\x80", "\xff", "\xff\xff\xff\xff\xff\xff", "a\xe9t\xe9",
                        "\xc3\xa9\xc3\xa8"};
  // A byte taken as a signed char could make the hash negative, which would index before the
  // bucket array. With one bucket, 0 is the sole valid result.
  for (int32_t buckets : {1, 7, 100, 101, 300, 2000, 5000}) {
    for (const char *key : keys) {
      for (auto hash : {hshCBValue, hshCBValueNoCase}) {
        int32_t b = hash(key, nullptr, buckets);
        EXPECT_GE(b, 0) << buckets;
        EXPECT_LT(b, buckets) << buckets;
      }
    }
  }
  // Bytes count as 128 to 255.
  EXPECT_EQ(hshCBValue("\xff", nullptr, 16777216), 255);
  EXPECT_EQ(hshCBValue("\x80\x01", nullptr, 16777216), 128 * 127 + 1);

  HshTable *t = hshCreate(100, nullptr, nullptr, nullptr, hshCBDestroyFreeKey);
  for (const char *key : keys) EXPECT_EQ(hshAdd(t, dup(key), nullptr), 0);
  for (const char *key : keys) EXPECT_EQ(hshLookup(t, key, nullptr), 0);
  hshDestroy(t);
}

// The callbacks return 0 for equal, 1 when the first text sorts before the second and 2 when it
// sorts after; null sorts before text. "Main" against "MAIN" gives 2 because 'a' (97) is above 'A'
// (65).
TEST(HshTable, CompareCallbacks) {
  struct Case {
    int (*compare)(const void *, const void *, void *);
    const char *a, *b;
    int want;
  };
  const Case cases[] = {
      {hshCBCompare, "abc", "abc", 0},   {hshCBCompare, "abc", "abd", 1},
      {hshCBCompare, "abd", "abc", 2},   {hshCBCompare, "Main", "MAIN", 2},
      {hshCBCompare, nullptr, "a", 1},   {hshCBCompareNoCase, "Main", "MAIN", 0},
      {hshCBCompareNoCase, "a", "B", 1}, {hshCBCompareNoCase, "b", "A", 2},
  };
  for (const auto &c : cases)
    EXPECT_EQ(c.compare(c.a, c.b, nullptr), c.want) << str(c.a) << " " << str(c.b);
}

// The no-case callbacks fold as they go; they must agree with folding by the
// string module: hashing an upper-cased copy, ordering by strICmp.
TEST(HshTable, NoCaseAgreesWithTheStringModule) {
  std::mt19937 rng(3);
  // '@', '[', '`' and '{' sit just outside the letter ranges and expose a fold whose bounds are
  // off by one. '_' lies between 'Z' and 'a', so its order against a letter depends on the
  // direction of folding.
  const char alphabet[] = "aAzZ@[`{_09\x80\xc3\xe9\xff";
  auto randomText = [&] {
    std::string s;
    for (int n = rng() % 6; n > 0; n--) s += alphabet[rng() % (sizeof alphabet - 1)];
    return s;
  };
  for (int i = 0; i < 5000; i++) {
    // About a third of the pairs start out identical and a quarter get b upper-cased, since
    // independent texts would seldom be equal apart from case.
    std::string a = randomText(), b = rng() % 3 ? randomText() : a;
    if (rng() % 4 == 0)
      for (char &c : b) c = char(std::toupper(static_cast<unsigned char>(c)));
    char *upper = strUpper(dup(a.c_str()));
    EXPECT_EQ(hshCBValueNoCase(a.c_str(), nullptr, 16777216), hshCBValue(upper, nullptr, 16777216))
        << a;
    memFree(upper, "hash_test");
    int order = strICmp(a.c_str(), b.c_str());
    EXPECT_EQ(hshCBCompareNoCase(a.c_str(), b.c_str(), nullptr), order == 0  ? 0
                                                                 : order < 0 ? 1
                                                                             : 2)
        << a << " " << b;
  }
  EXPECT_EQ(hshCBCompareNoCase(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(hshCBCompareNoCase(nullptr, "", nullptr), 1);
  EXPECT_EQ(hshCBCompareNoCase("", nullptr, nullptr), 2);
}

TEST(HshTable, StatusCodesAndOwnership) {
  freed.clear();
  int user = 0;
  HshTable *t = hshCreate(101, &user, nullptr, nullptr, recordFree);
  EXPECT_EQ(t->compare, hshCBCompare);
  EXPECT_EQ(t->hash, hshCBValue);

  EXPECT_EQ(hshAdd(t, dup("abc"), dup("first")), 0);
  // Status 100 means the key is already present. The table has not taken the new pair, so the
  // caller still owns both blocks and frees them below.
  char *key = dup("abc"), *data = dup("second");
  EXPECT_EQ(hshAdd(t, key, data), 100);
  EXPECT_TRUE(freed.empty()) << "a rejected add frees nothing";
  memFree(key, "hash_test");
  memFree(data, "hash_test");
  EXPECT_EQ(chain(t, 44), std::vector<std::string>{"abc"});

  void *got = nullptr;
  EXPECT_EQ(hshLookup(t, "abc", &got), 0);
  EXPECT_EQ(str(got), "first");
  got = &user;
  EXPECT_EQ(hshLookup(t, "abd", &got), 101);
  EXPECT_EQ(got, &user) << "a missed lookup leaves the data alone";
  EXPECT_EQ(hshLookup(t, "abc", nullptr), 0);

  EXPECT_EQ(hshRemove(t, "abd"), 101);
  EXPECT_TRUE(freed.empty());
  EXPECT_EQ(hshRemove(t, "abc"), 0);
  EXPECT_EQ(freed, std::vector<std::string>{"abc=first"});
  EXPECT_EQ(freedUser, &user);
  EXPECT_EQ(hshRemove(t, "abc"), 101);
  EXPECT_EQ(hshLookup(t, "abc", nullptr), 101);
  hshDestroy(t);
  hshDestroy(nullptr);
}

TEST(HshTable, NoCaseTableMakesOneKey) {
  // Hash and compare must fold alike: if compare alone ignored case, "Main" and "MAIN" could land
  // in different buckets and both be accepted.
  HshTable *t = hshCreate(300, nullptr, hshCBCompareNoCase, hshCBValueNoCase, hshCBDestroyFree);
  EXPECT_EQ(hshAdd(t, dup("Main"), dup("1")), 0);
  char *key = dup("MAIN");
  EXPECT_EQ(hshAdd(t, key, nullptr), 100);
  memFree(key, "hash_test");
  void *got = nullptr;
  EXPECT_EQ(hshLookup(t, "main", &got), 0);
  EXPECT_EQ(str(got), "1");
  EXPECT_EQ(hshRemove(t, "mAiN"), 0);
  EXPECT_EQ(hshLookup(t, "Main", nullptr), 101);
  EXPECT_EQ(hshAdd(t, dup("\xe9t\xe9"), nullptr), 0);
  EXPECT_EQ(hshAdd(t, dup("\xc9T\xc9"), nullptr), 0) << "only ASCII letters fold";
  EXPECT_EQ(hshLookup(t, "\xe9T\xe9", nullptr), 0);
  hshDestroy(t);
}

// Small integers as keys, hashed to themselves modulo the bucket count.
void *ptr(uintptr_t n) { return reinterpret_cast<void *>(n); }
// Counts its calls through user, which must therefore point to an int.
int32_t intHash(const void *key, void *user, int32_t buckets) {
  ++*static_cast<int *>(user);
  return int32_t(reinterpret_cast<uintptr_t>(key) % uint32_t(buckets));
}
int intCompare(const void *a, const void *b, void *user) {
  ++*static_cast<int *>(user);
  return a != b;
}
std::vector<uintptr_t> destroyed;
void recordInt(void *key, void *, void *) { destroyed.push_back(reinterpret_cast<uintptr_t>(key)); }

TEST(HshTable, ChainsKeepInsertionOrder) {
  int calls = 0;
  HshTable *t = hshCreate(3, &calls, intCompare, intHash, recordInt);
  for (uintptr_t k : {7, 1, 4, 2, 3, 10, 0}) EXPECT_EQ(hshAdd(t, ptr(k), nullptr), 0);
  EXPECT_GT(calls, 0) << "the user data reaches the callbacks";
  EXPECT_EQ(hshAdd(t, ptr(4), nullptr), 100);
  EXPECT_EQ(hshRemove(t, ptr(4)), 0);        // from the middle of a chain
  EXPECT_EQ(hshAdd(t, ptr(4), nullptr), 0);  // back at the end
  // Removing 4 has already recorded it, so the vector is emptied to hold just what hshDestroy
  // reports.
  destroyed.clear();
  hshDestroy(t);
  // Bucket 0: 3 0; bucket 1: 7 1 10 4; bucket 2: 2.
  EXPECT_EQ(destroyed, (std::vector<uintptr_t>{3, 0, 7, 1, 10, 4, 2}));
  EXPECT_EQ(destroyed.size(), 7u);

  // A requested count of 0 becomes 1; otherwise the modulo in intHash would divide by zero.
  HshTable *one = hshCreate(0, &calls, intCompare, intHash, nullptr);
  EXPECT_EQ(one->bucketCount, 1);
  EXPECT_EQ(hshAdd(one, ptr(5), nullptr), 0);
  hshDestroy(one);
}

TEST(HshTable, FreeCallbacks) {
  HshTable *keys = hshCreate(10, nullptr, nullptr, nullptr, hshCBDestroyFreeKey);
  // ptr(8) is not a heap block, so the key-only callback must leave the data alone. The literal
  // key in the values table below puts the same demand on the data-only callback.
  hshAdd(keys, dup("k"), ptr(8));
  EXPECT_EQ(hshRemove(keys, "k"), 0);
  hshAdd(keys, dup("k2"), ptr(8));
  hshDestroy(keys);
  HshTable *values = hshCreate(10, nullptr, nullptr, nullptr, hshCBDestroyFreeData);
  hshAdd(values, const_cast<char *>("k"), dup("v"));
  hshDestroy(values);
  HshTable *both = hshCreate(10, nullptr, nullptr, nullptr, hshCBDestroyFree);
  hshAdd(both, dup("k"), dup("v"));
  hshDestroy(both);
}

}  // namespace
