// The body of an _ASM or _CASM function: read through the parser's token
// stream (the lexer has already seen it), apart from the preprocessor readers
// so that the preprocessor does not depend on the stream.
#include "analyse_c/parse/inline_asm.h"

#include <cstring>

#include "analyse_c/parse/token_stream.h"
#include "analyse_c/parse/token_tables.h"

int asmFunctionBody(int *endLine, int *endColumn) {
  if (sTokenCode() != TOK_LBRACE) return 0;
  for (int code = sNext(); code != 0; code = sNext()) {
    if (code == TOK_RBRACE) {
      if (endLine) *endLine = sTokenLine();
      if (endColumn) *endColumn = sTokenColumn();
      sNext();
      return 1;
    }
    if (code == TOK_IDENTIFIER) {
      DeclFile *file = nullptr;
      int line = 0, column = 0;
      sTokenPosition(&file, &line, &column);
      const char *text = sTokenLiteral();
      asm_refId(text, int(strlen(text)), line, column, file);
    }
  }
  return 0;
}
