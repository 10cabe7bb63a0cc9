#include "qdb/kinds_fortran.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "qdb/kind.h"
#include "qdb/kind_registry.h"
#include "qdb/metric.h"
#include "qdb/metric_classes.h"

namespace {

constexpr int32_t entityFirst = 1024, entityLast = 1051;
constexpr int32_t referenceFirst = 2048, referenceLast = 2093;

class FortranKinds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qdb_kInit(); }
};

std::string nameOf(const char *s) { return s ? s : "(null)"; }

// Every slot of both blocks: the first and last stay empty, all others are
// filled with the block's record type, category 0 and relation flags 0.
TEST_F(FortranKinds, BlocksAreDenseWithEmptyEnds) {
  struct Block {
    int32_t first, last, type, count;
  } blocks[] = {{entityFirst, entityLast, QDB_KIND_ENTITY, 26}, {referenceFirst, referenceLast, QDB_KIND_REFERENCE, 44}};
  for (const Block &b : blocks) {
    int filled = 0;
    for (int32_t id = b.first; id <= b.last; id++) {
      const QdbKind *k = qdb_kFind(id);
      ASSERT_NE(k, nullptr) << id;
      if (id == b.first || id == b.last) {
        EXPECT_EQ(k->id, 0) << id;
        EXPECT_EQ(k->type, 0) << id;
        EXPECT_EQ(k->longName, nullptr) << id;
        EXPECT_EQ(qdbKindLanguage(id), 0) << id;
        continue;
      }
      filled++;
      EXPECT_EQ(k->id, id);
      EXPECT_EQ(k->type, b.type) << id;
      EXPECT_EQ(k->category, 0) << id;
      EXPECT_EQ(k->relationFlags, 0u) << id;
      EXPECT_EQ(qdbKindLanguage(id), 4) << id;
      ASSERT_NE(k->longName, nullptr) << id;
      EXPECT_EQ(std::strncmp(k->longName, "Fortran ", 8), 0) << k->longName;
    }
    EXPECT_EQ(filled, b.count);
  }
}

TEST_F(FortranKinds, EntityRows) {
  struct Row {
    int32_t id;
    const char *longName, *shortName;
    uint32_t flags;
    QdbMetricClass *(*metricClass)();
  } rows[] = {
      {1025, "Fortran Block Data", "Block Data", 0x01, ftnMetricClassProgramUnits},
      {1029, "Fortran Derived Type", "Type", 0x01, nullptr},
      {1032, "Fortran File", "File", 0x05, ftnMetricClassFiles},
      {1034, "Fortran Include File", "File", 0x05, ftnMetricClassFiles},
      {1041, "Fortran Pointer", "Pointer Block", 0x01, nullptr},
      {1042, "Fortran Subroutine", "Subroutine", 0x01, ftnMetricClassProgramUnits},
      {1043, "Fortran Unknown Include File", "Include File", 0x65, nullptr},
      {1044, "Fortran Unknown Module", "Module", 0x61, nullptr},
      {1048, "Fortran Unresolved Include File", "Include File", 0x45, nullptr},
      {1050, "Fortran Variable", "Variable", 0x01, nullptr},
  };
  for (const Row &r : rows) {
    const QdbKind *k = qdb_kFind(r.id);
    ASSERT_NE(k, nullptr) << r.id;
    EXPECT_EQ(nameOf(k->longName), r.longName) << r.id;
    EXPECT_EQ(nameOf(k->shortName), r.shortName) << r.id;
    EXPECT_EQ(k->flags, r.flags) << r.id;
    EXPECT_EQ(k->metricClass, r.metricClass ? r.metricClass() : nullptr) << r.id;
  }
  EXPECT_STREQ(qdb_mClassName(qdb_kFind(1033)->metricClass), "Program Units");
  EXPECT_STREQ(qdb_mClassName(qdb_kFind(1032)->metricClass), "Files");
}

// Which kinds carry a metric class, and which are unknown or unresolved, over the whole block.
TEST_F(FortranKinds, ClassesAndFlagsAcrossTheBlock) {
  const std::set<int32_t> programUnits = {1025, 1033, 1038, 1039, 1042}, files = {1032, 1034};
  const std::set<int32_t> unknown = {1043, 1044, 1045}, unresolved = {1043, 1044, 1045, 1046, 1047, 1048, 1049};
  for (int32_t id = entityFirst + 1; id < entityLast; id++) {
    const QdbKind *k = qdb_kFind(id);
    QdbMetricClass *expected = programUnits.count(id) ? ftnMetricClassProgramUnits()
                               : files.count(id)      ? ftnMetricClassFiles()
                                                      : nullptr;
    EXPECT_EQ(k->metricClass, expected) << id;
    EXPECT_EQ(k->flags & QDB_KIND_GLOBAL, QDB_KIND_GLOBAL) << id;
    EXPECT_EQ(qdbKindIsUnknown(id) != 0, unknown.count(id) == 1) << id;
    EXPECT_EQ(qdbKindIsUnresolved(id) != 0, unresolved.count(id) == 1) << id;
  }
}

TEST_F(FortranKinds, ReferenceRowsAndInverses) {
  struct Row {
    int32_t id;
    const char *longName, *shortName;
  } rows[] = {
      {2049, "Fortran Call", "Call"},
      {2050, "Fortran Callby", "Call"},
      {2052, "Fortran Callby Ptr", "Pointer"},
      {2071, "Fortran Define Private Inc", "Define Inc"},
      {2081, "Fortran UseModuleEntity", "UseModuleEntity"},
      {2084, "Fortran UseRenameEntityby", "UseRenameEntity"},
      {2088, "Fortran ModuleUseby Only", "ModuleUse"},
      {2092, "Fortran Typedby", "Typed"},
  };
  for (const Row &r : rows) {
    EXPECT_EQ(nameOf(qdbKindNameLong(r.id)), r.longName) << r.id;
    EXPECT_EQ(nameOf(qdbKindName(r.id)), r.shortName) << r.id;
  }
  // Each odd id is a kind, the next id its inverse.
  for (int32_t id = referenceFirst + 1; id < referenceLast; id += 2) {
    EXPECT_EQ(qdbKindInverse(id), id + 1) << id;
    EXPECT_EQ(qdbKindInverse(id + 1), id) << id + 1;
  }
}

TEST_F(FortranKinds, Predicates) {
  const std::set<int32_t> functions = {1033, 1036, 1047};  // plain, intrinsic, unresolved
  const std::set<int32_t> objects = {1030, 1050};          // not the namelist or block variables
  for (int32_t id = entityFirst; id <= referenceLast; id++) {
    if (id > entityLast && id < referenceFirst) continue;
    EXPECT_EQ(ftnKindIsFunction(id), int(functions.count(id))) << id;
    EXPECT_EQ(ftnKindIsObject(id), int(objects.count(id))) << id;
  }
  // Other languages' functions and variables, and ids no kind has.
  for (int32_t id : {0, -1, 263, 65576, 65598, 1051, 4000000}) {
    EXPECT_EQ(ftnKindIsFunction(id), 0) << id;
    EXPECT_EQ(ftnKindIsObject(id), 0) << id;
  }
}

// The registry's per-language dispatchers, as they apply to Fortran kinds.
TEST_F(FortranKinds, Dispatchers) {
  const std::set<int32_t> withParameters = {1031, 1033, 1036, 1037, 1042, 1047, 1049};
  for (int32_t id = entityFirst; id <= entityLast; id++)
    EXPECT_EQ(qdb_kHasParameters(id) != 0, withParameters.count(id) == 1) << id;

  const std::set<int32_t> lexemeRefs = {2050, 2052, 2054, 2056, 2058, 2060, 2062, 2064, 2066, 2068, 2070,
                                        2072, 2074, 2076, 2078, 2080, 2082, 2084, 2086, 2088, 2090, 2092};
  for (int32_t id = referenceFirst; id <= referenceLast; id++) {
    for (int inactive : {0, 1}) EXPECT_EQ(qdb_kIsLexemeRef(id, inactive) != 0, lexemeRefs.count(id) == 1) << id;
    EXPECT_EQ(qdb_kIsDeclarein(1050, id), 0) << id;
    EXPECT_EQ(qdb_kIsDefinein(1050, id), 0) << id;
  }
}

}  // namespace
