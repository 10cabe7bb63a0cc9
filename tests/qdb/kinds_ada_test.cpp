#include "qdb/kinds_ada.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qdb/kind.h"
#include "qdb/kind_registry.h"
#include "qdb/metric_classes.h"

namespace {

std::string shown(const char *text) { return text ? std::string(1, '"').append(text).append(1, '"') : "null"; }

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

TEST(AdaKinds, BlocksHoldEveryIdOfTheirRangeAndNothingElse) {
  struct Block {
    int32_t first, last;
    int type;
  };
  for (const Block &b : {Block{4096, 4195, QDB_KIND_ENTITY}, Block{8192, 8319, QDB_KIND_REFERENCE}}) {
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
      EXPECT_EQ(std::string(k->longName).rfind("Ada ", 0), 0u) << id << " " << k->longName;
      EXPECT_NE(k->shortName, nullptr) << id;
      EXPECT_EQ(k->category, 0) << id;
      EXPECT_EQ(qdbKindLanguage(id), 1) << id;
    }
  }
  EXPECT_EQ(selected(4096, 4195, [](int32_t id) { return record(id)->type == QDB_KIND_ENTITY; }).size(), 98u);
  EXPECT_EQ(selected(8192, 8319, [](int32_t id) { return record(id)->type == QDB_KIND_REFERENCE; }).size(), 126u);
}

TEST(AdaKinds, EntityRows) {
  struct Row {
    int32_t id;
    const char *longName, *shortName;
    uint32_t flags;
    QdbMetricClass *(*metricClass)();
  };
  const Row rows[] = {
      {4097, "Ada Abstract Function", "Abstract Function", 0x11, nullptr},
      {4106, "Ada Abstract Tagged Type Record Limited Private", "Limited Private Abstract Type", 0x01, nullptr},
      {4117, "Ada Entry Body", "Entry", 0x01, adaMetricClassSubprograms},
      {4123, "Ada File", "File", 0x04, adaMetricClassFiles},
      {4124, "Ada Function External", "Function", 0x13, adaMetricClassSubprograms},
      {4135, "Ada Implicit", "Implicit", 0x00, nullptr},
      {4136, "Ada Loop Object Local", "Loop Object", 0x00, nullptr},
      {4138, "Ada Object External", "Object", 0x03, nullptr},
      {4153, "Ada Protected Type Limited Private", "Limited Private Protected Type", 0x01, adaMetricClassSubprograms},
      {4175, "Ada Type Access Subprogram Limited Private", "Limited Private Type Access Subprogram", 0x01, nullptr},
      {4190, "Ada Unknown", "Unknown", 0x61, nullptr},
      {4191, "Ada Unresolved", "Unresolved", 0x41, nullptr},
      {4194, "Ada Unresolved External Procedure", "Unresolved", 0x43, nullptr},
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
  // 29 kinds carry "Subprograms" and one "Files".
  auto ofClass = [](QdbMetricClass *c) {
    return selected(4097, 4194, [c](int32_t id) { return record(id)->metricClass == c; }).size();
  };
  EXPECT_EQ(ofClass(adaMetricClassSubprograms()), 29u);
  EXPECT_EQ(ofClass(adaMetricClassFiles()), 1u);
}

TEST(AdaKinds, ReferenceRows) {
  struct Row {
    int32_t id;
    const char *longName, *shortName;
    uint32_t relationFlags;
    int32_t inverse;
  };
  const Row rows[] = {
      {8193, "Ada Abort Use", "Abort", 0x0, 8194},
      {8194, "Ada Abortby Useby", "Abort", 0x0, 8193},
      {8199, "Ada Call", "Call", 0x1, 8200},
      {8200, "Ada Callby", "Call", 0x2, 8199},
      {8211, "Ada Child Libunit", "Child", 0x0, 8260},
      {8260, "Ada Parent Libunit", "Parent", 0x0, 8211},
      {8222, "Ada Declare Stub", "Stub", 0x40, 8233},
      {8233, "Ada Declarein Stub", "Stub", 0x800, 8222},
      {8299, "Ada UseType", "Usetype", 0x0, 8300},
      {8313, "Ada With Needed Spec", "With", 0x40000000, 8314},
      {8314, "Ada Withby Needed Spec", "With", 0x80000000, 8313},
      {8316, "Ada Withby Redundant Body", "With", 0x80000000, 8315},
      {8317, "Ada With Redundant Spec", "With", 0x0, 8318},
      {8318, "Ada Withby Redundant Spec", "With", 0x0, 8317},
  };
  for (const Row &r : rows) {
    const QdbKind *k = record(r.id);
    ASSERT_NE(k, nullptr) << r.id;
    EXPECT_STREQ(k->longName, r.longName) << r.id;
    EXPECT_STREQ(k->shortName, r.shortName) << r.id;
    EXPECT_EQ(k->relationFlags, r.relationFlags) << r.id;
    EXPECT_EQ(k->inverse, r.inverse) << r.id;
    EXPECT_EQ(qdbKindInverse(r.id), r.inverse) << r.id;
    EXPECT_EQ(k->flags, 0u) << r.id;
    EXPECT_EQ(k->metricClass, nullptr) << r.id;
  }
  // Every reference kind pairs with a distinct inverse inside the block that
  // names it back.
  for (int32_t id = 8193; id <= 8318; id++) {
    int32_t inverse = record(id)->inverse;
    EXPECT_TRUE(inverse > 8192 && inverse < 8319 && inverse != id) << id;
    EXPECT_EQ(record(inverse)->inverse, id) << id;
  }
}

TEST(AdaKinds, Predicates) {
  const std::vector<int32_t> functions = {4097, 4098, 4099, 4100, 4124, 4125, 4126, 4127, 4128, 4129, 4130, 4192};
  EXPECT_EQ(selected(4096, 4195, adaKindIsFunction), functions);
  EXPECT_EQ(selected(8192, 8319, adaKindIsFunction), std::vector<int32_t>{});

  const std::vector<int32_t> typed = selected(4096, 4195, adaKindIsTyped);
  EXPECT_EQ(typed.size(), 57u);
  EXPECT_EQ(selected(8192, 8319, adaKindIsTyped), std::vector<int32_t>{});

  struct Case {
    int32_t id;
    int isFunction, isTyped;
  };
  const Case cases[] = {
      {4125, 1, 0},  // Ada Function
      {4192, 1, 0},  // Ada Unresolved External Function
      {4129, 1, 0},  // Ada Generic Function
      {4143, 0, 0},  // Ada Procedure
      {4136, 0, 1},  // Ada Loop Object Local
      {4142, 0, 1},  // Ada Parameter
      {4148, 0, 0},  // Ada Protected Object
      {4160, 0, 0},  // Ada Task Object
      {4193, 0, 1},  // Ada Unresolved External Object
      {4150, 0, 1},  // Ada Protected Type
      {4103, 0, 1},  // Ada Abstract Tagged Type Record
      {4118, 0, 1},  // Ada Enumeration Literal
      {4115, 0, 1},  // Ada Constant Object Deferred
      {4119, 0, 0},  // Ada Exception
      {4122, 0, 1},  // Ada Exception Object Local
      {263, 0, 0},   // C Function: another language
      {0, 0, 0},
      {4096, 0, 0},  // empty slot
      {-1, 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(adaKindIsFunction(c.id), c.isFunction) << c.id;
    EXPECT_EQ(adaKindIsTyped(c.id), c.isTyped) << c.id;
  }
}

TEST(AdaKinds, QualifierTakesTheFirstCaptionThatMatches) {
  struct Case {
    int32_t id;
    const char *caption;
  };
  const Case cases[] = {
      {4106, "limited abstract"},  // Ada Abstract Tagged Type Record Limited Private
      {4105, "private abstract"},
      {4103, "abstract"},
      {4097, "abstract"},  // Ada Abstract Function
      {4115, "deferred"},
      {4157, "limited tagged"},
      {4156, "private tagged"},
      {4154, "tagged"},
      {4185, "limited"},
      {4153, "limited"},  // Ada Protected Type Limited Private
      {4184, "private"},
      {4111, "discriminant"},
      {4112, "discriminant"},  // Ada Discriminant Component Local
      {4109, "variant"},
      {4166, nullptr},  // Ada Type
      {4107, nullptr},  // Ada Component
      {8219, "private"},  // Ada Declare Private: reference kinds match too
      {8230, "private"},
      {0, nullptr},
      {263, nullptr},  // C Function
  };
  for (const Case &c : cases) {
    const char *caption = adaKindQualifier(c.id);
    EXPECT_EQ(shown(caption), shown(c.caption)) << c.id;
  }
}

TEST(AdaKinds, Dispatchers) {
  const std::vector<int32_t> withParameters = {4097, 4098, 4099, 4100, 4101, 4102, 4124, 4125, 4126, 4127,
                                               4128, 4129, 4130, 4133, 4134, 4143, 4144, 4145, 4192, 4194};
  EXPECT_EQ(selected(4096, 4195, qdb_kHasParameters), withParameters);

  struct Place {
    int32_t reference;
    int declarein, definein;
  };
  const Place places[] = {
      {8231, 1, 0},  // Ada Declarein Spec
      {8230, 1, 0},  // Ada Declarein Private
      {8224, 0, 1},  // Ada Declarein Body
      {8223, 0, 0},  // Ada Declarein
      {8220, 0, 0},  // Ada Declare Spec
      {8213, 0, 0},  // Ada Declare Body
  };
  for (const Place &p : places) {
    EXPECT_EQ(qdb_kIsDeclarein(4125, p.reference), p.declarein) << p.reference;
    EXPECT_EQ(qdb_kIsDeclarein(0, p.reference), p.declarein) << p.reference;
    EXPECT_EQ(qdb_kIsDefinein(4140, p.reference), p.definein) << p.reference;
  }

  struct Lexeme {
    int32_t reference;
    int want;
  };
  const Lexeme lexemes[] = {
      {8200, 1},  // Ada Callby
      {8199, 0},  // Ada Call
      {8211, 1},  // Ada Child Libunit
      {8260, 0},  // Ada Parent Libunit
      {8248, 1},  // Ada Instance
      {8252, 0},  // Ada Instance Copy
      {8217, 0},  // Ada Declare Instance
      {8249, 0},  // Ada Instanceof: another word than "Instance"
      {8280, 1},  // Ada Typedby
      {8282, 0},  // Ada Typedby Implicit
      {8224, 1},  // Ada Declarein Body
      {8287, 1},  // Ada Subtype
      {8288, 0},  // Ada Subtypefrom
      {8273, 1},  // Ada Separate
      {8292, 1},  // Ada UsePackageby
      {8304, 0},  // Ada UseTypeAccessby
      {8310, 0},  // Ada Withaccessby
      {8318, 1},  // Ada Withby Redundant Spec
  };
  for (const Lexeme &l : lexemes)
    for (int inactive : {0, 1}) EXPECT_EQ(qdb_kIsLexemeRef(l.reference, inactive), l.want) << l.reference;
  EXPECT_EQ(selected(8192, 8319, [](int32_t id) { return qdb_kIsLexemeRef(id, 0); }).size(), 49u);
}

}  // namespace
