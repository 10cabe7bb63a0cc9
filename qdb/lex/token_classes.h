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
// One table of the sets, by byte: the lexer asks for every character of every file the writer stores.
enum : unsigned char { LEXER_CHAR_BLANK = 1, LEXER_CHAR_IDENT_START = 2, LEXER_CHAR_IDENT_PART = 4 };
struct LexerCharTable {
  unsigned char of[256];
  constexpr LexerCharTable() : of() {
    for (int c = 0; c < 256; c++) {
      const bool blank = c == ' ' || c == '\t' || c == '\f' || c == '\v';
      const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
      const bool digit = c >= '0' && c <= '9';
      of[c] = (unsigned char)((blank ? LEXER_CHAR_BLANK : 0) | (start ? LEXER_CHAR_IDENT_START : 0) |
                              (start || digit ? LEXER_CHAR_IDENT_PART : 0));
    }
  }
};
inline constexpr LexerCharTable kLexerChars{};
inline bool lexerIsBlank(char c) { return kLexerChars.of[(unsigned char)c] & LEXER_CHAR_BLANK; }
inline bool lexerIsIdentStart(char c) { return kLexerChars.of[(unsigned char)c] & LEXER_CHAR_IDENT_START; }
inline bool lexerIsIdentPart(char c) { return kLexerChars.of[(unsigned char)c] & LEXER_CHAR_IDENT_PART; }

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
