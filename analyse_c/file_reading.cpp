// A unit stopped on a limit ends early and the run goes on with the next
// file; a cancelled run closes what is open and ends.
#include "analyse_c/file_reading.h"

#include <vector>

#include "analyse_c/analysis_stage.h"
#include "analyse_c/asm/assembler.h"
#include "analyse_c/asm/message.h"
#include "analyse_c/asm/record.h"
#include "analyse_c/file_language.h"
#include "analyse_c/file_queue.h"
#include "analyse_c/host_messages.h"
#include "analyse_c/include_search.h"
#include "analyse_c/run_parts.h"
#include "project/c_settings.h"
#include "qdb/store/status.h"

namespace {

Assembler *runAssembler = nullptr;

void closeOpenFiles() {
  while (qorcParts.pp_currentFileName()) qorcParts.pp_fileDestroy();
}

}  // namespace

void pp_analyzeSetAssembler(Assembler *assembler) { runAssembler = assembler; }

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
  pp_analyzeUnitBegin();
  if (qorcParts.pp_fileOpen(file->name, file->language, nullptr, 0) != 0) return QDB_OK;  // reported by the reader
  qorcParts.pp_fileAutoIncludesAdd();
  qorcParts.parsFile();
  // A unit stopped on a limit keeps what was read before it, so that it counts as analysed and a later
  // run takes it again only when it changes; its open includes end as at their ends.
  if (pp_analyzeUnitStopped()) {
    qorcParts.declIncludesCut();
    pp_analyzeUnitBegin();
    closeOpenFiles();
  }
  int status = qorcParts.declCodeFileEnd();
  qorcParts.macroFileEnd();
  inclFilePathsFree();
  qorcParts.sReset();
  qorcParts.pp_onceFree();
  return status;
}

int pp_analyzeFiles() {
  std::vector<PpAnalyzeFile *> work;
  if (!pp_analyzeWork(&work)) return QDB_OK;
  int status = QDB_OK;
  for (size_t next = 0; !pp_analyzeCancelled() && status == QDB_OK && next < work.size(); next++) {
    PpAnalyzeFile *file = work[next];
    if (file->analysed) continue;
    pp_analyzeTaken(file);
    if (runAssembler && file->language == QORC_LANG_ASM)
      status = pp_analyzeAsm(file->name);
    else
      status = pp_analyzeOpen(file);
  }
  qorcMsgParseLine(nullptr, 0, pp_analyzeFraction());
  qorcMsgAnalyzeFile(nullptr, 0, 1.0f);
  qorcMsgAnalyzeFile(nullptr, 0, -1.0f);
  if (pp_analyzeCancelled()) {
    closeOpenFiles();
    return QDB_USER_ABORT;
  }
  return status;
}

void qorcIncludeAddDir(const char *directory) {
  if (!directory || !*directory) return;
  cProjIncludeAdd(directory, nullptr);
  cProjWrite();
  inclAddProjectPath(directory);
  pp_analyzeAsmAddPath(directory);
}
