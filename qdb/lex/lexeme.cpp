// The lexer's model: the column arithmetic the lexer and the Fortran classifier share.
#include "qdb/lex/lexeme.h"

#include <climits>

int lexerColumnAfter(int column, char c, int tabWidth) {
  if (c == '\n') return 0;
  if (tabWidth < 1) tabWidth = 1;
  // In 64 bits, then held at INT_MAX: a huge tab width or an endless line must not wrap.
  const long long next = c == '\t' ? (column / tabWidth + 1LL) * tabWidth : column + 1LL;
  return next > INT_MAX ? INT_MAX : int(next);
}
