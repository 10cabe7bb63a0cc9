/*
 * Feeds expression texts to ppEvalExpr() and compares both its answer, 1 for a valid text and 0
 * for an invalid one, and the 64-bit value it stores. Fixed tables cover operators, literals and
 * very deep nesting; two small callbacks then show how names get their values and how a name can
 * make the whole text invalid. The last test reads the evaluator's trace from a child process.
 */
#include "analyse_c/pp/eval.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/debug.h"
#include "tests/base/test_support.h"

namespace {

// For a row with valid 0 the value is a filler and is not compared.
struct Case {
  const char *text;
  int valid;
  int64_t value;
};

TEST(Eval, ExpressionsAsIfComputesThem) {
  // Some rows fix less usual results. After a complete operand a further one is dropped at the
  // outer level, so "1 2 + 3" is 1 + 3 = 4, yet inside parentheses or after an operator it is an
  // error. Shift counts wrap at 64, so 1 << 64 is 1. An octal escape ends after three digits:
  // '\0101' starts with \010, which is 8, and the first character gives the value. Division by
  // zero is an error only in a branch that is evaluated.
  const Case cases[] = {
      {"1 + 2 * 3", 1, 7},
      {"(1 + 2) * 3", 1, 9},
      {"2 - 1 - 1", 1, 0},
      {"1 ? 2 : 3 ? 4 : 5", 1, 2},
      {"0 ? 2 : 0 ? 4 : 5", 1, 5},
      {"-1 >> 1", 1, -1},
      {"1 << 33", 1, 8589934592LL},
      {"'A'", 1, 65},
      {"'\\n'", 1, 10},
      {"'\\x41'", 1, 65},
      {"'\\101'", 1, 65},
      {"'\\0101'", 1, 8},
      {"'AB'", 1, 65},
      {"L'A'", 1, 65},
      {"''", 0, 0},
      {"'\\q'", 0, 0},
      {"'A", 0, 0},
      {"010", 1, 8},
      {"0b101", 1, 5},
      {"0x1fUL", 1, 31},
      {"FOO + 1", 1, 1},
      {"1\n", 1, 1},
      {"1 2", 1, 1},
      {"1 2 + 3", 1, 4},
      {"(1 2)", 0, 0},
      {"1 + 2 3", 0, 0},
      {"", 0, 0},
      {"()", 0, 0},
      {"1 / 0", 0, 0},
      {"1 % 0", 0, 0},
      {"0 && 1 / 0", 1, 0},
      {"1 || 1 / 0", 1, 1},
      {"1 ? 2 : 1 / 0", 1, 2},
      {"0 ? 1 / 0 : 3", 1, 3},
      {"1 && 1 / 0", 0, 0},
      {"((0xFFFFFFFFFFFFFFFF >> 31) >> 31) >= 3", 1, 1},
      {"((0x7FFFFFFFFFFFFFFF >> 31) >> 31) >= 1", 1, 1},
      {"((2147483647 >> 31) >> 31) >= 3", 1, 0},
      {"-1 < 0u", 1, 0},
      {"-1 < 0", 1, 1},
      {"0x7fffffffffffffff + 1 < 0", 1, 1},
      {"(-9223372036854775807 - 1) / -1", 1, INT64_MIN},
      {"(-9223372036854775807 - 1) % -1", 1, 0},
      {"18446744073709551615 == -1", 1, 1},
      {"-1u > 0", 1, 1},
      {"!0 + ~0", 1, 0},
      {"+3 - -3", 1, 6},
      {"7 / 2 * 2 + 7 % 2", 1, 7},
      {"-7 / 2", 1, -3},
      {"-7 % 2", 1, -1},
      {"1 == 1 != 0", 1, 1},
      {"3 & 6 | 8 ^ 1", 1, 11},
      {"1 <= 1 && 2 >= 3", 1, 0},
      {"1 = 1", 0, 0},
      {"1 ?", 0, 0},
      {"1 ? 2", 0, 0},
      {"(1", 0, 0},
      {"1)", 0, 0},
      {"@", 0, 0},
      {"1 << 64", 1, 1},
      {"1 ? 0 ? 7 : 8 : 9", 1, 8},
      {"(1 ? 2 : 3) + 1", 1, 3},
      {"1 2 ? 3 : 4", 1, 3},
      {"(1) (2) - 1", 1, 0},
      {"1 (2", 0, 0},
      {"- - 1", 1, 1},
      {"!!5 + -~0", 1, 2},
      {"1 ? 1 / 0 : 2", 0, 0},
      {"0 || 0 ? 1 : 0 || 2", 1, 1},
      {"1 : 2", 0, 0},
      {"1 ? 2 : 3 4", 0, 0},
  };
  for (const Case &c : cases) {
    // No row expects -99, so a valid answer that stored nothing would be noticed.
    int64_t value = -99;
    EXPECT_EQ(ppEvalExpr(c.text, &value, nullptr), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

std::string repeated(const std::string &piece, int times) {
  std::string out;
  out.reserve(piece.size() * size_t(times));
  for (int i = 0; i < times; i++) out += piece;
  return out;
}

// Nesting costs heap, not stack: a hostile #if line of any depth completes.
TEST(Eval, DeepNestingCompletes) {
  const int depth = 200000;
  struct Deep {
    std::string text;
    int valid;
    int64_t value;
  };
  // The values can be worked out by hand. 200001 minus signs are an odd number, giving -1; each !~
  // turns 0 into -1 and back into 0; the nested sums add 200000 ones to the innermost 1, giving
  // 200001. The last row never closes its parentheses and must fail just as calmly.
  const Deep cases[] = {
      {repeated("(", depth) + "7" + repeated(")", depth), 1, 7},
      {repeated("-", depth + 1) + "1", 1, -1},
      {repeated("!~", depth) + "0", 1, 0},
      {repeated("1 ? ", depth) + "5" + repeated(" : 0", depth), 1, 5},
      {repeated("(1 + ", depth) + "1" + repeated(")", depth), 1, depth + 1},
      {repeated("(", depth) + "1", 0, 0},
  };
  for (const Deep &c : cases) {
    int64_t value = -99;
    // Only the first 40 characters go into a failure message, as the texts run to hundreds of
    // thousands.
    EXPECT_EQ(ppEvalExpr(c.text.c_str(), &value, nullptr), c.valid) << c.text.substr(0, 40);
    if (c.valid) {
      EXPECT_EQ(value, c.value) << c.text.substr(0, 40);
    }
  }
}

// A callback gets the cursor at the start of a name, has to move it past the name, stores the
// value and returns 1.
int valueOfNames(const char **cursor, int64_t *value) {
  const char *p = *cursor;
  while (isalnum(static_cast<unsigned char>(*p)) || *p == '_') p++;
  *value = int64_t(p - *cursor);  // a name's value is its length
  *cursor = p;
  return 1;
}

TEST(Eval, IdentifiersThroughTheCallback) {
  int64_t value = 0;
  EXPECT_EQ(ppEvalExpr("abc * 2 + x", &value, valueOfNames), 1);
  // The lengths are 3 and 1, so the sum is 3 * 2 + 1 = 7.
  EXPECT_EQ(value, 7);
}

int valueOfKnownNames(const char **cursor, int64_t *value) {
  // Returning 0 leaves cursor and value as they were and tells the evaluator that the name has no
  // value.
  if (strncmp(*cursor, "known", 5) != 0) return 0;
  *cursor += 5;
  *value = 4;
  return 1;
}

TEST(Eval, ANameTheCallbackDoesNotKnowMakesTheTextInvalid) {
  int64_t value = 0;
  EXPECT_EQ(ppEvalExpr("known * 2", &value, valueOfKnownNames), 1);
  EXPECT_EQ(value, 8);
  EXPECT_EQ(ppEvalExpr("known + other", &value, valueOfKnownNames), 0);
  // An unknown name spoils the text as a condition too, not only as an operand.
  EXPECT_EQ(ppEvalExpr("other ? 1 : 2", &value, valueOfKnownNames), 0);
  EXPECT_EQ(ppEvalExpr("other + 1", &value, nullptr), 1);  // without a callback a name counts as 0
  EXPECT_EQ(value, 1);
}

TEST(Eval, TraceShowsValuesAndInvalidLines) {
  // Runs in a child because the debug switch lasts for the whole process and the trace goes to
  // standard output, which the parent can then read.
  ChildOutput out = runInChild([] {
    int argc = 3;
    // Writable arrays instead of literals, since debugArgs() takes plain char pointers.
    char a0[] = "test", a1[] = "-DEBUG", a2[] = "eval:trace=1";
    char *argv[] = {a0, a1, a2, nullptr};
    debugArgs(&argc, argv);
    int64_t v;
    ppEvalExpr("1 + 2", &v, nullptr);
    ppEvalExpr("()", &v, nullptr);
    ppEvalExpr("1 << 40", &v, nullptr);
    // _exit() does not flush stdio buffers, so without this the trace could be lost.
    std::fflush(stdout);
    _exit(0);
  });
  EXPECT_NE(out.out.find("Eval: '1 + 2' = 3\n"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find("Eval: '()' [INVALID]\n"), std::string::npos) << out.out;
  // 2 to the power of 40 does not fit in 32 bits, so this line shows that the trace prints the
  // full value.
  EXPECT_NE(out.out.find("Eval: '1 << 40' = 1099511627776\n"), std::string::npos) << out.out;
}

}  // namespace
