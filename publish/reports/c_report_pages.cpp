// Stand-in until the C/C++ HTML report pages: the reports' own pages write nothing and count nothing.
#include "publish/reports/c_report_html.h"

int creporthtmlReportBegin(int) { return 0; }
int creporthtmlReportEnd(int) { return 0; }
int creporthtmlDD(QdbEntity *, const char *, const char *, const char *, const char *, const char *) { return 0; }
int creporthtmlFile(QdbEntity *, const char *) { return 0; }
int creporthtmlSection(const char *) { return 0; }
int creporthtmlSectionItem(QdbEntity *, const char *) { return 0; }
int creporthtmlSectionEnd() { return 0; }
int creporthtmlEntity(int, QdbEntity *, const char *, const char *, const char *) { return 0; }
int creporthtmlInclude(QdbEntity *, const char *) { return 0; }
int creporthtmlRef(const char *, const char *, const char *, QdbEntity *, int, QdbEntity *, const char *) { return 0; }
int creporthtmlEntityEnd() { return 0; }
int creporthtmlTreeNode(int, QdbEntity *, const char *, const char *) { return 0; }
int creporthtmlTreeEnd(int) { return 0; }
int creporthtmlFunctionComplexity(QdbEntity *, const char *, const int[6]) { return 0; }
int creporthtmlFunctionMetrics(QdbEntity *, const char *, const int[9], double) { return 0; }
int creporthtmlFileMetrics(QdbEntity *, const char *, const int[9], double, int) { return 0; }
int creporthtmlFileAverageMetrics(QdbEntity *, const char *, const int[8]) { return 0; }
int creporthtmlClassMetrics(QdbEntity *, const char *, const int[8], double) { return 0; }
int creporthtmlClassOOMetrics(QdbEntity *, const char *, const unsigned long[9]) { return 0; }
int creporthtmlProjectMetrics(const int[10], double) { return 0; }
int creporthtmlUnusedFile(QdbEntity *, const char *) { return 0; }
int creporthtmlUnusedItem(QdbEntity *, const char *, const char *, int) { return 0; }
int creporthtmlUnusedFileEnd() { return 0; }
