// The IA64 lexer: cuts a whole text at once into IA64 lexemes with C-style
// comments, character constants and '#' preprocessor words at line starts,
// and classifies words by the keyword tables and the completer grammar. It
// keeps no mode between texts.
#pragma once

#include "analyse_c/asm/lexer.h"

class Token;

class Ia64Lexeme : public ClassedLexeme {
 public:
  using ClassedLexeme::ClassedLexeme;
};

class Ia64Lexer : public Lexer {
 public:
  Ia64Lexer(const File &file, int expandTabs);  // the file's text from line 1, column 1
  // A replacement text: verbatim, every lexeme at the given line and column.
  Ia64Lexer(const char *text, int line, int column, int tabWidth);
  // A start record; line 0 lexes verbatim. The state is not used.
  Ia64Lexer(const char *text, const LexerState &state, int line, int column, int tabWidth, int expandTabs);

 private:
  void Lex(const char *text, int line, int column, int tabWidth, int expandTabs, int raw);
};

int ia64Tokens(const Token **tokens);  // 11, the process-wide class array
