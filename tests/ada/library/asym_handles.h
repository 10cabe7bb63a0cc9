// Small readers of the symbol layer's answers for its tests: the symbols of a handle list and the
// scope table a handle denotes (made on demand).
#pragma once
#include <vector>

#include "ada/library/asym.h"
#include "base/list.h"

namespace asymtest {

using Symbols = std::vector<SymdbSymbol *>;

inline Symbols symbolsOf(LsList *list) {
  Symbols out;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next)
    out.push_back(static_cast<ASYMHandle *>(e->datum)->symbol);
  return out;
}

inline SymdbTable *scopeOf(ASYMHandle h) {
  SymdbTable *t = nullptr;
  asym_HandleScope(h, 1, &t);
  return t;
}

}  // namespace asymtest
