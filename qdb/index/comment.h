// Comment association: while a file is written with association on, the
// writer lexes it, marks the lexeme of every declaration with its entity and,
// at the file's end, collects the comments before and after each mark into
// the file's comment table (qdb/index/comment_table.h), which the record stores.
// The queries read an entity's comments back from the records of the files
// it is declared or defined in, raw or cleaned into one text. Positions:
// QDB_COMMENT_AFTER (1) and QDB_COMMENT_BEFORE (2); styles 0, 3 and 4 mean after.
#pragma once
#include <cstdint>

#include "qdb/index/comment_table.h"

struct QdbEntity;
struct QdbKindList;
struct QdbLexer;
struct QdbWFile;
struct QdbWEntity;

// Writer side: the lexer of a file begun with association on (a handle whose lexer may be null).
QdbLexer *qdb_cWLexerNew(const char *absolutePath, int languageCode);
void qdb_cWLexerDelete(QdbLexer *lexer);  // null allowed
// Notes a reference whose lexeme is marked at the file's end (after the file's inactive ranges reach the
// lexer) when the language's attach test takes it.
void qdb_cWMark(QdbWFile *file, QdbWEntity *origin, QdbWEntity *other, int32_t kind, int32_t line, int32_t column);
// At the file's end: the file's table (entity count + 1 slots), filled by its language's association.
void qdb_cWAssociate(QdbWFile *file);

// Attach tests: 1 when a reference of that kind from an entity of one kind to one of the other marks a declaration.
int qdb_cAttachAda(int32_t referenceKind, int32_t entityKind, int32_t otherKind);
int qdb_cAttachC(int32_t referenceKind, int32_t entityKind, int32_t otherKind);
int qdb_cAttachJava(int32_t referenceKind, int32_t entityKind, int32_t otherKind);
// Fill the file's table from the marked lexemes of its lexer.
void qdb_cAssociateAda(QdbWFile *file);
void qdb_cAssociateC(QdbWFile *file);
void qdb_cAssociateJava(QdbWFile *file);

// Queries. Results live until the next call of the same operation.
// The entity's entries in the file's own record, of the listed kinds (null: all), in stored order.
void qdb_cRLookup(QdbEntity *file, QdbEntity *entity, QdbKindList *kinds, QdbCommentEntry ***entries,
                  int32_t *count);
// The comment texts of the entity at the style's position; the kind list given is consumed.
void qdbCommentRaw(QdbEntity *entity, int style, QdbKindList *kinds, char ***texts, int32_t *count);
// The texts cleaned into one (Ada, C/C++, Java), or null; the format is not used; the kind list is consumed.
const char *qdbComment(QdbEntity *entity, int style, int format, QdbKindList *kinds);
QdbKindList *qdb_cKinds(int32_t entityKind);  // a new reference to the language's default list, or null

// Cleaning of joined comment texts; new texts (memFree), null for no texts.
char *qdb_cTextC(const char *const *texts, int32_t count);
char *qdb_cTextJava(const char *const *texts, int32_t count);
char *qdb_cTextAda(const char *const *texts, int32_t count);
