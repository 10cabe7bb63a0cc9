/*
 * Checks the registry of code metrics and of the classes that group them, as the kind and metric
 * builders leave it for the whole process. One set of tests compares the built registry with
 * tables written out here: names, ids, descriptions, class members and the order of definitions.
 * The other tries the definition and membership operations on metrics and classes made locally, so
 * the shared tables keep their contents. The environment has to build the registry before any test
 * runs, and names, ids and positions hang together: common metrics have ids in name order, and a
 * class numbers its members by ascending id.
 */
#include "qdb/kinds/metric.h"

#include <gtest/gtest.h>

#include <deque>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/mem.h"
#include "base/str.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric_classes.h"

namespace {

// The registry is process-wide; it is built the way the database layer's
// one-time set-up builds it: the kind tables first, Ada's first, whose
// builder asks for the Ada classes and so starts the metric registry.
class KindsFirstEnvironment : public ::testing::Environment {
 public:
  // Googletest runs this once, after main has started and before the first test, so the tests find
  // both registries built. Swapping the two calls would change which builder starts first, and
  // with it the creation order that the class list test expects.
  void SetUp() override {
    qdb_kInit();
    qdb_mInit();
  }
};
// The initialiser registers the environment before main runs, so no main of its own is needed
// here. Googletest takes ownership of the object and deletes it; nothing in these tests may do so.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new KindsFirstEnvironment);

// Turns C strings into std::string so that EXPECT_EQ compares contents and not addresses. A null
// pointer becomes a readable text, since building a std::string from null is undefined behaviour.
std::string text(const char *s) { return s ? s : "(null)"; }

// Reads the list up to its null terminator and then holds the reported count against what was
// found, so each use also checks that the two agree. The count starts at -1, so a call that left
// it unset would fail even for an empty class.
std::vector<std::string> memberNames(QdbMetricClass *c) {
  QdbMetric **members = nullptr;
  int count = -1;
  qdb_mClassMetrics(c, &members, &count);
  std::vector<std::string> names;
  // The test of members lets a null list pass as an empty one, so a class without members may hand
  // out either form.
  for (int i = 0; members && members[i]; i++) names.push_back(qdbMetricName(members[i]));
  EXPECT_EQ(count, static_cast<int>(names.size()));
  return names;
}

// Copies the pointers out of the registry's array, so a caller can go on using them across later
// list calls whatever becomes of that array.
std::vector<QdbMetric *> allMetrics() {
  QdbMetric **all = nullptr;
  int count = qdb_mListAll(&all);
  return std::vector<QdbMetric *>(all, all + count);
}

// A metric outside the registry, so that tests of the definition operations
// leave the registry's metrics as the builders made them.
struct LocalMetric {
  // Value-initialised, so the definition list starts as null and the walks in this struct end at
  // once for a metric that was not bound.
  QdbMetric metric{};
  // A copy would share the definition list with its source, and both destructors would free the
  // same nodes. Containers of this type must therefore build their elements in place.
  LocalMetric(const LocalMetric &) = delete;
  // Id 0 stands for a metric without an id, which a class refuses as a member. The name is a
  // string literal behind a const_cast, so it must not be written to or freed.
  explicit LocalMetric(int id = 0) {
    metric.name = const_cast<char *>("Local");
    metric.id = id;
    metric.type = QDB_METRIC_INTEGER;
  }
  // Frees the definitions that the bind calls hung on this metric, each with its own filter text.
  // The head moves on before the node is freed, since the next pointer lies inside it. Project and
  // class definitions have a null filter, and that null is passed on to memFree as well.
  ~LocalMetric() {
    while (QdbMetricDef *d = metric.definitions) {
      metric.definitions = d->next;
      memFree(d->filter, "metric_test");
      memFree(d, "metric_test");
    }
  }
  // Counts by walking the links, so the tests can see whether a refused call left a definition
  // behind.
  int definitions() const {
    int n = 0;
    for (QdbMetricDef *d = metric.definitions; d; d = d->next) n++;
    return n;
  }
};

// A class outside the ring of classes, empty as qdb_mClassCreate makes it.
QdbMetricClass localClass(int languages) {
  // The low bound starts at the slot count and the high bound at 0, so the range is empty and the
  // first id added can become both. Adding 44 alone is expected to give 44 for lowId and highId.
  QdbMetricClass c{};
  c.name = const_cast<char *>("Local");
  c.languages = languages;
  c.lowId = QDB_METRIC_ID_SLOTS;
  return c;
}

// The index is the metric's id, with null filling slot 0 because ids start at 1. The names stand
// in alphabetical order, so ascending ids are also ascending names. A name put in the middle
// shifts the ids after it, and with them the numbers written out in the tests below.
const char *const kCommonNames[] = {
    nullptr,
    "AvgCyclomatic",
    "AvgCyclomaticModified",
    "AvgCyclomaticStrict",
    "AvgEssential",
    "AvgLine",
    "AvgLineBlank",
    "AvgLineCode",
    "AvgLineComment",
    "AvgStmt",
    "AvgStmtDecl",
    "AvgStmtExe",
    "CountClassCoupled",
    "CountDeclClass",
    "CountDeclFile",
    "CountDeclFileCode",
    "CountDeclFileHeader",
    "CountDeclFunction",
    "CountDeclLibunit",
    "CountDeclMethodAll",
    "CountDeclModule",
    "CountDeclSubprogram",
    "CountLine",
    "CountLineBlank",
    "CountLineCode",
    "CountLineCodeDecl",
    "CountLineCodeExe",
    "CountLineComment",
    "CountLineInactive",
    "CountLinePreprocessor",
    "CountPath",
    "CountSemicolon",
    "CountStmt",
    "CountStmtDecl",
    "CountStmtExe",
    "Cyclomatic",
    "CyclomaticModified",
    "CyclomaticStrict",
    "Essential",
    "Knots",
    "MaxEssentialKnots",
    "MaxInheritanceTree",
    "MaxNesting",
    "MinEssentialKnots",
    "RatioCommentToCode",
};

// --- metrics ---------------------------------------------------------------------

TEST(MetricRegistry, ByIdFindsTheCommonMetricsOnly) {
  // These ids lie on both sides of the valid range 1 to 44: the value for no id, the first two
  // past the end, a negative one and one far outside. A lookup that indexed its array unchecked
  // would read beyond it.
  for (int id : {0, 45, 46, -1, 1000}) EXPECT_EQ(qdbMetricById(id), nullptr) << id;
  for (int id = 1; id <= 44; id++) {
    QdbMetric *m = qdbMetricById(id);
    ASSERT_NE(m, nullptr) << id;
    EXPECT_EQ(text(qdbMetricName(m)), kCommonNames[id]);
    EXPECT_EQ(qdb_mId(m), id);
    // The ratio, id 44, is the one common metric with a fractional value; the others are counts,
    // maxima or averages held as integers.
    EXPECT_EQ(qdbMetricType(m), id == 44 ? QDB_METRIC_REAL : QDB_METRIC_INTEGER) << id;
    EXPECT_EQ(qdb_mById(id), m);
  }
  // A sample of the descriptions, compared letter by letter. Rewording one of them in the builder
  // means changing it here too.
  const std::pair<int, const char *> descriptions[] = {
      {1, "Average cyclomatic complexity for all nested functions or methods."},
      {6, "Average number of blank for all nested functions or methods."},
      {12, "Number of other classes coupled to. [aka CBO (coupling between object classes)]"},
      {38, "Essential complexity. [aka Ev(G)]"},
      {44, "Ratio of comment lines to code lines."},
  };
  for (auto [id, description] : descriptions)
    EXPECT_EQ(text(qdbMetricDescription(qdbMetricById(id))), description) << id;
}

// Each accessor has to answer a null argument with null or 0 and not follow the pointer. For
// qdb_mClassIndex 0 means no member, which can't be mistaken for a position because positions
// start at 1.
TEST(MetricRegistry, NullArgumentsGiveNullOrZero) {
  EXPECT_EQ(qdbMetricName(nullptr), nullptr);
  EXPECT_EQ(qdbMetricDescription(nullptr), nullptr);
  EXPECT_EQ(qdbMetricType(nullptr), 0);
  EXPECT_EQ(qdb_mId(nullptr), 0);
  EXPECT_EQ(qdbMetricLookup(nullptr), nullptr);
  EXPECT_EQ(qdb_mDefine(nullptr, 1, 0, "x"), nullptr);
  EXPECT_EQ(qdb_mClassName(nullptr), nullptr);
  EXPECT_EQ(qdb_mClassCount(nullptr), 0);
  EXPECT_EQ(qdb_mClassIndex(nullptr, qdbMetricById(22)), 0);
  EXPECT_EQ(qdb_mClassIndex(cMetricClassFiles(), nullptr), 0);
  // Both outputs start with values the call must replace: a pointer that isn't null and a count of
  // -1. The made-up pointer is compared but not followed. With null and 0 here, a call that
  // returned early without writing would pass.
  QdbMetric **members = reinterpret_cast<QdbMetric **>(1);
  int count = -1;
  qdb_mClassMetrics(nullptr, &members, &count);
  EXPECT_EQ(members, nullptr);
  EXPECT_EQ(count, 0);
}

// Letter case is ignored but the whole name must match. The near misses are one letter too long,
// one too short, one with a blank inside and the empty string, so a prefix match would be caught.
TEST(MetricRegistry, LookupIgnoresCase) {
  QdbMetric *countLine = qdbMetricById(QDB_METRIC_COUNT_LINE);
  for (const char *name : {"CountLine", "countline", "COUNTLINE", "cOuNtLiNe"})
    EXPECT_EQ(qdbMetricLookup(name), countLine) << name;
  EXPECT_EQ(qdb_mLookup("countline"), countLine);
  for (const char *name : {"CountLines", "Count Line", "", "CountLin"})
    EXPECT_EQ(qdbMetricLookup(name), nullptr) << name;
}

// The list holds 44 metrics with an id and 30 without, 74 in all. Defining a metric under a new
// name in this process would change that total, so the tests in this suite call qdb_mDefine just
// with null or with names already taken.
TEST(MetricRegistry, HoldsTheCommonAndTheLanguageSpecificMetricsInNameOrder) {
  std::vector<QdbMetric *> all = allMetrics();
  ASSERT_EQ(all.size(), 74u);
  int common = 0;
  for (size_t i = 0; i < all.size(); i++) {
    if (i) {
      // Strictly less, so two names that differ in case alone would fail as well as names out of
      // order.
      EXPECT_LT(strICmp(all[i - 1]->name, all[i]->name), 0) << all[i]->name;
    }
    if (qdb_mId(all[i])) common++;
  }
  EXPECT_EQ(common, 44);

  // The 30 metrics that only some languages define, with the builder's descriptions.
  const std::pair<const char *, const char *> specific[] = {
      {"CountClassBase", "Number of immediate base classes. [aka IFANIN]"},
      {"CountClassDerived", "Number of immediate subclasses. [aka NOC (number of children)]"},
      {"CountDeclClassMethod", "Number of class methods."},
      {"CountDeclClassVariable", "Number of class variables."},
      {"CountDeclInstanceMethod", "Number of instance methods. [aka NIM]"},
      {"CountDeclInstanceVariable", "Number of instance variables. [aka NIV]"},
      {"CountDeclInstanceVariablePrivate", "Number of private instance variables."},
      {"CountDeclInstanceVariableProtected", "Number of protected instance variables."},
      {"CountDeclInstanceVariablePublic", "Number of public instance variables."},
      {"CountDeclMethod", "Number of local methods."},
      {"CountDeclMethodConst", "Number of local const methods."},
      {"CountDeclMethodFriend", "Number of local friend methods. [aka NFM]"},
      {"CountDeclMethodPrivate", "Number of local private methods. [aka NPM]"},
      {"CountDeclMethodProtected", "Number of local protected methods."},
      {"CountDeclMethodPublic", "Number of local public methods. [aka NPRM]"},
      {"CountInput", "Number of inputs used. [aka FANIN]"},
      {"CountOutput", "Number of outputs set. [aka FANOUT]"},
      {"MaxCyclomatic", "Maximum cyclomatic complexity of all nested functions or methods."},
      {"MaxCyclomaticModified", "Maximum modified cyclomatic complexity of nested functions or methods."},
      {"MaxCyclomaticStrict", "Maximum strict cyclomatic complexity of nested functions or methods."},
      {"PercentLackOfCohesion", "Percent lack of cohesion for class data members. [aka LCOM, LOCM]"},
      {"SumCyclomatic", "Sum of cyclomatic complexity of all nested functions or methods. [aka WMC]"},
      {"SumCyclomaticModified", "Sum of modified cyclomatic complexity of all nested functions or methods."},
      {"SumCyclomaticStrict", "Sum of strict cyclomatic complexity of all nested functions or methods."},
      {"SumEssential", "Sum of essential complexity of all nested functions or methods."},
      {"CountDeclProgunit", "Number of program units."},
      {"CountDeclMethodDefault", "Number of local default methods."},
      {"CountDeclMethodPublished", "Number of local published methods."},
      {"CountDeclMethodStrictPrivate", "Number of local strict private methods."},
      {"CountDeclMethodStrictPublished", "Number of local strict published methods."},
  };
  // Ties the table to the total: 74 listed metrics less the 44 common ones leave 30. A metric
  // added to the builders needs a row here and a new total above.
  static_assert(std::size(specific) == 30);
  for (auto [name, description] : specific) {
    QdbMetric *m = qdbMetricLookup(name);
    ASSERT_NE(m, nullptr) << name;
    EXPECT_EQ(text(qdbMetricName(m)), name);
    // Without an id these metrics can't be reached through qdbMetricById or be members of a class;
    // the name is the way to them.
    EXPECT_EQ(qdb_mId(m), 0) << name;
    EXPECT_EQ(qdbMetricType(m), QDB_METRIC_INTEGER) << name;
    EXPECT_EQ(text(qdbMetricDescription(m)), description) << name;
  }
}

// Defining a name that exists, in whatever case, returns the metric already there and drops the
// new type, id and description. The builders rely on this when several languages define the same
// name, so which language comes first settles the description.
TEST(MetricRegistry, RedefiningANameKeepsTheFirstMetric) {
  QdbMetric *countLine = qdbMetricById(QDB_METRIC_COUNT_LINE);
  // Copied into a std::string, so that the comparison further down would notice if the
  // redefinition wrote over the metric's text.
  std::string description = countLine->description;
  EXPECT_EQ(qdb_mDefine("countLINE", QDB_METRIC_REAL, 7, "Another description."), countLine);
  EXPECT_EQ(qdb_mId(countLine), QDB_METRIC_COUNT_LINE);
  EXPECT_EQ(qdbMetricType(countLine), QDB_METRIC_INTEGER);
  EXPECT_EQ(text(qdbMetricDescription(countLine)), description);
  EXPECT_EQ(text(qdbMetricName(qdbMetricById(7))), "AvgLineCode");  // the id array is untouched

  // Java and Pascal define C/C++'s object-oriented names again and get C/C++'s metrics.
  QdbMetric *base = qdbMetricLookup("CountClassBase");
  // The null description must not wipe out the first one, which the next check reads again.
  EXPECT_EQ(qdb_mDefine("COUNTCLASSBASE", QDB_METRIC_INTEGER, 0, nullptr), base);
  EXPECT_EQ(text(qdbMetricDescription(base)), "Number of immediate base classes. [aka IFANIN]");
  EXPECT_EQ(allMetrics().size(), 74u);
}

// Set-up calls may be repeated: a second run must neither add metrics nor create classes again.
// The class count is compared with itself and not with a fixed number, because other tests can
// leave classes of their own in the ring.
TEST(MetricRegistry, BuildingAgainChangesNothing) {
  QdbMetricClass **classes = nullptr;
  int before = 0, after = 0;
  // A language argument of 0 lists all classes here, whereas qdb_mClassLookup finds nothing for 0.
  qdb_mClassList(0, &classes, &before);
  qdb_mInit();
  for (auto accessor : {adaMetricInit, cMetricInit, ftnMetricInit, javaMetricInit, jovMetricInit, pasMetricInit})
    accessor();
  // Two calls have to give the same object. An accessor that made a class on every call would
  // return different pointers.
  EXPECT_EQ(cMetricClassFiles(), cMetricClassFiles());
  qdb_mClassList(0, &classes, &after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(allMetrics().size(), 74u);
}

TEST(MetricRegistry, LookupNamesSkipsUnknownNamesAndNamesGivesTheirTexts) {
  // The null in the middle shows that the length argument ends the input, not a terminator:
  // CountInput behind it must still be found.
  const char *names[] = {"countline", "NoSuchMetric", "CYCLOMATIC", nullptr, "CountInput"};
  QdbMetric **found = nullptr;
  // Of the five entries the unknown name and the null drop out and the rest close up in input
  // order, so the hits fill slots 0 to 2 and a null follows in slot 3.
  ASSERT_EQ(qdb_mLookupNames(names, 5, &found), 3);
  EXPECT_EQ(found[0], qdbMetricById(QDB_METRIC_COUNT_LINE));
  EXPECT_EQ(found[1], qdbMetricById(QDB_METRIC_CYCLOMATIC));
  EXPECT_EQ(found[2], qdbMetricLookup("countinput"));
  EXPECT_EQ(found[3], nullptr);

  const char **texts = qdb_mNames(found, 3);
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(text(texts[0]), "CountLine");
  EXPECT_EQ(text(texts[1]), "Cyclomatic");
  EXPECT_EQ(text(texts[2]), "CountInput");
  EXPECT_EQ(texts[3], nullptr);

  // With a count of 0 the call still hands out a list, holding just the terminator, so a caller
  // can loop over it without a special case.
  EXPECT_EQ(qdb_mLookupNames(names, 0, &found), 0);
  EXPECT_EQ(found[0], nullptr);
  // A null list gives an empty, terminated array even though the count says 2; the count must not
  // lead the call into reading from null.
  EXPECT_EQ(qdb_mNames(nullptr, 2)[0], nullptr);
}

// --- definitions -----------------------------------------------------------------

TEST(MetricDefinitions, AreAddedInFrontWithTheirOwnCopyOfTheFilter) {
  LocalMetric local;
  QdbMetricClass c = localClass(QDB_LANG_JAVA);
  char filter[] = "c function ~unresolved";
  QdbMetricDef *kinds = qdb_mBindKinds(&local.metric, QDB_LANG_C, filter, nullptr);
  // Spoils the caller's buffer after the bind. Had the definition kept the pointer, its filter
  // would now read "x function ~unresolved" and the text check below would fail.
  filter[0] = 'x';
  QdbMetricDef *project = qdb_mBindProject(&local.metric, QDB_LANG_C | QDB_LANG_ADA, nullptr);
  QdbMetricDef *byClass = qdb_mBindClass(&local.metric, &c, nullptr);

  // The newest definition is the head and the oldest ends the chain: class, project, kinds.
  // Searches that take the first match depend on this order, as it lets a later definition
  // override an earlier one.
  ASSERT_EQ(local.definitions(), 3);
  EXPECT_EQ(local.metric.definitions, byClass);
  EXPECT_EQ(byClass->next, project);
  EXPECT_EQ(project->next, kinds);
  EXPECT_EQ(kinds->next, nullptr);

  EXPECT_EQ(text(kinds->filter), "c function ~unresolved");
  EXPECT_EQ(kinds->languages, QDB_LANG_C);
  EXPECT_EQ(kinds->metricClass, nullptr);
  EXPECT_EQ(kinds->project, 0);
  EXPECT_EQ(project->project, 1);
  EXPECT_EQ(project->filter, nullptr);
  EXPECT_EQ(project->metricClass, nullptr);
  EXPECT_EQ(byClass->metricClass, &c);
  EXPECT_EQ(byClass->languages, QDB_LANG_JAVA);  // the class's bits
  EXPECT_EQ(byClass->filter, nullptr);
  EXPECT_EQ(byClass->project, 0);
  EXPECT_EQ(c.count, 0);  // binding to a class does not make a member

  // A missing metric or class gives null and adds nothing, so the count afterwards is still 3.
  EXPECT_EQ(qdb_mAddDef(nullptr, 1, "x", nullptr, 0, nullptr, nullptr), nullptr);
  EXPECT_EQ(qdb_mBindClass(&local.metric, nullptr, nullptr), nullptr);
  EXPECT_EQ(local.definitions(), 3);
}

TEST(MetricDefinitions, LanguageAndProjectTests) {
  LocalMetric local;
  QdbMetricClass c = localClass(QDB_LANG_JAVA);
  // After the three binds the chain reads mixed project, Java class, Ada project. The Ada project
  // definition is added first and so ends up behind the mixed one, which also covers Ada.
  QdbMetricDef *adaProject = qdb_mBindProject(&local.metric, QDB_LANG_ADA, nullptr);
  qdb_mBindClass(&local.metric, &c, nullptr);
  QdbMetricDef *mixedProject = qdb_mBindProject(&local.metric, QDB_LANG_ADA | QDB_LANG_C, nullptr);

  struct Case {
    int languages;
    int language, entity, project;
    QdbMetricDef *defProject;
  } cases[] = {
      {0, 0, 0, 0, nullptr},
      {QDB_LANG_ADA, 1, 0, 1, mixedProject},  // the one in front wins
      {QDB_LANG_C, 1, 0, 1, mixedProject},
      {QDB_LANG_JAVA, 1, 1, 0, nullptr},
      {QDB_LANG_PASCAL, 0, 0, 0, nullptr},
      {QDB_LANG_PASCAL | QDB_LANG_JAVA, 1, 1, 0, nullptr},
  };
  // One shared language bit is enough for a match. Pascal alone meets no definition, but Pascal
  // with Java meets the class definition through the Java bit and so gives language 1, entity 1
  // and project 0. With languages 0 there is no bit to share and all the answers are 0.
  for (const Case &k : cases) {
    EXPECT_EQ(qdb_mIsLanguageMetric(&local.metric, k.languages), k.language) << k.languages;
    EXPECT_EQ(qdb_mIsEntityMetric(&local.metric, k.languages), k.entity) << k.languages;
    EXPECT_EQ(qdb_mIsProjectMetric(&local.metric, k.languages), k.project) << k.languages;
    EXPECT_EQ(qdb_mDefProject(&local.metric, k.languages), k.defProject) << k.languages;
  }
  // For Ada the search stops at the mixed definition in front, so this one isn't the answer to any
  // row above; here it is enough that it was created.
  EXPECT_NE(adaProject, nullptr);
  EXPECT_EQ(qdb_mIsLanguageMetric(nullptr, QDB_LANG_ADA), 0);
  EXPECT_EQ(qdb_mIsEntityMetric(nullptr, QDB_LANG_ADA), 0);
  EXPECT_EQ(qdb_mIsProjectMetric(nullptr, QDB_LANG_ADA), 0);
}

TEST(MetricDefinitions, MetricsWithoutADefinitionAreInNoLanguageList) {
  std::vector<QdbMetric *> all = allMetrics();
  // The last entry, 63, sets the six lowest bits together, so it asks for several languages in one
  // call. The bits 64 and 128 lie above it and are used for the tests' own classes.
  const int languageSets[] = {QDB_LANG_ADA,    QDB_LANG_C,      QDB_LANG_FORTRAN, QDB_LANG_JAVA,
                              QDB_LANG_JOVIAL, QDB_LANG_PASCAL, 63};
  for (int languages : languageSets) {
    // The expected lists are filtered from the full list with the tests for single metrics. They
    // keep its name order, so comparing whole vectors checks the order of the language and project
    // lists along with their contents.
    std::vector<QdbMetric *> expected, expectedProject;
    for (QdbMetric *m : all) {
      if (qdb_mIsLanguageMetric(m, languages)) expected.push_back(m);
      if (qdb_mIsProjectMetric(m, languages)) expectedProject.push_back(m);
    }
    QdbMetric **list = nullptr;
    int n = qdb_mListLanguage(languages, &list, 1);
    EXPECT_EQ(std::vector<QdbMetric *>(list, list + n), expected) << languages;
    EXPECT_EQ(list[n], nullptr);
    n = qdb_mListProject(languages, &list);
    EXPECT_EQ(std::vector<QdbMetric *>(list, list + n), expectedProject) << languages;
  }
  // These three have an id and a name but no definition at all, so even the widest language set
  // must not match them.
  for (int id : {QDB_METRIC_AVG_STMT, QDB_METRIC_AVG_STMT_DECL, QDB_METRIC_AVG_STMT_EXE}) {
    EXPECT_EQ(qdbMetricById(id)->definitions, nullptr) << id;
    EXPECT_EQ(qdb_mIsLanguageMetric(qdbMetricById(id), 63), 0) << id;
  }
}

// --- classes ---------------------------------------------------------------------

TEST(MetricClasses, PositionsFollowAscendingIdsWhateverTheOrderOfAdding) {
  // In the first row the ids 1, 2, 20 and 21 take positions 1 to 4; adding 13 last puts it at 3
  // and moves 20 and 21 on to 4 and 5. The expected positions are those after the last addition.
  struct Case {
    std::vector<int> added;
    std::vector<int> positions;  // of the added ids, in the order added
  } cases[] = {
      {{1, 2, 20, 21, 13}, {1, 2, 4, 5, 3}},
      {{5, 4, 3}, {3, 2, 1}},
      {{44, 1, 22}, {3, 1, 2}},
      {{22, 22, 13}, {2, 2, 1}},  // a second binding adds no member
      {{44}, {1}},
  };
  for (const Case &k : cases) {
    QdbMetricClass c = localClass(64);
    // A deque builds its elements in place and doesn't move them when it grows, which suits a type
    // that can't be copied and keeps the metrics' addresses stable. It is declared after the
    // class, so the metrics and their definitions go before the class they point to.
    std::deque<LocalMetric> metrics;
    // Sorted and free of duplicates, so its size is the expected member count and its two ends are
    // the expected lowId and highId. For {22, 22, 13} that gives 2 members from 13 to 22.
    std::set<int> distinct(k.added.begin(), k.added.end());
    for (int id : k.added) {
      metrics.emplace_back(id);
      EXPECT_NE(qdb_mBindEntity(&metrics.back().metric, &c, nullptr), nullptr);
      EXPECT_EQ(metrics.back().definitions(), 1);  // the definition is added also for a member already held
    }
    for (size_t i = 0; i < k.added.size(); i++)
      EXPECT_EQ(qdb_mClassIndex(&c, &metrics[i].metric), k.positions[i]) << "id " << k.added[i];
    EXPECT_EQ(qdb_mClassCount(&c), static_cast<int>(distinct.size()));
    EXPECT_EQ(c.lowId, *distinct.begin());
    EXPECT_EQ(c.highId, *distinct.rbegin());
    std::vector<std::string> expected;
    // The metrics bound here are all named "Local", yet the member list is expected to show the
    // registry's names. Membership goes by id, so the list leads to the registered metric with
    // that id and not to the object that was bound.
    for (int id : distinct) expected.push_back(kCommonNames[id]);
    EXPECT_EQ(memberNames(&c), expected);
  }

  // A metric without an id cannot be a member.
  QdbMetricClass c = localClass(64);
  LocalMetric specific(0);
  // A refused bind must leave no trace: no definition on the metric and no member in the class.
  // Otherwise the metric would have a definition for a class that can't give it a position.
  EXPECT_EQ(qdb_mBindEntity(&specific.metric, &c, nullptr), nullptr);
  EXPECT_EQ(qdb_mBindEntity(nullptr, &c, nullptr), nullptr);
  EXPECT_EQ(qdb_mBindEntity(&specific.metric, nullptr, nullptr), nullptr);
  EXPECT_EQ(specific.definitions(), 0);
  EXPECT_EQ(qdb_mClassCount(&c), 0);
  EXPECT_EQ(qdb_mClassIndex(&c, &specific.metric), 0);
}

// One row per class that the builders make. It holds the accessor function and not the class
// itself, so the class is asked for when the test runs.
struct ClassTable {
  QdbMetricClass *(*accessor)();
  int languages;
  const char *name;
  std::vector<std::string> members;  // in position order
};

// The table is built on the first call, during a test, and then kept. Members must be listed by
// ascending id, which is the order of kCommonNames, because their index in the row plus one is the
// position expected. Metrics bound to a class without being members, such as CountStmt, don't
// belong in a row.
const std::vector<ClassTable> &classTables() {
  static const std::vector<ClassTable> tables = {
      {cMetricClassFiles, QDB_LANG_C, "Files",
       {"AvgCyclomatic", "AvgCyclomaticModified", "AvgCyclomaticStrict", "AvgLine", "AvgLineBlank", "AvgLineCode",
        "AvgLineComment", "CountDeclClass", "CountDeclFunction", "CountLine", "CountLineBlank", "CountLineCode",
        "CountLineCodeDecl", "CountLineCodeExe", "CountLineComment", "CountLineInactive", "CountLinePreprocessor",
        "CountSemicolon", "CountStmtDecl", "CountStmtExe"}},
      {cMetricClassClasses, QDB_LANG_C, "Classes",
       {"CountLine", "CountLineBlank", "CountLineCode", "CountLineCodeDecl", "CountLineCodeExe", "CountLineComment",
        "CountLineInactive", "CountLinePreprocessor", "CountStmtDecl"}},
      {cMetricClassFunctions, QDB_LANG_C, "Functions",
       {"CountLine", "CountLineBlank", "CountLineCode", "CountLineCodeDecl", "CountLineCodeExe", "CountLineComment",
        "CountLineInactive", "CountLinePreprocessor", "CountPath", "CountSemicolon", "CountStmtDecl", "CountStmtExe",
        "Cyclomatic", "CyclomaticModified", "CyclomaticStrict", "Essential", "Knots", "MaxEssentialKnots",
        "MaxNesting", "MinEssentialKnots"}},
      {adaMetricClassFiles, QDB_LANG_ADA, "Files",
       {"CountLine", "CountLineBlank", "CountLineCode", "CountLineCodeDecl", "CountLineCodeExe", "CountLineComment",
        "CountStmtDecl", "CountStmtExe"}},
      {adaMetricClassSubprograms, QDB_LANG_ADA, "Subprograms",
       {"CountLine", "CountLineBlank", "CountLineCode", "CountLineCodeDecl", "CountLineCodeExe", "CountLineComment",
        "CountPath", "CountStmtDecl", "CountStmtExe", "Cyclomatic", "CyclomaticModified", "CyclomaticStrict",
        "Essential", "Knots", "MaxEssentialKnots", "MaxNesting", "MinEssentialKnots"}},
      {ftnMetricClassFiles, QDB_LANG_FORTRAN, "Files",
       {"AvgCyclomatic", "AvgCyclomaticModified", "CountDeclModule", "CountDeclSubprogram", "CountLine",
        "CountLineBlank", "CountLineCode", "CountLineCodeDecl", "CountLineCodeExe", "CountLineComment",
        "CountStmtDecl", "CountStmtExe"}},
      {ftnMetricClassProgramUnits, QDB_LANG_FORTRAN, "Program Units",
       {"CountDeclModule", "CountDeclSubprogram", "CountLine", "CountLineBlank", "CountLineCode",
        "CountLineCodeDecl", "CountLineCodeExe", "CountLineComment", "CountPath", "CountStmtDecl", "CountStmtExe",
        "Cyclomatic", "CyclomaticModified", "Essential", "MaxNesting"}},
      {jovMetricClassFiles, QDB_LANG_JOVIAL, "Files",
       {"AvgCyclomatic", "AvgCyclomaticModified", "CountDeclModule", "CountDeclSubprogram", "CountLine",
        "CountLineBlank", "CountLineCode", "CountLineComment", "CountStmtDecl", "CountStmtExe"}},
      {jovMetricClassCompools, QDB_LANG_JOVIAL, "Compools",
       {"CountDeclSubprogram", "CountLine", "CountLineBlank", "CountLineCode", "CountLineComment",
        "CountStmtDecl"}},
      {jovMetricClassSubroutines, QDB_LANG_JOVIAL, "Subroutines",
       {"CountDeclSubprogram", "CountLine", "CountLineBlank", "CountLineCode", "CountLineComment", "CountStmtDecl",
        "CountStmtExe", "Cyclomatic", "CyclomaticModified", "CyclomaticStrict", "MaxNesting"}},
      {javaMetricClassFiles, QDB_LANG_JAVA, "Files",
       {"AvgCyclomatic", "AvgCyclomaticModified", "AvgCyclomaticStrict", "CountDeclClass", "CountDeclFunction",
        "CountLine", "CountLineBlank", "CountLineCode", "CountLineCodeDecl", "CountLineCodeExe", "CountLineComment",
        "CountStmtDecl", "CountStmtExe", "RatioCommentToCode"}},
      {javaMetricClassTypes, QDB_LANG_JAVA, "Types",
       {"CountClassCoupled", "CountDeclMethodAll", "CountLine", "CountLineBlank", "CountLineCode",
        "CountLineCodeDecl", "CountLineCodeExe", "CountLineComment", "CountStmtDecl", "CountStmtExe",
        "MaxInheritanceTree"}},
      {javaMetricClassMethods, QDB_LANG_JAVA, "Methods",
       {"CountLine", "CountLineBlank", "CountLineCode", "CountLineCodeDecl", "CountLineCodeExe", "CountLineComment",
        "CountPath", "CountStmtDecl", "CountStmtExe", "Cyclomatic", "CyclomaticModified", "CyclomaticStrict",
        "Essential", "MaxNesting"}},
      {pasMetricClassFiles, QDB_LANG_PASCAL, "Files",
       {"AvgCyclomatic", "AvgCyclomaticModified", "CountDeclClass", "CountDeclModule", "CountDeclSubprogram",
        "CountLine", "CountLineBlank", "CountLineCode", "CountLineCodeDecl", "CountLineCodeExe", "CountLineComment",
        "CountStmtDecl", "CountStmtExe"}},
      {pasMetricClassClasses, QDB_LANG_PASCAL, "Class, Interface",
       {"CountClassCoupled", "CountDeclMethodAll", "CountLine", "CountLineBlank", "CountLineCode",
        "CountLineCodeDecl", "CountLineCodeExe", "CountLineComment", "CountStmtDecl", "CountStmtExe",
        "MaxInheritanceTree"}},
      {pasMetricClassCompunits, QDB_LANG_PASCAL, "Compunits",
       {"AvgCyclomatic", "AvgCyclomaticModified", "CountDeclSubprogram", "CountLine", "CountLineBlank",
        "CountLineCode", "CountLineCodeDecl", "CountLineCodeExe", "CountLineComment", "CountStmtDecl", "Cyclomatic",
        "CyclomaticModified", "CyclomaticStrict", "MaxNesting"}},
      {pasMetricClassSubroutines, QDB_LANG_PASCAL, "Subroutines",
       {"CountDeclSubprogram", "CountLine", "CountLineBlank", "CountLineCode", "CountLineCodeDecl",
        "CountLineCodeExe", "CountLineComment", "CountStmtDecl", "CountStmtExe", "Cyclomatic", "CyclomaticModified",
        "CyclomaticStrict", "MaxNesting"}},
  };
  return tables;
}

TEST(MetricClasses, EveryClassHasExactlyItsTabledMembers) {
  for (const ClassTable &t : classTables()) {
    QdbMetricClass *c = t.accessor();
    // Six languages have a class called "Files", so the language bits go into the trace to tell
    // which row failed.
    SCOPED_TRACE(std::to_string(t.languages) + " " + t.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(text(qdb_mClassName(c)), t.name);
    EXPECT_EQ(c->languages, t.languages);
    EXPECT_EQ(memberNames(c), t.members);
    EXPECT_EQ(qdb_mClassCount(c), static_cast<int>(t.members.size()));
    // Positions count from 1 and indexes from 0: CountLine is first in C's "Classes", so it has
    // index 0 and position 1.
    for (size_t i = 0; i < t.members.size(); i++)
      EXPECT_EQ(qdb_mClassIndex(c, qdbMetricLookup(t.members[i].c_str())), static_cast<int>(i) + 1)
          << t.members[i];
    std::set<std::string> members(t.members.begin(), t.members.end());
    // The reverse check: each common metric that isn't in the row must give 0, so a member too
    // many is found as well as one missing.
    for (int id = 1; id <= 44; id++)
      if (!members.count(kCommonNames[id])) {
        EXPECT_EQ(qdb_mClassIndex(c, qdbMetricById(id)), 0) << id;
      }
    EXPECT_EQ(qdb_mClassIndex(c, qdbMetricLookup("CountInput")), 0);
  }
}

TEST(MetricClasses, ListIsInCreationOrderWithAdaFilesFirstAndAdaSubprogramsLast) {
  const std::pair<int, const char *> expected[] = {
      {QDB_LANG_ADA, "Files"},
      {QDB_LANG_C, "Files"},
      {QDB_LANG_C, "Classes"},
      {QDB_LANG_C, "Functions"},
      {QDB_LANG_FORTRAN, "Files"},
      {QDB_LANG_FORTRAN, "Program Units"},
      {QDB_LANG_JAVA, "Files"},
      {QDB_LANG_JAVA, "Types"},
      {QDB_LANG_JAVA, "Methods"},
      {QDB_LANG_JOVIAL, "Files"},
      {QDB_LANG_JOVIAL, "Compools"},
      {QDB_LANG_JOVIAL, "Subroutines"},
      {QDB_LANG_PASCAL, "Files"},
      {QDB_LANG_PASCAL, "Class, Interface"},
      {QDB_LANG_PASCAL, "Compunits"},
      {QDB_LANG_PASCAL, "Subroutines"},
      {QDB_LANG_ADA, "Subprograms"},
  };
  QdbMetricClass **classes = nullptr;
  int count = 0;
  qdb_mClassList(0, &classes, &count);
  // Keeps language and name instead of pointers, so a failure prints something readable. Classes
  // that a test created stay in the ring until the process ends, and without the filter the result
  // would depend on the order in which tests run.
  std::vector<std::pair<int, std::string>> listed;
  for (int i = 0; i < count; i++)
    if (classes[i]->languages < 64) listed.emplace_back(classes[i]->languages, classes[i]->name);  // not a test's
  EXPECT_EQ(classes[count], nullptr);
  std::vector<std::pair<int, std::string>> wanted(std::begin(expected), std::end(expected));
  EXPECT_EQ(listed, wanted);

  // With a language given, the list holds that language's classes in creation order, closed by a
  // null. Ada's two come out next to each other although in the full ring they stand at opposite
  // ends of the built classes.
  qdb_mClassList(QDB_LANG_PASCAL, &classes, &count);
  ASSERT_EQ(count, 4);
  EXPECT_EQ(classes[0], pasMetricClassFiles());
  EXPECT_EQ(classes[1], pasMetricClassClasses());
  EXPECT_EQ(classes[2], pasMetricClassCompunits());
  EXPECT_EQ(classes[3], pasMetricClassSubroutines());
  EXPECT_EQ(classes[4], nullptr);
  qdb_mClassList(QDB_LANG_ADA, &classes, &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(classes[0], adaMetricClassFiles());
  EXPECT_EQ(classes[1], adaMetricClassSubprograms());
  // A class must carry exactly the bits asked for, and no class carries Ada and C together, so the
  // list is empty. Metric definitions are looser: there one shared bit is enough.
  qdb_mClassList(QDB_LANG_ADA | QDB_LANG_C, &classes, &count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(classes[0], nullptr);
}

TEST(MetricClasses, CreatedClassesAreEmptyAndJoinTheRingLast) {
  // The class remains in the ring for the rest of the process. Its bit, 128, is at or above the
  // limit of 64 at which the test of the creation order stops counting classes, so it doesn't
  // disturb that test.
  QdbMetricClass *c = qdb_mClassCreate(128, "Created");
  EXPECT_EQ(text(qdb_mClassName(c)), "Created");
  EXPECT_EQ(c->languages, 128);
  EXPECT_EQ(c->count, 0);
  EXPECT_EQ(c->lowId, QDB_METRIC_ID_SLOTS);
  EXPECT_EQ(c->highId, 0);
  for (int position : c->positions) EXPECT_EQ(position, 0);
  EXPECT_EQ(memberNames(c), std::vector<std::string>{});
  QdbMetricClass **classes = nullptr;
  int count = 0;
  qdb_mClassList(0, &classes, &count);
  ASSERT_GT(count, 0);
  EXPECT_EQ(classes[count - 1], c);
  qdb_mClassList(128, &classes, &count);
  // At least one and not exactly one: repeating the tests in the same process creates a further
  // class with this bit, and the newest has to stand last each time.
  ASSERT_GE(count, 1);
  EXPECT_EQ(classes[count - 1], c);
}

// The bits must be equal, so Ada with C, 0 and 63 find nothing even though "Files" exists for six
// languages. The name may differ in case but in nothing else: "Class,Interface" without its blank
// fails, as do "File" and a null name.
TEST(MetricClasses, LookupMatchesLanguageBitsExactlyAndTheNameWithoutCase) {
  struct Case {
    int languages;
    const char *name;
    QdbMetricClass *expected;
  } cases[] = {
      {QDB_LANG_C, "Files", cMetricClassFiles()},
      {QDB_LANG_C, "files", cMetricClassFiles()},
      {QDB_LANG_C, "FUNCTIONS", cMetricClassFunctions()},
      {QDB_LANG_ADA, "Files", adaMetricClassFiles()},
      {QDB_LANG_ADA, "subPROGRAMS", adaMetricClassSubprograms()},
      {QDB_LANG_PASCAL, "class, interface", pasMetricClassClasses()},
      {QDB_LANG_PASCAL, "Class,Interface", nullptr},
      {QDB_LANG_FORTRAN, "program units", ftnMetricClassProgramUnits()},
      {QDB_LANG_JOVIAL, "Compools", jovMetricClassCompools()},
      {QDB_LANG_JAVA, "types", javaMetricClassTypes()},
      {QDB_LANG_ADA | QDB_LANG_C, "Files", nullptr},
      {0, "Files", nullptr},
      {63, "Files", nullptr},
      {QDB_LANG_JAVA, "Compunits", nullptr},
      {QDB_LANG_C, "File", nullptr},
      {QDB_LANG_C, nullptr, nullptr},
  };
  for (const Case &k : cases)
    EXPECT_EQ(qdb_mClassLookup(k.languages, k.name), k.expected) << k.languages << " " << text(k.name);
}

// --- what the builders leave for the metric values -------------------------------

TEST(MetricBuilders, MemberDefinitionsStandNewestFirstWithAdasInFront) {
  // Every class holding CountLine, in the order of its definitions: Ada's builder
  // finished last, and among the others a later language stands in front.
  // Kind-filter and project definitions have no class and are left aside;
  // a class definition may carry a callback (a class's sum over its members).
  QdbMetricClass *const expected[] = {
      adaMetricClassSubprograms(), adaMetricClassFiles(),       pasMetricClassSubroutines(),
      pasMetricClassCompunits(),   pasMetricClassClasses(),     pasMetricClassFiles(),
      jovMetricClassSubroutines(), jovMetricClassCompools(),    jovMetricClassFiles(),
      javaMetricClassMethods(),    javaMetricClassTypes(),      javaMetricClassFiles(),
      ftnMetricClassProgramUnits(), ftnMetricClassFiles(),      cMetricClassFunctions(),
      cMetricClassClasses(),       cMetricClassFiles(),
  };
  // Collects the classes in chain order, newest first. Each of the 17 built classes has CountLine
  // as a member, so this one metric shows the order in which all the builders added their
  // definitions.
  std::vector<QdbMetricClass *> classes;
  for (QdbMetricDef *d = qdbMetricById(QDB_METRIC_COUNT_LINE)->definitions; d; d = d->next) {
    if (!d->metricClass) continue;
    classes.push_back(d->metricClass);
    // A class definition takes its language bits from the class, so a language search can decide
    // on the definition alone.
    EXPECT_EQ(d->languages, d->metricClass->languages);
    EXPECT_EQ(d->filter, nullptr);
    EXPECT_EQ(d->project, 0);
    EXPECT_EQ(d->projectCallback, nullptr);
  }
  EXPECT_EQ(classes, std::vector<QdbMetricClass *>(std::begin(expected), std::end(expected)));
}

TEST(MetricBuilders, StatementCountsAreBoundToWholeClassesWithoutMembership) {
  // The classes are listed newest definition first, so Pascal's stand before Java's. An empty list
  // means that no definition of the metric names a class; definitions by kind filter may still
  // exist and are skipped below.
  const std::pair<const char *, std::vector<QdbMetricClass *>> bound[] = {
      {"CountStmt",
       {pasMetricClassClasses(), pasMetricClassFiles(), javaMetricClassMethods(), javaMetricClassTypes(),
        javaMetricClassFiles()}},
      {"CountInput", {javaMetricClassMethods()}},
      {"CountOutput", {javaMetricClassMethods()}},
      {"CountDeclProgunit", {}},
      {"CountDeclMethodDefault", {}},
  };
  for (const auto &[name, expected] : bound) {
    QdbMetric *m = qdbMetricLookup(name);
    std::vector<QdbMetricClass *> classes;
    for (QdbMetricDef *d = m->definitions; d; d = d->next) {
      if (!d->metricClass) continue;
      classes.push_back(d->metricClass);
      // Bound but not a member: the definition selects the class's entities, while position 0 says
      // the class has no place for the metric. CountInput and CountOutput have no id and couldn't
      // be members; CountStmt has one and is left out all the same.
      EXPECT_EQ(qdb_mClassIndex(d->metricClass, m), 0) << name;
    }
    EXPECT_EQ(classes, expected) << name;
  }
}

TEST(MetricBuilders, ParseNoKindFilterWhileTheKindsAreBuilt) {
  // A filter parsed during the build would see half-filled tables.
  EXPECT_EQ(qdb_kParsesDuringBuild(), 0);
}

TEST(MetricBuilders, KindRecordsCarryTheBuiltClasses) {
  // Pairs a kind's number with the accessor of the class it should carry. Different kinds may
  // share one class, as the Ada entry body and procedure do.
  const std::pair<int32_t, QdbMetricClass *(*)()> kinds[] = {
      {4123, adaMetricClassFiles},        // Ada File
      {4117, adaMetricClassSubprograms},  // Ada Entry Body
      {4143, adaMetricClassSubprograms},  // Ada Procedure
      {260, cMetricClassFiles},           // C Code File
      {263, cMetricClassFunctions},       // C Function
      {1039, ftnMetricClassProgramUnits}, // Fortran Module
      {16415, javaMetricClassFiles},      // Java File
      {16437, javaMetricClassMethods},    // Java Method Public Member
      {65569, jovMetricClassCompools},    // Jovial Compool Module
      {262187, pasMetricClassCompunits},  // Pascal CompUnit Unit
      {262205, pasMetricClassFiles},      // Pascal File
  };
  for (auto [id, accessor] : kinds) {
    QdbKind *kind = qdb_kFind(id);
    ASSERT_NE(kind, nullptr) << id;
    // Compares addresses: the kind record has to point to the very class the accessor returns, not
    // to another one of the same name.
    EXPECT_EQ(kind->metricClass, accessor()) << id;
  }
}

}  // namespace
