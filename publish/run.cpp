// The publishing run and its analyser mapping. The run keeps its own state
// (start time, analysers, the last report text) in one record; the message
// state is the messages module's, the paths the folders module's. A run
// never throws: failures are type-1 messages, which set the stop flag, and
// every later step returns at once; the tree-view files and "Finished" happen
// also after a stop, the clean-up only after a run without error (a failed or
// refused run must not delete the pages of the last good one).
#include "publish/run.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "ada/front/driver.h"
#include "project/ada_settings.h"
#include "project/c_publisher_settings.h"
#include "project/c_report_settings.h"
#include "project/c_review_settings.h"
#include "project/c_settings.h"
#include "publish/dirs.h"
#include "publish/html.h"
#include "publish/metrics_pages.h"
#include "publish/output_lock.h"
#include "publish/report_scripts.h"
#include "publish/report_table.h"
#include "publish/reports/ada_reports.h"
#include "publish/site/site_messages.h"
#include "publish/site/site_step.h"
#include "publish/toc.h"
#include "qdb/index/db.h"
#include "qdb/store/disk.h"
#include "qdb/store/status.h"

namespace {

const FvAnalysers realAnalysers = {qorcParse, qorcReport, qorcCancel, qoradaAnalyze, qoradaReport, qorada_Abort};

struct RunState {
  FvAnalysers analysers = realAnalysers;
  int64_t startTime = 0;
  int language = 0;
  bool analyserCancelled = false;  // the analyser was told once to stop
  int (*reportProgress)(const char *, float) = nullptr;
  std::string lastReportText;
  bool hasLastReportText = false;
};

RunState run;

bool isAda() { return run.language == 1; }

// Once the run is stopped, the running analyser is told to stop, once.
void cancelAnalyserWhenStopped() {
  if (!fvStopped() || run.analyserCancelled) return;
  run.analyserCancelled = true;
  if (isAda()) {
    if (run.analysers.adaAbort) run.analysers.adaAbort();
  } else if (run.analysers.cCancel) {
    run.analysers.cCancel();
  }
}

// A file being analysed; without a file, a bare source message that carries the progress.
void analyzeLine(const char *file, int line) {
  fvSourceMessage(3, file, line, file ? "Analyze: %s" : nullptr, file);
}

void cAnalyzeMessage(int code, const char *file, int line, float fraction, const char *text) {
  fvStepProgress(fv_FractionPercent(fraction));
  switch (code) {
    case QORC_MSG_BAD_INCLUDE_PATH: fvMessage(3, "Warning: include path '%s' is not readable", text); break;
    case QORC_MSG_MACRO_FILE_ERROR: fvMessage(3, "Warning: macro list file '%s' cannot be opened", text); break;
    case QORC_MSG_DB_ERROR: fvError(1, "Error: unable to access/update the database", nullptr); break;
    case 5:
    case 9: break;
    case QORC_MSG_MISSING_INCLUDE:
      fvIncludeMessage(3, file, line, text, "Warning: unable to locate include file '%s'", text);
      break;
    case QORC_MSG_MISSING_INCLUDE_IGNORED:
      fvSourceMessage(4, file, line, "Warning: unable to locate include file '%s'", text);
      break;
    case QORC_MSG_ANALYZE_FILE: analyzeLine(file, line); break;
    case QORC_MSG_OPEN_FILE_ERROR: fvMessage(1, "Error: unable to open '%s'", file); break;
    case QORC_MSG_UNIT_STOPPED: {
      // The file keeps what was read before the limit; the run goes on with the others.
      std::string where =
          std::string(text ? text : "") + " (" + (file ? file : "") + ", line " + std::to_string(line) + ")";
      fvSourceMessage(2, file, line, "Error: %s", where.c_str());
      break;
    }
    case QORC_MSG_BAD_SETTING: fvMessage(2, "Warning: %s", text); break;
    default: fvMessage(4, nullptr, nullptr);
  }
  cancelAnalyserWhenStopped();
}

void adaOrderError(const char *file, int line, const char *text) {
  if (file) {
    std::string where = "file " + std::string(file);
    if (line) where += ", line " + std::to_string(line);
    fvAnalysisError(3, "Order Error: %s", where.c_str());
  } else if (text) {
    fvAnalysisError(3, "Order Error: %s", text);
  } else {
    fvAnalysisError(4, "Order Error", nullptr);
  }
}

void adaAnalyzeMessage(int code, const char *file, int line, float fraction, const char *text) {
  fvStepProgress(fv_FractionPercent(fraction));
  switch (code) {
    case QORADA_MSG_DB_ERROR: fvError(1, "Error: unable to access/update the database", nullptr); break;
    case QORADA_MSG_OPEN_ERROR: fvMessage(1, "Error: unable to open '%s'", file); break;
    case QORADA_MSG_BAD_STANDARD_LIB: {
      const char *directory = nullptr;  // the code names no file: show the configured library
      adaProjGetStandardDirectory(&directory);
      fvError(1, "Error: invalid standard library '%s'", directory);
      break;
    }
    case QORADA_MSG_CIRCULAR: fvMessage(2, "Error: circular dependency in files", nullptr); break;
    case QORADA_MSG_ORDER_ERROR: adaOrderError(file, line, text); break;
    case QORADA_MSG_NO_STANDARD: fvError(1, "Error: unable to find package standard", nullptr); break;
    case QORADA_MSG_ORDER_FILE: fvSourceMessage(4, file, line, "Analyze for order: %s", file); break;
    case QORADA_MSG_ORDER_STANDARD_FILE:
      fvSourceMessage(4, file, line, "Analyze for order (standard): %s", file);
      break;
    case QORADA_MSG_ORDER_DONE: fvMessage(4, "Order parse complete", nullptr); break;
    case QORADA_MSG_PARSE: analyzeLine(file, line); break;
    case QORADA_MSG_PARSE_STANDARD: fvSourceMessage(4, file, line, "Analyze (standard): %s", file); break;
    case QORADA_MSG_ERROR: fvAnalysisError(2, "Error: %s", text); break;
    case QORADA_MSG_WARNING: fvMessage(3, "Error: %s", text); break;
    case QORADA_MSG_LIB_UNIT_MISSING:
      fvSourceMessage(2, file, line, "Error: unable to find library unit '%s'", text);
      break;
    case QORADA_MSG_INFO: break;
    default: fvMessage(4, nullptr, nullptr);
  }
  cancelAnalyserWhenStopped();
}

// The report modules pass their text as the file argument; repeats are dropped.
void reportMessage(int, const char *text, int, float fraction, const char *) {
  if (text && !(run.hasLastReportText && run.lastReportText == text)) {
    run.lastReportText = text;
    run.hasLastReportText = true;
    std::string line = "  " + run.lastReportText;
    if (run.reportProgress) run.reportProgress(line.c_str(), fraction);
  }
  cancelAnalyserWhenStopped();
}

void cReportMessage(int code, const char *file, int line, float fraction, const char *text) {
  reportMessage(code, file, line, fraction, text);
}
void adaReportMessage(int code, const char *file, int line, float fraction, const char *text) {
  reportMessage(code, file, line, fraction, text);
}

int readReparseAll() {
  int value = 0;
  if (isAda()) {
    adaProjGetReparseAll(&value);
  } else {
    cProjGetReparseAll(&value);
  }
  return value;
}

// ZOT_APIDOC with row 3 on wants comments associated: switch collection on and rebuild.
bool forceCommentCollection() {
  if (!fvApidocRequested() || !fvRowEnabled(FV_ROW_APIDOC)) return false;
  int mode = 0;
  if (isAda()) {
    adaProjGetCommentCollect(&mode);
  } else {
    mode = cProjGetCommentCollect();
  }
  if (mode != 0) return false;
  if (isAda()) {
    adaProjSetCommentCollect(2);
  } else {
    cProjSetCommentCollect(2);
  }
  fvMessage(2, "Forcing re-parse to include comment association", nullptr);
  return true;
}

void switchReparseAllOff() {
  if (isAda()) {
    adaProjSetReparseAll(0);
    adaProjWrite();
  } else {
    cProjSetReparseAll(0);
    cProjWrite();
  }
}

std::unique_ptr<Html> openLogPage() {
  std::string path = std::string(dirsGetRoot()) + "/genlog.html";
  auto log = std::make_unique<Html>("%s", path.c_str());
  if (log->error()) {
    fvError(1, "Error: unable to create log page \"%s\"", path.c_str());
    return nullptr;
  }
  log->html(1);
  log->head(1);
  log->title("Folivant Reports");
  log->metaCharset();
  log->head(0);
  log->body(1);
  log->pre(1);
  log->flush();
  if (log->error()) {
    fv_LogFailed(*log);
    return nullptr;
  }
  return log;
}

// Files of the run's output that are missing or not whole: said once, as an error, so that the host's
// status tells it (the site and page writers report such failures as progress lines, if at all).
void sayOutputFailures() {
  long failed = dirsFailures();
  if (failed == 0) return;
  // The reason of the first failure that had one: a full disk is said as such.
  int error = dirsFailureError();
  std::string why;
  if (error == ENOSPC || error == EDQUOT)
    why = ": the disk is full (" + std::string(strerror(error)) + ")";
  else if (error)
    why = ": " + std::string(strerror(error));
  std::string what = failed == 1 ? "a file" : std::to_string(failed) + " files";
  fvError(1, ("Error: " + what + " of the output could not be written%s").c_str(), why.c_str());
}

}  // namespace

void fvCountSteps() {
  int steps = 1;  // the database update
  if (fvRowEnabled(FV_ROW_METRICS)) steps++;
  if (fvRowEnabled(FV_ROW_SITE)) steps++;
  if (fvRowEnabled(FV_ROW_CODE_REVIEW)) {
    int all = 1;
    cProjGetFvCollectionsAll(&all);
    int selected = 0;
    if (!all) cProjGetFvCollectionsSelected(nullptr, &selected);
    steps += all ? 1 : selected;
  }
  if (fvApidocRequested() && fvRowEnabled(FV_ROW_APIDOC)) {
    const char *chm = nullptr;
    cProjGetApidocChmCreateOutput(&chm);
    steps += chm && std::string(chm) == "1" ? 2 : 1;
  }
  if (fvRowEnabled(FV_ROW_QORREPORTS)) steps++;
  if (fvRowEnabled(FV_ROW_GLOBALS_USED)) steps++;
  if (fvRowEnabled(FV_ROW_GLOBALS_REPORT)) steps++;
  fv_StepTotalSet(steps);
}

void fvDbErrorMsg(int status) {
  switch (status) {
    case QDB_OK:
    case QDB_DB_OLD_VERSION:
    case QDB_DB_UNKNOWN_VERSION: return;
    case QDB_DB_BUSY: fvError(1, "Error: database is busy", nullptr); break;
    case QDB_DB_CORRUPT: fvError(1, "Error: database is corrupt", nullptr); break;
    case QDB_DB_UNABLE_MODIFY: fvError(1, "Error: unable to modify database", nullptr); break;
    case QDB_DB_UNABLE_WRITE:
      // With the system's reason (a full disk): the updates that ended before stay in the file.
      if (qdb_ioLastError())
        fvError(1, "Error: unable to write database: %s; the database keeps what earlier updates committed",
                qdb_ioLastErrorText());
      else
        fvError(1, "Error: unable to write database", nullptr);
      break;
    case QDB_USER_ABORT:
      // Silent after a cancel or an error the analyser reported; else the update stopped on its own.
      if (!fvStopped()) fvError(1, "Error: database update stopped", nullptr);
      break;
    default: fvError(1, "Error: qdb error #%s", std::to_string(status).c_str());
  }
  fv_StopSet();
}

void UpdateDatabase(int rebuild) {
  if (fvStopped()) return;
  fvMessage(2, rebuild ? "Updating database (rebuild)" : "Updating database", nullptr);
  fvStepBegin();
  int status = 0;
  if (isAda()) {
    status = run.analysers.adaAnalyze ? run.analysers.adaAnalyze(adaAnalyzeMessage, rebuild, 0) : 0;
  } else {
    status = run.analysers.cParse ? run.analysers.cParse(cAnalyzeMessage, rebuild, nullptr) : 0;
  }
  fvDbErrorMsg(status);
  fvStepEnd();
}

int RunAnalysisReports(int (*progress)(const char *text, float fraction), const char *directory) {
  run.reportProgress = progress;
  run.hasLastReportText = false;
  run.lastReportText.clear();
  int status = 0;
  if (isAda()) {
    adaProjSetHtmlDir(directory);
    status = run.analysers.adaReport ? run.analysers.adaReport(adaReportMessage) : 0;
  } else {
    cProjSetHtmlDir(directory);
    status = run.analysers.cReport ? run.analysers.cReport(cReportMessage) : 0;
  }
  return status ? 1 : 0;
}

void GenerateAnalysisReports() {
  if (!fvStepOpen(FV_ROW_QORREPORTS)) return;
  fvStepBegin();
  RunAnalysisReports(fvReportsProgressCB, dirsGetQorreports());
  fvStepEnd();
}

void fvPublish(FvMessageFunc callback, int rebuild) {
  FvAnalysers analysers = run.analysers;
  run = RunState();
  run.analysers = analysers;
  fv_MessagesReset(callback);
  site_MessagesReset();

  if (qdbDbIsML()) {
    fvError(1, "Error: ML databases are not currently supported", nullptr);
    return;
  }
  run.language = qdbDbLanguage();
  bool supported = run.language == 1 || run.language == 2;
  if (!supported) fvError(1, "Error: unsupported database language", nullptr);

  dirsInit();
  run.startTime = int64_t(time(nullptr));
  fvCountSteps();

  // Two runs into one folder would delete each other's pages: the second is refused before it writes.
  FvOutputLock outputLock;
  long holder = 0;
  if (!outputLock.acquire(dirsGetRoot(), &holder)) {
    std::string who = holder ? " (process " + std::to_string(holder) + ")" : "";
    fvError(1, "Error: the output directory is in use by another publishing run%s", who.c_str());
    return;
  }

  std::unique_ptr<Html> log = openLogPage();
  if (!log) return;
  fv_LogSet(log.get());

  int reparseAll = supported ? readReparseAll() : 0;
  if (!rebuild) rebuild = reparseAll;
  if (supported && forceCommentCollection()) rebuild = 1;
  UpdateDatabase(rebuild);
  if (!fvStopped() && reparseAll) switchReparseAllOff();
  if (rebuild) cProjSetFvOutputDir(dirsGetRoot());

  CopyTreeviewFiles();
  GenerateMetrics();
  GenerateCr();
  GenerateApidoc();
  GenerateAnalysisReports();
  GenerateGlobalsUsed(run.startTime);
  GenerateGlobalsReport();
  GenerateSite();
  GenerateToc();

  int cleanup = 1;
  cProjGetFvCleanup(&cleanup);
  if (cleanup && !fvStopped()) {  // a run that failed keeps the pages of the last good one
    fvMessage(1, "Cleaning up output directory", nullptr);
    dirsPurgeSite(run.startTime - 1);
  }
  sayOutputFailures();
  fvMessage(1, "Finished", nullptr);
  log->pre(0);
  log->body(0);
  log->html(0);
  fv_LogSet(nullptr);
  if (log->close()) fv_LogFailed(*log);
}

int64_t fvRunStartTime() { return run.startTime; }

void fv_AnalysersSet(const FvAnalysers *analysers) { run.analysers = analysers ? *analysers : realAnalysers; }

void fv_RunReset() { run = RunState(); }
