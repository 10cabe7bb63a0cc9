// The Ada scanner's matcher: which rule matches at a place of the text and
// how long its text is, by the longest match with the rules' priority. It has
// no side effects (no positions, line counts, comments or traces), so that
// every reader of Ada tokens reads them by the same rules.
#pragma once

#include <cstddef>

enum AdaRule {
  ADA_RULE_END = 0,                // the end of the text
  ADA_RULE_TOKEN,                  // a token (code)
  ADA_RULE_SKIP,                   // skipped: blanks, a '#' or 0x01 line, a stray byte, "[statement]"
  ADA_RULE_LINE_COMMENT,           // blanks, "--" and the comment at line start, with its line feed
  ADA_RULE_LINE_COMMENT_OPEN,      // the same ended by a form feed or the end of the text
  ADA_RULE_TRAILING_COMMENT,       // a comment after code, with its line feed
  ADA_RULE_TRAILING_COMMENT_OPEN,  // the same ended by a form feed or the end of the text
  ADA_RULE_BLANK_LINE,             // blanks and a line feed (or CR LF) at line start
  ADA_RULE_LINE_END,               // a line feed after code
};

struct AdaMatch {
  int rule;       // AdaRule
  int code;       // the token's code (ADA_RULE_TOKEN)
  size_t length;  // the bytes consumed
};

// The match at p (text up to end). context: AdaContext; atLineStart: the last matched text ended
// with a line feed (or nothing was matched in the file yet).
AdaMatch adaMatch(const char *p, const char *end, int context, bool atLineStart, bool ada95);
