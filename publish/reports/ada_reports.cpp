// The Ada report table, its generation run and the publisher's report step.
// A run measures the names some reports align on, queries every report
// switched on, begins the text and HTML outputs, writes the annotated source
// pages and then each report in table order (and, beside separate text
// files, the program unit index when asked for), and ends with the end
// marker (code 16 without title, count 0, fraction -1) and the reset, which
// switches every report and output off again: a caller configures each run
// afresh. Progress is the share of reports done, with no steps within one.
//
// The host cancels through the Ada message channel: its cancel in the
// reports' phase calls reportCancel, which qoradaReport registers around the
// run, so the front end knows nothing of the publisher.
#include "publish/reports/ada_reports.h"

#include <memory>

#include "base/file.h"
#include "base/list.h"
#include "base/mem.h"
#include "project/ada_settings.h"
#include "publish/reports/ada_report_html.h"
#include "publish/reports/ada_report_queries.h"
#include "publish/reports/ada_report_text.h"
#include "publish/reports/ada_report_writers.h"
#include "publish/reports/report_run.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/store/status.h"

namespace {

// A row's position is its report id, the REP_ constant that the writers pass to the outputs, so
// rows must stay in the order of those constants. The titles also serve as keys: reportSelect and
// reportEnable are given them, and the project stores its choice by title. Rows with a null
// writer, such as "Interrupt Report", are passed over by reportGenerate even when enabled.
const ReportEntry kRows[REP_REPORTS] = {
    {"Data Dictionary", 1, nullptr, report_genDataDictionary, report_queryDictionary},
    {"Program Unit Cross Reference", 1, nullptr, report_genProgramUnitCrossRef, report_queryProgramUnits},
    {"Object Cross Reference", 1, nullptr, report_genObjectCrossRef, report_queryObjects},
    {"Type Cross Reference", 1, nullptr, report_genTypeCrossRef, report_queryTypes},
    {"Declaration Tree", 1, nullptr, report_genDeclarationTree, report_queryDeclarationRoots},
    {"Invocation Tree", 1, nullptr, report_genInvocationTree, report_queryInvocationRoots},
    {"Simple Invocation Tree", 1, nullptr, report_genSimpleInvocationTree, report_querySimpleInvocation},
    {"With Tree", 1, nullptr, report_genWithTree, report_queryWithRoots},
    {"Simple With Tree", 1, nullptr, report_genSimpleWithTree, report_querySimpleWith},
    {"Interrupt Report", 1, nullptr, nullptr, nullptr},
    {"Generic Instantiation Report", 1, nullptr, report_genInstantiations, report_queryInstances},
    {"Exception Cross Reference", 1, nullptr, report_genExceptionCrossRef, report_queryExceptions},
    {"Renames Report", 1, nullptr, report_genRenames, report_queryRenames},
    {"Program Unit Complexity", 1, nullptr, report_genComplexity, report_queryComplexity},
    {"Project Metrics", 1, nullptr, report_genProjectMetrics, report_queryNone},
    {"Program Unit Metrics", 1, nullptr, report_genUnitMetrics, report_queryMetricUnits},
    {"File Metrics", 1, nullptr, report_genFileMetrics, report_queryFiles},
    {"Mark References", 0, nullptr, nullptr, nullptr},
    {"Unused Objects", 1, nullptr, report_genUnusedObjects, report_queryUnusedObjects},
    {"Unused Types", 1, nullptr, report_genUnusedTypes, report_queryUnusedTypes},
    {"Unused Program Units", 1, nullptr, report_genUnusedProgramUnits, report_queryUnusedProgramUnits},
    {"Withs Not Needed", 1, nullptr, report_genWithsNotNeeded, report_queryWithsNotNeeded},
    {"Uses Not Needed", 1, nullptr, report_genUsesNotNeeded, report_queryUsesNotNeeded},
};

// Where the run sends its progress: report states and entity names go out through separate message
// functions.
const ReportProgressLanguage kProgress = {
    .interpolate = false,
    .report = qorada_MsgReportStatus,
    .entity = qorada_MsgReportText,
};

// The setters and the width measuring write through this reference; the writers read the options
// with report_Options.
AdaReportOptions &options = report_OptionsToSet();

// Creates the table on first use, so the setters, reportGetNames and reportCancel work without an
// earlier report_Init.
ReportRun &run() {
  if (!report_Table()) report_Init();
  return *report_Table();
}

// Keeps an unset text (null) apart from one set to the empty string. The pointer belongs to the
// optional, so it must not be used after the run's texts change or are reset.
const char *textOf(const std::optional<std::string> &text) { return text ? text->c_str() : nullptr; }

// Ends a run: the run's own state, the access cache, the file lists and the six measured widths.
// The widths depend on the entities of one run and must not carry over to the next.
void reset() {
  run().reset();
  report_AccessCache(0);
  report_FileListsReset();
  options.fileWidth = options.unusedObjectWidth = options.unusedUnitWidth = options.unusedTypeWidth = 0;
  options.withWidth = options.useWidth = 0;
}

// Runs a query only to measure its names. The list belongs to this function and is destroyed here;
// the list a report is later written from is the row's own, filled by queryRows.
int widthOf(LsList *(*query)(), int (*width)(LsList *)) {
  LsList *entities = query();
  int n = width(entities);
  lsDestroy(entities);
  return n;
}

// Apart from widthOf because the measure also needs to know which clauses to look at: uses is 0
// for with clauses and 1 for use clauses.
int notNeededWidthOf(LsList *(*query)(), int uses) {
  LsList *units = query();
  int n = report_NotNeededWidth(units, uses);
  lsDestroy(units);
  return n;
}

// One annotated page per file entity; each page counts as one report of the fraction.
void writeSourcePages(ReportRun &r) {
  LsList *files = report_queryFiles();
  // The total grows only now, when the number of files is known. With 5 reports enabled and 20
  // files, reportGenerate has set 5 + 1 and this makes it 26, of which 20 are done after the last
  // page.
  r.reportsToDo += lsCount(files);
  for (LsElement *e = files->first; e && !r.stop; e = e->next) {
    QdbEntity *file = static_cast<QdbEntity *>(e->datum);
    r.progressEntity(qdbEntityNameLong(file), 0, 0);
    r.addOutput(reporthtmlSourceAnnotate(file, qdbEntityNameLong(file)));
    r.reportsDone++;
  }
  r.progressEntity(nullptr, 0, 0);
  lsDestroy(files);
}

// The index has no row in the table, so its title, query and writer are put together here, and it
// does not count in reportsDone.
void writeProgramUnitIndex(ReportRun &r) {
  r.currentTitle = "Program Unit Index";
  r.progress(1, 0, 0);
  LsList *units = report_queryProgramUnits();
  report_genProgramUnitIndex(units);
  lsDestroy(units);
}

void selectFromProject() {
  // Begins with a selection of no titles, so what remains enabled is what the project asks for and
  // not a leftover of an earlier setup.
  reportSelect(0, nullptr);
  const char **titles = nullptr;
  int *enabled = nullptr;
  int count = 0;
  adaProjGetReports(&titles, &enabled, &count);
  for (int i = 0; i < count; i++)
    if (enabled[i]) reportEnable(titles[i]);
}

void outputsFromProject() {
  if (projValue(adaProjGetHtml)) {
    // A stored page mode outside 0 to 2 falls back to 0, so 3 and -1 both give 0.
    int option = projValue(adaProjGetHtmlOption);
    reportSetHtml(projText(adaProjGetHtmlDir), option >= 0 && option <= 2 ? option : 0, projValue(adaProjGetHtmlSplit));
  }
  // This switch covers the text outputs only; the HTML settings above are already made and stay in
  // force.
  if (!projValue(adaProjGetReport)) return;
  if (projValue(adaProjGetSep)) {
    char *directory = nullptr, *prefix = nullptr;
    filNameSplit(projText(adaProjGetSepPrefix), &directory, &prefix);
    // A prefix without a directory part writes into the current directory. The run keeps its own
    // copies of both texts, which is why the two parts can be freed right after.
    reportSetSeparate(directory && *directory ? directory : ".", prefix);
    memFree(directory, "outputsFromProject");
    memFree(prefix, "outputsFromProject");
  }
  if (projValue(adaProjGetText)) reportSetText(projText(adaProjGetTextFile));  // set last: the single file wins
}

void optionsFromProject() {
  int collect = 0;
  adaProjGetCommentCollect(&collect);
  reportSetCommentStyle(collect == 1 ? 2 : collect == 2 ? 1 : 0);  // the reports number after as 1, before as 2
  reportSetDate(projValue(adaProjGetRepDate));
  reportSetEmptyInv(projValue(adaProjGetRepEmptyInv));
  reportSetFullnames(projValue(adaProjGetRepFullnames));
  reportSetFullFilenames(projValue(adaProjGetRepFullFilenames));
  reportSetMaxInvSubtrees(projValue(adaProjGetRepMaxInvSubtrees));
  reportSetMaxWithSubtrees(projValue(adaProjGetRepMaxWithSubtrees));
  reportSetXrefDetailed(projValue(adaProjGetRepXrefDetailed));
  reportSetXrefDotRef(projValue(adaProjGetRepXrefDotRef));
  reportSetRedundantWithsUnneeded(projValue(adaProjGetRepRedundantWithsUnneeded));
  // A stored 2 means the same on both sides, and an unknown value leaves the mode as it was.
  switch (projValue(adaProjGetRepProfiles)) {  // stored 0 is "always", 1 "never"
    case 0: reportSetProfiles(1); break;
    case 1: reportSetProfiles(0); break;
    case 2: reportSetProfiles(2); break;
    default: break;
  }
}

}  // namespace

// An existing run is reset before a new one takes its place, which also clears the cache, file
// lists and widths kept outside it. A ReportRun reference obtained earlier must not be used after
// this call.
void report_Init() {
  if (report_Table()) reset();
  report_TableSet(std::make_unique<ReportRun>(kRows, REP_REPORTS, kProgress));
}

// Only the first call in the process builds the table; later ones leave the present run and its
// settings alone.
void report_InitOnce() {
  static int calls = 0;
  if (calls++ == 0) report_Init();
}

// The order of the steps matters: widths before any writer, queries before the outputs begin, the
// reset last. Returns 1 only when the text output cannot begin; a cancelled run ends through the
// same closing steps as a full one and returns 0.
int reportGenerate() {
  ReportRun &r = run();
  // Switched on before the first query, so the measuring and the row queries both run with it;
  // reset switches it off.
  report_AccessCache(1);
  // All six widths are measured whichever reports are enabled, as the writers take them from the
  // options without a check.
  options.fileWidth = widthOf(report_queryFiles, report_ShortNameWidth);
  options.unusedObjectWidth = widthOf(report_queryUnusedObjects, report_NameWidth);
  options.unusedUnitWidth = widthOf(report_queryUnusedProgramUnits, report_NameWidth);
  options.unusedTypeWidth = widthOf(report_queryUnusedTypes, report_NameWidth);
  options.withWidth = notNeededWidthOf(report_queryWithsNotNeeded, 0);
  options.useWidth = notNeededWidthOf(report_queryUsesNotNeeded, 1);
  r.stop = 0;
  r.progressBegin();
  if (r.html && !filExistsDir(textOf(r.htmlDirectory))) filMakeDir(textOf(r.htmlDirectory));  // the pages tell
  r.queryRows();
  // A result other than 0 means failure. The HTML output has not begun at this point, so nothing
  // needs closing and the reset is enough, but the run then writes no HTML either.
  if (r.text && reporttextBegin(textOf(r.textFile), textOf(r.separateDirectory), textOf(r.prefix), options.date)) {
    qorada_MsgFileError(textOf(r.textFile));
    reset();
    return 1;
  }
  if (r.html) r.addOutput(reporthtmlBegin(textOf(r.htmlDirectory), r.pageMode, r.splitSize, options.date));
  // With HTML on, one more is added to the enabled reports, and writeSourcePages adds the number
  // of files on top.
  r.reportsToDo = r.enabledCount() + (r.html ? 1 : 0);
  if (r.html) writeSourcePages(r);
  for (int id = 0; id < r.count() && !r.stop; id++) {
    ReportEntry &row = r.row(id);
    // A row without a writer can be enabled but has nothing to run.
    if (!row.enabled || !row.write) continue;
    r.currentTitle = row.title;
    r.progress(1, 0, 0);
    row.write(row.entities);
    r.reportsDone++;
  }
  // Needs separate text files, known by a directory or prefix being set; with a single text file
  // the index is not written.
  if (options.progUnitIndex && r.text && (r.separateDirectory || r.prefix) && !r.stop) writeProgramUnitIndex(r);
  r.currentTitle = nullptr;
  // Done is set equal to the total, so the last status shows a full share even after a stop, or
  // when the counts did not meet exactly.
  r.reportsDone = r.reportsToDo;
  r.progress(1, 0, 0);
  if (r.text) reporttextEnd();
  if (r.html) reporthtmlEnd();
  // Sent after both outputs have ended, so a host that waits for the marker finds the run's files
  // closed.
  qorada_MsgReportStatus(nullptr, 0, -1.0f);
  // Must stay last: the steps above still read the run's texts, switches and options.
  reset();
  return 0;
}

// The loops test for a stop between pages, reports and entities, so a cancel takes effect at the
// next such point and not in the middle of a row.
void reportCancel() { run().cancel(); }
void reportSelect(int count, const char *const *titles) { run().select(count, titles); }
void reportEnable(const char *title) { run().enable(title); }

void reportSetHtml(const char *directory, int pageMode, int splitSize) {
  run().setHtml(directory, pageMode, splitSize);
  if (directory) filCreateDirPath(directory);  // a folder that cannot be made shows on the first page
}

void reportSetSeparate(const char *directory, const char *prefix) { run().setSeparate(directory, prefix); }
void reportSetText(const char *file) { run().setText(file); }
void reportSetCommentStyle(int style) { options.commentStyle = style; }
void reportSetDate(int flag) { options.date = flag; }
void reportSetEmptyInv(int flag) { options.emptyInv = flag; }
void reportSetFullnames(int flag) { options.fullnames = flag; }
void reportSetFullFilenames(int flag) { options.fullFilenames = flag; }
// The numbers are not those stored in the project: here 1 is always and 0 is never.
void reportSetProfiles(int mode) { options.profiles = mode; }
void reportSetRedundantWithsUnneeded(int flag) { options.redundantWithsUnneeded = flag; }
// The number of times a subtree is written out in full. With 1, the second visit shows a mark
// instead; with 0 there is no limit and every repeat is expanded, cycles still being cut.
void reportSetMaxInvSubtrees(int limit) { options.maxInvSubtrees = limit; }
void reportSetMaxWithSubtrees(int limit) { options.maxWithSubtrees = limit; }
void reportSetXrefDetailed(int flag) { options.xrefDetailed = flag; }
void reportSetXrefDotRef(int flag) { options.xrefDotRef = flag; }
// Not among the options taken from the project, so a caller that wants the index sets it here.
void reportSetProgUnitIndex(int flag) { options.progUnitIndex = flag; }

// Either pointer may be null when that value is not wanted. The titles stay with the run and are
// not for the caller to free.
void reportGetNames(int *count, const char *const **titles) {
  if (count) *count = run().count();
  if (titles) *titles = run().titles();
}

ReportRun &report_Run() { return run(); }

void report_ConfigureFromProject() {
  report_InitOnce();
  selectFromProject();
  outputsFromProject();
  optionsFromProject();
}

// The callback and the cancel hook are in place before the configuration and removed after the
// run, so a later cancel no longer reaches the publisher. The result tells only whether the user
// stopped: a run whose text file could not be created still gives QDB_OK.
int qoradaReport(QoradaMsgFunc callback) {
  qorada_ClearStop();
  report_InitOnce();
  qorada_SetCallbacks(callback, QORADA_PHASE_REPORTS);
  qorada_SetCancelHook(QORADA_PHASE_REPORTS, reportCancel);
  report_ConfigureFromProject();
  reportGenerate();  // a text file that cannot be made has been told; the step goes on
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  qorada_SetCancelHook(QORADA_PHASE_REPORTS, nullptr);
  return qorada_Stopped() ? QDB_USER_ABORT : QDB_OK;
}
