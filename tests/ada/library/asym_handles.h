// Small readers of the symbol layer's answers for its tests: the symbols of a handle list and the
// scope table a handle denotes (made on demand).
#pragma once
#include <vector>

#include "ada/library/asym.h"
#include "ada/library/asym_internal.h"
#include "base/list.h"
#include "base/mem.h"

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

// The store holds one library; asymOpen under two names of it (differing in case) gives two
// library records with root tables of their own, which is how tests show several libraries.
// Answers asymOpen's code; the records are in list order.
inline int openUnderTwoNames(ALDatabase *store, const char *first, const char *second,
                             std::vector<ASYMLibrary *> *libraries) {
  LsList *names = lsCBNew(lsCBFree);
  lsAdd(names, LS_LAST, memString(first, "test"));
  lsAdd(names, LS_LAST, memString(second, "test"));
  const int code = asymOpen(store, names);
  lsDestroy(names);
  libraries->clear();
  for (LsElement *e = asymState().libraries ? asymState().libraries->first : nullptr; e; e = e->next)
    libraries->push_back(static_cast<ASYMLibrary *>(e->datum));
  return code;
}

}  // namespace asymtest
