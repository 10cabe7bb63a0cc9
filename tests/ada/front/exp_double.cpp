#include "tests/ada/front/exp_double.h"

#include <cstdint>

#include "base/mem.h"

ExpDouble expDouble;

void expDoubleReset() { expDouble = ExpDouble(); }

int expCompilation(ASYMHandle, const char *path, ASYMHandle *compilation) {
  expDouble.log.push_back(std::string("expCompilation ") + (path ? path : "<null>"));
  expDouble.compilations++;
  if (compilation) *compilation = ASYMHandle{reinterpret_cast<void *>(uintptr_t(expDouble.compilations)), nullptr, nullptr};
  return expDouble.compilationStatus;
}

void expReset() { expDouble.log.push_back("expReset"); }

int expErrCode() { return expDouble.errorCode; }
const char *expErrText() { return expDouble.errorText.c_str(); }
void expErrClear() { expDouble.errorCode = 0; }
void expCallMatchOn() { expDouble.log.push_back("expCallMatchOn"); }
void expCallMatchOff() { expDouble.log.push_back("expCallMatchOff"); }
void expUnknownEntitiesOn() { expDouble.log.push_back("expUnknownEntitiesOn"); }
void expUnknownEntitiesOff() { expDouble.log.push_back("expUnknownEntitiesOff"); }
void expRefsOn() { expDouble.log.push_back("expRefsOn"); }
void expTypeRefSet() { expDouble.log.push_back("expTypeRefSet"); }
void expExcptnRefUse() { expDouble.log.push_back("expExcptnRefUse"); }

ExpStringRef *expStringRefCreate(const char *text, uint32_t line, uint16_t column) {
  auto *r = static_cast<ExpStringRef *>(memAlloc(sizeof(ExpStringRef), "expStringRefCreate"));
  *r = {memString(text ? text : "", "expStringRefCreate"), line, column};
  return r;
}

namespace {
void freeRef(void *datum) {
  auto *r = static_cast<ExpStringRef *>(datum);
  memFree(r->text, "exp_CBStringRefFree");
  memFree(r, "exp_CBStringRefFree");
}
}  // namespace

void expStringRefListCreate(LsList **list) { *list = lsCBNew(freeRef); }

int expStringRefListAdd(LsList *list, int32_t position, ExpStringRef *reference) {
  if (list && reference) lsAdd(list, position, reference);
  return 0;
}

std::string expRefsShown(LsList *list) {
  if (!list) return "<null>";
  std::string s;
  for (LsElement *e = list->first; e; e = e->next) {
    const auto *r = static_cast<const ExpStringRef *>(e->datum);
    if (!s.empty()) s += " ";
    s += std::string(r->text) + "@" + std::to_string(r->line) + ":" + std::to_string(r->column);
  }
  return s;
}
