// Directories: listings of a directory's entries read once when opened, and
// the letter case a path has on disk, optionally through a cache of
// directories already resolved, so that project file names are stored as the
// file system spells them. Paths are joined with the file module's separator.
#pragma once

struct TblTable;

struct DirEntry {
  char *name;
  char *path;  // the directory, a separator unless it ends in one, and the name
  DirEntry *next;
};

struct DirListing {
  char *path;
  int dots;  // 0: dirRead passes over "." and ".."
  DirEntry *first;
  DirEntry *current;  // the next entry dirRead gives
};

// Every entry, in the order the system delivers them; null when it cannot be searched.
DirListing *dirOpen(const char *path, int dots);
// The next entry's full path (fullPath set) or name, owned by the listing; null at the end.
const char *dirRead(DirListing *listing, int fullPath);
void dirRewind(DirListing *listing);
void dirClose(DirListing *listing);  // null does nothing
int dir_load(DirListing *listing);   // appends every entry of listing->path; 0 when none or failed
void dir_add(DirListing *listing, const char *directory, const char *name);  // appends one entry

// Directory path (compared exactly) to its real-case form; owns both texts.
struct DirCache {
  TblTable *table;
  void Add(char *directory, char *realCase);  // takes both texts; replaces an earlier pair
  const char *Lookup(const char *directory) const;  // null when not stored
};

DirCache *dirCacheNew();
void dirCacheDelete(DirCache *cache);  // null does nothing

// The path as spelled on disk (exact match first, else without case); null when some
// component is missing. keep 0: the module's result, freed by the next call; else the caller's.
// With a cache, the path's directory is resolved once per cache.
char *dirRealcase(const char *path, int keep, DirCache *cache);
// The existing path's on-disk spelling, kept until the next call; null for null, "" or missing.
const char *dirLookupNoCase(const char *path);
