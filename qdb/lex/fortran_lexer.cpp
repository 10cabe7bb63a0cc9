// Fortran token classifiers. Free form reads words whole and tracks only
// where a statement stands; fixed form, where blanks mean nothing, reads runs
// of letters, digits and blanks and decides keywords by what the statement
// expects next (the context). Both split compound keywords (ENDDO, GOTO) into
// two Keyword lexemes. Positions, lists and the joining of continued
// identifiers are the source lexer's (qdb/lexer.cpp).
#include "qdb/lex/fortran_lexer.h"

#include <climits>
#include <cstring>
#include <string>

#include "qdb/lex/lexeme.h"
#include "qdb/lex/token_classes.h"

namespace {

// Used for wordLimit when there is no truncate column. It is finite, so word runs and
// two-character operators do stop there, while Fixed::limit uses INT_MAX.
constexpr int kNoTruncate = 100000;

// What a fixed-form statement expects next; the third value of a keyword row sets it, and -1 there
// leaves the choice to fixedWord. In "IF (A) THEN" the context goes from kStart to kIfCondition at
// IF, to kExpectThen at the closing parenthesis and to kInside at THEN.
enum Context {
  kAfterAssign = 0,
  kAfterCase = 1,
  kAfterDo = 2,
  kFunctionArgs = 3,
  kExpectResult = 4,
  kIfCondition = 5,
  kExpectThen = 6,
  kIntentInList = 7,
  kIntentAtStart = 8,
  kAfterImplicit = 9,
  kAfterPrefix = 10,
  kInside = 11,
  kConstructName = 12,
  kStart = 13,
  kAfterType = 14,
  kAttributes = 15,
  kAfterUse = 16,
  kExpectOnly = 17,
};

// Row flags, shortened to keep the tables narrow. S sets the state's split, so the next word is
// looked up in kSecondKeywords. T and P matter to the fixed form alone: they lead to kAfterType
// and kAfterPrefix.
constexpr int S = FORTRAN_KEYWORD_SPLIT;
constexpr int T = FORTRAN_KEYWORD_TYPE;
constexpr int P = FORTRAN_KEYWORD_PREFIX;

// Free form: compared whole, without letter case; a compound gives its first `letters`.
const FortranKeyword kFreeKeywords[] = {
    {"do", 0, -1, 0}, {"go", 0, -1, 0}, {"if", 0, -1, 0}, {"in", 0, -1, 0}, {"to", 0, -1, 0},
    {"end", 0, -1, 0}, {"use", 0, -1, 0}, {"out", 0, -1, 0}, {"for", 0, -1, 0}, {"map", 0, -1, 0},
    {"bit", 0, -1, 0},
    {"call", 0, -1, 0}, {"case", 0, -1, 0}, {"data", 0, -1, 0}, {"else", 0, -1, 0}, {"exit", 0, -1, 0},
    {"file", 0, -1, 0}, {"none", 0, -1, 0}, {"null", 0, -1, 0}, {"only", 0, -1, 0}, {"open", 0, -1, 0},
    {"pure", 0, -1, 0}, {"read", 0, -1, 0}, {"real", 0, -1, 0}, {"save", 0, -1, 0}, {"stop", 0, -1, 0},
    {"then", 0, -1, 0}, {"type", 0, -1, 0}, {"byte", 0, -1, 0}, {"find", 0, -1, 0}, {"loop", 0, -1, 0},
    {"name", 0, -1, 0}, {"page", 0, -1, 0}, {"goto", 2, -1, S},
    {"block", 0, -1, 0}, {"close", 0, -1, 0}, {"cycle", 0, -1, 0}, {"entry", 0, -1, 0}, {"pause", 0, -1, 0},
    {"print", 0, -1, 0}, {"where", 0, -1, 0}, {"while", 0, -1, 0}, {"write", 0, -1, 0}, {"until", 0, -1, 0},
    {"union", 0, -1, 0}, {"enddo", 3, -1, S}, {"endif", 3, -1, S}, {"inout", 2, -1, S},
    {"assign", 0, -1, 0}, {"common", 0, -1, 0}, {"double", 0, -1, 0}, {"forall", 0, -1, 0},
    {"format", 0, -1, 0}, {"intent", 0, -1, 0}, {"module", 0, -1, 0}, {"public", 0, -1, 0},
    {"return", 0, -1, 0}, {"result", 0, -1, 0}, {"rewind", 0, -1, 0}, {"select", 0, -1, 0},
    {"target", 0, -1, 0}, {"static", 0, -1, 0}, {"accept", 0, -1, 0}, {"decode", 0, -1, 0},
    {"define", 0, -1, 0}, {"delete", 0, -1, 0}, {"encode", 0, -1, 0}, {"record", 0, -1, 0},
    {"unlock", 0, -1, 0}, {"winapp", 0, -1, 0}, {"system", 0, -1, 0}, {"elseif", 4, -1, S},
    {"endfor", 3, -1, S}, {"exitdo", 4, -1, S}, {"exitif", 4, -1, S}, {"endmap", 3, -1, S},
    {"complex", 0, -1, 0}, {"default", 0, -1, 0}, {"include", 0, -1, 0}, {"inquire", 0, -1, 0},
    {"integer", 0, -1, 0}, {"logical", 0, -1, 0}, {"nullify", 0, -1, 0}, {"pointer", 0, -1, 0},
    {"program", 0, -1, 0}, {"private", 0, -1, 0}, {"options", 0, -1, 0}, {"rewrite", 0, -1, 0},
    {"stdcall", 0, -1, 0}, {"endfile", 3, -1, S}, {"endtype", 3, -1, S}, {"endloop", 3, -1, S},
    {"exitfor", 4, -1, S},
    {"allocate", 0, -1, 0}, {"contains", 0, -1, 0}, {"continue", 0, -1, 0}, {"external", 0, -1, 0},
    {"function", 0, -1, 0}, {"implicit", 0, -1, 0}, {"namelist", 0, -1, 0}, {"operator", 0, -1, 0},
    {"optional", 0, -1, 0}, {"sequence", 0, -1, 0}, {"volatile", 0, -1, 0}, {"internal", 0, -1, 0},
    {"endblock", 3, -1, S}, {"endwhere", 3, -1, S}, {"datapool", 4, -1, S}, {"endwhile", 3, -1, S},
    {"exitdoif", 4, -1, S}, {"exitifif", 4, -1, S}, {"exitloop", 4, -1, S}, {"endunion", 3, -1, S},
    {"backspace", 0, -1, 0}, {"character", 0, -1, 0}, {"dimension", 0, -1, 0}, {"elemental", 0, -1, 0},
    {"elsewhere", 0, -1, 0}, {"interface", 0, -1, 0}, {"intrinsic", 0, -1, 0}, {"parameter", 0, -1, 0},
    {"precision", 0, -1, 0}, {"procedure", 0, -1, 0}, {"recursive", 0, -1, 0}, {"automatic", 0, -1, 0},
    {"cexternal", 0, -1, 0}, {"structure", 0, -1, 0}, {"blockdata", 5, -1, S}, {"endmodule", 3, -1, S},
    {"endselect", 3, -1, S}, {"exitforif", 4, -1, S}, {"exitwhile", 4, -1, S},
    {"assignment", 0, -1, 0}, {"deallocate", 0, -1, 0}, {"subroutine", 0, -1, 0}, {"c_external", 0, -1, 0},
    {"endprogram", 3, -1, S}, {"selectcase", 6, -1, S}, {"exitloopif", 4, -1, S}, {"definefile", 6, -1, S},
    {"allocatable", 0, -1, 0}, {"equivalence", 0, -1, 0}, {"endfunction", 3, -1, S},
    {"exitwhileif", 4, -1, S}, {"endinternal", 3, -1, S},
    {"endblockdata", 3, -1, S}, {"endinterface", 3, -1, S}, {"endstructure", 3, -1, S},
    {"endsubroutine", 3, -1, S},
    {"doubleprecision", 6, -1, S},
};

// Second parts (both forms), longest first for the fixed form's prefix match.
const FortranKeyword kSecondKeywords[] = {
    {"subroutine", 0, -1, 0}, {"interface", 0, -1, 0}, {"precision", 0, -1, 0}, {"blockdata", 5, -1, S},
    {"function", 0, -1, 0}, {"program", 0, -1, 0}, {"whileif", 5, -1, S}, {"module", 0, -1, 0},
    {"select", 0, -1, 0}, {"loopif", 4, -1, S}, {"where", 0, -1, 0}, {"union", 0, -1, 0},
    {"forif", 3, -1, S}, {"case", 0, -1, 0}, {"data", 0, -1, 0}, {"file", 0, -1, 0},
    {"loop", 0, -1, 0}, {"type", 0, -1, 0}, {"doif", 2, -1, S}, {"ifif", 2, -1, S},
    {"out", 0, -1, 0}, {"for", 0, -1, 0}, {"map", 0, -1, 0}, {"do", 0, -1, 0},
    {"if", 0, -1, 0}, {"to", 0, -1, 0},
};

// Fixed form at a statement start: prefixes of the blank-free text, longest first, first match wins.
const FortranKeyword kStartKeywords[] = {
    {"doubleprecision", 6, -1, S | T}, {"moduleprocedure", 6, kStart, 0},
    {"endsubroutine", 3, -1, S},
    {"endblockdata", 3, -1, S}, {"endinterface", 3, -1, S}, {"endstructure", 3, -1, S},
    {"allocatable", 0, -1, 0}, {"endfunction", 3, -1, S}, {"equivalence", 0, -1, 0},
    {"exitwhileif", 4, -1, S}, {"endinternal", 3, -1, S},
    {"assignment", 0, -1, 0}, {"deallocate", 0, -1, 0}, {"subroutine", 0, kInside, 0},
    {"endprogram", 3, -1, S}, {"selectcase", 6, -1, S}, {"exitloopif", 4, -1, S},
    {"definefile", 6, -1, S}, {"c_external", 0, -1, 0},
    {"backspace", 0, -1, 0}, {"blockdata", 5, -1, S}, {"character", 0, -1, T}, {"dimension", 0, -1, 0},
    {"elemental", 0, -1, P}, {"elsewhere", 0, -1, 0}, {"endmodule", 3, -1, S}, {"endselect", 3, -1, S},
    {"interface", 0, kStart, 0}, {"intrinsic", 0, -1, 0}, {"parameter", 0, -1, 0}, {"precision", 0, -1, 0},
    {"procedure", 0, -1, 0}, {"recursive", 0, -1, P}, {"automatic", 0, -1, 0}, {"cexternal", 0, -1, 0},
    {"exitforif", 4, -1, S}, {"exitwhile", 4, -1, S}, {"structure", 0, -1, 0},
    {"allocate", 0, -1, 0}, {"contains", 0, -1, 0}, {"continue", 0, -1, 0}, {"endblock", 3, -1, S},
    {"endwhere", 3, -1, S}, {"external", 0, -1, 0}, {"function", 0, kFunctionArgs, 0},
    {"implicit", 0, kAfterImplicit, 0}, {"namelist", 0, -1, 0}, {"operator", 0, -1, 0},
    {"optional", 0, -1, 0}, {"sequence", 0, -1, 0}, {"datapool", 4, -1, S}, {"endwhile", 3, -1, S},
    {"exitdoif", 4, -1, S}, {"exitifif", 4, -1, S}, {"exitloop", 4, -1, S}, {"volatile", 0, -1, 0},
    {"endunion", 3, -1, S}, {"internal", 0, -1, 0},
    {"complex", 0, -1, T}, {"default", 0, -1, 0}, {"endfile", 3, -1, S}, {"endtype", 3, -1, S},
    {"include", 0, -1, 0}, {"inquire", 0, -1, 0}, {"integer", 0, -1, T}, {"logical", 0, -1, T},
    {"nullify", 0, -1, 0}, {"pointer", 0, -1, 0}, {"program", 0, -1, 0}, {"private", 0, -1, 0},
    {"endloop", 3, -1, S}, {"exitfor", 4, -1, S}, {"options", 0, -1, 0}, {"rewrite", 0, -1, 0},
    {"stdcall", 0, -1, 0},
    {"assign", 0, kAfterAssign, 0}, {"common", 0, -1, 0}, {"double", 0, -1, T}, {"forall", 0, -1, 0},
    {"format", 0, -1, 0}, {"intent", 0, kIntentAtStart, 0}, {"module", 0, -1, 0}, {"public", 0, -1, 0},
    {"return", 0, -1, 0}, {"rewind", 0, -1, 0}, {"select", 0, -1, 0}, {"target", 0, -1, 0},
    {"endfor", 3, -1, S}, {"static", 0, -1, 0}, {"exitdo", 4, -1, S}, {"exitif", 4, -1, S},
    {"accept", 0, -1, 0}, {"decode", 0, -1, 0}, {"define", 0, -1, 0}, {"delete", 0, -1, 0},
    {"encode", 0, -1, 0}, {"endmap", 3, -1, S}, {"record", 0, -1, 0}, {"unlock", 0, -1, 0},
    {"winapp", 0, -1, 0}, {"system", 0, -1, 0}, {"elseif", 4, kIfCondition, S},
    {"block", 0, -1, 0}, {"close", 0, -1, 0}, {"cycle", 0, -1, 0}, {"enddo", 3, -1, S},
    {"endif", 3, -1, S}, {"entry", 0, kFunctionArgs, 0}, {"pause", 0, -1, 0}, {"print", 0, -1, 0},
    {"where", 0, -1, 0}, {"while", 0, -1, 0}, {"write", 0, -1, 0}, {"until", 0, -1, 0},
    {"union", 0, -1, 0},
    {"call", 0, -1, 0}, {"case", 0, kAfterCase, 0}, {"data", 0, -1, 0}, {"else", 0, -1, 0},
    {"exit", 0, -1, 0}, {"goto", 2, -1, S}, {"none", 0, -1, 0}, {"open", 0, -1, 0},
    {"pure", 0, -1, P}, {"read", 0, -1, 0}, {"real", 0, -1, T}, {"save", 0, -1, 0},
    {"stop", 0, -1, 0}, {"type", 0, -1, T}, {"byte", 0, -1, 0}, {"find", 0, -1, 0},
    {"loop", 0, -1, 0}, {"name", 0, -1, 0}, {"page", 0, -1, 0},
    {"end", 0, -1, 0}, {"use", 0, kAfterUse, 0}, {"for", 0, -1, 0}, {"map", 0, -1, 0}, {"bit", 0, -1, 0},
    {"do", 0, kAfterDo, 0}, {"if", 0, kIfCondition, 0},
};

// Fixed form, attributes after the comma of a type declaration.
const FortranKeyword kAttributeKeywords[] = {
    {"allocatable", 0, -1, 0}, {"dimension", 0, -1, 0}, {"intrinsic", 0, -1, 0},
    {"parameter", 0, -1, 0},   {"external", 0, -1, 0},  {"optional", 0, -1, 0},
    {"pointer", 0, -1, 0},     {"private", 0, -1, 0},   {"intent", 0, kIntentInList, 0},
    {"public", 0, -1, 0},      {"target", 0, -1, 0},    {"save", 0, -1, 0},
};

// The words the fixed-form keyword reader expects in one context.
const FortranKeyword kThen[] = {{"then", 0, kInside, 0}};
// The -1 is enough here and in kResult: fixedWord moves kExpectOnly and kExpectResult on to
// kInside after one word, whether it matched or not.
const FortranKeyword kOnly[] = {{"only", 0, -1, 0}};
const FortranKeyword kResult[] = {{"result", 0, -1, 0}};
const FortranKeyword kDefault[] = {{"default", 0, -1, 0}};
const FortranKeyword kWhile[] = {{"while", 0, -1, 0}};
// "inout" has to stand before "in", because findPrefix takes the first row that fits. It yields
// IN, and the split then reads OUT from kSecondKeywords.
const FortranKeyword kIntent[] = {{"inout", 2, -1, S}, {"out", 0, -1, 0}, {"in", 0, -1, 0}};
// In "ASSIGN 10 TO X" the number leaves kAfterAssign alone, so the run "tox" still matches "to"
// and X remains as the name.
const FortranKeyword kTo[] = {{"to", 0, kInside, 0}};
// Lets "REAL FUNCTION F" reach kFunctionArgs although the statement start has already been used up
// by the type.
const FortranKeyword kAfterTypeWords[] = {
    {"elemental", 0, -1, P}, {"recursive", 0, -1, P}, {"function", 0, kFunctionArgs, 0}, {"pure", 0, -1, P}};

// Takes the array by reference, so a table's row count follows its contents and no sentinel row is
// needed.
template <size_t N>
constexpr int countOf(const FortranKeyword (&)[N]) {
  return int(N);
}

// Which words the keyword reader expects in which context.
struct Expected {
  // A context may appear in one row of kExpected at most: fixedWord does not stop at the first
  // match, and a later row would overwrite the result of an earlier one.
  int context;
  const FortranKeyword *rows;
  int count;
};
const Expected kExpected[] = {
    {kExpectThen, kThen, countOf(kThen)},          {kExpectOnly, kOnly, countOf(kOnly)},
    {kExpectResult, kResult, countOf(kResult)},    {kAfterCase, kDefault, countOf(kDefault)},
    {kAfterDo, kWhile, countOf(kWhile)},           {kIntentAtStart, kIntent, countOf(kIntent)},
    {kIntentInList, kIntent, countOf(kIntent)},    {kAfterAssign, kTo, countOf(kTo)},
    {kAfterType, kAfterTypeWords, countOf(kAfterTypeWords)},
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Changes ASCII capitals only, whatever the locale. The keyword tables are in lower case, so text
// must pass through here before it is compared.
char lowerOf(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether text[0..length) equals the lower-case word, without letter case.
bool sameWord(const char *text, size_t length, const char *word) {
  // The length test rules out prefixes, so "dot" does not match "do". Only the text is folded,
  // hence the word must already be in lower case.
  if (std::strlen(word) != length) return false;
  for (size_t i = 0; i < length; i++)
    if (lowerOf(text[i]) != word[i]) return false;
  return true;
}

const FortranKeyword *findWhole(const FortranKeyword *rows, int count, const char *text, size_t length) {
  for (int i = 0; i < count; i++)
    if (sameWord(text, length, rows[i].word)) return &rows[i];
  return nullptr;
}

// The first row whose word begins the lower-case candidate.
const FortranKeyword *findPrefix(const FortranKeyword *rows, int count, const std::string &candidate) {
  // Table order decides between words that share a beginning: "doubleprecision" must come before
  // "double", or the shorter one would always win. A candidate shorter than the word does not
  // match, nor does an empty one.
  for (int i = 0; i < count; i++)
    if (candidate.compare(0, std::strlen(rows[i].word), rows[i].word) == 0) return &rows[i];
  return nullptr;
}

// Zero letters stands for the whole word: "enddo" with 3 gives END, while "do" with 0 gives both
// its letters.
int lettersOf(const FortranKeyword *row) { return row->letters ? row->letters : int(std::strlen(row->word)); }

int nextColumn(int column, char c, int tabWidth) { return lexerColumnAfter(column, c, tabWidth); }

// Only blanks up to the LF or the end of the text.
bool blanksToLineEnd(const char *p) {
  while (lexerIsBlank(*p)) p++;
  // The end of the text counts as a line end, so a last line without an LF is treated alike.
  return *p == '\n' || *p == '\0';
}

// "." then letters then "." (free form: no letters also do).
size_t dotOperatorLength(const char *p, bool needLetter) {
  // Returns the length with both dots, or 0 for no operator: ".eq." gives 4. Two dots in a row
  // give 2, or 0 when a letter is needed.
  if (*p != '.') return 0;
  size_t n = 1;
  while (isLetter(p[n])) n++;
  if (p[n] != '.' || (needLetter && n == 1)) return 0;
  return n + 1;
}

// Exponent after the digits of a number: a letter e or d, an optional sign,
// digits; all before the limit when there is one.
const char *exponent(const char *p, const char *limit) {
  // A null limit means that only the text itself ends the number. The first character is read
  // before any limit test, so a caller with a limit must check it first, as fixedNumber does.
  auto inside = [limit](const char *q) { return !limit || q < limit; };
  char e = lowerOf(*p);
  if (e != 'e' && e != 'd') return p;
  const char *q = p + 1;
  if (inside(q) && (*q == '+' || *q == '-')) q++;
  // Without a digit the letter is not an exponent. Returning p leaves the letter and the sign for
  // the next lexeme, so "2E+X" gives up only the 2.
  if (!inside(q) || !isDigit(*q)) return p;
  while (inside(q) && isDigit(*q)) q++;
  return q;
}

// ---- Preprocessor lines ---------------------------------------------------

int directive(FortranLexState &s, const char **cursor) {
  // A result of 0 means that nothing was taken and the cursor has not moved; the caller then
  // applies the ordinary rules of its form to the same character.
  const char *p = *cursor;
  if (*p == '#') {
    s.directive = 1;
    *cursor = p + 1;
    return LEXER_PREPROCESSOR;
  }
  // Only the flag is cleared. The LF itself is left to the caller, which has its own statement
  // bookkeeping to do at a line end.
  if (*p == '\n') {
    s.directive = 0;
    return 0;
  }
  if (p[0] == '/' && p[1] == '/') {
    p += 2;
    while (*p && *p != '\n') p++;
    *cursor = p;
    return LEXER_COMMENT;
  }
  // A block comment may run over several lines. The flag stays set across them, so the text after
  // the closing mark is still read as part of the directive. Without a closing mark the comment
  // reaches the end of the text.
  if (p[0] == '/' && p[1] == '*') {
    p += 2;
    while (*p && !(p[0] == '*' && p[1] == '/')) p++;
    *cursor = *p ? p + 2 : p;
    return LEXER_COMMENT;
  }
  // Words that are not directive words fall through to 0, so names and values on the line are
  // classified like other source text.
  if (lexerIsIdentStart(*p)) {
    const char *q = p;
    while (lexerIsIdentPart(*q)) q++;
    if (lexerIsDirectiveWord(p, int(q - p))) {
      *cursor = q;
      return LEXER_PREPROCESSOR;
    }
  }
  return 0;
}

// ---- Free form ------------------------------------------------------------

// The rest of a string after its opening quote (or where a continued one goes on).
void freeString(FortranLexState &s, const char **cursor, char quote) {
  const char *p = *cursor;
  for (;;) {
    if (*p == '\0') break;
    if (*p == '\n') {
      p++;
      break;
    }
    if (*p == quote) {
      // A doubled quote stands for one quote character inside the string, so 'it''s' is a single
      // String lexeme.
      if (p[1] == quote) {
        p += 2;
        continue;
      }
      p++;
      break;
    }
    // An "&" with other text after it is an ordinary character of the string. A line-ending one is
    // not taken here: state 1 makes the next freeRead return it as a Continuation lexeme.
    if (*p == '&' && blanksToLineEnd(p + 1)) {
      // The states run 1 at the "&", 2 once it has been read, and 3 when the next line's text is
      // reached. The quote character has to be kept, because the continued part has no opening
      // quote of its own.
      s.stringState = 1;
      s.stringQuote = quote;
      *cursor = p;
      return;
    }
    p++;
  }
  // Closed, or ended by the line or the text: nothing goes on at the next line.
  s.stringState = 0;
  s.stringQuote = 0;
  *cursor = p;
}

int freeWord(FortranLexState &s, const char **cursor) {
  const char *p = *cursor;
  const char *q = p;
  while (lexerIsIdentPart(*q)) q++;
  const size_t length = size_t(q - p);
  const FortranKeyword *row;
  // The previous word was the first part of a compound and the cursor stands directly on its
  // second part. Clearing the flag before the lookup limits it to this one word, unless the row
  // found sets it again.
  if (s.split) {
    s.split = 0;
    row = findWhole(kSecondKeywords, countOf(kSecondKeywords), p, length);
  } else {
    row = findWhole(kFreeKeywords, countOf(kFreeKeywords), p, length);
  }
  if (!row) {
    *cursor = q;
    return LEXER_IDENTIFIER;
  }
  // Only the first part is taken. "exitwhileif" comes out as three keywords: "exit" here, then
  // "while" from the row "whileif", which splits again, then "if".
  if (row->flags & FORTRAN_KEYWORD_SPLIT) {
    s.split = 1;
    q = p + row->letters;
  }
  *cursor = q;
  return LEXER_KEYWORD;
}

const char *freeNumber(const char *p) {
  const bool leadingDot = *p == '.';
  // Passes the first character, which the caller has checked to be a digit or a dot with a digit
  // after it.
  p++;
  while (isDigit(*p)) p++;
  // A dot that opens a dotted operator does not belong to the number: "1.eq.2" gives the literal 1
  // and then the operator, whereas "1.5" is taken whole.
  if (!leadingDot && *p == '.' && !dotOperatorLength(p, false)) {
    p++;
    while (isDigit(*p)) p++;
  }
  return exponent(p, nullptr);
}

int freeOperator(FortranLexState &s, const char **cursor) {
  const char *p = *cursor;
  if (size_t n = dotOperatorLength(p, false)) {
    *cursor = p + n;
    return LEXER_OPERATOR;
  }
  if (*p == '&') {
    // Only an "&" followed by blanks and then an LF or a comment continues the statement.
    // Elsewhere it is still a Continuation lexeme, but the statement state does not change.
    const char *q = p + 1;
    while (*q == ' ' || *q == '\t') q++;
    if (*q == '\n' || *q == '!') s.statement = 2;
    *cursor = p + 1;
    return LEXER_CONTINUATION;
  }
  // At the last character of the text the second one is the terminator, so the string is one
  // character long and matches none of the pairs.
  const char two[3] = {p[0], p[1], '\0'};
  if (!std::strcmp(two, "=>") || !std::strcmp(two, "::")) {
    *cursor = p + 2;
    return LEXER_PUNCTUATION;
  }
  // Pairs are tried before single characters; otherwise "==" would come out as two operators.
  for (const char *op : {"**", "==", "//", "/=", "<=", ">="})
    if (!std::strcmp(two, op)) {
      *cursor = p + 2;
      return LEXER_OPERATOR;
    }
  *cursor = p + 1;
  // strchr would also find the terminating zero, so this relies on freeRead having returned
  // LEXER_EOF for an empty rest.
  return std::strchr("%*+-/<=>", *p) ? LEXER_OPERATOR : LEXER_PUNCTUATION;
}

int freeRead(FortranLexState &s, const char **cursor) {
  const char *p = *cursor;
  const char c = *p;
  if (c == '\0') return LEXER_EOF;
  // Comes before the LF handling so that a line end clears the directive flag and is then read as
  // a normal Newline.
  if (s.directive)
    if (int token = directive(s, cursor)) return token;
  // This "&" was already found to end its line by freeString, so statement can be set to 2 without
  // looking ahead again.
  if (s.stringState == 1 && c == '&') {
    s.stringState = 2;
    s.statement = 2;
    return freeOperator(s, cursor);
  }
  if (c == '\n') {
    // After "x = 1" the LF is seen twice: the first call goes from 3 to 1 and returns the empty
    // end of statement, the second goes from 1 to 4 and takes the LF. State 2 goes to 0 instead,
    // so a continued statement is not ended. States 4 and 0 stay as they are on blank and comment
    // lines.
    switch (s.statement) {
      case 3:
        s.statement = 1;
        return LEXER_END_OF_STATEMENT;  // empty: the LF stays for the Newline
      case 1:
        s.statement = 4;
        break;
      case 2:
        s.statement = 0;
        break;
    }
    *cursor = p + 1;
    return LEXER_NEWLINE;
  }
  // Has to precede the blank test: after a leading "&" the blanks belong to the string.
  if (s.stringState == 3) {
    freeString(s, cursor, char(s.stringQuote));
    return LEXER_STRING;
  }
  if (lexerIsBlank(c)) {
    while (lexerIsBlank(*p)) p++;
    *cursor = p;
    return LEXER_WHITESPACE;
  }
  if (c == '!') {
    while (*p && *p != '\n') p++;
    *cursor = p;
    return LEXER_COMMENT;
  }
  // Placed after the blank and comment tests, so indentation and whole comment lines before the
  // continued text are skipped. If there is no leading "&", the string goes on at the first other
  // character.
  if (s.stringState == 2) {
    s.stringState = 3;
    s.statement = 3;
    if (c == '&') {
      *cursor = p + 1;
      return LEXER_CONTINUATION;
    }
    freeString(s, cursor, char(s.stringQuote));
    return LEXER_STRING;
  }
  if (lexerIsIdentStart(c)) {
    s.statement = 3;
    return freeWord(s, cursor);
  }
  if (c == '\'' || c == '"') {
    s.statement = 3;
    *cursor = p + 1;
    freeString(s, cursor, c);
    return LEXER_STRING;
  }
  // The digit after the dot is what tells ".5" from a dotted operator such as ".eq.".
  if (isDigit(c) || (c == '.' && isDigit(p[1]))) {
    *cursor = freeNumber(p);
    // Must be read before statement becomes 3. A number is a label only at a statement start; on a
    // continued line the state is 0, so there a leading number is a literal.
    const int token = s.statement == 4 ? LEXER_LABEL : LEXER_LITERAL;
    s.statement = 3;
    return token;
  }
  // Set before freeOperator is called, since that replaces it with 2 for a line-ending "&". The
  // other order would end the statement at that line.
  s.statement = 3;
  if (c == '#') return directive(s, cursor);
  return freeOperator(s, cursor);
}

// ---- Fixed form -----------------------------------------------------------

struct Fixed {
  // Refers to the state in the lexer, so changes outlast this struct, which is built afresh for
  // each lexeme.
  FortranLexState &s;
  int tabWidth;
  int limit;      // the truncate column, or INT_MAX when there is none
  int wordLimit;  // the same for the keyword reader and the operators, 100000 when there is none

  // The end of the characters from p (at column) that stay before the truncate column and the line end.
  const char *lineEnd(const char *p, int column) const {
    while (*p && *p != '\n' && column < limit) column = nextColumn(column, *p++, tabWidth);
    // The result is the first character at or past the truncate column, the LF or the terminator.
    // Tabs are counted by width, so this can be fewer characters on than the column difference
    // suggests.
    return p;
  }
};

// Meaningful in column 0 only; both callers apply it to the first character of a line. The "!" is
// tested separately because it starts a comment elsewhere too.
bool isCommentMarker(char c) { return c == '*' || c == 'C' || c == 'c' || c == 'D' || c == 'd'; }

// After an LF: whether the next line that holds code continues the statement.
// A continuation line has five leading spaces or tabs and then a mark; "0"
// marks none, and a "!" there starts a comment.
bool nextCodeLineContinues(const Fixed &f, const char *p) {
  while (*p) {
    // For a last line without an LF, next becomes the terminator, which ends the loop.
    const char *next = std::strchr(p, '\n');
    next = next ? next + 1 : p + std::strlen(p);
    if (isCommentMarker(*p)) {
      p = next;
      continue;
    }
    // The five places are counted in characters, so a tab counts as one. For five blanks and "1"
    // the mark is "1" and the statement goes on; with "0" in that place it does not.
    int lead = 0;
    while (lead < 5 && (p[lead] == ' ' || p[lead] == '\t')) lead++;
    const char mark = lead == 5 ? p[5] : '\0';
    // The mark is tested for zero first, because strchr would also find the terminator of the set.
    if (mark && !std::strchr(" \t\n0!", mark)) return true;
    // A line that is blank, blank up to the truncate column, or only a "!" comment decides nothing
    // and the search moves on. Any other text starts a new statement.
    int column = 0;
    const char *q = p;
    while (*q && *q != '\n' && column < f.limit && lexerIsBlank(*q)) column = nextColumn(column, *q++, f.tabWidth);
    if (*q && *q != '\n' && column < f.limit && *q != '!') return false;
    p = next;
  }
  return false;
}

// Takes owed Hollerith characters, over line ends, up to the truncate column
// of whatever line they reach; what the column cuts off stays owed.
const char *hollerithTake(Fixed &f, const char *p, int column, int owed) {
  // With three characters left before the truncate column, "5HHELLO" takes HEL and leaves 2 owed,
  // which fixedRead collects on a continuation line. An LF passed on the way counts as one of the
  // characters.
  while (owed > 0 && *p && column < f.limit) {
    column = nextColumn(column, *p++, f.tabWidth);
    owed--;
  }
  // At the end of the text the debt is dropped, since no line can follow to pay it.
  f.s.hollerith = *p ? owed : 0;
  return p;
}

// The rest of a quoted string; cut by the column, the LF or the end, it goes on at the next line.
const char *fixedString(Fixed &f, const char *p, int column, char quote) {
  for (;;) {
    // The LF is not taken, so fixedRead still sees it and can decide whether the statement goes
    // on.
    if (!*p || *p == '\n' || column >= f.limit) {
      f.s.stringState = 3;
      f.s.stringQuote = quote;
      return p;
    }
    if (*p == quote) {
      // A doubled quote counts only if its second half lies before the truncate column. A quote in
      // the last usable column therefore closes the string, even if another follows in the cut-off
      // part.
      const int after = nextColumn(column, *p, f.tabWidth);
      if (p[1] == quote && after < f.limit) {
        p += 2;
        column = nextColumn(after, quote, f.tabWidth);
        continue;
      }
      f.s.stringState = 0;
      f.s.stringQuote = 0;
      return p + 1;
    }
    column = nextColumn(column, *p++, f.tabWidth);
  }
}

// A Keyword lexeme takes the keyword's letters and the blanks between them.
const char *takeLetters(const char *p, int letters) {
  // The text must hold that many letters. Callers ensure this by matching the row against the same
  // run first. For "G O TO" with 2 letters the lexeme is "G O", and the split then reads TO.
  while (letters > 0) {
    if (!lexerIsBlank(*p)) letters--;
    p++;
  }
  return p;
}

// DO, digits, a name (a loop head "DO10I="); or FOR and a name.
bool isLoopHead(const std::string &candidate) {
  // Keeps the "=" of a loop from being taken for an assignment: "DO 10 I = 1, 5" has the candidate
  // "do10i", where digits and then a name follow "do", so DO is still looked up as a keyword.
  size_t i;
  if (candidate.size() >= 3 && candidate.compare(0, 2, "do") == 0) {
    i = 2;
    if (!isDigit(candidate[i])) return false;
    while (i < candidate.size() && isDigit(candidate[i])) i++;
  } else if (candidate.size() >= 4 && candidate.compare(0, 3, "for") == 0) {
    i = 3;
  } else {
    return false;
  }
  // After the label there must be a name, so "do10" alone is not a loop head. Everything from
  // there on must be identifier characters.
  if (i >= candidate.size() || !lexerIsIdentStart(candidate[i])) return false;
  for (; i < candidate.size(); i++)
    if (!lexerIsIdentPart(candidate[i])) return false;
  return true;
}

// The run of letters, digits, "_", "$" and blanks from p up to the truncate column, and its blank-free lower form.
const char *wordRun(const Fixed &f, const char *p, int column, std::string *candidate) {
  // Blanks do not end the run, as they mean nothing in fixed form: "X Y = 1" gives the candidate
  // "xy". The returned end lies past trailing blanks as well, so fixedWord finds the "=" there,
  // and an Identifier lexeme includes those blanks.
  while (*p && column < f.wordLimit && (lexerIsIdentPart(*p) || *p == ' ' || *p == '\t')) {
    if (*p != ' ' && *p != '\t') candidate->push_back(lowerOf(*p));
    column = nextColumn(column, *p++, f.tabWidth);
  }
  return p;
}

int fixedSecondPart(Fixed &f, const char **cursor, int column) {
  // The context stays as the first part left it: ELSEIF has already set kIfCondition, so the
  // parenthesis after its IF is counted.
  f.s.split = 0;
  std::string candidate;
  const char *end = wordRun(f, *cursor, column, &candidate);
  // A prefix match is needed because a name may follow without a visible gap: in "END SUBROUTINE
  // FOO" the run is "subroutinefoo", and FOO stays for the next read.
  const FortranKeyword *row = findPrefix(kSecondKeywords, countOf(kSecondKeywords), candidate);
  if (!row) {
    *cursor = end;
    return LEXER_IDENTIFIER;
  }
  if (row->flags & FORTRAN_KEYWORD_SPLIT) f.s.split = 1;
  *cursor = takeLetters(*cursor, lettersOf(row));
  return LEXER_KEYWORD;
}

// Looks for a keyword first among the words the context expects, then among the statement starts,
// then among the attributes. It then moves the context on and takes either the keyword's letters
// or the whole run as an identifier.
int fixedWord(Fixed &f, const char **cursor, int column) {
  FortranLexState &s = f.s;
  std::string candidate;
  const char *end = wordRun(f, *cursor, column, &candidate);
  // A run directly followed by "=" is a variable being set, even if it begins like a keyword:
  // "REAL1 = 2" must not yield REAL. The words from kExpected are tried regardless of this.
  const bool assignment = *end == '=' && !isLoopHead(candidate);

  const FortranKeyword *row = nullptr;
  auto expect = [&](const FortranKeyword *rows, int count) { row = findPrefix(rows, count, candidate); };
  for (const Expected &e : kExpected)
    if (e.context == s.context) expect(e.rows, e.count);
  // In "IF (A) GOTO 10" no THEN follows, so the context returns to kStart and the next test finds
  // GOTO. This must happen before the start table is consulted. The word inside INTENT( ) ends its
  // context whether or not it matched.
  if (!row && (s.context == kExpectThen || s.context == kAfterAssign))
    s.context = kStart;  // a logical IF's statement, or not ASSIGN ... TO
  else if (s.context == kIntentAtStart || s.context == kIntentInList)
    s.context = s.context == kIntentAtStart ? kInside : kAfterType;
  // Prefixes and IMPLICIT are followed by words that may also start a statement, as in "RECURSIVE
  // SUBROUTINE" or "IMPLICIT REAL", so they share the start table.
  if (!row && !assignment &&
      (s.context == kStart || s.context == kAfterPrefix || s.context == kAfterImplicit))
    expect(kStartKeywords, countOf(kStartKeywords));
  if (!row && s.context == kAttributes) expect(kAttributeKeywords, countOf(kAttributeKeywords));

  // What the statement expects after this word.
  if (row && row->context >= 0) {
    // A context given in the row outranks its flags. Without one, a type leads to kAfterType only
    // from a statement start, so the REAL of "IMPLICIT REAL" does not open a declaration.
    s.context = row->context;
    if (s.context == kIfCondition || s.context == kFunctionArgs) s.depth = 0;  // counting starts here
  } else if (row && (row->flags & FORTRAN_KEYWORD_TYPE) && s.context == kStart)
    s.context = kAfterType;
  else if (row && (row->flags & FORTRAN_KEYWORD_PREFIX))
    s.context = kAfterPrefix;
  else if (s.context == kConstructName)
    s.context = kStart;
  else if (s.context == kStart || s.context == kExpectThen || s.context == kExpectOnly || s.context == kExpectResult)
    s.context = kInside;

  if (!row) {
    *cursor = end;
    return LEXER_IDENTIFIER;
  }
  // In "DOUBLE PRECISION FUNCTION F" the first row takes DOUBLE and sets both split and
  // kAfterType; PRECISION then comes from fixedSecondPart, and FUNCTION is found among
  // kAfterTypeWords.
  if (row->flags & FORTRAN_KEYWORD_SPLIT) s.split = 1;
  *cursor = takeLetters(*cursor, lettersOf(row));
  return LEXER_KEYWORD;
}

int fixedNumber(Fixed &f, const char **cursor, int column) {
  const char *p = *cursor;
  // Every later step compares with this pointer, so digits past the truncate column stay out of
  // the literal.
  const char *limit = f.lineEnd(p, column);
  const bool leadingDot = *p == '.';
  p++;
  while (p < limit && isDigit(*p)) p++;
  // In "1.EQ.2" the dot belongs to the operator. In "1.E5" no second dot follows the letter, so
  // the dot is taken and the exponent after it too.
  if (!leadingDot && p < limit && *p == '.' && !dotOperatorLength(p, true)) {
    p++;
    while (p < limit && isDigit(*p)) p++;
  }
  if (p < limit) p = exponent(p, limit);
  *cursor = p;
  return LEXER_LITERAL;
}

int fixedOperator(Fixed &f, const char **cursor, int column) {
  FortranLexState &s = f.s;
  const char *p = *cursor;
  const char *lineLimit = f.lineEnd(p, column);
  // An operator cut by the truncate column does not count as one; its dot is then read on its own.
  if (size_t n = dotOperatorLength(p, true); n && p + n <= lineLimit) {
    *cursor = p + n;
    const std::string text(p, n);
    return text == ".TRUE." || text == ".FALSE." ? LEXER_LITERAL : LEXER_OPERATOR;
  }
  const bool twoFit = column < f.wordLimit - 2;
  if (twoFit && p[0] == '=' && p[1] == '>') {
    *cursor = p + 2;
    return LEXER_OPERATOR;
  }
  // The double colon closes the attribute list. The names after it are read in kInside, where no
  // keyword table is consulted.
  if (twoFit && p[0] == ':' && p[1] == ':') {
    if (s.context == kAfterType || s.context == kAttributes) s.context = kInside;
    *cursor = p + 2;
    return LEXER_PUNCTUATION;
  }
  // The switch only moves the context; the class of the lexeme is decided further down.
  switch (*p) {
    case '(':
      if (s.context == kIfCondition || s.context == kFunctionArgs)
        s.depth++;
      else if (s.context == kAfterCase)
        s.context = kInside;
      break;
    case ')':
      // Only the parenthesis that brings the depth back to zero ends the condition. For "IF (A(1))
      // THEN" the depth runs 1, 2, 1, 0, and THEN is expected at the 0.
      if ((s.context == kIfCondition || s.context == kFunctionArgs) && s.depth > 0 && --s.depth == 0)
        s.context = s.context == kIfCondition ? kExpectThen : kExpectResult;
      break;
    case ',':
      if (s.context == kAfterType)
        s.context = kAttributes;
      else if (s.context == kAfterUse)
        s.context = kExpectOnly;
      break;
    // Another statement may follow on the same line, and its first word must be looked up as a
    // statement start.
    case ';':
      s.context = kStart;
      break;
  }
  if (std::strchr("();.,:|!", *p)) {
    *cursor = p + 1;
    return LEXER_PUNCTUATION;
  }
  const char two[3] = {p[0], p[1], '\0'};
  if (twoFit)
    for (const char *op : {"**", "==", "//", "/=", "<=", ">="})
      if (!std::strcmp(two, op)) {
        *cursor = p + 2;
        return LEXER_OPERATOR;
      }
  *cursor = p + 1;
  // In a counted loop WHILE can no longer follow once the "=" has been reached.
  if (*p == '=' && s.context == kAfterDo) {
    s.context = kInside;
    return LEXER_OPERATOR;
  }
  return std::strchr("&*%+-/<=>", *p) ? LEXER_OPERATOR : LEXER_PUNCTUATION;
}

// A count of one or two digits directly followed by H: its value and where the H is.
bool hollerithCount(const Fixed &f, const char *p, int column, int *count, const char **h) {
  // The count and its H must both lie before the truncate column.
  const char *limit = f.lineEnd(p, column);
  const char *q = p + 1;
  if (q < limit && isDigit(*q)) q++;
  // "12H" gives 12 with h at the third character. In "100H" the third character is a digit, so the
  // text is read as an ordinary number.
  if (q >= limit || lowerOf(*q) != 'h') return false;
  *count = q - p == 2 ? (p[0] - '0') * 10 + (p[1] - '0') : p[0] - '0';
  *h = q;
  return true;
}

// The order of the tests matters: line ends and comments first, then text owed from the previous
// line, then the columns, and words and operators last. The column must be that of the cursor,
// counted from 0.
int fixedRead(Fixed &f, const char **cursor, int column) {
  FortranLexState &s = f.s;
  const char *p = *cursor;
  const char c = *p;
  if (c == '\0') return LEXER_EOF;
  if (s.directive)
    if (int token = directive(s, cursor)) return token;
  if (c == '\n') {
    // Without a continuation the LF is seen twice: the first call sets line to 0 and returns the
    // empty end of statement, the second sets it to 2 and takes the LF. If the statement goes on,
    // line stays 1 and only a Newline is returned.
    if (s.line == 1 && !nextCodeLineContinues(f, p + 1)) {
      s.line = 0;
      return LEXER_END_OF_STATEMENT;  // empty: the LF stays for the Newline
    }
    if (s.line == 0) s.line = 2;
    // Put aside because the next line is taken as a new statement until a mark in column 5 brings
    // the context back.
    s.savedContext = s.context;
    s.context = kStart;
    s.continuation = 0;
    *cursor = p + 1;
    return LEXER_NEWLINE;
  }
  // Tested ahead of column 5, so a "!" there is a comment and not a continuation mark, which
  // agrees with nextCodeLineContinues.
  if ((column == 0 && isCommentMarker(c)) || (s.truncateColumn > 0 && column >= f.limit) || c == '!') {
    while (*p && *p != '\n') p++;
    *cursor = p;
    return LEXER_COMMENT;
  }
  // Precedes the blank test because leading blanks on a continuation line are part of the string.
  if (column >= 6 && s.stringState == 3) {
    if (s.continuation) {
      *cursor = fixedString(f, p, column, char(s.stringQuote));
      return LEXER_STRING;
    }
    s.stringState = 0;  // the string's statement did not go on
    s.stringQuote = 0;
  }
  if (lexerIsBlank(c)) {
    while (lexerIsBlank(*p) && column < f.limit) column = nextColumn(column, *p++, f.tabWidth);
    *cursor = p;
    return LEXER_WHITESPACE;
  }
  s.line = 1;
  // Digits stop counting as a label at column 5: in "123456" the label is 12345 and the 6 is a
  // continuation mark.
  if (column <= 4 && !s.continuation && isDigit(c)) {
    while (isDigit(*p) && column <= 4) column = nextColumn(column, *p++, f.tabWidth);
    *cursor = p;
    return LEXER_LABEL;
  }
  // A blank in this column was already taken as whitespace. "0" marks an initial line, so the
  // context stays at kStart. The parenthesis depth needs no restoring, as a line end does not
  // touch it.
  if (column == 5) {
    *cursor = p + 1;
    if (c == '0') return LEXER_LITERAL;
    s.context = s.savedContext;
    s.continuation = 1;
    return LEXER_CONTINUATION;
  }
  if (column >= 6 && s.hollerith > 0) {
    if (s.continuation) {
      *cursor = hollerithTake(f, p, column, s.hollerith);
      return LEXER_STRING;
    }
    // The statement did not go on, so the characters still owed are given up.
    s.hollerith = 0;
  }
  // Looks ahead for a construct name such as "LOOP1: DO". Without this the start table would read
  // LOOP as a keyword. fixedWord then returns the context to kStart, so DO is still recognised. A
  // double colon is excluded because it belongs to declarations.
  if (column >= 6 && s.context == kStart && lexerIsIdentStart(c)) {
    const char *q = p;
    int at = column;
    while (*q && at < f.limit && (lexerIsIdentPart(*q) || *q == ' ' || *q == '\t'))
      at = nextColumn(at, *q++, f.tabWidth);
    if (*q == ':' && q[1] != ':' && at < f.limit) s.context = kConstructName;
  }
  if ((c >= 'A' && c <= 'Z') || c == '_' || c == '$' || (column >= 6 && c >= 'a' && c <= 'z'))
    return s.split ? fixedSecondPart(f, cursor, column) : fixedWord(f, cursor, column);
  if (c == '\'' || c == '"') {
    *cursor = fixedString(f, p + 1, nextColumn(column, c, f.tabWidth), c);
    return LEXER_STRING;
  }
  if (isDigit(c)) {
    int count;
    const char *h;
    // Must come before fixedNumber, which would take only the count. For "5HHELLO" the loop passes
    // "5H", then five characters are taken, giving one String lexeme.
    if (hollerithCount(f, p, column, &count, &h)) {
      int at = column;
      while (p <= h) at = nextColumn(at, *p++, f.tabWidth);
      *cursor = hollerithTake(f, p, at, count);
      return LEXER_STRING;
    }
  }
  if (isDigit(c) || (c == '.' && isDigit(p[1]))) return fixedNumber(f, cursor, column);
  // Here "#" opens a directive only in the first column, unlike in free form, where it may stand
  // anywhere.
  if (c == '#' && column == 0) return directive(s, cursor);
  return fixedOperator(f, cursor, column);
}

Fixed fixedOf(SourceLexer *lexer) {
  FortranLexState &s = lexer->fortran;
  const bool truncates = s.truncateColumn > 0;
  // A tab width below 1 becomes 1.
  return Fixed{s, lexer->tabWidth > 0 ? lexer->tabWidth : 1, truncates ? s.truncateColumn : INT_MAX,
               truncates ? s.truncateColumn : kNoTruncate};
}

}  // namespace

void lexerFortranStateInit(FortranLexState *state, int fixedForm, int truncateColumn) {
  *state = FortranLexState{};
  // The assignment above has cleared every field, so a string, split or directive left from an
  // earlier text does not carry over.
  state->fixedForm = fixedForm ? 1 : 0;
  state->truncateColumn = truncateColumn > 0 ? truncateColumn : 0;
  // Starts at 4 so that a number opening the text is a label. Line starts at 2, no content yet, so
  // an LF at the very beginning ends no statement.
  state->statement = 4;
  state->line = 2;
  state->context = kStart;
  state->savedContext = kStart;
}

int lexerClassifyFortran(SourceLexer *lexer, const char **cursor, int column) {
  if (!lexer || !cursor || !*cursor) return LEXER_EOF;
  return lexer->fortran.fixedForm ? lexerFortranFixed(lexer, cursor, column) : lexerFortranFree(lexer, cursor, column);
}

// The column is ignored: nothing in free form depends on it.
int lexerFortranFree(SourceLexer *lexer, const char **cursor, int) {
  if (!lexer || !cursor || !*cursor) return LEXER_EOF;
  return freeRead(lexer->fortran, cursor);
}

int lexerFortranFixed(SourceLexer *lexer, const char **cursor, int column) {
  if (!lexer || !cursor || !*cursor) return LEXER_EOF;
  Fixed f = fixedOf(lexer);
  return fixedRead(f, cursor, column);
}

// A result of 0 can mean bad arguments, the end of the text or a character that is not directive
// text. At an LF the directive flag is cleared as well.
int lexerFortranDirective(SourceLexer *lexer, const char **cursor) {
  if (!lexer || !cursor || !*cursor || !**cursor) return 0;
  return directive(lexer->fortran, cursor);
}

// The rows are static tables that the caller must not free. The short lists tied to a single
// context, such as kThen, cannot be asked for here. An unknown table gives null and 0.
int lexerFortranKeywords(FortranKeywordTable table, const FortranKeyword **rows) {
  switch (table) {
    case FORTRAN_TABLE_FREE:
      *rows = kFreeKeywords;
      return countOf(kFreeKeywords);
    case FORTRAN_TABLE_SECOND:
      *rows = kSecondKeywords;
      return countOf(kSecondKeywords);
    case FORTRAN_TABLE_START:
      *rows = kStartKeywords;
      return countOf(kStartKeywords);
    case FORTRAN_TABLE_ATTRIBUTE:
      *rows = kAttributeKeywords;
      return countOf(kAttributeKeywords);
  }
  *rows = nullptr;
  return 0;
}
