// The token table, one row per token as the scanner's grammar knows it.
#include "ada/front/scanner_tokens.h"

#include <strings.h>

#include <cstring>

// Columns: token code, trace name, reserved word (null for punctuation and literals), what the
// scanner stores in yylval, how a following apostrophe is read, and whether the word is reserved
// only in Ada 95 mode. Row order matters: adaTokenOf computes the index from the code, so the
// seven single-character tokens must stay first and codes 257 to 349 must follow without gaps. The
// context decides cases such as X'First, where the identifier sets ADA_CONTEXT_NAME and the
// apostrophe becomes a tick, against ('a'), where the parenthesis sets ADA_CONTEXT_OPERAND and a
// character literal is read.
const AdaToken kAdaTokens[ADA_TOKEN_COUNT] = {
    {39, "'", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {40, "(", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {41, ")", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_NAME, false},
    {44, ",", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {46, ".", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {58, ":", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {124, "|", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {257, "ARRAY_", "array", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {258, "AT_", "at", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {259, "BODY_", "body", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {260, "CONSTANT_", "constant", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {261, "ENTRY_", "entry", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {262, "EXCEPTION_", "exception", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {263, "FUNCTION_", "function", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {264, "IN_", "in", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {265, "LIMITED_", "limited", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {266, "NEW_", "new", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {267, "OF_", "of", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {268, "OUT_", "out", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {269, "PACKAGE_", "package", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {270, "PRAGMA_", "pragma", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {271, "PRIVATE_", "private", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {272, "PROCEDURE_", "procedure", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {273, "PROTECTED_", "protected", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, true},
    {274, "RECORD_", "record", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {275, "RENAMES_", "renames", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {276, "REVERSE_", "reverse", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {277, "SEPARATE_", "separate", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {278, "SUBTYPE_", "subtype", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {279, "TASK_", "task", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {280, "TYPE_", "type", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {281, "USE_", "use", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {282, "WITH_", "with", ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {283, "numeric_literal", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {284, "identifier", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_NAME, false},
    {285, "string_literal", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {286, "character_literal", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {287, "ABS_", "abs", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {288, "ABSTRACT_", "abstract", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, true},
    {289, "ACCESS_", "access", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {290, "ALL_", "all", ADA_VALUE_TEXT, ADA_CONTEXT_NAME, false},
    {291, "ALIASED_", "aliased", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, true},
    {292, "AND_", "and", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {293, "CAT_", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {294, "DEVIDE_", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {295, "DELTA_", "delta", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {296, "DIGITS_", "digits", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {297, "EQL_", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {298, "EXP_", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {299, "MOD_", "mod", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {300, "MINUS_", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {301, "MULT_", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {302, "NOT__", "not", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {303, "NOTEQL_", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {304, "NULL_", "null", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {305, "OR_", "or", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {306, "PLUS_", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {307, "GT_", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {308, "GTEQL_", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {309, "LT_", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {310, "LTEQ_", nullptr, ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {311, "RANGE_", "range", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {312, "REM_", "rem", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {313, "TAGGED_", "tagged", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, true},
    {314, "XOR_", "xor", ADA_VALUE_TEXT, ADA_CONTEXT_OPERAND, false},
    {315, "ABORT", "abort", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {316, "ACCEPT_", "accept", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {317, "ARROW_", nullptr, ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {318, "BEGIN_", "begin", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {319, "BOX_", nullptr, ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {320, "CASE_", "case", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {321, "DECLARE_", "declare", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {322, "DELAY_", "delay", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {323, "DO_", "do", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {324, "END_", "end", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {325, "ELSIF_", "elsif", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {326, "ELSE_", "else", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {327, "EXIT_", "exit", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {328, "FOR_", "for", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {329, "GOTO_", "goto", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {330, "GENERIC_", "generic", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {331, "IF_", "if", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {332, "IS_", "is", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {333, "LOOP_", "loop", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {334, "OTHERS_", "others", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {335, "RAISE_", "raise", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {336, "REQUEUE_", "requeue", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, true},
    {337, "RETURN_", "return", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {338, "SELECT_", "select", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {339, "TERMINATE_", "terminate", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {340, "THEN_", "then", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {341, "UNTIL_", "until", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {342, "WHEN_", "when", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {343, "WHILE_", "while", ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {344, "semicolon", nullptr, ADA_VALUE_POSITION, ADA_CONTEXT_OPERAND, false},
    {345, "tick_ident", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {346, "DBLDOT", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {347, "ASSIGN_", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {348, "L_LBL_", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
    {349, "R_LBL_", nullptr, ADA_VALUE_NONE, ADA_CONTEXT_OPERAND, false},
};

// Finds the row of a token code, or null when the table has none. The scanner's tokenStep uses the
// result without a null test, so a code that adaMatch returns for a token must have a row here.
const AdaToken *adaTokenOf(int code) {
  // Codes below 257 are the characters themselves, such as 124 for '|'. They are too scattered to
  // index by, hence the search.
  if (code < 257) {
    // Seven is the number of single-character rows at the head of the table; adding one means
    // changing this bound and the offset in the return below.
    for (int i = 0; i < 7; i++)
      if (kAdaTokens[i].code == code) return &kAdaTokens[i];
    return nullptr;
  }
  // Code 257 lands on row 7 and 284, the identifier, on row 34. A new token at the end of the
  // table needs the limit 349 raised, otherwise it is reported as unknown.
  return code <= 349 ? &kAdaTokens[code - 257 + 7] : nullptr;
}

namespace {

// The reserved words by their first letter, each list ending with a null.
struct WordIndex {
  // Twelve places per letter, zeroed so that the places left over end the list. The longest list
  // is that of 'a' with ten words; a letter may hold eleven at most, because the lookup stops only
  // at a null.
  const AdaToken *byLetter[26][12] = {};
  WordIndex() {
    // The next free place for each letter, needed only while the index is built.
    int used[26] = {};
    // Rows without a word are left out. The first letter is used directly as an index, so the
    // words in the table must be written in lower case. Within a letter the table order is kept.
    for (const AdaToken &t : kAdaTokens)
      if (t.word) byLetter[t.word[0] - 'a'][used[t.word[0] - 'a']++] = &t;
  }
};

}  // namespace

// Returns the row of the reserved word spelled by the text, in either case, or null when it is an
// ordinary name. adaMatch turns null into an identifier token. The text points into the source and
// has no terminator after the word, so the length has to be respected throughout.
const AdaToken *adaReservedWord(const char *text, unsigned length, bool ada95) {
  // Rejects by length before any table access, which also covers an empty text, whose first byte
  // must not be read. A longer reserved word would need the upper bound raised.
  if (length < 2 || length > 9) return nullptr;  // "at" .. "terminate"
  // Setting bit 0x20 folds 'A' (0x41) to 'a' (0x61), so "Begin" and "begin" both give 1.
  // Characters below 'a' after folding wrap to a huge unsigned value, so the single comparison
  // that follows covers both ends: '_' becomes 0x7F and gives 30, which is refused, as are the
  // bytes from 0xC0 up that may start an identifier.
  const unsigned first = unsigned(text[0] | 0x20) - 'a';
  if (first >= 26) return nullptr;
  // Built once, on the first call that gets this far, and shared by later calls.
  static const WordIndex index;
  // Equal length is required before the comparison, since strncasecmp over the text's length alone
  // would let "els" match "else". A word flagged for Ada 95 ends the search with null in Ada 83
  // mode, so "tagged" is then scanned as a name.
  for (const AdaToken *const *t = index.byLetter[first]; *t; t++)
    if (std::strlen((*t)->word) == length && strncasecmp((*t)->word, text, length) == 0)
      return ((*t)->ada95 && !ada95) ? nullptr : *t;
  return nullptr;
}
