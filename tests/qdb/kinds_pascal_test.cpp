/*
 * Pins the Pascal kinds, the largest block of the three kind tests. Sampled rows fix names, flags
 * and metric classes, and counts over all filled ids make sure that the rest of the block still
 * divides the same way. Filter and predicate tests then record how the exact spelling of long
 * names decides what is selected, so a respelled name can change results in several tests. The
 * constant pascal gives the helpers their ranges and counts, and no test depends on another having
 * run.
 */
#include "qdb/kinds/kinds_pascal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric_classes.h"
#include "tests/qdb/kind_table_checks.h"

namespace {

// With one empty slot at each end, 262410 - 262144 - 1 = 265 entity kinds and 524355 - 524288 - 1
// = 66 reference kinds, which form 33 pairs.
const KindLanguage pascal = {
    .prefix = "Pascal ",
    .bit = 32,
    .entities = {262144, 262410},
    .entityCount = 265,
    .references = {524288, 524355},
    .referenceCount = 66,
    .entityCategories = false,
    .relationFlags = false,
    .neighbourInverses = true,
};

TEST(PascalKinds, BlocksHoldEveryIdOfTheirRangeAndNothingElse) { checkBlocks(pascal); }

TEST(PascalKinds, EntityRows) {
  // Long and short names are compared separately and may differ in spelling: 262212 has
  // "Contructor" in the long name and "Virtual Constructor" as the short one. The filter test
  // below counts on the long spelling.
  const EntityRow rows[] = {
      {262145, "Pascal Method Function Private ClassMethod", "Function", 0x01, pasMetricClassSubroutines},
      {262181, "Pascal Const Local", "Const", 0x00, nullptr},
      {262186, "Pascal CompUnit Program", "Program", 0x00, pasMetricClassCompunits},
      {262187, "Pascal CompUnit Unit", "Unit", 0x01, pasMetricClassCompunits},
      {262206, "Pascal File Include", "File", 0x05, pasMetricClassFiles},
      {262211, "Pascal Method Procedure Constructor Private", "Constructor", 0x01, pasMetricClassSubroutines},
      {262212, "Pascal Method Procedure Contructor Private Virtual", "Virtual Constructor", 0x01,
       pasMetricClassSubroutines},
      {262237, "Pascal Method Procedure Destructor Public VirtualAbstract", "Virtual Abstract Destructor", 0x01,
       pasMetricClassSubroutines},
      {262245, "Pascal Method Procedure Destructor StrictProtected Virtual", "Virtual Destructor", 0x01,
       pasMetricClassSubroutines},
      {262297, "Pascal Routine Procedure Local Initialize", "Procedure", 0x00, pasMetricClassSubroutines},
      {262311, "Pascal Type Class Local Sealed", "Class", 0x00, pasMetricClassClasses},
      {262331, "Pascal Type ClassReference NestedPublished", "Type ClassReference", 0x01, nullptr},
      {262341, "Pascal Type Interface Nested Strict Protected", "Type Interface", 0x01, pasMetricClassClasses},
      {262372, "Pascal Unknown Type Class", "Unknown Class", 0x61, nullptr},
      {262381, "Pascal Unresolved Include File", "Include File", 0x45, nullptr},
      {262385, "Pascal Sql Alias", "Sql Alias", 0x00, nullptr},
      {262405, "Pascal Sql Table GlobalTemp", "Sql Table GlobalTemp", 0x01, nullptr},
      {262408, "Pascal Sql Unresolved Table", "Sql Unresolved Table", 0x41, nullptr},
      {262409, "Pascal Sql Variable", "Sql Variable", 0x00, nullptr},
  };
  checkEntityRows(rows);
  // The five class counts, the one for no class included, add up to 118 + 24 + 3 + 2 + 118 = 265,
  // so they cover the block and leave no room for another class.
  EXPECT_EQ(ofClass(pascal, pasMetricClassSubroutines()).size(), 118u);
  EXPECT_EQ(ofClass(pascal, pasMetricClassClasses()).size(), 24u);
  EXPECT_EQ(ofClass(pascal, pasMetricClassCompunits()).size(), 3u);
  EXPECT_EQ(ofClass(pascal, pasMetricClassFiles()).size(), 2u);
  EXPECT_EQ(ofClass(pascal, nullptr).size(), 118u);
  // Compares the whole flags value instead of testing single bits, so each kind falls under
  // exactly one count.
  auto ofFlags = [](uint32_t f) {
    return selected(pascal.entities.filled(), [f](int32_t id) { return record(id)->flags == f; }).size();
  };
  // The six counts also add up to 265. A kind with any other combination of flags would lower one
  // of them, even if no sampled row shows it.
  EXPECT_EQ(ofFlags(0x01), 219u);
  EXPECT_EQ(ofFlags(0x00), 29u);
  EXPECT_EQ(ofFlags(0x61), 12u);
  EXPECT_EQ(ofFlags(0x05), 2u);
  EXPECT_EQ(ofFlags(0x41), 2u);
  EXPECT_EQ(ofFlags(0x45), 1u);
}

TEST(PascalKinds, ReferenceRows) {
  // The last field is the id of the inverse kind. Short names are not derived from the long ones
  // by a fixed rule: "Pascal Inherit Useunit" is "Use", while "Pascal Inheritenvby" is "Inherit".
  const ReferenceRow rows[] = {
      {524289, "Pascal Call", "Call", 0, 524290},
      {524290, "Pascal Callby", "Call", 0, 524289},
      {524291, "Pascal Call Virtual", "Call", 0, 524292},
      {524320, "Pascal Inheritenvby", "Inherit", 0, 524319},
      {524321, "Pascal Inherit Useunit", "Use", 0, 524322},
      {524326, "Pascal Hasenvironmentby", "Hasenvironment", 0, 524325},
      {524340, "Pascal Useby Write", "Use Write", 0, 524339},
      {524348, "Pascal Sql Defineby Host", "Define Host", 0, 524347},
      {524353, "Pascal Sql Use", "Use", 0, 524354},
      {524354, "Pascal Sql Useby", "Use", 0, 524353},
  };
  checkReferenceRows(rows);
  checkInverses(pascal);
}

TEST(PascalKinds, FilterWordsSeeTheNamesAsSpelled) {
  // Only two constructor kinds are spelled "Constructor".
  EXPECT_EQ(parsed("pascal constructor"), (std::vector<int32_t>{262211, 262223}));
  // These 16 do not overlap with the two above, since a filter word has to match the spelling of a
  // word in the long name.
  EXPECT_EQ(parsed("pascal contructor").size(), 16u);
  // 262237 says "VirtualAbstract".
  EXPECT_EQ(parsed("pascal destructor virtual abstract"),
            (std::vector<int32_t>{262231, 262234, 262240, 262243, 262246}));
  // One joined word in the name is one filter word, so 262237 answers to "virtualabstract" and is
  // absent from the five ids found by "virtual abstract".
  EXPECT_EQ(parsed("pascal virtualabstract"), std::vector<int32_t>{262237});
  // The long name says "StrictProtected" in one word, so the two separate words find nothing in
  // it. 262331 fails in the same way with "NestedPublished".
  EXPECT_FALSE(qdbKindCheck(262245, "pascal strict protected"));
  EXPECT_FALSE(qdbKindCheck(262331, "pascal nested published"));
  // A filter without a word for entities or references reaches both blocks: 25 entity kinds, which
  // fits the run 262385 to 262409, and 14 reference kinds, which fits 524341 to 524354.
  EXPECT_EQ(parsed("pascal sql").size(), 25u + 14u);
}

TEST(PascalKinds, PredicateSets) {
  // The sets overlap, so these sizes are not meant to add up to 265. A function is also a program
  // unit, and a parameter of function type counts as function, program unit and object at once, as
  // case 262284 below shows.
  EXPECT_EQ(selected(pascal.entities, pasKindIsFunction).size(), 44u);
  EXPECT_EQ(selected(pascal.entities, pasKindIsProgramUnit).size(), 128u);
  EXPECT_EQ(selected(pascal.entities, pasKindIsObject).size(), 35u);
  EXPECT_EQ(selected(pascal.entities, pasKindIsTyped).size(), 51u);

  // 24 of the 33 pairs have their forward kind here. The kinds at 524297, 524305, 524307, 524311,
  // 524313, 524315, 524319, 524325 and 524327 are left out.
  const std::vector<int32_t> forward = {524289, 524291, 524293, 524295, 524299, 524301, 524303, 524309,
                                        524317, 524321, 524323, 524329, 524331, 524333, 524335, 524337,
                                        524339, 524341, 524343, 524345, 524347, 524349, 524351, 524353};
  EXPECT_EQ(selected(pascal.references, pasRefIsForward), forward);
  // Not the mirror of the forward set: "Inheritenvby" is in, "Sql Defineby Host" out.
  const std::vector<int32_t> inverse = {524290, 524292, 524294, 524296, 524300, 524302, 524304, 524310,
                                        524318, 524320, 524322, 524324, 524330, 524332, 524334, 524336,
                                        524338, 524340, 524342, 524344, 524346, 524350, 524352, 524354};
  // The inverse set also has 24 ids, because one addition and one omission cancel out. A
  // comparison of sizes would miss the difference, so the whole lists are compared.
  EXPECT_EQ(selected(pascal.references, pasRefIsInverse), inverse);

  const NamedPredicate entityTests[] = {KIND_PREDICATE(pasKindIsFunction), KIND_PREDICATE(pasKindIsProgramUnit),
                                        KIND_PREDICATE(pasKindIsObject), KIND_PREDICATE(pasKindIsTyped)};
  const NamedPredicate referenceTests[] = {KIND_PREDICATE(pasRefIsForward), KIND_PREDICATE(pasRefIsInverse)};
  checkPredicatesKeepToTheirBlock(pascal, entityTests, referenceTests);
}

TEST(PascalKinds, PredicateEdges) {
  // The order here is the column order of the cases below: function, program unit, object, typed,
  // forward, inverse. Adding a predicate means a new column in each case and a new PredicateCase
  // size.
  const NamedPredicate tests[] = {KIND_PREDICATE(pasKindIsFunction), KIND_PREDICATE(pasKindIsProgramUnit),
                                  KIND_PREDICATE(pasKindIsObject), KIND_PREDICATE(pasKindIsTyped),
                                  KIND_PREDICATE(pasRefIsForward), KIND_PREDICATE(pasRefIsInverse)};
  // The cases sit at the borders between similar names. 262307, an unnamed type, is typed, but
  // 262308, the same with Enum, is not. 262186 and 262185 are program units, but the unit 262187
  // is not. For references, 524319 has no direction although its inverse 524320 counts as inverse.
  // Ids of other languages, the empty slots, 0 and -1 must give 0 throughout.
  const PredicateCase<6> cases[] = {
      {262145, {1, 1, 0, 0, 0, 0}},  // Pascal Method Function Private ClassMethod
      {262207, {1, 1, 0, 0, 0, 0}},  // Pascal Routine Function Local
      {262284, {1, 1, 1, 0, 0, 0}},  // Pascal Parameter Function Local
      {262375, {1, 1, 0, 0, 0, 0}},  // Pascal Unknown Function
      {262380, {1, 1, 0, 0, 0, 0}},  // Pascal Unresolved Global Function
      {262211, {0, 1, 0, 0, 0, 0}},  // Pascal Method Procedure Constructor Private
      {262286, {0, 1, 1, 0, 0, 0}},  // Pascal Parameter Procedure Local
      {262395, {0, 1, 0, 0, 0, 0}},  // Pascal Sql Procedure
      {262186, {0, 1, 0, 0, 0, 0}},  // Pascal CompUnit Program
      {262185, {0, 1, 0, 0, 0, 0}},  // Pascal CompUnit Module
      {262187, {0, 0, 0, 0, 0, 0}},  // Pascal CompUnit Unit
      {262292, {0, 0, 0, 0, 0, 0}},  // Pascal Predeclared Routine
      {262288, {0, 0, 1, 1, 0, 0}},  // Pascal Parameter Value Local
      {262291, {0, 0, 1, 1, 0, 0}},  // Pascal Parameter Var Global
      {262394, {0, 0, 1, 0, 0, 0}},  // Pascal Sql Parameter
      {262204, {0, 0, 1, 1, 0, 0}},  // Pascal Field Discrim Global
      {262294, {0, 0, 1, 1, 0, 0}},  // Pascal Predeclared Variable
      {262409, {0, 0, 1, 1, 0, 0}},  // Pascal Sql Variable
      {262293, {0, 0, 0, 0, 0, 0}},  // Pascal Predeclared Type
      {262307, {0, 0, 0, 1, 0, 0}},  // Pascal Type Unnamed Local
      {262308, {0, 0, 0, 0, 0, 0}},  // Pascal Type Unnamed Local Enum
      {262310, {0, 0, 0, 0, 0, 0}},  // Pascal Type Class Local
      {262326, {0, 0, 0, 1, 0, 0}},  // Pascal Type ClassReference Local: not the word "Class"
      {262334, {0, 0, 0, 0, 0, 0}},  // Pascal Type Interface Local
      {262342, {0, 0, 0, 1, 0, 0}},  // Pascal Type Object Local
      {262377, {0, 0, 0, 1, 0, 0}},  // Pascal Unknown Type
      {262372, {0, 0, 0, 0, 0, 0}},  // Pascal Unknown Type Class
      {524291, {0, 0, 0, 0, 1, 0}},  // Pascal Call Virtual
      {524341, {0, 0, 0, 0, 1, 0}},  // Pascal Sql Call
      {524342, {0, 0, 0, 0, 0, 1}},  // Pascal Sql Callby
      {524319, {0, 0, 0, 0, 0, 0}},  // Pascal Inheritenv
      {524320, {0, 0, 0, 0, 0, 1}},  // Pascal Inheritenvby
      {524348, {0, 0, 0, 0, 0, 0}},  // Pascal Sql Defineby Host
      {524307, {0, 0, 0, 0, 0, 0}},  // Pascal DotRef
      {263, {0, 0, 0, 0, 0, 0}},     // C Function: another language
      {16434, {0, 0, 0, 0, 0, 0}},   // Java Method Default Member
      {32769, {0, 0, 0, 0, 0, 0}},   // Java Call
      {262144, {0, 0, 0, 0, 0, 0}},  // empty slots
      {524355, {0, 0, 0, 0, 0, 0}},
      {0, {0, 0, 0, 0, 0, 0}},
      {-1, {0, 0, 0, 0, 0, 0}},
  };
  checkPredicateCases(tests, cases);
}

TEST(PascalKinds, Dispatchers) {
  // Entities with parameter text are the program units.
  EXPECT_EQ(selected(pascal.entities, qdb_kHasParameters), selected(pascal.entities, pasKindIsProgramUnit));
  checkNoPlaceKinds(pascal, 262209);
  // Has 24 ids like the pasRefIsInverse set, but not the same ones: 524300 and 524310 are missing
  // here, and 524308 and 524326 take their place. 524348 is in neither list.
  checkLexemeRefs(pascal, {524290, 524292, 524294, 524296, 524302, 524304, 524308, 524318, 524320, 524322, 524324,
                           524326, 524330, 524332, 524334, 524336, 524338, 524340, 524342, 524344, 524346, 524350,
                           524352, 524354});
}

}  // namespace
