#include "qdb/kinds_pascal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qdb/kind.h"
#include "qdb/kind_registry.h"
#include "qdb/metric_classes.h"

namespace {

const QdbKind *record(int32_t id) {
  qdb_kInit();
  return qdb_kFind(id);
}

// Ids of the given range for which the predicate holds.
template <typename Pred>
std::vector<int32_t> selected(int32_t first, int32_t last, Pred pred) {
  std::vector<int32_t> ids;
  for (int32_t id = first; id <= last; id++)
    if (pred(id)) ids.push_back(id);
  return ids;
}

std::vector<int32_t> parsed(const char *filter) {
  QdbKindList *list = qdbKindParse(filter);
  std::vector<int32_t> ids;
  if (list) ids.assign(list->ids, list->ids + list->count);
  qdbKindListFree(list);
  return ids;
}

TEST(PascalKinds, BlocksHoldEveryIdOfTheirRangeAndNothingElse) {
  struct Block {
    int32_t first, last;
    int type;
  };
  for (const Block &b : {Block{262144, 262410, QDB_KIND_ENTITY}, Block{524288, 524355, QDB_KIND_REFERENCE}}) {
    for (int32_t id : {b.first, b.last}) {
      const QdbKind *k = record(id);
      ASSERT_NE(k, nullptr) << id;  // covered by the block, but an empty slot
      EXPECT_EQ(k->id, 0) << id;
      EXPECT_EQ(k->type, QDB_KIND_NONE) << id;
      EXPECT_EQ(k->longName, nullptr) << id;
    }
    for (int32_t id = b.first + 1; id < b.last; id++) {
      const QdbKind *k = record(id);
      ASSERT_NE(k, nullptr) << id;
      EXPECT_EQ(k->id, id);
      EXPECT_EQ(k->type, b.type) << id;
      ASSERT_NE(k->longName, nullptr) << id;
      EXPECT_EQ(std::string(k->longName).rfind("Pascal ", 0), 0u) << id << " " << k->longName;
      EXPECT_NE(k->shortName, nullptr) << id;
      EXPECT_EQ(k->category, 0) << id;
      EXPECT_EQ(qdbKindLanguage(id), 32) << id;
    }
  }
  EXPECT_EQ(selected(262144, 262410, [](int32_t id) { return record(id)->type == QDB_KIND_ENTITY; }).size(), 265u);
  EXPECT_EQ(selected(524288, 524355, [](int32_t id) { return record(id)->type == QDB_KIND_REFERENCE; }).size(), 66u);
}

TEST(PascalKinds, EntityRows) {
  struct Row {
    int32_t id;
    const char *longName, *shortName;
    uint32_t flags;
    QdbMetricClass *(*metricClass)();
  };
  const Row rows[] = {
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
  for (const Row &r : rows) {
    const QdbKind *k = record(r.id);
    ASSERT_NE(k, nullptr) << r.id;
    EXPECT_STREQ(k->longName, r.longName) << r.id;
    EXPECT_STREQ(k->shortName, r.shortName) << r.id;
    EXPECT_EQ(k->flags, r.flags) << r.id;
    EXPECT_EQ(k->metricClass, r.metricClass ? r.metricClass() : nullptr) << r.id;
    EXPECT_EQ(k->inverse, 0) << r.id;
    EXPECT_EQ(k->relationFlags, 0u) << r.id;
  }
  auto ofClass = [](QdbMetricClass *c) {
    return selected(262145, 262409, [c](int32_t id) { return record(id)->metricClass == c; }).size();
  };
  EXPECT_EQ(ofClass(pasMetricClassSubroutines()), 118u);
  EXPECT_EQ(ofClass(pasMetricClassClasses()), 24u);
  EXPECT_EQ(ofClass(pasMetricClassCompunits()), 3u);
  EXPECT_EQ(ofClass(pasMetricClassFiles()), 2u);
  EXPECT_EQ(ofClass(nullptr), 118u);
  auto ofFlags = [](uint32_t f) {
    return selected(262145, 262409, [f](int32_t id) { return record(id)->flags == f; }).size();
  };
  EXPECT_EQ(ofFlags(0x01), 219u);
  EXPECT_EQ(ofFlags(0x00), 29u);
  EXPECT_EQ(ofFlags(0x61), 12u);
  EXPECT_EQ(ofFlags(0x05), 2u);
  EXPECT_EQ(ofFlags(0x41), 2u);
  EXPECT_EQ(ofFlags(0x45), 1u);
}

TEST(PascalKinds, ReferenceRows) {
  struct Row {
    int32_t id;
    const char *longName, *shortName;
    int32_t inverse;
  };
  const Row rows[] = {
      {524289, "Pascal Call", "Call", 524290},
      {524290, "Pascal Callby", "Call", 524289},
      {524291, "Pascal Call Virtual", "Call", 524292},
      {524320, "Pascal Inheritenvby", "Inherit", 524319},
      {524321, "Pascal Inherit Useunit", "Use", 524322},
      {524326, "Pascal Hasenvironmentby", "Hasenvironment", 524325},
      {524340, "Pascal Useby Write", "Use Write", 524339},
      {524348, "Pascal Sql Defineby Host", "Define Host", 524347},
      {524353, "Pascal Sql Use", "Use", 524354},
      {524354, "Pascal Sql Useby", "Use", 524353},
  };
  for (const Row &r : rows) {
    const QdbKind *k = record(r.id);
    ASSERT_NE(k, nullptr) << r.id;
    EXPECT_STREQ(k->longName, r.longName) << r.id;
    EXPECT_STREQ(k->shortName, r.shortName) << r.id;
    EXPECT_EQ(qdbKindInverse(r.id), r.inverse) << r.id;
  }
  // Kinds pair with their neighbours (odd id forward, even id inverse), and no
  // Pascal reference kind carries relation flags or entity fields.
  for (int32_t id = 524289; id <= 524354; id++) {
    const QdbKind *k = record(id);
    EXPECT_EQ(k->inverse, id % 2 ? id + 1 : id - 1) << id;
    EXPECT_EQ(k->relationFlags, 0u) << id;
    EXPECT_EQ(k->flags, 0u) << id;
    EXPECT_EQ(k->metricClass, nullptr) << id;
  }
}

TEST(PascalKinds, FilterWordsSeeTheNamesAsSpelled) {
  // Only two constructor kinds are spelled "Constructor".
  EXPECT_EQ(parsed("pascal constructor"), (std::vector<int32_t>{262211, 262223}));
  EXPECT_EQ(parsed("pascal contructor").size(), 16u);
  // 262237 says "VirtualAbstract".
  EXPECT_EQ(parsed("pascal destructor virtual abstract"),
            (std::vector<int32_t>{262231, 262234, 262240, 262243, 262246}));
  EXPECT_EQ(parsed("pascal virtualabstract"), std::vector<int32_t>{262237});
  EXPECT_FALSE(qdbKindCheck(262245, "pascal strict protected"));
  EXPECT_FALSE(qdbKindCheck(262331, "pascal nested published"));
  EXPECT_EQ(parsed("pascal sql").size(), 25u + 14u);
}

TEST(PascalKinds, PredicateSets) {
  EXPECT_EQ(selected(262144, 262410, pasKindIsFunction).size(), 44u);
  EXPECT_EQ(selected(262144, 262410, pasKindIsProgramUnit).size(), 128u);
  EXPECT_EQ(selected(262144, 262410, pasKindIsObject).size(), 35u);
  EXPECT_EQ(selected(262144, 262410, pasKindIsTyped).size(), 51u);

  const std::vector<int32_t> forward = {524289, 524291, 524293, 524295, 524299, 524301, 524303, 524309,
                                        524317, 524321, 524323, 524329, 524331, 524333, 524335, 524337,
                                        524339, 524341, 524343, 524345, 524347, 524349, 524351, 524353};
  EXPECT_EQ(selected(524288, 524355, pasRefIsForward), forward);
  // Not the mirror of the forward set: "Inheritenvby" is in, "Sql Defineby Host" out.
  const std::vector<int32_t> inverse = {524290, 524292, 524294, 524296, 524300, 524302, 524304, 524310,
                                        524318, 524320, 524322, 524324, 524330, 524332, 524334, 524336,
                                        524338, 524340, 524342, 524344, 524346, 524350, 524352, 524354};
  EXPECT_EQ(selected(524288, 524355, pasRefIsInverse), inverse);

  for (auto pred : {pasKindIsFunction, pasKindIsProgramUnit, pasKindIsObject, pasKindIsTyped})
    EXPECT_EQ(selected(524288, 524355, pred), std::vector<int32_t>{});
  for (auto pred : {pasRefIsForward, pasRefIsInverse})
    EXPECT_EQ(selected(262144, 262410, pred), std::vector<int32_t>{});
}

TEST(PascalKinds, PredicateEdges) {
  struct Case {
    int32_t id;
    int function, programUnit, object, typed, forward, inverse;
  };
  const Case cases[] = {
      {262145, 1, 1, 0, 0, 0, 0},  // Pascal Method Function Private ClassMethod
      {262207, 1, 1, 0, 0, 0, 0},  // Pascal Routine Function Local
      {262284, 1, 1, 1, 0, 0, 0},  // Pascal Parameter Function Local
      {262375, 1, 1, 0, 0, 0, 0},  // Pascal Unknown Function
      {262380, 1, 1, 0, 0, 0, 0},  // Pascal Unresolved Global Function
      {262211, 0, 1, 0, 0, 0, 0},  // Pascal Method Procedure Constructor Private
      {262286, 0, 1, 1, 0, 0, 0},  // Pascal Parameter Procedure Local
      {262395, 0, 1, 0, 0, 0, 0},  // Pascal Sql Procedure
      {262186, 0, 1, 0, 0, 0, 0},  // Pascal CompUnit Program
      {262185, 0, 1, 0, 0, 0, 0},  // Pascal CompUnit Module
      {262187, 0, 0, 0, 0, 0, 0},  // Pascal CompUnit Unit
      {262292, 0, 0, 0, 0, 0, 0},  // Pascal Predeclared Routine
      {262288, 0, 0, 1, 1, 0, 0},  // Pascal Parameter Value Local
      {262291, 0, 0, 1, 1, 0, 0},  // Pascal Parameter Var Global
      {262394, 0, 0, 1, 0, 0, 0},  // Pascal Sql Parameter
      {262204, 0, 0, 1, 1, 0, 0},  // Pascal Field Discrim Global
      {262294, 0, 0, 1, 1, 0, 0},  // Pascal Predeclared Variable
      {262409, 0, 0, 1, 1, 0, 0},  // Pascal Sql Variable
      {262293, 0, 0, 0, 0, 0, 0},  // Pascal Predeclared Type
      {262307, 0, 0, 0, 1, 0, 0},  // Pascal Type Unnamed Local
      {262308, 0, 0, 0, 0, 0, 0},  // Pascal Type Unnamed Local Enum
      {262310, 0, 0, 0, 0, 0, 0},  // Pascal Type Class Local
      {262326, 0, 0, 0, 1, 0, 0},  // Pascal Type ClassReference Local: not the word "Class"
      {262334, 0, 0, 0, 0, 0, 0},  // Pascal Type Interface Local
      {262342, 0, 0, 0, 1, 0, 0},  // Pascal Type Object Local
      {262377, 0, 0, 0, 1, 0, 0},  // Pascal Unknown Type
      {262372, 0, 0, 0, 0, 0, 0},  // Pascal Unknown Type Class
      {524291, 0, 0, 0, 0, 1, 0},  // Pascal Call Virtual
      {524341, 0, 0, 0, 0, 1, 0},  // Pascal Sql Call
      {524342, 0, 0, 0, 0, 0, 1},  // Pascal Sql Callby
      {524319, 0, 0, 0, 0, 0, 0},  // Pascal Inheritenv
      {524320, 0, 0, 0, 0, 0, 1},  // Pascal Inheritenvby
      {524348, 0, 0, 0, 0, 0, 0},  // Pascal Sql Defineby Host
      {524307, 0, 0, 0, 0, 0, 0},  // Pascal DotRef
      {263, 0, 0, 0, 0, 0, 0},     // C Function: another language
      {16434, 0, 0, 0, 0, 0, 0},   // Java Method Default Member
      {32769, 0, 0, 0, 0, 0, 0},   // Java Call
      {262144, 0, 0, 0, 0, 0, 0},  // empty slots
      {524355, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0},
      {-1, 0, 0, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(pasKindIsFunction(c.id), c.function) << c.id;
    EXPECT_EQ(pasKindIsProgramUnit(c.id), c.programUnit) << c.id;
    EXPECT_EQ(pasKindIsObject(c.id), c.object) << c.id;
    EXPECT_EQ(pasKindIsTyped(c.id), c.typed) << c.id;
    EXPECT_EQ(pasRefIsForward(c.id), c.forward) << c.id;
    EXPECT_EQ(pasRefIsInverse(c.id), c.inverse) << c.id;
  }
}

TEST(PascalKinds, Dispatchers) {
  // Entities with parameter text are the program units.
  EXPECT_EQ(selected(262144, 262410, qdb_kHasParameters), selected(262144, 262410, pasKindIsProgramUnit));
  // Pascal names no declaration or definition place kind.
  for (int32_t ref : {524301, 524302, 524303, 524304}) {
    EXPECT_EQ(qdb_kIsDeclarein(262209, ref), 0) << ref;
    EXPECT_EQ(qdb_kIsDefinein(262209, ref), 0) << ref;
  }
  const std::vector<int32_t> lexemeRefs = {524290, 524292, 524294, 524296, 524302, 524304, 524308, 524318,
                                           524320, 524322, 524324, 524326, 524330, 524332, 524334, 524336,
                                           524338, 524340, 524342, 524344, 524346, 524350, 524352, 524354};
  for (int inactive : {0, 1})
    EXPECT_EQ(selected(524288, 524355, [inactive](int32_t id) { return qdb_kIsLexemeRef(id, inactive); }),
              lexemeRefs)
        << inactive;
}

}  // namespace
