// The Ada reports as a small HTML site of their own: the report directory's
// fixed pages, one annotated page per Ada source file, and the pages of every
// Ada report, addressed by report id (publish/reports/ada_report_state.h). The
// report writers hand each entity's values here after the text writer. Every
// operation returns the count it adds to the run's progress count; a
// report's Begin and End return 1, or 0 when nothing could be written.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct QdbEntity;

class HtmlReport;
class ReportColours;

// One per entity met in an invocation or with tree report, kept for the whole report.
struct SubtreeRecord {
  int visits = 0;                         // how often the entity has been a node so far
  unsigned long textPage = 0;             // the text page when the record was made
  std::optional<std::string> htmlPage;    // the full path of the page of its expanded node, once written
  std::optional<std::string> htmlAnchor;  // that node's anchor on the page
};

// The report site (publish/reports/ada_report_html.cpp): the fixed pages, then one annotated page per file.
int reporthtmlBegin(const char *directory, int pageMode, int splitSize, int date);  // 1, or 0 when a page failed
void reporthtmlEnd();
int reporthtmlSourceAnnotate(QdbEntity *file, const char *longName);  // lines written; 0 without lexemes
int reporthtml_IsLinkable(QdbEntity *entity);
int reporthtml_PageOf(int report, const char *name);
int reporthtml_PageSwitch(const char *reportName);
HtmlReport &reporthtml_Writer();             // the framework the report pages write through
const ReportColours &reporthtml_Colours();   // the run's colour list, loaded at Begin
// The order of the file-grouped reports' pages: by report name without case, files of one name in
// the order they come (the reports' file order), so that split pages only move forward.
void reporthtmlPageOrder(std::vector<QdbEntity *> &files);

// The reports' own pages (publish/reports/ada_report_pages.cpp).

int reporthtmlReportBegin(int report);
int reporthtmlReportEnd(int report);

// The place links into the page of the declaring file (fileEntity) or, without one, of the entity's file.
int reporthtmlDD(QdbEntity *entity, const char *name, const char *kind, const char *file, QdbEntity *fileEntity,
                 const char *line, const char *comment);
int reporthtmlEntity(int report, QdbEntity *entity, const char *name, const char *kind, const char *type);
int reporthtmlRef(const char *kind, const char *file, const char *line, QdbEntity *fileEntity, int fill,
                  QdbEntity *other, const char *otherName);
int reporthtmlEntityEnd();

int reporthtmlDeclNode(int level, QdbEntity *entity, const char *name, const char *profile, const char *kind,
                       const char *part);
// A node written without its subtree: a leaf, a cycle, or a repeat that links to the record's first expansion.
int reporthtmlInvLeaf(int level, QdbEntity *entity, const char *name, const char *profile, int recursive,
                      int instance, int repeated, const SubtreeRecord *record);
// A node whose subtree follows, anchored by the entity id; the page and anchor of the node go into the record.
int reporthtmlInvSubtree(int level, QdbEntity *entity, const char *name, const char *profile, int instance,
                         SubtreeRecord *record);
int reporthtmlWithLeaf(int level, QdbEntity *entity, const char *name, int recursive, int repeated,
                       const SubtreeRecord *record);
int reporthtmlWithSubtree(int level, QdbEntity *entity, const char *name, SubtreeRecord *record);
int reporthtmlSimpleNode(int level, QdbEntity *entity, const char *name, const char *profile);
int reporthtmlTreeEnd(int level);  // 0 ends the report's tree; a deeper level keeps the page open

int reporthtmlComplexity(QdbEntity *unit, const char *name, const unsigned long values[6]);
// Values: lines, comment, blank, code, lines-exe, lines-decl, stmt-exe, stmt-decl.
int reporthtmlUnitMetrics(QdbEntity *unit, const char *name, const unsigned long values[8], double ratio);
int reporthtmlFileMetrics(QdbEntity *file, const char *name, const unsigned long values[8], double ratio);
// Values: files, library units, lines, blank, code, comment, stmt-decl, stmt-exe.
int reporthtmlProjectMetrics(const unsigned long values[8], double ratio);

int reporthtmlGroup(QdbEntity *file, const char *name);
int reporthtmlUnused(QdbEntity *entity, const char *name, const char *line, int fill);
int reporthtmlGroupEnd();
int reporthtmlNotNeededUnit(QdbEntity *unit, const char *name);
int reporthtmlNotNeeded(QdbEntity *entity, const char *name, const char *line, int fill, const char *note);
int reporthtmlNotNeededUnitEnd();
