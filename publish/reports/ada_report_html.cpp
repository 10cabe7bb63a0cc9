// Stand-in until the Ada HTML reports: the Ada report pages write nothing and count nothing.
#include "publish/reports/ada_report_html.h"

int reporthtmlBegin(const char *, int, int, int) { return 0; }
void reporthtmlEnd() {}
int reporthtmlSourceAnnotate(QdbEntity *, const char *) { return 0; }
int reporthtmlReportBegin(int) { return 0; }
int reporthtmlReportEnd(int) { return 0; }
int reporthtmlDD(QdbEntity *, const char *, const char *, const char *, QdbEntity *, const char *, const char *) {
  return 0;
}
int reporthtmlEntity(int, QdbEntity *, const char *, const char *, const char *) { return 0; }
int reporthtmlRef(const char *, const char *, const char *, QdbEntity *, int, QdbEntity *, const char *) { return 0; }
int reporthtmlEntityEnd() { return 0; }
int reporthtmlDeclNode(int, QdbEntity *, const char *, const char *, const char *, const char *) { return 0; }
int reporthtmlInvLeaf(int, QdbEntity *, const char *, const char *, int, int, int, const SubtreeRecord *) { return 0; }
int reporthtmlInvSubtree(int, QdbEntity *, const char *, const char *, int, SubtreeRecord *) { return 0; }
int reporthtmlWithLeaf(int, QdbEntity *, const char *, int, int, const SubtreeRecord *) { return 0; }
int reporthtmlWithSubtree(int, QdbEntity *, const char *, SubtreeRecord *) { return 0; }
int reporthtmlSimpleNode(int, QdbEntity *, const char *, const char *) { return 0; }
int reporthtmlTreeEnd(int) { return 0; }
int reporthtmlComplexity(QdbEntity *, const char *, const unsigned long[6]) { return 0; }
int reporthtmlUnitMetrics(QdbEntity *, const char *, const unsigned long[8], double) { return 0; }
int reporthtmlFileMetrics(QdbEntity *, const char *, const unsigned long[8], double) { return 0; }
int reporthtmlProjectMetrics(const unsigned long[8], double) { return 0; }
int reporthtmlGroup(QdbEntity *, const char *) { return 0; }
int reporthtmlUnused(QdbEntity *, const char *, const char *, int) { return 0; }
int reporthtmlGroupEnd() { return 0; }
int reporthtmlNotNeededUnit(QdbEntity *, const char *) { return 0; }
int reporthtmlNotNeeded(QdbEntity *, const char *, const char *, int, const char *) { return 0; }
int reporthtmlNotNeededUnitEnd() { return 0; }
