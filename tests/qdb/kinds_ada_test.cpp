#include "qdb/kinds/kinds_ada.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric_classes.h"
#include "tests/base/test_support.h"
#include "tests/qdb/kind_table_checks.h"

namespace {

const KindLanguage ada = {
    .prefix = "Ada ",
    .bit = 1,
    .entities = {4096, 4195},
    .entityCount = 98,
    .references = {8192, 8319},
    .referenceCount = 126,
    .entityCategories = false,
    .relationFlags = true,
    .neighbourInverses = false,
};

TEST(AdaKinds, BlocksHoldEveryIdOfTheirRangeAndNothingElse) { checkBlocks(ada); }

TEST(AdaKinds, EntityRows) {
  const EntityRow rows[] = {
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
  checkEntityRows(rows);
  // 29 kinds carry "Subprograms" and one "Files".
  EXPECT_EQ(ofClass(ada, adaMetricClassSubprograms()).size(), 29u);
  EXPECT_EQ(ofClass(ada, adaMetricClassFiles()).size(), 1u);
}

TEST(AdaKinds, ReferenceRows) {
  const ReferenceRow rows[] = {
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
  checkReferenceRows(rows);
  checkInverses(ada);
}

TEST(AdaKinds, Predicates) {
  const std::vector<int32_t> functions = {4097, 4098, 4099, 4100, 4124, 4125, 4126, 4127, 4128, 4129, 4130, 4192};
  EXPECT_EQ(selected(ada.entities, adaKindIsFunction), functions);
  EXPECT_EQ(selected(ada.entities, adaKindIsTyped).size(), 57u);
  const NamedPredicate tests[] = {KIND_PREDICATE(adaKindIsFunction), KIND_PREDICATE(adaKindIsTyped)};
  checkPredicatesKeepToTheirBlock(ada, tests, {});

  const PredicateCase<2> cases[] = {
      {4125, {1, 0}},  // Ada Function
      {4192, {1, 0}},  // Ada Unresolved External Function
      {4129, {1, 0}},  // Ada Generic Function
      {4143, {0, 0}},  // Ada Procedure
      {4136, {0, 1}},  // Ada Loop Object Local
      {4142, {0, 1}},  // Ada Parameter
      {4148, {0, 0}},  // Ada Protected Object
      {4160, {0, 0}},  // Ada Task Object
      {4193, {0, 1}},  // Ada Unresolved External Object
      {4150, {0, 1}},  // Ada Protected Type
      {4103, {0, 1}},  // Ada Abstract Tagged Type Record
      {4118, {0, 1}},  // Ada Enumeration Literal
      {4115, {0, 1}},  // Ada Constant Object Deferred
      {4119, {0, 0}},  // Ada Exception
      {4122, {0, 1}},  // Ada Exception Object Local
      {263, {0, 0}},   // C Function: another language
      {0, {0, 0}},
      {4096, {0, 0}},  // empty slot
      {-1, {0, 0}},
  };
  checkPredicateCases(tests, cases);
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
  EXPECT_EQ(selected(ada.entities, qdb_kHasParameters), withParameters);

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
  EXPECT_EQ(selected(ada.references, [](int32_t id) { return qdb_kIsLexemeRef(id, 0); }).size(), 49u);
}

}  // namespace
