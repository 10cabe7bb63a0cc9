// What the other subsystems read of the single-language units: the code sets
// each language's Collections getter sees, the older graphic filters behind
// the shared fallback, display cases applied to entity names on opening, the
// comment rule of the metrics, the metrics chosen for export, and the
// defaults a multi-language project gains per language.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/zothome.h"
#include "project/ada_settings.h"
#include "project/code_sets.h"
#include "project/fortran_settings.h"
#include "project/java_settings.h"
#include "project/jovial_settings.h"
#include "project/pascal_settings.h"
#include "project/settings.h"
#include "qdb/index/comment.h"
#include "qdb/index/db.h"
#include "qdb/store/language.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/store/status.h"
#include "qdb/index/writer.h"
#include "tests/base/test_support.h"
#include "tests/project/key_checks.h"
#include "tests/project/project_start.h"
#include "tests/project/settings_fixture.h"
#include "tests/qdb/db_fixture.h"

namespace {

namespace fs = std::filesystem;

// The macro must expand to a string literal, because it is joined to "/home" at compile time.
const std::string kHome = QORVEX_TEST_FIXTURES "/home";

using ListGetter = int (*)(const char ***, int *);
using ListSetter = void (*)(const char *const *, int);
using FlagSetter = void (*)(int);
using MetricsGetter = int (*)(const char ***, int *);

// One row holds a language's entry points as function pointers, so a single test body runs over
// all of them. The name serves only to label failures.
struct Language {
  const char *name;
  int code;
  ListGetter collections;
  MetricsGetter metrics;
  ListSetter setMetrics;
};

// A row added here takes part in both the Collections and the export metrics test, so its language
// needs at least one entity metric.
const Language kLanguages[] = {
    {"Ada", QDB_CODE_ADA95, adaProjGetCollections, adaProjGetMetrics, adaProjSetMetrics},
    {"Fortran", QDB_CODE_FORTRAN90, ftnProjGetCollections, ftnProjGetMetrics, ftnProjSetMetrics},
    {"Java", QDB_CODE_JAVA, javaProjGetCollections, javaProjGetMetrics, javaProjSetMetrics},
    {"Jovial", QDB_CODE_JOVIAL, jovProjGetCollections, jovProjGetMetrics, jovProjSetMetrics},
    {"Pascal", QDB_CODE_PASCAL, pasProjGetCollections, pasProjGetMetrics, pasProjSetMetrics},
};

// A database of one language, open for the body.
void withDatabase(int code, const std::function<void(const TempDir &)> &body) {
  // Services and the home folder are in place before the database is created. A failed ASSERT
  // returns from this helper only: the body is skipped and the caller's loop goes on with the next
  // language.
  projectTestStart();
  zothomeSet(kHome.c_str());
  TempDir temp;
  ASSERT_EQ(qdbDbCreate(temp.at("x.qdb").c_str(), code), QDB_OK);
  ASSERT_EQ(qdbDbOpenNoIndex(temp.at("x.qdb").c_str()), QDB_OK);
  // A failed ASSERT inside the body leaves just the lambda, so the close and the release below
  // still run.
  body(temp);
  qdbDbClose();
  qdb_pProjectRelease();
}

TEST(LanguageUnits, CollectionsGetterReadsTheCodeSets) {
  for (const Language &l : kLanguages)
    withDatabase(l.code, [&](const TempDir &) {
      // The set is written through the shared code-set functions and read through the language's
      // own getter, so the test proves that both use the same stored data. An entry has the form
      // "set;file".
      Collection::AddFile("Core", "a.x");
      Collection::Write();
      const char **list = nullptr;
      int count = -1;
      EXPECT_EQ(l.collections(&list, &count), 0) << l.name;
      EXPECT_EQ(joined(list, count), "Core;a.x") << l.name;
    });
}

TEST(LanguageUnits, OlderGraphicFiltersBehindTheFallback) {
  struct Case {
    const char *name;
    int code;
    ListSetter setHide;
    FlagSetter setEnable;
  };
  for (const Case &c : std::vector<Case>{
           {"Ada", QDB_CODE_ADA95, adaProjSetGraphicsHide, adaProjSetGraphicsHideEnable},
           {"Fortran", QDB_CODE_FORTRAN77, ftnProjSetGraphicsHide, ftnProjSetGraphicsHideEnable},
           {"Java", QDB_CODE_JAVA, javaProjSetGraphicsHide, javaProjSetGraphicsHideEnable}})
    withDatabase(c.code, [&](const TempDir &) {
      // Before anything is stored the filters count as enabled, so the 0 read at the end can come
      // only from the language's setter.
      EXPECT_EQ(qdb_pGetGraphicFiltersEnable(), 1) << c.name;
      const char *hidden[] = {"Calls|x", nullptr};
      c.setHide(hidden, 1);
      c.setEnable(0);
      const char **list = nullptr;
      // The setters are the language's own while the getters are the shared ones; agreement shows
      // that the shared getters fall back to the older per-language settings.
      const int n = qdb_pGetGraphicFilters(&list);
      EXPECT_EQ(joined(list, n), "Calls|x") << c.name;
      EXPECT_EQ(qdb_pGetGraphicFiltersEnable(), 0) << c.name;
    });
}

TEST(LanguageUnits, ExportMetricsKeepEntityMetricsOfTheLanguage) {
  for (const Language &l : kLanguages)
    withDatabase(l.code, [&](const TempDir &) {
      // The metric functions take a language mask, not a language code, so the code is converted
      // first.
      const int bit = qdb_LanguageMask(l.code);
      QdbMetric **all = nullptr;
      const int total = qdb_mListLanguage(bit, &all, 1);
      // The copy keeps the pointers independent of the library's array while later calls list
      // other metrics.
      const std::vector<QdbMetric *> own(all, all + total);
      const char **names = nullptr;
      // With nothing stored, the getter answers with as many metrics as the language has. The
      // count argument may be null because the count is also returned.
      EXPECT_EQ(l.metrics(&names, nullptr), total) << l.name;
      ASSERT_GT(total, 0) << l.name;
      // One entity metric of the language, an unknown name, and a metric of other languages only.
      const char *mine = nullptr, *foreign = nullptr;
      for (QdbMetric *m : own)
        if (!mine && qdb_mIsEntityMetric(m, bit)) mine = qdb_mName(m);
      QdbMetric **every = nullptr;
      const int everyCount = qdb_mListAll(&every);
      for (int i = 0; i < everyCount && !foreign; i++)
        if (!qdb_mIsLanguageMetric(every[i], bit)) foreign = qdb_mName(every[i]);
      ASSERT_NE(mine, nullptr) << l.name;
      ASSERT_NE(foreign, nullptr) << l.name;
      // The expected name is copied before the setter runs, so the comparison does not depend on
      // the library's own text.
      const std::string kept = mine;
      // Three names go in and one comes out: the unknown name and the metric foreign to the
      // language are dropped when the list is read back through the getter.
      const char *stored[] = {mine, "NoSuchMetric", foreign, nullptr};
      l.setMetrics(stored, 3);
      int count = -1;
      l.metrics(&names, &count);
      EXPECT_EQ(joined(names, count), kept) << l.name;
    });
}

// Display cases are applied to entity names when the database is opened.
TEST(LanguageUnits, DisplayCaseOfEntityNamesAfterAReopen) {
  struct Case {
    int code;
    const char *kind, *name;
    std::function<void()> set;
    const char *shown;
  };
  // The mode numbers select different cases: 1 turns Ada's "Run" into "RUN", 3 turns Fortran's
  // "Count" into "count".
  for (const Case &c : std::vector<Case>{
           {QDB_CODE_ADA95, "Ada Procedure", "Run", [] { adaProjSetDisplayCase(1); }, "RUN"},
           {QDB_CODE_FORTRAN90, "Fortran Variable", "Count", [] { ftnProjSetDisplayCase(3); }, "count"}}) {
    DbFixture db(c.code);
    db.begin();
    QdbWEntity *file = db.file("a.src", c.code == QDB_CODE_ADA95 ? "Ada File" : "Fortran File");
    db.ref(file, db.entity(c.name, c.kind), c.code == QDB_CODE_ADA95 ? "Ada Declare" : "Fortran Define", 1);
    db.endFile();
    db.end();
    // The entity is already written under its original spelling when the case is set, so a changed
    // name can come only from the reopening. The project must be written first, or the reopened
    // database would not hold the new setting.
    c.set();
    ASSERT_EQ(qdb_pDbWrite(), QDB_OK);
    db.reopen();
    EXPECT_NE(dbEntity(c.shown), nullptr) << c.shown;
  }
}

// The comment rule adds the comments collected before an entity when the stored switch is on.
TEST(LanguageUnits, CommentMetricFollowsTheStoredSwitch) {
  struct Case {
    int code;
    const char *fileKind, *kind, *refKind, *text;
    std::function<void(int)> setSwitch;
    std::function<void(int)> setMode;
  };
  for (const Case &c : std::vector<Case>{
           {QDB_CODE_ADA95, "Ada File", "Ada Procedure", "Ada Declare",
            "X : Integer;\n-- one\n-- two\nprocedure Run is\nbegin\n   null;\nend Run;\n",
            adaProjSetAssociatedCommentsCountMetric, adaProjSetCommentCollect},
           {QDB_CODE_JAVA, "Java File", "Java Method Public Member", "Java Define",
            "int x;\n// one\n// two\nvoid Run() {\n}\n", javaProjSetAssociatedCommentsCountMetric,
            javaProjSetCommentCollect}}) {
    DbFixture db(c.code);
    writeFile(db.path("a.src"), c.text);
    // Comment association is a global switch of the writer. It is on only while this database is
    // written and is turned off again so that later databases are not affected.
    qdbWriteCommentAssociation(1);
    db.begin();
    QdbWEntity *file = db.file("a.src", c.fileKind);
    QdbWEntity *run = db.entity("Run", c.kind);
    db.ref(file, run, c.refKind, 4, 0);
    // The stored count of 3 is deliberately not the number of comments in the text, so the stored
    // part and the added part can be told apart.
    qdbWriteMetric(run, qdb_mLookup("CountLineComment"), 3);
    db.endFile();
    db.end();
    qdbWriteCommentAssociation(0);
    QdbMetric *comments = qdb_mLookup("CountLineComment");
    // Off gives the stored 3 alone; on adds the two comment lines above Run, 3 + 2 = 5. The
    // collect mode is 1 in both rounds, so the switch alone accounts for the difference.
    for (const auto &[on, expected] : std::vector<std::pair<int, double>>{{0, 3}, {1, 5}}) {
      c.setSwitch(on);
      c.setMode(1);
      EXPECT_DOUBLE_EQ(qdbMetricValue(dbEntity("Run"), comments), expected) << c.kind << " " << on;
    }
  }
}

TEST(LanguageUnits, MultiLanguageDefaultsAddTheStandardLibraryAndClassPath) {
  projectTestStart();
  zothomeSet(kHome.c_str());
  TempDir temp;
  // A make-believe Java installation: a bin folder with src.jar beside it. The jar is empty, since
  // the test checks only its path.
  const std::string jdk = temp.at("jdk");
  fs::create_directories(jdk + "/bin");
  writeFile(jdk + "/src.jar", "");
  // PATH holds nothing but this bin folder, so a Java installed on the machine cannot change the
  // result. The old value returns when the variable leaves scope.
  ScopedEnv path("PATH", jdk + "/bin");
  const std::string db = temp.at("ml.qdb");
  ASSERT_EQ(qdbDbCreateML(db.c_str(), QDB_LANG_ADA | QDB_LANG_JAVA, 1), QDB_OK);  // with the extension map
  // Defaults are added before the first close; closing, releasing and reopening then make the
  // checks below read what was stored.
  ASSERT_EQ(qdbDbProjectDefaultsAdd(QDB_LANG_ADA | QDB_LANG_JAVA), QDB_OK);
  qdbDbClose();
  qdb_pProjectRelease();
  ASSERT_EQ(qdbDbOpen(db.c_str()), QDB_OK);
  const char **names = nullptr;
  // The two sources counted here come from the defaults, as the test adds none itself. The first
  // of them belongs to the library "Standard".
  EXPECT_EQ(adaProjGetSources(&names, nullptr, 1), 2);
  EXPECT_STREQ(adaProjGetFileLibrary(names[0], nullptr), "Standard");
  const char **list = nullptr;
  int count = -1;
  javaProjGetClasspath(&list, &count);
  // The class path follows from PATH: the entry jdk/bin leads to its parent folder, and src.jar is
  // found there.
  EXPECT_EQ(joined(list, count), jdk + "/src.jar");
  qdbDbClose();
  qdb_pProjectRelease();
}

}  // namespace
