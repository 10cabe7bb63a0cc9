#include "qdb/kinds_jovial.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "qdb/kind.h"
#include "qdb/kind_registry.h"
#include "qdb/metric.h"
#include "qdb/metric_classes.h"

namespace {

constexpr int32_t entityFirst = 65536, entityLast = 65599;
constexpr int32_t referenceFirst = 131072, referenceLast = 131121;

class JovialKinds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qdb_kInit(); }
};

std::string nameOf(const char *s) { return s ? s : "(null)"; }

// Every slot of both blocks: the first and last stay empty, all others are
// filled with the block's record type, category 0 and relation flags 0.
TEST_F(JovialKinds, BlocksAreDenseWithEmptyEnds) {
  struct Block {
    int32_t first, last, type, count;
  } blocks[] = {{entityFirst, entityLast, QDB_KIND_ENTITY, 62},
                {referenceFirst, referenceLast, QDB_KIND_REFERENCE, 48}};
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
      EXPECT_EQ(qdbKindLanguage(id), 16) << id;
      ASSERT_NE(k->longName, nullptr) << id;
      EXPECT_EQ(std::strncmp(k->longName, "Jovial ", 7), 0) << k->longName;
    }
    EXPECT_EQ(filled, b.count);
  }
}

TEST_F(JovialKinds, EntityRows) {
  struct Row {
    int32_t id;
    const char *longName, *shortName;
    uint32_t flags;
    QdbMetricClass *(*metricClass)();
  } rows[] = {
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
  for (const Row &r : rows) {
    const QdbKind *k = qdb_kFind(r.id);
    ASSERT_NE(k, nullptr) << r.id;
    EXPECT_EQ(nameOf(k->longName), r.longName) << r.id;
    EXPECT_EQ(nameOf(k->shortName), r.shortName) << r.id;
    EXPECT_EQ(k->flags, r.flags) << r.id;
    EXPECT_EQ(k->metricClass, r.metricClass ? r.metricClass() : nullptr) << r.id;
  }
  EXPECT_STREQ(qdb_mClassName(qdb_kFind(65566)->metricClass), "Files");
  EXPECT_STREQ(qdb_mClassName(qdb_kFind(65569)->metricClass), "Compools");
  EXPECT_STREQ(qdb_mClassName(qdb_kFind(65574)->metricClass), "Subroutines");
}

// Across the block: the kinds with the word Local, "Jovial Close" and "Jovial
// Switch" are the ones that are not global; which kinds carry a metric class.
TEST_F(JovialKinds, ClassesAndFlagsAcrossTheBlock) {
  const std::set<int32_t> files = {65538, 65566}, compools = {65569, 65572};
  const std::set<int32_t> subroutines = {65537, 65574, 65575, 65576, 65577};
  int local = 0;
  for (int32_t id = entityFirst + 1; id < entityLast; id++) {
    const QdbKind *k = qdb_kFind(id);
    std::string name = nameOf(k->longName);
    bool notGlobal = name.find(" Local ") != std::string::npos || name == "Jovial Close" || name == "Jovial Switch";
    local += name.find(" Local ") != std::string::npos;
    EXPECT_EQ((k->flags & QDB_KIND_GLOBAL) == 0, notGlobal) << name;
    QdbMetricClass *expected = files.count(id)         ? jovMetricClassFiles()
                               : compools.count(id)    ? jovMetricClassCompools()
                               : subroutines.count(id) ? jovMetricClassSubroutines()
                                                       : nullptr;
    EXPECT_EQ(k->metricClass, expected) << name;
    EXPECT_EQ(qdbKindIsUnresolved(id) != 0, id >= 65591) << name;
    EXPECT_EQ(qdbKindIsUnknown(id) != 0, id >= 65591 && id != 65594) << name;
  }
  EXPECT_EQ(local, 22);
}

TEST_F(JovialKinds, ReferenceRowsAndInverses) {
  struct Row {
    int32_t id;
    const char *longName, *shortName;
  } rows[] = {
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

// The forward kinds a browser shows; the inverse predicate selects their inverses.
const std::set<int32_t> forward = {131073, 131075, 131077, 131079, 131081, 131083, 131087,
                                   131089, 131091, 131095, 131097, 131099, 131101, 131103,
                                   131105, 131107, 131109, 131111, 131113, 131115, 131117};

TEST_F(JovialKinds, Predicates) {
  const std::set<int32_t> subroutines = {65572, 65574, 65575, 65576, 65577, 65596};
  const std::set<int32_t> functions = {65574, 65576};
  std::set<int32_t> objects = {65570, 65571, 65598};  // parameters, the unresolved variable
  for (int32_t id = 65540; id <= 65565; id++) objects.insert(id);
  ASSERT_EQ(objects.size(), 29u);
  ASSERT_EQ(forward.size(), 21u);
  std::set<int32_t> inverse;
  for (int32_t id : forward) inverse.insert(id + 1);

  std::set<int32_t> ids = {0, -1, 263, 1033, 1050, 2049, 2050, 524291, 8000000};  // other languages, no kind
  for (int32_t id = entityFirst; id <= entityLast; id++) ids.insert(id);
  for (int32_t id = referenceFirst; id <= referenceLast; id++) ids.insert(id);
  for (int32_t id : ids) {
    EXPECT_EQ(jovKindIsSubroutine(id), int(subroutines.count(id))) << id;
    EXPECT_EQ(jovKindIsFunction(id), int(functions.count(id))) << id;
    EXPECT_EQ(jovKindIsObject(id), int(objects.count(id))) << id;
    EXPECT_EQ(jovRefIsForward(id), int(forward.count(id))) << id;
    EXPECT_EQ(jovRefIsInverse(id), int(inverse.count(id))) << id;
  }
}

// The registry's per-language dispatchers, as they apply to Jovial kinds.
TEST_F(JovialKinds, Dispatchers) {
  for (int32_t id = entityFirst; id <= entityLast; id++)
    EXPECT_EQ(qdb_kHasParameters(id), jovKindIsSubroutine(id)) << id;

  // The inverses of the forward set, less Endby and Overlayby Implicit.
  std::set<int32_t> lexemeRefs;
  for (int32_t id : forward) lexemeRefs.insert(id + 1);
  for (int32_t id : {131100, 131108}) lexemeRefs.erase(id);
  for (int32_t id = referenceFirst; id <= referenceLast; id++) {
    for (int inactive : {0, 1}) EXPECT_EQ(qdb_kIsLexemeRef(id, inactive) != 0, lexemeRefs.count(id) == 1) << id;
    EXPECT_EQ(qdb_kIsDeclarein(65560, id), 0) << id;
    EXPECT_EQ(qdb_kIsDefinein(65560, id), 0) << id;
  }
}

}  // namespace
