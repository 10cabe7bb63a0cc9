// Not analysed yet: the exception choice given by a name (see exp_pending.h).
#include "ada/semantics/exp_pending.h"

using exp_pending::expNameDrop;

int expExptnChoiceName(ExpNode *name, ExpNode **result) {
  expNameDrop(name);
  if (result) *result = {};
  return 0;
}
