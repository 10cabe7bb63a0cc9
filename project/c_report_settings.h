// Analysis report settings of the C/C++ unit: the output forms of the
// reports (HTML pages, one text file or separate text files), the report
// table with one switch per report, and the metrics export. Their legacy
// numbers share 1 to 109 with c_settings.h. The getter forms are those of
// c_settings.h.
#pragma once

#include "project/report_table.h"

struct cProjKeyRow;

// --- flag bytes, status form ---
int cProjGetHtml(int *value);  // default 1
void cProjSetHtml(int value);
int cProjGetHtmlOption(int *value);  // default 1: the page-split option, 0, 1 or 2
void cProjSetHtmlOption(int value);
int cProjGetExportMetricsFullFilenames(int *value);  // default 0
void cProjSetExportMetricsFullFilenames(int value);
int cProjGetExportMetricsTitles(int *value);  // default 1
void cProjSetExportMetricsTitles(int value);
int cProjGetReport(int *value);  // default 0: write text reports
void cProjSetReport(int value);
int cProjGetSep(int *value);  // default 0: text reports in separate files
void cProjSetSep(int value);
int cProjGetText(int *value);  // default 1: text reports in one file
void cProjSetText(int value);
int cProjGetClassesHtmlStatus(int *value);  // default 0
void cProjSetClassesHtmlStatus(int value);
int cProjGetClassesTextStatus(int *value);  // default 0
void cProjSetClassesTextStatus(int value);
int cProjGetHtmlAllowScripts(int *value);  // default 1
void cProjSetHtmlAllowScripts(int value);
int cProjGetRepDate(int *value);  // default 1
void cProjSetRepDate(int value);
int cProjGetExportMetricsFuncFilenames(int *value);  // default 0
void cProjSetExportMetricsFuncFilenames(int value);

// --- flag bytes, value form ---
int cProjGetRepHideUnresolved();  // default 0
void cProjSetRepHideUnresolved(int value);
int cProjGetRepFullFilenames();  // default 0
void cProjSetRepFullFilenames(int value);
int cProjGetRepEmptyInv();  // default 1
void cProjSetRepEmptyInv(int value);
int cProjGetRepHideInactive();  // default 1
void cProjSetRepHideInactive(int value);

// --- int, status form ---
int cProjGetHtmlSplit(int *value);  // default 250
void cProjSetHtmlSplit(int value);

// --- texts (default null) ---
int cProjGetHtmlDir(const char **value);  // status form
void cProjSetHtmlDir(const char *value);
int cProjGetExportMetricsFile(const char **value);
void cProjSetExportMetricsFile(const char *value);
int cProjGetSepPrefix(const char **value);  // directory and file-name prefix of the separate files
void cProjSetSepPrefix(const char *value);
int cProjGetClassesHtml(const char **value);
void cProjSetClassesHtml(const char *value);
int cProjGetClassesText(const char **value);
void cProjSetClassesText(const char *value);
const char *cProjGetTextFile();  // value form
void cProjSetTextFile(const char *value);

// --- lists ---
int cProjGetRepColors(const char ***list);  // count form
void cProjSetRepColors(const char *const *list, int count);
// ExportMetrics: every C/C++ metric in registry order when none is stored, else the stored
// names of C/C++ entity metrics in stored order; the count.
int cProjGetMetrics(const char ***names, int *count);
void cProjSetMetrics(const char *const *list, int count);

// --- the report table: 17 reports by exact title, each on (1) unless stored ---
PROJ_REPORT_DECLARATIONS(cProj)

// Every key of the family with its legacy number (plain, special and report rows), for checks.
int cProj_ReportKeyRows(const cProjKeyRow **rows);
