// The profile cache: a hash table of 5000 buckets keyed by declaration id.
#include "ada/library/profile_cache.h"

#include "base/hash.h"

namespace {

HshTable *cache;

}  // namespace

int al_CBProfileCompare(const void *key, const void *storedKey, void *) {
  const int32_t a = static_cast<const AcDeclEntity *>(key)->id;
  const int32_t b = static_cast<const AcDeclEntity *>(storedKey)->id;
  return a == b ? 0 : a < b ? 1 : 2;
}

int32_t al_CBProfileHash(const void *key, void *, int32_t bucketCount) {
  // One unsigned division: a negative id still lands in a bucket, and this runs for every reference.
  const uint32_t id = static_cast<uint32_t>(static_cast<const AcDeclEntity *>(key)->id);
  return static_cast<int32_t>(id % static_cast<uint32_t>(bucketCount));
}

void al_ProfileCacheCreate() {
  if (!cache) cache = hshCreate(5000, nullptr, al_CBProfileCompare, al_CBProfileHash, hshCBDestroyFreeData);
}

void al_ProfileCacheDestroy() {
  hshDestroy(cache);
  cache = nullptr;
}

HshTable *al_ProfileCache() { return cache; }

void alProfileForget(AcDeclEntity *declaration) {
  if (cache && declaration) hshRemove(cache, declaration);
}
