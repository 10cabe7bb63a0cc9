// The lexer and lexeme functions of Qorvex::Api (lexer_*, lexeme_*) and
// ent_lexer: a script walks the lexemes of a file entity's source text.
#pragma once

struct interpreter;  // Perl's PerlInterpreter
struct cv;           // Perl's CV

void xs_ent_lexer(interpreter *perl, cv *function);
void xs_lexeme_columnbegin(interpreter *perl, cv *function);
void xs_lexeme_columnend(interpreter *perl, cv *function);
void xs_lexeme_destroy(interpreter *perl, cv *function);
void xs_lexeme_entity(interpreter *perl, cv *function);
void xs_lexeme_inactive(interpreter *perl, cv *function);
void xs_lexeme_linebegin(interpreter *perl, cv *function);
void xs_lexeme_lineend(interpreter *perl, cv *function);
void xs_lexeme_new(interpreter *perl, cv *function);
void xs_lexeme_next(interpreter *perl, cv *function);
void xs_lexeme_previous(interpreter *perl, cv *function);
void xs_lexeme_ref(interpreter *perl, cv *function);
void xs_lexeme_text(interpreter *perl, cv *function);
void xs_lexeme_token(interpreter *perl, cv *function);
void xs_lexer_destroy(interpreter *perl, cv *function);
void xs_lexer_first(interpreter *perl, cv *function);
void xs_lexer_lexeme(interpreter *perl, cv *function);
void xs_lexer_lexemes(interpreter *perl, cv *function);
void xs_lexer_lines(interpreter *perl, cv *function);

// Frees every lexer a script holds, whatever holds remain, and forgets its lexer and lexeme handles.
void apiLexersDropAll();
