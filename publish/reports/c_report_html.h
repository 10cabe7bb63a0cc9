// The C/C++ reports as a small HTML site of their own: the report directory's
// fixed pages, one annotated page per source file, and the pages of every
// report, addressed by report id (publish/reports/c_report_state.h). The report
// writers hand each entity's values here after the text writer. Every
// operation returns the count it adds to the run's progress count; a report's
// Begin and End return 1, or 0 when nothing could be written.
#pragma once

struct QdbEntity;

class HtmlReport;
class ReportColours;

// The report site (publish/reports/c_report_html.cpp): the fixed pages, then one annotated page per file.
int creporthtmlBegin(const char *directory, int pageMode, int splitSize, int date);  // 1, or 0 when a page failed
void creporthtmlEnd();
int creporthtmlSourceAnnotate(QdbEntity *file, const char *longName);  // lines written; 0 without lexemes
int creporthtml_AsmAnnotate(QdbEntity *file, const char *longName);
int creporthtml_IsLinkable(QdbEntity *entity);
int creporthtml_PageOf(int report, const char *name);
int creporthtml_PageSwitch(const char *reportName);
HtmlReport &creporthtml_Writer();  // the framework the report pages write through
const ReportColours &creporthtml_Colours();  // the run's colour list, loaded at Begin

// The reports' own pages (publish/reports/c_report_pages.cpp).

int creporthtmlReportBegin(int report);
int creporthtmlReportEnd(int report);

// The place links into the page of the file where the entity is defined or declared (file entity).
int creporthtmlDD(QdbEntity *entity, const char *name, const char *kind, const char *file, QdbEntity *fileEntity,
                  const char *line, const char *comment);
int creporthtmlFile(QdbEntity *file, const char *name);  // File Contents
int creporthtmlSection(const char *title);
int creporthtmlSectionItem(QdbEntity *entity, const char *name);
int creporthtmlSectionEnd();
// A cross reference's heading; kind null for a macro.
int creporthtmlEntity(int report, QdbEntity *entity, const char *name, const char *kind, const char *type);
int creporthtmlInclude(QdbEntity *file, const char *name);
int creporthtmlRef(const char *kind, const char *file, const char *line, QdbEntity *fileEntity, int fill,
                   QdbEntity *other, const char *otherName);
int creporthtmlEntityEnd();
int creporthtmlTreeNode(int depth, QdbEntity *entity, const char *name, const char *note);
int creporthtmlTreeEnd(int level);  // 0 ends the report
int creporthtmlFunctionComplexity(QdbEntity *function, const char *name, const int values[6]);
int creporthtmlFunctionMetrics(QdbEntity *function, const char *name, const int values[9], double ratio);
int creporthtmlFileMetrics(QdbEntity *file, const char *name, const int values[9], double ratio, int functions);
int creporthtmlFileAverageMetrics(QdbEntity *file, const char *name, const int values[8]);
int creporthtmlClassMetrics(QdbEntity *entity, const char *name, const int values[8], double ratio);
int creporthtmlClassOOMetrics(QdbEntity *entity, const char *name, const unsigned long values[9]);
int creporthtmlProjectMetrics(const int values[10], double ratio);
int creporthtmlUnusedFile(QdbEntity *file, const char *name);
int creporthtmlUnusedItem(QdbEntity *entity, const char *name, const char *line, int fill);
int creporthtmlUnusedFileEnd();
