// The per-file rows' lists of the Ada reports, between the queries that make them and the writers.
#include "publish/reports/ada_report_files.h"

#include "base/list.h"
#include "publish/reports/ada_report_queries.h"
#include "publish/reports/ada_report_state.h"

namespace {
constexpr int kFirstFileRow = REP_UNUSED_OBJECTS;  // rows 18 to 22 show their files
constexpr int kFileRows = REP_REPORTS - kFirstFileRow;
LsList *fileLists[kFileRows] = {};  // the per-file rows' files, made on first request
}  // namespace

void reportGetEntities(int id, LsList **list) {
  if (!list) return;
  LsList *entities = report_RunEntities(id);
  *list = entities;
  if (!entities || id < kFirstFileRow || id >= REP_REPORTS) return;
  LsList *&files = fileLists[id - kFirstFileRow];
  if (!files) {
    if (id == REP_WITHS_NOT_NEEDED)
      files = report_FilesOfWiths(entities);
    else if (id == REP_USES_NOT_NEEDED)
      files = report_FilesOfUses(entities);
    else
      files = report_FilesOfDeclarations(entities);
  }
  *list = files;
}

void report_FileListsReset() {
  for (LsList *&files : fileLists) {
    lsDestroy(files);
    files = nullptr;
  }
}
