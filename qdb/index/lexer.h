// Source lexer: cuts one source file into a doubly linked list of lexemes that,
// laid end to end, give back the whole text: each with its first and last line
// and column (tabs to tab stops), token class, inactive flag and the entity and
// reference found at it. Two faces: the public lexer over a file entity of the
// open database (qdbLexer*, qdbLexeme*), and the lexer layer without the
// database (lexer*), which the writer uses for comment association. The
// per-language classifiers are in qdb/lex/token_classes.h and qdb/lex/fortran_lexer.h,
// the model they share in qdb/lex/lexeme.h.
#pragma once
#include <cstdint>

#include "qdb/store/language.h"  // a lexer's language is a language code (Jovial and Pascal have none)
#include "qdb/lex/lexeme.h"    // the lexer, its lexemes and their token classes

struct QdbEntity;
struct QdbFEntity;
struct QdbReference;
struct QdbWEntity;

// The public handle, counted: qdbLexerCopy adds a holder, qdbLexerDelete removes one.
struct QdbLexer {
  SourceLexer *lexer;         // null when the file's settings give no lexer language
  QdbReference **references;  // the file's references when entities were looked up, else null
  int copies;
};

// Public lexer. Statuses 0, 20 LexerFileUnreadable, 21 LexerUnsupportedLanguage; *lexer set only on 0.
int qdbLexerNew(QdbEntity *file, int lookup, QdbLexer **lexer, int tabWidth, int keepInactive);
int qdbLexerNewDefault(QdbEntity *file, int lookup, QdbLexer **lexer);  // tab width 8, inactive kept
QdbLexer *qdbLexerCopy(QdbLexer *lexer);
void qdbLexerDelete(QdbLexer *lexer);  // the lexer itself waits for its last unlock
SourceLexeme *qdbLexerFirst(QdbLexer *lexer);
SourceLexeme *qdbLexerLexeme(QdbLexer *lexer, int line, int column);
// Lexemes of the lines; the null-terminated array is shared by all lexers and reused by the next call.
int qdbLexerLexemes(QdbLexer *lexer, int firstLine, int lastLine, SourceLexeme ***array);
int qdbLexerLines(QdbLexer *lexer);
void qdbLexerLock(SourceLexeme *lexeme);
void qdbLexerUnlock(SourceLexeme *lexeme);  // a pending deletion happens at the last unlock
int qdbLexemeColumnBegin(SourceLexeme *lexeme);
int qdbLexemeColumnEnd(SourceLexeme *lexeme);
int qdbLexemeLineBegin(SourceLexeme *lexeme);
int qdbLexemeLineEnd(SourceLexeme *lexeme);
int qdbLexemeInactive(SourceLexeme *lexeme);
QdbEntity *qdbLexemeEntity(SourceLexeme *lexeme);
QdbReference *qdbLexemeReference(SourceLexeme *lexeme);
const char *qdbLexemeText(SourceLexeme *lexeme);
int qdbLexemeToken(SourceLexeme *lexeme);
SourceLexeme *qdbLexemeNext(SourceLexeme *lexeme);
SourceLexeme *qdbLexemePrevious(SourceLexeme *lexeme);
// 1 when the lexeme names the entity of that simple name through a reference of that kind.
int qdbLexer_matchName(SourceLexeme *lexeme, const char *name, int32_t referenceKind);
// The file entity's own file-entity: entity 0 of the file's own record; null when it has none.
QdbFEntity *qdbLexer_ownFEntity(QdbEntity *file);
// 1 for a Fortran file format that was set and is Fixed (0), Free (1) or Auto (2); any other lexes as nothing.
int qdbLexer_fortranFormatKnown(int format, int wasSet);

// Lexer layer. Order: lexerNew, ranges, filter, limit, run (or first query), queries, lexerDelete.
// Null for a language outside 1..8; the tab width is kept within 1..LEXER_TAB_WIDTH_MAX.
SourceLexer *lexerNew(const char *path, unsigned language, int tabWidth, int fixedForm, int truncateColumn,
                      int keepInactive);
void lexerInactivePush(SourceLexer *lexer, int firstLine, int lastLine);
void lexerSetFilter(SourceLexer *lexer, LexerFilter filter);
void lexerSetLineLimit(SourceLexer *lexer, int limit);
void lexerRun(SourceLexer *lexer);  // loads the file and lexes it, once
// lexerRun over a text in memory in place of the file (line ends LF, as the file loader leaves them).
void lexerRunText(SourceLexer *lexer, const char *text);
SourceLexeme *lexerFirst(SourceLexer *lexer);  // the queries run the lexer first when needed
int lexerLines(SourceLexer *lexer);
SourceLexeme *lexerLexeme(SourceLexer *lexer, int line, int column);
int lexerLexemes(SourceLexer *lexer, int firstLine, int lastLine, SourceLexeme ***array);
// The next lexeme at *cursor, *line, *column (all advanced); null at the end or when last does not fit.
SourceLexeme *lexerNextLexeme(SourceLexer *lexer, const char **cursor, int *line, int *column,
                              SourceLexeme *last);
int lexerLineInactive(SourceLexer *lexer, int line);
void lexemeSetEntity(SourceLexeme *lexeme, QdbEntity *entity, QdbReference *reference);
// The writer's marks (its lexer holds these in place of entity and reference).
void lexemeSetMark(SourceLexeme *lexeme, QdbWEntity *entity, int32_t referenceKind);
inline QdbWEntity *lexemeMarkEntity(const SourceLexeme *lexeme) { return lexeme ? lexeme->markEntity : nullptr; }
inline int32_t lexemeMarkKind(const SourceLexeme *lexeme) {
  return lexeme && lexeme->markEntity ? lexeme->markKind : 0;
}
void lexerDelete(SourceLexer *lexer);  // frees it, or marks the deletion pending while held
// The writer's filter: drops Literal and String lexemes and those whose text begins with ",". A lexer run
// with it is the comment association's, which never asks for keywords: C and Java names all lex as identifiers.
int lexerWriterFilter(SourceLexeme *lexeme);
