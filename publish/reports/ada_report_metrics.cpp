// The Ada metrics reports: program unit complexity and metrics, file metrics
// and the project summary. Values come from the database as reals and go out
// truncated toward zero, all but the comment-to-code ratio. File Metrics runs
// the whole report through the text writer and then through the HTML pages.
#include <string>

#include "base/list.h"
#include "base/str.h"
#include "publish/reports/ada_report_html.h"
#include "publish/reports/ada_report_queries.h"
#include "publish/reports/ada_report_state.h"
#include "publish/reports/ada_report_text.h"
#include "publish/reports/ada_report_writers.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"

namespace {

// A null entity: the project value.
double real(QdbEntity *entity, int id) {
  QdbMetric *metric = qdbMetricById(id);
  if (!metric) return 0;
  return entity ? qdbMetricValue(entity, metric) : qdbMetricValueProject(metric);
}

unsigned long whole(QdbEntity *entity, int id) {
  double value = real(entity, id);
  return value > 0 ? (unsigned long)value : 0;
}

// The values of the ids, in their order.
template <size_t N>
void read(QdbEntity *entity, const int (&ids)[N], unsigned long (&v)[N]) {
  for (size_t i = 0; i < N; i++) v[i] = whole(entity, ids[i]);
}

// The eight counts of a file or unit, in the order the blocks show them.
const int kCounts[8] = {QDB_METRIC_COUNT_LINE,          QDB_METRIC_COUNT_LINE_COMMENT,   QDB_METRIC_COUNT_LINE_BLANK,
                        QDB_METRIC_COUNT_LINE_CODE,     QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_CODE_DECL,
                        QDB_METRIC_COUNT_STMT_EXE,      QDB_METRIC_COUNT_STMT_DECL};
const int kComplexity[6] = {QDB_METRIC_CYCLOMATIC, QDB_METRIC_CYCLOMATIC_MODIFIED, QDB_METRIC_CYCLOMATIC_STRICT,
                            QDB_METRIC_ESSENTIAL,  QDB_METRIC_MAX_NESTING,         QDB_METRIC_COUNT_PATH};
// The project summary's lines.
const int kProject[8] = {QDB_METRIC_COUNT_DECL_FILE,  QDB_METRIC_COUNT_DECL_LIBUNIT, QDB_METRIC_COUNT_LINE,
                         QDB_METRIC_COUNT_LINE_BLANK, QDB_METRIC_COUNT_LINE_CODE,    QDB_METRIC_COUNT_LINE_COMMENT,
                         QDB_METRIC_COUNT_STMT_DECL,  QDB_METRIC_COUNT_STMT_EXE};

// The unit kinds that show capitalised; any other kind text passes as it is.
std::string kindLabel(const char *kind) {
  for (const char *label : {"Package", "Task", "Protected", "Generic Package"})
    if (strICmp(kind, label) == 0) return label;
  return kind ? kind : "";
}

}  // namespace

int report_genComplexity(LsList *entities) {
  report_WriteReport(REP_COMPLEXITY, entities, [](QdbEntity *unit) {
    std::string name = rep_EntityNameText(unit), profile = rep_ProfileText(unit);
    unsigned long v[6];
    read(unit, kComplexity, v);
    const char *kind = report_Options().xrefDetailed ? rep_EntityKindText(unit) : nullptr;
    if (report_TextOut()) report_Counted(reporttextComplexity(name.c_str(), profile.c_str(), kind, v));
    if (report_HtmlOut()) report_Counted(reporthtmlComplexity(unit, name.c_str(), v));
  });
  return 0;
}

int report_genUnitMetrics(LsList *entities) {
  report_WriteReport(REP_UNIT_METRICS, entities, [](QdbEntity *unit) {
    std::string name = rep_EntityNameText(unit), profile = rep_ProfileText(unit);
    std::string kind = kindLabel(rep_EntityKindText(unit));
    unsigned long v[8];
    read(unit, kCounts, v);
    double ratio = real(unit, QDB_METRIC_RATIO_COMMENT_TO_CODE);
    if (report_TextOut()) report_Counted(reporttextUnitMetrics(name.c_str(), profile.c_str(), kind.c_str(), v, ratio));
    if (report_HtmlOut()) report_Counted(reporthtmlUnitMetrics(unit, name.c_str(), v, ratio));
  });
  return 0;
}

int report_genFileMetrics(LsList *entities) {
  for (bool text : {true, false}) {
    report_ReportOpen(REP_FILE_METRICS, text, !text);
    if (!report_TextOut() && !report_HtmlOut()) continue;
    for (LsElement *e = entities ? entities->first : nullptr; e && !report_Stopped(); e = e->next) {
      QdbEntity *file = static_cast<QdbEntity *>(e->datum);
      std::string name = rep_EntityNameText(file);
      unsigned long v[8];
      read(file, kCounts, v);
      double ratio = real(file, QDB_METRIC_RATIO_COMMENT_TO_CODE);
      report_Counted(text ? reporttextFileMetrics(name.c_str(), v, ratio)
                          : reporthtmlFileMetrics(file, name.c_str(), v, ratio));
      report_Progress(0);
    }
    report_ReportClose(REP_FILE_METRICS, false);
  }
  return 0;
}

int report_genProjectMetrics(LsList *) {
  report_ReportOpen(REP_PROJECT_METRICS, true, true);
  unsigned long v[8];
  read(nullptr, kProject, v);
  double ratio = real(nullptr, QDB_METRIC_RATIO_COMMENT_TO_CODE);
  if (report_TextOut()) report_Counted(reporttextProjectMetrics(v, ratio));
  if (report_HtmlOut()) report_Counted(reporthtmlProjectMetrics(v, ratio));
  report_Progress(0);
  report_ReportClose(REP_PROJECT_METRICS, false);
  return 0;
}
