// The condition evaluators: Ada-style and C-style values of texts, the
// enumeration numbers of names, wrapping arithmetic without traps, and the
// use count of the enumeration table.
#include "ada/front/preprocessor_eval.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "base/mem.h"

namespace {

class Eval : public ::testing::Test {
 protected:
  void SetUp() override {
    evalInit();
    evalCInit();
  }
  void TearDown() override {
    evalCTerm();
    evalTerm();
  }
};

int32_t adaValue(const std::string &text) { return eval(memString(text.c_str(), "test")); }
int32_t cValue(const std::string &text) { return evalC(memString(text.c_str(), "test")); }

struct Case {
  const char *text;
  int32_t value;
};

TEST_F(Eval, AdaStyleValues) {
  const Case cases[] = {
      {"TRUE AND NOT FALSE", 1},
      {"true and not false", 1},
      {"1 + 2 * 3", 7},
      {"(1 + 2) * 3", 9},
      {"-2 * 3", -6},
      {"+4", 4},
      {"16#FF#", 255},
      {"2#1010#", 10},
      {"8#17#", 15},
      {"16#F_F#", 255},
      {"10#99#", 10},  // no base 10: the number 10, then 99 after a skipped '#'
      {"1_000", 1000},
      {"3.9", 3},
      {"1.5E3", 1},
      {"'A'", 65},
      {"7 / 0", 7},
      {"7 % 0", 7},
      {"-7 / 2", -3},
      {"-7 % 2", -1},
      {"7 MOD 3", 1},
      {"-7 MOD 3", 2},
      {"7 MOD -3", -2},
      {"-7 MOD -3", -1},
      {"7 MOD 0", 7},
      {"TRUE THEN", 1},
      {"", 0},
      {"1 +", 0},
      {"(1", 0},
      {"1 2", 1},  // two operands at the outermost level: the first stays
      {"1 + 2 3", 4},  // inside an expression the later one replaces the earlier
      {"2 > 1 && 1 < 2", 1},
      {"2 >= 3 || 2 <= 1", 0},
      {"1 XOR 1", 0},
      {"1 XOR 0", 1},
      {"! 0", 1},
      {"3 /= 4", 1},
      {"3 != 3", 0},
      {"3 == 3", 1},
      {"3 = 3", 1},
      {"3 = 4", 0},
      {"1 = 1 AND 2 = 2", 1},
      {"-(2 + 3)", -5},
      {"2147483647 + 1", INT_MIN},
      {"4294967296 + 5", 5},  // literals beyond 32 bits wrap
      {"-(-2147483647 - 1)", INT_MIN},
      {"(-2147483647 - 1) / -1", INT_MIN},
      {"(-2147483647 - 1) % -1", 0},
      {"(-2147483647 - 1) MOD -1", 0},
      {"65536 * 65536", 0},
  };
  for (const Case &c : cases) EXPECT_EQ(adaValue(c.text), c.value) << c.text;
}

TEST_F(Eval, OneLevelForTheLogicalOperatorsLeftToRight) {
  // A OR B AND C is (A OR B) AND C: with A=1, B=0, C=0 it is 0, where Ada would give 1.
  EXPECT_EQ(adaValue("1 OR 0 AND 0"), 0);
  EXPECT_EQ(adaValue("0 AND 0 OR 1"), 1);
}

TEST_F(Eval, NamesStandForEnumerationNumbers) {
  EXPECT_EQ(adaValue("FOO = BAR"), 0);
  EXPECT_EQ(adaValue("FOO = foo"), 1);
  EXPECT_EQ(adaValue("Foo /= FOO"), 0);
  EXPECT_EQ(adaValue("2ND = 2nd"), 1);  // a name that begins with digits
  EXPECT_EQ(adaValue("2ND"), eval_valueEnumeration("2nd"));
  const int32_t first = eval_valueEnumeration("ENUM_FIRST_MET");
  EXPECT_GT(first, 0);
  EXPECT_EQ(eval_valueEnumeration("Enum_Second_Met"), first + 1);
  EXPECT_EQ(eval_valueEnumeration("enum_first_met"), first);
  EXPECT_EQ(adaValue("ENUM_SECOND_MET"), first + 1);
}

TEST_F(Eval, CStyleValues) {
  const Case cases[] = {
      {"1 << 3 | 1", 9},
      {"!0 && ~0", 1},
      {"0x1F", 31},
      {"0X1f", 31},
      {"0x1Fu", 31},
      {"10UL", 10},
      {"010", 8},
      {"0b101", 5},
      {"1.5e3f + 1", 2},
      {"'\\n'", 10},
      {"'\\x41'", 65},
      {"'\\012'", 10},
      {"'\\''", 39},
      {"'a'", 97},
      {"L'a'", 97},
      {"''", 0},
      {"undefined_name", 0},
      {"undefined_name + 3", 3},
      {"1 ? 2 : 3", 1},
      {"1 == 1 == 1", 1},
      {"2 != 2", 0},
      {"1 << 33", 2},
      {"1 << 32", 1},
      {"-8 >> 1", -4},
      {"6 & 3", 2},
      {"6 ^ 3", 5},
      {"0 || 2", 1},
      {"3 >= 3 && 2 < 3 && 4 > 3 && 3 <= 3", 1},
      {"10 - 2 - 3", 5},
      {"-(3)", -3},
      {"7 / 0", 7},
      {"7 % 0", 7},
      {"(-2147483647 - 1) / -1", INT_MIN},
      {"(-2147483647 - 1) % -1", 0},
      {"2147483647 + 1", INT_MIN},
      {"", 0},
      {"(1", 0},
  };
  for (const Case &c : cases) EXPECT_EQ(cValue(c.text), c.value) << c.text;
}

TEST(EvalTables, UseCountDecidesTheEnumerationTable) {
  EXPECT_EQ(eval_valueEnumeration("ANY"), 0);  // no table outside the bracket
  evalInit();
  evalInit();
  EXPECT_NE(evalState.enumerations, nullptr);
  EXPECT_GT(eval_valueEnumeration("ANY"), 0);
  evalTerm();
  EXPECT_NE(evalState.enumerations, nullptr);  // still in use
  EXPECT_GT(eval_valueEnumeration("ANY"), 0);
  evalTerm();
  EXPECT_EQ(evalState.enumerations, nullptr);
  EXPECT_EQ(evalState.uses, 0);
  evalTerm();  // unmatched: nothing to do
  EXPECT_EQ(evalState.uses, 0);
}

TEST(EvalTables, CounterLivesForTheProcess) {
  evalInit();
  const int32_t before = eval_valueEnumeration("COUNTED_ONCE");
  evalTerm();
  evalInit();
  EXPECT_GT(eval_valueEnumeration("COUNTED_AGAIN"), before);
  evalTerm();
}

TEST(EvalTables, NullTextIsEmpty) {
  evalInit();
  EXPECT_EQ(eval(nullptr), 0);
  EXPECT_EQ(evalC(nullptr), 0);
  evalTerm();
}

}  // namespace
