// Metric definitions of Java: its object-oriented metrics (most of them
// created by the C/C++ builder, which always runs before this one), its metric
// classes and members, every definition and the rules behind them. The member
// order of each class fixes the columns of the stored values in the file
// record, so the tables below are part of the file format. The rules ignore
// the code set; they only read stored values and references. Java adds its
// statement counts as reals, as databases of the language were always read.
#include <iterator>
#include <vector>

#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_build.h"
#include "qdb/kinds/metric_classes.h"
#include "qdb/metrics/metric_object_build.h"
#include "qdb/metrics/metric_oo.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/index/services.h"

namespace {

// Builds Java's metric classes once, on the first request, and supplies the callbacks that later
// compute values. The three getters at the end all go through javaMetricInit, which fills the one
// state object, java: metric pointers first, then the Files and Types classes, then Methods and
// its bindings. A rule receives an entity and a metric, matches the metric against those pointers
// or a fixed id, and works from the entity's references or stored counts. The rules therefore
// depend on the state being filled before they run, and a non-null files pointer marks it as
// filled.
struct JavaMetricState {
  QdbMetricClass *files, *types, *methods;
  QdbMetric *countClassBase, *countClassCoupled, *countClassDerived, *countDeclClassMethod,
      *countDeclClassVariable, *countDeclInstanceMethod, *countDeclInstanceVariable, *countDeclMethod,
      *countDeclMethodAll, *countDeclMethodDefault, *countDeclMethodPrivate, *countDeclMethodProtected,
      *countDeclMethodPublic, *countInput, *countOutput, *maxCyclomatic, *maxCyclomaticModified,
      *maxCyclomaticStrict, *maxInheritanceTree, *percentLackOfCohesion, *sumCyclomatic, *sumCyclomaticModified,
      *sumCyclomaticStrict, *sumEssential;
} java;

// Ties each metric name to the state field that receives its pointer. The state is static and
// starts zeroed, so a field without a row here would stay null and its bindings would have no
// metric. Only CountDeclMethodDefault brings its own description.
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
// Compares the rows with a literal, not with the struct: a new metric needs a field, a row and a
// new number here.
static_assert(std::size(kJavaObjectMetrics) == 24);

// Members in position (ascending id) order.
const int kJavaFiles[] = {
    QDB_METRIC_AVG_CYCLOMATIC,       QDB_METRIC_AVG_CYCLOMATIC_MODIFIED, QDB_METRIC_AVG_CYCLOMATIC_STRICT,
    QDB_METRIC_COUNT_DECL_CLASS,     QDB_METRIC_COUNT_DECL_FUNCTION,     QDB_METRIC_COUNT_LINE,
    QDB_METRIC_COUNT_LINE_BLANK,     QDB_METRIC_COUNT_LINE_CODE,         QDB_METRIC_COUNT_LINE_CODE_DECL,
    QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_COMMENT,      QDB_METRIC_COUNT_STMT_DECL,
    QDB_METRIC_COUNT_STMT_EXE,       QDB_METRIC_RATIO_COMMENT_TO_CODE,
};
// Only stored values have a column. Counts such as CountDeclMethod are missing because
// javaTargetCountRule derives them from references.
const int kJavaTypes[] = {
    QDB_METRIC_COUNT_CLASS_COUPLED,  QDB_METRIC_COUNT_DECL_METHOD_ALL, QDB_METRIC_COUNT_LINE,
    QDB_METRIC_COUNT_LINE_BLANK,     QDB_METRIC_COUNT_LINE_CODE,       QDB_METRIC_COUNT_LINE_CODE_DECL,
    QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_COMMENT,    QDB_METRIC_COUNT_STMT_DECL,
    QDB_METRIC_COUNT_STMT_EXE,       QDB_METRIC_MAX_INHERITANCE_TREE,
};
// CountStmt, CountInput and CountOutput have no column either; javaMetricInit binds them to this
// class with rules of their own.
const int kJavaMethods[] = {
    QDB_METRIC_COUNT_LINE,           QDB_METRIC_COUNT_LINE_BLANK,    QDB_METRIC_COUNT_LINE_CODE,
    QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE, QDB_METRIC_COUNT_LINE_COMMENT,
    QDB_METRIC_COUNT_PATH,           QDB_METRIC_COUNT_STMT_DECL,     QDB_METRIC_COUNT_STMT_EXE,
    QDB_METRIC_CYCLOMATIC,           QDB_METRIC_CYCLOMATIC_MODIFIED, QDB_METRIC_CYCLOMATIC_STRICT,
    QDB_METRIC_ESSENTIAL,            QDB_METRIC_MAX_NESTING,
};
// Kind filters of the definitions.
constexpr const char *kJavaFileKinds = "java file ~unknown ~unresolved";
constexpr const char *kJavaTypeKinds = "java type ~unknown ~unresolved";
constexpr const char *kJavaRatioKinds = "java class,java file,java interface,java method";

// The methods of a Java file (those defined anywhere in it) or type, for a maximum or sum;
// Java files have no averages.
void javaMembers(QdbEntity *entity, QdbMemberPurpose purpose, std::vector<QdbEntity *> *members) {
  // An entity that is neither a file nor a type adds nothing to the list.
  int32_t kind = qdbEntityKind(entity);
  if (qdbKindCheck(kind, "java file")) {
    if (purpose != QdbMemberPurpose::kAverage) qdb_mFileTargets(entity, "java define", "java method", members);
  } else if (qdbKindCheck(kind, "java type")) {
    // The purpose is not tested here, so a type's average, maximum and sum all run over the same
    // methods.
    qdb_mTargets(entity, "java define", "java member method", members);
  }
}

// The callback signature has no room for a purpose, so each purpose is fixed at compile time in
// its own instance of the template.
constexpr QdbMetricEntityCallback javaAverageRule = qdb_mOverMembers<QdbMemberPurpose::kAverage, javaMembers>;
constexpr QdbMetricEntityCallback javaMaximumRule = qdb_mOverMembers<QdbMemberPurpose::kMaximum, javaMembers>;
constexpr QdbMetricEntityCallback javaSumRule = qdb_mOverMembers<QdbMemberPurpose::kSum, javaMembers>;

// The statement count adds the two counts as reals.
double javaStatementRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  // The 0 asks for a sum of reals, where Pascal passes 1 to truncate first. Stored counts of 2.5
  // and 1.5 would give 4 here and 3 there.
  return qdb_mId(metric) == QDB_METRIC_COUNT_STMT ? qdb_mStatementRule(entity, 0) : 0;
}

// Each row gives the metric's field, the reference kinds to follow and the kinds of entity to
// count. The static and ~static rows split the methods between them: a class defining 2 static and
// 3 other methods has 2 class methods, 3 instance methods and a CountDeclMethod of 5.
const QdbTargetCount<JavaMetricState> kJavaTargetCounts[] = {
    {&JavaMetricState::countClassBase, "java extend,java implement", nullptr},
    {&JavaMetricState::countClassDerived, "java extendby, java implementby", nullptr},
    {&JavaMetricState::countDeclClassMethod, "java define", "java member method static"},
    {&JavaMetricState::countDeclClassVariable, "java define", "java member variable static"},
    {&JavaMetricState::countDeclInstanceMethod, "java define", "java member method ~static"},
    {&JavaMetricState::countDeclInstanceVariable, "java define", "java member variable ~static"},
    {&JavaMetricState::countDeclMethod, "java define", "java member method"},
    {&JavaMetricState::countDeclMethodDefault, "java define", "java member default method"},
    {&JavaMetricState::countDeclMethodPrivate, "java define", "java member private method"},
    {&JavaMetricState::countDeclMethodProtected, "java define", "java member protected method"},
    {&JavaMetricState::countDeclMethodPublic, "java define", "java member public method"},
};

// The rows hold member pointers because the table is constant while the metrics exist only after
// the build; passing java along lets a row be resolved to its actual metric.
double javaTargetCountRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  return qdb_mTargetCountOf(java, kJavaTargetCounts, entity, metric);
}

// Static variables and methods take part too, as neither filter excludes them. The reference kinds
// are the "by" forms, which lead from a variable back to the methods that touch it.
double javaCohesionRule(const char *, QdbEntity *entity, QdbMetric *) {
  std::vector<QdbEntity *> data, methods;
  qdb_mTargets(entity, "java define", "java member variable", &data);
  qdb_mTargets(entity, "java define", "java member method", &methods);
  return qdb_mLackOfCohesion(data, methods, "java useby,java setby,java callby,java modifyby", "java member method");
}

double javaFanRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  // The null test is needed because countInput is null until the build fills it, and a null metric
  // would otherwise compare equal to it.
  if (metric && metric == java.countInput)
    return qdb_mTargetCount(entity, "java use,java callby", "java member variable,java parameter,java method");
  // Setting a variable in its initialiser is left out by ~init, and parameters count as input
  // only. A method that modifies one member variable and calls two other methods has an output of
  // 3.
  if (metric && metric == java.countOutput)
    return qdb_mTargetCount(entity, "java set ~init,java modify,java call", "java member variable,java method");
  return 0;
}

// Both comment settings are read from the project at each evaluation, so the binding made at build
// time does not freeze them. The mode stays 0 unless the project call changes it.
double javaCommentRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  int mode = 0;
  const QdbProjectServices &project = qdb_Project();
  project.javaProjGetCommentCollect(&mode);
  return qdb_mCommentRule(entity, metric, project.javaProjGetAssociatedCommentsCountMetric(), mode);
}

}  // namespace

void javaMetricInit() {
  qdb_mInit();  // when this is the first request, the registry's build runs this builder in its turn
  // This test must follow qdb_mInit: the nested run may have filled the state by now, and a test
  // made earlier would let the outer call build everything a second time.
  if (java.files) return;
  JavaMetricState &s = java;
  // Comes before the bindings below, which read the metric pointers out of the state.
  qdb_mDefineLanguageMetrics(s, kJavaObjectMetrics);
  QdbMetric *countStmt = qdb_mById(QDB_METRIC_COUNT_STMT);
  // CountDeclFile and CountStmt appear here although no Java class table has a column for them.
  qdb_mBindProjectIds(
      QDB_LANG_JAVA,
      {QDB_METRIC_COUNT_DECL_FILE, QDB_METRIC_COUNT_LINE, QDB_METRIC_COUNT_LINE_BLANK, QDB_METRIC_COUNT_LINE_CODE,
       QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE, QDB_METRIC_COUNT_LINE_COMMENT,
       QDB_METRIC_COUNT_DECL_CLASS, QDB_METRIC_COUNT_STMT, QDB_METRIC_COUNT_STMT_DECL, QDB_METRIC_COUNT_STMT_EXE,
       QDB_METRIC_COUNT_DECL_FUNCTION, QDB_METRIC_RATIO_COMMENT_TO_CODE});

  // Covers Files and Types in one step; Methods is not part of this description and is built
  // separately below.
  qdb_mBindObjectClasses(s, QdbObjectClasses<JavaMetricState>{.languages = QDB_LANG_JAVA,
                                                      .fileMembers = kJavaFiles,
                                                      .fileKinds = kJavaFileKinds,
                                                      .typeClass = &JavaMetricState::types,
                                                      .typeClassName = "Types",
                                                      .typeMembers = kJavaTypes,
                                                      .typeKinds = kJavaTypeKinds,
                                                      .targetCounts = kJavaTargetCounts,
                                                      .statementRule = javaStatementRule,
                                                      .averageRule = javaAverageRule,
                                                      .targetCountRule = javaTargetCountRule,
                                                      .maximumRule = javaMaximumRule,
                                                      .cohesionRule = javaCohesionRule,
                                                      .sumRule = javaSumRule});

  // The class has to exist before the three bindings that follow, since they take its pointer. The
  // comment rule is attached while the members are built.
  qdb_mClassBuild(s.methods, QDB_LANG_JAVA, "Methods", kJavaMethods, qdb_mCommentMember(javaCommentRule));
  qdb_mBindClass(countStmt, s.methods, javaStatementRule);
  qdb_mBindClass(s.countInput, s.methods, javaFanRule);
  qdb_mBindClass(s.countOutput, s.methods, javaFanRule);

  // RatioCommentToCode is also a column of "Files", but its value is always the ratio.
  qdb_mBindKindsAll(QDB_LANG_JAVA, kJavaRatioKinds, {qdb_mById(QDB_METRIC_RATIO_COMMENT_TO_CODE)}, nullptr);
}

// Builds on demand, so callers need no prior call to javaMetricInit; later calls return the same
// pointer.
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

