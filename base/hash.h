// Hash tables with a bucket count fixed at creation (they never grow) and
// chains kept in insertion order. The user data given at creation is passed to
// every callback. Its status codes differ from the other containers'.
#pragma once
#include <cstdint>

enum {
  HSH_OK = 0,
  HSH_DUPLICATE = 100,  // an added key is present already
  HSH_NOT_FOUND = 101,  // a looked-up or removed key is absent
};

using HshCompare = int (*)(const void *key, const void *storedKey, void *user);  // 0 equal
using HshHash = int32_t (*)(const void *key, void *user, int32_t bucketCount);   // bucket index
using HshFree = void (*)(void *key, void *data, void *user);

struct HshEntry {
  void *key;
  void *data;
  HshEntry *next;
};

struct HshTable {
  int32_t bucketCount;
  void *user;
  HshCompare compare;
  HshHash hash;
  HshFree free;  // or null
  HshEntry **buckets;
};

// Texts by strCmp or strICmp, mapped to 0 equal, 1 less, 2 greater; the user data is ignored.
int hshCBCompare(const void *key, const void *storedKey, void *user);
int hshCBCompareNoCase(const void *key, const void *storedKey, void *user);
// h = (h * 127 + byte) mod 2^24 over the unsigned bytes, then mod the bucket count.
int32_t hshCBValue(const void *key, void *user, int32_t bucketCount);
int32_t hshCBValueNoCase(const void *key, void *user, int32_t bucketCount);  // as if upper-cased

void hshCBDestroyFree(void *key, void *data, void *user);      // memFree of key and data
void hshCBDestroyFreeData(void *key, void *data, void *user);  // memFree of the data
void hshCBDestroyFreeKey(void *key, void *data, void *user);   // memFree of the key

// Null compare: hshCBCompare; null hash: hshCBValue. A count below 1 makes one bucket.
HshTable *hshCreate(int32_t bucketCount, void *user, HshCompare compare, HshHash hash,
                    HshFree free);
int hshAdd(HshTable *table, void *key, void *data);  // 0, or HSH_DUPLICATE and nothing added or freed
int hshLookup(HshTable *table, const void *key, void **data);  // 0, or HSH_NOT_FOUND (data untouched)
int hshRemove(HshTable *table, const void *key);               // frees key and data; 0, or HSH_NOT_FOUND
void hshDestroy(HshTable *table);  // frees every entry, bucket by bucket
