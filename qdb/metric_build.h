// What the per-language metric builders (metrics_*.cpp) share: defining a
// language's own metrics into its state, and creating a metric class with its
// members. The order of the calls fixes member positions, the order of the
// class list and the order of definitions, so both keep the order given.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>

#include "qdb/metric.h"

// One language-specific metric of a builder and the state field that keeps it.
template <typename State>
struct QdbLanguageMetric {
  const char *name;
  const char *description;  // null for a metric that exists already
  QdbMetric *State::*handle;
};

// Defines each metric (integer, id 0) in the order given; an existing name keeps its metric.
template <typename State, std::size_t N>
void qdb_mDefineLanguageMetrics(State &state, const QdbLanguageMetric<State> (&metrics)[N]) {
  for (const QdbLanguageMetric<State> &m : metrics)
    state.*m.handle = qdb_mDefine(m.name, QDB_METRIC_INTEGER, 0, m.description);
}

// Creates the class into slot, makes the metrics of memberIds its members and
// binds wholeClass to the whole class (no membership), each in the order given.
// The slot is set first: the first lookup by id may run the registry's build,
// and with it the calling builder, which must then find its class and return.
inline void qdb_mClassBuild(QdbMetricClass *&slot, int languages, const char *name, std::span<const int> memberIds,
                            std::initializer_list<QdbMetric *> wholeClass = {}) {
  QdbMetricClass *metricClass = slot = qdb_mClassCreate(languages, name);
  for (int id : memberIds) qdb_mBindEntity(qdb_mById(id), metricClass, nullptr);
  for (QdbMetric *metric : wholeClass) qdb_mBindClass(metric, metricClass, nullptr);
}
