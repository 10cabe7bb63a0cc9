// Words are classified by at most five ordered-table lookups (registers,
// mnemonics, directives, predefined symbols, operands), so a word in both the
// directive and the operand table lexes as a directive. Outside verbatim mode
// a tab is expanded to blanks when that moves the column by more than one.
#include "analyse_c/asm/masm_lexer.h"

#include <cstring>
#include <map>
#include <string>

#include "analyse_c/asm/masm_tables.h"
#include "base/file.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// Makes map keys that differ only in case equal, so lookups ignore case and a repeated table word
// keeps its first entry.
struct NoCaseLess {
  bool operator()(const std::string &a, const std::string &b) const { return strICmp(a.c_str(), b.c_str()) < 0; }
};

struct Tables {
  std::map<std::string, int, NoCaseLess> directives, mnemonics, registers, operands;
  // Uses the default string order, so predefined symbols, unlike the other words, must match in
  // case.
  std::map<std::string, int> symbols;
  Tables() {
    // Numbers start at 1 so that 0 can mean "no directive" in masmDirectiveNumber. The other maps
    // only answer whether a word is present.
    for (int i = 0; i < kMasmDirectiveCount; i++) directives.emplace(kMasmDirectives[i], i + 1);
    for (int i = 0; i < kMasmMnemonicCount; i++) mnemonics.emplace(kMasmMnemonics[i], 0);
    for (int i = 0; i < kMasmRegisterCount; i++) registers.emplace(kMasmRegisters[i], 0);
    for (int i = 0; i < kMasmOperandCount; i++) operands.emplace(kMasmOperands[i], 0);
    for (int i = 0; i < kMasmSymbolCount; i++) symbols.emplace(kMasmSymbols[i], 0);
  }
};

const Tables &tables() {
  // Built on the first call and shared by all lexers afterwards.
  static const Tables built;
  return built;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordStart(char c) { return isLetter(c) || c == '@' || c == '_' || c == '$' || c == '?'; }
bool isWordChar(char c) { return isWordStart(c) || isDigit(c); }
// The test of c comes first because strchr also finds the terminating zero; without it scanNumber
// would run past the end of the text.
bool isNumberChar(char c) { return isDigit(c) || (c && strchr("abcdefABCDEFbBhHdDtToOqQyYrR", c)); }

// Takes an optional sign, then digits with hexadecimal and radix letters, so "0FFh" is one
// constant. Only after a '.' are a fraction and exponent read, as in "1.5e-3".
size_t scanNumber(const char *t, size_t p) {
  if (t[p] == '+' || t[p] == '-') p++;
  while (isNumberChar(t[p])) p++;
  if (t[p] == '.') {
    p++;
    while (isDigit(t[p])) p++;
    if (t[p] == 'e' || t[p] == 'E') p++;
    if (t[p] == '+' || t[p] == '-') p++;
    while (isDigit(t[p])) p++;
  }
  return p;
}

// The angle-bracket file name ends at a '>' right before the line end, else at
// the line's first '>', never past the line end.
size_t scanAngleName(const char *t, size_t p) {
  // The result is the position of the closing '>', which is left for the next lexeme. In "<a>b>"
  // at the line end the name is "a>b"; in "<a.inc> ; x" it is "a.inc". For "<>" the result equals
  // p and the name is empty.
  size_t lineEnd = p;
  while (t[lineEnd] && t[lineEnd] != '\n') lineEnd++;
  if (lineEnd > p && t[lineEnd - 1] == '>') return lineEnd - 1;
  const void *first = memchr(t + p, '>', lineEnd - p);
  return first ? size_t(static_cast<const char *>(first) - t) : lineEnd;
}

}  // namespace

int masmTokens(const Token **tokens) {
  if (tokens) *tokens = asmTokenClasses();
  return 12;
}

int masmDirectiveNumber(const char *word) {
  if (!word) return 0;
  const auto &d = tables().directives;
  auto found = d.find(word);
  return found == d.end() ? 0 : found->second;
}

int masmDirectiveNumber(const char *word, int length) { return masmDirectiveNumber(std::string(word, size_t(length)).c_str()); }

// The order of the tests decides the class of a word held by several tables. 0 means no table has
// it, and Lex then keeps it as an identifier. The word need not be zero-terminated, since the
// length bounds the copy.
int masmWordClass(const char *word, int length) {
  const Tables &t = tables();
  std::string w(word, size_t(length));
  if (t.registers.count(w)) return ASM_TOKEN_REGISTER;
  if (t.mnemonics.count(w)) return ASM_TOKEN_MNEMONIC;
  if (t.directives.count(w)) return ASM_TOKEN_DIRECTIVE;
  if (t.symbols.count(w)) return ASM_TOKEN_RESERVED;
  if (t.operands.count(w)) return ASM_TOKEN_RESERVED;
  return 0;
}

// A file that cannot be loaded leaves a lexer without lexemes, not an error.
MasmLexer::MasmLexer(const File &file, int expandTabs) : Lexer(&file) {
  char *text = filLoad(file.path.c_str());
  if (text) Lex(text, 1, 1, file.tabWidth, expandTabs, 0);
  memFree(text, "filLoad");
}

MasmLexer::MasmLexer(const char *text, int tabWidth, int expandTabs) : Lexer(nullptr) {
  Lex(text, 0, 0, tabWidth, expandTabs, 1);
}

MasmLexer::MasmLexer(const char *text, const LexerState &start, int line, int column, int tabWidth, int expandTabs)
    : Lexer(nullptr) {
  state = start;
  Lex(text, line, column, tabWidth, expandTabs, 0);
}

int MasmLexer::KeywordCode(const Lexeme *lexeme) const { return lexeme ? masmDirectiveNumber(lexeme->text.c_str()) : 0; }

void MasmLexer::Lex(const char *t, int line, int column, int tabWidth, int expandTabs, int raw) {
  tables();
  if (!t) return;
  if (tabWidth < 1) tabWidth = 1;
  bool verbatim = raw || line == 0;
  int mode = state.mode;
  const File *file = GetFile();
  std::string copy;
  size_t p = 0;
  while (t[p]) {
    size_t end = p + 1;
    int cls = ASM_TOKEN_PUNCTUATION;
    int startMode = mode;
    char c = t[p];
    // After an include directive, blanks keep this mode, '<' switches to the angle-bracket scan,
    // and anything else is read as a bare file name up to a blank or line end.
    if (mode == MASM_MODE_FILE) {
      if (isBlank(c)) {
        while (isBlank(t[end])) end++;
        cls = ASM_TOKEN_WHITESPACE;
      } else if (c == '<') {
        mode = MASM_MODE_ANGLE;
      } else {
        // Starts at p, not p + 1, because the character may already be the line end. "include"
        // with no name then yields an empty string lexeme, and the newline is read in the next
        // round; the mode change guarantees progress.
        end = p;
        while (t[end] && t[end] != ' ' && t[end] != '\t' && t[end] != '\n') end++;
        cls = ASM_TOKEN_STRING;
        mode = MASM_MODE_STATEMENT;
      }
    } else if (mode == MASM_MODE_ANGLE) {
      end = scanAngleName(t, p);
      cls = ASM_TOKEN_STRING;
      mode = MASM_MODE_STATEMENT;
    } else if (isBlank(c)) {
      while (isBlank(t[end])) end++;
      cls = ASM_TOKEN_WHITESPACE;
    } else if (c == '\n') {
      cls = ASM_TOKEN_NEWLINE;
    } else if (isWordStart(c)) {
      while (isWordChar(t[end])) end++;
      cls = ASM_TOKEN_IDENTIFIER;
    } else if (isDigit(c) || ((c == '+' || c == '-') && isDigit(t[p + 1]))) {
      end = scanNumber(t, p);
      cls = ASM_TOKEN_CONSTANT;
    } else if (c == '\'' || c == '"') {
      while (t[end] && t[end] != c) end++;
      if (t[end]) end++;
      cls = ASM_TOKEN_STRING;
    } else if (c == ';') {
      while (t[end] && t[end] != '\n') end++;
      cls = ASM_TOKEN_COMMENT;
    } else if (c == '.' || c == '%') {
      size_t wordEnd = end;
      while (isWordChar(t[wordEnd])) wordEnd++;
      // The leading sign is part of the word looked up. If the table lacks it, the sign alone
      // becomes punctuation and the word after it is cut as a lexeme of its own.
      if (masmDirectiveNumber(t + p, int(wordEnd - p))) {
        end = wordEnd;
        cls = ASM_TOKEN_DIRECTIVE;
      }
    }
    // The ':' must follow directly. A label is no longer an identifier, so the keyword lookup
    // below skips it and even a mnemonic before ':' stays a label.
    if (startMode == MASM_MODE_START && cls == ASM_TOKEN_IDENTIFIER && t[end] == ':') cls = ASM_TOKEN_LABEL;

    // Text and position.
    Position at{line, column, file};
    asmCopyText(t, p, end, verbatim, tabWidth, expandTabs, &line, &column, &copy);

    // Blanks and newlines do not begin a statement. After a comma, blanks and a comment are passed
    // over and the next lexeme, even a newline, returns to statement mode; the line after "db 1,"
    // therefore continues the statement, and a word before ':' there is no label.
    if (mode == MASM_MODE_START) {
      if (cls != ASM_TOKEN_WHITESPACE && cls != ASM_TOKEN_NEWLINE) mode = MASM_MODE_STATEMENT;
    } else if (mode == MASM_MODE_COMMA) {
      if (cls != ASM_TOKEN_WHITESPACE && cls != ASM_TOKEN_COMMENT) mode = MASM_MODE_STATEMENT;
    } else if (mode == MASM_MODE_STATEMENT) {
      if (cls == ASM_TOKEN_NEWLINE)
        mode = MASM_MODE_START;
      else if (t[p] == ',')
        mode = MASM_MODE_COMMA;
    }
    if (cls == ASM_TOKEN_IDENTIFIER) {
      if (int word = masmWordClass(t + p, int(end - p))) cls = word;
    }
    // Must come after the mode update above, which would otherwise be the last to set the mode and
    // the file name would be cut as ordinary words.
    if (cls == ASM_TOKEN_DIRECTIVE && (strICmp(copy.c_str(), "include") == 0 || strICmp(copy.c_str(), "includelib") == 0))
      mode = MASM_MODE_FILE;
    // Class numbers start at 1 while the token array starts at 0.
    AddLexeme(new MasmLexeme(&asmTokenClasses()[cls - 1], copy.c_str(), at));
    p = end;
  }
  // Keeps the final mode so that a later lexer can be started from it.
  state.mode = mode;
}
