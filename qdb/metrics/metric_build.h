// What the per-language metric builders (metrics_*.cpp) share: defining a
// language's own metrics into its state, binding definitions, and creating a
// metric class with its members. The order of the calls fixes member
// positions, the order of the class list and the order of definitions, so
// each keeps the order given. A class slot is set before its first lookup by
// id: that lookup may run the registry's build, and with it the calling
// builder, which must then find its class and return.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>

#include "qdb/kinds/metric.h"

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

// Makes each metric of ids a project metric of languages (no callback), in the order given.
inline void qdb_mBindProjectIds(int languages, std::initializer_list<int> ids) {
  for (int id : ids) qdb_mBindProject(qdb_mById(id), languages, nullptr);
}

// Binds each metric to the filter in the order given, all with one callback.
inline void qdb_mBindKindsAll(int languages, const char *filter, std::initializer_list<QdbMetric *> metrics,
                              QdbMetricEntityCallback callback) {
  for (QdbMetric *metric : metrics) qdb_mBindKinds(metric, languages, filter, callback);
}

// Creates the class into slot (set first), then makes memberIds its members with callbackOf(id) (null: stored).
template <typename CallbackOf>
void qdb_mClassBuild(QdbMetricClass *&slot, int languages, const char *name, std::span<const int> memberIds,
                     CallbackOf callbackOf) {
  QdbMetricClass *metricClass = slot = qdb_mClassCreate(languages, name);
  for (int id : memberIds) qdb_mBindEntity(qdb_mById(id), metricClass, callbackOf(id));
}

// As above with every member stored.
inline void qdb_mClassBuild(QdbMetricClass *&slot, int languages, const char *name, std::span<const int> memberIds) {
  qdb_mClassBuild(slot, languages, name, memberIds, [](int) -> QdbMetricEntityCallback { return nullptr; });
}

// A callbackOf for qdb_mClassBuild: the comment rule for CountLineComment, stored values otherwise.
inline auto qdb_mCommentMember(QdbMetricEntityCallback commentRule) {
  return [commentRule](int id) { return id == QDB_METRIC_COUNT_LINE_COMMENT ? commentRule : nullptr; };
}

// Fortran and Jovial alike. CountStmt with each count truncated first; other metrics 0.
double qdb_mStatementCountRule(const char *codeSet, QdbEntity *entity, QdbMetric *metric);
// The average of the measured metric over the targets of the define kinds (AvgEssential and non-averages: 0).
double qdb_mAverageOver(QdbEntity *entity, QdbMetric *metric, const char *defineKinds, const char *memberKinds);
// RatioCommentToCode and CountStmt for the statement kinds, then a file's four line averages.
void qdb_mBindStatementsAndAverages(int languages, const char *statementKinds, const char *fileKind,
                                    QdbMetricEntityCallback averageRule);
