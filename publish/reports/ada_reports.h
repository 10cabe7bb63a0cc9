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

struct LsList;
class ReportRun;

// Report ids: the rows of the table.
enum {
  REP_DICTIONARY = 0,
  REP_PROGRAM_UNITS = 1,
  REP_OBJECTS = 2,
  REP_TYPES = 3,
  REP_DECLARATION_TREE = 4,
  REP_INVOCATION_TREE = 5,
  REP_SIMPLE_INVOCATION_TREE = 6,
  REP_WITH_TREE = 7,
  REP_SIMPLE_WITH_TREE = 8,
  REP_INTERRUPTS = 9,  // no report behind it
  REP_INSTANCES = 10,
  REP_EXCEPTIONS = 11,
  REP_RENAMES = 12,
  REP_COMPLEXITY = 13,
  REP_PROJECT_METRICS = 14,
  REP_UNIT_METRICS = 15,
  REP_FILE_METRICS = 16,
  REP_MARK_REFERENCES = 17,  // no report behind it; starts off
  REP_UNUSED_OBJECTS = 18,
  REP_UNUSED_TYPES = 19,
  REP_UNUSED_UNITS = 20,
  REP_WITHS_NOT_NEEDED = 21,
  REP_USES_NOT_NEEDED = 22,
  REP_REPORTS = 23,
  REP_PROGRAM_UNIT_INDEX = 23  // text only, written beside the separate files; no row
};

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
// The row's list during a run, else null; rows 18 to 22 give the files their entries lie in.
void reportGetEntities(int id, LsList **list);
void reportGetNames(int *count, const char *const **titles);

// What the queries and writers read of the run.
struct AdaReportOptions {
  int commentStyle = 0, date = 0, emptyInv = 0, fullnames = 0, fullFilenames = 0;
  int profiles = 1, redundantWithsUnneeded = 0, maxInvSubtrees = 1, maxWithSubtrees = 1;
  int xrefDetailed = 0, xrefDotRef = 0, progUnitIndex = 0;
  // Name widths, computed at the start of each run.
  int fileWidth = 0, unusedObjectWidth = 0, unusedUnitWidth = 0, unusedTypeWidth = 0, withWidth = 0, useWidth = 0;
};
const AdaReportOptions &report_Options();
ReportRun &report_Run();          // the table and the outputs of the next or current run
int report_Stopped();             // the stop flag
int report_TextOn();
int report_HtmlOn();
void report_AddOutput(int count);  // lines or page counts written
void report_Progress(int force);
