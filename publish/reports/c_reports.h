// The C/C++ analysis reports: the table of the 17 reports, the operations
// that configure a run, and the run itself, which queries the entities of
// every report switched on and hands each list to the report's writer for
// the text and HTML outputs. The analyser's report run (qorcReport) drives it
// through the operations that creport_ServicesSupply hands to the analyser.
// Entity lists are base lists (LsList) of entity handles.
#pragma once

struct LsList;

// Report ids: the rows of the table.
enum {
  CREP_DICTIONARY = 0,
  CREP_FILE_CONTENTS = 1,
  CREP_OBJECTS = 2,
  CREP_TYPES = 3,
  CREP_FUNCTIONS = 4,
  CREP_MACROS = 5,
  CREP_INCLUDES = 6,
  CREP_INVOCATION = 7,
  CREP_COMPLEXITY = 8,
  CREP_FUNCTION_METRICS = 9,
  CREP_FILE_METRICS = 10,
  CREP_FILE_AVERAGE_METRICS = 11,
  CREP_CLASS_METRICS = 12,
  CREP_CLASS_OO_METRICS = 13,
  CREP_PROJECT_METRICS = 14,
  CREP_UNUSED_FUNCTIONS = 15,
  CREP_UNUSED_OBJECTS = 16,
  CREP_REPORTS = 17
};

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
void creportGetEntities(int id, LsList **list);  // the row's list during a run, else null
void creportGetNames(int *count, const char *const **titles);

// What the queries and writers read of the run.
struct CReportOptions {
  int commentStyle = 0, date = 0, emptyInv = 1, fullFilenames = 0;
  int hideUnresolved = 0, hideInactive = 1, initIsUse = 0;
  // Name widths, computed at the start of each run.
  int fileWidth = 0, unusedFunctionWidth = 0, unusedObjectWidth = 0;
};
const CReportOptions &creport_Options();
int creport_Stopped();                    // the stop flag
int creport_TextOn();
int creport_HtmlOn();
void creport_AddOutput(int count);        // lines or page counts written
void creport_Progress(int force, int done, int total);
