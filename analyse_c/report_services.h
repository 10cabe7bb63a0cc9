// What the analyser's report, metrics-export and class-pages runs need of the
// publisher's C/C++ reports. The publisher sits above the analyser, so it
// hands these operations over at start (qorcReportServicesSet); until then
// every run answers as if no report existed: generating does nothing and
// succeeds, exporting cannot create its file.
#pragma once

struct QorcReportServices {
  void (*initOnce)();  // builds the report table, once per process
  // creport*: the analysis reports.
  void (*reportSelect)(int count, const char *const *titles);  // disables all, enables these
  void (*reportEnable)(const char *title);
  void (*reportSetHtml)(const char *directory, int splitOption, int splitSize);
  void (*reportSetSeparate)(const char *directory, const char *prefix);
  void (*reportSetText)(const char *fileName);
  void (*reportSetCommentStyle)(int style);
  void (*reportSetDate)(int flag);
  void (*reportSetEmptyInv)(int flag);
  void (*reportSetFullFilenames)(int flag);
  void (*reportSetHideInactive)(int flag);
  void (*reportSetHideUnresolved)(int flag);
  int (*reportGenerate)();  // 0, 29, 31 or 32
  void (*reportCancel)();
  // cMetricsExport*: the comma-separated metrics.
  void (*metricsExportSetFullFilenames)(int flag);
  void (*metricsExportSetFuncFilenames)(int flag);
  void (*metricsExportSetTitles)(int flag);
  int (*metricsExport)(const char *fileName);  // 0 or 29; null writes to standard output
  void (*metricsExportCancel)();
  // repc_*: the class documentation pages.
  int (*classPagesGenerate)(const char *textDirectory, const char *htmlDirectory);  // 0, or 1 on a failure
  void (*classPagesCancel)();
};

// Every field must be set; null restores the "no reports" answers.
void qorcReportServicesSet(const QorcReportServices *services);
const QorcReportServices *qorcReportServices();  // never null
