// Metric definitions of Ada, with the rules behind them. The member order of
// each metric class fixes the columns of the stored values in the file record,
// so the tables below are part of the file format.
//
// The Ada builder is the one that starts the registry: the kind tables are
// built Ada first, before the registry, so Ada's class "Files" exists before
// its first lookup by id runs qdb_mInit and with it every other builder.
// Ada's definitions therefore stand in front of all others.
//
// The rules ignore the code set except the library-unit count, which is a
// project value and may be limited to the files of one code set.
#include <unordered_set>
#include <vector>

#include "qdb/index/entity.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/library.h"
#include "qdb/index/lookup.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_build.h"
#include "qdb/kinds/metric_classes.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/index/reference.h"
#include "qdb/index/services.h"

namespace {

struct {
  QdbMetricClass *files, *subprograms;
} ada;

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

// Kind filters of the definitions.
constexpr const char *kAdaUnitKinds =
    "ada file ~unresolved ~unknown,ada package ~unresolved ~unknown,ada task ~unresolved ~unknown,"
    "ada protected ~unresolved ~unknown,ada entry body ~unresolved ~unknown,ada function ~unresolved ~unknown,"
    "ada procedure ~unresolved ~unknown";
constexpr const char *kAdaLibraryUnitKinds = "ada function,ada package,ada procedure,ada protected,ada task";

QdbMetric *common(int id) { return qdb_mById(id); }

// In Ada the semicolons are counted as the statements are.
double adaStatementRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  int id = qdb_mId(metric);
  return id == QDB_METRIC_COUNT_STMT || id == QDB_METRIC_COUNT_SEMICOLON ? qdb_mStatementRule(entity, 1) : 0;
}

double adaCommentRule(const char *, QdbEntity *entity, QdbMetric *metric) {
  int mode = 0;
  const QdbProjectServices &project = qdb_Project();
  project.adaProjGetCommentCollect(&mode);
  return qdb_mCommentRule(entity, metric, project.adaProjGetAssociatedCommentsCountMetric(), mode);
}

// Library units: Ada units outside the "Standard" library that are the root of
// a compilation ("ada rootin"); with a code set, one of those references must
// lie in one of its files.
double adaMetric_CountLibunit(const char *codeSet, QdbMetric *metric) {
  if (qdb_mId(metric) != QDB_METRIC_COUNT_DECL_LIBUNIT) return 0;
  std::unordered_set<QdbEntity *> setFiles;
  if (codeSet) {
    std::vector<QdbEntity *> files;
    qdb_mProjectFiles(codeSet, &files);
    setFiles.insert(files.begin(), files.end());
    setFiles.erase(nullptr);  // named files without a record hold no reference
  }
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  QdbKindList *unitKinds = qdbKindParse(kAdaLibraryUnitKinds);
  QdbEntity **units = nullptr;
  qdbListEntityFilter(all, unitKinds, &units, &count);
  qdbKindListFree(unitKinds);
  QdbEntity **ownUnits = nullptr;
  qdbListEntityLibrary(units, "~standard", &ownUnits, &count);
  int libraryUnits = 0;
  for (int32_t i = 0; ownUnits && i < count; i++) {
    QdbReference **roots = nullptr;
    int32_t n = qdbEntityRefsFilter(ownUnits[i], "ada rootin", nullptr, 0, &roots);
    bool counts = n > 0 && !codeSet;
    for (int32_t j = 0; codeSet && j < n && !counts; j++) counts = setFiles.count(qdbReferenceFile(roots[j])) > 0;
    qdbListReferenceFree(roots);
    libraryUnits += counts ? 1 : 0;
  }
  qdbListEntityFree(ownUnits);
  return libraryUnits;
}

}  // namespace

void adaMetricInit() {
  if (ada.files) return;
  qdb_mClassBuild(ada.files, QDB_LANG_ADA, "Files", kAdaFiles);  // the first lookup by id may build the registry
  qdb_mClassBuild(ada.subprograms, QDB_LANG_ADA, "Subprograms", kAdaSubprograms, qdb_mCommentMember(adaCommentRule));
  qdb_mBindProjectIds(QDB_LANG_ADA,
                      {QDB_METRIC_COUNT_DECL_FILE, QDB_METRIC_COUNT_LINE, QDB_METRIC_COUNT_LINE_BLANK,
                       QDB_METRIC_COUNT_LINE_CODE, QDB_METRIC_COUNT_LINE_CODE_DECL, QDB_METRIC_COUNT_LINE_CODE_EXE,
                       QDB_METRIC_COUNT_LINE_COMMENT, QDB_METRIC_COUNT_STMT_DECL, QDB_METRIC_COUNT_STMT_EXE,
                       QDB_METRIC_COUNT_STMT, QDB_METRIC_COUNT_SEMICOLON, QDB_METRIC_RATIO_COMMENT_TO_CODE});
  qdb_mBindProject(common(QDB_METRIC_COUNT_DECL_LIBUNIT), QDB_LANG_ADA, adaMetric_CountLibunit);
  qdb_mBindKindsAll(QDB_LANG_ADA, kAdaUnitKinds, {common(QDB_METRIC_COUNT_SEMICOLON), common(QDB_METRIC_COUNT_STMT)},
                    adaStatementRule);
  qdb_mBindKindsAll(QDB_LANG_ADA, kAdaUnitKinds, {common(QDB_METRIC_RATIO_COMMENT_TO_CODE)}, nullptr);
}

QdbMetricClass *adaMetricClassFiles() {
  adaMetricInit();
  return ada.files;
}

QdbMetricClass *adaMetricClassSubprograms() {
  adaMetricInit();
  return ada.subprograms;
}
