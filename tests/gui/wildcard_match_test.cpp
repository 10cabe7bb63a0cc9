// The GUI's compiled pattern: wildcards with and without letter case, and
// expressions, each matching whole texts only.
#include "gui/wildcard_match.h"

#include <gtest/gtest.h>

namespace {

// guiWildcardMatch takes no pattern: it uses the one compiled last. Only * and ? are special here,
// so "a+b" does not match "aab".
TEST(GuiWildcard, WholeTextMatches) {
  const struct {
    const char *pattern;
    int ignoreCase;
    const char *text;
    int matches;
  } cases[] = {
      {"ma*.c", 1, "Main.c", 1}, {"ma*.c", 1, "MA.C", 1},   {"ma*.c", 1, "main.cpp", 0},
      {"ma*.c", 0, "Main.c", 0}, {"ma*.c", 0, "main.c", 1}, {"a.b", 1, "axb", 0},
      {"a.b", 1, "a.b", 1},      {"a+b", 1, "a+b", 1},      {"a+b", 1, "aab", 0},
      {"[x]", 1, "[x]", 1},      {"[x]", 1, "x", 0},        {"a?c", 1, "abc", 1},
      {"a?c", 1, "ac", 0},       {"^a$", 1, "^a$", 1},      {"a\\b", 1, "a\\b", 1},
      {"x", 1, "ax", 0},         {"", 1, "", 1},           {"", 1, "a", 0},
  };
  for (const auto &c : cases) {
    // A failed compile ends the test, as the match would say nothing about this row.
    ASSERT_EQ(guiWildcardCompile(c.pattern, c.ignoreCase), 1);
    EXPECT_EQ(guiWildcardMatch(c.text), c.matches) << c.pattern << " " << c.text;
  }
}

// A null text counts as empty, and so does a null pattern; "a*" needs at least the a.
TEST(GuiWildcard, NullTextMatchesOnlyAnEmptyPattern) {
  guiWildcardCompile("", 1);
  EXPECT_EQ(guiWildcardMatch(nullptr), 1);
  guiWildcardCompile(nullptr, 1);
  EXPECT_EQ(guiWildcardMatch(nullptr), 1);
  guiWildcardCompile("a*", 1);
  EXPECT_EQ(guiWildcardMatch(nullptr), 0);
}

TEST(GuiRegex, CompiledUnchangedAndMatchedWhole) {
  ASSERT_EQ(guiRegexCompile("ab+|c"), 1);
  EXPECT_EQ(guiWildcardMatch("abbb"), 1);
  EXPECT_EQ(guiWildcardMatch("c"), 1);
  // The whole text must fit one alternative; anchors tied to single branches, as in "^ab+|c$",
  // would let "abc" through.
  EXPECT_EQ(guiWildcardMatch("abc"), 0);
  EXPECT_EQ(guiWildcardMatch("xab"), 0);
  EXPECT_EQ(guiRegexCompile("a("), 0);
  EXPECT_EQ(guiWildcardMatch("a("), 0);
  // The failed compile has replaced the earlier expression, which would not match an empty text.
  EXPECT_EQ(guiWildcardMatch(nullptr), 1);
}

}  // namespace
