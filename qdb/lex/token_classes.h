// Token classifiers of the source lexer (qdb/index/lexer.h) for Ada, C/C++ and Java,
// the Jovial and Pascal stubs, and the keyword tables of those languages. A
// classifier reads exactly one lexeme: it moves the cursor past it and gives
// its token class; at the end of the text (NUL) it gives 0 and stays. Every
// character ends up in exactly one lexeme; nothing is ever an error.
// Fortran's classifier is in qdb/lex/fortran_lexer.h.
#pragma once

struct SourceLexer;

int lexerClassifyAda(SourceLexer *lexer, const char **cursor);
int lexerClassifyC(SourceLexer *lexer, const char **cursor, int inactive);  // inactive: of the lexeme being made
int lexerClassifyJava(SourceLexer *lexer, const char **cursor);
int lexerClassifyJovial(SourceLexer *lexer, const char **cursor);  // 0, cursor unmoved
int lexerClassifyPascal(SourceLexer *lexer, const char **cursor);  // 0, cursor unmoved
// A preprocessor-line lexeme of C into *token (1), or 0 with the cursor where it was.
int lexerCDirective(SourceLexer *lexer, const char **cursor, int *token);

// Character sets shared by the classifiers (bytes above 127 belong to none).
inline bool lexerIsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
inline bool lexerIsIdentStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}
inline bool lexerIsIdentPart(char c) { return lexerIsIdentStart(c) || (c >= '0' && c <= '9'); }

// Keyword tests on a word that need not be NUL-terminated.
int lexerIsDirectiveWord(const char *word, int length);  // the 12 preprocessor words, with letter case
int lexerIsCKeyword(const char *word, int length, int cplusplus);
int lexerIsJavaKeyword(const char *word, int length);
int lexerIsAdaKeyword(const char *word, int length, int ada95);  // without letter case

// The keyword tables as transcribed: a static array and its count.
enum LexerKeywordTable {
  LEXER_TABLE_DIRECTIVE,   // 12
  LEXER_TABLE_C,           // 34
  LEXER_TABLE_CPP,         // 29, added to C for C++
  LEXER_TABLE_C_ASM,       // 3, both C and C++
  LEXER_TABLE_JAVA,        // 51
  LEXER_TABLE_ADA83,       // 63
  LEXER_TABLE_ADA95,       // 6, added to Ada 83 for Ada 95
};
int lexerKeywords(LexerKeywordTable table, const char *const **words);

const char *lexerTokenName(int token);  // "EOF" .. "Whitespace"; null outside 0..13
