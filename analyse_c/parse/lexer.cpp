// The lexer keeps its configuration (ignored words, extension types, compiler
// switches) for one run. The keywords and the configuration's words are kept
// in one table by text, so a token costs one probe whatever it is.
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
#include "base/text_index.h"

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

// Every word the lexer knows (keywords, ignored words, extension types), one entry per text, so that a
// token costs one probe: most tokens are no such word. Built again from the sets when they change.
class WordTable {
 public:
  struct Entry {
    std::string_view word;
    int codeC = 0, codeCpp = 0;  // the keyword's code in C and in C++ files, 0 for none
    int ignored = -1, cppIgnored = -1;  // indices in the ignored word sets
    bool type = false, cppType = false;
  };
  void clear() {
    entries.clear();
    slots.assign(kMinSlots, Slot{});
    lengths.fill(0);
  }
  Entry &at(std::string_view word) {
    lengths[static_cast<unsigned char>(word[0])] |= lengthBit(int(word.size()));
    uint32_t h = hash(word.data(), int(word.size()));
    size_t mask = slots.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      Slot &slot = slots[i];
      if (slot.entry == 0) {
        entries.push_back({word});
        slot = {h, uint32_t(entries.size())};
        if (entries.size() * 4 > slots.size()) grow();
        return entries.back();
      }
      Entry &e = entries[slot.entry - 1];
      if (slot.hash == h && e.word == word) return e;
    }
  }
  const Entry *find(const char *text, int length) const {
    if (length <= 0 || !(lengths[static_cast<unsigned char>(text[0])] & lengthBit(length))) return nullptr;
    uint32_t h = hash(text, length);
    size_t mask = slots.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot &slot = slots[i];
      if (slot.entry == 0) return nullptr;
      const Entry &e = entries[slot.entry - 1];
      if (slot.hash == h && int(e.word.size()) == length && memcmp(e.word.data(), text, size_t(length)) == 0)
        return &e;
    }
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t entry = 0;  // index + 1, 0 for an empty slot
  };
  static constexpr size_t kMinSlots = 1024;
  static uint32_t lengthBit(int length) { return 1u << (length < 32 ? length : 0); }
  // Names that differ only inside share a slot's run, which stays short.
  static uint32_t hash(const char *text, int length) { return TextIndex::quickHash(text, size_t(length)); }
  void grow() {
    std::vector<Slot> old;
    old.swap(slots);
    slots.assign(old.size() * 2, Slot{});
    size_t mask = slots.size() - 1;
    for (const Slot &slot : old) {
      if (slot.entry == 0) continue;
      size_t i = slot.hash & mask;
      while (slots[i].entry != 0) i = (i + 1) & mask;
      slots[i] = slot;
    }
  }
  std::vector<Entry> entries;
  std::vector<Slot> slots = std::vector<Slot>(kMinSlots);
  std::array<uint32_t, 256> lengths{};  // by first character: a bit per length of its words (0 for 32 and more)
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
  WordTable known;     // the keywords and the sets above but interrupts, by text
  bool knownStale = true;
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

void addKeywords(const LexKeyword *words, int count, bool cplusplusOnly) {
  for (int i = 0; i < count; i++) {
    WordTable::Entry &e = lex.known.at(words[i].word);
    if (!cplusplusOnly && e.codeC == 0) e.codeC = words[i].code;
    if (e.codeCpp == 0) e.codeCpp = words[i].code;
  }
}

// A word found in C files is found in C++ files too; of two tables that hold it, the C table's code counts.
void buildKnown() {
  lex.known.clear();
  addKeywords(lexKeywordsC, lexKeywordsCCount, false);
  addKeywords(lexKeywordsCpp, lexKeywordsCppCount, true);
  static const LexKeyword asmWords[] = {{"_asm", TOK_ASM}, {"__asm", TOK_ASM}, {"__asm__", TOK_ASM}};
  addKeywords(asmWords, 3, false);
  const std::vector<std::string> &ignored = lex.ignored.words.words, &cppIgnored = lex.cppIgnored.words.words;
  for (size_t i = 0; i < ignored.size(); i++) lex.known.at(ignored[i]).ignored = int(i);
  for (size_t i = 0; i < cppIgnored.size(); i++) lex.known.at(cppIgnored[i]).cppIgnored = int(i);
  for (const std::string &word : lex.types.words) lex.known.at(word).type = true;
  for (const std::string &word : lex.cppTypes.words) lex.known.at(word).cppType = true;
  lex.knownStale = false;
}

void keyword(Token &t, const WordTable::Entry &known) {
  if (int code = lex.cplusplus ? known.codeCpp : known.codeC) t.code = code;
  else if (known.type) t.code = TOK_EXTENSION_TYPE;
  else if (lex.cplusplus && known.cppType) t.code = TOK_EXTENSION_TYPE;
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
      if (lex.knownStale) buildKnown();
      if (const WordTable::Entry *known = lex.known.find(t.text, t.length)) {
        if (t.code == TOK_IDENTIFIER) keyword(t, *known);
        if (t.code != TOK_IGNORED) {
          if (known->ignored >= 0)
            ignoredWord(t, lex.ignored.forms[size_t(known->ignored)]);
          else if (lex.cplusplus && known->cppIgnored >= 0)
            ignoredWord(t, lex.cppIgnored.forms[size_t(known->cppIgnored)]);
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
  lex.knownStale = true;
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
  lex.knownStale = true;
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
  if (word.empty()) return;
  set.add(word);
  lex.knownStale = true;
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
