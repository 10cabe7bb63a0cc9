// What the Ada reports' queries and writers read of a run: the report ids, the options, the rows' lists,
// the stop flag and the outputs switched on, and where they tell what they wrote. The report table
// (publish/reports/ada_reports), above them, makes the run and sets the options; before it has made one,
// these answer as a run with nothing on.
#pragma once

#include <memory>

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

struct AdaReportOptions {
  int commentStyle = 0, date = 0, emptyInv = 0, fullnames = 0, fullFilenames = 0;
  int profiles = 1, redundantWithsUnneeded = 0, maxInvSubtrees = 1, maxWithSubtrees = 1;
  int xrefDetailed = 0, xrefDotRef = 0, progUnitIndex = 0;
  // Name widths, computed at the start of each run.
  int fileWidth = 0, unusedObjectWidth = 0, unusedUnitWidth = 0, unusedTypeWidth = 0, withWidth = 0, useWidth = 0;
};
const AdaReportOptions &report_Options();
AdaReportOptions &report_OptionsToSet();  // the table's setters and its run
int report_Stopped();             // the stop flag
int report_TextOn();
int report_HtmlOn();
void report_AddOutput(int count);  // lines or page counts written
void report_Progress(int force);
LsList *report_RunEntities(int id);  // the row's own list during a run, else null

ReportRun *report_Table();  // null until the report table makes it
void report_TableSet(std::unique_ptr<ReportRun> table);
