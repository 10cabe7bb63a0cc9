// The Fortran classifier's state, kept in each lexer (qdb/lex/lexeme.h) and set up by the classifier
// (qdb/lex/fortran_lexer.h).
#pragma once

struct FortranLexState {
  int fixedForm;       // 1 fixed form, 0 free form
  int truncateColumn;  // fixed form: text from this column on is comment; 0 none
  int stringState;     // continued string: free form 0..3, fixed form 0 or 3
  int stringQuote;     // quote character of the continued string
  int directive;       // inside a "#" line
  int split;           // the next word is the second part of a compound keyword
  int statement;       // free form: 4 start, 3 inside, 2 after a line-ending "&", 0 continued line, 1 after a statement end
  int line;            // fixed form: 1 the line has content, 0 statement ended, 2 otherwise
  int hollerith;       // fixed form: Hollerith characters owed by the next line
  int continuation;    // fixed form: the current line is a continuation line
  int context;         // fixed form: what the keyword reader expects
  int savedContext;    // fixed form: the context at the end of the previous line
  int depth;           // fixed form: parenthesis depth
};
