// Metric definitions of the languages without classes: Ada, Fortran and
// Jovial. The member order of each metric class fixes the columns of the
// stored values in the file record, so the tables below are part of the file
// format.
//
// The Ada builder is the one that starts the registry: the kind tables are
// built Ada first, before the registry, so Ada's class "Files" exists before
// its first lookup by id runs qdb_mInit and with it every other builder.
// Ada's definitions therefore stand in front of all others.
#include "qdb/metric.h"
#include "qdb/metric_build.h"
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

}  // namespace

void adaMetricInit() {
  if (ada.files) return;
  qdb_mClassBuild(ada.files, QDB_LANG_ADA, "Files", kAdaFiles);  // the first lookup by id may build the whole registry
  qdb_mClassBuild(ada.subprograms, QDB_LANG_ADA, "Subprograms", kAdaSubprograms);  // CountLineComment: the comment rule
  // Project-level definitions and those for the unit kinds come here.
}

void ftnMetricInit() {
  qdb_mInit();  // when this is the first request, the registry's build runs this builder in its turn
  if (ftn.files) return;
  ftn.countDeclProgunit = qdb_mDefine("CountDeclProgunit", QDB_METRIC_INTEGER, 0, "Number of program units.");
  qdb_mClassBuild(ftn.files, QDB_LANG_FORTRAN, "Files", kFtnFiles);
  qdb_mClassBuild(ftn.programUnits, QDB_LANG_FORTRAN, "Program Units", kFtnProgramUnits);
  // Project-level definitions and those for the unit and file kinds come here.
}

void jovMetricInit() {
  qdb_mInit();
  if (jov.files) return;
  qdb_mClassBuild(jov.files, QDB_LANG_JOVIAL, "Files", kJovFiles);
  qdb_mClassBuild(jov.compools, QDB_LANG_JOVIAL, "Compools", kJovCompools);
  qdb_mClassBuild(jov.subroutines, QDB_LANG_JOVIAL, "Subroutines", kJovSubroutines);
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
