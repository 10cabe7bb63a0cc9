// Metric definitions of Pascal: its object-oriented metrics (most of them
// created by the C/C++ builder, which always runs before this one), its metric
// classes and members, every definition and the rules behind them. The member
// order of each class fixes the columns of the stored values in the file
// record, so the tables below are part of the file format. The rules ignore
// the code set; they only read stored values and references. Pascal truncates
// each statement count and averages no essential complexity, as databases of
// the language were always read.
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

// Builds Pascal's metric classes once and holds the rules that compute their values from
// references and stored counts. Each getter at the end calls pasMetricInit, which defines the
// metrics into the shared object pascal, builds the file and class tables together with their
// rules, then adds compilation units, subroutines and the bindings made by entity kind. When a
// value is wanted, pascalMembers chooses the routines for an average, maximum or sum, while the
// other rules count references or add stored counts. The target count rule looks metrics up
// through the shared object, so it relies on the build having filled it.
struct PascalMetricState {
  QdbMetricClass *files, *classes, *compunits, *subroutines;
  QdbMetric *countClassBase, *countClassCoupled, *countClassDerived, *countDeclClassMethod,
      *countDeclClassVariable, *countDeclInstanceMethod, *countDeclInstanceVariable, *countDeclMethod,
      *countDeclMethodAll, *countDeclMethodPrivate, *countDeclMethodProtected, *countDeclMethodPublic,
      *countDeclMethodPublished, *countDeclMethodStrictPrivate, *countDeclMethodStrictPublished, *maxCyclomatic,
      *maxCyclomaticModified, *maxCyclomaticStrict, *maxInheritanceTree, *percentLackOfCohesion, *sumCyclomatic,
      *sumCyclomaticModified, *sumCyclomaticStrict, *sumEssential;
} pascal;

// The three rows with a description are the published, strict private and strict published counts,
// which Java's table does not have. A metric field needs a row here to receive its pointer;
// without one it would remain null.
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
// Must be raised together with the table. It guards the number of rows only, so a field added to
// the struct without a row still compiles.
static_assert(std::size(kPascalObjectMetrics) == 24);

// Members in position (ascending id) order.
const int kPascalFiles[] = {
    QDB_METRIC_AVG_CYCLOMATIC,       QDB_METRIC_AVG_CYCLOMATIC_MODIFIED, QDB_METRIC_COUNT_DECL_CLASS,
    QDB_METRIC_COUNT_DECL_MODULE,    QDB_METRIC_COUNT_DECL_SUBPROGRAM,   QDB_METRIC_COUNT_LINE,
    QDB_METRIC_COUNT_LINE_BLANK,     QDB_METRIC_COUNT_LINE_CODE,         QDB_METRIC_COUNT_LINE_CODE_DECL,
    QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_COMMENT,      QDB_METRIC_COUNT_STMT_DECL,
    QDB_METRIC_COUNT_STMT_EXE,
};
// Serves classes and interfaces alike. The per-visibility method counts have no column, as they
// are counted from references on request.
const int kPascalClasses[] = {
    QDB_METRIC_COUNT_CLASS_COUPLED,  QDB_METRIC_COUNT_DECL_METHOD_ALL, QDB_METRIC_COUNT_LINE,
    QDB_METRIC_COUNT_LINE_BLANK,     QDB_METRIC_COUNT_LINE_CODE,       QDB_METRIC_COUNT_LINE_CODE_DECL,
    QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_COMMENT,    QDB_METRIC_COUNT_STMT_DECL,
    QDB_METRIC_COUNT_STMT_EXE,       QDB_METRIC_MAX_INHERITANCE_TREE,
};
// Unlike the subroutines below, a compilation unit stores averages as well as its own cyclomatic
// values.
const int kPascalCompunits[] = {  // no CountStmtExe
    QDB_METRIC_AVG_CYCLOMATIC,       QDB_METRIC_AVG_CYCLOMATIC_MODIFIED, QDB_METRIC_COUNT_DECL_SUBPROGRAM,
    QDB_METRIC_COUNT_LINE,           QDB_METRIC_COUNT_LINE_BLANK,        QDB_METRIC_COUNT_LINE_CODE,
    QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE,     QDB_METRIC_COUNT_LINE_COMMENT,
    QDB_METRIC_COUNT_STMT_DECL,      QDB_METRIC_CYCLOMATIC,              QDB_METRIC_CYCLOMATIC_MODIFIED,
    QDB_METRIC_CYCLOMATIC_STRICT,    QDB_METRIC_MAX_NESTING,
};
// Essential complexity has no column here, in keeping with pascalAverageRule, which answers 0 for
// its average.
const int kPascalSubroutines[] = {
    QDB_METRIC_COUNT_DECL_SUBPROGRAM, QDB_METRIC_COUNT_LINE,          QDB_METRIC_COUNT_LINE_BLANK,
    QDB_METRIC_COUNT_LINE_CODE,       QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE,
    QDB_METRIC_COUNT_LINE_COMMENT,    QDB_METRIC_COUNT_STMT_DECL,     QDB_METRIC_COUNT_STMT_EXE,
    QDB_METRIC_CYCLOMATIC,            QDB_METRIC_CYCLOMATIC_MODIFIED, QDB_METRIC_CYCLOMATIC_STRICT,
    QDB_METRIC_MAX_NESTING,
};

// Kind filters of the definitions.
constexpr const char *kPascalFileKinds = "pascal file ~unknown ~unresolved";
// The exclusions are written twice because a comma starts a new alternative, and a ~ word
// restricts only the alternative it stands in.
constexpr const char *kPascalClassKinds = "pascal class ~unknown ~unresolved, pascal interface ~unknown ~unresolved";
// Used for the statement count and the comment ratio. It names no class or interface; the longer
// list below adds those two.
constexpr const char *kPascalUnitKinds = "pascal compunit,pascal function,pascal procedure,pascal file";
constexpr const char *kPascalUnitAndClassKinds =
    "pascal class,pascal interface,pascal compunit,pascal function,pascal procedure,pascal file";


// The routines of a Pascal file or class. The class sum's filter selects no Pascal kind, so
// it takes everything the class defines; fields and properties add 0.
void pascalMembers(QdbEntity *entity, QdbMemberPurpose purpose, std::vector<QdbEntity *> *members) {
  // The average's own selection, shared by files and classes. It differs from the filters for
  // maximum and sum, so an average and a maximum of the same entity need not cover the same
  // routines.
  static const char *const kUnits = "pascal compunit,pascal function,pascal procedure";
  int32_t kind = qdbEntityKind(entity);
  if (qdbKindCheck(kind, "pascal file")) {
    // The average follows the file's own define references, whereas the maximum and sum go through
    // qdb_mFileTargets, which gathers what is defined anywhere in the file. Swapping one call for
    // the other can change the set of routines measured.
    if (purpose == QdbMemberPurpose::kAverage) qdb_mTargets(entity, "pascal define", kUnits, members);
    if (purpose == QdbMemberPurpose::kMaximum)
      qdb_mFileTargets(entity, "pascal define", "pascal routine, pascal method, pascal program", members);
    // Lists the same three kinds as the maximum in another order, so both purposes select alike.
    if (purpose == QdbMemberPurpose::kSum)
      qdb_mFileTargets(entity, "pascal define", "pascal method, pascal routine, pascal program", members);
  } else if (qdbKindCheck(kind, "pascal class, pascal interface")) {
    if (purpose == QdbMemberPurpose::kAverage) qdb_mTargets(entity, "pascal define", kUnits, members);
    // The maximum does restrict itself to methods, unlike the sum below. For a class with methods
    // of cyclomatic complexity 3 and 4 and one field, the maximum is 4 and the sum is 3 + 4 + 0 =
    // 7.
    if (purpose == QdbMemberPurpose::kMaximum) qdb_mTargets(entity, "pascal define", "pascal method", members);
    if (purpose == QdbMemberPurpose::kSum) qdb_mTargets(entity, "pascal define", "pascal member method", members);
  }
}

// There is no matching constant for the average, because that purpose needs the special case in
// pascalAverageRule before the shared template is used.
constexpr QdbMetricEntityCallback pascalMaximumRule = qdb_mOverMembers<QdbMemberPurpose::kMaximum, pascalMembers>;
constexpr QdbMetricEntityCallback pascalSumRule = qdb_mOverMembers<QdbMemberPurpose::kSum, pascalMembers>;


// Pascal measures no essential complexity: its AvgEssential is always 0.
double pascalAverageRule(const char *codeSet, QdbEntity *entity, QdbMetric *metric) {
  // Returns before any members are gathered, so the result is 0 whatever the entity defines.
  if (qdb_mId(metric) == QDB_METRIC_AVG_ESSENTIAL) return 0;
  return qdb_mOverMembers<QdbMemberPurpose::kAverage, pascalMembers>(codeSet, entity, metric);
}

// The statement count truncates each count first.
double pascalStatementRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  // The 1 selects truncation of each part before adding: stored counts of 2.5 and 1.5 become 2 + 1
  // = 3, not 4. Truncating the finished sum instead would change such results. Other metrics get 0
  // from this rule.
  return qdb_mId(metric) == QDB_METRIC_COUNT_STMT ? qdb_mStatementRule(entity, 1) : 0;
}

// No Pascal kind holds the word static, so the instance methods include the class methods;
// the private methods include the strict private ones; "strict published" counts the
// strict protected methods (there are no strict published ones).
const QdbTargetCount<PascalMetricState> kPascalTargetCounts[] = {
    {&PascalMetricState::countClassBase, "pascal derivefrom,pascal implement", nullptr},
    {&PascalMetricState::countClassDerived, "pascal extendby, pascal implementby", nullptr},
    {&PascalMetricState::countDeclClassMethod, "pascal define", "pascal method classmethod"},
    {&PascalMetricState::countDeclClassVariable, "pascal define", "pascal field classvar"},
    {&PascalMetricState::countDeclInstanceMethod, "pascal define", "pascal method ~static"},
    {&PascalMetricState::countDeclInstanceVariable, "pascal define", "pascal field ~static, pascal property ~static"},
    {&PascalMetricState::countDeclMethod, "pascal define", "pascal method"},
    {&PascalMetricState::countDeclMethodPrivate, "pascal define", "pascal private method"},
    {&PascalMetricState::countDeclMethodProtected, "pascal define", "pascal protected method"},
    {&PascalMetricState::countDeclMethodPublic, "pascal define", "pascal public method"},
    {&PascalMetricState::countDeclMethodPublished, "pascal define", "pascal published method"},
    {&PascalMetricState::countDeclMethodStrictPrivate, "pascal define", "pascal strict private method"},
    {&PascalMetricState::countDeclMethodStrictPublished, "pascal define", "pascal strict protected method"},
};

// The state goes in with the table because a row names only a field of the struct; the metric to
// compare with is found through that field.
double pascalTargetCountRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  return qdb_mTargetCountOf(pascal, kPascalTargetCounts, entity, metric);
}

// Treats properties as data alongside fields, so a class with 3 fields and 2 properties is
// measured over 5 data members. Properties are collected apart and appended, which keeps the
// fields first in the list.
double pascalCohesionRule(const char *, QdbEntity *entity, QdbMetric *) {
  std::vector<QdbEntity *> data, properties, methods;
  qdb_mTargets(entity, "pascal define", "pascal field", &data);
  qdb_mTargets(entity, "pascal define", "pascal property", &properties);
  data.insert(data.end(), properties.begin(), properties.end());
  qdb_mTargets(entity, "pascal define", "pascal method", &methods);
  // The references are followed from the data back to their users. Here the users may also be
  // subroutines and programs, while the methods measured are still those the class defines.
  return qdb_mLackOfCohesion(data, methods, "pascal useby,pascal setby,pascal callby",
                             "pascal method, pascal subroutine, pascal program");
}

}  // namespace

// Follows a fixed order: registry, metric pointers, classes, then bindings. Moving a step ahead of
// one it reads from would hand it null pointers.
void pasMetricInit() {
  qdb_mInit();
  // Tested only after qdb_mInit, because the registry's build can run this builder itself; in that
  // case the state is already complete and nothing must be built again.
  if (pascal.files) return;
  PascalMetricState &s = pascal;
  qdb_mDefineLanguageMetrics(s, kPascalObjectMetrics);
  // CountStmt is shared between languages and has a fixed id, so it is fetched from the registry
  // and not kept in the Pascal state.
  QdbMetric *countStmt = qdb_mById(QDB_METRIC_COUNT_STMT);

  // One metric class serves both classes and interfaces, as its name and kind filter show. The
  // description refers to metrics by field, so the definitions above have to be in place first.
  qdb_mBindObjectClasses(s, QdbObjectClasses<PascalMetricState>{.languages = QDB_LANG_PASCAL,
                                                        .fileMembers = kPascalFiles,
                                                        .fileKinds = kPascalFileKinds,
                                                        .typeClass = &PascalMetricState::classes,
                                                        .typeClassName = "Class, Interface",
                                                        .typeMembers = kPascalClasses,
                                                        .typeKinds = kPascalClassKinds,
                                                        .targetCounts = kPascalTargetCounts,
                                                        .statementRule = pascalStatementRule,
                                                        .averageRule = pascalAverageRule,
                                                        .targetCountRule = pascalTargetCountRule,
                                                        .maximumRule = pascalMaximumRule,
                                                        .cohesionRule = pascalCohesionRule,
                                                        .sumRule = pascalSumRule});

  // These two get no rules of their own at this point; their statement count and comment ratio
  // come from the bindings by kind further down.
  qdb_mClassBuild(s.compunits, QDB_LANG_PASCAL, "Compunits", kPascalCompunits);
  qdb_mClassBuild(s.subroutines, QDB_LANG_PASCAL, "Subroutines", kPascalSubroutines);

  // Modules and subprograms are counted for the project here, where Java lists functions. The
  // averages are absent from this list.
  qdb_mBindProjectIds(
      QDB_LANG_PASCAL,
      {QDB_METRIC_COUNT_DECL_FILE, QDB_METRIC_COUNT_LINE, QDB_METRIC_COUNT_LINE_BLANK, QDB_METRIC_COUNT_LINE_CODE,
       QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE, QDB_METRIC_COUNT_LINE_COMMENT,
       QDB_METRIC_COUNT_DECL_CLASS, QDB_METRIC_COUNT_DECL_MODULE, QDB_METRIC_COUNT_STMT_DECL, QDB_METRIC_COUNT_STMT_EXE,
       QDB_METRIC_COUNT_STMT, QDB_METRIC_COUNT_DECL_SUBPROGRAM, QDB_METRIC_RATIO_COMMENT_TO_CODE});
  // The second filter contains the first, so units and files pass through twice with the same
  // rules, while classes and interfaces are reached only in the second pass. A change to a rule
  // has to hold for both groups.
  for (const char *filter : {kPascalUnitKinds, kPascalUnitAndClassKinds}) {
    // The ratio is not a column of any Pascal class table, so it is bound by kind, and with no
    // rule function.
    qdb_mBindKindsAll(QDB_LANG_PASCAL, filter, {qdb_mById(QDB_METRIC_RATIO_COMMENT_TO_CODE)}, nullptr);
    qdb_mBindKindsAll(QDB_LANG_PASCAL, filter, {countStmt}, pascalStatementRule);
  }
  // The line averages have no column in "Files", so they are computed on request from the units
  // that pascalMembers selects for an average. Two units of 10 and 20 lines give an AvgLine of 15.
  qdb_mBindKindsAll(QDB_LANG_PASCAL, "pascal file",
                    {qdb_mById(QDB_METRIC_AVG_LINE), qdb_mById(QDB_METRIC_AVG_LINE_BLANK),
                     qdb_mById(QDB_METRIC_AVG_LINE_CODE), qdb_mById(QDB_METRIC_AVG_LINE_COMMENT)},
                    pascalAverageRule);
}

// Can be the first call made into the Pascal metrics, since it triggers the build itself. The
// pointer belongs to the shared state, and the other getters work the same way.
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
