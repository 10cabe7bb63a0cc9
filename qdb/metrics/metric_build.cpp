// What the builders of Fortran and Jovial share: the statement count, the
// averages over a file's members and the binding of both.
#include "qdb/metrics/metric_build.h"

#include <vector>

#include "qdb/metrics/metric_oo.h"
#include "qdb/metrics/metric_value.h"

double qdb_mStatementCountRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  return qdb_mId(metric) == QDB_METRIC_COUNT_STMT ? qdb_mStatementRule(entity, 1) : 0;
}

// These languages measure no essential complexity, so their averages leave it out.
double qdb_mAverageOver(QdbEntity *entity, QdbMetric *metric, const char *defineKinds, const char *memberKinds) {
  int id = qdb_mId(metric);
  if (id < QDB_METRIC_AVG_CYCLOMATIC || id > QDB_METRIC_AVG_LINE_COMMENT || id == QDB_METRIC_AVG_ESSENTIAL) return 0;
  std::vector<QdbEntity *> members;
  qdb_mTargets(entity, defineKinds, memberKinds, &members);
  return qdb_mMembersAverage(members, qdb_mMeasured(metric));
}

void qdb_mBindStatementsAndAverages(int languages, const char *statementKinds, const char *fileKind,
                                    QdbMetricEntityCallback averageRule) {
  qdb_mBindKindsAll(languages, statementKinds, {qdb_mById(QDB_METRIC_RATIO_COMMENT_TO_CODE)}, nullptr);
  qdb_mBindKindsAll(languages, statementKinds, {qdb_mById(QDB_METRIC_COUNT_STMT)}, qdb_mStatementCountRule);
  qdb_mBindKindsAll(languages, fileKind,
                    {qdb_mById(QDB_METRIC_AVG_LINE), qdb_mById(QDB_METRIC_AVG_LINE_BLANK),
                     qdb_mById(QDB_METRIC_AVG_LINE_CODE), qdb_mById(QDB_METRIC_AVG_LINE_COMMENT)},
                    averageRule);
}
