// The C/C++ report table and its generation run. A run measures the names
// some reports align on, queries every report switched on, begins the text
// and HTML outputs, writes the annotated source pages and then each report
// in table order, and ends with the end marker (event 12 without title,
// count 0, fraction -1) and the reset, which switches every report and
// output off again: a caller configures each run afresh.
#include "publish/reports/c_reports.h"

#include <memory>

#include "analyse_c/host_callback.h"
#include "analyse_c/report_services.h"
#include "base/file.h"
#include "base/list.h"
#include "publish/reports/c_report_html.h"
#include "publish/reports/c_report_queries.h"
#include "publish/reports/c_report_text.h"
#include "publish/reports/c_report_writers.h"
#include "publish/reports/report_run.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/store/status.h"

namespace {

// Keeps the table of reports and drives a run over it. The setters store their values either in
// the ReportRun that run() returns or in the shared options, and creportGenerate reads both. A
// row's index is its report id, so the rows here must stay in the order of the CREP_ ids. Each way
// out of creportGenerate passes through reset(), so the settings made for the run do not carry
// over, even after a failure.
const ReportEntry kRows[CREP_REPORTS] = {
    {"Data Dictionary", 1, nullptr, creport_genDataDictionary, creport_queryDictionary},
    {"File Contents", 1, nullptr, creport_genFileContents, creport_queryFiles},
    {"Object Cross Reference", 1, nullptr, creport_genObjectCrossRef, creport_queryObjects},
    {"Class/Type Cross Reference", 1, nullptr, creport_genClassTypeCrossRef, creport_queryTypes},
    {"Function Cross Reference", 1, nullptr, creport_genFunctionCrossRef, creport_queryFunctions},
    {"Macro Cross Reference", 1, nullptr, creport_genMacroCrossRef, creport_queryMacros},
    {"Include File Cross Reference", 1, nullptr, creport_genIncludeCrossRef, creport_queryHeaders},
    {"Invocation Tree", 1, nullptr, creport_genInvocationTree, creport_queryFunctions},
    {"Function Complexity", 1, nullptr, creport_genFunctionComplexity, creport_queryKnownFunctions},
    {"Function Metrics", 1, nullptr, creport_genFunctionMetrics, creport_queryKnownFunctions},
    {"File Metrics", 1, nullptr, creport_genFileMetrics, creport_queryFiles},
    {"File Average Metrics", 1, nullptr, creport_genFileAverageMetrics, creport_queryFiles},
    {"Class Metrics", 1, nullptr, creport_genClassMetrics, creport_queryClasses},
    {"Class OO Metrics", 1, nullptr, creport_genClassOOMetrics, creport_queryClasses},
    {"Project Metrics", 1, nullptr, creport_genProjectMetrics, creport_queryNone},
    {"Unused Functions", 1, nullptr, creport_genUnusedFunctions, creport_queryUnusedFunctions},
    {"Unused Objects", 1, nullptr, creport_genUnusedObjects, creport_queryUnusedObjects},
};

const ReportProgressLanguage kProgress = {
    .interpolate = true,
    .report = qorcMsgReportProgress,
    .entity = qorcMsgReportEntity,
};

// Bound once while the program's statics are set up, so creport_OptionsToSet must return an object
// that stays in place.
CReportOptions &options = creport_OptionsToSet();

// Builds the table on first use, so a setter works before creport_Init was called. The reference
// dies when creport_Init installs a new table and must not be held across that call.
ReportRun &run() {
  if (!creport_Table()) creport_Init();
  return *creport_Table();
}

const char *textOf(const std::optional<std::string> &text) { return text ? text->c_str() : nullptr; }

// The widths are cleared here because they are measured from the database anew in each run.
void reset() {
  run().reset();
  options.fileWidth = options.unusedFunctionWidth = options.unusedObjectWidth = 0;
}

int widthOf(LsList *(*query)(), int (*width)(LsList *)) {
  LsList *entities = query();
  int n = width(entities);
  lsDestroy(entities);
  return n;
}

// One annotated page per file entity; together they count as one report of the fraction.
void writeSourcePages(ReportRun &r) {
  LsList *files = creport_queryFiles();
  int total = lsCount(files), done = 0;
  for (LsElement *e = files->first; e && !r.stop; e = e->next, done++) {
    QdbEntity *file = static_cast<QdbEntity *>(e->datum);
    // done counts the files already finished: with 3 files the first page reports 0 of 3, and the
    // call after the loop reports 3 of 3, after a stop as well.
    r.progressEntity(qdbEntityNameLong(file), done, total);
    r.addOutput(creporthtmlSourceAnnotate(file, qdbEntityNameLong(file)));
  }
  r.progressEntity(nullptr, total, total);
  r.reportsDone++;
  lsDestroy(files);
}

// Has to run before reset(), which switches text and HTML off; after it neither output would be
// ended.
void endOutputs(ReportRun &r) {
  if (r.text) creporttextEnd();
  if (r.html) creporthtmlEnd();
}

}  // namespace

void creport_Init() {
  if (creport_Table()) creport_Table()->reset();
  creport_TableSet(std::make_unique<ReportRun>(kRows, CREP_REPORTS, kProgress));
}

// Call it before the setters: the first call replaces a table that run() may have built already,
// together with what was stored there. Later calls leave the table alone.
void creport_InitOnce() {
  static int calls = 0;
  if (calls++ == 0) creport_Init();
}

int creportGenerate() {
  ReportRun &r = run();
  // Measured whichever reports are on, and before any row is written, because the padding of the
  // rows depends on these widths.
  options.fileWidth = widthOf(creport_queryFiles, creport_ShortNameWidth);
  options.unusedFunctionWidth = widthOf(creport_queryUnusedFunctions, creport_NameWidth);
  options.unusedObjectWidth = widthOf(creport_queryUnusedObjects, creport_NameWidth);
  r.stop = 0;
  r.progressBegin();
  if (r.html && filCreateDirPath(textOf(r.htmlDirectory)) != 0) {
    // The message comes before reset(), since textOf points into a string that the run owns.
    qorcMsgCreateFileError(textOf(r.htmlDirectory));
    reset();
    return QDB_REPORT_UNABLE_CREATE;
  }
  r.queryRows();
  if (r.text && creporttextBegin(textOf(r.textFile), textOf(r.separateDirectory), textOf(r.prefix), options.date)) {
    qorcMsgCreateFileError(textOf(r.textFile));
    reset();
    return QDB_REPORT_UNABLE_CREATE;
  }
  if (r.html) r.addOutput(creporthtmlBegin(textOf(r.htmlDirectory), r.pageMode, r.splitSize, options.date));
  // The source pages count as one more report: 5 enabled rows with HTML on make 6, and
  // writeSourcePages adds the matching step to reportsDone.
  r.reportsToDo = r.enabledCount() + (r.html ? 1 : 0);
  if (r.html) writeSourcePages(r);
  for (int id = 0; id < r.count() && !r.stop; id++) {
    ReportEntry &row = r.row(id);
    if (!row.enabled) continue;
    r.currentTitle = row.title;
    r.progress(1, 0, 1);
    // Nonzero means the report failed to open, so the outputs already begun are ended before the
    // reset. A writer that was stopped returns 0 instead and leaves through the loop condition.
    if (row.write && row.write(row.entities)) {
      endOutputs(r);
      reset();
      return QDB_REPORT_UNABLE_WRITE;
    }
    r.reportsDone++;
  }
  r.currentTitle = nullptr;
  // After a stop fewer reports were counted, so the number is set to the total for the last
  // progress message.
  r.reportsDone = r.reportsToDo;
  r.progress(1, 0, 1);
  endOutputs(r);
  qorcMsgReportProgress(nullptr, 0, -1.0f);
  reset();
  // stop is read after reset(), so a cancelled run is told from a finished one only while the
  // reset leaves stop alone.
  return r.stop ? QDB_USER_ABORT : QDB_OK;
}

// The loops look at stop between entities, pages and reports, so the piece of work under way is
// completed first.
void creportCancel() { run().cancel(); }
void creportSelect(int count, const char *const *titles) { run().select(count, titles); }
void creportEnable(const char *title) { run().enable(title); }
void creportSetHtml(const char *directory, int pageMode, int splitSize) { run().setHtml(directory, pageMode, splitSize); }
void creportSetSeparate(const char *directory, const char *prefix) { run().setSeparate(directory, prefix); }
void creportSetText(const char *file) { run().setText(file); }
// This and the flags below go straight into the options and need no table.
void creportSetCommentStyle(int style) { options.commentStyle = style; }
void creportSetDate(int flag) { options.date = flag; }
void creportSetEmptyInv(int flag) { options.emptyInv = flag; }
void creportSetFullFilenames(int flag) { options.fullFilenames = flag; }
void creportSetHideUnresolved(int flag) { options.hideUnresolved = flag; }
void creportSetHideInactive(int flag) { options.hideInactive = flag; }
void creportSetInitIsUse(int flag) { options.initIsUse = flag; }

void creportGetNames(int *count, const char *const **titles) {
  if (count) *count = run().count();
  if (titles) *titles = run().titles();
}

void creport_ServicesSupply() {
  // Static, so the address given to qorcReportServicesSet stays valid after the return.
  static QorcReportServices services;
  services = *qorcReportServices();  // the metrics export and the class pages keep what they have
  services.initOnce = creport_InitOnce;
  services.reportSelect = creportSelect;
  services.reportEnable = creportEnable;
  services.reportSetHtml = creportSetHtml;
  services.reportSetSeparate = creportSetSeparate;
  services.reportSetText = creportSetText;
  services.reportSetCommentStyle = creportSetCommentStyle;
  services.reportSetDate = creportSetDate;
  services.reportSetEmptyInv = creportSetEmptyInv;
  services.reportSetFullFilenames = creportSetFullFilenames;
  services.reportSetHideInactive = creportSetHideInactive;
  services.reportSetHideUnresolved = creportSetHideUnresolved;
  services.reportGenerate = creportGenerate;
  services.reportCancel = creportCancel;
  qorcReportServicesSet(&services);
}
