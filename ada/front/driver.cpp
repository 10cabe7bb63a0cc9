/*
 * Carries an analysis from the database update's begin to its end. The settings are first copied
 * into the preprocessor, the counters and the library modules, then the ordered file list goes
 * through duvazParse, which parses a file, closes its counters and writes its unit before it opens
 * the next. The state in "driver" links the steps: the abort hooks only set a flag there, and the
 * file loop reads it before each file. Set-up and finish must stay paired, since both choose their
 * modules by the stored preprocessor style.
 */
#include "ada/front/driver.h"

#include <strings.h>

#include <string>

#include "ada/front/analysis_stage.h"
#include "ada/front/comments.h"
#include "ada/front/counters.h"
#include "ada/front/order_run.h"
#include "ada/front/parse_state.h"
#include "ada/front/parser.h"
#include "ada/front/preprocessor.h"
#include "ada/front/preprocessor_eval.h"
#include "ada/front/preprocessor_macros.h"
#include "ada/front/prescan_counts.h"
#include "ada/front/scanner.h"
#include "ada/front/semantic_errors.h"
#include "ada/front/source_file.h"
#include "ada/library/ac_model.h"
#include "ada/library/al_store.h"
#include "ada/library/asym.h"
#include "ada/library/qdbi.h"
#include "ada/semantics/dec_metrics.h"
#include "ada/semantics/exp.h"
#include "base/mem.h"
#include "base/process.h"
#include "project/ada_settings.h"
#include "qdb/index/db.h"
#include "qdb/index/writer.h"

namespace {

struct DriverState {
  int style = 0;  // the preprocessor's
  int ada95 = 1;
  QoradaMsgFunc callback = nullptr;
  ASYMHandle library{};
  std::string currentFile;
  bool parseAborted = false;  // set by the parser-abort hook and the file hook
};
DriverState driver;

// Takes ownership of the text and frees it after reporting. Despite its name, prefix is not
// printed; it is the tag passed to memFree.
void sendText(const char *prefix, char *text) {
  if (text) qorada_MsgError(0, 0.0f, text);
  memFree(text, prefix);
}

// Reports at the scanner's current line and sets the flag. Nothing is unwound here: the file loop
// sees the flag only before it opens the next file.
void parserAbort(const char *text) {
  const std::string message = std::string("ERROR: ") + (text ? text : "");
  qorada_MsgError(int(lexLine()), 0.0f, message.c_str());
  qorada_MsgError(int(lexLine()), 0.0f, "*** PARSER ABORTING EXECUTION ***");
  driver.parseAborted = true;
}

// Serves both as the process's abort hook and as the file hook given to expInit. It names the
// current file when there is one, then clears the file module's error so that it is not taken for
// a later one.
void fileHook() {
  char *name = nullptr;
  if (fileNameCurrent(&name) == 0 && name) {
    const std::string message = std::string("FILE: ") + name;
    qorada_MsgError(int(lexLine()), 0.0f, message.c_str());
  }
  memFree(name, "fileNameCurrent");
  fileErrClear();
  driver.parseAborted = true;
}

bool stopped() { return qorada_Stopped() != 0; }

void setUp(QoradaMsgFunc callback) {
  // The callback is installed before any setting is read, so that messages sent during set-up
  // already have a receiver.
  qorada_SetCallbacks(callback, QORADA_PHASE_SETUP);
  driver.callback = callback;
  qorada_ClearRunStatus();
  qorada_ClearStop();
  adadeclInit();
  int style = 0;
  adaProjGetPreprocKind(&style);
  // Any value other than 1 or 2 becomes 0, so a stored 3 selects the same style as 0.
  driver.style = style == 1 || style == 2 ? style : 0;
  ppKindSet(driver.style);
  // Style 1 uses the C macro table and evaluator in addition to the common ones, which are set up
  // for every style.
  if (driver.style == 1) {
    macroCInit();
    evalCInit();
  }
  ppMacroInit();
  evalInit();
  int comments = 0;
  adaProjGetCommentCollect(&comments);
  qdbWriteCommentAssociation(comments != 0);
  // The flag goes back to 0 before each getter. A getter that leaves it untouched then switches
  // its option off instead of passing on the previous option's value.
  int flag = 0;
  adaProjGetCplxCountForLoops(&flag);
  cntOptCountForLoops(flag);
  flag = 0;
  adaProjGetCplxCountConditions(&flag);
  cntOptCountConditions(flag);
  flag = 0;
  adaProjGetCplxCountExcpHandlers(&flag);
  cntOptCountExcpHandlers(flag);
  flag = 0;
  adaProjGetFreeUnneededProgUnits(&flag);
  asymFreeUnneededSet(flag);
  ordFreeUnneededSet(flag);
  flag = 0;
  adaProjGetLinkParams(&flag);
  decLinkParamsSet(flag);
  const char **defines = nullptr;
  int count = 0;
  if (adaProjGetDefines(&defines, &count) == 0) {
    // Under style 1 a definition goes into both macro tables. Null entries are skipped.
    for (int i = 0; i < count; i++) {
      if (!defines[i]) continue;
      macroDefineText(defines[i], 1);
      if (driver.style == 1) macroCDefineText(defines[i], 1);
    }
  }
}

// Undoes setUp, with the callback dropped first. The style must still be the one chosen there, or
// the C modules would be left open or closed without having been opened.
void finish() {
  qorada_SetCallbacks(nullptr, QORADA_PHASE_NONE);
  adadeclTerm();
  if (driver.style == 1) {
    macroCTerm();
    evalCTerm();
  }
  macroTerm();
  evalTerm();
}

constexpr uint32_t kStandardLibraryVersion = 0x4000B;  // older databases knew no library "Standard"

int run(int rebuild, int noFiles, uint32_t version) {
  if (version < kStandardLibraryVersion) adaproj_SetStandardLibrary();
  adaProjStandardFilesUpdate();
  if (!adaProjStandardFilesExist()) {
    if (!adaProjStandardDirIsDefault()) qorada_MsgBadStandardLib();
    if (!stopped()) {
      const char *directory = nullptr;
      adaProjGetStandardDirectory(&directory);
      if (directory) {
        // The string is copied because the pointer comes from the settings, which the replacement
        // works on.
        const std::string kept = directory;
        adaProjStandardFilesReplace(kept.c_str());
      }
    }
  }
  LsList *files = nullptr;
  // The list is built while the set-up phase is still in force; the phase changes to analysis only
  // if no stop came during the ordering.
  qorada_GetFileList(noFiles, rebuild, &files);
  if (!stopped()) {
    qorada_SetCallbacks(driver.callback, QORADA_PHASE_ANALYSIS);
    // A writer status is returned at once and takes precedence over a stop. Otherwise a stop gives
    // 32, and failing that the run's own status counts.
    const int status = duvazParse(files);
    if (status != 0) {
      lsDestroy(files);
      return status;
    }
  }
  lsDestroy(files);
  return stopped() ? 32 : qorada_RunStatus();
}

// The process's abort hook is the file hook while files are parsed, and the previous one after.
struct AbortHookScope {
  SysHook previous = nullptr;
  // A separate flag is needed because the previous hook may itself be null and must then be
  // restored as null.
  bool set = false;
  void take() {
    previous = sysAbortHookSet(fileHook);
    set = true;
  }
  ~AbortHookScope() {
    if (set) sysAbortHookSet(previous);
  }
};

// The modules' finish; a module's failure is reported and ends it. completed: the files were
// parsed to the end of the list (else the writer failed and no success is reported).
void parseFinish(ALDatabase *store, bool completed) {
  cmmtFinish();
  cntFinish();
  lexFileStackDestroy();
  yaccFinish();
  if (asymClose() != 0) {
    duvaz_MsgAbort(8);
    return;
  }
  if (asym_Finish() != 0) {
    duvaz_MsgAbort(8);
    return;
  }
  if (alDBClose(store) != 0) {
    duvaz_MsgAbort(2);
    return;
  }
  exp_Finish();
  // Success is reported only after the symbols and the store have closed without error, though the
  // file module can still fail below.
  if (completed) qorada_MsgInfo(0, 0.0f, "Parsing completed successfully.");
  ac_Finish();
  if (fileFinish() != 0) {
    duvaz_MsgAbort(4);
    return;
  }
  memStatsPrint();
}

}  // namespace

// The finished record of a unit, as the 29 counter words the declaration keeps.
void qorada_CounterEnd(const CntRecord *record) {
  const CntRecord &r = *record;
  // The order is positional. After three zero words ownLines is word 3 and cyclomatic is word 21,
  // so a field added or moved here shifts the words that readers of the metrics expect.
  const int32_t words[DEC_CNT_WORDS] = {
      0, 0, 0,
      r.ownLines, r.ownCommentLines, r.ownBlankLines, r.ownCodeLines, r.ownDeclCodeLines, r.ownExeCodeLines,
      r.ownDeclItems, r.ownExeStatements, r.ownDeclStatements,
      r.lines, r.commentLines, r.blankLines, r.codeLines, r.declCodeLines, r.exeCodeLines,
      r.declItems, r.exeStatements, r.declStatements,
      r.cyclomatic, r.modifiedCyclomatic, r.strictCyclomatic, r.nesting, r.maxNesting,
      r.executable, r.pending, r.merge};
  decCntMetricsStore(r.unit, words);
}

int qoradaAnalyze(QoradaMsgFunc callback, int rebuild, int noFiles) {
  // A failed begin returns before anything is set up, so there is nothing to finish.
  const int begun = qdbDbUpdateBegin();
  if (begun != 0) return begun;
  // Read before the purge, which brings an old database to the current format.
  const uint32_t version = qdbDbVersion();
  adaProjSourcesPurge();
  setUp(callback);
  // The result is only kept here. Finish, the settings' write and the end of the update follow
  // whatever it is, so that a failed or stopped run also closes its update.
  const int result = run(rebuild, noFiles, version);
  finish();
  // The stored lists and the predefined library's sources outlive the process; a failed write
  // leaves the result as it is.
  {
    const AdaStageScope stage(ADA_STAGE_WRITER);
    adaProjWrite();
    qdbDbUpdateEnd();
  }
  return result;
}

void qorada_CBFreeFileList(void *record) {
  auto *file = static_cast<QoradaFileRec *>(record);
  if (!file) return;
  memFree(file->name, "qorada_GetFileList");
  memFree(file, "qorada_GetFileList");
}

void qorada_GetFileList(int noFiles, int rebuild, LsList **list) {
  *list = lsCBNew(qorada_CBFreeFileList);
  if (noFiles) return;
  const char *const *names = nullptr;
  int count = 0;
  {
    const AdaStageScope stage(ADA_STAGE_ORDERING);
    if (rebuild) ordOrderRebuild(&names, nullptr, &count);
    else ordOrderUpdate(&names, nullptr, &count, 1);
  }
  for (int i = 0; i < count; i++) {
    auto *file = static_cast<QoradaFileRec *>(memAllocZero(sizeof(QoradaFileRec), "qorada_GetFileList"));
    // The record owns a copy of the name, which qorada_CBFreeFileList frees under the same tag.
    file->name = memString(names[i], "qorada_GetFileList");
    const char *library = nullptr;
    adaProjGetFileLibrary(names[i], &library);
    // Case does not matter, so "Standard" gives 1. A file without a library gives 0.
    file->standard = library && strcasecmp(library, "standard") == 0 ? 1 : 0;
    file->flag = 1;
    lsAdd(*list, LS_LAST, file);
  }
}

void duvaz_MsgAbort(long module) {
  const std::string first = "Abnormal parser termination in duvaz: error status " + std::to_string(module);
  qorada_MsgError(0, 0.0f, first.c_str());
  // The module's print function fills in this pointer and sendText frees the result. Other module
  // numbers get the first line only.
  char *text = nullptr;
  switch (module) {
    case 4:
      fileErrPrint("ERROR: ", &text);
      sendText("fileErrPrint", text);
      break;
    case 7:
      expErrPrint("ERROR: ", &text);
      sendText("expErrPrint", text);
      break;
    case 8:
      asymErrPrint("ERROR: ", &text);
      sendText("asymErrPrint", text);
      break;
    default: break;
  }
}

// A failed module start is reported as a message and still returns 0. A non-zero result comes only
// from the writer.
int duvazParse(LsList *files) {
  driver.parseAborted = false;
  acInit();
  alInit();
  if (asymInit() != 0) {
    duvaz_MsgAbort(8);
    return 0;
  }
  asymMsgCallbackSet(driver.callback);
  if (fileInit() != 0) {
    duvaz_MsgAbort(4);
    return 0;
  }
  cmmtInit();
  cntInit(qorada_CounterEnd);
  ALDatabase *store = nullptr;
  alDBOpen("", 1, &store);
  qdbi_LanguageSet();
  qdbi_SetALDB(store);
  int32_t info[2] = {0, 0};
  alDBInfo(store, info);
  if (info[0] != 0) yaccParamCountOff(1);
  expInit(store, parserAbort, fileHook);
  expLibraryCreate(store, "application");
  asymOpenAllLibs(store, "application");
  driver.ada95 = qdbi_IsAda95() == 1 ? 1 : 0;
  lexInit(driver.ada95);
  yaccInit();
  // Fetched once, after the library has been created; the files below are opened in it.
  expCurrentLibrary(&driver.library);
  // Declared after the module starts that can fail, so their returns leave the process's hook
  // alone. From here on the previous hook comes back on whichever return is taken.
  AbortHookScope hook;
  hook.take();

  const int n = files ? int(lsCount(files)) : 0;
  int k = 0;
  int status = 0;
  for (LsElement *e = files ? files->first : nullptr; e; e = e->next) {
    if (driver.parseAborted || qorada_ParseAborted()) break;
    const auto *file = static_cast<const QoradaFileRec *>(e->datum);
    k++;
    driver.currentFile = file->name;
    if (fileOpen(driver.library, file->name, nullptr) != 0) {
      // The error is read before it is cleared. A file that can't be opened or is listed twice is
      // reported and skipped, while other errors end the parsing.
      const int error = fileErrGet();
      fileErrClear();
      if (error == FILE_ERR_OPEN || error == FILE_ERR_TWICE) {
        const std::string text = (error == FILE_ERR_OPEN ? "Can't open source file " : "File ") +
                                 driver.currentFile +
                                 (error == FILE_ERR_OPEN ? "" : " listed more than once in source list");
        qorada_MsgError(0, 0.0f, text.c_str());
        continue;
      }
      duvaz_MsgAbort(4);
      return 0;
    }
    // Parsing fills the second half of the progress range. With four files the first starts at 0.5
    // and the third at 0.5 + 0.5 * 2 / 4 = 0.75. Skipped files count in k too.
    const float fraction = 0.5f + 0.5f * float(k - 1) / float(n);
    yaccReset();
    if (file->standard) qorada_MsgParseStandard(file->name, 0, fraction);
    else qorada_MsgParse(file->name, 0, fraction);
    {
      const AdaStageScope stage(ADA_STAGE_PARSER);
      yyparse();
    }
    ASYMHandle unit{};
    fileCurrentUnit(&unit);
    if (!asymHandleIsNull(unit)) {
      // The counters end before the write, so that the file's metrics are stored with its unit,
      // and before fileClose, while the scanner's line is still that of this file.
      cnt_EndFile(unit, lexLine());
      expFileEnd(unit);
      {
        const AdaStageScope stage(ADA_STAGE_WRITER);
        status = qdbiWriteUnit(unit.declaration, file->flag, acEntityList());
      }
      if (status != 0) {
        fileClose();
        break;
      }
      // The unit's declarations are released only after they have been written.
      decReset();
      acUnitCleanup(unit.declaration);
    }
    fileClose();
  }
  driver.currentFile.clear();
  if (status != 0) {
    // The modules are finished all the same, so that the next run starts clean.
    parseFinish(store, false);
    return status;
  }
  qorada_MsgParse(nullptr, 0, 1.0f);
  qorada_MsgParse(nullptr, 0, -1.0f);
  parseFinish(store, true);
  return 0;
}

int qorada_IsAda95() { return driver.ada95; }

void qorada_CurrentDecl(AcDeclEntity **out) {
  ASYMHandle context{};
  yaccContextGet(&context);
  if (out) *out = context.declaration;
}

void qorada_SemErrorsOn() { yaccSemErrorsOn(); }
