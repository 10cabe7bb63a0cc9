// Checks of metric values on databases written through the writer interface
// (tests/qdb/db_fixture.h): metrics by name, stored values written with a
// file, tables of expected entity and project values, and a fixture that defines
// entities from the current file or an owner with the language's define
// reference.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "tests/qdb/db_fixture.h"

inline QdbMetric *metric(const char *name) {
  QdbMetric *m = qdbMetricLookup(name);
  EXPECT_NE(m, nullptr) << name;
  return m;
}

// A stored value, written with the entity's file.
inline void put(QdbWEntity *e, const char *name, int32_t value) { qdbWriteMetric(e, metric(name), value); }

struct StoredValue {
  const char *metric;
  int32_t value;
};

// Several stored values of one entity.
inline void put(QdbWEntity *e, std::initializer_list<StoredValue> values) {
  for (const StoredValue &v : values) put(e, v.metric, v.value);
}

inline double value(const char *entity, const char *name) {
  QdbEntity *e = dbEntity(entity);
  EXPECT_NE(e, nullptr) << entity;
  return qdbMetricValue(e, metric(name));
}

struct ExpectedValue {
  const char *entity;
  const char *metric;
  double value;
};

inline void check(std::initializer_list<ExpectedValue> cases) {
  for (const ExpectedValue &c : cases)
    EXPECT_DOUBLE_EQ(value(c.entity, c.metric), c.value) << c.entity << " " << c.metric;
}

// Whether the metric is defined for the entity (1) or not (0).
inline int isDefined(const char *entity, const char *name) {
  return qdbMetricIsDefined(metric(name), dbEntity(entity));
}

struct ExpectedProjectValue {
  const char *metric;
  double value;
};

inline void checkProject(std::initializer_list<ExpectedProjectValue> cases) {
  for (const ExpectedProjectValue &c : cases)
    EXPECT_DOUBLE_EQ(qdbMetricValueProject(metric(c.metric)), c.value) << c.metric;
}

// The callback of the definition that selects the entity, or null (also without a definition).
inline QdbMetricEntityCallback selectingCallback(const char *entity, const char *name) {
  QdbMetricDef *def = qdb_mDefEntity(metric(name), dbEntity(entity));
  return def ? def->entityCallback : nullptr;
}

// A database of one language whose entities are defined, with defineKind, by the current
// file or by an owner; every reference gets a line of its own.
class MetricDb {
 public:
  MetricDb(int languageCode, const char *defineKind) : db(languageCode), defineKind_(defineKind) {}

  DbFixture db;
  QdbWEntity *file = nullptr;

  void begin() { db.begin(); }
  // Opens a file, with stored values of its own.
  QdbWEntity *openFile(const char *name, const char *kind, std::initializer_list<StoredValue> values = {}) {
    file = db.file(name, kind);
    put(file, values);
    return file;
  }
  void closeFile() { db.endFile(); }
  void end() { db.end(); }
  // A new entity that the owner (or the current file) defines, with stored values.
  QdbWEntity *define(const char *name, const char *kind, QdbWEntity *owner = nullptr,
                     std::initializer_list<StoredValue> values = {}) {
    QdbWEntity *e = db.entity(name, kind, owner);
    db.ref(owner ? owner : file, e, defineKind_, line_++);
    put(e, values);
    return e;
  }
  void ref(QdbWEntity *from, QdbWEntity *to, const char *kind) { db.ref(from, to, kind, line_++); }

 private:
  const char *defineKind_;
  int line_ = 1;
};
