// Metric values. An entity's value comes from the definition that selects it
// (the one added last whose filter or class fits the entity's kind): its
// callback, the comment-to-code ratio, or the column the analyser stored. A
// project value comes from the project-level definition of the open
// database's languages: its callback, the ratio, or the sum over the file
// entities of the project or of one code set. The combining rules at the end
// are the pieces the per-language builders bind as callbacks.
#include "qdb/metrics/metric_value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "base/mem.h"
#include "base/str.h"
#include "qdb/index/comment.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/index/library.h"
#include "qdb/index/services.h"

namespace {

enum { kSelectAll = 0, kSelectEntity = 1, kSelectLanguage = 2, kSelectProject = 3 };

// Holds every value below 10^15 in "%.2f"; snprintf cuts longer texts.
constexpr size_t kTextSize = 20;
char entityText[kTextSize];
char projectText[kTextSize];

QdbMetric **entityListResult;  // qdb_mList
QdbMetric **kindListResult;    // qdb_mListKind

int32_t kindOf(QdbEntity *entity) {
  return entity && entity->fentityCount > 0 ? entity->fentities[0]->kind : 0;
}

// Copies the kept metrics into a slot's new null-terminated array.
int fill(QdbMetric **&slot, const std::vector<QdbMetric *> &kept, QdbMetric ***result, const char *name) {
  memFree(slot, name);
  slot = static_cast<QdbMetric **>(memAllocZero(uint32_t((kept.size() + 1) * sizeof(QdbMetric *)), name));
  for (size_t i = 0; i < kept.size(); i++) slot[i] = kept[i];
  if (result) *result = slot;
  return int(kept.size());
}

// Every metric in name order (a copy: the registry's list array is shared).
std::vector<QdbMetric *> allMetrics() {
  QdbMetric **all = nullptr;
  int count = qdb_mListAll(&all);
  return std::vector<QdbMetric *>(all, all + count);
}

bool hasEntityDef(QdbMetric *metric, int languages) { return qdb_mIsEntityMetric(metric, languages) != 0; }

double truncated(double value) { return std::trunc(value); }

double ratio(double comments, double code) { return truncated(code) != 0 ? comments / code : 0; }

int openLanguages() { return qdbDbLanguage(); }

}  // namespace

// --- selection ---

namespace {

QdbMetricDef *defForKind(QdbMetric *metric, int32_t kind) {
  QdbMetricClass *metricClass = nullptr;
  qdb_kMetricClass(kind, &metricClass);
  for (QdbMetricDef *d = metric->definitions; d; d = d->next) {
    if (d->project) continue;
    if (d->filter && qdbKindCheck(kind, d->filter)) return d;
    if (d->metricClass && d->metricClass == metricClass) return d;
  }
  return nullptr;
}

// The definition depends on the metric and the kind alone, and every value and "is defined" test of
// every entity asks for it (a kind test of the filter text of each definition before the one that
// fits): the answers are kept per metric and kind until a definition or a kind is added.
struct DefCache {
  struct Key {
    const QdbMetric *metric;
    int32_t kind;
    bool operator==(const Key &other) const { return metric == other.metric && kind == other.kind; }
  };
  struct KeyHash {
    size_t operator()(const Key &k) const { return std::hash<const void *>()(k.metric) ^ (size_t(uint32_t(k.kind)) * 0x9E3779B97F4A7C15ull); }
  };
  std::unordered_map<Key, QdbMetricDef *, KeyHash> found;
  uint64_t metrics = 0, kinds = 0;  // the generations the answers hold for
};

}  // namespace

QdbMetricDef *qdb_mDefEntity(QdbMetric *metric, QdbEntity *entity) {
  if (!metric || !entity || entity->fentityCount == 0) return nullptr;
  const int32_t kind = kindOf(entity);
  static DefCache cache;
  if (cache.metrics != qdb_mGeneration() || cache.kinds != qdb_kGeneration()) {
    cache.found.clear();
    cache.metrics = qdb_mGeneration();
    cache.kinds = qdb_kGeneration();
  }
  auto slot = cache.found.try_emplace({metric, kind}, nullptr);
  if (slot.second) slot.first->second = defForKind(metric, kind);
  return slot.first->second;
}

QdbMetricDef *qdb_mDefKinds(QdbMetric *metric, const char *filter) {
  if (!metric) return nullptr;
  QdbKindList *wanted = qdbKindParse(filter);
  if (!wanted) return nullptr;
  QdbMetricDef *found = nullptr;
  for (QdbMetricDef *d = metric->definitions; d && !found; d = d->next) {
    if (d->project) continue;
    if (d->filter) {
      QdbKindList *own = qdbKindParse(d->filter);
      if (own && qdbKindListOverlap(own, wanted)) found = d;
      qdbKindListFree(own);
    } else if (d->metricClass) {
      for (int32_t i = 0; i < wanted->count && !found; i++) {
        QdbMetricClass *metricClass = nullptr;
        qdb_kMetricClass(wanted->ids[i], &metricClass);
        if (metricClass == d->metricClass) found = d;
      }
    }
  }
  qdbKindListFree(wanted);
  return found;
}

int qdb_mIsDefined(QdbMetric *metric, QdbEntity *entity) { return qdb_mDefEntity(metric, entity) ? 1 : 0; }
int qdb_mIsKindMetric(QdbMetric *metric, const char *filter) { return qdb_mDefKinds(metric, filter) ? 1 : 0; }
int qdbMetricIsDefined(QdbMetric *metric, QdbEntity *entity) { return qdb_mIsDefined(metric, entity); }

int qdbMetricIsProject(QdbMetric *metric, int languages) {
  return qdb_mIsProjectMetric(metric, languages ? languages : openLanguages());
}

// --- lists ---

int qdb_mList(int languages, QdbEntity *entity, QdbMetric ***result, int selection, int everyMetric,
              int commonOnly) {
  std::vector<QdbMetric *> kept;
  if (selection < kSelectAll || selection > kSelectProject) return fill(entityListResult, kept, result, "qdb_mList");
  // The registry selects every, a language's or the project metrics; an entity's come from every metric.
  // (A copy: the registry's list array is shared.)
  QdbMetric **listed = nullptr;
  int count = selection == kSelectLanguage  ? qdb_mListLanguage(languages, &listed, 1)
              : selection == kSelectProject ? qdb_mListProject(languages, &listed)
                                            : qdb_mListAll(&listed);
  for (QdbMetric *metric : std::vector<QdbMetric *>(listed, listed + count)) {
    bool selected = selection != kSelectEntity || qdb_mDefEntity(metric, entity);
    if (selected && (everyMetric || hasEntityDef(metric, languages)) && (!commonOnly || metric->id != 0))
      kept.push_back(metric);
  }
  return fill(entityListResult, kept, result, "qdb_mList");
}

int qdb_mListEntity(QdbEntity *entity, QdbMetric ***result, int commonOnly) {
  return qdb_mList(qdbKindLanguage(kindOf(entity)), entity, result, kSelectEntity, 0, commonOnly);
}

int qdb_mListKind(const char *filter, QdbMetric ***result) {
  std::vector<QdbMetric *> kept;
  for (QdbMetric *metric : allMetrics())
    if (qdb_mIsKindMetric(metric, filter)) kept.push_back(metric);
  return fill(kindListResult, kept, result, "qdb_mListKind");
}

int qdbMetricListEntity(QdbEntity *entity, QdbMetric ***result) { return qdb_mListEntity(entity, result, 0); }
int qdbMetricListKind(const char *filter, QdbMetric ***result) { return qdb_mListKind(filter, result); }

int qdbMetricListLanguage(int languages, QdbMetric ***result) {
  return qdb_mListLanguage(languages ? languages : openLanguages(), result, 1);
}

int qdbMetricListProject(int languages, QdbMetric ***result) {
  return qdb_mListProject(languages ? languages : openLanguages(), result);
}

// --- values ---

double qdb_mValue(QdbEntity *entity, QdbMetric *metric, const char *codeSet) {
  if (!entity) return qdb_mValueProject(metric, codeSet);
  QdbMetricDef *def = qdb_mDefEntity(metric, entity);
  if (!def) return 0;
  if (def->entityCallback) return def->entityCallback(codeSet, entity, metric);
  if (metric->id == QDB_METRIC_RATIO_COMMENT_TO_CODE)
    return ratio(qdb_mValue(entity, qdb_mById(QDB_METRIC_COUNT_LINE_COMMENT), codeSet),
                 qdb_mValue(entity, qdb_mById(QDB_METRIC_COUNT_LINE_CODE), codeSet));
  if (def->metricClass) return qdb_eEntityMetricValue(entity, metric);
  return 0;
}

double qdb_mValueStored(QdbEntity *entity, QdbMetric *metric, const char *) {
  QdbMetricDef *def = qdb_mDefEntity(metric, entity);
  return def && def->metricClass ? qdb_eEntityMetricValue(entity, metric) : 0;
}

int qdb_mIsStandardFile(QdbEntity *file) {
  const char *name = qdbLibraryName(qdbEntityLibrary(file));
  return name && strICmp(name, "Standard") == 0 ? 1 : 0;
}

void qdb_mProjectFiles(const char *codeSet, std::vector<QdbEntity *> *files) {
  QdbDb *db = qdbDbCurrent();
  if (!files || !db) return;
  if (codeSet) {
    const char **names = nullptr;
    int count = qdb_Project().collectionListFiles(codeSet, &names, 0);
    for (int i = 0; names && i < count; i++) {
      QdbFile *record = qdb_fFileFind(db, names[i]);
      files->push_back(qdb_fFileEntity(record ? record : qdb_fFileLookup(db, names[i])));
    }
    return;
  }
  QdbEntity **all = nullptr;
  int32_t count = qdb_fList(db, &all);
  for (int32_t i = 0; i < count; i++)
    if (all[i]) files->push_back(all[i]);
}

double qdb_mValueProject(QdbMetric *metric, const char *codeSet) {
  QdbMetricDef *def = qdb_mDefProject(metric, openLanguages());
  if (!def) return 0;
  if (def->projectCallback) return def->projectCallback(codeSet, metric);
  if (metric->id == QDB_METRIC_RATIO_COMMENT_TO_CODE)
    return ratio(qdb_mValueProject(qdb_mById(QDB_METRIC_COUNT_LINE_COMMENT), codeSet),
                 qdb_mValueProject(qdb_mById(QDB_METRIC_COUNT_LINE_CODE), codeSet));
  std::vector<QdbEntity *> files;
  qdb_mProjectFiles(codeSet, &files);
  double sum = 0;
  for (QdbEntity *file : files) {
    // A code-set file without a record counts as a file and adds nothing else: its entity
    // value would be the project value again.
    if (!file) {
      sum += metric->id == QDB_METRIC_COUNT_DECL_FILE ? 1 : 0;
      continue;
    }
    if (qdb_mIsStandardFile(file)) continue;
    switch (metric->id) {
      case QDB_METRIC_COUNT_DECL_FILE: sum += 1; break;
      case QDB_METRIC_COUNT_DECL_FILE_CODE: sum += qdbKindCheck(kindOf(file), "code file"); break;
      case QDB_METRIC_COUNT_DECL_FILE_HEADER: sum += qdbKindCheck(kindOf(file), "header file"); break;
      default: sum += qdb_mValue(file, metric, codeSet);
    }
  }
  return sum;
}

double qdbMetricValue(QdbEntity *entity, QdbMetric *metric) { return qdb_mValue(entity, metric, nullptr); }
double qdbMetricValueProject(QdbMetric *metric) { return qdb_mValueProject(metric, nullptr); }

const char *qdbMetricValueText(QdbEntity *entity, QdbMetric *metric) {
  std::snprintf(entityText, kTextSize, "%.2g", qdbMetricValue(entity, metric));
  return entityText;
}

const char *qdbMetricValueProjectText(QdbMetric *metric) {
  std::snprintf(projectText, kTextSize, "%.2f", qdbMetricValueProject(metric));
  return projectText;
}

// --- shared rules ---

double qdb_mTruncated(QdbEntity *entity, QdbMetric *metric) { return truncated(qdb_mValue(entity, metric, nullptr)); }

double qdb_mStatementRule(QdbEntity *entity, int truncate) {
  double declarations = qdb_mValue(entity, qdb_mById(QDB_METRIC_COUNT_STMT_DECL), nullptr);
  double executables = qdb_mValue(entity, qdb_mById(QDB_METRIC_COUNT_STMT_EXE), nullptr);
  return truncate ? truncated(declarations) + truncated(executables) : declarations + executables;
}

QdbMetric *qdb_mMeasured(QdbMetric *metric) {
  static const int kAverageOf[] = {0,
                                   QDB_METRIC_CYCLOMATIC,
                                   QDB_METRIC_CYCLOMATIC_MODIFIED,
                                   QDB_METRIC_CYCLOMATIC_STRICT,
                                   QDB_METRIC_ESSENTIAL,
                                   QDB_METRIC_COUNT_LINE,
                                   QDB_METRIC_COUNT_LINE_BLANK,
                                   QDB_METRIC_COUNT_LINE_CODE,
                                   QDB_METRIC_COUNT_LINE_COMMENT};
  static const struct {
    const char *name;
    int measured;
  } kNamed[] = {
      {"MaxCyclomatic", QDB_METRIC_CYCLOMATIC},       {"MaxCyclomaticModified", QDB_METRIC_CYCLOMATIC_MODIFIED},
      {"MaxCyclomaticStrict", QDB_METRIC_CYCLOMATIC_STRICT}, {"SumCyclomatic", QDB_METRIC_CYCLOMATIC},
      {"SumCyclomaticModified", QDB_METRIC_CYCLOMATIC_MODIFIED},
      {"SumCyclomaticStrict", QDB_METRIC_CYCLOMATIC_STRICT},  {"SumEssential", QDB_METRIC_ESSENTIAL},
  };
  if (!metric) return nullptr;
  if (metric->id >= QDB_METRIC_AVG_CYCLOMATIC && metric->id <= QDB_METRIC_AVG_LINE_COMMENT)
    return qdb_mById(kAverageOf[metric->id]);
  if (metric->id != 0) return nullptr;
  for (const auto &named : kNamed)
    if (strICmp(metric->name, named.name) == 0) return qdb_mById(named.measured);
  return nullptr;
}

double qdb_mMembersAverage(const std::vector<QdbEntity *> &members, QdbMetric *measured) {
  return members.empty() || !measured ? 0 : qdb_mMembersSum(members, measured) / double(members.size());
}

double qdb_mMembersMax(const std::vector<QdbEntity *> &members, QdbMetric *measured) {
  double largest = 0;
  if (measured)
    for (QdbEntity *member : members) largest = std::max(largest, qdb_mTruncated(member, measured));
  return largest;
}

double qdb_mMembersSum(const std::vector<QdbEntity *> &members, QdbMetric *measured) {
  double sum = 0;
  if (measured)
    for (QdbEntity *member : members) sum += qdb_mTruncated(member, measured);
  return sum;
}

double qdb_mClassSum(QdbEntity *entity, const std::vector<QdbEntity *> &members, QdbMetric *metric, int addOwn) {
  // Classes nest through their members, and each level of nesting is a level of calls through
  // the language's callback; a define cycle in a broken database adds a class once, and nesting
  // beyond the limit (far past any real nesting) adds nothing, so no database exhausts the stack.
  static std::unordered_set<QdbEntity *> summing;
  constexpr size_t kNestingLimit = 256;
  if (!entity || !metric || summing.size() >= kNestingLimit || !summing.insert(entity).second) return 0;
  double sum = addOwn ? truncated(qdb_mValueStored(entity, metric, nullptr)) : 0;
  for (QdbEntity *member : members) sum += qdb_mTruncated(member, metric);
  summing.erase(entity);
  return sum;
}

double qdb_mCommentRule(QdbEntity *entity, QdbMetric *metric, int countOn, int collectMode) {
  double value = truncated(qdb_mValueStored(entity, metric, nullptr));
  if (!countOn || collectMode != 1) return value;
  char **texts = nullptr;
  int32_t count = 0;
  qdbCommentRaw(entity, QDB_COMMENT_BEFORE, nullptr, &texts, &count);
  for (int i = 0; texts && i < count; i++) {
    value += 1;
    for (const char *c = texts[i]; c && *c; c++) value += *c == '\n' ? 1 : 0;
  }
  return value;
}
