// STAND-IN until the C/C++ report settings exist: the runs read no setting (no report chosen, no output named).
#include "analyse_c/driver.h"
#include "analyse_c/report_services.h"
#include "qdb/status.h"

int qorcReport(QorcMsgFunc callback) {
  qorcSetMsgFunc(callback, QORC_MODE_REPORTS);
  qorcReportServices()->reportSelect(0, nullptr);
  int status = qorcReportServices()->reportGenerate();
  qorcClearMsgFunc();
  return status;
}

int qorcMetricsExport(QorcMsgFunc callback) {
  qorcSetMsgFunc(callback, QORC_MODE_METRICS_EXPORT);
  int status = qorcReportServices()->metricsExport(nullptr);
  qorcClearMsgFunc();
  return status;
}

int qorcClassPages(QorcMsgFunc callback) {
  qorcSetMsgFunc(callback, QORC_MODE_CLASS_PAGES);
  int failed = qorcReportServices()->classPagesGenerate(nullptr, nullptr);
  qorcClearMsgFunc();
  return failed ? QDB_REPORT_UNABLE_CREATE : QDB_OK;
}
