// The C/C++ reports as plain text: one writer over the shared text pages
// (publish/reports/report_text.h) with the C/C++ reports' files, titles and
// row layouts. Reports are addressed by their row in the report table
// (publish/reports/c_report_state.h). Every row operation returns the lines it wrote.
#pragma once

// One file (path), or one file per report (directory, also empty, and prefix); 1 when the file cannot be created.
int creporttextBegin(const char *path, const char *directory, const char *prefix, int date);
int creporttextEnd();  // the close result of the open file
// Opens report id (its own file in separate mode, event 14 when that cannot be created) and writes its
// page header, adding the header's lines to *count; 0, or 1 when the file cannot be created.
int creporttextOpen(int report, int *count);
int creporttextClose();
int creporttextTreeClose(int keepOpen);  // a tree's part ends; nonzero keeps the report's file open
const char *creporttext_Suffix(int report);  // "dic" ...; null outside the table
const char *creporttext_Title(int report);   // "Data Dictionary Summary Report" ...

int creporttextDD(const char *name, const char *kind, const char *comment, const char *file, const char *line);
int creporttextEntity(const char *name, const char *kind, const char *type);  // a cross reference's heading
int creporttextMacro(const char *name, const char *type);
int creporttextInclude(const char *name);
int creporttextRef(const char *kind, const char *file, const char *line, int fill, const char *entity);
int creporttextEntityEnd();
int creporttextFile(const char *name);  // File Contents: a file, its section titles and their items
int creporttextSection(const char *title);
int creporttextSectionItem(const char *name);
int creporttextSectionEnd();
int creporttextTreeNode(int depth, const char *name, const char *note);  // note null: none
int creporttextGroup(const char *name);  // unused reports: a file, then its entries
int creporttextUnused(const char *name, int fill, const char *line);
int creporttextGroupEnd();

// Metric blocks; the values in the order the reports hand them over.
int creporttextFunctionComplexity(const char *name, const int values[6]);
int creporttextFunctionMetrics(const char *name, const int values[9], double ratio);
int creporttextFileMetrics(const char *name, const int values[9], double ratio, int functions);
int creporttextFileAverageMetrics(const char *name, const int values[8]);
int creporttextClassMetrics(const char *name, const int values[8], double ratio);
int creporttextClassOOMetrics(const char *name, const unsigned long values[9]);
int creporttextProjectMetrics(const int values[10], double ratio);
