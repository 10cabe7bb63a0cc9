// Scanners are chosen by the first character; a word is classified after its
// text is copied: a word directly followed by '#' is never a register or a
// mnemonic (the '#' marks a symbol), but may still be a directive.
#include "analyse_c/asm/ia64_lexer.h"

#include <cstring>
#include <string>

#include "analyse_c/asm/ia64_tables.h"
#include "base/file.h"
#include "base/mem.h"

namespace {

// Cuts assembler text into classed lexemes in one pass. The constructors feed Lex, whose loop
// picks a scanner by the first character, gets back an end offset and a first class, copies the
// text, refines plain words through the keyword tables and adds the lexeme. The scanners only read
// and return offsets; the loop alone moves forward. The text must end in a NUL, which is what
// stops the scans.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordStart(char c) { return isLetter(c) || c == '@' || c == '_' || c == '$' || c == '?' || c == '.'; }
bool isWordChar(char c) { return isWordStart(c) || isDigit(c); }
// The test of c against zero must stay: strchr also finds the NUL that ends its list, so without
// the test a scan would run past the end of the text.
bool isNumberChar(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '_' ||
         (c && std::strchr("bBxXdDtThHoOqQyY", c));
}

const char *const kPreprocessorWords[] = {"if",    "line",  "elif",   "else",   "undef",  "endif",
                                          "error", "ifdef", "pragma", "define", "ifndef", "include"};

size_t scanNumber(const char *t, size_t p) {
  while (isNumberChar(t[p])) p++;
  // Only a dot opens the fraction and exponent: "0x1F" ends here, while "1.5e+3" goes on through
  // 5, e, + and 3.
  if (t[p] != '.') return p;
  p++;
  while (isDigit(t[p]) || t[p] == '_') p++;
  if (t[p] == 'e' || t[p] == 'E') p++;
  if (t[p] == '_') p++;
  if (t[p] == '+' || t[p] == '-') p++;
  while (isDigit(t[p]) || t[p] == '_') p++;
  return p;
}

// Up to and including the closing quote (a backslash keeps one from closing);
// a string also stops before a line end.
size_t scanQuoted(const char *t, size_t p, char quote, bool stopAtLineEnd) {
  size_t end = p + 1;
  while (t[end] && t[end] != quote) {
    if (stopAtLineEnd && t[end] == '\n') return end;
    if (t[end] == '\\' && t[end + 1] == quote) end++;
    end++;
  }
  // Without a closing quote, end already stands on the final NUL and must not step over it.
  return t[end] ? end + 1 : end;
}

// '#' at a line start: the '#', blanks and a known word are one Directive, else the '#' alone.
size_t scanPreprocessorWord(const char *t, size_t p, int *cls) {
  size_t q = p + 1;
  while (t[q] == ' ' || t[q] == '\t') q++;
  size_t word = q;
  while (t[q] >= 'a' && t[q] <= 'z') q++;
  for (const char *w : kPreprocessorWords) {
    // The length test keeps a mere beginning from matching: "#def" would otherwise pass as
    // "define", and a bare '#' would match the first entry.
    if (std::strlen(w) == q - word && std::strncmp(w, t + word, q - word) == 0) {
      *cls = ASM_TOKEN_DIRECTIVE;
      return q;
    }
  }
  *cls = ASM_TOKEN_PUNCTUATION;
  return p + 1;
}

}  // namespace

int ia64Tokens(const Token **tokens) {
  if (tokens) *tokens = asmTokenClasses();
  return 11;
}

Ia64Lexer::Ia64Lexer(const File &file, int expandTabs) : Lexer(&file) {
  char *text = filLoad(file.path.c_str());
  if (text) Lex(text, 1, 1, file.tabWidth, expandTabs, 0);
  memFree(text, "filLoad");
}

Ia64Lexer::Ia64Lexer(const char *text, int line, int column, int tabWidth) : Lexer(nullptr) {
  Lex(text, line, column, tabWidth, 1, 1);
}

Ia64Lexer::Ia64Lexer(const char *text, const LexerState &start, int line, int column, int tabWidth, int expandTabs)
    : Lexer(nullptr) {
  state = start;
  Lex(text, line, column, tabWidth, expandTabs, 0);
}

void Ia64Lexer::Lex(const char *t, int line, int column, int tabWidth, int expandTabs, int raw) {
  ia64TablesInit();
  if (!t) return;
  if (tabWidth < 1) tabWidth = 1;
  bool verbatim = raw || line == 0;
  bool lineStart = true;
  const File *file = GetFile();
  const Token *tokens = asmTokenClasses();
  std::string copy;
  size_t p = 0;
  while (t[p]) {
    // One character is taken whatever it is, so the loop always moves on; one that no branch below
    // knows stays punctuation.
    size_t end = p + 1;
    int cls = ASM_TOKEN_PUNCTUATION;
    char c = t[p];
    if (isBlank(c)) {
      while (isBlank(t[end])) end++;
      cls = ASM_TOKEN_WHITESPACE;
    } else if (c == '\n') {
      cls = ASM_TOKEN_NEWLINE;
    } else if (isWordStart(c)) {
      while (isWordChar(t[end])) end++;
      // A word before ':' skips the table lookup below, so "add:" is a label and not a mnemonic.
      cls = c == '@' ? ASM_TOKEN_CONSTANT : t[end] == ':' ? ASM_TOKEN_LABEL : ASM_TOKEN_IDENTIFIER;
    } else if (isDigit(c)) {
      end = scanNumber(t, p);
      cls = ASM_TOKEN_CONSTANT;
    } else if (c == '\'') {
      end = scanQuoted(t, p, '\'', false);
      cls = ASM_TOKEN_CONSTANT;
    } else if (c == '"') {
      end = scanQuoted(t, p, '"', true);
      cls = ASM_TOKEN_STRING;
    } else if (c == '/' && t[p + 1] == '/') {
      while (t[end] && t[end] != '\n') end++;
      cls = ASM_TOKEN_COMMENT;
    } else if (c == '/' && t[p + 1] == '*') {
      const char *close = std::strstr(t + p + 2, "*/");
      end = close ? size_t(close - t) + 2 : p + std::strlen(t + p);
      cls = ASM_TOKEN_COMMENT;
    } else if (c == '#' && lineStart) {
      end = scanPreprocessorWord(t, p, &cls);
    } else if ((c == '<' || c == '>' || c == '=') && t[p + 1] == c) {
      // The parser tells "==" from "=" by the second character of one lexeme, so the pair must
      // stay together.
      end = p + 2;
    }
    // Blanks leave lineStart alone, so an indented '#' still counts as being at the line start.
    if (cls == ASM_TOKEN_NEWLINE)
      lineStart = true;
    else if (cls != ASM_TOKEN_WHITESPACE)
      lineStart = false;

    Position at{line, column, file};
    asmCopyText(t, p, end, verbatim, tabWidth, expandTabs, &line, &column, &copy);

    if (cls == ASM_TOKEN_IDENTIFIER) {
      int in = ia64WordTables(t + p, end - p);
      if (t[end] != '#') {
        // A register wins over a mnemonic of the same spelling, and the grammar is tried only for
        // words that no table holds.
        if (in & IA64_IN_REGISTERS)
          cls = ASM_TOKEN_REGISTER;
        else if ((in & IA64_IN_MNEMONICS) || (!in && ia64IsMnemonic(t + p, end - p)))
          cls = ASM_TOKEN_MNEMONIC;
      }
      if (cls == ASM_TOKEN_IDENTIFIER && (in & IA64_IN_DIRECTIVES)) cls = ASM_TOKEN_DIRECTIVE;
    }
    // Class ids count from 1, the array from 0.
    AddLexeme(new Ia64Lexeme(&tokens[cls - 1], copy.c_str(), at));
    p = end;
  }
}
