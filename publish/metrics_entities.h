// The entities of the metrics lists, which the code-set metrics pages and the
// comma-separated metrics export both write: the four C/C++ groups with their
// kind filters and kind words, the Ada entities that have metrics, the order
// of a list (its key without case, equal keys by entity id, so every run
// writes the same rows), and the selected metrics as columns.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

struct QdbEntity;
struct QdbMetric;

// The C/C++ groups, in the order the lists write them.
enum { METRICS_FUNCTIONS = 0, METRICS_CLASSES = 1, METRICS_CODE_FILES = 2, METRICS_HEADER_FILES = 3, METRICS_GROUPS = 4 };

// An entity with its key: the name the list shows and sorts by.
struct MetricsEntry {
  std::string key;
  QdbEntity *entity;
};

const char *metricsGroupFilter(int group);  // the group's kind filter; null outside 0..3
// The kind column: "Function", "Class", "Struct", "Union", "CodeFile" or "HeaderFile" by the C/C++ group;
// for any other group (Ada) the kind's short name.
std::string metricsKindText(int32_t kind, int group);

// Files every entity of the database that keep() accepts into the first group whose filter selects its
// kind, keyed by key(entity, group); after each one filed, a nonzero answer of filed() stops the
// collection (1 is returned). Each group is then sorted.
int metricsCollectGroups(std::vector<MetricsEntry> (&groups)[METRICS_GROUPS],
                         const std::function<bool(QdbEntity *)> &keep,
                         const std::function<std::string(QdbEntity *, int)> &key, const std::function<int()> &filed);

// 1 for an Ada entity outside the library "Standard" whose kind has a metric class.
int metricsAdaHasMetrics(QdbEntity *entity);

void metricsSort(std::vector<MetricsEntry> &entries);  // by key without case, equal keys by entity id
long metricsWhole(double value);  // a value as a whole number: toward zero, saturated; a non-number is 0

// The selected metrics in selection order. A metric's definition is chosen by the entity's kind, so each
// kind asks once which columns have one; a column without one is 0 for every entity of the kind.
class MetricsColumns {
 public:
  void Select(const char *const *names, int count);  // names without a metric definition are skipped
  const std::vector<QdbMetric *> &metrics() const { return metrics_; }
  // The entity's values in column order; within the code set when one is named.
  void Values(QdbEntity *entity, const char *codeSet, std::vector<double> &values);

 private:
  std::vector<QdbMetric *> metrics_;
  std::unordered_map<int32_t, std::vector<char>> defined_;  // by kind: 1 where a column has a definition
};
