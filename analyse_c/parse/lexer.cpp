// The lexer keeps its configuration (ignored words, extension types, compiler
// switches) for one run. Words are matched by length and text; the keyword
// tables are indexed once by length and first character, so an identifier
// costs at most a few compares.
#include "analyse_c/parse/lexer.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "analyse_c/parse/inline_asm.h"
#include "analyse_c/parse/metrics.h"
#include "analyse_c/parse/preprocessor_hooks.h"
#include "analyse_c/parse/token.h"
#include "analyse_c/parse/token_tables.h"
#include "analyse_c/pp/preprocessor.h"
#include "base/debug.h"
#include "base/str.h"

namespace {

// One ignored word and the forms in which it is ignored.
struct IgnoredWord {
  std::string word;
  bool paren = false, bracket = false, plain = false;
};

struct Token {
  int code = 0, line = 0, column = 0, length = 0;
  const char *text = nullptr;
  DeclFile *file = nullptr;
};

// Keywords by (length, first character); the C++ entries are flagged.
struct KeywordIndex {
  struct Entry {
    std::string_view word;
    int code;
    bool cplusplus;
  };
  static constexpr int kMaxLength = 20;
  std::vector<Entry> buckets[kMaxLength + 1][128];
  KeywordIndex() {
    for (int i = 0; i < lexKeywordsCCount; i++) add(lexKeywordsC[i], false);
    for (int i = 0; i < lexKeywordsCppCount; i++) add(lexKeywordsCpp[i], true);
    for (const char *word : {"_asm", "__asm", "__asm__"}) add({word, TOK_ASM}, false);
  }
  void add(const LexKeyword &k, bool cpp) {
    buckets[strlen(k.word)][static_cast<unsigned char>(k.word[0])].push_back({k.word, k.code, cpp});
  }
  int find(const char *text, int length, bool cplusplus) const {
    unsigned char first = static_cast<unsigned char>(text[0]);
    if (length > kMaxLength || first >= 128) return 0;
    for (const Entry &e : buckets[length][first])
      if ((cplusplus || !e.cplusplus) && memcmp(e.word.data(), text, size_t(length)) == 0) return e.code;
    return 0;
  }
};

// Words of any kind, found among those of the same first character (every token is looked up): the words
// of one first character are chained (the words are distinct, so the order of a chain does not matter).
struct WordSet {
  std::vector<std::string> words;
  std::vector<int> nextSameFirst;  // by word: the next word of its first character, or -1
  std::array<int, 256> firstOf;    // by first character: a word of it, or -1
  WordSet() { firstOf.fill(-1); }
  void clear() {
    words.clear();
    nextSameFirst.clear();
    firstOf.fill(-1);
  }
  int find(const char *text, int length) const {  // index, or -1
    if (length <= 0) return -1;
    for (int i = firstOf[static_cast<unsigned char>(text[0])]; i >= 0; i = nextSameFirst[size_t(i)])
      if (int(words[size_t(i)].size()) == length && memcmp(words[size_t(i)].data(), text, size_t(length)) == 0)
        return i;
    return -1;
  }
  int add(const std::string &word) {
    int found = find(word.data(), int(word.size()));
    if (found >= 0) return found;
    int &first = firstOf[static_cast<unsigned char>(word[0])];
    words.push_back(word);
    nextSameFirst.push_back(first);
    first = int(words.size()) - 1;
    return first;
  }
};

struct Switches {
  bool at = false, underscoreAt = false, atbit = false, casm = false, atSign = false, typeOf = false;
  std::array<bool, 13> interrupt{};
};

const char *const interruptWords[13][2] = {
    {nullptr, nullptr},
    {"interrupt", nullptr},
    {"interrupt", nullptr},
    {"_interrupt", nullptr},
    {"__interrupt", nullptr},
    {"__interrupt_brk", "__rtos_interrupt"},
    {"_IH", "_SWI"},
    {"__regbank_interrupt", nullptr},
    {"__irq", nullptr},
    {"__interrupt", nullptr},
    {"__ctl_interrupt", nullptr},
    {nullptr, nullptr},
    {"__interrupt__", nullptr},
};

// Ignored words with their forms.
struct IgnoredWords {
  WordSet words;
  std::vector<IgnoredWord> forms;  // parallel to words.words
  void clear() {
    words.clear();
    forms.clear();
  }
};

struct LexState {
  IgnoredWords ignored;
  IgnoredWords cppIgnored;  // the configuration's C++ side: C++ files only
  WordSet types;
  WordSet cppTypes;
  WordSet interrupts;  // the words of the groups switched on
  Switches on;
  bool cplusplus = false;
  unsigned serial = 0;
  Token held;
  bool holding = false;
  std::string wordCopy;  // an ignored word's text while the token after it is read
  int trace = 0;
  bool debugRead = false;
};

LexState lex;

void readDebug() {
  if (lex.debugRead) return;
  lex.debugRead = true;
  debugSwitch("lex", "trace", DEBUG_BOOL, &lex.trace);
}

Token readPp() {
  Token t;
  t.code = ppToken(&t.line, &t.column, &t.text, &t.length, &t.file);
  if (t.code == 0) {
    t.text = "";
    t.length = 0;
  }
  return t;
}

bool textIs(const Token &t, const char *word, int length) {
  return t.length == length && memcmp(t.text, word, size_t(length)) == 0;
}

// Drops tokens up to the one that closes the group opened just before (end of input stops it too).
void skipGroup(int open, int close) {
  int depth = 1;
  while (depth > 0) {
    Token t = readPp();
    if (t.code == 0) return;
    if (t.code == open) depth++;
    else if (t.code == close) depth--;
  }
}

// The compiler words of the switched-on configuration; may read on for "@".
void compilerWords(Token &t) {
  const Switches &on = lex.on;
  if ((on.at && textIs(t, "at", 2)) || (on.underscoreAt && textIs(t, "_at", 3)) ||
      (on.atbit && textIs(t, "_atbit", 6))) {
    t.code = TOK_LOCATION;
  } else if (on.casm && textIs(t, "_ASM", 4)) {
    t.code = TOK_ASM_FUNCTION;
  } else if (on.casm && textIs(t, "_CASM", 5)) {
    t.code = TOK_CASM_FUNCTION;
  } else if (on.atSign && t.length > 0 && t.text[0] == '@') {
    Token next = readPp();
    if (next.code == TOK_STRING_LITERAL) {
      t.code = TOK_IGNORED;
      return;
    }
    while (next.length > 0 && !strchr("=;{,", next.text[0])) next = readPp();
    t = next;
  } else if (lex.interrupts.find(t.text, t.length) >= 0) {
    t.code = TOK_INTERRUPT;
  } else if ((on.typeOf && textIs(t, "__typeof__", 10)) || (lex.cplusplus && textIs(t, "decltype", 8))) {
    // C++'s decltype is the type of an expression as __typeof__ is: read as a type, never as a declared name.
    t.code = TOK_TYPEOF;
  }
}

void keyword(Token &t) {
  static const KeywordIndex index;
  if (int code = index.find(t.text, t.length, lex.cplusplus)) t.code = code;
  else if (lex.types.find(t.text, t.length) >= 0) t.code = TOK_EXTENSION_TYPE;
  else if (lex.cplusplus && lex.cppTypes.find(t.text, t.length) >= 0) t.code = TOK_EXTENSION_TYPE;
}

// Reads the next token that is no comment: true when it has the code given; any other is held for the next read.
bool readPastCommentsUnless(int code) {
  Token next;
  do next = readPp();
  while (next.code == TOK_COMMENT);
  if (next.code == code) return true;
  lex.held = next;
  lex.holding = true;
  return false;
}

// An ignored word: reads the token after it into the held slot and drops the word (and its group) or keeps it.
void ignoredWord(Token &t, const IgnoredWord &forms) {
  lex.wordCopy.assign(t.text, size_t(t.length));  // reading on may free the buffer the word lies in
  t.text = lex.wordCopy.c_str();
  Token next;
  do next = readPp();
  while (next.code == TOK_COMMENT);
  lex.held = next;
  lex.holding = true;
  if (forms.paren && next.code == TOK_LPAREN) {
    lex.holding = false;
    skipGroup(TOK_LPAREN, TOK_RPAREN);
    t.code = TOK_IGNORED;
  } else if (forms.bracket && next.code == TOK_LBRACKET) {
    lex.holding = false;
    skipGroup(TOK_LBRACKET, TOK_RBRACKET);
    t.code = TOK_IGNORED;
  } else if (forms.plain) {
    t.code = TOK_IGNORED;
  }
}

// After a "[": a "[[ ... ]]" attribute list ([[nodiscard]], [[maybe_unused]], [[fallthrough]]) is dropped
// whole, as no declaration or expression reads it; any other token after the "[" is held for the next read.
bool attributeSkipped() {
  if (!readPastCommentsUnless(TOK_LBRACKET)) return false;
  skipGroup(TOK_LBRACKET, TOK_RBRACKET);
  readPastCommentsUnless(TOK_RBRACKET);
  return true;
}

void metricEvent(const Token &t) {
  int kind;
  switch (t.code) {
    case TOK_AND_AND: kind = MET_LINE_AND; break;
    case TOK_OR_OR: kind = MET_LINE_OR; break;
    case TOK_CASE: kind = MET_LINE_CASE; break;
    case TOK_DO: kind = MET_LINE_DO; break;
    case TOK_FOR: kind = MET_LINE_FOR; break;
    case TOK_IF: kind = MET_LINE_IF; break;
    case TOK_QUESTION: kind = MET_LINE_QUESTION; break;
    case TOK_SEMICOLON: kind = MET_LINE_SEMICOLON; break;
    case TOK_SWITCH: kind = MET_LINE_SWITCH; break;
    case TOK_WHILE: kind = MET_LINE_WHILE; break;
    default: return;
  }
  MetLine(t.line, kind);
}

}  // namespace

int lexToken(int *line, int *column, const char **text, int *length, DeclFile **file, sToken *token) {
  readDebug();
  for (;;) {
    Token t;
    if (lex.holding) {
      t = lex.held;
      lex.holding = false;
    } else {
      t = readPp();
    }
    if (t.code != 0) {
      compilerWords(t);
      if (t.code == TOK_IDENTIFIER) keyword(t);
      if (t.code != TOK_IGNORED) {
        int index = lex.ignored.words.find(t.text, t.length);
        if (index >= 0) {
          ignoredWord(t, lex.ignored.forms[size_t(index)]);
        } else if (lex.cplusplus && t.code != TOK_IGNORED) {
          index = lex.cppIgnored.words.find(t.text, t.length);
          if (index >= 0) ignoredWord(t, lex.cppIgnored.forms[size_t(index)]);
        }
      }
      if (t.code == TOK_COMMENT || t.code == TOK_NO_TOKEN || t.code == TOK_IGNORED) continue;
    }
    if (t.code == TOK_ASM) {
      asmKeywordBlock();
      continue;
    }
    if (t.code == TOK_LBRACKET) {
      if (attributeSkipped()) continue;
      t.text = "[";  // reading on may have freed the buffer its text lay in
      t.length = 1;
    }
    *line = t.line;
    *column = t.column;
    *text = t.text;
    *length = t.length;
    *file = t.file;
    if (t.code == 0) {
      if (lex.trace) debugPrint(stdout, "lex: [EOF]\n");
      return 0;
    }
    lex.serial++;
    if (token) token->serial = lex.serial;
    metricEvent(t);
    if (lex.trace)
      debugPrint(stdout, "lex: '%.*s' [%lu,%lu] #%lu\n", t.length, t.text, (unsigned long)t.line,
                 (unsigned long)t.column, (unsigned long)lex.serial);
    return t.code;
  }
}

void lexReset() {
  readDebug();
  lex.ignored.clear();
  lex.cppIgnored.clear();
  lex.types.clear();
  lex.cppTypes.clear();
  lex.interrupts.clear();
  lex.on = Switches{};
  lex.serial = 0;
  lex.holding = false;
  lex.wordCopy.clear();
}

void lexSetCplusplus(int mode) { lex.cplusplus = mode == 1; }

unsigned lexSerial() { return lex.serial; }

namespace {

void addIgnored(IgnoredWords &set, const char *text) {
  if (!text) return;
  while (*text == ' ' || *text == '\t') text++;
  if (!*text || *text == '(') return;
  std::string word = text;
  bool paren = false, bracket = false;
  if (size_t at = word.find('('); at != std::string::npos) {
    word.resize(at);
    paren = true;
  }
  if (size_t at = word.find('['); at != std::string::npos) {
    word.resize(at);
    bracket = true;
  }
  while (!word.empty() && word.back() == ' ') word.pop_back();
  if (word.empty()) return;
  size_t index = size_t(set.words.add(word));
  if (index == set.forms.size()) set.forms.push_back({word});
  IgnoredWord &forms = set.forms[index];
  forms.paren = forms.paren || paren;
  forms.bracket = forms.bracket || bracket;
  forms.plain = forms.plain || (!paren && !bracket);
}

void addType(WordSet &set, const char *text) {
  if (!text) return;
  while (*text == ' ' || *text == '\t') text++;
  std::string word = text;
  while (!word.empty() && word.back() == ' ') word.pop_back();
  if (!word.empty()) set.add(word);
}

}  // namespace

void lexCompilerIgnore(const char *text) { addIgnored(lex.ignored, text); }
void lexCompilerCppIgnore(const char *text) { addIgnored(lex.cppIgnored, text); }
void lexCompilerType(const char *text) { addType(lex.types, text); }
void lexCompilerCppType(const char *text) { addType(lex.cppTypes, text); }

void lexCompilerInterrupt(int group) {
  if (group < 1 || group > 12 || !interruptWords[group][0]) return;
  lex.on.interrupt[size_t(group)] = true;
  for (const char *word : interruptWords[group])
    if (word) lex.interrupts.add(word);
}

void lexCompilerExtension(const char *text) {
  if (!text) return;
  Switches &on = lex.on;
  if (strICmp(text, "at") == 0) on.at = true;
  else if (strICmp(text, "_at") == 0) on.underscoreAt = true;
  else if (strICmp(text, "_atbit") == 0) on.atbit = true;
  else if (strICmp(text, "iar_interrupt") == 0) lexCompilerInterrupt(1);
  else if (strICmp(text, "iar_at") == 0 || strICmp(text, "@") == 0) on.atSign = true;
  else if (strICmp(text, "_CASM") == 0) on.casm = true;
  else if (strICmp(text, "__typeof__") == 0) on.typeOf = true;
}
