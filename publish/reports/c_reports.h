// The C/C++ analysis reports: the table of the 17 reports, the operations
// that configure a run, and the run itself, which queries the entities of
// every report switched on and hands each list to the report's writer for
// the text and HTML outputs. The analyser's report run (qorcReport) drives it
// through the operations that creport_ServicesSupply hands to the analyser.
// Entity lists are base lists (LsList) of entity handles.
#pragma once

#include "publish/reports/c_report_state.h"  // the report ids, the options, the rows' lists

struct LsList;

void creport_Init();      // builds the table: every row on, no lists
void creport_InitOnce();  // creport_Init on the first call only
void creport_ServicesSupply();  // hands the reports to the analyser's report run

int creportGenerate();  // 0, 29 (an output cannot be created), 31 (a report failed) or 32 (cancelled)
void creportCancel();
void creportSelect(int count, const char *const *titles);  // every row off, then these (exact titles) on
void creportEnable(const char *title);
void creportSetHtml(const char *directory, int pageMode, int splitSize);  // HTML on exactly with a directory
void creportSetSeparate(const char *directory, const char *prefix);  // a directory: text on, single file dropped
void creportSetText(const char *file);  // a file: text on, separate files dropped
void creportSetCommentStyle(int style);
void creportSetDate(int flag);
void creportSetEmptyInv(int flag);
void creportSetFullFilenames(int flag);
void creportSetHideUnresolved(int flag);
void creportSetHideInactive(int flag);
void creportSetInitIsUse(int flag);
void creportGetNames(int *count, const char *const **titles);
