// What the builders of Java and Pascal share: the average, maximum and sum
// rules over a language's member sets, the reference counts of a class, and
// the binding of the classes "Files" and the types (or classes) with their
// definitions under a language's own rules.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_build.h"
#include "qdb/metrics/metric_oo.h"
#include "qdb/metrics/metric_value.h"

// What a member set is taken for: the average, maximum and sum rules read different sets.
enum class QdbMemberPurpose { kAverage, kMaximum, kSum };

inline bool qdb_mIsAverage(QdbMetric *metric) {
  int id = qdb_mId(metric);
  return id >= QDB_METRIC_AVG_CYCLOMATIC && id <= QDB_METRIC_AVG_LINE_COMMENT;
}

using QdbMemberSet = void (*)(QdbEntity *entity, QdbMemberPurpose purpose, std::vector<QdbEntity *> *members);

// The average, maximum or sum of the measured metric over the language's member set; 0 for
// a metric that measures nothing or belongs to another of the three rules.
template <QdbMemberPurpose purpose, QdbMemberSet memberSet>
double qdb_mOverMembers(const char *, QdbEntity *entity, QdbMetric *metric) {
  QdbMetric *measured = qdb_mMeasured(metric);
  if (!measured || qdb_mIsAverage(metric) != (purpose == QdbMemberPurpose::kAverage)) return 0;
  std::vector<QdbEntity *> members;
  memberSet(entity, purpose, &members);
  switch (purpose) {
    case QdbMemberPurpose::kAverage: return qdb_mMembersAverage(members, measured);
    case QdbMemberPurpose::kMaximum: return qdb_mMembersMax(members, measured);
    case QdbMemberPurpose::kSum: return qdb_mMembersSum(members, measured);
  }
  return 0;
}

// Reference counts of a class or type: the distinct targets of references of one kind to some kinds.
template <typename State>
struct QdbTargetCount {
  QdbMetric *State::*metric;
  const char *references;
  const char *targets;  // null: any
};

template <typename State, std::size_t N>
double qdb_mTargetCountOf(const State &state, const QdbTargetCount<State> (&rows)[N], QdbEntity *entity,
                          QdbMetric *metric) {
  for (const QdbTargetCount<State> &row : rows)
    if (metric && state.*row.metric == metric) return qdb_mTargetCount(entity, row.references, row.targets);
  return 0;
}

// What the Java and Pascal builders bind alike: the class "Files" and the class of types
// (or classes), each with its definitions, under the language's own rules.
template <typename State>
struct QdbObjectClasses {
  int languages;
  std::span<const int> fileMembers;
  const char *fileKinds;
  QdbMetricClass *State::*typeClass;
  const char *typeClassName;
  std::span<const int> typeMembers;
  const char *typeKinds;
  std::span<const QdbTargetCount<State>> targetCounts;
  QdbMetricEntityCallback statementRule, averageRule, targetCountRule, maximumRule, cohesionRule, sumRule;
};

template <typename State>
void qdb_mBindObjectClasses(State &s, const QdbObjectClasses<State> &c) {
  QdbMetric *countStmt = qdb_mById(QDB_METRIC_COUNT_STMT);
  qdb_mClassBuild(s.files, c.languages, "Files", c.fileMembers);
  qdb_mBindClass(countStmt, s.files, c.statementRule);
  qdb_mBindKindsAll(c.languages, c.fileKinds, {s.maxCyclomatic, s.maxCyclomaticModified, s.maxCyclomaticStrict},
                    c.maximumRule);
  qdb_mBindKindsAll(c.languages, c.fileKinds,
                    {s.sumCyclomatic, s.sumCyclomaticModified, s.sumCyclomaticStrict, s.sumEssential}, c.sumRule);

  QdbMetricClass *&types = s.*c.typeClass;
  qdb_mClassBuild(types, c.languages, c.typeClassName, c.typeMembers);
  qdb_mBindClass(countStmt, types, c.statementRule);
  for (int id = QDB_METRIC_AVG_CYCLOMATIC; id <= QDB_METRIC_AVG_LINE_COMMENT; id++)
    qdb_mBindKinds(qdb_mById(id), c.languages, c.typeKinds, c.averageRule);
  for (const QdbTargetCount<State> &row : c.targetCounts)
    qdb_mBindKinds(s.*row.metric, c.languages, c.typeKinds, c.targetCountRule);
  qdb_mBindKindsAll(c.languages, c.typeKinds, {s.maxCyclomatic, s.maxCyclomaticModified, s.maxCyclomaticStrict},
                    c.maximumRule);
  qdb_mBindKindsAll(c.languages, c.typeKinds, {s.percentLackOfCohesion}, c.cohesionRule);
  qdb_mBindKindsAll(c.languages, c.typeKinds,
                    {s.sumCyclomatic, s.sumCyclomaticModified, s.sumCyclomaticStrict, s.sumEssential}, c.sumRule);
}

