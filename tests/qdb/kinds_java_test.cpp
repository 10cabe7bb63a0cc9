#include "qdb/kinds_java.h"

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

TEST(JavaKinds, BlocksHoldEveryIdOfTheirRangeAndNothingElse) {
  struct Block {
    int32_t first, last;
    int type;
  };
  for (const Block &b : {Block{16384, 16485, QDB_KIND_ENTITY}, Block{32768, 32813, QDB_KIND_REFERENCE}}) {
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
      EXPECT_EQ(std::string(k->longName).rfind("Java ", 0), 0u) << id << " " << k->longName;
      EXPECT_NE(k->shortName, nullptr) << id;
      EXPECT_EQ(qdbKindLanguage(id), 8) << id;
    }
  }
  EXPECT_EQ(selected(16384, 16485, [](int32_t id) { return record(id)->type == QDB_KIND_ENTITY; }).size(), 100u);
  EXPECT_EQ(selected(32768, 32813, [](int32_t id) { return record(id)->type == QDB_KIND_REFERENCE; }).size(), 44u);
}

TEST(JavaKinds, EntityRows) {
  struct Row {
    int32_t id;
    const char *longName, *shortName;
    int32_t category;
    uint32_t flags;
    QdbMetricClass *(*metricClass)();
  };
  const Row rows[] = {
      {16385, "Java Abstract Class Type Default Member", "Abstract Class", 13, 0x01, javaMetricClassTypes},
      {16392, "Java Abstract Enul Type Public Member", "Abstract Enum", 13, 0x01, javaMetricClassTypes},
      {16393, "Java Abstract Method Default Member", "Abstract Method", 11, 0x11, javaMetricClassMethods},
      {16400, "Java Catch Parameter", "Catch Parameter", 0, 0x01, nullptr},
      {16408, "Java Method Constructor Member Private", "Constructor", 11, 0x11, javaMetricClassMethods},
      {16410, "Java Variable EnumConstant Public Member", "EnumConstant", 14, 0x01, nullptr},
      {16416, "Java File Jar", "File", 0, 0x05, javaMetricClassFiles},
      {16439, "Java Package Unnamed", "Package", 12, 0x01, nullptr},
      {16465, "Java Static Method Public Main Member", "Method", 11, 0x11, javaMetricClassMethods},
      {16470, "Java Class Type TypeVariable", "TypeVariable", 13, 0x01, javaMetricClassTypes},
      {16473, "Java Unknown Package", "Unknown Package", 12, 0x61, nullptr},
      {16477, "Java Unresolved Type", "Unresolved", 13, 0x61, nullptr},
      {16479, "Java Unused", "Unused", 0, 0x00, nullptr},
      {16482, "Java Variable Private Member", "Variable Private", 14, 0x01, nullptr},
      {16484, "Java Variable Public Member", "Variable", 14, 0x01, nullptr},
  };
  for (const Row &r : rows) {
    const QdbKind *k = record(r.id);
    ASSERT_NE(k, nullptr) << r.id;
    EXPECT_STREQ(k->longName, r.longName) << r.id;
    EXPECT_STREQ(k->shortName, r.shortName) << r.id;
    EXPECT_EQ(k->category, r.category) << r.id;
    EXPECT_EQ(qdbKindCategory(r.id), r.category) << r.id;
    EXPECT_EQ(k->flags, r.flags) << r.id;
    EXPECT_EQ(k->metricClass, r.metricClass ? r.metricClass() : nullptr) << r.id;
    EXPECT_EQ(k->inverse, 0) << r.id;
    EXPECT_EQ(k->relationFlags, 0u) << r.id;
  }
  auto ofClass = [](QdbMetricClass *c) {
    return selected(16385, 16484, [c](int32_t id) { return record(id)->metricClass == c; }).size();
  };
  // Every type, method and file kind but the unknown and unresolved ones.
  EXPECT_EQ(ofClass(javaMetricClassTypes()), 42u);
  EXPECT_EQ(ofClass(javaMetricClassMethods()), 24u);
  EXPECT_EQ(ofClass(javaMetricClassFiles()), 2u);
  // Per category: methods, packages, types, variables, other.
  auto ofCategory = [](int32_t c) {
    return selected(16385, 16484, [c](int32_t id) { return record(id)->category == c; }).size();
  };
  EXPECT_EQ(ofCategory(11), 26u);
  EXPECT_EQ(ofCategory(12), 4u);
  EXPECT_EQ(ofCategory(13), 44u);
  EXPECT_EQ(ofCategory(14), 21u);
  EXPECT_EQ(ofCategory(0), 5u);
}

TEST(JavaKinds, ReferenceRows) {
  struct Row {
    int32_t id;
    const char *longName, *shortName;
    int32_t inverse;
  };
  const Row rows[] = {
      {32769, "Java Call", "Call", 32770},
      {32770, "Java Callby", "Call", 32769},
      {32772, "Java Callby Nondynamic", "Call", 32771},
      {32783, "Java DotRef", "DotRef", 32784},
      {32788, "Java Extendby Coupleby", "Extend", 32787},
      {32790, "Java Extendby Coupleby External", "Extend", 32789},
      {32797, "Java Import Demand", "Import", 32798},
      {32811, "Java Use", "Use", 32812},
      {32812, "Java Useby", "Use", 32811},
  };
  for (const Row &r : rows) {
    const QdbKind *k = record(r.id);
    ASSERT_NE(k, nullptr) << r.id;
    EXPECT_STREQ(k->longName, r.longName) << r.id;
    EXPECT_STREQ(k->shortName, r.shortName) << r.id;
    EXPECT_EQ(qdbKindInverse(r.id), r.inverse) << r.id;
  }
  // Kinds pair with their neighbours (odd id forward, even id inverse), and no
  // Java reference kind carries relation flags or entity fields.
  for (int32_t id = 32769; id <= 32812; id++) {
    const QdbKind *k = record(id);
    EXPECT_EQ(k->inverse, id % 2 ? id + 1 : id - 1) << id;
    EXPECT_EQ(k->relationFlags, 0u) << id;
    EXPECT_EQ(k->flags, 0u) << id;
    EXPECT_EQ(k->category, 0) << id;
    EXPECT_EQ(k->metricClass, nullptr) << id;
  }
}

TEST(JavaKinds, FilterWordsSeeTheNamesAsSpelled) {
  const std::vector<int32_t> types = parsed("java type");
  EXPECT_EQ(types.size(), 44u);
  for (int32_t id : {16392, 16470, 16471, 16477}) EXPECT_TRUE(qdbKindCheck(id, "java type")) << id;
  // "Enul" is not "Enum".
  EXPECT_FALSE(qdbKindCheck(16392, "java enum"));
  EXPECT_TRUE(qdbKindCheck(16391, "java enum"));
}

TEST(JavaKinds, PredicateSets) {
  const std::vector<int32_t> methods = selected(16384, 16485, javaKindIsMethod);
  EXPECT_EQ(methods.size(), 26u);
  const std::vector<int32_t> plain = selected(16384, 16485, javaKindIsPlainMethod);
  EXPECT_EQ(plain.size(), 22u);
  for (int32_t id : {16406, 16407, 16408, 16409}) {  // the constructors
    EXPECT_TRUE(javaKindIsMethod(id)) << id;
    EXPECT_FALSE(javaKindIsPlainMethod(id)) << id;
  }
  EXPECT_EQ(selected(16384, 16485, javaKindIsParameter), (std::vector<int32_t>{16400, 16440}));
  EXPECT_EQ(selected(16384, 16485, javaKindIsObject).size(), 23u);

  const std::vector<int32_t> forward = {32769, 32771, 32779, 32781, 32783, 32787, 32789, 32791,
                                        32793, 32795, 32797, 32799, 32803, 32805, 32807, 32811};
  EXPECT_EQ(selected(32768, 32813, javaRefIsForward), forward);
  std::vector<int32_t> inverse;
  for (int32_t id : forward) inverse.push_back(id + 1);
  EXPECT_EQ(selected(32768, 32813, javaRefIsInverse), inverse);

  // No entity predicate accepts a reference kind, and the reverse.
  for (auto pred : {javaKindIsMethod, javaKindIsPlainMethod, javaKindIsObject, javaKindIsParameter})
    EXPECT_EQ(selected(32768, 32813, pred), std::vector<int32_t>{});
  for (auto pred : {javaRefIsForward, javaRefIsInverse})
    EXPECT_EQ(selected(16384, 16485, pred), std::vector<int32_t>{});
}

TEST(JavaKinds, PredicateEdges) {
  struct Case {
    int32_t id;
    int method, plainMethod, object, parameter, forward, inverse;
  };
  const Case cases[] = {
      {16393, 1, 1, 0, 0, 0, 0},  // Java Abstract Method Default Member
      {16409, 1, 0, 0, 0, 0, 0},  // Java Method Constructor Member Public
      {16465, 1, 1, 0, 0, 0, 0},  // Java Static Method Public Main Member
      {16472, 1, 1, 0, 0, 0, 0},  // Java Unknown Method Member
      {16475, 1, 1, 0, 0, 0, 0},  // Java Unresolved Method
      {16400, 0, 0, 1, 1, 0, 0},  // Java Catch Parameter
      {16440, 0, 0, 1, 1, 0, 0},  // Java Parameter
      {16410, 0, 0, 1, 0, 0, 0},  // Java Variable EnumConstant Public Member
      {16478, 0, 0, 1, 0, 0, 0},  // Java Unresolved Variable
      {16405, 0, 0, 0, 0, 0, 0},  // Java Class Type Public Member
      {16479, 0, 0, 0, 0, 0, 0},  // Java Unused
      {32771, 0, 0, 0, 0, 1, 0},  // Java Call Nondynamic
      {32772, 0, 0, 0, 0, 0, 1},  // Java Callby Nondynamic
      {32777, 0, 0, 0, 0, 0, 0},  // Java Couple: neither set names it
      {32776, 0, 0, 0, 0, 0, 0},  // Java Containin
      {32809, 0, 0, 0, 0, 0, 0},  // Java Typed
      {32801, 0, 0, 0, 0, 0, 0},  // Java Override
      {263, 0, 0, 0, 0, 0, 0},     // C Function: another language
      {519, 0, 0, 0, 0, 0, 0},     // C Call
      {524289, 0, 0, 0, 0, 0, 0},  // Pascal Call
      {16384, 0, 0, 0, 0, 0, 0},   // empty slots
      {32813, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0},
      {-1, 0, 0, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(javaKindIsMethod(c.id), c.method) << c.id;
    EXPECT_EQ(javaKindIsPlainMethod(c.id), c.plainMethod) << c.id;
    EXPECT_EQ(javaKindIsObject(c.id), c.object) << c.id;
    EXPECT_EQ(javaKindIsParameter(c.id), c.parameter) << c.id;
    EXPECT_EQ(javaRefIsForward(c.id), c.forward) << c.id;
    EXPECT_EQ(javaRefIsInverse(c.id), c.inverse) << c.id;
  }
}

TEST(JavaKinds, Dispatchers) {
  // Entities with parameter text are the methods.
  EXPECT_EQ(selected(16384, 16485, qdb_kHasParameters), selected(16384, 16485, javaKindIsMethod));
  // Java names no declaration or definition place kind.
  for (int32_t ref : {32781, 32782, 32775, 32776}) {
    EXPECT_EQ(qdb_kIsDeclarein(16434, ref), 0) << ref;
    EXPECT_EQ(qdb_kIsDefinein(16434, ref), 0) << ref;
  }
  const std::vector<int32_t> lexemeRefs = {32770, 32772, 32776, 32780, 32782, 32784, 32788, 32790, 32792,
                                           32794, 32796, 32798, 32804, 32806, 32808, 32810, 32812};
  for (int inactive : {0, 1})
    EXPECT_EQ(selected(32768, 32813, [inactive](int32_t id) { return qdb_kIsLexemeRef(id, inactive); }),
              lexemeRefs)
        << inactive;
}

}  // namespace
