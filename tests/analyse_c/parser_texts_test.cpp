// The texts of expression lists: the thrown type of a literal or name, and
// the constant and array texts the declaration parser stores as values and
// bounds, on hand-made element lists.
#include <gtest/gtest.h>

#include "analyse_c/parse/parser.h"
#include "base/mem.h"

namespace {

ParsExpr *literal(int code, const char *text) {
  ParsExpr *e = pars_exprAlloc(PE_LITERAL);
  e->code = code;
  e->text = memString(text, "pars");
  return e;
}

ParsExpr *name(const char *text) {
  ParsExpr *e = pars_exprAlloc(PE_NAME);
  e->name = id_Alloc(text, PC_IDENT, 1, 1, nullptr, nullptr);
  return e;
}

ParsExpr *op(int code) {
  ParsExpr *e = pars_exprAlloc(PE_OPERATOR);
  e->code = code;
  return e;
}

// The records go back to the parser's free lists; emptied after each test as a run's end empties them.
class ParserTexts : public ::testing::Test {
 protected:
  void TearDown() override { pars_stackFree(); }
};

struct ThrowCase {
  int code;
  const char *text;
  const char *type;
};

TEST_F(ParserTexts, ThrownTypeOfALiteral) {
  const ThrowCase cases[] = {
      {PC_FLOAT_LIT, "2.5f", "float"},       {PC_FLOAT_LIT, "2.5L", "long double"},
      {PC_FLOAT_LIT, "2.5", "double"},       {PC_CHAR_LIT, "'c'", "char"},
      {PC_CHAR_LIT, "L'c'", "wchar_t"},      {PC_STRING_LIT, "\"s\"", "char *"},
      {PC_STRING_LIT, "L\"s\"", "wchar_t *"}, {PC_TRUE, "true", "bool"},
      {PC_INT_LIT, "10ul", "unsigned long int"}, {PC_INT_LIT, "10LU", "unsigned long int"},
      {PC_INT_LIT, "10u", "unsigned int"},   {PC_INT_LIT, "10l", "long int"},
      {PC_INT_LIT, "10", "int"},
  };
  for (const ThrowCase &c : cases) {
    ParsExpr *list = literal(c.code, c.text);
    EXPECT_STREQ(pars_exprTextThrow(list), c.type) << c.text;
    pars_exprFree(list);
  }
}

TEST_F(ParserTexts, ThrownTypeOfANameAndADereference) {
  ParsExpr *list = name("MyError");
  list->next = pars_exprAlloc(PE_PAREN);
  list->next->child = literal(PC_INT_LIT, "3");
  EXPECT_STREQ(pars_exprTextThrow(list), "MyError");
  pars_exprFree(list);
  list = pars_exprAlloc(PE_DEREF);
  list->next = name("p");
  EXPECT_STREQ(pars_exprTextThrow(list), "*p");
  pars_exprFree(list);
}

TEST_F(ParserTexts, ConstantAndArrayTexts) {
  // x + 1
  ParsExpr *list = name("x");
  list->next = op(PC_PLUS);
  list->next->next = literal(PC_INT_LIT, "1");
  EXPECT_STREQ(pars_exprTextConstant(list), "x+1");
  pars_exprFree(list);
  // (int)n * 2: a cast writes nothing in the constant text, "()" in the array text.
  list = pars_exprAlloc(PE_CAST);
  list->next = name("n");
  list->next->next = op(PC_STAR);
  list->next->next->next = literal(PC_INT_LIT, "2");
  EXPECT_STREQ(pars_exprTextConstant(list), "n*2");
  EXPECT_STREQ(pars_exprTextArray(list), "()n*2");
  pars_exprFree(list);
}

}  // namespace
