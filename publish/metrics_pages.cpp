// Stand-in until the code-set metrics pages: the step announces itself and
// takes its place in the run's progress, and writes nothing.
#include "publish/metrics_pages.h"

#include "publish/messages.h"
#include "publish/report_table.h"

void GenerateMetrics() {
  if (!fvStepOpen(FV_ROW_METRICS)) return;
  fvStepBegin();
  fvStepEnd();
}
