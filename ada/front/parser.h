// The Ada parser: the LALR(1) automaton of the Ada grammar (grammar.y) over the
// scanner's tokens, with yacc's recovery from syntax errors. One parser per
// process; its shared state between actions is in parse_state.h.
#pragma once

enum {
  ADA_FIRST_TEXT_TOKEN = 283,  // numeric_literal: the tokens that carry an owned text ...
  ADA_LAST_TEXT_TOKEN = 314,   // ... up to XOR_
};

// Parses the current input to its end: 0 accepted, 1 abandoned (no recovery possible, or the
// stack overflowed). Syntax errors are reported through lexError.
int yyparse();
// The lookahead token's code, read from the scanner when none is held; for an action that
// must look ahead before its production is reduced.
int yaccLookahead();
