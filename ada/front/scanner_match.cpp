// The Ada scanner's rules as a hand-written longest-match matcher. Where two
// rules could match, the order of the tests below gives the longer text, or
// the rule listed first for texts of one length: reserved words before
// identifiers, comments before '-', two-character delimiters before one.
#include "ada/front/scanner_match.h"

#include <cstring>
#include <initializer_list>

#include "ada/front/scanner_tokens.h"

namespace {

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isIdentStart(unsigned char c) { return isAsciiLetter(c) || c == '_' || c >= 0xC0; }
bool isIdentChar(unsigned char c) { return isIdentStart(c) || isDigit(c); }
bool isHex(unsigned char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

const char *skipBlanks(const char *p, const char *end) {
  while (p < end && isBlank(*p)) p++;
  return p;
}

// Behind a run of digits and underscores of the kind, or null when there is none.
template <class Digit>
const char *run(const char *p, const char *end, Digit digit) {
  const char *q = p;
  while (q < end && (digit(static_cast<unsigned char>(*q)) || *q == '_')) q++;
  return q > p ? q : nullptr;
}

const char *exponent(const char *p, const char *end) {
  if (p >= end || (*p != 'E' && *p != 'e')) return p;
  const char *q = p + 1;
  if (q < end && (*q == '+' || *q == '-')) q++;
  const char *r = run(q, end, isDigit);
  return r ? r : p;
}

// Decimal and based literals ('#' or ':' around the digits): the longest of the three forms.
size_t numberLength(const char *p, const char *end) {
  const char *digits = run(p, end, isDigit);
  const char *decimal = digits;
  if (decimal < end && *decimal == '.')
    if (const char *f = run(decimal + 1, end, isDigit)) decimal = f;
  decimal = exponent(decimal, end);
  const char *best = decimal;
  for (char mark : {'#', ':'}) {
    if (digits >= end || *digits != mark) continue;
    const char *q = run(digits + 1, end, isHex);
    if (!q) continue;
    if (q < end && *q == '.')
      if (const char *f = run(q + 1, end, isHex)) q = f;
    if (q >= end || *q != mark) continue;
    q = exponent(q + 1, end);
    if (q > best) best = q;
  }
  return size_t(best - p);
}

// A literal between delimiters (a doubled delimiter stands inside); 0 when it is not closed on
// its line or meets a stop byte.
size_t quotedLength(const char *p, const char *end, char mark, const char *stops) {
  for (const char *q = p + 1; q < end && *q != '\n'; q++) {
    if (*q == mark) {
      if (q + 1 < end && q[1] == mark) {
        q++;
        continue;
      }
      return size_t(q + 1 - p);
    }
    if (*q && std::strchr(stops, *q)) return 0;
  }
  return 0;
}

// After an apostrophe in the name context: a letter after any blanks, line ends and comments.
bool letterFollows(const char *p, const char *end) {
  while (p < end) {
    if (isBlank(*p) || *p == '\n') {
      p++;
    } else if (*p == '\r' && p + 1 < end && p[1] == '\n') {
      p += 2;
    } else if (*p == '-' && p + 1 < end && p[1] == '-') {
      while (p < end && *p != '\n') p++;
    } else {
      return isAsciiLetter(static_cast<unsigned char>(*p));
    }
  }
  return false;
}

AdaMatch token(int code, size_t length) { return {ADA_RULE_TOKEN, code, length}; }
AdaMatch skip(size_t length) { return {ADA_RULE_SKIP, 0, length}; }

// Blanks, "--" and the comment up to a line feed (taken) or a form feed or the end (not taken).
bool comment(const char *p, const char *end, bool atLineStart, AdaMatch *m) {
  const char *q = skipBlanks(p, end);
  if (q + 1 >= end || q[0] != '-' || q[1] != '-') return false;
  q += 2;
  while (q < end && *q != '\n' && *q != '\f') q++;
  if (q < end && *q == '\n')
    *m = {atLineStart ? ADA_RULE_LINE_COMMENT : ADA_RULE_TRAILING_COMMENT, 0, size_t(q + 1 - p)};
  else
    *m = {atLineStart ? ADA_RULE_LINE_COMMENT_OPEN : ADA_RULE_TRAILING_COMMENT_OPEN, 0, size_t(q - p)};
  return true;
}

}  // namespace

AdaMatch adaMatch(const char *p, const char *end, int context, bool atLineStart, bool ada95) {
  if (p >= end) return {ADA_RULE_END, 0, 0};
  const unsigned char c = static_cast<unsigned char>(*p);
  if (atLineStart && (c == 0x01 || c == '#')) {
    const void *lf = std::memchr(p, '\n', size_t(end - p));
    return skip(lf ? size_t(static_cast<const char *>(lf) - p) : size_t(end - p));
  }
  AdaMatch m;
  if (comment(p, end, atLineStart, &m)) return m;
  const char *q = skipBlanks(p, end);
  if (atLineStart) {
    if (q < end && *q == '\n') return {ADA_RULE_BLANK_LINE, 0, size_t(q + 1 - p)};
    if (q + 1 < end && q[0] == '\r' && q[1] == '\n') return {ADA_RULE_BLANK_LINE, 0, size_t(q + 2 - p)};
  }
  if (q > p) return skip(size_t(q - p));
  if (c == '\n') return {ADA_RULE_LINE_END, 0, 1};

  if (isIdentStart(c)) {
    q = p + 1;
    while (q < end && isIdentChar(static_cast<unsigned char>(*q))) q++;
    const size_t n = size_t(q - p);
    const AdaToken *word = adaReservedWord(p, unsigned(n), ada95);
    return token(word ? word->code : ADA_TOK_IDENTIFIER, n);
  }
  if (isDigit(c)) return token(ADA_TOK_NUMERIC, numberLength(p, end));

  const char d = p + 1 < end ? p[1] : 0;
  switch (c) {
    case '=': return d == '>' ? token(317, 2) : token(297, 1);
    case '.': return d == '.' ? token(346, 2) : token('.', 1);
    case '*': return d == '*' ? token(298, 2) : token(301, 1);
    case ':': return d == '=' ? token(347, 2) : token(':', 1);
    case '/': return d == '=' ? token(303, 2) : token(294, 1);
    case '>':
      if (d == '=') return token(308, 2);
      return d == '>' ? token(349, 2) : token(307, 1);
    case '<':
      if (d == '=') return token(310, 2);
      if (d == '<') return token(348, 2);
      return d == '>' ? token(319, 2) : token(309, 1);
    case '&': return token(293, 1);
    case '(': return token('(', 1);
    case ')': return token(')', 1);
    case '+': return token(306, 1);
    case ',': return token(',', 1);
    case '-': return token(300, 1);
    case ';': return token(344, 1);
    case '|':
    case '!': return token('|', 1);
    case '\'': {
      if (d == ';' && p + 2 < end && p[2] == '\'') return token(ADA_TOK_CHARACTER, 3);
      if (context == ADA_CONTEXT_NAME) return token(letterFollows(p + 1, end) ? ADA_TOK_TICK_IDENT : ADA_TOK_TICK, 1);
      if (context == ADA_CONTEXT_OPERAND && d != '\n' && p + 2 < end && p[2] == '\'')
        return token(ADA_TOK_CHARACTER, 3);
      return skip(1);
    }
    case '"':
      if (const size_t n = quotedLength(p, end, '"', "")) return token(ADA_TOK_STRING, n);
      return skip(1);
    case '%':
      if (const size_t n = quotedLength(p, end, '%', "\"")) return token(ADA_TOK_STRING, n);
      return skip(1);
    case '[':
      for (const char *word : {"[statement]", "[declaration]"}) {
        const size_t n = std::strlen(word);
        if (size_t(end - p) >= n && std::memcmp(p, word, n) == 0) return skip(n);
      }
      return skip(1);
    default: return skip(1);
  }
}
