// The report, metrics-export and class-pages runs: each registers the host's
// callback in its mode, hands the project's report settings to the
// publisher's report operations and returns what they answer.
#include <string>

#include "analyse_c/driver.h"
#include "analyse_c/report_services.h"
#include "base/file.h"
#include "base/mem.h"
#include "project/c_report_settings.h"
#include "project/c_settings.h"
#include "project/key_declarations.h"
#include "qdb/index/db.h"
#include "qdb/store/status.h"

namespace {

// CommentCollect 0 none, 1 before, 2 after; the reports number their styles 0 none, 2 before, 1 after.
int reportCommentStyle(int collect) { return collect == 1 ? 2 : collect == 2 ? 1 : 0; }

}  // namespace

// Every setting is handed over before reportGenerate runs, and its status is returned unchanged
// once the callback has been cleared.
int qorcReport(QorcMsgFunc callback) {
  qorcSetMsgFunc(callback, QORC_MODE_REPORTS);
  const QorcReportServices *reports = qorcReportServices();
  // Starts from an empty selection, so a title enabled by an earlier run in this process stays off
  // unless the loop below enables it again.
  reports->reportSelect(0, nullptr);
  const char **titles = nullptr;
  int *enabled = nullptr;
  int count = 0;
  cProjGetReports(&titles, &enabled, &count);
  // titles and enabled run in parallel: enabled[i] decides for titles[i], and a count of 0 leaves
  // every report disabled.
  for (int i = 0; i < count; i++)
    if (enabled[i]) reports->reportEnable(titles[i]);

  if (projValue(cProjGetHtml)) {
    int option = projValue(cProjGetHtmlOption);
    // A split option outside 0 to 2 falls back to 0, so a stored 3 or -1 is passed as 0 while 2
    // goes through unchanged.
    reports->reportSetHtml(projText(cProjGetHtmlDir), option >= 0 && option <= 2 ? option : 0,
                           projValue(cProjGetHtmlSplit));
  } else {
    // With HTML off the call is still made, its null directory taking the place of one given
    // before.
    reports->reportSetHtml(nullptr, 0, 0);
  }
  // Separate files and the text file depend on this switch; the HTML output above does not.
  if (projValue(cProjGetReport)) {
    if (projValue(cProjGetSep)) {
      char *directory = nullptr, *prefix = nullptr;
      filNameSplit(projText(cProjGetSepPrefix), &directory, &prefix);
      reports->reportSetSeparate(directory, prefix);
      // Both pieces are freed as soon as reportSetSeparate returns, so a supplied operation must
      // copy what it keeps.
      memFree(directory, "filNameSplit");
      memFree(prefix, "filNameSplit");
    }
    if (projValue(cProjGetText)) reports->reportSetText(cProjGetTextFile());
  }
  reports->reportSetCommentStyle(reportCommentStyle(cProjGetCommentCollect()));
  reports->reportSetDate(projValue(cProjGetRepDate));
  reports->reportSetEmptyInv(cProjGetRepEmptyInv());
  reports->reportSetFullFilenames(cProjGetRepFullFilenames());
  reports->reportSetHideInactive(cProjGetRepHideInactive());
  reports->reportSetHideUnresolved(cProjGetRepHideUnresolved());
  int status = reports->reportGenerate();
  qorcClearMsgFunc();
  return status;
}

int qorcMetricsExport(QorcMsgFunc callback) {
  qorcSetMsgFunc(callback, QORC_MODE_METRICS_EXPORT);
  const QorcReportServices *reports = qorcReportServices();
  std::string file;
  const char *stored = projText(cProjGetExportMetricsFile);
  // The run works on its own copy of the name; stored then only tells a missing name, passed on as
  // null for standard output, from an empty one, passed as "".
  if (stored) file = stored;
  reports->metricsExportSetFullFilenames(projValue(cProjGetExportMetricsFullFilenames));
  reports->metricsExportSetFuncFilenames(projValue(cProjGetExportMetricsFuncFilenames));
  reports->metricsExportSetTitles(projValue(cProjGetExportMetricsTitles));
  // The cancel operation is registered with 1 just before the export and given again with 0 right
  // after, so an early return added between them would leave it registered.
  qdbAbortHandler(reports->metricsExportCancel, 1);
  int status = reports->metricsExport(stored ? file.c_str() : nullptr);
  qdbAbortHandler(reports->metricsExportCancel, 0);
  qorcClearMsgFunc();
  return status;
}

int qorcClassPages(QorcMsgFunc callback) {
  qorcSetMsgFunc(callback, QORC_MODE_CLASS_PAGES);
  std::string textOut, htmlOut;
  const char *t = projText(cProjGetClassesText), *h = projText(cProjGetClassesHtml);
  if (t) textOut = t;
  if (h) htmlOut = h;
  int failed = qorcReportServices()->classPagesGenerate(t ? textOut.c_str() : nullptr, h ? htmlOut.c_str() : nullptr);
  qorcClearMsgFunc();
  // Turns the generator's failure flag into a status: 1 becomes QDB_REPORT_UNABLE_CREATE, 0 stays
  // 0.
  return failed ? QDB_REPORT_UNABLE_CREATE : 0;
}
