/*
 * Checks wildcard matching in which '*' stands for any run of characters, '?' for exactly one, and
 * everything else for itself. Most tests are tables of cases run through check, which compiles and
 * matches in one call. The last two take the steps apart: compile once, match several texts, then
 * release the pattern in the way that fits how it was made.
 */
#include "base/wildcard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/base/test_support.h"

namespace {

struct Case {
  const char *pattern;  // null stands for a null pattern
  const char *text;     // null stands for a null text
  // Zero ignores case; any other value tried here, 2 and -1 included, compares exactly.
  int caseSensitive;
  int want;
};

void check(const std::vector<Case> &cases) {
  for (const auto &c : cases) {
    // The function takes the text first and the pattern second, the reverse of the order in a
    // table row.
    EXPECT_EQ(simple_regex_test(c.text, c.pattern, c.caseSensitive), c.want)
        << "pattern " << shown(c.pattern) << " text " << shown(c.text) << " case " << c.caseSensitive;
  }
}

TEST(Wildcard, StarAndQuestionMark) {
  check({
      {"a*", "a", 1, 1},
      {"a*", "abc", 1, 1},
      {"a*", "ba", 1, 0},
      {"a*", "", 1, 0},
      {"*", "", 1, 1},
      {"*", "anything at all", 1, 1},
      {"**", "", 1, 1},
      {"*c", "abc", 1, 1},
      {"*c", "abcd", 1, 0},
      {"a*c*e", "abcde", 1, 1},
      {"a*c*e", "ace", 1, 1},
      {"a*c*e", "aec", 1, 0},
      {"?b", "ab", 1, 1},
      {"?b", "b", 1, 0},
      {"?b", "aab", 1, 0},
      {"?", "", 1, 0},
      {"?", "x", 1, 1},
      {"?", "xy", 1, 0},
      {"a?c", "abc", 1, 1},
      {"*?", "", 1, 0},
      {"*?", "x", 1, 1},
      {"abc", "abc", 1, 1},
      {"abc", "abcd", 1, 0},  // the whole text must match, not a part of it
      {"abc", "xabc", 1, 0},
      // Without newline handling, '*' runs across a line end and the anchors hold the whole text.
      {"a*", "a\nb", 1, 1},
      {"b", "a\nb", 1, 0},
      {"a", "a\nb", 1, 0},
  });
}

// A null pattern behaves as the empty one and matches only the empty text. A null text matches
// nothing, not even "*", so it differs from an empty text.
TEST(Wildcard, EmptyAndNull) {
  check({
      {"", "", 1, 1},
      {"", "a", 1, 0},
      {nullptr, "", 1, 1},
      {nullptr, "a", 1, 0},
      {nullptr, nullptr, 1, 0},
      {"*", nullptr, 1, 0},
      {"", nullptr, 0, 0},
  });
}

// Every character with a meaning in basic or extended expressions, or in
// glibc's extensions of them, stands for itself.
TEST(Wildcard, ExpressionCharactersAreLiteral) {
  // The C++ literals double each backslash: "a\\b" is the three characters a, backslash, b, while
  // "a\b" in the text column holds a single backspace character.
  check({
      {"[ab]", "[ab]", 1, 1},
      {"[ab]", "a", 1, 0},
      {"[ab]", "b", 1, 0},
      {"[a-z]", "m", 1, 0},
      {"[!a]", "b", 1, 0},
      {"]", "]", 1, 1},
      {"[", "[", 1, 1},
      {"a.b", "a.b", 1, 1},
      {"a.b", "axb", 1, 0},
      {".*", ".x", 1, 1},
      {".*", "x", 1, 0},
      {"1+1", "1+1", 1, 1},
      {"1+1", "11", 1, 0},
      {"1+1", "111", 1, 0},
      {"a+", "a+", 1, 1},
      {"a+", "aa", 1, 0},
      {"^a", "^a", 1, 1},
      {"^a", "a", 1, 0},
      {"a$", "a$", 1, 1},
      {"a$", "a", 1, 0},
      {"a^b$c", "a^b$c", 1, 1},
      {"a\\b", "a\\b", 1, 1},
      {"a\\b", "ab", 1, 0},
      {"a\\b", "a\b", 1, 0},
      {"\\", "\\", 1, 1},
      {"\\\\", "\\\\", 1, 1},
      {"\\\\", "\\", 1, 0},
      {"a\\+", "a\\+", 1, 1},
      {"a\\+", "aa", 1, 0},
      {"a\\.b", "a\\.b", 1, 1},
      {"a\\.b", "a.b", 1, 0},
      {"\\w", "\\w", 1, 1},
      {"\\w", "w", 1, 0},
      {"\\<a\\>", "\\<a\\>", 1, 1},
      {"\\<a\\>", "a", 1, 0},
      {"\\(a\\)", "\\(a\\)", 1, 1},
      {"\\(a\\)", "a", 1, 0},
      {"a{2}", "a{2}", 1, 1},
      {"a{2}", "aa", 1, 0},
      {"a\\{2\\}", "a\\{2\\}", 1, 1},
      {"a\\{2\\}", "aa", 1, 0},
      {"(a)", "(a)", 1, 1},
      {"(a)", "a", 1, 0},
      {"a|b", "a|b", 1, 1},
      {"a|b", "a", 1, 0},
      {"a\\|b", "a\\|b", 1, 1},
      {"a\\|b", "a", 1, 0},
      // A backslash does not escape the wildcards behind it.
      {"\\*", "\\", 1, 1},
      {"\\*", "\\abc", 1, 1},
      {"\\*", "*", 1, 0},
      {"\\?", "\\x", 1, 1},
      {"\\?", "?", 1, 0},
      {"[*]", "[abc]", 1, 1},
      {"[?]", "[x]", 1, 1},
      {"[?]", "x", 1, 0},
  });
}

// Ignoring case does not bring bracket sets back: "[A]" matches "[a]" but not "a".
TEST(Wildcard, CaseFlag) {
  check({
      {"ABC", "abc", 0, 1},
      {"ABC", "abc", 1, 0},
      {"ABC", "abc", 2, 0},
      {"ABC", "abc", -1, 0},
      {"ABC", "ABC", 1, 1},
      {"abc", "ABC", 0, 1},
      {"A*Z", "abcz", 0, 1},
      {"A*Z", "abcz", 1, 0},
      {"?B", "ab", 0, 1},
      {"[A]", "[a]", 0, 1},
      {"[A]", "a", 0, 0},
      {"Inc*.H", "include/stdio.h", 0, 1},
      {"Inc*.H", "include/stdio.h", 1, 0},
  });
}

TEST(Wildcard, CompiledPatternMatchesManyTexts) {
  regex_t *compiled = simple_regex_compile("*.[ch]", 1);
  ASSERT_NE(compiled, nullptr);
  // The star may also stand for nothing, so ".[ch]" matches as well, while "a.c" fails because the
  // brackets are literal.
  EXPECT_EQ(simple_regex_match(compiled, "a.[ch]"), 1);
  EXPECT_EQ(simple_regex_match(compiled, ".[ch]"), 1);
  EXPECT_EQ(simple_regex_match(compiled, "a.c"), 0);
  EXPECT_EQ(simple_regex_match(compiled, "a.h"), 0);
  EXPECT_EQ(simple_regex_match(compiled, nullptr), 0);
  simple_regex_free(compiled);

  // A null pattern still compiles to a usable record, which matches only the empty text.
  compiled = simple_regex_compile(nullptr, 0);
  EXPECT_EQ(simple_regex_match(compiled, ""), 1);
  EXPECT_EQ(simple_regex_match(compiled, "x"), 0);
  simple_regex_free(compiled);
  simple_regex_free(nullptr);
}

// Here the record is the caller's own, on the stack, so regfree releases what it holds and
// simple_regex_free is not used. In "V1.2+" the question marks take 1 and 2; the dot and the plus
// must stand as written, which the two failing texts show.
TEST(Wildcard, CompileIntoCallersRecord) {
  regex_t record;
  regcomp_simple(&record, "v?.?+", 0);
  EXPECT_EQ(simple_regex_match(&record, "V1.2+"), 1);
  EXPECT_EQ(simple_regex_match(&record, "v1x2+"), 0);
  EXPECT_EQ(simple_regex_match(&record, "v1.22"), 0);
  regfree(&record);
}

}  // namespace
