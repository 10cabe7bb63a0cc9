/*
 * Pins the Java kinds: which ids are filled, what sampled rows hold, which kinds the filter words
 * and predicates pick, and how the registry's dispatchers treat them. The tests share the constant
 * java, whose id ranges and counts tell the helpers which ids to visit. Full rows are compared for
 * a sample only, and counts over the whole block notice a kind that moves between groups outside
 * that sample. The tests pass no state to each other, so their order does not matter.
 */
#include "qdb/kinds/kinds_java.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric_classes.h"
#include "tests/qdb/kind_table_checks.h"

namespace {

// Both ranges are inclusive and have an empty slot at each end, so a count is last minus first
// minus one: 16485 - 16384 - 1 = 100 entity kinds, ids 16385 to 16484, and 32813 - 32768 - 1 = 44
// reference kinds. A range and its count have to change together.
const KindLanguage java = {
    .prefix = "Java ",
    .bit = 8,
    .entities = {16384, 16485},
    .entityCount = 100,
    .references = {32768, 32813},
    .referenceCount = 44,
    .entityCategories = true,
    .relationFlags = false,
    .neighbourInverses = true,
};

TEST(JavaKinds, BlocksHoldEveryIdOfTheirRangeAndNothingElse) { checkBlocks(java); }

TEST(JavaKinds, EntityRows) {
  // A row holds id, long name, short name, flags, metric class and category. The class is given as
  // its accessor function, not as the result of a call. Long names must be spelled exactly as in
  // the table, because the filter words work on them.
  const EntityRow rows[] = {
      {16385, "Java Abstract Class Type Default Member", "Abstract Class", 0x01, javaMetricClassTypes, 13},
      {16392, "Java Abstract Enul Type Public Member", "Abstract Enum", 0x01, javaMetricClassTypes, 13},
      {16393, "Java Abstract Method Default Member", "Abstract Method", 0x11, javaMetricClassMethods, 11},
      {16400, "Java Catch Parameter", "Catch Parameter", 0x01, nullptr, 0},
      {16408, "Java Method Constructor Member Private", "Constructor", 0x11, javaMetricClassMethods, 11},
      {16410, "Java Variable EnumConstant Public Member", "EnumConstant", 0x01, nullptr, 14},
      {16416, "Java File Jar", "File", 0x05, javaMetricClassFiles, 0},
      {16439, "Java Package Unnamed", "Package", 0x01, nullptr, 12},
      {16465, "Java Static Method Public Main Member", "Method", 0x11, javaMetricClassMethods, 11},
      {16470, "Java Class Type TypeVariable", "TypeVariable", 0x01, javaMetricClassTypes, 13},
      {16473, "Java Unknown Package", "Unknown Package", 0x61, nullptr, 12},
      {16477, "Java Unresolved Type", "Unresolved", 0x61, nullptr, 13},
      {16479, "Java Unused", "Unused", 0x00, nullptr, 0},
      {16482, "Java Variable Private Member", "Variable Private", 0x01, nullptr, 14},
      {16484, "Java Variable Public Member", "Variable", 0x01, nullptr, 14},
  };
  checkEntityRows(rows);
  // Every type, method and file kind but the unknown and unresolved ones.
  EXPECT_EQ(ofClass(java, javaMetricClassTypes()).size(), 42u);
  EXPECT_EQ(ofClass(java, javaMetricClassMethods()).size(), 24u);
  EXPECT_EQ(ofClass(java, javaMetricClassFiles()).size(), 2u);
  // Per category: methods, packages, types, variables, other.
  auto ofCategory = [](int32_t c) {
    // filled() leaves out the two empty end slots, so record() is asked only about ids that have a
    // row.
    return selected(java.entities.filled(), [c](int32_t id) { return record(id)->category == c; }).size();
  };
  // The five counts add up to 100, the entityCount, so no kind has a category outside this list.
  // Category and metric class are separate: row 16477 has category 13 but no class, which is how
  // 44 types here go with 42 above.
  EXPECT_EQ(ofCategory(11), 26u);
  EXPECT_EQ(ofCategory(12), 4u);
  EXPECT_EQ(ofCategory(13), 44u);
  EXPECT_EQ(ofCategory(14), 21u);
  EXPECT_EQ(ofCategory(0), 5u);
}

TEST(JavaKinds, ReferenceRows) {
  // The last field is the id of the inverse kind, so 32769 and 32770 name each other. Both
  // directions of a pair share one short name here, "Call" for both "Java Call" and "Java Callby".
  const ReferenceRow rows[] = {
      {32769, "Java Call", "Call", 0, 32770},
      {32770, "Java Callby", "Call", 0, 32769},
      {32772, "Java Callby Nondynamic", "Call", 0, 32771},
      {32783, "Java DotRef", "DotRef", 0, 32784},
      {32788, "Java Extendby Coupleby", "Extend", 0, 32787},
      {32790, "Java Extendby Coupleby External", "Extend", 0, 32789},
      {32797, "Java Import Demand", "Import", 0, 32798},
      {32811, "Java Use", "Use", 0, 32812},
      {32812, "Java Useby", "Use", 0, 32811},
  };
  checkReferenceRows(rows);
  checkInverses(java);
}

TEST(JavaKinds, FilterWordsSeeTheNamesAsSpelled) {
  // 44 is also the number of kinds in category 13.
  const std::vector<int32_t> types = parsed("java type");
  EXPECT_EQ(types.size(), 44u);
  for (int32_t id : {16392, 16470, 16471, 16477}) EXPECT_TRUE(qdbKindCheck(id, "java type")) << id;
  // "Enul" is not "Enum".
  EXPECT_FALSE(qdbKindCheck(16392, "java enum"));
  // The short name of 16392 is "Abstract Enum", so its refusal above shows that the filter reads
  // the long name.
  EXPECT_TRUE(qdbKindCheck(16391, "java enum"));
}

TEST(JavaKinds, PredicateSets) {
  // The whole range is searched here, not filled(), so the predicates must also reject the empty
  // end slots. The plain methods are the 26 methods less the four constructors below.
  EXPECT_EQ(selected(java.entities, javaKindIsMethod).size(), 26u);
  EXPECT_EQ(selected(java.entities, javaKindIsPlainMethod).size(), 22u);
  for (int32_t id : {16406, 16407, 16408, 16409}) {  // the constructors
    EXPECT_TRUE(javaKindIsMethod(id)) << id;
    EXPECT_FALSE(javaKindIsPlainMethod(id)) << id;
  }
  EXPECT_EQ(selected(java.entities, javaKindIsParameter), (std::vector<int32_t>{16400, 16440}));
  EXPECT_EQ(selected(java.entities, javaKindIsObject).size(), 23u);

  // Of the 22 pairs, 16 are listed. The pairs starting at 32773, 32775, 32777, 32785, 32801 and
  // 32809 belong to neither direction.
  const std::vector<int32_t> forward = {32769, 32771, 32779, 32781, 32783, 32787, 32789, 32791,
                                        32793, 32795, 32797, 32799, 32803, 32805, 32807, 32811};
  EXPECT_EQ(selected(java.references, javaRefIsForward), forward);
  std::vector<int32_t> inverse;
  for (int32_t id : forward) inverse.push_back(id + 1);
  EXPECT_EQ(selected(java.references, javaRefIsInverse), inverse);

  const NamedPredicate entityTests[] = {KIND_PREDICATE(javaKindIsMethod), KIND_PREDICATE(javaKindIsPlainMethod),
                                        KIND_PREDICATE(javaKindIsObject), KIND_PREDICATE(javaKindIsParameter)};
  const NamedPredicate referenceTests[] = {KIND_PREDICATE(javaRefIsForward), KIND_PREDICATE(javaRefIsInverse)};
  checkPredicatesKeepToTheirBlock(java, entityTests, referenceTests);
}

TEST(JavaKinds, PredicateEdges) {
  const NamedPredicate tests[] = {KIND_PREDICATE(javaKindIsMethod), KIND_PREDICATE(javaKindIsPlainMethod),
                                  KIND_PREDICATE(javaKindIsObject), KIND_PREDICATE(javaKindIsParameter),
                                  KIND_PREDICATE(javaRefIsForward), KIND_PREDICATE(javaRefIsInverse)};
  // The six results of a case stand in the order of tests above, so the two arrays must be
  // reordered together. For 16409 the values 1, 0 mean a method that is not a plain method.
  const PredicateCase<6> cases[] = {
      {16393, {1, 1, 0, 0, 0, 0}},  // Java Abstract Method Default Member
      {16409, {1, 0, 0, 0, 0, 0}},  // Java Method Constructor Member Public
      {16465, {1, 1, 0, 0, 0, 0}},  // Java Static Method Public Main Member
      {16472, {1, 1, 0, 0, 0, 0}},  // Java Unknown Method Member
      {16475, {1, 1, 0, 0, 0, 0}},  // Java Unresolved Method
      {16400, {0, 0, 1, 1, 0, 0}},  // Java Catch Parameter
      {16440, {0, 0, 1, 1, 0, 0}},  // Java Parameter
      {16410, {0, 0, 1, 0, 0, 0}},  // Java Variable EnumConstant Public Member
      {16478, {0, 0, 1, 0, 0, 0}},  // Java Unresolved Variable
      {16405, {0, 0, 0, 0, 0, 0}},  // Java Class Type Public Member
      {16479, {0, 0, 0, 0, 0, 0}},  // Java Unused
      {32771, {0, 0, 0, 0, 1, 0}},  // Java Call Nondynamic
      {32772, {0, 0, 0, 0, 0, 1}},  // Java Callby Nondynamic
      {32777, {0, 0, 0, 0, 0, 0}},  // Java Couple: neither set names it
      {32776, {0, 0, 0, 0, 0, 0}},  // Java Containin
      {32809, {0, 0, 0, 0, 0, 0}},  // Java Typed
      {32801, {0, 0, 0, 0, 0, 0}},  // Java Override
      {263, {0, 0, 0, 0, 0, 0}},     // C Function: another language
      {519, {0, 0, 0, 0, 0, 0}},     // C Call
      {524289, {0, 0, 0, 0, 0, 0}},  // Pascal Call
      {16384, {0, 0, 0, 0, 0, 0}},   // empty slots
      {32813, {0, 0, 0, 0, 0, 0}},
      {0, {0, 0, 0, 0, 0, 0}},
      {-1, {0, 0, 0, 0, 0, 0}},
  };
  checkPredicateCases(tests, cases);
}

TEST(JavaKinds, Dispatchers) {
  // Entities with parameter text are the methods.
  EXPECT_EQ(selected(java.entities, qdb_kHasParameters), selected(java.entities, javaKindIsMethod));
  checkNoPlaceKinds(java, 16434);
  // Close to the javaRefIsInverse set but not equal to it: 32800 is missing, while 32776 and 32810
  // are added, which makes 17 ids against 16.
  checkLexemeRefs(java, {32770, 32772, 32776, 32780, 32782, 32784, 32788, 32790, 32792, 32794, 32796, 32798, 32804,
                         32806, 32808, 32810, 32812});
}

}  // namespace
