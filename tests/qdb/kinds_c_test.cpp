/*
 * Pins the table of C entity and reference kinds, and the predicates over it, to literal ids. One
 * descriptor gives the expected ranges, counts and traits to the shared table checks, while
 * hand-picked rows fix individual names, captions, flags, metric classes and categories. The
 * remaining tests call the predicates on ids that must match and on near misses, including ids
 * from the other block and ids that hold no kind. The tests share only constant data, so they can
 * run in any order.
 */
#include "qdb/kinds/kinds_c.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric_classes.h"
#include "tests/qdb/kind_table_checks.h"

namespace {

// Each range includes an empty slot at both ends, which the counts leave out: 256 to 434 spans 179
// ids and holds 177 kinds, and 512 to 603 spans 92 ids and holds 90. Adding a kind at the end of a
// block therefore moves both the upper bound and the count.
const KindLanguage cLanguage = {
    .prefix = "C ",
    .bit = 2,
    .entities = {256, 434},
    .entityCount = 177,
    .references = {512, 603},
    .referenceCount = 90,
    .entityCategories = true,
    .relationFlags = true,
    .neighbourInverses = true,
};

TEST(CKinds, BlocksHoldEveryIdOnceAndNothingElse) { checkBlocks(cLanguage); }

TEST(CKinds, EntityRows) {
  // The fourth column is a sum of flag bits: 0x01 global, 0x08 member, 0x10 overloadable, 0x20
  // unknown, 0x40 unresolved, with 0x04 on the file kinds. Kind 403 has 0x59, which is 0x40 + 0x10
  // + 0x08 + 0x01. Next comes the metric class, nullptr for none, then the category number, which
  // the Ada and Fortran rows omit because their entityCategories is false.
  const EntityRow rows[] = {
      {257, "C Abstract Class Type", "Abstract Class", 0x11, cMetricClassClasses, 1},
      {260, "C Code File", "File", 0x05, cMetricClassFiles, 2},
      {261, "C Enum Type", "Enum", 0x11, nullptr, 10},
      {263, "C Function", "Function", 0x11, cMetricClassFunctions, 3},
      // 265 is global, 266 is not.
      {265, "C Function Interrupt Static", "Static Interrupt Function", 0x11, cMetricClassFunctions, 3},
      {266, "C Function Static", "Static Function", 0x10, cMetricClassFunctions, 3},
      {274, "C Object Global Static", "Static Global Object", 0x00, nullptr, 7},
      {281, "C Private Member Const Function Virtual Pure", "Private Pure Virtual Const Function", 0x19,
       cMetricClassFunctions, 3},
      {338, "C Unnamed Class Type", "Class", 0x00, cMetricClassClasses, 1},
      // 373 lacks the overloadable bit that 388 and 404 have.
      {373, "C Unresolved Private Member Function Static", "Private Static Function", 0x49, nullptr, 3},
      {388, "C Unresolved Protected Member Function Static", "Protected Static Function", 0x59, nullptr, 3},
      {404, "C Unresolved Public Member Function Static", "Public Static Function", 0x59, nullptr, 3},
      {403, "C Unresolved Public Member Function Implicit", "Public Function", 0x59, nullptr, 3},
      {328, "C Unknown Header File", "Unknown File", 0x65, nullptr, 2},
      // The one unknown kind without the unresolved bit.
      {430, "C Asm Unknown", "Unknown", 0x20, nullptr, 9},
      {427, "C Asm Section", "Section", 0x01, nullptr, 8},
      {433, "C Asm Unresolved Macro", "Macro", 0x51, nullptr, 5},
  };
  checkEntityRows(rows);
}

TEST(CKinds, ReferenceRows) {
  // The last column holds relation bits, and the two directions of a relation can have different
  // ones: Call is 0x2 and Callby 0x4. The bits are numbered per language, so they can't be copied
  // from another table: 0x1 is Call in the Ada rows but Virtual Public Base here. No inverse is
  // written because partners have adjacent ids.
  const ReferenceRow rows[] = {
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
  checkReferenceRows(rows);
  checkInverses(cLanguage);
  // In each pair the odd id comes first and the even id after it is its inverse. The literals
  // cover both directions: 567 goes up to 568, and 520 goes back down to 519.
  EXPECT_EQ(qdbKindInverse(567), 568);
  EXPECT_EQ(qdbKindInverse(541), 542);
  EXPECT_EQ(qdbKindInverse(520), 519);
}

// Results are compared with exactly 1 or 0, so a predicate that returns a raw flag bit doesn't fit
// here; cKindIsMember has its own test for that reason.
struct Case {
  NamedPredicate predicate;
  std::vector<int32_t> yes, no;
};

TEST(CKinds, Predicates) {
  // This id lies outside both C ranges, yet cRefIsCall and cRefIsVirtualCall must accept it, so
  // neither can be narrowed to the C reference block.
  const int32_t pascalCallVirtual = 524291;
  // Similar names select different sets. Kind 419 passes cKindCategoryIsFunction,
  // cKindIsGlobalFunction and cKindIsNonStaticFunction but fails cKindIsFunction and
  // cKindIsAnyFunction. Kind 265 has the global flag yet fails cKindIsGlobalFunction. Kind 285
  // fails both the static and the non-static function tests, so one is not the negation of the
  // other. cRefIsImplicit also accepts 403, an entity kind.
  const Case cases[] = {
      {KIND_PREDICATE(cKindIsObject), {262, 273, 332, 357}, {277, 263, 261}},
      {KIND_PREDICATE(cKindIsCallable), {263, 331, 270, 425}, {269, 419, 431}},
      {KIND_PREDICATE(cKindIsFunction), {263, 331, 358, 266}, {419, 270, 431}},
      {KIND_PREDICATE(cKindIsTyped), {262, 273, 277, 340, 426, 324, 291}, {263, 261, 259}},
      {KIND_PREDICATE(cKindIsAsmSection), {427}, {418, 428}},
      {KIND_PREDICATE(cKindIsClass), {257, 323, 325, 338, 290, 355}, {261, 324}},
      {KIND_PREDICATE(cKindIsGlobalFunction), {263, 264, 419, 420}, {265, 266, 313, 358, 329, 331}},
      {KIND_PREDICATE(cKindIsUnnamedResolved), {338, 340, 352}, {415, 257}},
      {KIND_PREDICATE(cKindIsEnumerator), {262, 357}, {261, 273}},
      {KIND_PREDICATE(cKindCategoryIsFunction), {263, 331, 419, 431}, {270, 277, 519, 0, 434}},
      {KIND_PREDICATE(cKindIsFunctionalMacro), {270, 425}, {269, 263}},
      {KIND_PREDICATE(cKindIsAnyFunction), {263, 313, 358}, {419, 431, 270}},
      {KIND_PREDICATE(cKindIsHeaderFile), {267, 328, 362, 421, 432}, {260, 418}},
      {KIND_PREDICATE(cKindIsLocal), {275, 276, 420, 423, 429}, {273, 277}},
      {KIND_PREDICATE(cKindIsMacro), {268, 269, 270, 271, 330, 363, 424, 433}, {587, 263}},
      {KIND_PREDICATE(cKindIsNonProjectMacro), {268, 269, 270, 424}, {271, 263}},
      {KIND_PREDICATE(cKindIsProjectMacro), {271}, {269, 270}},
      {KIND_PREDICATE(cKindIsNonStaticFunction), {263, 313, 358, 419}, {265, 266, 285, 361}},
      {KIND_PREDICATE(cKindIsNonStaticGlobalObject), {273, 364}, {274, 365, 275}},
      {KIND_PREDICATE(cKindIsParameter), {277, 340, 426}, {262, 273}},
      {KIND_PREDICATE(cKindIsStaticFunction), {265, 266, 360, 361}, {285, 263, 274}},
      {KIND_PREDICATE(cKindIsStaticNonFunction), {274, 276, 289, 365}, {266, 285}},
      {KIND_PREDICATE(cKindIsTypedef), {324, 291, 413}, {261, 323}},
      {KIND_PREDICATE(cKindIsNonMemberTypedef), {324, 413}, {291, 410}},
      {KIND_PREDICATE(cKindIsUnnamed), {338, 340, 415}, {257, 277}},
      {KIND_PREDICATE(cKindIsUnresolved), {355, 431, 433}, {326, 263}},
      {KIND_PREDICATE(cRefIsCall), {515, 519, 520, 521, 553, pascalCallVirtual}, {585, 263}},
      {KIND_PREDICATE(cRefIsCallOrPointer), {519, 591, 592}, {585, 586}},
      {KIND_PREDICATE(cRefIsImplicit), {523, 529, 562, 580, 403}, {519, 559}},
      // "inactive" names entity kinds too.
      {KIND_PREDICATE(cRefIsInactive), {553, 554, 555, 558, 268}, {519, 559}},
      {KIND_PREDICATE(cRefIsInclude), {555, 559, 561}, {556, 560}},
      {KIND_PREDICATE(cRefIsIncludeby), {556, 560, 562}, {559}},
      {KIND_PREDICATE(cRefIsDeclarein), {528}, {527, 530, 534}},
      {KIND_PREDICATE(cRefIsDefinein), {534}, {533, 528}},
      {KIND_PREDICATE(cRefIsUse), {517, 539, 557, 585, 591}, {586, 518}},
      {KIND_PREDICATE(cRefIsUseby), {518, 586, 592}, {585}},
      {KIND_PREDICATE(cRefIsVirtualCall), {521, pascalCallVirtual}, {519, 522}},
      {KIND_PREDICATE(cRefIsVirtualCallby), {522}, {521, 520}},
  };
  for (const Case &c : cases) {
    for (int32_t id : c.yes) EXPECT_EQ(c.predicate.test(id), 1) << c.predicate.name << " " << id;
    for (int32_t id : c.no) EXPECT_EQ(c.predicate.test(id), 0) << c.predicate.name << " " << id;
  }
}

TEST(CKinds, MemberFlagIsReturnedAsItsBit) {
  // The result is the member flag itself, so callers must test it for non-zero; comparing it with
  // 1 would fail for every member.
  for (int32_t id : {283, 341, 331, 366}) EXPECT_EQ(cKindIsMember(id), 0x08) << id;
  for (int32_t id : {263, 338, 519, 0, 434}) EXPECT_EQ(cKindIsMember(id), 0) << id;
}

TEST(CKinds, MemberAccess) {
  // The result separates two cases without an access word: 0 means the kind is not a member, 1
  // means a member whose access is not stated.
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
  // The second argument decides whether inactive references count: 554 gives 1 with it set and 0
  // without, while 520 gives 1 either way. The name alone doesn't settle the answer, since 570, a
  // Derive, counts although it has no "by" ending.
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
