// C/C++ metric definitions: the object-oriented metrics that C/C++ is the
// first language to define (Java and Pascal share them), the three C/C++
// metric classes and their members. The member order of each class fixes
// the columns of the stored values in the file record, so the tables below
// are part of the file format.
#include <iterator>

#include "qdb/metric.h"
#include "qdb/metric_build.h"
#include "qdb/metric_classes.h"

namespace {

// Builds the C/C++ part of the metric registry and hands out its three metric classes. An accessor
// first runs cMetricInit, which has the registry built and then, once, fills the shared object
// state: the object-oriented metrics by way of a table that pairs a name with a field, then the
// classes Files, Classes and Functions from their id tables. After that the accessor returns a
// pointer from state. State has static storage, so its pointers start out null, and a set files
// pointer means that the builder has already run. The metrics must be defined here before the Java
// and Pascal builders ask for the same names.
struct CMetricState {
  // Files doubles as the "already built" mark that cMetricInit tests, so nothing else may set it
  // earlier. The other two are filled later in the same run.
  QdbMetricClass *files, *classes, *functions;
  // One pointer for each row of kObjectMetrics. The rows reach these fields through pointers to
  // members, so a new metric needs both a field here and a row there.
  QdbMetric *countClassBase, *countClassCoupled, *countClassDerived, *countDeclClassMethod,
      *countDeclClassVariable, *countDeclInstanceMethod, *countDeclInstanceVariable,
      *countDeclInstanceVariablePrivate, *countDeclInstanceVariableProtected, *countDeclInstanceVariablePublic,
      *countDeclMethod, *countDeclMethodAll, *countDeclMethodConst, *countDeclMethodFriend,
      *countDeclMethodPrivate, *countDeclMethodProtected, *countDeclMethodPublic, *countInput, *countOutput,
      *maxCyclomatic, *maxCyclomaticModified, *maxCyclomaticStrict, *maxInheritanceTree, *percentLackOfCohesion,
      *sumCyclomatic, *sumCyclomaticModified, *sumCyclomaticStrict, *sumEssential;
} state;

// A row gives the name, the description and the field that receives the metric. Three rows have no
// description: CountClassCoupled, CountDeclMethodAll and MaxInheritanceTree also have fixed ids of
// their own, by which the Java and Pascal class tables list them. The other texts matter beyond
// C/C++, because the Java and Pascal tables repeat these names with a null description.
const QdbLanguageMetric<CMetricState> kObjectMetrics[] = {
    {"CountClassBase", "Number of immediate base classes. [aka IFANIN]", &CMetricState::countClassBase},
    {"CountClassCoupled", nullptr, &CMetricState::countClassCoupled},
    {"CountClassDerived", "Number of immediate subclasses. [aka NOC (number of children)]",
     &CMetricState::countClassDerived},
    {"CountDeclClassMethod", "Number of class methods.", &CMetricState::countDeclClassMethod},
    {"CountDeclClassVariable", "Number of class variables.", &CMetricState::countDeclClassVariable},
    {"CountDeclInstanceMethod", "Number of instance methods. [aka NIM]", &CMetricState::countDeclInstanceMethod},
    {"CountDeclInstanceVariable", "Number of instance variables. [aka NIV]",
     &CMetricState::countDeclInstanceVariable},
    {"CountDeclInstanceVariablePrivate", "Number of private instance variables.",
     &CMetricState::countDeclInstanceVariablePrivate},
    {"CountDeclInstanceVariableProtected", "Number of protected instance variables.",
     &CMetricState::countDeclInstanceVariableProtected},
    {"CountDeclInstanceVariablePublic", "Number of public instance variables.",
     &CMetricState::countDeclInstanceVariablePublic},
    {"CountDeclMethod", "Number of local methods.", &CMetricState::countDeclMethod},
    {"CountDeclMethodAll", nullptr, &CMetricState::countDeclMethodAll},
    {"CountDeclMethodConst", "Number of local const methods.", &CMetricState::countDeclMethodConst},
    {"CountDeclMethodFriend", "Number of local friend methods. [aka NFM]", &CMetricState::countDeclMethodFriend},
    {"CountDeclMethodPrivate", "Number of local private methods. [aka NPM]", &CMetricState::countDeclMethodPrivate},
    {"CountDeclMethodProtected", "Number of local protected methods.", &CMetricState::countDeclMethodProtected},
    {"CountDeclMethodPublic", "Number of local public methods. [aka NPRM]", &CMetricState::countDeclMethodPublic},
    {"CountInput", "Number of inputs used. [aka FANIN]", &CMetricState::countInput},
    {"CountOutput", "Number of outputs set. [aka FANOUT]", &CMetricState::countOutput},
    {"MaxCyclomatic", "Maximum cyclomatic complexity of all nested functions or methods.",
     &CMetricState::maxCyclomatic},
    {"MaxCyclomaticModified", "Maximum modified cyclomatic complexity of nested functions or methods.",
     &CMetricState::maxCyclomaticModified},
    {"MaxCyclomaticStrict", "Maximum strict cyclomatic complexity of nested functions or methods.",
     &CMetricState::maxCyclomaticStrict},
    {"MaxInheritanceTree", nullptr, &CMetricState::maxInheritanceTree},
    {"PercentLackOfCohesion", "Percent lack of cohesion for class data members. [aka LCOM, LOCM]",
     &CMetricState::percentLackOfCohesion},
    {"SumCyclomatic", "Sum of cyclomatic complexity of all nested functions or methods. [aka WMC]",
     &CMetricState::sumCyclomatic},
    {"SumCyclomaticModified", "Sum of modified cyclomatic complexity of all nested functions or methods.",
     &CMetricState::sumCyclomaticModified},
    {"SumCyclomaticStrict", "Sum of strict cyclomatic complexity of all nested functions or methods.",
     &CMetricState::sumCyclomaticStrict},
    {"SumEssential", "Sum of essential complexity of all nested functions or methods.",
     &CMetricState::sumEssential},
};
// Ties the table to the 28 metric pointers of CMetricState. It checks the number of rows and not
// their pairing, so a row that names the wrong field still compiles.
static_assert(std::size(kObjectMetrics) == 28);

// Members in position (ascending id) order.
const int kFilesMembers[] = {
    QDB_METRIC_AVG_CYCLOMATIC,      QDB_METRIC_AVG_CYCLOMATIC_MODIFIED, QDB_METRIC_AVG_CYCLOMATIC_STRICT,
    QDB_METRIC_AVG_LINE,            QDB_METRIC_AVG_LINE_BLANK,          QDB_METRIC_AVG_LINE_CODE,
    QDB_METRIC_AVG_LINE_COMMENT,    QDB_METRIC_COUNT_DECL_CLASS,        QDB_METRIC_COUNT_DECL_FUNCTION,
    QDB_METRIC_COUNT_LINE,          QDB_METRIC_COUNT_LINE_BLANK,        QDB_METRIC_COUNT_LINE_CODE,
    QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE,    QDB_METRIC_COUNT_LINE_COMMENT,
    QDB_METRIC_COUNT_LINE_INACTIVE, QDB_METRIC_COUNT_LINE_PREPROCESSOR, QDB_METRIC_COUNT_SEMICOLON,
    QDB_METRIC_COUNT_STMT_DECL,     QDB_METRIC_COUNT_STMT_EXE,
};
// Nine columns. The position of a metric differs from class to class: CountLine is column 0 here
// and in Functions, but column 9 in Files, behind the averages and the two declaration counts. A
// stored value can therefore be found only with the table of its own class.
const int kClassesMembers[] = {
    QDB_METRIC_COUNT_LINE,          QDB_METRIC_COUNT_LINE_BLANK,        QDB_METRIC_COUNT_LINE_CODE,
    QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE,    QDB_METRIC_COUNT_LINE_COMMENT,
    QDB_METRIC_COUNT_LINE_INACTIVE, QDB_METRIC_COUNT_LINE_PREPROCESSOR, QDB_METRIC_COUNT_STMT_DECL,
};
// Twenty columns, as many as Files has, but with other metrics: path, complexity, knots and
// nesting stand here in place of the averages and declaration counts. An id put in the middle
// shifts the columns behind it.
const int kFunctionsMembers[] = {
    QDB_METRIC_COUNT_LINE,         QDB_METRIC_COUNT_LINE_BLANK,        QDB_METRIC_COUNT_LINE_CODE,
    QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE,   QDB_METRIC_COUNT_LINE_COMMENT,
    QDB_METRIC_COUNT_LINE_INACTIVE, QDB_METRIC_COUNT_LINE_PREPROCESSOR, QDB_METRIC_COUNT_PATH,
    QDB_METRIC_COUNT_SEMICOLON,    QDB_METRIC_COUNT_STMT_DECL,         QDB_METRIC_COUNT_STMT_EXE,
    QDB_METRIC_CYCLOMATIC,         QDB_METRIC_CYCLOMATIC_MODIFIED,     QDB_METRIC_CYCLOMATIC_STRICT,
    QDB_METRIC_ESSENTIAL,          QDB_METRIC_KNOTS,                   QDB_METRIC_MAX_ESSENTIAL_KNOTS,
    QDB_METRIC_MAX_NESTING,        QDB_METRIC_MIN_ESSENTIAL_KNOTS,
};

}  // namespace

void cMetricInit() {
  qdb_mInit();  // when this is the first request, the registry's build runs this builder in its turn
  // The test has to follow qdb_mInit. On a first request that call runs this builder from within,
  // and the outer call then finds files set and stops; tested earlier, the outer call would go on
  // to define everything a second time.
  if (state.files) return;
  // Fills the metric pointers of state from the table before the first class is built.
  qdb_mDefineLanguageMetrics(state, kObjectMetrics);
  // Project-level definitions come here, before the classes.
  qdb_mClassBuild(state.files, QDB_LANG_C, "Files", kFilesMembers);
  // Definitions for the file kinds come here.
  qdb_mClassBuild(state.classes, QDB_LANG_C, "Classes", kClassesMembers);  // members' sums: the class-sum rule
  // Definitions for the class kinds come here.
  qdb_mClassBuild(state.functions, QDB_LANG_C, "Functions", kFunctionsMembers);  // CountLineComment: the comment rule
  // Definitions for the function kinds come here.
}

// The pointer is read after the builder has run, since it is null until then. The order of the two
// statements matters in the same way in the other accessors.
QdbMetricClass *cMetricClassClasses() {
  cMetricInit();
  return state.classes;
}

QdbMetricClass *cMetricClassFiles() {
  cMetricInit();
  return state.files;
}

QdbMetricClass *cMetricClassFunctions() {
  cMetricInit();
  return state.functions;
}
