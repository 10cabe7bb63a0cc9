// Not analysed yet: the end of a body's statements (see exp_pending.h).
#include "ada/semantics/exp_pending.h"

int expStmtBodyEnd(ASYMHandle) { return 0; }
