// The entities of the metrics lists. The groups are filled in one pass over
// the database's entities, each tested against the four parsed filters, which
// is cheaper than four filtered copies of the whole array.
#include "publish/metrics_entities.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "base/str.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"

namespace {

// Indexed by the METRICS_ group constants, so the order here must follow that enum. It is also the
// order of the tests: metricsCollectGroups() files an entity under the first filter that selects
// its kind.
const char *const kGroupFilters[METRICS_GROUPS] = {
    "c function ~unknown ~unresolved",
    "c class ~unknown ~unresolved,c struct ~unknown ~unresolved,c union ~unknown ~unresolved",
    "c code file",
    "c header file ~unknown ~unresolved",
};

}  // namespace

const char *metricsGroupFilter(int group) {
  return group >= 0 && group < METRICS_GROUPS ? kGroupFilters[group] : nullptr;
}

std::string metricsKindText(int32_t kind, int group) {
  switch (group) {
    case METRICS_FUNCTIONS: return "Function";
    case METRICS_CLASSES:
      // "Class" is the fallback: whatever is neither a struct nor a union gets it.
      return qdbKindCheck(kind, "c struct") ? "Struct" : qdbKindCheck(kind, "c union") ? "Union" : "Class";
    case METRICS_CODE_FILES: return "CodeFile";
    case METRICS_HEADER_FILES: return "HeaderFile";
    default: {
      const char *name = qdbKindName(kind);
      return name ? name : "";
    }
  }
}

// Fills the groups in one pass, then sorts them. When filed() stops it, the groups keep what was
// filed so far, unsorted, so a caller that gets 1 should drop them.
int metricsCollectGroups(std::vector<MetricsEntry> (&groups)[METRICS_GROUPS],
                         const std::function<bool(QdbEntity *)> &keep,
                         const std::function<std::string(QdbEntity *, int)> &key, const std::function<int()> &filed) {
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  std::vector<QdbEntity *> entities(all, all + (all ? count : 0));  // filed() may run host code
  QdbKindList *filters[METRICS_GROUPS];
  for (int g = 0; g < METRICS_GROUPS; g++) filters[g] = qdbKindParse(kGroupFilters[g]);
  int stopped = 0;
  for (size_t i = 0; i < entities.size() && !stopped; i++) {
    QdbEntity *entity = entities[i];
    int32_t kind = qdbEntityKind(entity);
    for (int g = 0; g < METRICS_GROUPS; g++) {
      if (!filters[g] || !qdbKindListMember(kind, filters[g])) continue;
      // Leaves the group loop instead of trying the next filter: keep() is asked at most once per
      // entity, and a refused entity lands in no group.
      if (!keep(entity)) break;
      groups[g].push_back({key(entity, g), entity});
      stopped = filed();
      break;
    }
  }
  // Freed ahead of the early return, so a stopped collection releases its filters too.
  for (QdbKindList *filter : filters) qdbKindListFree(filter);
  if (stopped) return 1;
  for (std::vector<MetricsEntry> &group : groups) metricsSort(group);
  return 0;
}

int metricsAdaHasMetrics(QdbEntity *entity) {
  if (qdbEntityIsStandard(entity)) return 0;
  QdbMetricClass *metricClass = nullptr;
  qdb_kMetricClass(qdbEntityKind(entity), &metricClass);
  return metricClass ? 1 : 0;
}

void metricsSort(std::vector<MetricsEntry> &entries) {
  std::sort(entries.begin(), entries.end(), [](const MetricsEntry &a, const MetricsEntry &b) {
    int order = strICmp(a.key.c_str(), b.key.c_str());
    // std::sort does not keep equal elements in their order; the id settles it, so keys that
    // differ only in case come out the same way in every run.
    return order != 0 ? order < 0 : qdbEntityId(a.entity) < qdbEntityId(b.entity);
  });
}

long metricsWhole(double value) {
  if (std::isnan(value)) return 0;
  // Converting a double that does not fit a long is undefined, so both ends are caught first. With
  // a 64-bit long, double(LONG_MAX) rounds up to 2^63, which is why the test is >= and not >.
  // Values inside the range lose their fraction: -2.7 gives -2.
  if (value >= double(LONG_MAX)) return LONG_MAX;
  if (value <= double(LONG_MIN)) return LONG_MIN;
  return long(value);
}

void MetricsColumns::Select(const char *const *names, int count) {
  QdbMetric **found = nullptr;
  int n = qdb_mLookupNames(names, count, &found);
  metrics_.assign(found, found + (found ? n : 0));
  // The flags are stored by column position, so they mean nothing for a new selection.
  defined_.clear();
}

void MetricsColumns::Values(QdbEntity *entity, const char *codeSet, std::vector<double> &values) {
  // Inserts only for the first entity of a kind; later ones reuse its flags and skip the
  // definition lookups.
  auto [known, inserted] = defined_.try_emplace(qdbEntityKind(entity));
  if (inserted)
    for (QdbMetric *metric : metrics_) known->second.push_back(qdb_mDefEntity(metric, entity) ? 1 : 0);
  // Clears what the caller's vector held before. Columns without a definition keep this 0, so
  // values[i] still belongs to metrics()[i].
  values.assign(metrics_.size(), 0.0);
  for (size_t i = 0; i < metrics_.size(); i++) {
    if (!known->second[i]) continue;
    values[i] = codeSet ? qdb_mValue(entity, metrics_[i], codeSet) : qdbMetricValue(entity, metrics_[i]);
  }
}
