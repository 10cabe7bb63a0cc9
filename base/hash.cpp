// Hash tables. The bucket count is the caller's estimate of the number of
// keys and never changes, so there is no rehashing; new entries go to the end
// of their chain. The text hash reads bytes as unsigned so that every key,
// also one with bytes of 0x80 and above, lands inside the table; for ASCII
// keys the values are those of the signed reading. The no-case hash and
// compare fold ASCII letters as they go (the C locale's folding, which the
// string module uses), so they neither copy the key nor call the C library
// per character.
#include "base/hash.h"

#include <strings.h>

#include <cstring>

#include "base/mem.h"
#include "base/str.h"

namespace {

const char *text(const void *key) { return static_cast<const char *>(key); }

int threeWay(int order) { return order == 0 ? 0 : order < 0 ? 1 : 2; }

unsigned char upperAscii(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// As strICmp compares: lower-cased, characters taken as signed.
int lowerSigned(char c) {
  return static_cast<signed char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

// h = (h * 127 + c) mod 2^24 per character. Since 2^24 divides 2^32, the
// wrapping 32-bit sum taken mod 2^24 once at the end is the same value.
template <bool kFold>
int32_t textHash(const void *key, int32_t bucketCount) {
  uint32_t h = 0;
  for (const auto *p = static_cast<const unsigned char *>(key); p && *p; p++)
    h = h * 127 + (kFold ? upperAscii(*p) : *p);
  h &= 0xFFFFFF;
  return bucketCount > 0 ? int32_t(h % uint32_t(bucketCount)) : int32_t(h);
}

// The library's own hashes and compares run inline, others through their pointers.
int32_t bucketOf(const HshTable *t, const void *key) {
  if (t->hash == hshCBValue) return textHash<false>(key, t->bucketCount);
  if (t->hash == hshCBValueNoCase) return textHash<true>(key, t->bucketCount);
  return t->hash(key, t->user, t->bucketCount);
}

// Chains only ask for equality, which strcasecmp answers as strICmp does (both
// fold ASCII letters only, in the C locale the programs run in), and faster.
bool sameKey(const HshTable *t, const void *key, const void *storedKey) {
  if (t->compare == hshCBCompare)
    return key == storedKey || (key && storedKey && std::strcmp(text(key), text(storedKey)) == 0);
  if (t->compare == hshCBCompareNoCase)
    return key == storedKey || (key && storedKey && strcasecmp(text(key), text(storedKey)) == 0);
  return t->compare(key, storedKey, t->user) == 0;
}

// The link that points at the entry holding the key, or at the chain's end.
HshEntry **locate(HshTable *t, const void *key) {
  HshEntry **link = &t->buckets[bucketOf(t, key)];
  while (*link && !sameKey(t, key, (*link)->key)) link = &(*link)->next;
  return link;
}

}  // namespace

int hshCBCompare(const void *key, const void *storedKey, void *) {
  return threeWay(strCmp(text(key), text(storedKey)));
}

int hshCBCompareNoCase(const void *key, const void *storedKey, void *) {
  const char *a = text(key), *b = text(storedKey);
  if (!a || !b) return threeWay(strICmp(a, b));
  for (;; a++, b++) {
    if (*a == *b) {
      if (*a == 0) return 0;
      continue;
    }
    int ca = lowerSigned(*a), cb = lowerSigned(*b);
    if (ca != cb) return threeWay(ca - cb);
  }
}

int32_t hshCBValue(const void *key, void *, int32_t bucketCount) {
  return textHash<false>(key, bucketCount);
}

int32_t hshCBValueNoCase(const void *key, void *, int32_t bucketCount) {
  return textHash<true>(key, bucketCount);
}

void hshCBDestroyFree(void *key, void *data, void *) {
  memFree(key, "hshCBDestroyFree");
  memFree(data, "hshCBDestroyFree");
}

void hshCBDestroyFreeData(void *, void *data, void *) { memFree(data, "hshCBDestroyFreeData"); }

void hshCBDestroyFreeKey(void *key, void *, void *) { memFree(key, "hshCBDestroyFreeKey"); }

HshTable *hshCreate(int32_t bucketCount, void *user, HshCompare compare, HshHash hash,
                    HshFree free) {
  if (bucketCount < 1) bucketCount = 1;
  auto *t = static_cast<HshTable *>(memAlloc(sizeof(HshTable), "hshCreate"));
  t->bucketCount = bucketCount;
  t->user = user;
  t->compare = compare ? compare : hshCBCompare;
  t->hash = hash ? hash : hshCBValue;
  t->free = free;
  t->buckets = static_cast<HshEntry **>(
      memAllocZero(uint32_t(bucketCount) * uint32_t(sizeof(HshEntry *)), "hshCreate"));
  return t;
}

int hshAdd(HshTable *table, void *key, void *data) {
  HshEntry **link = locate(table, key);
  if (*link) return HSH_DUPLICATE;
  auto *e = static_cast<HshEntry *>(memAlloc(sizeof(HshEntry), "hshAdd"));
  *e = {key, data, nullptr};
  *link = e;
  return 0;
}

int hshLookup(HshTable *table, const void *key, void **data) {
  HshEntry *e = *locate(table, key);
  if (!e) return HSH_NOT_FOUND;
  if (data) *data = e->data;
  return 0;
}

int hshRemove(HshTable *table, const void *key) {
  HshEntry **link = locate(table, key);
  HshEntry *e = *link;
  if (!e) return HSH_NOT_FOUND;
  if (table->free) table->free(e->key, e->data, table->user);
  *link = e->next;
  memFree(e, "hshRemove");
  return 0;
}

void hshDestroy(HshTable *table) {
  if (!table) return;
  for (int32_t i = 0; i < table->bucketCount; i++) {
    for (HshEntry *e = table->buckets[i], *next; e; e = next) {
      next = e->next;
      if (table->free) table->free(e->key, e->data, table->user);
      memFree(e, "hshDestroy");
    }
  }
  memFree(table->buckets, "hshDestroy");
  memFree(table, "hshDestroy");
}
