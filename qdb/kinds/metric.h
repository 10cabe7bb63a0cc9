// The metric registry: metrics by name and id, their per-language definitions,
// and the metric classes whose member positions are the columns in which the
// analysers store a kind's values in the file record. Built once per process
// on first use and never freed. Result arrays are null-terminated, owned by
// the registry and rebuilt by the next call of the same operation.
#pragma once

#include "qdb/store/language.h"  // definitions and classes carry language bits

struct QdbEntity;
struct QdbMetric;


enum { QDB_METRIC_INTEGER = 1, QDB_METRIC_REAL = 2 };  // value types

// Ids of the common metrics; language-specific metrics have id 0.
enum {
  QDB_METRIC_AVG_CYCLOMATIC = 1,
  QDB_METRIC_AVG_CYCLOMATIC_MODIFIED = 2,
  QDB_METRIC_AVG_CYCLOMATIC_STRICT = 3,
  QDB_METRIC_AVG_ESSENTIAL = 4,
  QDB_METRIC_AVG_LINE = 5,
  QDB_METRIC_AVG_LINE_BLANK = 6,
  QDB_METRIC_AVG_LINE_CODE = 7,
  QDB_METRIC_AVG_LINE_COMMENT = 8,
  QDB_METRIC_AVG_STMT = 9,
  QDB_METRIC_AVG_STMT_DECL = 10,
  QDB_METRIC_AVG_STMT_EXE = 11,
  QDB_METRIC_COUNT_CLASS_COUPLED = 12,
  QDB_METRIC_COUNT_DECL_CLASS = 13,
  QDB_METRIC_COUNT_DECL_FILE = 14,
  QDB_METRIC_COUNT_DECL_FILE_CODE = 15,
  QDB_METRIC_COUNT_DECL_FILE_HEADER = 16,
  QDB_METRIC_COUNT_DECL_FUNCTION = 17,
  QDB_METRIC_COUNT_DECL_LIBUNIT = 18,
  QDB_METRIC_COUNT_DECL_METHOD_ALL = 19,
  QDB_METRIC_COUNT_DECL_MODULE = 20,
  QDB_METRIC_COUNT_DECL_SUBPROGRAM = 21,
  QDB_METRIC_COUNT_LINE = 22,
  QDB_METRIC_COUNT_LINE_BLANK = 23,
  QDB_METRIC_COUNT_LINE_CODE = 24,
  QDB_METRIC_COUNT_LINE_CODE_DECL = 25,
  QDB_METRIC_COUNT_LINE_CODE_EXE = 26,
  QDB_METRIC_COUNT_LINE_COMMENT = 27,
  QDB_METRIC_COUNT_LINE_INACTIVE = 28,
  QDB_METRIC_COUNT_LINE_PREPROCESSOR = 29,
  QDB_METRIC_COUNT_PATH = 30,
  QDB_METRIC_COUNT_SEMICOLON = 31,
  QDB_METRIC_COUNT_STMT = 32,
  QDB_METRIC_COUNT_STMT_DECL = 33,
  QDB_METRIC_COUNT_STMT_EXE = 34,
  QDB_METRIC_CYCLOMATIC = 35,
  QDB_METRIC_CYCLOMATIC_MODIFIED = 36,
  QDB_METRIC_CYCLOMATIC_STRICT = 37,
  QDB_METRIC_ESSENTIAL = 38,
  QDB_METRIC_KNOTS = 39,
  QDB_METRIC_MAX_ESSENTIAL_KNOTS = 40,
  QDB_METRIC_MAX_INHERITANCE_TREE = 41,
  QDB_METRIC_MAX_NESTING = 42,
  QDB_METRIC_MIN_ESSENTIAL_KNOTS = 43,
  QDB_METRIC_RATIO_COMMENT_TO_CODE = 44,
  QDB_METRIC_ID_SLOTS = 46,  // ids 0 and 45 stay empty
};

// Callbacks of definitions; codeSet names a collection of the project settings, or is null.
using QdbMetricEntityCallback = double (*)(const char *codeSet, QdbEntity *entity, QdbMetric *metric);
using QdbMetricProjectCallback = double (*)(const char *codeSet, QdbMetric *metric);

struct QdbMetricClass {
  char *name;
  int languages;
  int lowId;    // QDB_METRIC_ID_SLOTS while empty
  int highId;   // 0 while empty
  int count;
  int positions[QDB_METRIC_ID_SLOTS];  // by id: 0 not a member, else 1..count in ascending id order
  QdbMetricClass *next;  // ring of all classes; the newest one's next is the oldest
};

// One way a language offers a metric: by kind filter or by class, or for the project.
struct QdbMetricDef {
  int languages;
  char *filter;  // owned, or null
  QdbMetricClass *metricClass;
  int project;   // 1 project-level, 0 entity-level
  QdbMetricEntityCallback entityCallback;
  QdbMetricProjectCallback projectCallback;
  QdbMetricDef *next;
};

struct QdbMetric {
  char *name;
  int id;
  int type;
  QdbMetricDef *definitions;  // most recently added first
  char *description;
};

// Public lookups (they build the registry first).
QdbMetric *qdbMetricById(int id);  // null outside 1..44
QdbMetric *qdbMetricLookup(const char *name);  // without regard to case
const char *qdbMetricName(QdbMetric *metric);
const char *qdbMetricDescription(QdbMetric *metric);
int qdbMetricType(QdbMetric *metric);  // 0 for null

// Building the registry.
void qdb_mInit();  // once; marks itself run before it builds anything
uint64_t qdb_mGeneration();  // changes whenever a definition is added
QdbMetric *qdb_mDefine(const char *name, int type, int id, const char *description);  // an existing name wins
QdbMetricDef *qdb_mAddDef(QdbMetric *metric, int languages, const char *filter, QdbMetricClass *metricClass,
                          int project, QdbMetricEntityCallback entityCallback,
                          QdbMetricProjectCallback projectCallback);
QdbMetricDef *qdb_mBindKinds(QdbMetric *metric, int languages, const char *filter,
                             QdbMetricEntityCallback entityCallback);
QdbMetricDef *qdb_mBindClass(QdbMetric *metric, QdbMetricClass *metricClass,
                             QdbMetricEntityCallback entityCallback);  // members unchanged
// Also makes the metric a member of the class; null for an id-0 metric.
QdbMetricDef *qdb_mBindEntity(QdbMetric *metric, QdbMetricClass *metricClass,
                              QdbMetricEntityCallback entityCallback);
QdbMetricDef *qdb_mBindProject(QdbMetric *metric, int languages, QdbMetricProjectCallback projectCallback);

// Classes.
QdbMetricClass *qdb_mClassCreate(int languages, const char *name);
void qdb_mClassList(int languages, QdbMetricClass ***result, int *count);  // 0: all; creation order
// Exact language bits, name without case; does not build the registry (the builders' run-once test).
QdbMetricClass *qdb_mClassLookup(int languages, const char *name);
void qdb_mClassMetrics(QdbMetricClass *metricClass, QdbMetric ***result, int *count);  // position order
const char *qdb_mClassName(QdbMetricClass *metricClass);
int qdb_mClassIndex(QdbMetricClass *metricClass, QdbMetric *metric);  // position, 0 when not a member
int qdb_mClassCount(QdbMetricClass *metricClass);

// Definitions and metric fields.
QdbMetricDef *qdb_mDefProject(QdbMetric *metric, int languages);  // first project-level sharing a bit
int qdb_mIsLanguageMetric(QdbMetric *metric, int languages);
int qdb_mIsEntityMetric(QdbMetric *metric, int languages);
int qdb_mIsProjectMetric(QdbMetric *metric, int languages);
int qdb_mId(QdbMetric *metric);
const char *qdb_mName(QdbMetric *metric);
int qdb_mType(QdbMetric *metric);
const char *qdb_mDescription(QdbMetric *metric);

// Lookups and lists (they build the registry first).
QdbMetric *qdb_mLookup(const char *name);
QdbMetric *qdb_mById(int id);
int qdb_mLookupNames(const char *const *names, int count, QdbMetric ***result);  // unknown names skipped
const char **qdb_mNames(QdbMetric *const *metrics, int count);
// Name order; the three share one result array.
int qdb_mListAll(QdbMetric ***result);
int qdb_mListLanguage(int languages, QdbMetric ***result, int everyMetric);
int qdb_mListProject(int languages, QdbMetric ***result);

// The per-language builders, run by qdb_mInit in this order; each runs once.
void adaMetricInit();
void cMetricInit();
void ftnMetricInit();
void javaMetricInit();
void jovMetricInit();
void pasMetricInit();
