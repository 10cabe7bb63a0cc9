// What the C/C++ reports' queries and writers read of a run: the report ids, the options, the rows'
// lists, the stop flag and the outputs switched on, and where they tell what they wrote. The report
// table (publish/reports/c_reports), above them, makes the run and sets the options; before it has made
// one, these answer as a run with nothing on.
#pragma once

#include <memory>

struct LsList;
class ReportRun;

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

struct CReportOptions {
  int commentStyle = 0, date = 0, emptyInv = 1, fullFilenames = 0;
  int hideUnresolved = 0, hideInactive = 1, initIsUse = 0;
  // Name widths, computed at the start of each run.
  int fileWidth = 0, unusedFunctionWidth = 0, unusedObjectWidth = 0;
};
const CReportOptions &creport_Options();
CReportOptions &creport_OptionsToSet();  // the table's setters and its run
int creport_Stopped();                    // the stop flag
int creport_TextOn();
int creport_HtmlOn();
void creport_AddOutput(int count);        // lines or page counts written
void creport_Progress(int force, int done, int total);
void creportGetEntities(int id, LsList **list);  // the row's list during a run, else null

ReportRun *creport_Table();                          // null until the report table makes it
void creport_TableSet(std::unique_ptr<ReportRun> table);
