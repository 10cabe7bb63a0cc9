// The scanner's token table against the numbers it is written from.
#include "ada/front/scanner_tokens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks kAdaTokens and the two lookups over it, adaTokenOf by code and adaReservedWord by
// spelling. The first test walks the whole table and pins its totals and code runs, the second
// compares sample rows field by field, and the third looks words up with Ada 95 on and off. A row
// that is added, or moved to another form, has to be matched in the totals here.
TEST(ScannerTokens, CountsAndRuns) {
  int none = 0, text = 0, position = 0, words = 0, ada95 = 0;
  for (const AdaToken &t : kAdaTokens) {
    // The address is compared, not the contents, so two rows with one code fail: the lookup can
    // return only one of them.
    EXPECT_EQ(adaTokenOf(t.code), &t) << t.name;
    none += t.form == ADA_VALUE_NONE;
    text += t.form == ADA_VALUE_TEXT;
    position += t.form == ADA_VALUE_POSITION;
    words += t.word != nullptr;
    ada95 += t.ada95;
    // The runs by value: 283..314 text, 315..344 position, the rest nothing.
    const int expected = t.code >= 283 && t.code <= 314   ? ADA_VALUE_TEXT
                         : t.code >= 315 && t.code <= 344 ? ADA_VALUE_POSITION
                                                          : ADA_VALUE_NONE;
    EXPECT_EQ(t.form, expected) << t.name;
  }
  // Seven codes outside 257..349, then 257..282 (26) and 345..349 (5); with 32 text and 30
  // position rows that makes 100 rows.
  EXPECT_EQ(none, 7 + 26 + 5);
  EXPECT_EQ(text, 32);
  EXPECT_EQ(position, 30);
  EXPECT_EQ(words, 69);
  EXPECT_EQ(ada95, 5);
  for (int code = 257; code <= 349; code++) EXPECT_NE(adaTokenOf(code), nullptr) << code;
  EXPECT_EQ(adaTokenOf(0), nullptr);
  EXPECT_EQ(adaTokenOf(256), nullptr);
  EXPECT_EQ(adaTokenOf(350), nullptr);
}

TEST(ScannerTokens, Rows) {
  struct Row {
    int code;
    const char *name;
    const char *word;
    int form, context;
  };
  const Row rows[] = {
      {39, "'", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_OPERAND},
      {41, ")", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_NAME},
      {124, "|", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_OPERAND},
      {257, "ARRAY_", "array", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND},
      {284, "identifier", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_NAME},
      {290, "ALL_", "all", ADA_VALUE_TEXT, ADA_CONTEXT_NAME},
      {294, "DEVIDE_", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND},
      {302, "NOT__", "not", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND},
      {315, "ABORT", "abort", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND},
      {344, "semicolon", nullptr, ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND},
      {349, "R_LBL_", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_OPERAND},
  };
  for (const Row &r : rows) {
    const AdaToken *t = adaTokenOf(r.code);
    ASSERT_NE(t, nullptr) << r.code;
    EXPECT_STREQ(t->name, r.name);
    // A std::string cannot be built from null, so a row without a word compares as "-" on both
    // sides.
    EXPECT_EQ(std::string(t->word ? t->word : "-"), std::string(r.word ? r.word : "-")) << r.name;
    EXPECT_EQ(t->form, r.form) << r.name;
    EXPECT_EQ(t->context, r.context) << r.name;
  }
}

TEST(ScannerTokens, ReservedWords) {
  struct Case {
    const char *text;
    bool ada95;
    int code;  // 0: not reserved
  };
  // "tagged" is found only with Ada 95 on, while "until" is found with it off. "beginx" shows that
  // a matching prefix is not enough.
  const Case cases[] = {{"begin", true, 318}, {"BeGiN", false, 318}, {"tagged", true, 313}, {"tagged", false, 0},
                        {"protected", false, 0}, {"until", false, 341}, {"terminate", true, 339},
                        {"beginx", true, 0}, {"_if", true, 0}, {"if", true, 331}, {"x", true, 0}};
  for (const Case &c : cases) {
    const AdaToken *t = adaReservedWord(c.text, unsigned(std::strlen(c.text)), c.ada95);
    EXPECT_EQ(t ? t->code : 0, c.code) << c.text;
  }
}

}  // namespace
