// Not analysed yet: the actions of derived types (see exp_pending.h).
#include "ada/semantics/exp_pending.h"

void expRecordExtension(ASYMHandle) {}

int expDerivedTyDef(ASYMHandle, int, ExpNode *, uint32_t, uint16_t, ASYMHandle *componentRegion) {
  if (componentRegion) *componentRegion = {};
  return 0;
}
