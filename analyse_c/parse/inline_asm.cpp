// Stand-in until the inline-assembler reader is built: assembler blocks are read as C; inactive text is skipped unrecorded.
#include "analyse_c/parse/preprocessor_hooks.h"
#include "analyse_c/pp/preprocessor.h"

void asmDirectiveBlock() {}
void asmPragmaBlock() {}

void parserInactive(int) {
  int line, column, length;
  const char *text;
  DeclFile *file;
  while (ppTokenInactive(&line, &column, &text, &length, &file) != 0) {
  }
}
