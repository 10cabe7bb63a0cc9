// Metric definitions of Java and Pascal: their object-oriented metrics (most
// of them created by the C/C++ builder, which always runs before these), their
// metric classes and members, every definition and the rules behind them. The
// member order of each class fixes the columns of the stored values in the
// file record, so the tables below are part of the file format. The rules
// ignore the code set; they only read stored values and references. Where the
// two languages' rules differ in small ways (Java adds the statement counts as
// reals, Pascal averages no essential complexity), the difference is kept:
// databases of these languages are read as they were always read.
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>
#include <vector>

#include "qdb/entity_attributes.h"
#include "qdb/kind.h"
#include "qdb/metric.h"
#include "qdb/metric_build.h"
#include "qdb/metric_classes.h"
#include "qdb/metric_oo.h"
#include "qdb/metric_value.h"
#include "qdb/services.h"

namespace {

// Defines the metrics of Java and Pascal and computes those that are not stored as columns. An
// accessor runs its language's builder, which has the registry built, fills the language's state
// object once, and binds rules to metric classes and kind filters. When a value is asked for, a
// rule receives the entity and the metric, compares the metric with the pointers in the state
// object or with fixed ids, and works the value out from references or member values. Both
// languages share templates for member rules, target counts and class building; what differs is
// passed in as tables, filters and callbacks.
struct JavaMetricState {
  // Files is also the mark that javaMetricInit has run; it is null at program start because the
  // object has static storage.
  QdbMetricClass *files, *types, *methods;
  // These pointers are both the targets of kJavaObjectMetrics and the keys by which the rules
  // recognise a metric, so a rule can match only after the builder has filled them.
  QdbMetric *countClassBase, *countClassCoupled, *countClassDerived, *countDeclClassMethod,
      *countDeclClassVariable, *countDeclInstanceMethod, *countDeclInstanceVariable, *countDeclMethod,
      *countDeclMethodAll, *countDeclMethodDefault, *countDeclMethodPrivate, *countDeclMethodProtected,
      *countDeclMethodPublic, *countInput, *countOutput, *maxCyclomatic, *maxCyclomaticModified,
      *maxCyclomaticStrict, *maxInheritanceTree, *percentLackOfCohesion, *sumCyclomatic, *sumCyclomaticModified,
      *sumCyclomaticStrict, *sumEssential;
} java;

// The Pascal counterpart of the Java state, with files again as the "already built" mark. It has
// no input and output counts, as no fan rule is bound for Pascal, and it has three visibility
// counts that Java lacks: published, strict private and strict published. Pascal routines are
// split over two classes, compunits and subroutines, where Java has the one class of methods.
struct PascalMetricState {
  QdbMetricClass *files, *classes, *compunits, *subroutines;
  QdbMetric *countClassBase, *countClassCoupled, *countClassDerived, *countDeclClassMethod,
      *countDeclClassVariable, *countDeclInstanceMethod, *countDeclInstanceVariable, *countDeclMethod,
      *countDeclMethodAll, *countDeclMethodPrivate, *countDeclMethodProtected, *countDeclMethodPublic,
      *countDeclMethodPublished, *countDeclMethodStrictPrivate, *countDeclMethodStrictPublished, *maxCyclomatic,
      *maxCyclomaticModified, *maxCyclomaticStrict, *maxInheritanceTree, *percentLackOfCohesion, *sumCyclomatic,
      *sumCyclomaticModified, *sumCyclomaticStrict, *sumEssential;
} pascal;

// A null description marks a name that the C/C++ table has already introduced.
// CountDeclMethodDefault is the one name not found there, so it brings its own text. This is why
// the C/C++ builder has to come first.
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
// Matches the 24 metric pointers of JavaMetricState. A field added without a row would stay null,
// and the rules would never match it.
static_assert(std::size(kJavaObjectMetrics) == 24);

// Works like the Java table. Three names are new here and carry a description:
// CountDeclMethodPublished, CountDeclMethodStrictPrivate and CountDeclMethodStrictPublished.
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
// Matches the 24 metric pointers of PascalMetricState; that Java has the same number is a
// coincidence, as the two sets of fields differ.
static_assert(std::size(kPascalObjectMetrics) == 24);

// Members in position (ascending id) order.
const int kJavaFiles[] = {
    QDB_METRIC_AVG_CYCLOMATIC,       QDB_METRIC_AVG_CYCLOMATIC_MODIFIED, QDB_METRIC_AVG_CYCLOMATIC_STRICT,
    QDB_METRIC_COUNT_DECL_CLASS,     QDB_METRIC_COUNT_DECL_FUNCTION,     QDB_METRIC_COUNT_LINE,
    QDB_METRIC_COUNT_LINE_BLANK,     QDB_METRIC_COUNT_LINE_CODE,         QDB_METRIC_COUNT_LINE_CODE_DECL,
    QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_COMMENT,      QDB_METRIC_COUNT_STMT_DECL,
    QDB_METRIC_COUNT_STMT_EXE,       QDB_METRIC_RATIO_COMMENT_TO_CODE,
};
// CountClassCoupled, CountDeclMethodAll and MaxInheritanceTree are stored columns of a type, so
// they have no row in kJavaTargetCounts and no rule below.
const int kJavaTypes[] = {
    QDB_METRIC_COUNT_CLASS_COUPLED,  QDB_METRIC_COUNT_DECL_METHOD_ALL, QDB_METRIC_COUNT_LINE,
    QDB_METRIC_COUNT_LINE_BLANK,     QDB_METRIC_COUNT_LINE_CODE,       QDB_METRIC_COUNT_LINE_CODE_DECL,
    QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_COMMENT,    QDB_METRIC_COUNT_STMT_DECL,
    QDB_METRIC_COUNT_STMT_EXE,       QDB_METRIC_MAX_INHERITANCE_TREE,
};
// CountStmt, CountInput and CountOutput are not columns of a method. The builder binds rules for
// them to this class instead.
const int kJavaMethods[] = {
    QDB_METRIC_COUNT_LINE,           QDB_METRIC_COUNT_LINE_BLANK,    QDB_METRIC_COUNT_LINE_CODE,
    QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE, QDB_METRIC_COUNT_LINE_COMMENT,
    QDB_METRIC_COUNT_PATH,           QDB_METRIC_COUNT_STMT_DECL,     QDB_METRIC_COUNT_STMT_EXE,
    QDB_METRIC_CYCLOMATIC,           QDB_METRIC_CYCLOMATIC_MODIFIED, QDB_METRIC_CYCLOMATIC_STRICT,
    QDB_METRIC_ESSENTIAL,            QDB_METRIC_MAX_NESTING,
};
// Unlike Java files, Pascal files store no AvgCyclomaticStrict and no RatioCommentToCode, and they
// count modules and subprograms in place of functions.
const int kPascalFiles[] = {
    QDB_METRIC_AVG_CYCLOMATIC,       QDB_METRIC_AVG_CYCLOMATIC_MODIFIED, QDB_METRIC_COUNT_DECL_CLASS,
    QDB_METRIC_COUNT_DECL_MODULE,    QDB_METRIC_COUNT_DECL_SUBPROGRAM,   QDB_METRIC_COUNT_LINE,
    QDB_METRIC_COUNT_LINE_BLANK,     QDB_METRIC_COUNT_LINE_CODE,         QDB_METRIC_COUNT_LINE_CODE_DECL,
    QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_COMMENT,      QDB_METRIC_COUNT_STMT_DECL,
    QDB_METRIC_COUNT_STMT_EXE,
};
// The same eleven columns as kJavaTypes, in the same order. The two tables are still separate, so
// a change to one language's record leaves the other's alone.
const int kPascalClasses[] = {
    QDB_METRIC_COUNT_CLASS_COUPLED,  QDB_METRIC_COUNT_DECL_METHOD_ALL, QDB_METRIC_COUNT_LINE,
    QDB_METRIC_COUNT_LINE_BLANK,     QDB_METRIC_COUNT_LINE_CODE,       QDB_METRIC_COUNT_LINE_CODE_DECL,
    QDB_METRIC_COUNT_LINE_CODE_EXE,  QDB_METRIC_COUNT_LINE_COMMENT,    QDB_METRIC_COUNT_STMT_DECL,
    QDB_METRIC_COUNT_STMT_EXE,       QDB_METRIC_MAX_INHERITANCE_TREE,
};
// With the missing column and the three extra ones at the front, positions do not agree with
// kPascalSubroutines: Cyclomatic is column 10 here and column 9 there.
const int kPascalCompunits[] = {  // no CountStmtExe
    QDB_METRIC_AVG_CYCLOMATIC,       QDB_METRIC_AVG_CYCLOMATIC_MODIFIED, QDB_METRIC_COUNT_DECL_SUBPROGRAM,
    QDB_METRIC_COUNT_LINE,           QDB_METRIC_COUNT_LINE_BLANK,        QDB_METRIC_COUNT_LINE_CODE,
    QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE,     QDB_METRIC_COUNT_LINE_COMMENT,
    QDB_METRIC_COUNT_STMT_DECL,      QDB_METRIC_CYCLOMATIC,              QDB_METRIC_CYCLOMATIC_MODIFIED,
    QDB_METRIC_CYCLOMATIC_STRICT,    QDB_METRIC_MAX_NESTING,
};
// Thirteen columns. There are no averages, and CountStmtExe is present, so the statement counts
// are columns 7 and 8.
const int kPascalSubroutines[] = {
    QDB_METRIC_COUNT_DECL_SUBPROGRAM, QDB_METRIC_COUNT_LINE,          QDB_METRIC_COUNT_LINE_BLANK,
    QDB_METRIC_COUNT_LINE_CODE,       QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE,
    QDB_METRIC_COUNT_LINE_COMMENT,    QDB_METRIC_COUNT_STMT_DECL,     QDB_METRIC_COUNT_STMT_EXE,
    QDB_METRIC_CYCLOMATIC,            QDB_METRIC_CYCLOMATIC_MODIFIED, QDB_METRIC_CYCLOMATIC_STRICT,
    QDB_METRIC_MAX_NESTING,
};

// Kind filters of the definitions.
constexpr const char *kJavaFileKinds = "java file ~unknown ~unresolved";
// Words in a filter must hold together, a word after ~ must be absent, and a comma starts an
// alternative. Here that means types whose kind is neither unknown nor unresolved.
constexpr const char *kJavaTypeKinds = "java type ~unknown ~unresolved";
// Has no ~ words, so unlike the two filters above it does not shut out unknown or unresolved
// entities.
constexpr const char *kJavaRatioKinds = "java class,java file,java interface,java method";
constexpr const char *kPascalFileKinds = "pascal file ~unknown ~unresolved";
// The exclusions are written out for both alternatives, because each alternative stands for
// itself.
constexpr const char *kPascalClassKinds = "pascal class ~unknown ~unresolved, pascal interface ~unknown ~unresolved";
// Routines, compilation units and files, without classes. The next filter holds these same kinds
// and adds class and interface; pasMetricInit binds under both.
constexpr const char *kPascalUnitKinds = "pascal compunit,pascal function,pascal procedure,pascal file";
constexpr const char *kPascalUnitAndClassKinds =
    "pascal class,pascal interface,pascal compunit,pascal function,pascal procedure,pascal file";

// Fetches a metric that is known by a fixed id, as opposed to the object-oriented ones, which the
// builders reach through the fields of their state object.
QdbMetric *common(int id) { return qdb_mById(id); }

// What a member set is taken for: the average, maximum and sum rules read different sets.
enum class Purpose { kAverage, kMaximum, kSum };

// The methods of a Java file (those defined anywhere in it) or type, for a maximum or sum;
// Java files have no averages.
void javaMembers(QdbEntity *entity, Purpose purpose, std::vector<QdbEntity *> *members) {
  // The kind decides how members are gathered. An entity that is neither a file nor a type adds
  // nothing to the list.
  int32_t kind = qdbEntityKind(entity);
  if (qdbKindCheck(kind, "java file")) {
    if (purpose != Purpose::kAverage) qdb_mFileTargets(entity, "java define", "java method", members);
  } else if (qdbKindCheck(kind, "java type")) {
    // Here the purpose plays no part: average, maximum and sum of a type all read the same
    // methods, namely those the type itself defines.
    qdb_mTargets(entity, "java define", "java member method", members);
  }
}

// The routines of a Pascal file or class. The class sum's filter selects no Pascal kind, so
// it takes everything the class defines; fields and properties add 0.
void pascalMembers(QdbEntity *entity, Purpose purpose, std::vector<QdbEntity *> *members) {
  // The set for averages. It names units, functions and procedures, while the maximum and sum
  // filters below ask for methods, routines and programs.
  static const char *const kUnits = "pascal compunit,pascal function,pascal procedure";
  int32_t kind = qdbEntityKind(entity);
  if (qdbKindCheck(kind, "pascal file")) {
    // An average takes the units that the file defines directly, whereas the maximum and the sum
    // below search everything defined in the file. The average and the maximum of one file can
    // thus rest on different routines.
    if (purpose == Purpose::kAverage) qdb_mTargets(entity, "pascal define", kUnits, members);
    if (purpose == Purpose::kMaximum)
      qdb_mFileTargets(entity, "pascal define", "pascal routine, pascal method, pascal program", members);
    if (purpose == Purpose::kSum)
      qdb_mFileTargets(entity, "pascal define", "pascal method, pascal routine, pascal program", members);
  } else if (qdbKindCheck(kind, "pascal class, pascal interface")) {
    // The three purposes exclude each other, so just one of these tests passes in a call. The
    // filters differ on purpose by purpose and cannot be merged without changing values.
    if (purpose == Purpose::kAverage) qdb_mTargets(entity, "pascal define", kUnits, members);
    if (purpose == Purpose::kMaximum) qdb_mTargets(entity, "pascal define", "pascal method", members);
    // Making this filter the same as the maximum's would narrow the set to methods, where it now
    // takes all that the class defines.
    if (purpose == Purpose::kSum) qdb_mTargets(entity, "pascal define", "pascal member method", members);
  }
}

// Relies on the ids of the averages forming one unbroken range. The binding loop in
// bindObjectClasses runs over the same range, so a new average id must fall between these two ends
// to be both bound and recognised.
bool isAverage(QdbMetric *metric) {
  int id = qdb_mId(metric);
  return id >= QDB_METRIC_AVG_CYCLOMATIC && id <= QDB_METRIC_AVG_LINE_COMMENT;
}

using MemberSet = void (*)(QdbEntity *entity, Purpose purpose, std::vector<QdbEntity *> *members);

// The average, maximum or sum of the measured metric over the language's member set; 0 for
// a metric that measures nothing or belongs to another of the three rules.
template <Purpose purpose, MemberSet memberSet>
double overMembers(const char *, QdbEntity *entity, QdbMetric *metric) {
  // The metric that the average, maximum or sum is taken of; null when there is none, which ends
  // the rule with 0 before any references are read.
  QdbMetric *measured = qdb_mMeasured(metric);
  // The two sides must agree. AvgCyclomatic under the maximum rule gives true against false, hence
  // 0, and SumCyclomatic under the average rule gives false against true, also 0. Maximum and sum
  // metrics are not told apart here; the binding in bindObjectClasses sends each to its own rule.
  if (!measured || isAverage(metric) != (purpose == Purpose::kAverage)) return 0;
  std::vector<QdbEntity *> members;
  memberSet(entity, purpose, &members);
  // Purpose is a template argument, so each instance of the function takes one fixed branch.
  switch (purpose) {
    case Purpose::kAverage: return qdb_mMembersAverage(members, measured);
    case Purpose::kMaximum: return qdb_mMembersMax(members, measured);
    case Purpose::kSum: return qdb_mMembersSum(members, measured);
  }
  // Not reached with the three purposes of the enum, but the function needs a value on the path
  // behind the switch.
  return 0;
}

// Each constant is a separate instance of overMembers with the purpose and the member set built
// in, because the callback type has no parameter to carry them.
constexpr QdbMetricEntityCallback javaAverageRule = overMembers<Purpose::kAverage, javaMembers>;
constexpr QdbMetricEntityCallback javaMaximumRule = overMembers<Purpose::kMaximum, javaMembers>;
constexpr QdbMetricEntityCallback javaSumRule = overMembers<Purpose::kSum, javaMembers>;
// Pascal has constants for maximum and sum only. Its average needs a test of its own first and is
// therefore a function, below.
constexpr QdbMetricEntityCallback pascalMaximumRule = overMembers<Purpose::kMaximum, pascalMembers>;
constexpr QdbMetricEntityCallback pascalSumRule = overMembers<Purpose::kSum, pascalMembers>;

// Pascal measures no essential complexity: its AvgEssential is always 0.
double pascalAverageRule(const char *codeSet, QdbEntity *entity, QdbMetric *metric) {
  // The exception sits in the rule because the loop that binds the averages is shared with Java
  // and goes by id range.
  if (qdb_mId(metric) == QDB_METRIC_AVG_ESSENTIAL) return 0;
  return overMembers<Purpose::kAverage, pascalMembers>(codeSet, entity, metric);
}

// Statement counts: Java adds the two counts as reals, Pascal truncates each first.
double javaStatementRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  // The second argument selects how the two counts are added: 0 keeps them as reals, so 2.6 and
  // 3.6 would give 6.2. A metric other than CountStmt gets 0.
  return qdb_mId(metric) == QDB_METRIC_COUNT_STMT ? qdb_mStatementRule(entity, 0) : 0;
}

// With 1 each count loses its fraction before the addition, so the same 2.6 and 3.6 would give 2 +
// 3 = 5. The two languages can differ by more than the final rounding.
double pascalStatementRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  return qdb_mId(metric) == QDB_METRIC_COUNT_STMT ? qdb_mStatementRule(entity, 1) : 0;
}

// Reference counts of a class or type: the distinct targets of references of one kind to some kinds.
template <typename State>
struct TargetCount {
  // Names the field and not the metric itself. The tables are constants that exist before the
  // builder runs, when the metric pointers are still null; the field is looked up in the state
  // object at the time of use.
  QdbMetric *State::*metric;
  // Filter of the reference kinds to follow from the entity. Several kinds in one row are counted
  // together, in one set of distinct targets.
  const char *references;
  const char *targets;  // null: any
};

// Each row serves twice: bindObjectClasses binds its metric to the type kinds, and targetCount
// finds the row again to compute the value, so a new count needs no further code. In the first row
// a class with references to one extended class and two implemented interfaces gets 1 + 2 = 3.
const TargetCount<JavaMetricState> kJavaTargetCounts[] = {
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

// No Pascal kind holds the word static, so the instance methods include the class methods;
// the private methods include the strict private ones; "strict published" counts the
// strict protected methods (there are no strict published ones).
const TargetCount<PascalMetricState> kPascalTargetCounts[] = {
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

// Searches the rows for the one whose field holds the requested metric and counts that row's
// targets. Both languages use it with their own state and table; the table's length is taken from
// the array type.
template <typename State, std::size_t N>
double targetCount(const State &state, const TargetCount<State> (&rows)[N], QdbEntity *entity, QdbMetric *metric) {
  for (const TargetCount<State> &row : rows)
    if (metric && state.*row.metric == metric) return qdb_mTargetCount(entity, row.references, row.targets);
  // The metric has no row in the table, as with CountInput, or the caller passed null. The test
  // for null in the loop keeps a null metric from matching a field that is not filled yet.
  return 0;
}

// The callback type leaves no room for a state or a table, so this function supplies the Java
// ones. The code set is unnamed because it is not used.
double javaTargetCountRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  return targetCount(java, kJavaTargetCounts, entity, metric);
}

// The same search over the Pascal state and table.
double pascalTargetCountRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  return targetCount(pascal, kPascalTargetCounts, entity, metric);
}

// Gathers the variables and the methods that the type defines and leaves the percentage to
// qdb_mLackOfCohesion. The metric is not looked at, since the builder binds this rule to
// PercentLackOfCohesion alone.
double javaCohesionRule(const char *, QdbEntity *entity, QdbMetric *) {
  std::vector<QdbEntity *> data, methods;
  qdb_mTargets(entity, "java define", "java member variable", &data);
  qdb_mTargets(entity, "java define", "java member method", &methods);
  // The reference filter names the reverse direction, from a variable to what uses, sets or
  // modifies it; the last argument limits those users to member methods.
  return qdb_mLackOfCohesion(data, methods, "java useby,java setby,java callby,java modifyby", "java member method");
}

// Differs from the Java rule in what counts as data and in who may use it.
double pascalCohesionRule(const char *, QdbEntity *entity, QdbMetric *) {
  std::vector<QdbEntity *> data, properties, methods;
  qdb_mTargets(entity, "pascal define", "pascal field", &data);
  qdb_mTargets(entity, "pascal define", "pascal property", &properties);
  // Properties join the fields in one list, so a property weighs as much as a field in the result.
  data.insert(data.end(), properties.begin(), properties.end());
  qdb_mTargets(entity, "pascal define", "pascal method", &methods);
  // The users may also be subroutines and programs, not just methods, and there is no modifyby
  // among the references as there is in Java.
  return qdb_mLackOfCohesion(data, methods, "pascal useby,pascal setby,pascal callby",
                             "pascal method, pascal subroutine, pascal program");
}

// Serves both CountInput and CountOutput of a method and tells them apart by comparing pointers,
// with null ruled out first so that it cannot equal an unfilled field.
double javaFanRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  // Inputs are the variables and parameters the method uses plus the methods that call it, each
  // counted once.
  if (metric && metric == java.countInput)
    return qdb_mTargetCount(entity, "java use,java callby", "java member variable,java parameter,java method");
  // Outputs are the variables it sets or modifies plus the methods it calls; sets that are
  // initialisations are left out. A method that sets one field three times and calls two other
  // methods gets 1 + 2 = 3, since targets are counted and not references.
  if (metric && metric == java.countOutput)
    return qdb_mTargetCount(entity, "java set ~init,java modify,java call", "java member variable,java method");
  return 0;
}

// Computes the comment lines of a method according to the project's settings. These are read at
// each evaluation and not stored when the rule is bound, so the rule follows the settings of the
// current project.
double javaCommentRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  // Starts from a defined value, since the project service receives its address and not its result
  // variable's type alone.
  int mode = 0;
  const QdbProjectServices &project = qdb_Project();
  project.javaProjGetCommentCollect(&mode);
  return qdb_mCommentRule(entity, metric, project.javaProjGetAssociatedCommentsCountMetric(), mode);
}

// --- building ---

// What the Java and Pascal builders bind alike: the class "Files" and the class of types
// (or classes), each with its definitions, under the language's own rules.
template <typename State>
struct ObjectClasses {
  // Passed on to each class build and kind binding below, so the definitions of one language do
  // not apply to the other.
  int languages;
  // The spans in this struct do not own their data. They refer to the tables above, which live as
  // long as the program, while the struct itself is a temporary for one call.
  std::span<const int> fileMembers;
  const char *fileKinds;
  // Lets the shared code fill a field whose name differs: types in the Java state, classes in the
  // Pascal one.
  QdbMetricClass *State::*typeClass;
  const char *typeClassName;
  std::span<const int> typeMembers;
  const char *typeKinds;
  // The rows whose metrics are to be bound; targetCountRule must search the same table, or the
  // bound metrics would come out as 0.
  std::span<const TargetCount<State>> targetCounts;
  // The callers fill this struct by field name, and C++ requires those names in the order of
  // declaration. Moving a field here means moving it in both callers.
  QdbMetricEntityCallback statementRule, averageRule, targetCountRule, maximumRule, cohesionRule, sumRule;
};

// Needs the metric pointers of s to be filled already: the lists below copy them at the time of
// the call, so a binding made before qdb_mDefineLanguageMetrics would receive null pointers.
template <typename State>
void bindObjectClasses(State &s, const ObjectClasses<State> &c) {
  QdbMetric *countStmt = common(QDB_METRIC_COUNT_STMT);
  // Sets s.files, from which point a further call of the language's builder returns early.
  qdb_mClassBuild(s.files, c.languages, "Files", c.fileMembers);
  // CountStmt is not in any member table of either language, so it has to be bound to a class with
  // a rule that adds the two stored counts.
  qdb_mBindClass(countStmt, s.files, c.statementRule);
  // Maximum and sum share a check that cannot tell them apart, so the right list must go with the
  // right rule here.
  qdb_mBindKindsAll(c.languages, c.fileKinds, {s.maxCyclomatic, s.maxCyclomaticModified, s.maxCyclomaticStrict},
                    c.maximumRule);
  qdb_mBindKindsAll(c.languages, c.fileKinds,
                    {s.sumCyclomatic, s.sumCyclomaticModified, s.sumCyclomaticStrict, s.sumEssential}, c.sumRule);

  // A reference to the pointer, so that the class build writes into the state object. With a plain
  // copy the field would stay null and the accessor would return null.
  QdbMetricClass *&types = s.*c.typeClass;
  qdb_mClassBuild(types, c.languages, c.typeClassName, c.typeMembers);
  qdb_mBindClass(countStmt, types, c.statementRule);
  // Binds the averages by id range for types only. Files get none here: some of their averages are
  // stored columns, and Pascal adds its line averages for files separately.
  for (int id = QDB_METRIC_AVG_CYCLOMATIC; id <= QDB_METRIC_AVG_LINE_COMMENT; id++)
    qdb_mBindKinds(common(id), c.languages, c.typeKinds, c.averageRule);
  // Each metric of the table gets the same rule, which later finds the row again by the metric.
  for (const TargetCount<State> &row : c.targetCounts)
    qdb_mBindKinds(s.*row.metric, c.languages, c.typeKinds, c.targetCountRule);
  qdb_mBindKindsAll(c.languages, c.typeKinds, {s.maxCyclomatic, s.maxCyclomaticModified, s.maxCyclomaticStrict},
                    c.maximumRule);
  // Cohesion is bound for types but not for files, as the rules read the variables and methods
  // that one type defines.
  qdb_mBindKindsAll(c.languages, c.typeKinds, {s.percentLackOfCohesion}, c.cohesionRule);
  qdb_mBindKindsAll(c.languages, c.typeKinds,
                    {s.sumCyclomatic, s.sumCyclomaticModified, s.sumCyclomaticStrict, s.sumEssential}, c.sumRule);
}

}  // namespace

void javaMetricInit() {
  qdb_mInit();  // when this is the first request, the registry's build runs this builder in its turn
  // Tested after qdb_mInit and not before, because that call may already have run this builder to
  // its end; the outer call then has nothing left to do.
  if (java.files) return;
  JavaMetricState &s = java;
  // Comes before any binding, as it fills the pointers that bindObjectClasses and the fan bindings
  // pass on.
  qdb_mDefineLanguageMetrics(s, kJavaObjectMetrics);
  QdbMetric *countStmt = common(QDB_METRIC_COUNT_STMT);
  // The values that exist for the project as a whole. Java counts functions here, where Pascal
  // counts modules and subprograms.
  qdb_mBindProjectIds(
      QDB_LANG_JAVA,
      {QDB_METRIC_COUNT_DECL_FILE, QDB_METRIC_COUNT_LINE, QDB_METRIC_COUNT_LINE_BLANK, QDB_METRIC_COUNT_LINE_CODE,
       QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE, QDB_METRIC_COUNT_LINE_COMMENT,
       QDB_METRIC_COUNT_DECL_CLASS, QDB_METRIC_COUNT_STMT, QDB_METRIC_COUNT_STMT_DECL, QDB_METRIC_COUNT_STMT_EXE,
       QDB_METRIC_COUNT_DECL_FUNCTION, QDB_METRIC_RATIO_COMMENT_TO_CODE});

  // Everything that sets Java apart goes in here: its tables, its filters and its six rules. The
  // statement rule is the one that adds reals.
  bindObjectClasses(s, ObjectClasses<JavaMetricState>{.languages = QDB_LANG_JAVA,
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

  // The extra argument puts javaCommentRule behind the comment count of methods, so that comments
  // associated with a method can be counted by the project's settings. Files and types are built
  // without it.
  qdb_mClassBuild(s.methods, QDB_LANG_JAVA, "Methods", kJavaMethods, qdb_mCommentMember(javaCommentRule));
  qdb_mBindClass(countStmt, s.methods, javaStatementRule);
  // Bound to the class of methods and to nothing else, so files and types have no input or output
  // count.
  qdb_mBindClass(s.countInput, s.methods, javaFanRule);
  qdb_mBindClass(s.countOutput, s.methods, javaFanRule);

  // RatioCommentToCode is also a column of "Files", but its value is always the ratio.
  qdb_mBindKindsAll(QDB_LANG_JAVA, kJavaRatioKinds, {common(QDB_METRIC_RATIO_COMMENT_TO_CODE)}, nullptr);
}

void pasMetricInit() {
  qdb_mInit();
  // The same guard as in Java, and again it has to stand behind qdb_mInit.
  if (pascal.files) return;
  PascalMetricState &s = pascal;
  // Must run after the C/C++ builder has defined the shared names, and before the bindings below
  // read the pointers.
  qdb_mDefineLanguageMetrics(s, kPascalObjectMetrics);
  QdbMetric *countStmt = common(QDB_METRIC_COUNT_STMT);

  // One metric class covers classes and interfaces alike, which is why its name lists both and its
  // filter has two alternatives. The average rule is the one that leaves out essential complexity.
  bindObjectClasses(s, ObjectClasses<PascalMetricState>{.languages = QDB_LANG_PASCAL,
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

  // Units and routines are separate classes because their columns differ. Neither receives a
  // comment rule, unlike the methods of Java.
  qdb_mClassBuild(s.compunits, QDB_LANG_PASCAL, "Compunits", kPascalCompunits);
  qdb_mClassBuild(s.subroutines, QDB_LANG_PASCAL, "Subroutines", kPascalSubroutines);

  qdb_mBindProjectIds(
      QDB_LANG_PASCAL,
      {QDB_METRIC_COUNT_DECL_FILE, QDB_METRIC_COUNT_LINE, QDB_METRIC_COUNT_LINE_BLANK, QDB_METRIC_COUNT_LINE_CODE,
       QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE, QDB_METRIC_COUNT_LINE_COMMENT,
       QDB_METRIC_COUNT_DECL_CLASS, QDB_METRIC_COUNT_DECL_MODULE, QDB_METRIC_COUNT_STMT_DECL, QDB_METRIC_COUNT_STMT_EXE,
       QDB_METRIC_COUNT_STMT, QDB_METRIC_COUNT_DECL_SUBPROGRAM, QDB_METRIC_RATIO_COMMENT_TO_CODE});
  // The filters overlap: a function matches both, a class only the second. Both carry the same
  // rules, so a kind that matches twice gets the same value from either definition.
  for (const char *filter : {kPascalUnitKinds, kPascalUnitAndClassKinds}) {
    qdb_mBindKindsAll(QDB_LANG_PASCAL, filter, {common(QDB_METRIC_RATIO_COMMENT_TO_CODE)}, nullptr);
    qdb_mBindKindsAll(QDB_LANG_PASCAL, filter, {countStmt}, pascalStatementRule);
  }
  // The four line averages are not columns of a Pascal file, so they are computed from the units
  // that the file defines directly. AvgCyclomatic and AvgCyclomaticModified are columns and need
  // no binding here.
  qdb_mBindKindsAll(QDB_LANG_PASCAL, "pascal file",
                    {common(QDB_METRIC_AVG_LINE), common(QDB_METRIC_AVG_LINE_BLANK), common(QDB_METRIC_AVG_LINE_CODE),
                     common(QDB_METRIC_AVG_LINE_COMMENT)},
                    pascalAverageRule);
}

// Runs the builder on each request; after the first one the guard there ends it early. The class
// pointer is read afterwards because it is null before.
QdbMetricClass *javaMetricClassFiles() {
  javaMetricInit();
  return java.files;
}

// These are the entities for which CountInput and CountOutput can be asked.
QdbMetricClass *javaMetricClassMethods() {
  javaMetricInit();
  return java.methods;
}

// Set through the typeClass pointer in bindObjectClasses and not by javaMetricInit directly.
QdbMetricClass *javaMetricClassTypes() {
  javaMetricInit();
  return java.types;
}

// The returned class stands for interfaces too. As with Java types, its field is filled inside
// bindObjectClasses.
QdbMetricClass *pasMetricClassClasses() {
  pasMetricInit();
  return pascal.classes;
}

// Filled after the shared part of the builder, so it is still null while bindObjectClasses runs.
QdbMetricClass *pasMetricClassCompunits() {
  pasMetricInit();
  return pascal.compunits;
}

QdbMetricClass *pasMetricClassFiles() {
  pasMetricInit();
  return pascal.files;
}

// The last class that pasMetricInit builds; it covers routines, while compilation units have the
// class above with its own columns.
QdbMetricClass *pasMetricClassSubroutines() {
  pasMetricInit();
  return pascal.subroutines;
}
