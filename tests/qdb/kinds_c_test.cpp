#include "qdb/kinds_c.h"

#include <gtest/gtest.h>

#include <cstring>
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

TEST(CKinds, BlocksHoldEveryIdOnceAndNothingElse) {
  int entities = 0, references = 0;
  for (int32_t id = 256; id <= 434; id++) {
    const QdbKind *k = record(id);
    ASSERT_NE(k, nullptr) << id;
    if (id == 256 || id == 434) {
      EXPECT_EQ(k->id, 0) << id;
      EXPECT_EQ(k->longName, nullptr) << id;
      continue;
    }
    EXPECT_EQ(k->id, id);
    EXPECT_EQ(k->type, QDB_KIND_ENTITY) << id;
    EXPECT_EQ(std::strncmp(k->longName, "C ", 2), 0) << id;
    EXPECT_EQ(k->inverse, 0) << id;
    EXPECT_EQ(k->relationFlags, 0u) << id;
    entities++;
  }
  for (int32_t id = 512; id <= 603; id++) {
    const QdbKind *k = record(id);
    ASSERT_NE(k, nullptr) << id;
    if (id == 512 || id == 603) {
      EXPECT_EQ(k->id, 0) << id;
      EXPECT_EQ(k->longName, nullptr) << id;
      continue;
    }
    EXPECT_EQ(k->id, id);
    EXPECT_EQ(k->type, QDB_KIND_REFERENCE) << id;
    EXPECT_EQ(std::strncmp(k->longName, "C ", 2), 0) << id;
    // Pairs are (odd, odd + 1), each the other's inverse.
    EXPECT_EQ(k->inverse, id % 2 ? id + 1 : id - 1) << id;
    EXPECT_EQ(k->category, 0) << id;
    EXPECT_EQ(k->flags, 0u) << id;
    EXPECT_EQ(k->metricClass, nullptr) << id;
    references++;
  }
  EXPECT_EQ(entities, 177);
  EXPECT_EQ(references, 90);
}

TEST(CKinds, EntityRows) {
  struct Row {
    int32_t id;
    const char *longName, *shortName;
    int32_t category;
    uint32_t flags;
    QdbMetricClass *(*metricClass)();
  };
  const Row rows[] = {
      {257, "C Abstract Class Type", "Abstract Class", 1, 0x11, cMetricClassClasses},
      {260, "C Code File", "File", 2, 0x05, cMetricClassFiles},
      {261, "C Enum Type", "Enum", 10, 0x11, nullptr},
      {263, "C Function", "Function", 3, 0x11, cMetricClassFunctions},
      // 265 is global, 266 is not.
      {265, "C Function Interrupt Static", "Static Interrupt Function", 3, 0x11, cMetricClassFunctions},
      {266, "C Function Static", "Static Function", 3, 0x10, cMetricClassFunctions},
      {274, "C Object Global Static", "Static Global Object", 7, 0x00, nullptr},
      {281, "C Private Member Const Function Virtual Pure", "Private Pure Virtual Const Function", 3, 0x19,
       cMetricClassFunctions},
      {338, "C Unnamed Class Type", "Class", 1, 0x00, cMetricClassClasses},
      // 373 lacks the overloadable bit that 388 and 404 have.
      {373, "C Unresolved Private Member Function Static", "Private Static Function", 3, 0x49, nullptr},
      {388, "C Unresolved Protected Member Function Static", "Protected Static Function", 3, 0x59, nullptr},
      {404, "C Unresolved Public Member Function Static", "Public Static Function", 3, 0x59, nullptr},
      {403, "C Unresolved Public Member Function Implicit", "Public Function", 3, 0x59, nullptr},
      {328, "C Unknown Header File", "Unknown File", 2, 0x65, nullptr},
      // The one unknown kind without the unresolved bit.
      {430, "C Asm Unknown", "Unknown", 9, 0x20, nullptr},
      {427, "C Asm Section", "Section", 8, 0x01, nullptr},
      {433, "C Asm Unresolved Macro", "Macro", 5, 0x51, nullptr},
  };
  for (const Row &r : rows) {
    const QdbKind *k = record(r.id);
    ASSERT_NE(k, nullptr) << r.id;
    EXPECT_STREQ(k->longName, r.longName) << r.id;
    EXPECT_STREQ(k->shortName, r.shortName) << r.id;
    EXPECT_EQ(k->category, r.category) << r.id;
    EXPECT_EQ(k->flags, r.flags) << r.id;
    EXPECT_EQ(k->metricClass, r.metricClass ? r.metricClass() : nullptr) << r.id;
  }
}

TEST(CKinds, ReferenceRows) {
  struct Row {
    int32_t id;
    const char *longName, *shortName;
    uint32_t relationFlags;
  };
  const Row rows[] = {
      {513, "C Alias", "Alias", 0x0},          {514, "C Aliasby", "Alias", 0x0},
      {519, "C Call", "Call", 0x2},            {520, "C Callby", "Call", 0x4},
      {528, "C Declarein", "Declare", 0x10},   {534, "C Definein", "Define", 0x40},
      {541, "C Deref Use Return", "Return", 0x0}, {542, "C Deref Useby Return", "Return", 0x0},
      {546, "C Allowby Exception", "Allow", 0x0}, {554, "C Inactive Callby", "Call", 0x200},
      {557, "C Inactive Use", "Use", 0x0},     {559, "C Include", "Include", 0x400},
      {561, "C Implicit Include", "Include", 0x400}, {567, "C Overrides", "Override", 0x0},
      {568, "C Overriddenby", "Override", 0x0}, {591, "C Use Ptr", "Pointer", 0x10000},
      {592, "C Useby Ptr", "Pointer", 0x20000}, {601, "C Virtual Public Base", "Virtual Public", 0x1},
      {602, "C Virtual Public Derive", "Virtual Public", 0x80},
  };
  for (const Row &r : rows) {
    const QdbKind *k = record(r.id);
    ASSERT_NE(k, nullptr) << r.id;
    EXPECT_STREQ(k->longName, r.longName) << r.id;
    EXPECT_STREQ(k->shortName, r.shortName) << r.id;
    EXPECT_EQ(k->relationFlags, r.relationFlags) << r.id;
  }
  EXPECT_EQ(qdbKindInverse(567), 568);
  EXPECT_EQ(qdbKindInverse(541), 542);
  EXPECT_EQ(qdbKindInverse(520), 519);
}

using Predicate = int (*)(int32_t);

struct Case {
  const char *name;
  Predicate predicate;
  std::vector<int32_t> yes, no;
};

#define PREDICATE(f) #f, f

TEST(CKinds, Predicates) {
  const int32_t pascalCallVirtual = 524291;
  const Case cases[] = {
      {PREDICATE(cKindIsObject), {262, 273, 332, 357}, {277, 263, 261}},
      {PREDICATE(cKindIsCallable), {263, 331, 270, 425}, {269, 419, 431}},
      {PREDICATE(cKindIsFunction), {263, 331, 358, 266}, {419, 270, 431}},
      {PREDICATE(cKindIsTyped), {262, 273, 277, 340, 426, 324, 291}, {263, 261, 259}},
      {PREDICATE(cKindIsAsmSection), {427}, {418, 428}},
      {PREDICATE(cKindIsClass), {257, 323, 325, 338, 290, 355}, {261, 324}},
      {PREDICATE(cKindIsGlobalFunction), {263, 264, 419, 420}, {265, 266, 313, 358, 329, 331}},
      {PREDICATE(cKindIsUnnamedResolved), {338, 340, 352}, {415, 257}},
      {PREDICATE(cKindIsEnumerator), {262, 357}, {261, 273}},
      {PREDICATE(cKindCategoryIsFunction), {263, 331, 419, 431}, {270, 277, 519, 0, 434}},
      {PREDICATE(cKindIsFunctionalMacro), {270, 425}, {269, 263}},
      {PREDICATE(cKindIsAnyFunction), {263, 313, 358}, {419, 431, 270}},
      {PREDICATE(cKindIsHeaderFile), {267, 328, 362, 421, 432}, {260, 418}},
      {PREDICATE(cKindIsLocal), {275, 276, 420, 423, 429}, {273, 277}},
      {PREDICATE(cKindIsMacro), {268, 269, 270, 271, 330, 363, 424, 433}, {587, 263}},
      {PREDICATE(cKindIsNonProjectMacro), {268, 269, 270, 424}, {271, 263}},
      {PREDICATE(cKindIsProjectMacro), {271}, {269, 270}},
      {PREDICATE(cKindIsNonStaticFunction), {263, 313, 358, 419}, {265, 266, 285, 361}},
      {PREDICATE(cKindIsNonStaticGlobalObject), {273, 364}, {274, 365, 275}},
      {PREDICATE(cKindIsParameter), {277, 340, 426}, {262, 273}},
      {PREDICATE(cKindIsStaticFunction), {265, 266, 360, 361}, {285, 263, 274}},
      {PREDICATE(cKindIsStaticNonFunction), {274, 276, 289, 365}, {266, 285}},
      {PREDICATE(cKindIsTypedef), {324, 291, 413}, {261, 323}},
      {PREDICATE(cKindIsNonMemberTypedef), {324, 413}, {291, 410}},
      {PREDICATE(cKindIsUnnamed), {338, 340, 415}, {257, 277}},
      {PREDICATE(cKindIsUnresolved), {355, 431, 433}, {326, 263}},
      {PREDICATE(cRefIsCall), {515, 519, 520, 521, 553, pascalCallVirtual}, {585, 263}},
      {PREDICATE(cRefIsCallOrPointer), {519, 591, 592}, {585, 586}},
      {PREDICATE(cRefIsImplicit), {523, 529, 562, 580, 403}, {519, 559}},
      // "inactive" names entity kinds too.
      {PREDICATE(cRefIsInactive), {553, 554, 555, 558, 268}, {519, 559}},
      {PREDICATE(cRefIsInclude), {555, 559, 561}, {556, 560}},
      {PREDICATE(cRefIsIncludeby), {556, 560, 562}, {559}},
      {PREDICATE(cRefIsDeclarein), {528}, {527, 530, 534}},
      {PREDICATE(cRefIsDefinein), {534}, {533, 528}},
      {PREDICATE(cRefIsUse), {517, 539, 557, 585, 591}, {586, 518}},
      {PREDICATE(cRefIsUseby), {518, 586, 592}, {585}},
      {PREDICATE(cRefIsVirtualCall), {521, pascalCallVirtual}, {519, 522}},
      {PREDICATE(cRefIsVirtualCallby), {522}, {521, 520}},
  };
  for (const Case &c : cases) {
    for (int32_t id : c.yes) EXPECT_EQ(c.predicate(id), 1) << c.name << " " << id;
    for (int32_t id : c.no) EXPECT_EQ(c.predicate(id), 0) << c.name << " " << id;
  }
}

TEST(CKinds, MemberFlagIsReturnedAsItsBit) {
  for (int32_t id : {283, 341, 331, 366}) EXPECT_EQ(cKindIsMember(id), 0x08) << id;
  for (int32_t id : {263, 338, 519, 0, 434}) EXPECT_EQ(cKindIsMember(id), 0) << id;
}

TEST(CKinds, MemberAccess) {
  const struct {
    int32_t id;
    int want;
  } cases[] = {
      {283, 2}, {366, 2}, {341, 2},  // private: declared, unresolved, unnamed
      {298, 3}, {345, 3}, {381, 3},  // protected
      {313, 4}, {349, 4}, {411, 4},  // public
      {331, 1}, {332, 1}, {333, 1},  // the unknown members carry no access word
      {263, 0}, {323, 0}, {519, 0}, {0, 0},
  };
  for (const auto &c : cases) EXPECT_EQ(cKindMemberAccess(c.id), c.want) << c.id;
}

TEST(CKinds, LexemeReferences) {
  const struct {
    int32_t id;
    int withInactive, without;
  } cases[] = {
      {520, 1, 1},  // C Callby
      {554, 1, 0},  // C Inactive Callby
      {556, 1, 0},  // C Inactive Includeby
      {558, 1, 0},  // C Inactive Useby
      {560, 1, 1},  // C Includeby
      {562, 1, 1},  // C Implicit Includeby
      {528, 1, 1},  // C Declarein
      {530, 1, 1},  // C Declarein Implicit
      {546, 1, 1},  // C Allowby Exception
      {570, 1, 1},  // C Private Derive
      {566, 1, 1},  // C Nameby
      {519, 0, 0},  // C Call: the forward kinds are not attached to lexemes
      {559, 0, 0},  // C Include
      {263, 0, 0},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(cRefIsLexemeRef(c.id, 1), c.withInactive) << c.id;
    EXPECT_EQ(cRefIsLexemeRef(c.id, 0), c.without) << c.id;
  }
}

}  // namespace
