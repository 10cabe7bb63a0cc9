// The file queue keeps one record per file name, compared byte-exact (a.c and
// A.c are two files). The work list is made once, when the loop starts: the
// non-headers, then the headers, each group in name order without letter case
// (ties in byte order). A header that an earlier file includes is analysed
// inside that file and skipped at its own turn.
#include "analyse_c/file_queue.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "analyse_c/analysis_stage.h"
#include "analyse_c/asm/assembler.h"
#include "analyse_c/asm/message.h"
#include "analyse_c/asm/record.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/file_language.h"
#include "analyse_c/host_messages.h"
#include "analyse_c/include_search.h"
#include "analyse_c/parse/front_end.h"
#include "analyse_c/pp/macro.h"
#include "analyse_c/pp/preprocessor.h"
#include "analyse_c/queue_services.h"
#include "base/mem.h"
#include "base/str.h"
#include "project/c_settings.h"
#include "qdb/store/status.h"

namespace {

struct FreeRecord {
  void operator()(PpAnalyzeFile *file) const { pp_analyzeFree(file); }
};

struct Queue {
  std::map<std::string, std::unique_ptr<PpAnalyzeFile, FreeRecord>> files;
  int done = 0;
  int toDo = 0;
};

std::unique_ptr<Queue> queue;
int stopFlag = 0;
int unitStopped = 0;  // the unit in hand reached a limit: it ends early, the run goes on
Assembler *runAssembler = nullptr;

bool workOrder(const PpAnalyzeFile *a, const PpAnalyzeFile *b) {
  if (a->header != b->header) return a->header < b->header;
  int noCase = strICmp(a->name, b->name);
  return noCase ? noCase < 0 : strCmp(a->name, b->name) < 0;
}

void closeOpenFiles() {
  while (pp_currentFileName()) pp_fileDestroy();
}

}  // namespace

PpAnalyzeFile *pp_analyzeAlloc(const char *fileName, int language) {
  auto *file = new PpAnalyzeFile{memString(fileName, "pp_analyzeFile"), language, qorcFileIsHeader(fileName), 0, {}};
  return file;
}

void pp_analyzeFree(PpAnalyzeFile *file) {
  if (!file) return;
  memFree(file->name, "pp_analyzeFile");
  delete file;
}

void pp_analyzeInit() {
  // The readers below the queue reach it through this table from now on.
  static const QorcQueueServices services = {pp_analyzeStopped, pp_analyzeFraction, pp_analyzeIncludeOpen,
                                             pp_analyzeDependencyAdd, pp_analyzeAsmAddPath};
  qorcQueueServicesSet(services);
  queue = std::make_unique<Queue>();
  stopFlag = 0;
  unitStopped = 0;
  macroEngineUnitBegin();  // a stop of an earlier run reaches no further
}

void pp_analyzeReset() {
  if (queue) {
    // Only files analysed in this run replace their lists: a file queued but
    // not reached keeps the dependencies that mark it when a header changes.
    for (auto &[name, file] : queue->files) {
      if (!file->analysed) continue;
      std::vector<const char *> names;
      for (const std::string &d : file->dependencies) names.push_back(d.c_str());
      names.push_back(nullptr);
      cProjSetParseDepends(file->name, names.data(), int(names.size()) - 1);
    }
    queue.reset();
  }
  ppReset();
  stopFlag = 0;
}

void pp_analyzeAdd(const char *fileName, int language) {
  if (!queue || !fileName || queue->files.count(fileName)) return;
  queue->files.emplace(fileName, pp_analyzeAlloc(fileName, language));
}

PpAnalyzeFile *pp_analyzeFind(const char *fileName) {
  if (!queue || !fileName) return nullptr;
  auto found = queue->files.find(fileName);
  return found == queue->files.end() ? nullptr : found->second.get();
}

void pp_analyzeCancel() { stopFlag = 1; }

void pp_analyzeStopUnit(const char *why) {
  if (unitStopped || stopFlag) return;
  unitStopped = 1;
  const char *file = nullptr;
  int line = 0;
  pp_currentPosition(&file, &line);
  qorcMsgUnitStopped(file, line, why);
}

int pp_analyzeStopped() {
  if (!unitStopped && !stopFlag) {
    if (const char *why = macroEngineStopped()) pp_analyzeStopUnit(why);
  }
  return stopFlag || unitStopped;
}
void pp_analyzeSetAssembler(Assembler *assembler) { runAssembler = assembler; }

float pp_analyzeFraction() {
  if (!queue || queue->toDo <= 0) return 1.0f;
  return float(queue->done) / float(queue->toDo);
}

int pp_analyzeAsm(const char *fileName) {
  if (!runAssembler || !fileName) return QDB_OK;
  PP_AsmMessage message;
  return runAssembler->Analyse(File{fileName, 8}, &message, asmRecordSink());
}

void pp_analyzeAsmAddPath(const char *directory) {
  if (runAssembler && directory) runAssembler->AddPath(directory);
}

int pp_analyzeOpen(PpAnalyzeFile *file) {
  StageScope stage(STAGE_PREPROCESSOR);
  closeOpenFiles();
  unitStopped = 0;
  macroEngineUnitBegin();
  if (pp_fileOpen(file->name, file->language, nullptr, 0) != 0) return QDB_OK;  // reported by the reader
  pp_fileAutoIncludesAdd();
  parsFile();
  // A unit stopped on a limit keeps what was read before it, so that it counts as analysed and a later
  // run takes it again only when it changes; its open includes end as at their ends.
  if (unitStopped && !stopFlag) {
    declIncludesCut();
    unitStopped = 0;
    macroEngineUnitBegin();
    closeOpenFiles();
  }
  int status = declCodeFileEnd();
  macroFileEnd();
  inclFilePathsFree();
  sReset();
  pp_onceFree();
  return status;
}

int pp_analyzeFiles() {
  if (!queue) return QDB_OK;
  std::vector<PpAnalyzeFile *> work;
  for (auto &[name, file] : queue->files) work.push_back(file.get());
  std::stable_sort(work.begin(), work.end(), workOrder);
  queue->done = 0;
  queue->toDo = int(work.size());
  int status = QDB_OK;
  for (size_t next = 0; !stopFlag && status == QDB_OK && next < work.size(); next++) {
    PpAnalyzeFile *file = work[next];
    if (file->analysed) continue;
    queue->done++;
    file->analysed = 1;
    if (runAssembler && file->language == QORC_LANG_ASM)
      status = pp_analyzeAsm(file->name);
    else
      status = pp_analyzeOpen(file);
  }
  qorcMsgParseLine(nullptr, 0, pp_analyzeFraction());
  qorcMsgAnalyzeFile(nullptr, 0, 1.0f);
  qorcMsgAnalyzeFile(nullptr, 0, -1.0f);
  if (stopFlag) {
    closeOpenFiles();
    return QDB_USER_ABORT;
  }
  return status;
}

void pp_analyzeIncludeOpen(const char *fileName, int system, int includingLanguage, int addFound, int addFoundSystem,
                           int *record, int *newlyAnalysed) {
  *record = 0;
  *newlyAnalysed = 0;
  if (!queue) return;
  if (PpAnalyzeFile *file = pp_analyzeFind(fileName)) {
    if (!file->analysed) {
      file->analysed = 1;
      file->header = 1;
      queue->done++;
      *record = *newlyAnalysed = 1;
    } else if (!file->header) {
      file->header = 1;  // a main file of the run, included for the first time
      *record = 1;
    }
    return;
  }
  if (!addFound || (system && !addFoundSystem)) return;
  qorcAddFoundFile(fileName);
  PpAnalyzeFile *added = pp_analyzeAlloc(fileName, includingLanguage);
  added->header = 1;
  added->analysed = 1;
  queue->files.emplace(fileName, added);
  queue->done++;
  queue->toDo++;
  *record = *newlyAnalysed = 1;
}

// Kept beside the queue rather than in the driver, so that reading files needs
// nothing of the run's set-up.
void qorcAddFoundFile(const char *fileName) {
  if (!fileName) return;
  inclProjectAddFile(fileName);
  cProjSourceAdd(fileName);
  cProjWrite();
}

void pp_analyzeDependencyAdd(const char *readingFile, const char *fileName) {
  PpAnalyzeFile *file = pp_analyzeFind(readingFile);
  if (file && fileName) file->dependencies.insert(fileName);
}
