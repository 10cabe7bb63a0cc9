// Hands the metrics export and the class pages to the analyser; the reports'
// operations that another part of the publisher handed over stay as they are.
#include "publish/export/export_services.h"

#include "analyse_c/report_services.h"
#include "publish/export/class_pages.h"
#include "publish/export/metrics_export.h"

void cexport_ServicesSupply() {
  static QorcReportServices services;
  services = *qorcReportServices();
  services.metricsExportSetFullFilenames = cMetricsExportSetFullFilenames;
  services.metricsExportSetFuncFilenames = cMetricsExportSetFuncFilenames;
  services.metricsExportSetTitles = cMetricsExportSetTitles;
  services.metricsExport = cMetricsExport;
  services.metricsExportCancel = cMetricsExportCancel;
  services.classPagesGenerate = repc_Generate;
  services.classPagesCancel = repc_Cancel;
  qorcReportServicesSet(&services);
}
