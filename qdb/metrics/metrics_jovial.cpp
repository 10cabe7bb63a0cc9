// Metric definitions of Jovial: its classes "Files", "Compools" and
// "Subroutines", and the statement counts and averages it shares with Fortran.
// The member order of each class fixes the columns of the stored values in the
// file record, so the tables below are part of the file format. The rules
// ignore the code set.
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_build.h"
#include "qdb/kinds/metric_classes.h"

namespace {

struct {
  QdbMetricClass *files, *compools, *subroutines;
} jov;

// Members in position (ascending id) order.
const int kJovFiles[] = {
    QDB_METRIC_AVG_CYCLOMATIC,   QDB_METRIC_AVG_CYCLOMATIC_MODIFIED, QDB_METRIC_COUNT_DECL_MODULE,
    QDB_METRIC_COUNT_DECL_SUBPROGRAM, QDB_METRIC_COUNT_LINE,         QDB_METRIC_COUNT_LINE_BLANK,
    QDB_METRIC_COUNT_LINE_CODE,  QDB_METRIC_COUNT_LINE_COMMENT,      QDB_METRIC_COUNT_STMT_DECL,
    QDB_METRIC_COUNT_STMT_EXE,
};
const int kJovCompools[] = {
    QDB_METRIC_COUNT_DECL_SUBPROGRAM, QDB_METRIC_COUNT_LINE,         QDB_METRIC_COUNT_LINE_BLANK,
    QDB_METRIC_COUNT_LINE_CODE,       QDB_METRIC_COUNT_LINE_COMMENT, QDB_METRIC_COUNT_STMT_DECL,
};
const int kJovSubroutines[] = {
    QDB_METRIC_COUNT_DECL_SUBPROGRAM, QDB_METRIC_COUNT_LINE,          QDB_METRIC_COUNT_LINE_BLANK,
    QDB_METRIC_COUNT_LINE_CODE,       QDB_METRIC_COUNT_LINE_COMMENT,  QDB_METRIC_COUNT_STMT_DECL,
    QDB_METRIC_COUNT_STMT_EXE,        QDB_METRIC_CYCLOMATIC,          QDB_METRIC_CYCLOMATIC_MODIFIED,
    QDB_METRIC_CYCLOMATIC_STRICT,     QDB_METRIC_MAX_NESTING,
};

// Kind filters of the definitions and member sets.
constexpr const char *kJovStatementKinds = "jovial compool,jovial subroutine,jovial file";
constexpr const char *kJovFileMemberKinds = "jovial compool,jovial subroutine";


double jovAverageRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  return qdb_mAverageOver(entity, metric, "jovial define", kJovFileMemberKinds);
}

}  // namespace

void jovMetricInit() {
  qdb_mInit();
  if (jov.files) return;
  qdb_mClassBuild(jov.files, QDB_LANG_JOVIAL, "Files", kJovFiles);
  qdb_mClassBuild(jov.compools, QDB_LANG_JOVIAL, "Compools", kJovCompools);
  qdb_mClassBuild(jov.subroutines, QDB_LANG_JOVIAL, "Subroutines", kJovSubroutines);
  qdb_mBindProjectIds(QDB_LANG_JOVIAL,
                      {QDB_METRIC_COUNT_DECL_FILE, QDB_METRIC_COUNT_LINE, QDB_METRIC_COUNT_LINE_BLANK,
                       QDB_METRIC_COUNT_LINE_CODE, QDB_METRIC_COUNT_LINE_COMMENT, QDB_METRIC_COUNT_DECL_MODULE,
                       QDB_METRIC_COUNT_STMT_DECL, QDB_METRIC_COUNT_STMT_EXE, QDB_METRIC_COUNT_STMT,
                       QDB_METRIC_COUNT_DECL_SUBPROGRAM, QDB_METRIC_RATIO_COMMENT_TO_CODE});
  qdb_mBindStatementsAndAverages(QDB_LANG_JOVIAL, kJovStatementKinds, "jovial file", jovAverageRule);
}

QdbMetricClass *jovMetricClassCompools() {
  jovMetricInit();
  return jov.compools;
}

QdbMetricClass *jovMetricClassFiles() {
  jovMetricInit();
  return jov.files;
}

QdbMetricClass *jovMetricClassSubroutines() {
  jovMetricInit();
  return jov.subroutines;
}
