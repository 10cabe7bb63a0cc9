// Token classifiers for syntax colouring: Ada, C/C++ and Java read one lexeme
// each from a file's text. They are not the analysers' scanners: they never
// fail, and every character ends up in exactly one lexeme. The keyword tables
// are transcribed here, one constant array per language; lookups go through a
// small open-addressing table built once per word set, since the lexer asks
// for every identifier of every published source page.
#include "qdb/lex/token_classes.h"

#include <cstddef>
#include <cstring>

#include "qdb/store/language.h"
#include "qdb/lex/lexeme.h"

namespace {

// Names that lexerCDirective classes as preprocessor text. Some, such as "if" and "else", are C
// keywords too; on a directive line this set is asked first, so they don't come out as keywords
// there.
const char *const directiveWords[] = {"if",    "elif",   "else",  "line",   "endif",  "ifdef",
                                      "undef", "error",  "define", "ifndef", "pragma", "include"};

const char *const cWords[] = {
    "do",     "if",     "asm",    "for",    "int",    "auto",    "case",     "char",     "else",
    "enum",   "goto",   "long",   "void",   "break",  "const",   "float",    "short",    "union",
    "while",  "double", "export", "extern", "return", "signed",  "sizeof",   "static",   "struct",
    "switch", "default", "typedef", "continue", "register", "unsigned", "volatile"};

// Just the words C++ has beyond cWords; cSet joins the two lists, so a word belongs in one of
// them, not both.
const char *const cppWords[] = {
    "new",     "try",      "bool",     "this",      "true",     "catch",      "class",       "false",
    "throw",   "using",    "delete",   "friend",    "inline",   "public",     "typeid",      "mutable",
    "private", "wchar_t",  "virtual",  "explicit",  "operator", "template",   "typename",    "namespace",
    "protected", "const_cast", "static_cast", "dynamic_cast", "reinterpret_cast"};

const char *const cAsmWords[] = {"_asm", "__asm", "__asm__"};

const char *const javaWords[] = {
    "do",       "if",         "for",        "int",         "new",      "try",      "byte",     "case",
    "char",     "else",       "goto",       "long",        "null",     "this",     "true",     "void",
    "break",    "catch",      "class",      "const",       "false",    "final",    "float",    "short",
    "super",    "throw",      "while",      "double",      "import",   "native",   "public",   "return",
    "static",   "switch",     "throws",     "boolean",     "default",  "extends",  "finally",  "package",
    "private",  "abstract",   "continue",   "strictfp",    "volatile", "interface", "protected", "transient",
    "implements", "instanceof", "synchronized"};

// Kept in lower case, because lexerIsAdaKeyword folds the name before it looks here. A row with a
// capital letter would never match.
const char *const ada83Words[] = {
    "at",      "do",       "if",       "in",        "is",       "of",       "or",      "abs",     "all",
    "and",     "end",      "for",      "mod",       "new",      "not",      "out",     "rem",     "use",
    "xor",     "body",     "case",     "else",      "exit",     "goto",     "loop",    "null",    "task",
    "then",    "type",     "when",     "with",      "abort",    "array",    "begin",   "delay",   "delta",
    "elsif",   "entry",    "raise",    "range",     "while",    "accept",   "access",  "digits",  "others",
    "pragma",  "record",   "return",   "select",    "declare",  "generic",  "limited", "package", "private",
    "renames", "reverse",  "subtype",  "constant",  "function", "separate", "exception", "procedure",
    "terminate"};

// The additions to ada83Words; adaSet builds the Ada 95 set from both lists.
const char *const ada95Words[] = {"until", "tagged", "aliased", "requeue", "abstract", "protected"};

template <size_t N>
constexpr int countOf(const char *const (&)[N]) {
  // Taking the array by reference makes a plain pointer fail to compile, so a count can't silently
  // come from a pointer's size.
  return int(N);
}

// A set of short words in an open-addressing table; 256 slots hold every set here at most a third full.
class WordSet {
 public:
  // Words are stored as pointers, not copied, so they must outlive the set; the literals above do.
  // Repeated words aren't detected: a second copy would just take another slot.
  void add(const char *const *words, int count) {
    for (int i = 0; i < count; i++) {
      int length = int(std::strlen(words[i]));
      if (length > maxLength_) maxLength_ = length;
      // Linear probing: a taken slot sends the word to the next one, wrapping from 255 to 0. The
      // loop ends only if a slot is free, so the lists must stay well below 256 words in total;
      // the largest set, Ada 95, has 69.
      unsigned slot = hash(words[i], length);
      while (slots_[slot].word) slot = (slot + 1) & kMask;
      slots_[slot] = {words[i], length};
    }
  }
  bool has(const char *word, int length) const {
    // No list holds a one-letter word, so single letters are refused without hashing, as is
    // anything longer than the longest word added. A one-letter keyword put in a list would never
    // be found while this bound stands.
    if (length < 2 || length > maxLength_) return false;
    // Follows the same probe path as add. An empty slot proves the word absent, which holds
    // because nothing is ever removed; it is also what ends the search for an unknown name.
    for (unsigned slot = hash(word, length);; slot = (slot + 1) & kMask) {
      const Slot &s = slots_[slot];
      if (!s.word) return false;
      // The name points into the source text and has no terminator of its own, so the lengths must
      // agree before the bytes are compared.
      if (s.length == length && std::memcmp(s.word, word, size_t(length)) == 0) return true;
    }
  }

 private:
  // The slot count less one. It has to stay a power of two less one, since "& kMask" stands in for
  // the modulo.
  static constexpr unsigned kMask = 255;
  struct Slot {
    const char *word;
    int length;
  };
  // Unsigned arithmetic wraps by definition, and the cast keeps bytes above 127 from being
  // sign-extended. The final shift mixes higher bits into the low eight that pick the slot.
  static unsigned hash(const char *word, int length) {
    unsigned h = unsigned(length) * 2654435761u;
    for (int i = 0; i < length; i++) h = (h ^ (unsigned char)word[i]) * 16777619u;
    return (h ^ (h >> 13)) & kMask;
  }
  // The empty initializer matters: a null word marks a free slot, and both add and has stop on it.
  Slot slots_[kMask + 1] = {};
  int maxLength_ = 0;
};

// One set of the words of every list given.
template <size_t... N>
WordSet wordSet(const char *const (&...lists)[N]) {
  // The fold adds the lists one after another into the same table. Returning by value is fine, as
  // the slots point at the literals and not into the set.
  WordSet s;
  (s.add(lists, countOf(lists)), ...);
  return s;
}

// A function-local static: built on the first call, with initialization the language makes
// thread-safe, and only read afterwards. The other sets work the same way.
const WordSet &directiveSet() {
  static const WordSet set = wordSet(directiveWords);
  return set;
}

const WordSet &cSet(bool cplusplus) {
  // Both sets are built on the first call, whichever is asked for; cpp holds the C words as well,
  // so a single lookup answers for C++.
  static const WordSet c = wordSet(cWords, cAsmWords);
  static const WordSet cpp = wordSet(cWords, cAsmWords, cppWords);
  return cplusplus ? cpp : c;
}

const WordSet &javaSet() {
  static const WordSet set = wordSet(javaWords);
  return set;
}

const WordSet &adaSet(bool ada95) {
  static const WordSet ada83 = wordSet(ada83Words);
  static const WordSet ada95set = wordSet(ada83Words, ada95Words);
  return ada95 ? ada95set : ada83;
}

// Plain ASCII ranges, so the result depends neither on the locale nor on the sign of char.
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

const char *skipBlanks(const char *p) {
  while (lexerIsBlank(*p)) p++;
  return p;
}

const char *skipIdent(const char *p) {
  while (lexerIsIdentPart(*p)) p++;
  return p;
}

// "//" to the line end (a backslash-LF carries it on) or "/*" to its "*/"; p is at the "/".
// The library's character search finds each star or line end: faster than a test per character.
const char *readComment(const char *p) {
  if (p[1] == '*') {
    p += 2;
    for (;;) {
      p = strchrnul(p, '*');
      if (!*p) return p;
      if (p[1] == '/') return p + 2;
      p++;
    }
  }
  // The first end[-1] looked at is at worst the second "/", never a character before the comment.
  const char *from = p + 2;
  for (;;) {
    const char *end = strchrnul(from, '\n');
    // An LF right after a backslash carries the comment on (that backslash lies past the "//").
    if (!*end || end[-1] != '\\') return end;
    from = end + 1;
  }
}

// A quoted text from the quote at p; a backslash takes the next character
// along. stopAtLine: an unescaped LF ends it, not included.
const char *readQuoted(const char *p, bool stopAtLine) {
  const char quote = *p++;
  for (;;) {
    const char c = *p;
    if (!c) return p;
    // An escaped quote doesn't close the text, and an escaped LF doesn't end it even with
    // stopAtLine. The second test keeps a backslash at the very end of the text from stepping over
    // the NUL.
    if (c == '\\') {
      p++;
      if (*p) p++;
      continue;
    }
    if (c == quote) return p + 1;
    if (c == '\n' && stopAtLine) return p;
    p++;
  }
}

const char *skipDigits(const char *p) {
  while (isDigit(*p)) p++;
  return p;
}

// "e" or "E", an optional sign, digits.
const char *readExponent(const char *p) {
  if (*p != 'e' && *p != 'E') return p;
  p++;
  if (*p == '+' || *p == '-') p++;
  return skipDigits(p);
}

// The numbers of C and Java: hexadecimal, binary (C only), decimal with a
// fraction or an exponent, each form with its own suffix letters.
struct NumberForm {
  // Strings used as letter sets by strchr; their order means nothing.
  const char *hexSuffixes, *floatSuffixes, *intSuffixes;
  bool binary;
};
constexpr NumberForm kCNumbers = {"lLuU", "fFlL", "lLuUbB", true};
constexpr NumberForm kJavaNumbers = {"lL", "fFdD", "lL", false};

// Takes any run of the letters, in any order: "10ull" loses all three. The test for NUL is needed
// because strchr also finds a string's terminator, and the loop would otherwise run past the end
// of the text.
const char *skipSuffixes(const char *p, const char *letters) {
  while (*p && std::strchr(letters, *p)) p++;
  return p;
}

const char *readNumber(const char *p, const NumberForm &form) {
  // The prefixes must be tried before the decimal digits, which would stop after the "0" and leave
  // "x1F" to be read as a name.
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    p += 2;
    while (isHexDigit(*p)) p++;
    return skipSuffixes(p, form.hexSuffixes);
  }
  if (form.binary && p[0] == '0' && (p[1] == 'b' || p[1] == 'B')) {
    p += 2;
    while (*p == '0' || *p == '1') p++;
    return skipSuffixes(p, form.hexSuffixes);
  }
  // Takes no digits for ".5", which then goes on at the point. For "1.5e-3f": "1", the point and
  // "5", the exponent "e-3", then one suffix letter "f".
  p = skipDigits(p);
  if (*p == '.' || *p == 'e' || *p == 'E') {
    if (*p == '.') p = skipDigits(p + 1);
    p = readExponent(p);
    if (*p && std::strchr(form.floatSuffixes, *p)) p++;
    return p;
  }
  return skipSuffixes(p, form.intSuffixes);
}

// A point counts only with a digit behind it, so "a.b" and "..." reach the operator tables.
bool startsNumber(const char *p) { return isDigit(p[0]) || (p[0] == '.' && isDigit(p[1])); }

// Operators and punctuation of C and C++ at p; *end past them.
int cOperator(const char *p, const char **end) {
  // The third character is read only when the second isn't NUL, so the lookahead never leaves the
  // text.
  const char c = p[0], d = p[1], e = d ? p[2] : '\0';
  auto take = [&](int n, int token) {
    *end = p + n;
    return token;
  };
  // Longer operators win: "->*" and ">>=" take three characters, "->" and ">>" two. The class
  // differs from Java's for some characters: "," "." "[" and "]" are operators here, punctuation
  // in javaOperator.
  switch (c) {
    case '(': case ')': case ';': case '{': case '}':
      return take(1, LEXER_PUNCTUATION);
    case '.':
      if (d == '.' && e == '.') return take(3, LEXER_PUNCTUATION);
      if (d == '*') return take(2, LEXER_OPERATOR);
      return take(1, LEXER_OPERATOR);
    case '-':
      if (d == '>') return take(e == '*' ? 3 : 2, LEXER_OPERATOR);
      return take(d == '-' || d == '=' ? 2 : 1, LEXER_OPERATOR);
    case '<': case '>':
      if (d == c) return take(e == '=' ? 3 : 2, LEXER_OPERATOR);
      return take(d == '=' ? 2 : 1, LEXER_OPERATOR);
    case ':':
      return take(d == ':' ? 2 : 1, LEXER_OPERATOR);
    case '&': case '|': case '+':
      return take(d == c || d == '=' ? 2 : 1, LEXER_OPERATOR);
    case '!': case '%': case '*': case '/': case '=': case '^':
      return take(d == '=' ? 2 : 1, LEXER_OPERATOR);
    case ',': case '?': case '[': case ']': case '~':
      return take(1, LEXER_OPERATOR);
    default:
      // Whatever is left, such as a stray backslash, becomes a one-character lexeme, so the cursor
      // advances on every input but the end of the text.
      return take(1, LEXER_PUNCTUATION);
  }
}

int javaOperator(const char *p, const char **end) {
  const char c = p[0], d = p[1], e = d ? p[2] : '\0', f = e ? p[3] : '\0';
  auto take = [&](int n, int token) {
    *end = p + n;
    return token;
  };
  switch (c) {
    case '(': case ')': case ',': case '.': case ';': case '[': case ']': case '{': case '}':
      return take(1, LEXER_PUNCTUATION);
    case '>':
      // Tested from the longest down: ">>>=" takes four characters, ">>>" three, ">>=" three, ">>"
      // two. Asking for ">>" first would cut the longer ones apart.
      if (d == '>' && e == '>') return take(f == '=' ? 4 : 3, LEXER_OPERATOR);
      if (d == '>') return take(e == '=' ? 3 : 2, LEXER_OPERATOR);
      return take(d == '=' ? 2 : 1, LEXER_OPERATOR);
    case '<':
      if (d == '<') return take(e == '=' ? 3 : 2, LEXER_OPERATOR);
      return take(d == '=' ? 2 : 1, LEXER_OPERATOR);
    case '&': case '|': case '+': case '-':
      return take(d == c || d == '=' ? 2 : 1, LEXER_OPERATOR);
    case '!': case '=': case '/': case '^': case '*': case '%':
      return take(d == '=' ? 2 : 1, LEXER_OPERATOR);
    case ':': case '?': case '~':
      return take(1, LEXER_OPERATOR);
    default:
      return take(1, LEXER_PUNCTUATION);
  }
}

int adaOperator(SourceLexer *lexer, const char *p, const char **end) {
  const char c = p[0], d = p[1];
  auto take = [&](int n, int token) {
    *end = p + n;
    return token;
  };
  switch (c) {
    case ')':
      // An apostrophe right after a closing parenthesis is an attribute tick, as in F(X)'Length,
      // and not the start of a character literal.
      lexer->adaTick = 1;
      return take(1, LEXER_PUNCTUATION);
    case '=':
      if (d == '>') return take(2, LEXER_PUNCTUATION);
      return take(1, LEXER_OPERATOR);
    case '.':
      return take(d == '.' ? 2 : 1, LEXER_PUNCTUATION);
    case ':':
      return take(d == '=' ? 2 : 1, LEXER_PUNCTUATION);
    case '<':
      if (d == '<' || d == '>') return take(2, LEXER_PUNCTUATION);
      return take(d == '=' ? 2 : 1, LEXER_OPERATOR);
    case '>':
      if (d == '>') return take(2, LEXER_PUNCTUATION);
      return take(d == '=' ? 2 : 1, LEXER_OPERATOR);
    case '*':
      return take(d == '*' ? 2 : 1, LEXER_OPERATOR);
    case '/':
      return take(d == '=' ? 2 : 1, LEXER_OPERATOR);
    case '&': case '+': case '-':
      return take(1, LEXER_OPERATOR);
    default:
      // Also the way a tick leaves: lexerClassifyAda sends it here, and it becomes one character
      // of punctuation.
      return take(1, LEXER_PUNCTUATION);
  }
}

// Digits and "_" (decimal) or hexadecimal digits and "_" (based).
const char *skipAdaDigits(const char *p, bool based) {
  while (*p == '_' || (based ? isHexDigit(*p) : isDigit(*p))) p++;
  return p;
}

// The first digits are either the number or its base. "16#FF.8#E2" is read as base "16", digits
// "FF", fraction "8", the closing "#", then exponent "E2". Inside the "#" an E is a digit; after
// it, it starts the exponent.
const char *readAdaNumber(const char *p) {
  p = skipAdaDigits(p, false);
  if (*p == '#') {
    p = skipAdaDigits(p + 1, true);
    if (*p == '.') p = skipAdaDigits(p + 1, true);
    if (*p == '#') p++;
  } else if (*p == '.' && isDigit(p[1])) {
    p = skipAdaDigits(p + 1, false);
  }
  if (*p == 'e' || *p == 'E') {
    p++;
    if (*p == '+' || *p == '-') p++;
    p = skipAdaDigits(p, false);
  }
  return p;
}

// A string with doubled quotes counting as one character; unterminated, to the end of the text.
const char *readAdaString(const char *p) {
  p++;
  for (;;) {
    if (!*p) return p;
    if (*p == '"') {
      // A doubled quote is stepped over as a pair, so "a""b" is one string of six characters.
      if (p[1] == '"') {
        p += 2;
        continue;
      }
      return p + 1;
    }
    p++;
  }
}

}  // namespace

int lexerIsDirectiveWord(const char *word, int length) { return directiveSet().has(word, length); }

int lexerIsCKeyword(const char *word, int length, int cplusplus) { return cSet(cplusplus != 0).has(word, length); }

int lexerIsJavaKeyword(const char *word, int length) { return javaSet().has(word, length); }

int lexerIsAdaKeyword(const char *word, int length, int ada95) {
  char lower[16];
  // Guards the buffer as well as saving time: the longest Ada word has nine letters, so nothing of
  // up to sixteen characters is lost. A longer keyword would need a larger buffer.
  if (length < 2 || length > int(sizeof lower)) return 0;
  for (int i = 0; i < length; i++) {
    const char c = word[i];
    lower[i] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  }
  // The folded copy has no terminator; has works by length and needs none.
  return adaSet(ada95 != 0).has(lower, length);
}

// Hands out the separate lists, not the joined sets: the C++ and Ada 95 tables hold just their
// additions. words may be null when only the count is wanted; a value outside the enum gives null
// and 0.
int lexerKeywords(LexerKeywordTable table, const char *const **words) {
  const char *const *list = nullptr;
  int count = 0;
  switch (table) {
    case LEXER_TABLE_DIRECTIVE: list = directiveWords, count = countOf(directiveWords); break;
    case LEXER_TABLE_C: list = cWords, count = countOf(cWords); break;
    case LEXER_TABLE_CPP: list = cppWords, count = countOf(cppWords); break;
    case LEXER_TABLE_C_ASM: list = cAsmWords, count = countOf(cAsmWords); break;
    case LEXER_TABLE_JAVA: list = javaWords, count = countOf(javaWords); break;
    case LEXER_TABLE_ADA83: list = ada83Words, count = countOf(ada83Words); break;
    case LEXER_TABLE_ADA95: list = ada95Words, count = countOf(ada95Words); break;
  }
  if (words) *words = list;
  return count;
}

const char *lexerTokenName(int token) {
  // Indexed by token class, so the order must follow the LEXER_* values from 0 to 13. Any other
  // value gives null.
  static const char *const names[] = {"EOF",     "Comment",  "Continuation", "EndOfStatement", "Identifier",
                                      "Keyword", "Label",    "Literal",      "Newline",        "Operator",
                                      "Preprocessor", "Punctuation", "String", "Whitespace"};
  return token >= 0 && token < countOf(names) ? names[token] : nullptr;
}

// Returns 1 with cursor and token set, or 0 with both untouched, so the caller can go on with its
// ordinary tests from the same place.
int lexerCDirective(SourceLexer *lexer, const char **cursor, int *token) {
  const char *p = *cursor;
  const char c = *p;
  if (c == '#') {
    lexer->cDirective = 1;
    *cursor = p + 1;
    *token = LEXER_PREPROCESSOR;
    return 1;
  }
  if (c == '\n') {
    // Ends the directive but doesn't take the LF: returning 0 lets the caller class it as a
    // newline.
    lexer->cDirective = 0;
    return 0;
  }
  // A continued line keeps cDirective set, so the next line is still read as part of the
  // directive.
  if (c == '\\' && p[1] == '\n') {
    *cursor = p + 2;
    *token = LEXER_PREPROCESSOR;
    return 1;
  }
  // Only after "include" does "<" open a file name; elsewhere on the line, as in "#if A < B", it
  // stays an operator.
  if (c == '<' && lexer->cIncludeOperand) {
    p++;
    while (*p && *p != '>') {
      if (*p == '\\' && p[1]) p++;
      p++;
    }
    if (*p == '>') p++;
    lexer->cIncludeOperand = 0;
    *cursor = p;
    *token = LEXER_STRING;
    return 1;
  }
  if (lexerIsIdentStart(c)) {
    const char *end = skipIdent(p);
    const int length = int(end - p);
    // Reset before the lookup, so the flag lasts no further than the next name: an include with a
    // quoted file name leaves it set, and the next directive's own word clears it.
    lexer->cIncludeOperand = 0;
    if (!lexerIsDirectiveWord(p, length)) return 0;
    if (length == 7 && std::memcmp(p, "include", 7) == 0) lexer->cIncludeOperand = 1;
    *cursor = end;
    *token = LEXER_PREPROCESSOR;
    return 1;
  }
  return 0;
}

namespace {

// The classes C and Java share: blanks, line ends, names and keywords,
// comments, quoted texts and numbers; -1 when the text at the cursor is none of
// them (an operator, punctuation or a language's own). isKeyword(word, length).
template <typename IsKeyword>
int curlyToken(const char **cursor, IsKeyword &&isKeyword, const NumberForm &numbers, bool stringsEndAtLine) {
  const char *p = *cursor;
  const char c = *p;
  if (lexerIsBlank(c)) {
    *cursor = skipBlanks(p);
    return LEXER_WHITESPACE;
  }
  if (c == '\n') {
    *cursor = p + 1;
    return LEXER_NEWLINE;
  }
  if (lexerIsIdentStart(c)) {
    const char *end = skipIdent(p);
    *cursor = end;
    return isKeyword(p, int(end - p)) ? LEXER_KEYWORD : LEXER_IDENTIFIER;
  }
  // Must come before the caller's operator table, which would take the "/" as a division.
  if (c == '/' && (p[1] == '/' || p[1] == '*')) {
    *cursor = readComment(p);
    return LEXER_COMMENT;
  }
  if (c == '\'' || c == '"') {
    *cursor = readQuoted(p, stringsEndAtLine);
    return LEXER_STRING;
  }
  if (startsNumber(p)) {
    *cursor = readNumber(p, numbers);
    return LEXER_LITERAL;
  }
  // The cursor hasn't moved at this point; callers rely on that and read an operator from the same
  // position.
  return -1;
}

}  // namespace

namespace {

// The order of the tests carries the meaning: directive words before keywords, then the joined
// line, then the L prefix, then the shared classes, and operators last.
[[gnu::noinline]] int classifyCFully(SourceLexer *lexer, const char **cursor, int inactive) {
  const char *p = *cursor;
  const char c = *p;
  if (!c) return LEXER_EOF;
  int token;
  // namesOnly isn't consulted here, so "include" or "define" on a directive line is preprocessor
  // text even when keywords lex as names.
  if (lexer->cDirective && lexerCDirective(lexer, cursor, &token)) return token;
  if (c == '\\' && p[1] == '\n') {
    *cursor = p + 2;
    return LEXER_NEWLINE;
  }
  // Before curlyToken, which would cut the L off as a name. L"ab" becomes one string of five
  // characters.
  if (c == 'L' && (p[1] == '\'' || p[1] == '"')) {
    *cursor = readQuoted(p + 1, inactive != 0);
    return LEXER_STRING;
  }
  const bool cplusplus = lexer->language == QDB_CODE_CPP, names = lexer->namesOnly != 0;
  // Quoted texts stop at the line end in inactive code, where a lone apostrophe, as in "don't",
  // then costs the rest of its line at most. In active code they run on to the closing quote.
  token = curlyToken(
      cursor,
      [cplusplus, names](const char *word, int length) { return !names && lexerIsCKeyword(word, length, cplusplus); },
      kCNumbers, inactive != 0);
  if (token >= 0) return token;
  // Reached only outside a directive, as the call above takes a "#" inside one. For "#"
  // lexerCDirective always answers 1, so token is set.
  if (c == '#') {
    lexerCDirective(lexer, cursor, &token);
    return token;
  }
  return cOperator(p, cursor);
}

}  // namespace

// Blanks, line ends and, when keywords lex as names, names outside a directive line are most of a file: they
// are classified here without a call; the rest as a whole by classifyCFully.
int lexerClassifyC(SourceLexer *lexer, const char **cursor, int inactive) {
  const char *p = *cursor;
  const char c = *p;
  // Shortcuts must give what classifyCFully would. A directive line is excluded because its LF has
  // to clear cDirective and its names may be directive words.
  if (!lexer->cDirective) {
    if (lexerIsBlank(c)) {
      *cursor = skipBlanks(p);
      return LEXER_WHITESPACE;
    }
    if (c == '\n') {
      *cursor = p + 1;
      return LEXER_NEWLINE;
    }
    // A wide literal's L is left to the full path; a name such as "Lx" still goes this way.
    if (lexer->namesOnly && lexerIsIdentStart(c) && !(c == 'L' && (p[1] == '\'' || p[1] == '"'))) {
      *cursor = skipIdent(p);
      return LEXER_IDENTIFIER;
    }
  }
  return classifyCFully(lexer, cursor, inactive);
}

int lexerClassifyJava(SourceLexer *lexer, const char **cursor) {
  const char *p = *cursor;
  if (!*p) return LEXER_EOF;
  const bool names = lexer->namesOnly != 0;
  // p keeps the start of the lexeme for javaOperator, which is asked only when curlyToken returned
  // -1.
  const int token = curlyToken(
      cursor, [names](const char *word, int length) { return !names && lexerIsJavaKeyword(word, length); },
      kJavaNumbers, false);
  return token >= 0 ? token : javaOperator(p, cursor);
}

int lexerClassifyAda(SourceLexer *lexer, const char **cursor) {
  const char *p = *cursor;
  const char c = *p;
  if (!c) return LEXER_EOF;
  // The flag lives for one lexeme: it is cleared here and set again only by a name, "all" or ")".
  // In Character'('a') the name makes the first apostrophe a tick; without the flag, '(' would be
  // cut out as a character literal and the rest would go wrong.
  if (lexer->adaTick) {
    lexer->adaTick = 0;
    if (c == '\'') return adaOperator(lexer, p, cursor);
  }
  if (lexerIsBlank(c)) {
    *cursor = skipBlanks(p);
    return LEXER_WHITESPACE;
  }
  if (c == '\n') {
    *cursor = p + 1;
    return LEXER_NEWLINE;
  }
  if (lexerIsIdentStart(c)) {
    const char *end = skipIdent(p);
    const int length = int(end - p);
    *cursor = end;
    if (lexerIsAdaKeyword(p, length, lexer->language == QDB_CODE_ADA95)) {
      // Of the keywords, "all" alone may be followed by a tick, as in P.all'Access. Setting bit
      // 0x20 lowers the letters, so any spelling matches.
      if (length == 3 && (p[0] | 0x20) == 'a' && (p[1] | 0x20) == 'l' && (p[2] | 0x20) == 'l') lexer->adaTick = 1;
      return LEXER_KEYWORD;
    }
    lexer->adaTick = 1;
    return LEXER_IDENTIFIER;
  }
  if (c == '-' && p[1] == '-') {
    p += 2;
    while (*p && *p != '\n') p++;
    *cursor = p;
    return LEXER_COMMENT;
  }
  // Three characters when the third is an apostrophe, which also covers the literal of an
  // apostrophe itself; otherwise just the one. The test of p[1] keeps p[2] from being read past
  // the end of the text.
  if (c == '\'') {
    *cursor = (p[1] && p[2] == '\'') ? p + 3 : p + 1;
    return LEXER_STRING;
  }
  if (c == '"') {
    *cursor = readAdaString(p);
    return LEXER_STRING;
  }
  if (isDigit(c)) {
    *cursor = readAdaNumber(p);
    return LEXER_LITERAL;
  }
  return adaOperator(lexer, p, cursor);
}

int lexerClassifyJovial(SourceLexer *, const char **) { return LEXER_EOF; }

int lexerClassifyPascal(SourceLexer *, const char **) { return LEXER_EOF; }
