// Metric values: which definition of a metric selects an entity, the entity's
// value (stored column, callback or comment-to-code ratio), the project's
// value summed over the file entities of the project or of one code set, the
// texts of both, and the combining rules that the per-language builders bind
// as callbacks (statement count, averages, maxima and sums over members, class
// sums, the associated-comment rule). Values travel as reals; integer members
// are added truncated toward zero. Nothing is cached: every call computes
// afresh from the open database.
#pragma once

#include <vector>

#include "qdb/kinds/metric.h"

struct QdbEntity;

// Public.
int qdbMetricIsDefined(QdbMetric *metric, QdbEntity *entity);  // an entity-level definition selects it
int qdbMetricIsProject(QdbMetric *metric, int languages);      // 0 bits: the open database's
int qdbMetricListEntity(QdbEntity *entity, QdbMetric ***result);  // count; reused array, name order
int qdbMetricListKind(const char *filter, QdbMetric ***result);
int qdbMetricListLanguage(int languages, QdbMetric ***result);  // every metric of those languages
int qdbMetricListProject(int languages, QdbMetric ***result);
double qdbMetricValue(QdbEntity *entity, QdbMetric *metric);  // a null entity: the project value
const char *qdbMetricValueText(QdbEntity *entity, QdbMetric *metric);  // "%.2g", reused 20-byte buffer
double qdbMetricValueProject(QdbMetric *metric);
const char *qdbMetricValueProjectText(QdbMetric *metric);  // "%.2f", reused 20-byte buffer

// Definition selection.
QdbMetricDef *qdb_mDefEntity(QdbMetric *metric, QdbEntity *entity);  // the last added that selects it
QdbMetricDef *qdb_mDefKinds(QdbMetric *metric, const char *filter);  // first entity-level one for any kind
int qdb_mIsDefined(QdbMetric *metric, QdbEntity *entity);
int qdb_mIsKindMetric(QdbMetric *metric, const char *filter);

// Lists in name order, in one reused array. Selection 0 all, 1 selecting the entity, 2 language, 3 project.
int qdb_mList(int languages, QdbEntity *entity, QdbMetric ***result, int selection, int everyMetric, int commonOnly);
int qdb_mListEntity(QdbEntity *entity, QdbMetric ***result, int commonOnly);
int qdb_mListKind(const char *filter, QdbMetric ***result);  // its own reused array

// Values; codeSet names a code set of the project or is null.
double qdb_mValue(QdbEntity *entity, QdbMetric *metric, const char *codeSet);
double qdb_mValueStored(QdbEntity *entity, QdbMetric *metric, const char *codeSet);  // 0 unless class-selected
double qdb_mValueProject(QdbMetric *metric, const char *codeSet);

// Project file entities: those of code set S (a named file without a record gives a null slot), else every one.
void qdb_mProjectFiles(const char *codeSet, std::vector<QdbEntity *> *files);
int qdb_mIsStandardFile(QdbEntity *file);  // 1 when it belongs to the library "Standard"

// Shared rules for the builders' callbacks.
double qdb_mTruncated(QdbEntity *entity, QdbMetric *metric);  // qdb_mValue without code set, toward zero
// CountStmtDecl + CountStmtExe of the entity: each truncated when truncate is set, else added as reals.
double qdb_mStatementRule(QdbEntity *entity, int truncate);
// The metric an average (ids 1..8), maximum or sum metric measures; null for any other.
QdbMetric *qdb_mMeasured(QdbMetric *metric);
// Over a member set: truncated values averaged (0 without members), the largest (from 0), the sum.
double qdb_mMembersAverage(const std::vector<QdbEntity *> &members, QdbMetric *measured);
double qdb_mMembersMax(const std::vector<QdbEntity *> &members, QdbMetric *measured);
double qdb_mMembersSum(const std::vector<QdbEntity *> &members, QdbMetric *measured);
// The members' truncated values, plus the own stored one when addOwn is set; nesting past 256 levels adds 0.
double qdb_mClassSum(QdbEntity *entity, const std::vector<QdbEntity *> &members, QdbMetric *metric, int addOwn);
// Stored value truncated, plus the associated before-comments and their inner newlines when on && mode 1.
double qdb_mCommentRule(QdbEntity *entity, QdbMetric *metric, int countOn, int collectMode);

// Project callbacks of the builders.
double cMetric_ProjCount(const char *codeSet, QdbMetric *metric);  // CountDeclClass, CountDeclFunction of C/C++
