// Metric definitions of Java and Pascal: their object-oriented metrics (most
// of them created by the C/C++ builder, which always runs before these), their
// metric classes and members, and the statement-count definitions bound to
// whole classes. The member order of each class fixes the columns of the
// stored values in the file record, so the tables below are part of the file
// format.
#include <iterator>

#include "qdb/metric.h"
#include "qdb/metric_build.h"
#include "qdb/metric_classes.h"

namespace {

struct JavaMetricState {
  QdbMetricClass *files, *types, *methods;
  QdbMetric *countClassBase, *countClassCoupled, *countClassDerived, *countDeclClassMethod,
      *countDeclClassVariable, *countDeclInstanceMethod, *countDeclInstanceVariable, *countDeclMethod,
      *countDeclMethodAll, *countDeclMethodDefault, *countDeclMethodPrivate, *countDeclMethodProtected,
      *countDeclMethodPublic, *countInput, *countOutput, *maxCyclomatic, *maxCyclomaticModified,
      *maxCyclomaticStrict, *maxInheritanceTree, *percentLackOfCohesion, *sumCyclomatic, *sumCyclomaticModified,
      *sumCyclomaticStrict, *sumEssential;
} java;

struct PascalMetricState {
  QdbMetricClass *files, *classes, *compunits, *subroutines;
  QdbMetric *countClassBase, *countClassCoupled, *countClassDerived, *countDeclClassMethod,
      *countDeclClassVariable, *countDeclInstanceMethod, *countDeclInstanceVariable, *countDeclMethod,
      *countDeclMethodAll, *countDeclMethodPrivate, *countDeclMethodProtected, *countDeclMethodPublic,
      *countDeclMethodPublished, *countDeclMethodStrictPrivate, *countDeclMethodStrictPublished, *maxCyclomatic,
      *maxCyclomaticModified, *maxCyclomaticStrict, *maxInheritanceTree, *percentLackOfCohesion, *sumCyclomatic,
      *sumCyclomaticModified, *sumCyclomaticStrict, *sumEssential;
} pascal;

const QdbLanguageMetric<JavaMetricState> kJavaObjectMetrics[] = {
    {"CountClassBase", nullptr, &JavaMetricState::countClassBase},
    {"CountClassCoupled", nullptr, &JavaMetricState::countClassCoupled},
    {"CountClassDerived", nullptr, &JavaMetricState::countClassDerived},
    {"CountDeclClassMethod", nullptr, &JavaMetricState::countDeclClassMethod},
    {"CountDeclClassVariable", nullptr, &JavaMetricState::countDeclClassVariable},
    {"CountDeclInstanceMethod", nullptr, &JavaMetricState::countDeclInstanceMethod},
    {"CountDeclInstanceVariable", nullptr, &JavaMetricState::countDeclInstanceVariable},
    {"CountDeclMethod", nullptr, &JavaMetricState::countDeclMethod},
    {"CountDeclMethodAll", nullptr, &JavaMetricState::countDeclMethodAll},
    {"CountDeclMethodDefault", "Number of local default methods.", &JavaMetricState::countDeclMethodDefault},
    {"CountDeclMethodPrivate", nullptr, &JavaMetricState::countDeclMethodPrivate},
    {"CountDeclMethodProtected", nullptr, &JavaMetricState::countDeclMethodProtected},
    {"CountDeclMethodPublic", nullptr, &JavaMetricState::countDeclMethodPublic},
    {"CountInput", nullptr, &JavaMetricState::countInput},
    {"CountOutput", nullptr, &JavaMetricState::countOutput},
    {"MaxCyclomatic", nullptr, &JavaMetricState::maxCyclomatic},
    {"MaxCyclomaticModified", nullptr, &JavaMetricState::maxCyclomaticModified},
    {"MaxCyclomaticStrict", nullptr, &JavaMetricState::maxCyclomaticStrict},
    {"MaxInheritanceTree", nullptr, &JavaMetricState::maxInheritanceTree},
    {"PercentLackOfCohesion", nullptr, &JavaMetricState::percentLackOfCohesion},
    {"SumCyclomatic", nullptr, &JavaMetricState::sumCyclomatic},
    {"SumCyclomaticModified", nullptr, &JavaMetricState::sumCyclomaticModified},
    {"SumCyclomaticStrict", nullptr, &JavaMetricState::sumCyclomaticStrict},
    {"SumEssential", nullptr, &JavaMetricState::sumEssential},
};
static_assert(std::size(kJavaObjectMetrics) == 24);

const QdbLanguageMetric<PascalMetricState> kPascalObjectMetrics[] = {
    {"CountClassBase", nullptr, &PascalMetricState::countClassBase},
    {"CountClassCoupled", nullptr, &PascalMetricState::countClassCoupled},
    {"CountClassDerived", nullptr, &PascalMetricState::countClassDerived},
    {"CountDeclClassMethod", nullptr, &PascalMetricState::countDeclClassMethod},
    {"CountDeclClassVariable", nullptr, &PascalMetricState::countDeclClassVariable},
    {"CountDeclInstanceMethod", nullptr, &PascalMetricState::countDeclInstanceMethod},
    {"CountDeclInstanceVariable", nullptr, &PascalMetricState::countDeclInstanceVariable},
    {"CountDeclMethod", nullptr, &PascalMetricState::countDeclMethod},
    {"CountDeclMethodAll", nullptr, &PascalMetricState::countDeclMethodAll},
    {"CountDeclMethodPrivate", nullptr, &PascalMetricState::countDeclMethodPrivate},
    {"CountDeclMethodProtected", nullptr, &PascalMetricState::countDeclMethodProtected},
    {"CountDeclMethodPublic", nullptr, &PascalMetricState::countDeclMethodPublic},
    {"CountDeclMethodPublished", "Number of local published methods.",
     &PascalMetricState::countDeclMethodPublished},
    {"CountDeclMethodStrictPrivate", "Number of local strict private methods.",
     &PascalMetricState::countDeclMethodStrictPrivate},
    {"CountDeclMethodStrictPublished", "Number of local strict published methods.",
     &PascalMetricState::countDeclMethodStrictPublished},
    {"MaxCyclomatic", nullptr, &PascalMetricState::maxCyclomatic},
    {"MaxCyclomaticModified", nullptr, &PascalMetricState::maxCyclomaticModified},
    {"MaxCyclomaticStrict", nullptr, &PascalMetricState::maxCyclomaticStrict},
    {"MaxInheritanceTree", nullptr, &PascalMetricState::maxInheritanceTree},
    {"PercentLackOfCohesion", nullptr, &PascalMetricState::percentLackOfCohesion},
    {"SumCyclomatic", nullptr, &PascalMetricState::sumCyclomatic},
    {"SumCyclomaticModified", nullptr, &PascalMetricState::sumCyclomaticModified},
    {"SumCyclomaticStrict", nullptr, &PascalMetricState::sumCyclomaticStrict},
    {"SumEssential", nullptr, &PascalMetricState::sumEssential},
};
static_assert(std::size(kPascalObjectMetrics) == 24);

// Members in position (ascending id) order.
const int kJavaFiles[] = {
    QDB_METRIC_AVG_CYCLOMATIC,       QDB_METRIC_AVG_CYCLOMATIC_MODIFIED, QDB_METRIC_AVG_CYCLOMATIC_STRICT,
    QDB_METRIC_COUNT_DECL_CLASS,     QDB_METRIC_COUNT_DECL_FUNCTION,     QDB_METRIC_COUNT_LINE,
    QDB_METRIC_COUNT_LINE_BLANK,     QDB_METRIC_COUNT_LINE_CODE,         QDB_METRIC_COUNT_LINE_CODE_DECL,
    QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_COMMENT,      QDB_METRIC_COUNT_STMT_DECL,
    QDB_METRIC_COUNT_STMT_EXE,       QDB_METRIC_RATIO_COMMENT_TO_CODE,
};
const int kJavaTypes[] = {
    QDB_METRIC_COUNT_CLASS_COUPLED,  QDB_METRIC_COUNT_DECL_METHOD_ALL, QDB_METRIC_COUNT_LINE,
    QDB_METRIC_COUNT_LINE_BLANK,     QDB_METRIC_COUNT_LINE_CODE,       QDB_METRIC_COUNT_LINE_CODE_DECL,
    QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_COMMENT,    QDB_METRIC_COUNT_STMT_DECL,
    QDB_METRIC_COUNT_STMT_EXE,       QDB_METRIC_MAX_INHERITANCE_TREE,
};
const int kJavaMethods[] = {
    QDB_METRIC_COUNT_LINE,           QDB_METRIC_COUNT_LINE_BLANK,    QDB_METRIC_COUNT_LINE_CODE,
    QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE, QDB_METRIC_COUNT_LINE_COMMENT,
    QDB_METRIC_COUNT_PATH,           QDB_METRIC_COUNT_STMT_DECL,     QDB_METRIC_COUNT_STMT_EXE,
    QDB_METRIC_CYCLOMATIC,           QDB_METRIC_CYCLOMATIC_MODIFIED, QDB_METRIC_CYCLOMATIC_STRICT,
    QDB_METRIC_ESSENTIAL,            QDB_METRIC_MAX_NESTING,
};
const int kPascalFiles[] = {
    QDB_METRIC_AVG_CYCLOMATIC,       QDB_METRIC_AVG_CYCLOMATIC_MODIFIED, QDB_METRIC_COUNT_DECL_CLASS,
    QDB_METRIC_COUNT_DECL_MODULE,    QDB_METRIC_COUNT_DECL_SUBPROGRAM,   QDB_METRIC_COUNT_LINE,
    QDB_METRIC_COUNT_LINE_BLANK,     QDB_METRIC_COUNT_LINE_CODE,         QDB_METRIC_COUNT_LINE_CODE_DECL,
    QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_COMMENT,      QDB_METRIC_COUNT_STMT_DECL,
    QDB_METRIC_COUNT_STMT_EXE,
};
const int kPascalClasses[] = {
    QDB_METRIC_COUNT_CLASS_COUPLED,  QDB_METRIC_COUNT_DECL_METHOD_ALL, QDB_METRIC_COUNT_LINE,
    QDB_METRIC_COUNT_LINE_BLANK,     QDB_METRIC_COUNT_LINE_CODE,       QDB_METRIC_COUNT_LINE_CODE_DECL,
    QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_COMMENT,    QDB_METRIC_COUNT_STMT_DECL,
    QDB_METRIC_COUNT_STMT_EXE,       QDB_METRIC_MAX_INHERITANCE_TREE,
};
const int kPascalCompunits[] = {  // no CountStmtExe
    QDB_METRIC_AVG_CYCLOMATIC,       QDB_METRIC_AVG_CYCLOMATIC_MODIFIED, QDB_METRIC_COUNT_DECL_SUBPROGRAM,
    QDB_METRIC_COUNT_LINE,           QDB_METRIC_COUNT_LINE_BLANK,        QDB_METRIC_COUNT_LINE_CODE,
    QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE,     QDB_METRIC_COUNT_LINE_COMMENT,
    QDB_METRIC_COUNT_STMT_DECL,      QDB_METRIC_CYCLOMATIC,              QDB_METRIC_CYCLOMATIC_MODIFIED,
    QDB_METRIC_CYCLOMATIC_STRICT,    QDB_METRIC_MAX_NESTING,
};
const int kPascalSubroutines[] = {
    QDB_METRIC_COUNT_DECL_SUBPROGRAM, QDB_METRIC_COUNT_LINE,          QDB_METRIC_COUNT_LINE_BLANK,
    QDB_METRIC_COUNT_LINE_CODE,       QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE,
    QDB_METRIC_COUNT_LINE_COMMENT,    QDB_METRIC_COUNT_STMT_DECL,     QDB_METRIC_COUNT_STMT_EXE,
    QDB_METRIC_CYCLOMATIC,            QDB_METRIC_CYCLOMATIC_MODIFIED, QDB_METRIC_CYCLOMATIC_STRICT,
    QDB_METRIC_MAX_NESTING,
};

}  // namespace

void javaMetricInit() {
  qdb_mInit();  // when this is the first request, the registry's build runs this builder in its turn
  if (java.files) return;
  qdb_mDefineLanguageMetrics(java, kJavaObjectMetrics);
  QdbMetric *countStmt = qdb_mById(QDB_METRIC_COUNT_STMT);  // bound to whole classes: the statement rule
  // Project-level definitions come here, before the classes.
  qdb_mClassBuild(java.files, QDB_LANG_JAVA, "Files", kJavaFiles, {countStmt});
  // Definitions for the file kinds come here.
  qdb_mClassBuild(java.types, QDB_LANG_JAVA, "Types", kJavaTypes, {countStmt});
  // Definitions for the type kinds come here.
  // CountLineComment: the comment rule; CountInput and CountOutput: the fan rules.
  qdb_mClassBuild(java.methods, QDB_LANG_JAVA, "Methods", kJavaMethods, {countStmt, java.countInput, java.countOutput});
  // The comment-to-code ratio of classes, files, interfaces and methods comes here.
}

void pasMetricInit() {
  qdb_mInit();
  if (pascal.files) return;
  qdb_mDefineLanguageMetrics(pascal, kPascalObjectMetrics);
  QdbMetric *countStmt = qdb_mById(QDB_METRIC_COUNT_STMT);  // bound to whole classes: the statement rule
  qdb_mClassBuild(pascal.files, QDB_LANG_PASCAL, "Files", kPascalFiles, {countStmt});
  // Definitions for the file kinds come here.
  qdb_mClassBuild(pascal.classes, QDB_LANG_PASCAL, "Class, Interface", kPascalClasses, {countStmt});
  // Definitions for the class and interface kinds come here.
  qdb_mClassBuild(pascal.compunits, QDB_LANG_PASCAL, "Compunits", kPascalCompunits);
  qdb_mClassBuild(pascal.subroutines, QDB_LANG_PASCAL, "Subroutines", kPascalSubroutines);
  // Project-level definitions and those for the unit, routine and file kinds come here.
}

QdbMetricClass *javaMetricClassFiles() {
  javaMetricInit();
  return java.files;
}

QdbMetricClass *javaMetricClassMethods() {
  javaMetricInit();
  return java.methods;
}

QdbMetricClass *javaMetricClassTypes() {
  javaMetricInit();
  return java.types;
}

QdbMetricClass *pasMetricClassClasses() {
  pasMetricInit();
  return pascal.classes;
}

QdbMetricClass *pasMetricClassCompunits() {
  pasMetricInit();
  return pascal.compunits;
}

QdbMetricClass *pasMetricClassFiles() {
  pasMetricInit();
  return pascal.files;
}

QdbMetricClass *pasMetricClassSubroutines() {
  pasMetricInit();
  return pascal.subroutines;
}
