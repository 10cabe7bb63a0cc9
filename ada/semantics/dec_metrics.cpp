#include "ada/semantics/dec_metrics.h"

#include "ada/library/ac_model.h"
#include "ada/semantics/sem_internal.h"

// The counters of a program unit or a file become the metrics of the unit handle's declaration
// (nothing for a handle without one, or for a declaration whose unit is already finished).
void decCntMetricsStore(ASYMHandle unit, const int32_t *words) { acMetrics(dec_Store(), unit.declaration, words); }
