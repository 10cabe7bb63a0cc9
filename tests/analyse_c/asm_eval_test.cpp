// The assembler preprocessor's '#if' evaluator: precedence, operand forms,
// ill-formed texts, and 32-bit wrap-around without traps.
#include <gtest/gtest.h>

#include <string>

#include "analyse_c/asm/macro_expand.h"
#include "analyse_c/asm/preprocessor.h"
#include "analyse_c/asm/trace.h"

namespace {

// Feeds expression texts to the evaluator and compares the 32-bit results, then checks its trace
// output and the digit converters beneath it. Ill-formed text yields a value, not an error: "1 2"
// gives 1 and an unclosed "(1" gives 0.
TEST(AsmEval, Values) {
  const std::string big = "1" + std::string(299, '0');
  struct Row {
    std::string text;
    int value;
  };
  // Shift counts wrap at 32, so 1 << 33 shifts by 1 and gives 2, and a count of -1 shifts by 31.
  // Dividing by zero gives the left operand.
  const Row rows[] = {
      {"1 + 2 * 3", 7},
      {"8 - 2 - 1", 5},
      {"-(1)", -1},
      {"!0", 1},
      {"5 / 0", 5},
      {"5 % 0", 5},
      {"0x10 == 16", 1},
      {"0b101", 5},
      {"010", 8},
      {"'\\n'", 10},
      {"L'a'", 97},
      {"'\\x41'", 65},
      {"'\\012'", 10},
      {"1 2", 1},
      {"1 + 2 3", 4},
      {"(1", 0},
      {"name", 0},
      {"", 0},
      {"0x80000000 / -1", -2147483647 - 1},
      {"0x80000000 % -1", 0},
      {"0x7fffffff + 1", -2147483647 - 1},
      {"-0x80000000", -2147483647 - 1},
      {"0x10000 * 0x10000", 0},
      {"1 << 33", 2},
      {"1 << -1", -2147483647 - 1},
      {"-8 >> 1", -4},
      {"1 + 2)", 3},
      {big, 0},
      {"1 && 0 || 1", 1},
      {"(1 + 2) * 3", 9},
      {"~0 & 0xff", 255},
      {"3 > 2 == 1", 1},
      {"1.5e3 + 2ul", 3},
      {"0xffffffffff", -1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(Preprocessor::Eval(row.text.c_str()), row.value);
  }
  EXPECT_EQ(Preprocessor::Eval(nullptr), 0);
}

TEST(AsmEval, TraceLine) {
  // The switch is global, so it is reset below to keep later evaluations silent.
  asmTrace.eval = 1;
  testing::internal::CaptureStdout();
  Preprocessor::Eval("1 + 2 * 3");
  std::string out = testing::internal::GetCapturedStdout();
  asmTrace.eval = 0;
  EXPECT_EQ(out, "Eval: '1 + 2 * 3' -> 7\n");
}

// Conversion stops at the first foreign digit: octal "178" reads 17, which is 15.
TEST(AsmEval, DigitConversions) {
  EXPECT_EQ(qorasmHexValue("1fZ"), 31u);
  EXPECT_EQ(qorasmHexValue("FFFFFFFFF"), 0xffffffffu);
  EXPECT_EQ(qorasmOctalValue("178"), 15u);
  EXPECT_EQ(qorasmOctalValue(""), 0u);
}

}  // namespace
