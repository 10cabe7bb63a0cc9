// The Ada reports as HTML pages: the report site's begin and end, the
// annotated Ada sources, and the pages of every Ada report, addressed by
// report id (publish/reports/ada_reports.h). The report writers hand each
// entity's values here after the text writer. Every operation returns the
// count it adds to the run's progress count.
#pragma once

#include <optional>
#include <string>

struct QdbEntity;

// One per entity met in an invocation or with tree report, kept for the whole report.
struct SubtreeRecord {
  int visits = 0;                         // how often the entity has been a node so far
  unsigned long textPage = 0;             // the text page when the record was made
  std::optional<std::string> htmlPage;    // the page of its expanded node, once written
  std::optional<std::string> htmlAnchor;  // that node's anchor on the page
};

int reporthtmlBegin(const char *directory, int pageMode, int splitSize, int date);
void reporthtmlEnd();
int reporthtmlSourceAnnotate(QdbEntity *file, const char *longName);

int reporthtmlReportBegin(int report);
int reporthtmlReportEnd(int report);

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
// A node whose subtree follows; the page and anchor of the node go into the record.
int reporthtmlInvSubtree(int level, QdbEntity *entity, const char *name, const char *profile, int instance,
                         SubtreeRecord *record);
int reporthtmlWithLeaf(int level, QdbEntity *entity, const char *name, int recursive, int repeated,
                       const SubtreeRecord *record);
int reporthtmlWithSubtree(int level, QdbEntity *entity, const char *name, SubtreeRecord *record);
int reporthtmlSimpleNode(int level, QdbEntity *entity, const char *name, const char *profile);
int reporthtmlTreeEnd(int level);  // 0 ends the report's tree

int reporthtmlComplexity(QdbEntity *unit, const char *name, const unsigned long values[6]);
int reporthtmlUnitMetrics(QdbEntity *unit, const char *name, const unsigned long values[8], double ratio);
int reporthtmlFileMetrics(QdbEntity *file, const char *name, const unsigned long values[8], double ratio);
int reporthtmlProjectMetrics(const unsigned long values[8], double ratio);

int reporthtmlGroup(QdbEntity *file, const char *name);
int reporthtmlUnused(QdbEntity *entity, const char *name, const char *line, int fill);
int reporthtmlGroupEnd();
int reporthtmlNotNeededUnit(QdbEntity *unit, const char *name);
int reporthtmlNotNeeded(QdbEntity *entity, const char *name, const char *line, int fill, const char *note);
int reporthtmlNotNeededUnitEnd();
