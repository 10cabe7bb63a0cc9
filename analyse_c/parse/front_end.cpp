// Stand-in until the lexer, token stream, parser, metrics and inline-assembler reader are built: the declaration loop drains the preprocessor.
#include "analyse_c/parse/front_end.h"

#include "analyse_c/pp/preprocessor.h"

void lexReset() {}
void sReset() {}
void parsFile() {
  int line, column, length;
  const char *text;
  DeclFile *file;
  while (ppToken(&line, &column, &text, &length, &file) != 0) {
  }
}
void parsReset() {}
void metReset() {}
void metSetOldCountLineCode(int) {}
void asmReset() {}
