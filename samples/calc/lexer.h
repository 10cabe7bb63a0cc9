/*
 * Declares a pull-style tokenizer: lexer_init prepares a caller-owned lexer over a text, and
 * lexer_next returns one token by value.
 */
#ifndef CALC_LEXER_H
#define CALC_LEXER_H

enum token_kind { TOK_END, TOK_NUMBER, TOK_PLUS, TOK_MINUS, TOK_STAR, TOK_SLASH, TOK_LPAREN, TOK_RPAREN, TOK_ERROR };

struct token {
  enum token_kind kind;
  double value;
};

struct lexer {
  const char *text;
  int pos;
};

void lexer_init(struct lexer *lx, const char *text);
struct token lexer_next(struct lexer *lx);

#endif
