// The Ada analysis reports: the table of the 23 reports, the operations that
// configure a run, the run itself, which queries the entities of every
// report switched on and hands each list to the report's writer for the text
// and HTML outputs, and the publisher's report step (qoradaReport), which
// configures a run from the project's settings. Progress and file errors go
// to the host through the Ada message callback (codes 16, 17 and 18) that
// qoradaReport registers in the reports' phase. Entity lists are base lists
// (LsList) of entity handles.
#pragma once

#include "ada/front/host_messages.h"
#include "publish/reports/ada_report_files.h"  // reportGetEntities
#include "publish/reports/ada_report_state.h"  // the report ids, the options

struct LsList;
class ReportRun;

// Runs the reports selected in the project into its HTML and text outputs; 0, or 32 when cancelled.
int qoradaReport(QoradaMsgFunc callback);
// The selection, outputs and options of the next run, as qoradaReport takes them from the project.
void report_ConfigureFromProject();

void report_Init();      // builds the table: every row on but row 17, no lists
void report_InitOnce();  // report_Init on the first call only

int reportGenerate();  // 0, or 1 when the text output cannot be created (code 18 told); also 0 after a stop
void reportCancel();   // the stop flag; qorada_Abort calls it in the reports' phase
void reportSelect(int count, const char *const *titles);  // every row off, then these (exact titles) on
void reportEnable(const char *title);
void reportSetHtml(const char *directory, int pageMode, int splitSize);  // HTML on exactly with a directory
void reportSetSeparate(const char *directory, const char *prefix);  // a directory: text on, single file dropped
void reportSetText(const char *file);  // a file: text on, separate files dropped
void reportSetCommentStyle(int style);
void reportSetDate(int flag);
void reportSetEmptyInv(int flag);
void reportSetFullnames(int flag);
void reportSetFullFilenames(int flag);
void reportSetProfiles(int mode);  // 0 never, 1 always, 2 only for overloaded subprograms
void reportSetRedundantWithsUnneeded(int flag);
void reportSetMaxInvSubtrees(int limit);  // expansions of one subtree; 0 or less: every occurrence
void reportSetMaxWithSubtrees(int limit);
void reportSetXrefDetailed(int flag);
void reportSetXrefDotRef(int flag);
void reportSetProgUnitIndex(int flag);
void reportGetNames(int *count, const char *const **titles);
ReportRun &report_Run();  // the table and the outputs of the next or current run (made when none)
