// Stand-in until the Ada semantic analysis: no compilation, no reset, no string references, no errors.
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

int expErrCode() { return 0; }
const char *expErrText() { return ""; }
void expErrClear() {}
void expCallMatchOn() {}
void expCallMatchOff() {}
void expUnknownEntitiesOn() {}
void expUnknownEntitiesOff() {}
void expRefsOn() {}
void expTypeRefSet() {}
void expExcptnRefUse() {}
