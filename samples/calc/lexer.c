/*
 * Cuts a text into tokens, one per call. lexer_init must come first; lexer_next then skips white
 * space and reads on from pos. The text is not copied, so it must outlive the lexer.
 */
#include <ctype.h>
#include <stdlib.h>

#include "lexer.h"

void lexer_init(struct lexer *lx, const char *text) {
  lx->text = text;
  lx->pos = 0;
}

static struct token make(enum token_kind kind) {
  struct token t;
  t.kind = kind;
  t.value = 0;
  return t;
}

struct token lexer_next(struct lexer *lx) {
  while (isspace((unsigned char)lx->text[lx->pos])) lx->pos++;
  char c = lx->text[lx->pos];
  /* pos stays on the terminator, so further calls give TOK_END again. */
  if (c == '\0') return make(TOK_END);
  if (isdigit((unsigned char)c) || c == '.') {
    char *end;
    struct token t = make(TOK_NUMBER);
    t.value = strtod(lx->text + lx->pos, &end);
    lx->pos = (int)(end - lx->text);
    return t;
  }
  lx->pos++;
  switch (c) {
    case '+': return make(TOK_PLUS);
    case '-': return make(TOK_MINUS);
    case '*': return make(TOK_STAR);
    case '/': return make(TOK_SLASH);
    case '(': return make(TOK_LPAREN);
    case ')': return make(TOK_RPAREN);
    default: return make(TOK_ERROR);
  }
}
