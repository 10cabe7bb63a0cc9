// The MASM lexer: cuts a whole text at once into MASM lexemes and classifies
// every word by the keyword tables. A small mode machine tracks statement
// starts (where a word before ':' is a label), continuation after a comma,
// and the file-name operand of include statements.
#pragma once

#include "analyse_c/asm/lexer.h"

class Token;

enum { MASM_MODE_START = 0, MASM_MODE_COMMA = 1, MASM_MODE_STATEMENT = 2, MASM_MODE_FILE = 3, MASM_MODE_ANGLE = 4 };

class MasmLexeme : public ClassedLexeme {
 public:
  using ClassedLexeme::ClassedLexeme;
};

class MasmLexer : public Lexer {
 public:
  MasmLexer(const File &file, int expandTabs);                // the file's text from line 1, column 1
  MasmLexer(const char *text, int tabWidth, int expandTabs);  // verbatim, no file
  MasmLexer(const char *text, const LexerState &state, int line, int column, int tabWidth, int expandTabs);
  int KeywordCode(const Lexeme *lexeme) const override;  // the directive number of its text, or 0

 private:
  void Lex(const char *text, int line, int column, int tabWidth, int expandTabs, int raw);
};

int masmTokens(const Token **tokens);  // 12, the process-wide class array
