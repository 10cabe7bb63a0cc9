// The Ada reports as plain text: one writer over the shared text pages
// (publish/reports/report_text.h) with the Ada reports' files, titles and row
// layouts. Reports are addressed by their row in the report table
// (publish/reports/ada_report_state.h) and the program unit index by its own id.
// Every row operation returns the lines it wrote; texts may be null (empty).
#pragma once

// One file (path), or one file per report (directory and prefix); 1 when the file cannot be created.
int reporttextBegin(const char *path, const char *directory, const char *prefix, int date);
int reporttextEnd();  // the close result of the open file
// Opens report id (its own file in separate mode) and writes its page header: the header's lines, or -1
// when the report's file cannot be created, which code 18 has told with the path.
int reporttext_Open(int report);
int reporttextClose();
int reporttextTreeClose(int level);  // a tree's part ends; level 0 closes the report's file
unsigned long reporttext_PageNumber();
const char *reporttext_Suffix(int report);  // "dic" ...; null for a row without report
const char *reporttext_Title(int report);   // "Data Dictionary Summary Report" ...

int reporttextDD(const char *name, const char *kind, const char *comment, const char *file, const char *line);
int reporttextEntity(const char *name, const char *kind, const char *type);  // a cross reference's heading
int reporttextRef(const char *kind, const char *file, const char *line, int fill, const char *entity);
int reporttextEntityEnd();
// Trees: depth 0 begins with an empty line, depth n with n times "| ".
int reporttextDeclNode(int depth, const char *name, const char *profile, const char *kind, const char *part);
int reporttextInvNode(int depth, const char *name, const char *profile, int recursive, int instance, int repeated,
                      unsigned long page);
int reporttextSimpleInvNode(int depth, const char *name, const char *profile);
int reporttextWithNode(int depth, const char *name, int recursive, int repeated, unsigned long page);
int reporttextSimpleWithNode(int depth, const char *name);
// File-grouped reports: a file, its entries, its end.
int reporttextGroup(const char *name);
int reporttextUnused(const char *name, int fill, const char *line);
int reporttextGroupEnd();
// Withs and uses not needed: a unit (nested 0) or a clause (nested 1) with its line and note.
int reporttextNotNeeded(int nested, const char *name, int fill, const char *line, const char *note);
int reporttextNotNeededDetail(const char *text);
int reporttextProgramUnitIndex(const char *name, const char *kind, const char *profile, const char *file,
                               const char *line);

// Metric blocks; the values in the order the reports hand them over.
// cyclomatic, modified, strict, essential, nesting, paths; kind null unless detailed.
int reporttextComplexity(const char *name, const char *profile, const char *kind, const unsigned long values[6]);
// lines, comment, blank, code, code exe, code decl, stmt exe, stmt decl.
int reporttextUnitMetrics(const char *name, const char *profile, const char *kind, const unsigned long values[8],
                          double ratio);
int reporttextFileMetrics(const char *name, const unsigned long values[8], double ratio);
// files, library units, lines, blank, code, comment, decl stmt, exe stmt.
int reporttextProjectMetrics(const unsigned long values[8], double ratio);
