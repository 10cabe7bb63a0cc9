// Grammar actions whose analysis is not built yet share these: they succeed with null results and release
// the lists, names, expressions and aggregates they are handed to own.
#pragma once

#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "base/mem.h"

namespace exp_pending {

inline void expRefFree(ExpStringRef *reference) {
  if (!reference) return;
  memFree(reference->text, "expRefFree");
  memFree(reference, "expRefFree");
}

// The names the grammar hands to these actions are real: they are released, never used.
inline void expNameDrop(ExpNode *name) { rslvFreeName(reinterpret_cast<RslvName *>(name)); }
inline void expExprDrop(ExpNode *expression) { rslvFreeExpr(reinterpret_cast<RslvExpr *>(expression)); }
inline void expAggrDrop(ExpNode *aggregate) { rslvFreeAggr(reinterpret_cast<RslvAggr *>(aggregate)); }
inline void expRangeDrop(ExpNode *range) { rslvFreeRng(reinterpret_cast<RslvRng *>(range)); }
inline void expDiscreteRangeDrop(ExpNode *range) { rslvFreeDscrRng(reinterpret_cast<RslvDscrRng *>(range)); }
inline void expSubtyIndDrop(ExpNode *indication) { rslvFreeSubtyInd(reinterpret_cast<RslvSubtyInd *>(indication)); }
inline void expArrayDefDrop(ExpNode *definition) { rslvFreeCArrDef(reinterpret_cast<RslvCArrDef *>(definition)); }

}  // namespace exp_pending
