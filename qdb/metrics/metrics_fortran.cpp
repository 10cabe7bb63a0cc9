// Metric definitions of Fortran: its classes "Files" and "Program Units", its
// own count of program units, and the statement counts and averages it shares
// with Jovial. The member order of each class fixes the columns of the stored
// values in the file record, so the tables below are part of the file format.
// The rules ignore the code set.
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_build.h"
#include "qdb/kinds/metric_classes.h"
#include "qdb/metrics/metric_oo.h"

namespace {

struct {
  QdbMetricClass *files, *programUnits;
  QdbMetric *countDeclProgunit;
} ftn;

// Members in position (ascending id) order.
const int kFtnFiles[] = {
    QDB_METRIC_AVG_CYCLOMATIC,  QDB_METRIC_AVG_CYCLOMATIC_MODIFIED, QDB_METRIC_COUNT_DECL_MODULE,
    QDB_METRIC_COUNT_DECL_SUBPROGRAM, QDB_METRIC_COUNT_LINE,        QDB_METRIC_COUNT_LINE_BLANK,
    QDB_METRIC_COUNT_LINE_CODE, QDB_METRIC_COUNT_LINE_CODE_DECL,    QDB_METRIC_COUNT_LINE_CODE_EXE,
    QDB_METRIC_COUNT_LINE_COMMENT, QDB_METRIC_COUNT_STMT_DECL,      QDB_METRIC_COUNT_STMT_EXE,
};
const int kFtnProgramUnits[] = {
    QDB_METRIC_COUNT_DECL_MODULE,    QDB_METRIC_COUNT_DECL_SUBPROGRAM, QDB_METRIC_COUNT_LINE,
    QDB_METRIC_COUNT_LINE_BLANK,     QDB_METRIC_COUNT_LINE_CODE,       QDB_METRIC_COUNT_LINE_CODE_DECL,
    QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_COMMENT,    QDB_METRIC_COUNT_PATH,
    QDB_METRIC_COUNT_STMT_DECL,      QDB_METRIC_COUNT_STMT_EXE,        QDB_METRIC_CYCLOMATIC,
    QDB_METRIC_CYCLOMATIC_MODIFIED,  QDB_METRIC_ESSENTIAL,             QDB_METRIC_MAX_NESTING,
};

// Kind filters of the definitions and member sets.
constexpr const char *kFtnStatementKinds =
    "fortran block data,fortran entry,fortran file,fortran function,fortran main,fortran subroutine";
constexpr const char *kFtnProgramUnitKinds =
    "fortran block data,fortran function,fortran main program,fortran module,fortran subroutine";

double ftnAverageRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  return qdb_mAverageOver(entity, metric, "fortran define", kFtnProgramUnitKinds);
}

double ftnProgunitRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  return metric == ftn.countDeclProgunit ? qdb_mTargetCount(entity, "fortran define", kFtnProgramUnitKinds) : 0;
}

}  // namespace

void ftnMetricInit() {
  qdb_mInit();  // when this is the first request, the registry's build runs this builder in its turn
  if (ftn.files) return;
  ftn.countDeclProgunit = qdb_mDefine("CountDeclProgunit", QDB_METRIC_INTEGER, 0, "Number of program units.");
  qdb_mClassBuild(ftn.files, QDB_LANG_FORTRAN, "Files", kFtnFiles);
  qdb_mClassBuild(ftn.programUnits, QDB_LANG_FORTRAN, "Program Units", kFtnProgramUnits);
  qdb_mBindProjectIds(
      QDB_LANG_FORTRAN,
      {QDB_METRIC_COUNT_DECL_FILE, QDB_METRIC_COUNT_LINE, QDB_METRIC_COUNT_LINE_BLANK, QDB_METRIC_COUNT_LINE_CODE,
       QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE, QDB_METRIC_COUNT_LINE_COMMENT,
       QDB_METRIC_COUNT_DECL_MODULE, QDB_METRIC_COUNT_STMT_DECL, QDB_METRIC_COUNT_STMT_EXE, QDB_METRIC_COUNT_STMT,
       QDB_METRIC_COUNT_DECL_SUBPROGRAM, QDB_METRIC_RATIO_COMMENT_TO_CODE});
  qdb_mBindProject(ftn.countDeclProgunit, QDB_LANG_FORTRAN, nullptr);  // summed over the files like the others
  qdb_mBindStatementsAndAverages(QDB_LANG_FORTRAN, kFtnStatementKinds, "fortran file", ftnAverageRule);
  qdb_mBindKindsAll(QDB_LANG_FORTRAN, "fortran file", {ftn.countDeclProgunit}, ftnProgunitRule);
}

QdbMetricClass *ftnMetricClassFiles() {
  ftnMetricInit();
  return ftn.files;
}

QdbMetricClass *ftnMetricClassProgramUnits() {
  ftnMetricInit();
  return ftn.programUnits;
}
