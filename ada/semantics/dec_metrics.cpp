// Stand-in until the Ada semantic frame stores unit metrics: the counts are dropped.
#include "ada/semantics/dec_metrics.h"

void decCntMetricsStore(ASYMHandle, const int32_t *) {}
