/*
 * Computes the value of an arithmetic text while parsing it, with no tree in between. evaluate()
 * reads the first token, then expr, term and factor call down by precedence, each leaving current
 * at the first token it has not used. An error does not unwind the calls: it is noted in status
 * and parsing goes on.
 */
#include "eval.h"
#include "lexer.h"

/* Recursive descent over: expr = term {(+|-) term}; term = factor {(*|/) factor}. */
struct parser {
  struct lexer lx;
  struct token current;
  int status;
};

static void advance(struct parser *p) { p->current = lexer_next(&p->lx); }

static double expr(struct parser *p);

static double factor(struct parser *p) {
  double value = 0;
  switch (p->current.kind) {
    case TOK_NUMBER:
      value = p->current.value;
      advance(p);
      break;
    case TOK_MINUS:
      advance(p);
      /* The minus takes one factor only, so "-2*3" is (-2)*3, and "--2" gives 2. */
      value = -factor(p);
      break;
    case TOK_LPAREN:
      advance(p);
      value = expr(p);
      if (p->current.kind != TOK_RPAREN) p->status = EVAL_SYNTAX;
      advance(p);
      break;
    default:
      p->status = EVAL_SYNTAX;
  }
  return value;
}

static double term(struct parser *p) {
  double value = factor(p);
  while (p->current.kind == TOK_STAR || p->current.kind == TOK_SLASH) {
    enum token_kind op = p->current.kind;
    advance(p);
    double right = factor(p);
    if (op == TOK_STAR) {
      value *= right;
    } else if (right == 0) {
      p->status = EVAL_DIVZERO;
    } else {
      value /= right;
    }
  }
  return value;
}

static double expr(struct parser *p) {
  double value = term(p);
  while (p->current.kind == TOK_PLUS || p->current.kind == TOK_MINUS) {
    enum token_kind op = p->current.kind;
    advance(p);
    double right = term(p);
    value = op == TOK_PLUS ? value + right : value - right;
  }
  return value;
}

int evaluate(const char *text, double *result) {
  struct parser p;
  lexer_init(&p.lx, text);
  p.status = EVAL_OK;
  advance(&p);
  *result = expr(&p);
  /* Catches leftovers such as the second number in "1 2", without hiding an earlier error. */
  if (p.current.kind != TOK_END && p.status == EVAL_OK) p.status = EVAL_SYNTAX;
  return p.status;
}
