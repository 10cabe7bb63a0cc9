// Directory listings over opendir/readdir, and real letter case. The file
// module owns the path rules (separator, real-case search of a whole path);
// this module adds the per-batch cache that resolves each directory of a
// file list once, so that only the final names are searched per path.
#include "base/directory.h"

#include <dirent.h>

#include <string>

#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/table.h"

namespace {

char *reusedRealcase = nullptr;  // dirRealcase with keep 0
char *reusedLookup = nullptr;    // dirLookupNoCase

bool backslashStyle() { return filNameStyle() == FIL_STYLE_BACKSLASH; }

bool isSeparator(char c) { return c == '/' || (c == '\\' && backslashStyle()); }

// directory + separator + name, leaving out the separator where directory already ends in one.
std::string joined(const char *directory, const char *name) {
  std::string path = directory;
  if (path.empty() || !(isSeparator(path.back()) || (backslashStyle() && path.back() == ':')))
    path += filSeparator();
  return path + name;
}

// Where the part of path that names directories begins: behind "\\server\share\"
// or "X:" in the Windows style; the whole path otherwise.
const char *examinedPart(const char *path) {
  if (!backslashStyle()) return path;
  if (isSeparator(path[0]) && isSeparator(path[1])) {
    const char *p = path + 2;
    for (int fields = 0; fields < 2 && *p; fields++) {
      while (*p && !isSeparator(*p)) p++;
      if (*p) p++;
    }
    return p;
  }
  if (path[0] && path[1] == ':') return path + 2;
  return path;
}

char *realcaseCached(const char *path, DirCache *cache) {
  const char *part = examinedPart(path);
  const char *split = nullptr;
  for (const char *p = part; *p; p++)
    if (isSeparator(*p)) split = p;
  // A path ending in "." or ".." is resolved whole, as without a cache.
  const char *name = split ? split + 1 : nullptr;
  if (!split || strCmp(name, ".") == 0 || strCmp(name, "..") == 0) return filMakeRealCase(path, nullptr);

  // A split at the very start leaves the root as the directory.
  std::string directory(path, split == path ? 1 : size_t(split - path));
  const char *realDirectory = cache->Lookup(directory.c_str());
  if (!realDirectory) {
    char *found = filMakeRealCase(directory.c_str(), nullptr);
    if (!found) return nullptr;
    cache->Add(memString(directory.c_str(), "dirRealcase"), found);
    realDirectory = found;
  }
  // A trailing separator: the directory itself, in the form filMakeRealCase gives it.
  if (!*name) return memString(realDirectory, "dirRealcase");
  char *onDisk = fil_NameOnDisk(realDirectory, name);
  if (!onDisk) return nullptr;
  char *result = memString(joined(realDirectory, onDisk).c_str(), "dirRealcase");
  memFree(onDisk, "dirRealcase");
  return result;
}

DirEntry *newEntry(const char *directory, const char *name) {
  auto *entry = static_cast<DirEntry *>(memAllocZero(sizeof(DirEntry), "dir_add"));
  entry->name = memString(name, "dir_add");
  entry->path = memString(joined(directory, name).c_str(), "dir_add");
  return entry;
}

DirEntry **tailLink(DirListing *listing) {
  DirEntry **link = &listing->first;
  while (*link) link = &(*link)->next;
  return link;
}

}  // namespace

void dir_add(DirListing *listing, const char *directory, const char *name) {
  DirEntry *entry = newEntry(directory, name);
  *tailLink(listing) = entry;
  if (!listing->current) listing->current = entry;
}

int dir_load(DirListing *listing) {
  DIR *directory = opendir(listing->path);
  if (!directory) return 0;
  DirEntry **link = tailLink(listing);  // kept, so that loading stays linear
  int count = 0;
  while (dirent *d = readdir(directory)) {
    *link = newEntry(listing->path, d->d_name);
    if (!listing->current) listing->current = *link;
    link = &(*link)->next;
    count++;
  }
  closedir(directory);
  return count > 0;
}

DirListing *dirOpen(const char *path, int dots) {
  if (!path) return nullptr;
  auto *listing = static_cast<DirListing *>(memAllocZero(sizeof(DirListing), "dirOpen"));
  listing->path = memString(path, "dirOpen");
  listing->dots = dots;
  if (!dir_load(listing)) {
    dirClose(listing);
    return nullptr;
  }
  listing->current = listing->first;
  return listing;
}

const char *dirRead(DirListing *listing, int fullPath) {
  if (!listing) return nullptr;
  while (DirEntry *entry = listing->current) {
    listing->current = entry->next;
    if (!listing->dots && (strCmp(entry->name, ".") == 0 || strCmp(entry->name, "..") == 0)) continue;
    return fullPath ? entry->path : entry->name;
  }
  return nullptr;
}

void dirRewind(DirListing *listing) {
  if (listing) listing->current = listing->first;
}

void dirClose(DirListing *listing) {
  if (!listing) return;
  for (DirEntry *entry = listing->first; entry;) {
    DirEntry *next = entry->next;
    memFree(entry->name, "dirClose");
    memFree(entry->path, "dirClose");
    memFree(entry, "dirClose");
    entry = next;
  }
  memFree(listing->path, "dirClose");
  memFree(listing, "dirClose");
}

void DirCache::Add(char *directory, char *realCase) { tblReplace(table, directory, realCase); }

const char *DirCache::Lookup(const char *directory) const {
  return static_cast<const char *>(tblFind(table, directory));
}

DirCache *dirCacheNew() {
  auto *cache = static_cast<DirCache *>(memAllocZero(sizeof(DirCache), "dirCacheNew"));
  cache->table = tblCreate(1, tblCBCompare, tblCBFree);
  return cache;
}

void dirCacheDelete(DirCache *cache) {
  if (!cache) return;
  tblDestroy(cache->table);
  memFree(cache, "dirCacheDelete");
}

char *dirRealcase(const char *path, int keep, DirCache *cache) {
  memFree(reusedRealcase, "dirRealcase");
  reusedRealcase = nullptr;
  if (!path) return nullptr;
  char *result = cache ? realcaseCached(path, cache) : filMakeRealCase(path, nullptr);
  if (!keep) reusedRealcase = result;
  return result;
}

const char *dirLookupNoCase(const char *path) {
  memFree(reusedLookup, "dirLookupNoCase");
  reusedLookup = nullptr;
  // The file system compares names exactly, so existence is asked of the real-case search.
  if (!path || !*path) return nullptr;
  reusedLookup = filMakeRealCase(path, nullptr);
  return reusedLookup;
}
