// Ada analysis driver: one analysis run of the open Ada database. It begins
// the update, reads the project's Ada options, brings the predefined library's
// sources up to date, orders the files, parses each one and writes its
// compilation through the Ada library, then ends the update.
#pragma once

#include <cstdint>

#include "ada/front/host_messages.h"
#include "ada/library/ac_types.h"
#include "base/list.h"

// rebuild: every source file; noFiles: everything but parsing. 0 or a database status (32 stopped).
int qoradaAnalyze(QoradaMsgFunc callback, int rebuild, int noFiles);

// One file to analyse.
struct QoradaFileRec {
  char *name;
  int32_t standard;  // 1 when the file is of library "standard"
  int32_t flag;      // handed to the writer
};
void qorada_CBFreeFileList(void *record);
// The files in analysis order (empty with noFiles); a new list the caller destroys.
void qorada_GetFileList(int noFiles, int rebuild, LsList **list);
// Parses the listed files and writes their compilations: 0, or the writer's failing status.
int duvazParse(LsList *files);
// "Abnormal parser termination in duvaz: error status <module>", then for the file (4), semantic
// (7) and symbol (8) modules "ERROR: " and that module's text.
void duvaz_MsgAbort(long module);

int qorada_IsAda95();
// The counters' end hook of a run: a finished record's counts become its unit's metrics.
struct CntRecord;
void qorada_CounterEnd(const CntRecord *record);
void qorada_CurrentDecl(AcDeclEntity **out);  // the declaration of the parser's current context
void qorada_SemErrorsOn();
