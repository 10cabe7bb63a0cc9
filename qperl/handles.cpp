// The handle registry: one table from address to kind. An address the
// program frees may be reused for a new object, which registers again, so a
// kind is checked as well as the life.
#include "qperl/handles.h"

#include <iterator>
#include <unordered_map>
#include <vector>

namespace {

struct Handle {
  int kind;
  const void *owner;
};

std::unordered_map<const void *, Handle> &live() {
  static std::unordered_map<const void *, Handle> table;
  return table;
}

}  // namespace

void scriptHandleAdd(const void *address, int kind) {
  if (address) live()[address] = {kind, nullptr};
}

void scriptHandleAddOwned(const void *address, int kind, const void *owner) {
  if (address) live()[address] = {kind, owner};
}

void scriptHandleDropOwner(const void *owner) {
  if (!owner) return;
  for (auto it = live().begin(); it != live().end();) it = it->second.owner == owner ? live().erase(it) : std::next(it);
}

void scriptHandleRemove(const void *address) { live().erase(address); }

const void *scriptHandleOwner(const void *address) {
  auto found = live().find(address);
  return found != live().end() ? found->second.owner : nullptr;
}

int scriptHandleIs(const void *address, int kind) {
  auto found = live().find(address);
  return found != live().end() && found->second.kind == kind;
}

void scriptHandleDropAll(int kind, void (*free)(const void *address)) {
  std::vector<const void *> dropped;
  for (auto it = live().begin(); it != live().end();) {
    if (it->second.kind == kind) {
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
  for (const auto &[address, handle] : live()) count += handle.kind == kind;
  return count;
}
