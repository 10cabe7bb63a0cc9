// Token codes of the C/C++ front end (one numbering for the preprocessor, the
// lexer, the token stream and the parser), the class text of each code and
// the keyword tables that turn identifiers into keywords.
#pragma once

enum {
  TOK_EOF = 0, TOK_AND_AND = 2, TOK_ASM = 6, TOK_BOOL = 11, TOK_CASE = 15, TOK_CHAR_LITERAL = 18, TOK_CLASS = 19,
  TOK_COLON = 20, TOK_SCOPE = 21, TOK_COMMA = 22, TOK_COMMENT = 23, TOK_DO = 29, TOK_DOT = 30, TOK_ARROW = 4,
  TOK_FLOAT_LITERAL = 45, TOK_FOR = 46, TOK_IDENTIFIER = 53, TOK_IF = 54, TOK_INTEGER_LITERAL = 57, TOK_LBRACE = 58,
  TOK_LPAREN = 65, TOK_LBRACKET = 66, TOK_OPERATOR = 74, TOK_OR_OR = 9, TOK_QUESTION = 83, TOK_RBRACE = 84,
  TOK_RPAREN = 88, TOK_RBRACKET = 89, TOK_SEMICOLON = 90, TOK_STATIC = 98, TOK_STRING_LITERAL = 100,
  TOK_SWITCH = 102, TOK_TILDE = 106, TOK_NO_TOKEN = 113, TOK_WHILE = 120, TOK_ASM_FUNCTION = 121,
  TOK_LOCATION = 122, TOK_CASM_FUNCTION = 123, TOK_IGNORED = 124, TOK_INTERRUPT = 125, TOK_EXTENSION_TYPE = 126,
  TOK_TYPEOF = 127, TOK_STAR = 96, TOK_ASSIGN = 37,
  TOK_CODE_COUNT = 129,  // codes 0 to 128
};

struct LexKeyword {
  const char *word;
  int code;
};

extern const char *const lexClassTexts[TOK_CODE_COUNT];  // "" for a code without a text
const char *sCodeText(int code);                          // the class text; "" out of range
extern const LexKeyword lexKeywordsC[];                 // always
extern const int lexKeywordsCCount;
extern const LexKeyword lexKeywordsCpp[];               // C++ files only
extern const int lexKeywordsCppCount;

// The six codes whose tokens keep their own text: literals, identifiers, extension types.
inline bool lexCodeHasText(int code) {
  return code == TOK_CHAR_LITERAL || code == TOK_FLOAT_LITERAL || code == TOK_IDENTIFIER ||
         code == TOK_INTEGER_LITERAL || code == TOK_STRING_LITERAL || code == TOK_EXTENSION_TYPE;
}
