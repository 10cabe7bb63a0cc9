// Metric definitions of the languages without classes: Ada, Fortran and
// Jovial. The member order of each metric class fixes the columns of the
// stored values in the file record, so the tables below are part of the file
// format.
//
// The Ada builder is the one that starts the registry: the kind tables are
// built Ada first, before the registry, so Ada's class "Files" exists before
// its first lookup by id runs qdb_mInit and with it every other builder.
// Ada's definitions therefore stand in front of all others.
#include <cstddef>

#include "qdb/metric.h"
#include "qdb/metric_classes.h"

namespace {

struct {
  QdbMetricClass *files, *subprograms;
} ada;

struct {
  QdbMetricClass *files, *programUnits;
  QdbMetric *countDeclProgunit;
} ftn;

struct {
  QdbMetricClass *files, *compools, *subroutines;
} jov;

// Members in position (ascending id) order.
const int kAdaFiles[] = {
    QDB_METRIC_COUNT_LINE,           QDB_METRIC_COUNT_LINE_BLANK,    QDB_METRIC_COUNT_LINE_CODE,
    QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE, QDB_METRIC_COUNT_LINE_COMMENT,
    QDB_METRIC_COUNT_STMT_DECL,      QDB_METRIC_COUNT_STMT_EXE,
};
const int kAdaSubprograms[] = {
    QDB_METRIC_COUNT_LINE,           QDB_METRIC_COUNT_LINE_BLANK,    QDB_METRIC_COUNT_LINE_CODE,
    QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE, QDB_METRIC_COUNT_LINE_COMMENT,
    QDB_METRIC_COUNT_PATH,           QDB_METRIC_COUNT_STMT_DECL,     QDB_METRIC_COUNT_STMT_EXE,
    QDB_METRIC_CYCLOMATIC,           QDB_METRIC_CYCLOMATIC_MODIFIED, QDB_METRIC_CYCLOMATIC_STRICT,
    QDB_METRIC_ESSENTIAL,            QDB_METRIC_KNOTS,               QDB_METRIC_MAX_ESSENTIAL_KNOTS,
    QDB_METRIC_MAX_NESTING,          QDB_METRIC_MIN_ESSENTIAL_KNOTS,
};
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

template <std::size_t N>
void bindMembers(QdbMetricClass *metricClass, const int (&ids)[N], QdbMetricEntityCallback callback) {
  for (int id : ids) qdb_mBindEntity(qdb_mById(id), metricClass, callback);
}

}  // namespace

void adaMetricInit() {
  if (ada.files) return;
  ada.files = qdb_mClassCreate(QDB_LANG_ADA, "Files");
  bindMembers(ada.files, kAdaFiles, nullptr);  // the first lookup by id may build the whole registry
  ada.subprograms = qdb_mClassCreate(QDB_LANG_ADA, "Subprograms");
  bindMembers(ada.subprograms, kAdaSubprograms, nullptr);  // CountLineComment: the comment rule
  // Project-level definitions and those for the unit kinds come here.
}

void ftnMetricInit() {
  qdb_mInit();  // when this is the first request, the registry's build runs this builder in its turn
  if (ftn.files) return;
  ftn.countDeclProgunit = qdb_mDefine("CountDeclProgunit", QDB_METRIC_INTEGER, 0, "Number of program units.");
  ftn.files = qdb_mClassCreate(QDB_LANG_FORTRAN, "Files");
  bindMembers(ftn.files, kFtnFiles, nullptr);
  ftn.programUnits = qdb_mClassCreate(QDB_LANG_FORTRAN, "Program Units");
  bindMembers(ftn.programUnits, kFtnProgramUnits, nullptr);
  // Project-level definitions and those for the unit and file kinds come here.
}

void jovMetricInit() {
  qdb_mInit();
  if (jov.files) return;
  jov.files = qdb_mClassCreate(QDB_LANG_JOVIAL, "Files");
  bindMembers(jov.files, kJovFiles, nullptr);
  jov.compools = qdb_mClassCreate(QDB_LANG_JOVIAL, "Compools");
  bindMembers(jov.compools, kJovCompools, nullptr);
  jov.subroutines = qdb_mClassCreate(QDB_LANG_JOVIAL, "Subroutines");
  bindMembers(jov.subroutines, kJovSubroutines, nullptr);
  // Project-level definitions and those for the compool, subroutine and file kinds come here.
}

QdbMetricClass *adaMetricClassFiles() {
  adaMetricInit();
  return ada.files;
}

QdbMetricClass *adaMetricClassSubprograms() {
  adaMetricInit();
  return ada.subprograms;
}

QdbMetricClass *ftnMetricClassFiles() {
  ftnMetricInit();
  return ftn.files;
}

QdbMetricClass *ftnMetricClassProgramUnits() {
  ftnMetricInit();
  return ftn.programUnits;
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
