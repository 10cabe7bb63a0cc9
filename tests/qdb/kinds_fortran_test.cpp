/*
 * Checks the Fortran kind table and its predicates, mostly by comparing complete lists of ids over
 * a block instead of samples. The descriptor drives the shared checks, a few literal rows fix
 * names and captions, and the selections then show exactly which kinds have a metric class, a flag
 * or a property. A new kind can therefore change several expected lists at once.
 */
#include "qdb/kinds/kinds_fortran.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric.h"
#include "qdb/kinds/metric_classes.h"
#include "tests/qdb/kind_table_checks.h"

namespace {

// The counts exclude the empty slot at each end: 1024 to 1051 spans 28 ids for 26 kinds, and 2048
// to 2093 spans 46 ids for 44. With categories and relation flags off, the rows below leave those
// columns out.
const KindLanguage fortran = {
    .prefix = "Fortran ",
    .bit = 4,
    .entities = {1024, 1051},
    .entityCount = 26,
    .references = {2048, 2093},
    .referenceCount = 44,
    .entityCategories = false,
    .relationFlags = false,
    .neighbourInverses = true,
};

TEST(FortranKinds, BlocksAreDenseWithEmptyEnds) { checkBlocks(fortran); }

TEST(FortranKinds, EntityRows) {
  const EntityRow rows[] = {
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
  checkEntityRows(rows);
  // The class is also checked by its display text, here for 1033, which has no row above. record()
  // is dereferenced directly, so the id must be a filled one.
  EXPECT_STREQ(qdb_mClassName(record(1033)->metricClass), "Program Units");
  EXPECT_STREQ(qdb_mClassName(record(1032)->metricClass), "Files");
}

// Over the whole block: which kinds carry a metric class, that every kind is
// global, and which are unknown or unresolved.
TEST(FortranKinds, ClassesAndFlagsAcrossTheBlock) {
  const std::vector<int32_t> programUnits = {1025, 1033, 1038, 1039, 1042}, files = {1032, 1034};
  EXPECT_EQ(ofClass(fortran, ftnMetricClassProgramUnits()), programUnits);
  EXPECT_EQ(ofClass(fortran, ftnMetricClassFiles()), files);
  // The kinds without a class must account for the rest: 26 - 5 - 2 = 19.
  EXPECT_EQ(ofClass(fortran, nullptr).size(), fortran.entityCount - programUnits.size() - files.size());

  const KindRange filled = fortran.entities.filled();
  // The lambda reads through record(id) unchecked, so it runs over the filled ids and not the
  // whole range with its empty ends. Selecting the exceptions makes a failure print the offending
  // ids.
  auto notGlobal = [](int32_t id) { return !(record(id)->flags & QDB_KIND_GLOBAL); };
  EXPECT_EQ(selected(filled, notGlobal), std::vector<int32_t>{});
  EXPECT_EQ(selected(filled, qdbKindIsUnknown), (std::vector<int32_t>{1043, 1044, 1045}));
  // The three unknown kinds are unresolved as well, since their flags carry both 0x20 and 0x40.
  EXPECT_EQ(selected(filled, qdbKindIsUnresolved), (std::vector<int32_t>{1043, 1044, 1045, 1046, 1047, 1048, 1049}));
}

TEST(FortranKinds, ReferenceRowsAndInverses) {
  const ReferenceRow rows[] = {
      {2049, "Fortran Call", "Call"},
      {2050, "Fortran Callby", "Call"},
      {2052, "Fortran Callby Ptr", "Pointer"},
      {2071, "Fortran Define Private Inc", "Define Inc"},
      {2081, "Fortran UseModuleEntity", "UseModuleEntity"},
      {2084, "Fortran UseRenameEntityby", "UseRenameEntity"},
      {2088, "Fortran ModuleUseby Only", "ModuleUse"},
      {2092, "Fortran Typedby", "Typed"},
  };
  checkReferenceRows(rows);
  checkInverses(fortran);
}

TEST(FortranKinds, Predicates) {
  const NamedPredicate tests[] = {KIND_PREDICATE(ftnKindIsFunction), KIND_PREDICATE(ftnKindIsObject)};
  // Plain, intrinsic and unresolved functions; objects are not the namelist or block variables.
  EXPECT_EQ(selected(fortran.entities, ftnKindIsFunction), (std::vector<int32_t>{1033, 1036, 1047}));
  EXPECT_EQ(selected(fortran.entities, ftnKindIsObject), (std::vector<int32_t>{1030, 1050}));
  // Outside: other languages' functions and variables, and ids no kind has.
  checkPredicatesKeepToTheirBlock(fortran, tests, {}, {0, -1, 263, 65576, 65598, 1051, 4000000});
}

// The registry's per-language dispatchers, as they apply to Fortran kinds.
TEST(FortranKinds, Dispatchers) {
  // This is not the Program Units class: 1025, 1038 and 1039 belong to that class but take no
  // parameters, while 1031 takes them without belonging to it.
  EXPECT_EQ(selected(fortran.entities, qdb_kHasParameters),
            (std::vector<int32_t>{1031, 1033, 1036, 1037, 1042, 1047, 1049}));
  // These are all 22 even ids of the block, the second half of each of its 22 pairs: 2050, Callby,
  // is listed and 2049, Call, is not.
  checkLexemeRefs(fortran, {2050, 2052, 2054, 2056, 2058, 2060, 2062, 2064, 2066, 2068, 2070,
                            2072, 2074, 2076, 2078, 2080, 2082, 2084, 2086, 2088, 2090, 2092});
  checkNoPlaceKinds(fortran, 1050);
}

}  // namespace
