/*
 * Pins the Jovial kinds, with more checks across the whole block than sampled rows alone would
 * give: metric classes, the global flag and the unknown and unresolved tail are tested for each
 * filled id. The constant jovial supplies the ranges and counts, and the list of forward
 * references serves both the predicate test and the dispatcher test, which derive the inverse ids
 * from it. Changing that list therefore changes what two tests expect.
 */
#include "qdb/kinds/kinds_jovial.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric.h"
#include "qdb/kinds/metric_classes.h"
#include "tests/qdb/kind_table_checks.h"

namespace {

// An empty slot lies at each end of both ranges: 65599 - 65536 - 1 = 62 entity kinds and 131121 -
// 131072 - 1 = 48 reference kinds, that is 24 forward and inverse pairs.
const KindLanguage jovial = {
    .prefix = "Jovial ",
    .bit = 16,
    .entities = {65536, 65599},
    .entityCount = 62,
    .references = {131072, 131121},
    .referenceCount = 48,
    .entityCategories = false,
    .relationFlags = false,
    .neighbourInverses = true,
};

TEST(JovialKinds, BlocksAreDenseWithEmptyEnds) { checkBlocks(jovial); }

TEST(JovialKinds, EntityRows) {
  // The rows end at the metric class. Jovial kinds have no entity categories, so that field is
  // left at its default.
  const EntityRow rows[] = {
      {65537, "Jovial Close", "Close", 0x00, jovMetricClassSubroutines},
      {65538, "Jovial Copy File", "File", 0x05, jovMetricClassFiles},
      {65539, "Jovial CompoolFile", "CompoolFile", 0x01, nullptr},
      {65542, "Jovial External Constant Component Variable Item", "External Component Item", 0x01, nullptr},
      {65551, "Jovial External Component Variable String", "External String Component", 0x01, nullptr},
      {65559, "Jovial Local Variable FileVar", "File Variable", 0x00, nullptr},
      {65569, "Jovial Compool Module", "Compool", 0x01, jovMetricClassCompools},
      {65572, "Jovial Program Procedure Subroutine", "Main Program", 0x01, jovMetricClassCompools},
      {65577, "Jovial Local Procedure Subroutine", "Procedure", 0x00, jovMetricClassSubroutines},
      {65590, "Jovial Local Component Type Table", "Component Table Type", 0x00, nullptr},
      {65592, "Jovial Unknown Copy File", "Include File", 0x65, nullptr},
      {65594, "Jovial Unresolved Copy File", "Include File", 0x45, nullptr},
      {65598, "Jovial Unresolved Variable", "Unresolved Variable", 0x61, nullptr},
  };
  checkEntityRows(rows);
  // The rows identify a class through its accessor; these lines fix it by its displayed name as
  // well.
  EXPECT_STREQ(qdb_mClassName(record(65566)->metricClass), "Files");
  EXPECT_STREQ(qdb_mClassName(record(65569)->metricClass), "Compools");
  EXPECT_STREQ(qdb_mClassName(record(65574)->metricClass), "Subroutines");
}

// Across the block: which kinds carry a metric class; the kinds with the word
// Local, "Jovial Close" and "Jovial Switch" are the ones that are not global.
TEST(JovialKinds, ClassesAndFlagsAcrossTheBlock) {
  const std::vector<int32_t> files = {65538, 65566}, compools = {65569, 65572};
  const std::vector<int32_t> subroutines = {65537, 65574, 65575, 65576, 65577};
  EXPECT_EQ(ofClass(jovial, jovMetricClassFiles()), files);
  EXPECT_EQ(ofClass(jovial, jovMetricClassCompools()), compools);
  EXPECT_EQ(ofClass(jovial, jovMetricClassSubroutines()), subroutines);
  // Nine kinds are listed above, so 62 - 9 = 53 must have no class. This also rules out a kind
  // that carries some further class.
  EXPECT_EQ(ofClass(jovial, nullptr).size(),
            jovial.entityCount - files.size() - compools.size() - subroutines.size());

  int local = 0;
  const KindRange filled = jovial.entities.filled();
  for (int32_t id = filled.first; id <= filled.last; id++) {
    // This must be an ASSERT: the next line builds a std::string from the pointer, which is
    // undefined for null.
    ASSERT_NE(record(id)->longName, nullptr) << id;
    const std::string name = record(id)->longName;
    // The spaces around Local make it match as a separate word inside the name.
    bool notGlobal = name.find(" Local ") != std::string::npos || name == "Jovial Close" || name == "Jovial Switch";
    local += name.find(" Local ") != std::string::npos;
    EXPECT_EQ((record(id)->flags & QDB_KIND_GLOBAL) == 0, notGlobal) << name;
    // The block ends with the unresolved kinds, 65591 to 65598. Of these, 65594 alone is not also
    // unknown; its row above has flags 0x45, without the bit 0x20 found in 0x61 and 0x65. A kind
    // inserted before the tail would shift these limits.
    EXPECT_EQ(qdbKindIsUnresolved(id) != 0, id >= 65591) << name;
    EXPECT_EQ(qdbKindIsUnknown(id) != 0, id >= 65591 && id != 65594) << name;
  }
  // Without a fixed count, renamed kinds could leave the flag check above with few local names to
  // test. Close and Switch are not counted here.
  EXPECT_EQ(local, 22);
}

TEST(JovialKinds, ReferenceRowsAndInverses) {
  // A pair need not share its short name: 131107 is "Overlay Implicit" but its inverse 131108 is
  // just "Overlay". The inverse ids are left out of the rows and covered by checkInverses.
  const ReferenceRow rows[] = {
      {131073, "Jovial Asm Use", "Asm Use"},
      {131082, "Jovial CompoolAccessby All", "Access"},
      {131085, "Jovial CompoolFileAccess", "CompoolFileAccess"},
      {131092, "Jovial ItemAccessby Implicit", "Access Implicit"},
      {131102, "Jovial Declarein Inline", "Inline"},
      {131107, "Jovial Overlay Implicit", "Overlay Implicit"},
      {131108, "Jovial Overlayby Implicit", "Overlay"},
      {131110, "Jovial Typedby Ptr", "Typed Ptr"},
      {131120, "Jovial Valueof", "Value"},
  };
  checkReferenceRows(rows);
  checkInverses(jovial);
}

// The forward kinds a browser shows; the inverse predicate selects their inverses.
const std::vector<int32_t> forward = {131073, 131075, 131077, 131079, 131081, 131083, 131087,
                                      131089, 131091, 131095, 131097, 131099, 131101, 131103,
                                      131105, 131107, 131109, 131111, 131113, 131115, 131117};

// Relies on each inverse having the id right after its forward kind, as in 131073 and 131074. The
// result keeps the ascending order of the list, which the vector comparisons need.
std::vector<int32_t> inverses() {
  std::vector<int32_t> ids;
  for (int32_t id : forward) ids.push_back(id + 1);
  return ids;
}

TEST(JovialKinds, Predicates) {
  std::vector<int32_t> objects;
  // The loop gives 26 ids, and the three added after it make 29. They must be appended in
  // ascending order, because the vectors are compared element by element.
  for (int32_t id = 65540; id <= 65565; id++) objects.push_back(id);
  objects.insert(objects.end(), {65570, 65571, 65598});  // parameters, the unresolved variable
  ASSERT_EQ(objects.size(), 29u);
  ASSERT_EQ(forward.size(), 21u);

  // Being a subroutine is not the same as having the subroutine metric class: 65572 is one but has
  // the compool class, while 65537 has the subroutine class and is not one.
  EXPECT_EQ(selected(jovial.entities, jovKindIsSubroutine),
            (std::vector<int32_t>{65572, 65574, 65575, 65576, 65577, 65596}));
  EXPECT_EQ(selected(jovial.entities, jovKindIsFunction), (std::vector<int32_t>{65574, 65576}));
  EXPECT_EQ(selected(jovial.entities, jovKindIsObject), objects);
  EXPECT_EQ(selected(jovial.references, jovRefIsForward), forward);
  EXPECT_EQ(selected(jovial.references, jovRefIsInverse), inverses());

  const NamedPredicate entityTests[] = {KIND_PREDICATE(jovKindIsSubroutine), KIND_PREDICATE(jovKindIsFunction),
                                        KIND_PREDICATE(jovKindIsObject)};
  const NamedPredicate referenceTests[] = {KIND_PREDICATE(jovRefIsForward), KIND_PREDICATE(jovRefIsInverse)};
  // Outside: other languages' kinds, and ids no kind has.
  checkPredicatesKeepToTheirBlock(jovial, entityTests, referenceTests,
                                  {0, -1, 263, 1033, 1050, 2049, 2050, 524291, 8000000});
}

// The registry's per-language dispatchers, as they apply to Jovial kinds.
TEST(JovialKinds, Dispatchers) {
  // Runs over the empty end slots too, and compares id by id so that a failure names the kind.
  for (int32_t id = jovial.entities.first; id <= jovial.entities.last; id++)
    EXPECT_EQ(qdb_kHasParameters(id), jovKindIsSubroutine(id)) << id;

  // The inverses of the forward set, less Endby and Overlayby Implicit.
  std::vector<int32_t> lexemeRefs;
  // 131100 and 131108 follow the forward kinds 131099 and 131107, so 21 - 2 = 19 ids remain.
  for (int32_t id : inverses())
    if (id != 131100 && id != 131108) lexemeRefs.push_back(id);
  checkLexemeRefs(jovial, lexemeRefs);
  checkNoPlaceKinds(jovial, 65560);
}

}  // namespace
