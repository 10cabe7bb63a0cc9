// The handle registry: one table from address to kind. An address the
// program frees may be reused for a new object, which registers again, so a
// kind is checked as well as the life.
#include "qperl/handles.h"

#include <unordered_map>
#include <vector>

namespace {

std::unordered_map<const void *, int> &live() {
  static std::unordered_map<const void *, int> table;
  return table;
}

}  // namespace

void scriptHandleAdd(const void *address, int kind) {
  if (address) live()[address] = kind;
}

void scriptHandleRemove(const void *address) { live().erase(address); }

int scriptHandleIs(const void *address, int kind) {
  auto found = live().find(address);
  return found != live().end() && found->second == kind;
}

void scriptHandleDropAll(int kind, void (*free)(const void *address)) {
  std::vector<const void *> dropped;
  for (auto it = live().begin(); it != live().end();) {
    if (it->second == kind) {
      dropped.push_back(it->first);
      it = live().erase(it);
    } else {
      ++it;
    }
  }
  for (const void *address : dropped) free(address);
}

int scriptHandleCount(int kind) {
  int count = 0;
  for (const auto &[address, of] : live()) count += of == kind;
  return count;
}
