// The lexer and lexeme functions. A lexer handle is registered when
// ent_lexer makes it; a lexeme is registered, owned by its lexer, each time
// it is handed to a script, so a handle is read only after the registry
// confirmed it and no address is read that was never handed out. When a
// lexer is really deleted (at lexer_destroy without holds, or at the last
// lexeme_destroy after it) its lexemes' handles are forgotten. A lexer holds
// entities and references of the open database: at a close and at an
// update's end every lexer a script holds is freed, whatever holds remain.
#include "qperl/api_lexer.h"

#include <climits>
#include <iterator>
#include <unordered_set>

#include "qdb/index/db.h"
#include "qdb/index/lexer.h"
#include "qdb/store/status.h"
#include "qperl/api_frame.h"
#include "qperl/handles.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

namespace {

// Lexers whose handle a script destroyed while lexemes held them: deleted at their last release.
std::unordered_set<SourceLexer *> &pending() {
  static std::unordered_set<SourceLexer *> lexers;
  return lexers;
}

void forget(SourceLexer *lexer) {
  scriptHandleDropOwner(lexer);
  pending().erase(lexer);
}

void databaseEvent(int event) {
  if (event == QDB_EVENT_CLOSE || event == QDB_EVENT_UPDATE_END) apiLexersDropAll();
}

QdbLexer *lexerArgument(pTHX_ SV *value, const char *fullName) {
  void *handle = INT2PTR(void *, SvIV(value));
  if (!scriptHandleIs(handle, SCRIPT_HANDLE_LEXER)) Perl_croak(aTHX_ "%s: invalid lexer handle", fullName);
  return static_cast<QdbLexer *>(handle);
}

SourceLexeme *lexemeArgument(pTHX_ SV *value, const char *fullName) {
  void *handle = INT2PTR(void *, SvIV(value));
  if (!scriptHandleIs(handle, SCRIPT_HANDLE_LEXEME)) Perl_croak(aTHX_ "%s: invalid lexeme handle", fullName);
  return static_cast<SourceLexeme *>(handle);
}

void pushLexeme(pTHX_ SourceLexeme *lexeme) {
  scriptHandleAddOwned(lexeme, SCRIPT_HANDLE_LEXEME, lexeme->lexer);
  apiPushInt(aTHX_ (long long)PTR2IV(lexeme));
}

// A lexeme, or undef for none and for the end-of-file lexeme.
void pushLexemeOrUndef(pTHX_ SourceLexeme *lexeme) {
  if (!lexeme || qdbLexemeToken(lexeme) == LEXER_EOF) return apiPushUndef(aTHX);
  pushLexeme(aTHX_ lexeme);
}

// An answer about one lexeme: (lexeme); the function pushes it.
void lexemeAnswer(pTHX_ CV *cv, const char *fullName, void (*push)(pTHX_ SourceLexeme *)) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  SourceLexeme *lexeme = lexemeArgument(aTHX_ ST(0), fullName);
  apiResults(aTHX_ ax);
  push(aTHX_ lexeme);
}

const char *const kTokens[] = {"EOF",        "Comment",  "Continuation", "EndOfStatement", "Identifier",
                               "Keyword",    "Label",    "Literal",      "Newline",        "Operator",
                               "Preprocessor", "Punctuation", "String",   "Whitespace"};

}  // namespace

void apiLexersDropAll() {
  scriptHandleDropAll(SCRIPT_HANDLE_LEXER, [](const void *handle) {
    auto *lexer = static_cast<QdbLexer *>(const_cast<void *>(handle));
    if (lexer->copies == 0 && lexer->lexer) {  // the script's own: deleted now, holds or not
      forget(lexer->lexer);
      lexer->lexer->holds = 0;
    }
    qdbLexerDelete(lexer);
  });
  for (SourceLexer *lexer : pending()) {
    scriptHandleDropOwner(lexer);
    lexer->holds = 0;
    lexerDelete(lexer);
  }
  pending().clear();
  scriptHandleDropAll(SCRIPT_HANDLE_LEXEME, [](const void *) {});
}

void xs_ent_lexer(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *file = apiEntity(aTHX_ ST(0));
  const int lookup = items > 1 ? int(apiInt(aTHX_ ST(1))) : 1;
  const int inactive = items > 2 ? int(apiInt(aTHX_ ST(2))) : 1;
  ScriptYield(aTHX);
  apiResults(aTHX_ ax);
  static bool listening = false;
  if (!listening) {
    listening = true;
    qdbListenerAdd(databaseEvent);
  }
  QdbLexer *lexer = nullptr;
  const int status = file ? qdbLexerNew(file, lookup, &lexer, 8, inactive) : QDB_LEXER_FILE_UNREADABLE;
  if (lexer && !lexer->lexer) {  // a file of a language without a lexer
    qdbLexerDelete(lexer);
    lexer = nullptr;
  }
  if (lexer) scriptHandleAdd(lexer, SCRIPT_HANDLE_LEXER);
  apiPushInt(aTHX_ (long long)PTR2IV(lexer));
  apiPushText(aTHX_ status == QDB_LEXER_FILE_MODIFIED ? "FileModified" : status == QDB_LEXER_FILE_UNREADABLE ? "FileUnreadable" : "0");
}

void xs_lexeme_columnbegin(pTHX_ CV *cv) {
  lexemeAnswer(aTHX_ cv, "Qorvex::Api::lexeme_columnbegin",
               [](pTHX_ SourceLexeme *x) { apiPushInt(aTHX_ qdbLexemeColumnBegin(x)); });
}

void xs_lexeme_columnend(pTHX_ CV *cv) {
  lexemeAnswer(aTHX_ cv, "Qorvex::Api::lexeme_columnend",
               [](pTHX_ SourceLexeme *x) { apiPushInt(aTHX_ qdbLexemeColumnEnd(x)); });
}

// Releases one hold; the release that ends a pending deletion deletes the lexer and its lexemes' handles.
void xs_lexeme_destroy(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  void *handle = INT2PTR(void *, SvIV(ST(0)));
  apiResults(aTHX_ ax);
  if (!scriptHandleIs(handle, SCRIPT_HANDLE_LEXEME)) return;
  auto *lexeme = static_cast<SourceLexeme *>(handle);
  SourceLexer *lexer = lexeme->lexer;
  const bool last = lexer->holds == -1;
  qdbLexerUnlock(lexeme);
  if (last) forget(lexer);
}

void xs_lexeme_entity(pTHX_ CV *cv) {
  lexemeAnswer(aTHX_ cv, "Qorvex::Api::lexeme_entity", [](pTHX_ SourceLexeme *x) {
    if (QdbEntity *entity = qdbLexemeEntity(x)) apiPushEntity(aTHX_ entity);
    else apiPushUndef(aTHX);
  });
}

void xs_lexeme_inactive(pTHX_ CV *cv) {
  lexemeAnswer(aTHX_ cv, "Qorvex::Api::lexeme_inactive",
               [](pTHX_ SourceLexeme *x) { apiPushInt(aTHX_ qdbLexemeInactive(x)); });
}

void xs_lexeme_linebegin(pTHX_ CV *cv) {
  lexemeAnswer(aTHX_ cv, "Qorvex::Api::lexeme_linebegin",
               [](pTHX_ SourceLexeme *x) { apiPushInt(aTHX_ qdbLexemeLineBegin(x)); });
}

void xs_lexeme_lineend(pTHX_ CV *cv) {
  lexemeAnswer(aTHX_ cv, "Qorvex::Api::lexeme_lineend",
               [](pTHX_ SourceLexeme *x) { apiPushInt(aTHX_ qdbLexemeLineEnd(x)); });
}

void xs_lexeme_new(pTHX_ CV *cv) {
  lexemeAnswer(aTHX_ cv, "Qorvex::Api::lexeme_new", [](pTHX_ SourceLexeme *x) { qdbLexerLock(x); });
}

void xs_lexeme_next(pTHX_ CV *cv) {
  lexemeAnswer(aTHX_ cv, "Qorvex::Api::lexeme_next",
               [](pTHX_ SourceLexeme *x) { pushLexemeOrUndef(aTHX_ qdbLexemeNext(x)); });
}

void xs_lexeme_previous(pTHX_ CV *cv) {
  lexemeAnswer(aTHX_ cv, "Qorvex::Api::lexeme_previous",
               [](pTHX_ SourceLexeme *x) { pushLexemeOrUndef(aTHX_ qdbLexemePrevious(x)); });
}

// A new copy of the reference found at the lexeme, which the script frees with ref_destroy.
void xs_lexeme_ref(pTHX_ CV *cv) {
  lexemeAnswer(aTHX_ cv, "Qorvex::Api::lexeme_ref", [](pTHX_ SourceLexeme *x) {
    if (QdbReference *reference = qdbLexemeReference(x)) apiPushReference(aTHX_ reference);
    else apiPushUndef(aTHX);
  });
}

void xs_lexeme_text(pTHX_ CV *cv) {
  lexemeAnswer(aTHX_ cv, "Qorvex::Api::lexeme_text",
               [](pTHX_ SourceLexeme *x) { apiPushText(aTHX_ qdbLexemeText(x)); });
}

void xs_lexeme_token(pTHX_ CV *cv) {
  lexemeAnswer(aTHX_ cv, "Qorvex::Api::lexeme_token", [](pTHX_ SourceLexeme *x) {
    const int token = qdbLexemeToken(x);
    apiPushText(aTHX_ token >= 0 && token < int(std::size(kTokens)) ? kTokens[token] : nullptr);
  });
}

// The script's handle goes; the lexer goes with it unless lexemes hold it, and then at their last release.
void xs_lexer_destroy(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  void *handle = INT2PTR(void *, SvIV(ST(0)));
  apiResults(aTHX_ ax);
  if (!scriptHandleIs(handle, SCRIPT_HANDLE_LEXER)) return;
  auto *lexer = static_cast<QdbLexer *>(handle);
  scriptHandleRemove(lexer);
  SourceLexer *source = lexer->copies == 0 ? lexer->lexer : nullptr;  // another holder keeps a copy alive
  const bool held = source && source->holds != 0;
  qdbLexerDelete(lexer);
  if (!source) return;
  if (held) pending().insert(source);
  else forget(source);
}

void xs_lexer_first(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbLexer *lexer = lexerArgument(aTHX_ ST(0), "Qorvex::Api::lexer_first");
  apiResults(aTHX_ ax);
  SourceLexeme *first = qdbLexerFirst(lexer);
  if (first) pushLexeme(aTHX_ first);
  else apiPushInt(aTHX_ 0);
}

void xs_lexer_lexeme(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbLexer *lexer = lexerArgument(aTHX_ ST(0), "Qorvex::Api::lexer_lexeme");
  const long long line = apiInt(aTHX_ ST(1)), column = apiInt(aTHX_ ST(2));
  apiResults(aTHX_ ax);
  SourceLexeme *lexeme = line > 0 && line <= INT_MAX && column >= 0 && column <= INT_MAX
                             ? qdbLexerLexeme(lexer, int(line), int(column))
                             : nullptr;
  if (lexeme) pushLexeme(aTHX_ lexeme);
  else apiPushUndef(aTHX);
}

void xs_lexer_lexemes(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  if (items == 2) Perl_croak(aTHX_ "Usage: Qorvex::Api::lexer_lexemes(lexer [,start,end])");
  QdbLexer *lexer = lexerArgument(aTHX_ ST(0), "Qorvex::Api::lexer_lexemes");
  long long first = 1, last = qdbLexerLines(lexer);
  if (items == 3) {
    first = apiInt(aTHX_ ST(1));
    last = apiInt(aTHX_ ST(2));
  }
  apiResults(aTHX_ ax);
  if (first < 1) first = 1;
  if (last > INT_MAX) last = INT_MAX;
  if (first > last) return;
  SourceLexeme **lexemes = nullptr;
  const int count = qdbLexerLexemes(lexer, int(first), int(last), &lexemes);
  for (int i = 0; lexemes && i < count; i++) pushLexeme(aTHX_ lexemes[i]);
}

void xs_lexer_lines(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbLexer *lexer = lexerArgument(aTHX_ ST(0), "Qorvex::Api::lexer_lines");
  apiResults(aTHX_ ax);
  apiPushInt(aTHX_ qdbLexerLines(lexer));
}
