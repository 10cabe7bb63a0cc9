// The host callback's registration: a run registers the host's callback with
// its mode and clears both at its end (host_messages.cpp keeps them), so
// messages sent outside a run reach no one. The first registration of a
// process reads every module's trace switches; the cancel stops what the
// registered mode names.
#include "analyse_c/host_callback.h"

#include "analyse_c/asm/trace.h"
#include "analyse_c/file_queue.h"
#include "analyse_c/include_search.h"
#include "analyse_c/report_services.h"
#include "analyse_c/run_parts.h"

namespace {

bool debugInitDone = false;

}  // namespace

void qorcSetMsgFunc(QorcMsgFunc callback, int mode) {
  if (!debugInitDone) qorcDebugInit();
  qorcMsgRegister(callback, mode);
}

void qorcDebugInit() {
  if (debugInitDone) return;
  debugInitDone = true;
  // Each module reads its trace switches once; the modules still to come add theirs here.
  inclDebugInit();
  qorcParts.pp_debugInit();
  asmDebugInit();
  qorcReportServices()->initOnce();
}

int qorcCancel() {
  switch (qorcMsgMode()) {
    case QORC_MODE_CLASS_PAGES: qorcReportServices()->classPagesCancel(); break;
    case QORC_MODE_METRICS_EXPORT: qorcReportServices()->metricsExportCancel(); break;
    case QORC_MODE_ANALYSIS: pp_analyzeCancel(); break;
    case QORC_MODE_REPORTS: qorcReportServices()->reportCancel(); break;
    default: break;
  }
  return qorcMsgMode();
}
