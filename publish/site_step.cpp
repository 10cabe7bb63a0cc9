// Stand-in until the site step: the step announces itself and takes its place
// in the run's progress, and writes nothing.
#include "publish/site_step.h"

#include "publish/messages.h"
#include "publish/report_table.h"

void GenerateSite() {
  if (!fvStepOpen(FV_ROW_SITE)) return;
  fvStepBegin();
  fvStepEnd();
}
