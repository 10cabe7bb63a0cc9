// Stand-in until the Ada semantic analysis: no compilation, no reset, no string references.
#include "ada/semantics/exp.h"

int expCompilation(ASYMHandle, const char *, ASYMHandle *compilation) {
  if (compilation) *compilation = ASYMHandle{};
  return 0;
}

void expReset() {}

ExpStringRef *expStringRefCreate(const char *, uint32_t, uint16_t) { return nullptr; }

void expStringRefListCreate(LsList **list) {
  if (list) *list = nullptr;
}

int expStringRefListAdd(LsList *, int32_t, ExpStringRef *) { return 0; }
