// Fortran token classifiers of the source lexer (qdb/index/lexer.h): free and fixed
// form, with statement ends, labels, continuations, split compound keywords,
// Hollerith constants and preprocessor lines. The scanning state lives in the
// lexer (its `fortran` member), so a lexer can be read one lexeme at a time.
#pragma once

#include "qdb/lex/fortran_lex_state.h"

struct SourceLexer;

// Scanning state of one Fortran lexer; lexerNew sets it with lexerFortranStateInit.
void lexerFortranStateInit(FortranLexState *state, int fixedForm, int truncateColumn);

// One lexeme from *cursor (advanced past it); the token class. The column (tab stops applied) matters in fixed form.
int lexerClassifyFortran(SourceLexer *lexer, const char **cursor, int column);
int lexerFortranFree(SourceLexer *lexer, const char **cursor, int column);
int lexerFortranFixed(SourceLexer *lexer, const char **cursor, int column);
// A preprocessor-line lexeme, or 0 leaving the cursor where it was (the form's own steps go on).
int lexerFortranDirective(SourceLexer *lexer, const char **cursor);

// A keyword table row. `letters`: how many letters the Keyword lexeme takes (0: the whole word).
struct FortranKeyword {
  const char *word;  // lower case
  int letters;
  int context;       // fixed form: the context the word sets, -1 none
  int flags;         // FORTRAN_KEYWORD_*
};
enum { FORTRAN_KEYWORD_SPLIT = 1, FORTRAN_KEYWORD_TYPE = 2, FORTRAN_KEYWORD_PREFIX = 4 };
enum FortranKeywordTable {
  FORTRAN_TABLE_FREE,       // free form, compared whole
  FORTRAN_TABLE_SECOND,     // second parts of compounds, longest first
  FORTRAN_TABLE_START,      // fixed form at a statement start, longest first
  FORTRAN_TABLE_ATTRIBUTE,  // fixed form after the comma of a type declaration
};
int lexerFortranKeywords(FortranKeywordTable table, const FortranKeyword **rows);  // the row count
