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

#include "analyse_c/file_language.h"
#include "analyse_c/host_messages.h"
#include "analyse_c/include_search.h"
#include "analyse_c/pp/macro_engine.h"
#include "analyse_c/queue_services.h"
#include "analyse_c/run_parts.h"
#include "base/mem.h"
#include "base/str.h"
#include "project/c_settings.h"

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

bool workOrder(const PpAnalyzeFile *a, const PpAnalyzeFile *b) {
  if (a->header != b->header) return a->header < b->header;
  int noCase = strICmp(a->name, b->name);
  return noCase ? noCase < 0 : strCmp(a->name, b->name) < 0;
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
                                             pp_analyzeDependencyAdd};
  qorcQueueServicesSet(services);
  queue = std::make_unique<Queue>();
  stopFlag = 0;
  unitStopped = 0;
  macroEngineUnitBegin();  // a stop of an earlier run reaches no further
  qorcQueueMayStop = 0;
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
  qorcParts.ppReset();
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

void pp_analyzeCancel() {
  stopFlag = 1;
  qorcQueueMayStop = 1;
}
int pp_analyzeCancelled() { return stopFlag; }

void pp_analyzeUnitBegin() {
  unitStopped = 0;
  macroEngineUnitBegin();
  qorcQueueMayStop = stopFlag;
}

int pp_analyzeUnitStopped() { return unitStopped && !stopFlag; }

int pp_analyzeWork(std::vector<PpAnalyzeFile *> *work) {
  work->clear();
  if (!queue) return 0;
  for (auto &[name, file] : queue->files) work->push_back(file.get());
  std::stable_sort(work->begin(), work->end(), workOrder);
  queue->done = 0;
  queue->toDo = int(work->size());
  return 1;
}

void pp_analyzeTaken(PpAnalyzeFile *file) {
  if (queue) queue->done++;
  file->analysed = 1;
}

void pp_analyzeStopUnit(const char *why) {
  if (unitStopped || stopFlag) return;
  unitStopped = 1;
  qorcQueueMayStop = 1;
  const char *file = nullptr;
  int line = 0;
  qorcParts.pp_currentPosition(&file, &line);
  qorcMsgUnitStopped(file, line, why);
}

int pp_analyzeStopped() {
  if (!unitStopped && !stopFlag) {
    if (const char *why = macroEngineStopped()) pp_analyzeStopUnit(why);
  }
  return stopFlag || unitStopped;
}

float pp_analyzeFraction() {
  if (!queue || queue->toDo <= 0) return 1.0f;
  return float(queue->done) / float(queue->toDo);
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
