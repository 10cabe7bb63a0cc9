// Fitting names into boxes: the maximum-length cut, truncation and wrapping
// at a line length (also with lengths of 0 or less from view files), the
// measuring of texts of several lines and the room that node shapes add.
#include "qgraph/text_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "base/mem.h"

namespace {

// Runs a consuming fitting operation on a copy of the text and gives the result.
template <typename Fit>
std::string fitted(const std::string &text, Fit fit) {
  char *result = fit(memString(text.c_str(), "test"));
  std::string out = result ? result : "(null)";
  memFree(result, "test");
  return out;
}

TEST(TextFit, FitCutsThenWrapsOrTruncates) {
  const std::string long120(120, 'x');
  struct Case {
    std::string text;
    int policy, length, maxLength, tolerance;
    std::string expected;
  } cases[] = {
      {long120, FMT_POLICY_WRAP, 0, 100, 0, std::string(97, 'x') + "..."},
      {"alpha_beta_gamma_delta_epsilon", FMT_POLICY_WRAP, 25, 0, 10, "alpha_beta_gamma_delta_\nepsilon"},
      {"alpha_beta_gamma_delta_epsilon", FMT_POLICY_WRAP, 25, 0, 1, "alpha_beta_gamma_delta_ep\nsilon"},
      {"alpha_beta_gamma_delta_epsilon", FMT_POLICY_TRUNCATE, 25, 0, 10, "alpha_beta_gamma_delta_ep"},
      {"alpha_beta_gamma_delta_epsilon", 3, 25, 0, 10, "alpha_beta_gamma_delta_epsilon"},  // no such policy
      {"main", FMT_POLICY_WRAP, 25, 100, 10, "main"},
      {"main", FMT_POLICY_WRAP, 0, 0, 10, "main"},
      {"alpha_beta", FMT_POLICY_WRAP, -5, 0, 10, "alpha_beta"},          // a negative length is 0
      {"alpha_beta_gamma", FMT_POLICY_WRAP, -5, 8, 10, "alpha..."},     // only the cut applies
      {"alpha_beta_gamma", FMT_POLICY_WRAP, 6, 0, -3, "alpha_\nbeta_g\namma"},  // tolerance 0: e itself
      {"abcdef", FMT_POLICY_WRAP, 0, 2, 0, "abcdef"},                    // max length 2 cuts nothing
  };
  for (const Case &c : cases) {
    std::string got = fitted(c.text, [&](char *t) { return fmt_fit(t, c.policy, c.length, c.maxLength, c.tolerance, "_"); });
    EXPECT_EQ(got, c.expected) << c.text << " " << c.length << "/" << c.maxLength;
  }
}

TEST(TextFit, WrapBreaksAfterCommasAndWrapCharacters) {
  struct Case {
    std::string text;
    int n, tolerance;
    const char *wrap;
    std::string expected;
  } cases[] = {
      {"f(a, b, c, d)", 8, 0, " ", "f(a, b,\nc, d)"},
      {"f(a, b, c, d)", 8, 20, " ", "f(a, b,\nc, d)"},
      {"one two three four", 9, 5, " ", "one two \nthree \nfour"},
      {"abcdefghij", 4, 3, nullptr, "abcd\nefgh\nij"},   // no wrap characters: hard cuts
      {"ab\ncdefgh", 4, 0, nullptr, "ab\ncdef\ngh"},     // the text's own breaks stay
      {"abcd\nef", 4, 0, nullptr, "abcd\nef"},           // a line of exactly n fits
      {"abcdefgh    ", 4, 0, nullptr, "abcd\nefgh"},     // no break after the last line
      {"abcd  efgh", 4, 0, nullptr, "abcd\nefgh"},       // blanks after a break are skipped
      {"short", 10, 3, " ", "short"},
      {"", 4, 3, " ", ""},
      {"abc", 0, 3, " ", "abc"},
      {"abc", -2, 3, " ", "abc"},
      {"a,b", 1, 0, nullptr, "a\n,\nb"},
  };
  for (const Case &c : cases) {
    std::string got = fitted(c.text, [&](char *t) { return fmt_wrap(t, c.n, c.tolerance, c.wrap); });
    EXPECT_EQ(got, c.expected) << c.text << " n " << c.n;
  }
}

TEST(TextFit, TruncateKeepsWholeLinesUntilOneIsTooLong) {
  struct Case {
    std::string text;
    int n;
    std::string expected;
  } cases[] = {
      {"abcdef\nxy", 3, "abc"},
      {"ab\ncdef", 3, "ab\ncde"},
      {"abc\nxy", 3, "abc\nxy"},
      {"abcdef", 0, "abcdef"},
      {"abcdef", -1, "abcdef"},
      {"", 3, ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(fitted(c.text, [&](char *t) { return fmt_truncate(t, c.n); }), c.expected) << c.text << " " << c.n;
}

TEST(TextFit, OneLineJoinsLinesAndBlanks) {
  EXPECT_EQ(fitted("a\nb   c\n\nd", fmt_oneLine), "a b c d");
  EXPECT_EQ(fitted("", fmt_oneLine), "");
}

void measureSix(const char *line, int *width, int *height) {
  *width = 6 * static_cast<int>(std::string(line).size());
  *height = 12;
}

TEST(TextFit, LinesAreMeasuredThroughTheCallback) {
  struct Case {
    const char *text;
    int width, height;
  } cases[] = {
      {"abc\ndefgh", 30, 24}, {"abc", 18, 12}, {"a\n\nbc", 12, 36}, {"", 0, 0}, {"abc\n", 18, 12},
  };
  int width = -1, height = -1;
  fmt_setLineMeasure(nullptr);
  fmt_linesSize("abc\ndefgh", &width, &height);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  fmt_setLineMeasure(measureSix);
  for (const Case &c : cases) {
    fmt_linesSize(c.text, &width, &height);
    EXPECT_EQ(width, c.width) << c.text;
    EXPECT_EQ(height, c.height) << c.text;
  }
  fmt_setLineMeasure(nullptr);
}

TEST(TextFit, ShapesWidenTheBox) {
  struct Case {
    int shape, fontSize, width, height, expectedWidth;
  } cases[] = {
      {5, 10, 40, 12, 55}, {5, 11, 40, 12, 56}, {1, 10, 40, 12, 50}, {6, 10, 40, 12, 50},
      {3, 10, 40, 12, 56}, {2, 10, 40, 12, 40}, {7, 10, 40, 12, 40}, {0, 10, 40, 12, 40},
  };
  for (const Case &c : cases) {
    int width = c.width, height = c.height;
    diagShapeSize(c.shape, c.fontSize, &width, &height);
    EXPECT_EQ(width, c.expectedWidth) << c.shape;
    EXPECT_EQ(height, c.height) << c.shape;
    int x2 = 100 + c.width, y2 = 50 + c.height;
    diagShapeSizeRect(c.shape, c.fontSize, 100, 50, &x2, &y2);
    EXPECT_EQ(x2, 100 + c.expectedWidth) << c.shape;
    EXPECT_EQ(y2, 50 + c.height) << c.shape;
  }
}

}  // namespace
