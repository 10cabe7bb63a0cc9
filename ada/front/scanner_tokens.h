// The Ada scanner's token table: every token the scanner returns, with its
// code, the name the parser's grammar and the trace lines use, its reserved
// word (if it is one), what it writes into the semantic value and the context
// it leaves the scanner in. Codes: 0 the end, the character code of the seven
// single-character tokens, 257 to 349 the others.
#pragma once

enum AdaValueForm {
  ADA_VALUE_NONE = 0,      // the value is left as it was
  ADA_VALUE_TEXT = 1,      // an owned copy of the text, line and column
  ADA_VALUE_POSITION = 2,  // line and column
};

// What an apostrophe means next: before the first token of a process neither an attribute nor a
// character literal; after a name an attribute or a qualified expression; else a character literal.
enum AdaContext { ADA_CONTEXT_START = 0, ADA_CONTEXT_NAME = 1, ADA_CONTEXT_OPERAND = 2 };

struct AdaToken {
  int code;
  const char *name;
  const char *word;  // the reserved word in lower case, or null
  int form;          // AdaValueForm
  int context;       // AdaContext after the token
  bool ada95;        // a reserved word only in Ada 95 (an identifier in Ada 83)
};

enum {
  ADA_TOKEN_COUNT = 100,
  ADA_TOK_TICK = 39,
  ADA_TOK_NUMERIC = 283,
  ADA_TOK_IDENTIFIER = 284,
  ADA_TOK_STRING = 285,
  ADA_TOK_CHARACTER = 286,
  ADA_TOK_TICK_IDENT = 345,
};

extern const AdaToken kAdaTokens[ADA_TOKEN_COUNT];  // by code
const AdaToken *adaTokenOf(int code);               // null for a code not in the table
// The reserved word of the text (any letter case), or null; Ada 95 words only when ada95.
const AdaToken *adaReservedWord(const char *text, unsigned length, bool ada95);
