// The lexer's model, shared by the lexer (qdb/index/lexer.h) and the per-language classifiers
// (qdb/lex/token_classes.h, qdb/lex/fortran_lexer.h) that it runs: the token classes, the lexer's state with the
// classifiers' own, and the lexemes it cuts.
#pragma once
#include <cstdint>

#include "qdb/lex/fortran_lex_state.h"

struct QdbEntity;
struct QdbReference;
struct QdbWEntity;
struct SourceLexeme;
struct LexerStore;

// Token classes.
enum : int {
  LEXER_EOF = 0,
  LEXER_COMMENT = 1,
  LEXER_CONTINUATION = 2,     // Fortran only
  LEXER_END_OF_STATEMENT = 3, // Fortran only
  LEXER_IDENTIFIER = 4,
  LEXER_KEYWORD = 5,
  LEXER_LABEL = 6,            // Fortran only
  LEXER_LITERAL = 7,
  LEXER_NEWLINE = 8,
  LEXER_OPERATOR = 9,
  LEXER_PREPROCESSOR = 10,
  LEXER_PUNCTUATION = 11,
  LEXER_STRING = 12,
  LEXER_WHITESPACE = 13,
};

enum : int { LEXER_TAB_WIDTH_MAX = 1000 };

typedef int (*LexerFilter)(SourceLexeme *lexeme);  // nonzero drops the lexeme

struct SourceLexer {
  char *path;                 // owned
  int ran;                    // 1 once run (also when loading failed)
  unsigned language;          // a language code, QDB_CODE_ADA83..QDB_CODE_JAVA
  int tabWidth;               // 1..LEXER_TAB_WIDTH_MAX
  int lineCount;              // LF characters of the loaded text; 0 before the run or over the limit
  SourceLexeme **index;       // lineCount entries: entry n-1 is the first kept lexeme whose last line >= n
  SourceLexeme *first;        // head of the list; the end-of-file lexeme closes it
  int keepInactive;           // 0 drops the lexemes of inactive lines
  int inactiveCount;
  int *inactiveFirst;         // inactive ranges, both bounds inclusive, in pushed order
  int *inactiveLast;
  LexerFilter filter;         // or null
  int lineLimit;              // 0 none; a file with more lines gives no lexemes
  int holds;                  // holds on the lexemes; negative while a deletion is pending
  // Classifier state, zero when made.
  int adaTick;                // the next apostrophe is an attribute tick
  int cDirective;             // inside a "#" line
  int cIncludeOperand;        // after "include" on a directive line
  int namesOnly;              // C and Java: keywords lex as identifiers (set with the writer's filter)
  FortranLexState fortran;
  // Internals of the lexer module.
  LexerStore *store;          // lexeme records and texts
  QdbReference **references;  // a deleted handle's references, freed with the lexer
};

struct SourceLexeme {
  SourceLexer *lexer;  // first field: script handles reach the lexer through it
  int columnBegin;     // columns from 0, lines from 1
  int columnEnd;       // of the last character; an empty lexeme's equal the first
  int lineBegin;
  int lineEnd;
  int inactive;        // 1 when the first line lies in an inactive range
  union {
    QdbEntity *entity;       // public lexer
    QdbWEntity *markEntity;  // writer's lexer: the declared entity
  };
  union {
    QdbReference *reference;  // public lexer
    int32_t markKind;         // writer's lexer: kind of the declaring reference
  };
  char *text;          // owned by the lexer; empty for end of file and end of statement
  int token;           // LEXER_EOF .. LEXER_WHITESPACE
  SourceLexeme *previous;
  SourceLexeme *next;
};

// The column after a character at column: 0 after LF, the next tab stop after a tab; never past INT_MAX.
int lexerColumnAfter(int column, char c, int tabWidth);
