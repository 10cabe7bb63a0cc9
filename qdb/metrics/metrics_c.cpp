// C/C++ metric definitions: the object-oriented metrics that C/C++ is the
// first language to define (Java and Pascal share them), the three C/C++
// metric classes and their members, every C/C++ definition and the rules
// behind them. The member order of each class fixes the columns of the
// stored values in the file record, so the tables below are part of the
// file format. The rules ignore the code set; they only read references.
#include <iterator>
#include <unordered_set>
#include <vector>

#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_build.h"
#include "qdb/kinds/metric_classes.h"
#include "qdb/metrics/metric_oo.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/index/services.h"

namespace {

// One static instance holds the C/C++ results of registration. Its pointers start null and are
// filled by cMetricInit. The metric slots also serve as identities: targetCountRule compares the
// metric it is given with them by address.
struct CMetricState {
  QdbMetricClass *files, *classes, *functions;
  QdbMetric *countClassBase, *countClassCoupled, *countClassDerived, *countDeclClassMethod,
      *countDeclClassVariable, *countDeclInstanceMethod, *countDeclInstanceVariable,
      *countDeclInstanceVariablePrivate, *countDeclInstanceVariableProtected, *countDeclInstanceVariablePublic,
      *countDeclMethod, *countDeclMethodAll, *countDeclMethodConst, *countDeclMethodFriend,
      *countDeclMethodPrivate, *countDeclMethodProtected, *countDeclMethodPublic, *countInput, *countOutput,
      *maxCyclomatic, *maxCyclomaticModified, *maxCyclomaticStrict, *maxInheritanceTree, *percentLackOfCohesion,
      *sumCyclomatic, *sumCyclomaticModified, *sumCyclomaticStrict, *sumEssential;
} state;

// Each row ties a metric name to the state slot that receives its object, so the rest of the
// builder can name the metric as a member instead of looking it up by text.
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
// The number equals the count of QdbMetric pointers in CMetricState. The check sees only the
// table: a slot added to the struct without a row here still compiles and stays null, so slot, row
// and number have to change together.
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
// These nine ids are the ones for which classSumRule adds the class's own stored value.
// CountStmtExe is absent, so a class has no column for it and its value comes from the members
// alone.
const int kClassesMembers[] = {
    QDB_METRIC_COUNT_LINE,          QDB_METRIC_COUNT_LINE_BLANK,        QDB_METRIC_COUNT_LINE_CODE,
    QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE,    QDB_METRIC_COUNT_LINE_COMMENT,
    QDB_METRIC_COUNT_LINE_INACTIVE, QDB_METRIC_COUNT_LINE_PREPROCESSOR, QDB_METRIC_COUNT_STMT_DECL,
};
// Complexity, knots, nesting and path counts are columns for functions only. Files and classes
// derive their maxima and sums from the values of their member functions.
const int kFunctionsMembers[] = {
    QDB_METRIC_COUNT_LINE,         QDB_METRIC_COUNT_LINE_BLANK,        QDB_METRIC_COUNT_LINE_CODE,
    QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE,   QDB_METRIC_COUNT_LINE_COMMENT,
    QDB_METRIC_COUNT_LINE_INACTIVE, QDB_METRIC_COUNT_LINE_PREPROCESSOR, QDB_METRIC_COUNT_PATH,
    QDB_METRIC_COUNT_SEMICOLON,    QDB_METRIC_COUNT_STMT_DECL,         QDB_METRIC_COUNT_STMT_EXE,
    QDB_METRIC_CYCLOMATIC,         QDB_METRIC_CYCLOMATIC_MODIFIED,     QDB_METRIC_CYCLOMATIC_STRICT,
    QDB_METRIC_ESSENTIAL,          QDB_METRIC_KNOTS,                   QDB_METRIC_MAX_ESSENTIAL_KNOTS,
    QDB_METRIC_MAX_NESTING,        QDB_METRIC_MIN_ESSENTIAL_KNOTS,
};


// Filter texts of the rules.
constexpr const char *kFileKinds = "c file ~unresolved ~unknown";
// Commas separate alternatives, and each exclusion with ~ belongs to its own alternative, which is
// why the exclusions are repeated for class, struct and union.
constexpr const char *kClassKinds =
    "c class ~unresolved ~unknown,c struct ~unresolved ~unknown,c union ~unresolved ~unknown";
// Unresolved classes stay in here, unlike in kClassKinds, so a class known only by references to
// it can still report how many classes derive from it.
constexpr const char *kDerivedKinds = "c class ~unknown,c struct ~unknown,c union ~unknown";
// Unknown functions are not excluded here, while the project count of functions in
// cMetric_ProjCount does exclude them. The two sets of functions can therefore differ.
constexpr const char *kFunctionKinds = "c function ~unresolved";
// Carries no exclusions because it tests the kind of an entity already at hand, such as a friend
// or a coupled class, where unresolved ones must match too.
constexpr const char *kAnyClass = "c class,c struct,c union";
// A member may be reached by a declare and by a define reference. Rules using this filter count
// distinct targets, so such a member still adds 1.
constexpr const char *kDeclareDefine = "c declare,c define";
// Implicit methods are left out, so only methods present in the source raise the method counts.
constexpr const char *kMethods = "c member function ~implicit";

// The members a file or class averages, maximises and sums over; false for any other entity.
bool functionsOf(QdbEntity *entity, std::vector<QdbEntity *> *members) {
  // The file test and the class test choose different collectors: a file gathers any function
  // defined in it, a class only its member functions. Declarations without a definition are not
  // followed in either case.
  int32_t kind = qdbEntityKind(entity);
  if (qdbKindCheck(kind, "c file")) {
    qdb_mFileTargets(entity, "c define", "c function", members);
    return true;
  }
  if (qdbKindCheck(kind, kAnyClass)) {
    qdb_mTargets(entity, "c define", "c member function", members);
    return true;
  }
  // Lets the callers return 0 for an entity of another kind without measuring anything.
  return false;
}

// Serves the averages, which have nonzero ids. The measured metric is resolved first, so the
// member list is gathered only when there is something to measure. Member values are truncated
// before they are averaged, and an entity without members gives 0.
double averageRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  std::vector<QdbEntity *> members;
  QdbMetric *measured = metric && metric->id ? qdb_mMeasured(metric) : nullptr;
  return measured && functionsOf(entity, &members) ? qdb_mMembersAverage(members, measured) : 0;
}

// The maxima come from kObjectMetrics and are expected to carry id 0, which keeps the averages out
// of this rule. The search starts from 0, so an entity without members yields 0.
double maximumRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  std::vector<QdbEntity *> members;
  QdbMetric *measured = metric && metric->id == 0 ? qdb_mMeasured(metric) : nullptr;
  return measured && functionsOf(entity, &members) ? qdb_mMembersMax(members, measured) : 0;
}

// Has the same id test as maximumRule, so the test does not tell a sum from a maximum. What
// separates them is which rule cMetricInit binds to the metric.
double sumRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  std::vector<QdbEntity *> members;
  QdbMetric *measured = metric && metric->id == 0 ? qdb_mMeasured(metric) : nullptr;
  return measured && functionsOf(entity, &members) ? qdb_mMembersSum(members, measured) : 0;
}

// Truncates the two parts separately before adding: 3.7 declarative and 2.6 executable statements
// give 3 + 2 = 5, not 6. For a class both parts are themselves bound to classSumRule.
double statementRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  return metric && metric->id == QDB_METRIC_COUNT_STMT ? qdb_mStatementRule(entity, 1) : 0;
}

// Adds the values of the members defined by the class to its own stored value. With 10 own lines
// and two members of 4 and 6 lines, CountLine is 20. A member that is itself a class is evaluated
// by this rule again, with the nesting limit kept by qdb_mClassSum.
double classSumRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  const int id = metric ? metric->id : 0;
  // The range test depends on the ids from CountLine to CountLinePreprocessor being consecutive.
  // An id inserted between them would be accepted as a stored class column, so this test and
  // kClassesMembers must stay in step.
  const bool addOwn = (id >= QDB_METRIC_COUNT_LINE && id <= QDB_METRIC_COUNT_LINE_PREPROCESSOR) ||
                      id == QDB_METRIC_COUNT_STMT_DECL;
  // CountStmtExe passes with addOwn false, since classes store no such column. Every other id, and
  // a null metric, ends here with 0.
  if (!addOwn && id != QDB_METRIC_COUNT_STMT_EXE) return 0;
  std::vector<QdbEntity *> members;
  // Takes members of every kind, not just functions as functionsOf does, so nested types
  // contribute as well.
  qdb_mTargets(entity, "c define", "c member", &members);
  return qdb_mClassSum(entity, members, metric, addOwn);
}

// Distinct targets of a class's references, one row per metric.
struct TargetCount {
  // A pointer to member rather than the metric itself, because the slots are still null when this
  // table is initialised. The rule resolves it through state at call time.
  QdbMetric *CMetricState::*metric;
  const char *references;
  // Null applies no filter to the target's kind.
  const char *targets;
};
// Each metric that cMetricInit binds to targetCountRule needs a row here. One without a row would
// evaluate to 0 with no other sign.
const TargetCount kTargetCounts[] = {
    {&CMetricState::countClassBase, "c base", nullptr},
    {&CMetricState::countClassDerived, "c derive", nullptr},
    {&CMetricState::countDeclClassMethod, kDeclareDefine, "c member function static"},
    {&CMetricState::countDeclClassVariable, kDeclareDefine, "c member object static"},
    {&CMetricState::countDeclInstanceMethod, kDeclareDefine, "c member function ~static"},
    {&CMetricState::countDeclInstanceVariable, kDeclareDefine, "c member object ~static"},
    {&CMetricState::countDeclInstanceVariablePrivate, kDeclareDefine, "c private member object ~static"},
    {&CMetricState::countDeclInstanceVariableProtected, kDeclareDefine, "c protected member object ~static"},
    {&CMetricState::countDeclInstanceVariablePublic, kDeclareDefine, "c public member object ~static"},
    {&CMetricState::countDeclMethod, kDeclareDefine, kMethods},
    {&CMetricState::countDeclMethodConst, kDeclareDefine, "c member function const ~implicit"},
    {&CMetricState::countDeclMethodPrivate, kDeclareDefine, "c member private function ~implicit"},
    {&CMetricState::countDeclMethodProtected, kDeclareDefine, "c member protected function ~implicit"},
    {&CMetricState::countDeclMethodPublic, kDeclareDefine, "c member public function ~implicit"},
};

// Looks the metric up by address in the table and counts distinct targets with that row's two
// filters. Language metrics cannot be told apart by id, hence the comparison of pointers.
double targetCountRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  for (const TargetCount &row : kTargetCounts)
    if (state.*row.metric == metric) return qdb_mTargetCount(entity, row.references, row.targets);
  return 0;
}

// Gathers the classes reachable over base references and adds up their method counts. Distinctness
// holds only within one class: a method declared in a base and overridden in a derived class adds
// 2.
double methodsAllRule(const char *, QdbEntity *entity, QdbMetric *) {
  std::vector<QdbEntity *> closure;
  qdb_mClassClosure(entity, "c base", &closure);
  double sum = 0;
  // Using-declarations are excluded because they name a method of a base, which is counted at that
  // base already.
  for (QdbEntity *c : closure) sum += qdb_mTargetCount(c, "c declare ~using,c define", kMethods);
  return sum;
}

// A friend function adds 1 and a friend class adds all its non-implicit methods, so one friend
// function and a friend class with 5 methods give 6. Friends of any other kind add nothing.
double friendRule(const char *, QdbEntity *entity, QdbMetric *) {
  std::vector<QdbEntity *> friends;
  qdb_mTargets(entity, "c friend", nullptr, &friends);
  double sum = 0;
  for (QdbEntity *f : friends) {
    int32_t kind = qdbEntityKind(f);
    if (qdbKindCheck(kind, "c function"))
      sum += 1;
    else if (qdbKindCheck(kind, kAnyClass))
      sum += qdb_mTargetCount(f, kDeclareDefine, kMethods);
  }
  return sum;
}

double inheritanceRule(const char *, QdbEntity *entity, QdbMetric *) {
  return qdb_mInheritanceDepth(entity, "c base");
}

// The initialisers are positional, so their order must follow the fields of QdbCouplingRules.
const QdbCouplingRules kCoupling = {"c base", kDeclareDefine, "c member", "c use,c set,c call,c modify,c typed",
                                    kAnyClass, "typed"};

double couplingRule(const char *, QdbEntity *entity, QdbMetric *) { return qdb_mCoupledClasses(entity, &kCoupling); }

// Static and instance data both take part, and implicit methods are not filtered out. The
// reference kinds are the inverse ones, because the relation is followed from each data member
// back to the methods that touch it.
double cohesionRule(const char *, QdbEntity *entity, QdbMetric *) {
  std::vector<QdbEntity *> data, methods;
  qdb_mTargets(entity, kDeclareDefine, "c member object", &data);
  qdb_mTargets(entity, kDeclareDefine, "c member function", &methods);
  return qdb_mLackOfCohesion(data, methods, "c useby,c setby,c callby,c modifyby", "c member function");
}

// Local objects match none of these alternatives, so purely internal data does not count as an
// input or output of a function.
constexpr const char *kFanTargets = "c global object,c member object,c parameter,c function";

// Inputs are the things a function reads plus the functions that call it. Reading 2 globals and
// being called from 3 functions gives 5; reading one global many times still adds 1, since targets
// are distinct.
double inputRule(const char *, QdbEntity *entity, QdbMetric *) {
  return qdb_mTargetCount(entity, "c use ~ptr ~inactive,c callby ~inactive", kFanTargets);
}

// Outputs are the things a function sets or modifies plus the functions it calls. A global that is
// both set and modified is one target and adds 1. The inactive exclusion applies to the call
// alternative alone.
double outputRule(const char *, QdbEntity *entity, QdbMetric *) {
  return qdb_mTargetCount(entity, "c set,c modify,c call ~inactive", kFanTargets);
}

// Both settings are read from the project at every evaluation, so a changed setting takes effect
// with the next value and needs no new registration.
double commentRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  const QdbProjectServices &project = qdb_Project();
  return qdb_mCommentRule(entity, metric, project.cProjGetAssociatedCommentsCountMetric(),
                          project.cProjGetCommentCollect());
}

// Marks the build as begun. state.files cannot do this alone, because it is still null while the
// language metrics and project definitions are being registered.
bool started = false;

}  // namespace

// Registers everything C/C++ defines, in a fixed order: language metrics, project definitions,
// then files, classes and functions. The order matters beyond style, because qdb_mDefEntity picks
// the last added definition that selects an entity.
void cMetricInit() {
  qdb_mInit();  // when this is the first request, the registry's build runs this builder in its turn
  // Has to come after qdb_mInit, which may already have run this builder to its end. Tested
  // earlier, the outer call would go on to register every definition a second time.
  if (state.files || started) return;
  // Set before any registration, so that a nested call during the build returns at once instead of
  // starting over.
  started = true;
  // Must precede the bindings: the lists below copy the slot values when they are built, so a slot
  // filled later would be bound as null.
  qdb_mDefineLanguageMetrics(state, kObjectMetrics);
  auto common = [](int id) { return qdb_mById(id); };
  CMetricState &s = state;

  qdb_mBindProjectIds(
      QDB_LANG_C,
      {QDB_METRIC_COUNT_DECL_FILE, QDB_METRIC_COUNT_DECL_FILE_CODE, QDB_METRIC_COUNT_DECL_FILE_HEADER,
       QDB_METRIC_COUNT_LINE, QDB_METRIC_COUNT_LINE_BLANK, QDB_METRIC_COUNT_LINE_CODE, QDB_METRIC_COUNT_LINE_CODE_DECL,
       QDB_METRIC_COUNT_LINE_CODE_EXE, QDB_METRIC_COUNT_LINE_COMMENT, QDB_METRIC_COUNT_LINE_INACTIVE,
       QDB_METRIC_COUNT_LINE_PREPROCESSOR, QDB_METRIC_COUNT_SEMICOLON, QDB_METRIC_COUNT_STMT,
       QDB_METRIC_COUNT_STMT_DECL, QDB_METRIC_COUNT_STMT_EXE, QDB_METRIC_RATIO_COMMENT_TO_CODE});
  // These two project values count entities directly through cMetric_ProjCount, so they are kept
  // out of the id list above.
  qdb_mBindProject(common(QDB_METRIC_COUNT_DECL_CLASS), QDB_LANG_C, cMetric_ProjCount);
  qdb_mBindProject(common(QDB_METRIC_COUNT_DECL_FUNCTION), QDB_LANG_C, cMetric_ProjCount);

  qdb_mClassBuild(s.files, QDB_LANG_C, "Files", kFilesMembers);
  // AvgEssential is the one average without a column in kFilesMembers, so files compute it from
  // their functions on demand.
  qdb_mBindKindsAll(QDB_LANG_C, kFileKinds, {common(QDB_METRIC_AVG_ESSENTIAL)}, averageRule);
  qdb_mBindKindsAll(QDB_LANG_C, kFileKinds, {common(QDB_METRIC_COUNT_STMT)}, statementRule);
  // No callback is given, as the comment-to-code ratio is a value form of its own beside stored
  // columns and callbacks.
  qdb_mBindKindsAll(QDB_LANG_C, kFileKinds, {common(QDB_METRIC_RATIO_COMMENT_TO_CODE)}, nullptr);
  qdb_mBindKindsAll(QDB_LANG_C, kFileKinds, {s.maxCyclomatic, s.maxCyclomaticModified, s.maxCyclomaticStrict},
                    maximumRule);
  qdb_mBindKindsAll(QDB_LANG_C, kFileKinds,
                    {s.sumCyclomatic, s.sumCyclomaticModified, s.sumCyclomaticStrict, s.sumEssential}, sumRule);

  // Every member gets the same callback whatever its id, so no class column is reported raw: the
  // members' share is always added by classSumRule.
  qdb_mClassBuild(s.classes, QDB_LANG_C, "Classes", kClassesMembers,
                  [](int) -> QdbMetricEntityCallback { return classSumRule; });
  // Classes store no averages, so each one is computed. The loop relies on the average ids being
  // consecutive.
  for (int id = QDB_METRIC_AVG_CYCLOMATIC; id <= QDB_METRIC_AVG_LINE_COMMENT; id++)
    qdb_mBindKindsAll(QDB_LANG_C, kClassKinds, {common(id)}, averageRule);
  qdb_mBindKindsAll(QDB_LANG_C, kClassKinds, {common(QDB_METRIC_COUNT_STMT)}, statementRule);
  // Needs its own binding because CountStmtExe is not a member of the Classes metric class built
  // above.
  qdb_mBindKindsAll(QDB_LANG_C, kClassKinds, {common(QDB_METRIC_COUNT_STMT_EXE)}, classSumRule);
  qdb_mBindKindsAll(QDB_LANG_C, kClassKinds, {common(QDB_METRIC_RATIO_COMMENT_TO_CODE)}, nullptr);
  qdb_mBindKindsAll(QDB_LANG_C, kClassKinds, {s.countClassBase}, targetCountRule);
  qdb_mBindKindsAll(QDB_LANG_C, kClassKinds, {s.countClassCoupled}, couplingRule);
  qdb_mBindKindsAll(
      QDB_LANG_C, kClassKinds,
      {s.countDeclClassMethod, s.countDeclClassVariable, s.countDeclInstanceMethod, s.countDeclInstanceVariable,
       s.countDeclInstanceVariablePrivate, s.countDeclInstanceVariableProtected, s.countDeclInstanceVariablePublic,
       s.countDeclMethod, s.countDeclMethodConst},
      targetCountRule);
  qdb_mBindKindsAll(QDB_LANG_C, kClassKinds, {s.countDeclMethodAll}, methodsAllRule);
  qdb_mBindKindsAll(QDB_LANG_C, kClassKinds, {s.countDeclMethodFriend}, friendRule);
  qdb_mBindKindsAll(QDB_LANG_C, kClassKinds,
                    {s.countDeclMethodPrivate, s.countDeclMethodProtected, s.countDeclMethodPublic}, targetCountRule);
  qdb_mBindKindsAll(QDB_LANG_C, kClassKinds, {s.maxCyclomatic, s.maxCyclomaticModified, s.maxCyclomaticStrict},
                    maximumRule);
  qdb_mBindKindsAll(QDB_LANG_C, kClassKinds, {s.maxInheritanceTree}, inheritanceRule);
  qdb_mBindKindsAll(QDB_LANG_C, kClassKinds, {s.percentLackOfCohesion}, cohesionRule);
  qdb_mBindKindsAll(QDB_LANG_C, kClassKinds,
                    {s.sumCyclomatic, s.sumCyclomaticModified, s.sumCyclomaticStrict, s.sumEssential}, sumRule);
  // Bound apart from the other class metrics for the sake of its wider filter, which also selects
  // unresolved classes.
  qdb_mBindKindsAll(QDB_LANG_C, kDerivedKinds, {s.countClassDerived}, targetCountRule);

  // Functions report their columns as stored, except where the comment callback is supplied
  // through qdb_mCommentMember.
  qdb_mClassBuild(s.functions, QDB_LANG_C, "Functions", kFunctionsMembers, qdb_mCommentMember(commentRule));
  qdb_mBindKindsAll(QDB_LANG_C, kFunctionKinds, {common(QDB_METRIC_COUNT_STMT)}, statementRule);
  qdb_mBindKindsAll(QDB_LANG_C, kFunctionKinds, {s.countInput}, inputRule);
  qdb_mBindKindsAll(QDB_LANG_C, kFunctionKinds, {s.countOutput}, outputRule);
  qdb_mBindKindsAll(QDB_LANG_C, kFunctionKinds, {common(QDB_METRIC_RATIO_COMMENT_TO_CODE)}, nullptr);
}

// Counts matching entities over the whole database instead of summing file values. If four
// functions match and their containers are A, A, C and none, the result is 4 without a code set
// and 2 for a code set holding files A and B.
double cMetric_ProjCount(const char *codeSet, QdbMetric *metric) {
  const char *filter = nullptr;
  if (metric && metric->id == QDB_METRIC_COUNT_DECL_CLASS) filter = "c class ~unnamed ~unknown ~unresolved";
  if (metric && metric->id == QDB_METRIC_COUNT_DECL_FUNCTION) filter = "c function ~unresolved ~unknown";
  // Null and any metric other than the two above give 0 before the entity list is touched.
  if (!filter) return 0;
  std::unordered_set<QdbEntity *> inSet;
  if (codeSet) {
    std::vector<QdbEntity *> files;
    qdb_mProjectFiles(codeSet, &files);
    inSet.insert(files.begin(), files.end());
    // A named file without a record arrives as a null slot, which must not count as a file of the
    // set.
    inSet.erase(nullptr);
  }
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  double kept = 0;
  for (int32_t i = 0; i < count; i++) {
    if (!qdbKindCheck(qdbEntityKind(all[i]), filter)) continue;
    // The container is compared directly with the files of the set, without climbing further.
    // Entities with no container are dropped here, though they do count when no code set is given.
    if (codeSet) {
      QdbEntity *container = qdbEntityContainer(all[i]);
      if (!container || !inSet.count(container)) continue;
    }
    kept += 1;
  }
  return kept;
}

// Runs the builder first, so a caller needs no setup of its own. During the build itself the
// started test returns early, and the slot is null until its qdb_mClassBuild call has run; the
// same holds for the two functions below.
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
