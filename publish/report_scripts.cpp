// Stand-in until the report scripts: each step announces itself and takes its
// places in the run's progress (the code review once per selected code set,
// the API documentation once more for its HTML Help file), and writes nothing.
#include "publish/report_scripts.h"

#include "project/c_publisher_settings.h"
#include "project/c_review_settings.h"
#include "publish/messages.h"
#include "publish/report_table.h"

namespace {

void emptySteps(int count) {
  for (int i = 0; i < count; i++) {
    fvStepBegin();
    fvStepEnd();
  }
}

}  // namespace

void GenerateCr() {
  if (!fvStepOpen(FV_ROW_CODE_REVIEW)) return;
  int all = 1;
  cProjGetFvCollectionsAll(&all);
  int count = 1;
  if (!all) cProjGetFvCollectionsSelected(nullptr, &count);
  emptySteps(count);
}

void GenerateApidoc() {
  if (!fvApidocRequested() || !fvStepOpen(FV_ROW_APIDOC)) return;
  const char *chm = nullptr;
  cProjGetApidocChmCreateOutput(&chm);
  emptySteps(chm && chm[0] == '1' && !chm[1] ? 2 : 1);
}

void GenerateGlobalsUsed() {
  if (fvStepOpen(FV_ROW_GLOBALS_USED)) emptySteps(1);
}

void GenerateGlobalsReport() {
  if (fvStepOpen(FV_ROW_GLOBALS_REPORT)) emptySteps(1);
}
