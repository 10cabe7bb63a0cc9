// Stand-in until the parser is built: the declaration loop reads the token stream to its end.
#include "analyse_c/parse/front_end.h"

#include "analyse_c/parse/token_stream.h"

void parsFile() {
  while (sNext() != 0) {
  }
}
void parsReset() {}
