// The loaded-files list: binary search by plain byte order (a null path sorts
// first), insertion in place while there is room.
#include "publish/reports/loaded_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

int readable(const char *path) {
  FILE *f = path ? fopen(path, "r") : nullptr;
  if (!f) return 0;
  fclose(f);
  return 1;
}

}  // namespace

void LoadedFiles::init(int room) {
  clear();
  room_ = room > 0 ? size_t(room) : 0;
  entries_.reserve(room_ + 1);
}

void LoadedFiles::clear() {
  entries_.clear();
  entries_.shrink_to_fit();
  room_ = 0;
}

int LoadedFiles::found(const char *path) {
  auto before = [](const Entry &e, const char *p) {
    if (!p) return false;  // nothing sorts before null
    return e.isNull || strcmp(e.path.c_str(), p) < 0;
  };
  auto at = std::lower_bound(entries_.begin(), entries_.end(), path, before);
  if (at != entries_.end() && (path ? !at->isNull && at->path == path : at->isNull)) return at->exists;
  int exists = readable(path);
  if (entries_.size() < room_) entries_.insert(at, Entry{path ? path : "", path == nullptr, exists});
  return exists;
}
