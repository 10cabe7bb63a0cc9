// The view-definition reader: a scanner with one token of lookahead and a
// recursive-descent parser, one function per construct. The first error ends
// the file; what was built before it stays. Value lists nest at most
// kMaxNesting deep, so a damaged file cannot exhaust the stack, and messages
// are cut to the message buffer (the token first, then the path).
#include "qgraph/view_reader.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/file.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/zothome.h"
#include "qdb/index/db.h"
#include "qgraph/attributes.h"
#include "qgraph/view_kinds.h"
#include "qgraph/view_options.h"
#include "qgraph/view_properties.h"
#include "qgraph/view_registry.h"

namespace {

constexpr int kMessageSize = 1028;
// A level of parentheses costs one call each of config_parsItem and config_parsList.
constexpr int kMaxNesting = 64;

// T_NONE marks an empty token slot that the peek functions have yet to fill; it does not come from
// the text.
enum TokenKind {
  T_NONE, T_EOF, T_WORD, T_STRING, T_OPTION, T_SUBVIEW, T_VIEW,
  T_COLON, T_COMMA, T_EQUALS, T_SEMI, T_LBRACE, T_RBRACE, T_LPAREN, T_RPAREN, T_LBRACKET, T_RBRACKET,
};

struct Token {
  TokenKind kind = T_NONE;
  // As written, except that a string has both its quotes, including one added for a string left
  // open.
  std::string text;
};

// The state of the one file being read. As it is global, one analysis must end before another
// starts.
struct Reader {
  std::string path;
  const char *data = nullptr;  // the file's text, NUL-terminated
  size_t pos = 0;
  // Where the scanner stands, which may be beyond the current token once the lookahead is filled.
  int line = 1;
  Token current, lookahead;
  ViewConfig *view = nullptr;
  OptionList *fileOptions = nullptr;  // the file's own list
  // Points to the file's list, or to the view's own copy while a view is being read.
  OptionList *options = nullptr;      // where OPTION statements add
  // The condition of the OPTION block being read, owned here and null outside one; definitions and
  // subviews take copies.
  OptionValue *optionValue = nullptr;
  int nesting = 0;
};

Reader reader;
// Error pointers from configAnalyze lead here and the next message overwrites it, so a text to be
// kept must be copied.
char message[kMessageSize];

int lastBits = -1;  // -1: nothing loaded yet (or forgotten)
int lastResult = 0;
std::string lastError;
bool haveLastError = false;
bool registered = false;

// strchr also finds the terminating NUL, so without the second test the end of the text would
// count as punctuation.
bool isPunctuation(char c) { return std::strchr("(),:;=[]{}", c) != nullptr && c != '\0'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Expects a character that passed isPunctuation; the default then stands for the closing brace.
TokenKind punctuationKind(char c) {
  switch (c) {
    case '(': return T_LPAREN;
    case ')': return T_RPAREN;
    case ',': return T_COMMA;
    case ':': return T_COLON;
    case ';': return T_SEMI;
    case '=': return T_EQUALS;
    case '[': return T_LBRACKET;
    case ']': return T_RBRACKET;
    case '{': return T_LBRACE;
    default: return T_RBRACE;
  }
}

Token config_scan() {
  const char *d = reader.data;
  size_t &p = reader.pos;
  while (d[p]) {
    if (d[p] == '#') {
      while (d[p] && d[p] != '\n') p++;
    } else if (isBlank(d[p])) {
      if (d[p] == '\n') reader.line++;
      p++;
    } else {
      break;
    }
  }
  Token token;
  // The position stays on the NUL, so scanning again gives T_EOF again.
  if (!d[p]) {
    token.kind = T_EOF;
    return token;
  }
  size_t start = p;
  // There are no escapes: the next quote ends the string, and line breaks and # inside belong to
  // it.
  if (d[p] == '"') {
    p++;
    while (d[p] && d[p] != '"') p++;
    token.kind = T_STRING;
    // Takes the opening quote but not the closing one, which is added next. The text thus has at
    // least two characters, as config_scanString needs.
    token.text.assign(d + start, p - start);
    token.text += '"';  // a string left open is closed at the end of the file
    if (d[p]) p++;
    return token;
  }
  if (isPunctuation(d[p])) {
    token.kind = punctuationKind(d[p]);
    token.text.assign(1, d[p++]);
    return token;
  }
  while (d[p] && !isBlank(d[p]) && d[p] != '#' && d[p] != '"' && !isPunctuation(d[p])) p++;
  token.text.assign(d + start, p - start);
  // Keywords are taken in any case and at any place, so a bare view, option or subview cannot
  // serve as a property name or value; in quotes it is an ordinary string.
  token.kind = strICmp(token.text.c_str(), "OPTION") == 0    ? T_OPTION
               : strICmp(token.text.c_str(), "SUBVIEW") == 0 ? T_SUBVIEW
               : strICmp(token.text.c_str(), "VIEW") == 0    ? T_VIEW
                                                             : T_WORD;
  return token;
}

// The result refers to the slot itself, which config_scanNext overwrites; copy the text before
// moving on.
Token &config_scanPeek() {
  if (reader.current.kind == T_NONE) reader.current = config_scan();
  return reader.current;
}

Token &config_scanPeek2() {
  // The current slot must be filled first, or the lookahead would take the token that belongs
  // there.
  config_scanPeek();
  if (reader.lookahead.kind == T_NONE) reader.lookahead = config_scan();
  return reader.lookahead;
}

void config_scanNext() {
  if (reader.current.kind == T_EOF) {
    reader.current = Token();
    return;
  }
  // Without a lookahead this leaves the slot at T_NONE, and the next peek scans.
  reader.current = reader.lookahead;
  reader.lookahead = Token();
}

// Gives a new mem string, to be taken before config_scanNext drops the token.
char *config_scanIdentifier() { return memString(config_scanPeek().text.c_str(), "config_scanIdentifier"); }

// The text between the quotes.
char *config_scanString() {
  const std::string &text = config_scanPeek().text;
  // Valid for T_STRING tokens alone: with a shorter text the subtraction would wrap around.
  return memStringN(text.c_str() + 1, static_cast<uint32_t>(text.size() - 2), "config_scanString");
}

// Fits "before path middle token after" into the message buffer, cutting the token, then the path.
void formatMessage(const char *before, std::string path, const char *middle, std::string token, const char *after) {
  // With 40 fixed characters there is room for 987. A path of 100 and a token of 2000 cut the
  // token to 887; a path of 1200 drops the token and is itself cut to 987.
  size_t fixed = std::strlen(before) + std::strlen(middle) + std::strlen(after);
  size_t room = kMessageSize - 1 > fixed ? kMessageSize - 1 - fixed : 0;
  if (path.size() + token.size() > room) token.resize(room > path.size() ? room - path.size() : 0);
  if (path.size() + token.size() > room) path.resize(room);
  std::snprintf(message, sizeof message, "%s%s%s%s%s", before, path.c_str(), middle, token.c_str(), after);
}

// Clears the slots, so the message must be made beforehand: config_parsErrorSyntax reads its token
// through a reference to one of them. The 1 is passed up through the parser and ends the file.
int failWith() {
  reader.current = Token();
  reader.lookahead = Token();
  return 1;
}

int config_parsErrorSyntax() {
  Token &token = config_scanPeek();
  std::string middle = "' at line " + std::to_string(reader.line) + " at token '";
  formatMessage("Syntax Error in config file '", reader.path, middle.c_str(),
                token.kind == T_EOF ? "end of file" : token.text, "'");
  return failWith();
}

int config_parsError_S(const char *format, const char *text) {
  std::string middle = "' at line " + std::to_string(reader.line) + "\n";
  std::string detail(format);
  // The format must contain one %s. It is split there, not printed directly, so that formatMessage
  // can shorten the inserted text.
  size_t at = detail.find("%s");
  formatMessage("Error in config file '", reader.path, (middle + detail.substr(0, at)).c_str(), text ? text : "",
                detail.substr(at + 2).c_str());
  return failWith();
}

// Tests without consuming, so the caller can still read the token's text before it moves on.
int expect(TokenKind kind) { return config_scanPeek().kind == kind ? 0 : config_parsErrorSyntax(); }

int config_parsList(LsList **values);

// item: atom { atom }; an atom is a word, a string or a parenthesised value list.
int config_parsItem(LsList **item) {
  // Handed out before anything is read, so on failure the caller still gets the partial item to
  // destroy.
  LsList *atoms = configItemNew();
  *item = atoms;
  for (;;) {
    Token &token = config_scanPeek();
    if (token.kind == T_WORD) {
      configItemAdd(atoms, CONFIG_ATOM_WORD, config_scanIdentifier(), nullptr);
      config_scanNext();
    } else if (token.kind == T_STRING) {
      configItemAdd(atoms, CONFIG_ATOM_STRING, config_scanString(), nullptr);
      config_scanNext();
    } else if (token.kind == T_LPAREN) {
      // Sixty-four open parentheses are accepted; the sixty-fifth is a syntax error.
      if (reader.nesting >= kMaxNesting) return config_parsErrorSyntax();
      reader.nesting++;
      config_scanNext();
      LsList *inner = nullptr;
      int failed = config_parsList(&inner);
      reader.nesting--;
      // Added before the failure test, so a half-read inner list is destroyed with its item.
      configItemAdd(atoms, CONFIG_ATOM_LIST, nullptr, inner);
      if (failed || expect(T_RPAREN)) return 1;
      config_scanNext();
    } else {
      break;
    }
  }
  // An item needs an atom, which makes an empty pair of parentheses, a doubled comma and a
  // trailing comma errors.
  return lsEmpty(atoms) ? config_parsErrorSyntax() : 0;
}

// value-list: item { "," item }
int config_parsList(LsList **values) {
  LsList *items = configValueListNew();
  *values = items;
  for (;;) {
    LsList *item = nullptr;
    int failed = config_parsItem(&item);
    // Added even when it failed, so that the caller's destroy of the list reaches it.
    lsAdd(items, LS_LAST, item);
    if (failed) return 1;
    // Any other token ends the list and is left for the caller to judge.
    if (config_scanPeek().kind != T_COMMA) return 0;
    config_scanNext();
  }
}

// definition: word ":" value-list [ "=" value-list ] ";"
int config_parsDefn() {
  if (expect(T_WORD)) return 1;
  std::string name = config_scanPeek().text;
  config_scanNext();
  if (expect(T_COLON)) return 1;
  config_scanNext();
  LsList *values = nullptr, *kinds = nullptr;
  if (config_parsList(&values)) {
    lsDestroy(values);
    return 1;
  }
  if (config_scanPeek().kind == T_EQUALS) {
    config_scanNext();
    // Only the equals sign shows what the first list was. In "Name: a b, c = d;" the items "a b"
    // and "c" become the kind condition and "d" the value; without "= d" they are the values.
    kinds = values;
    values = nullptr;
    if (config_parsList(&values)) {
      lsDestroy(kinds);
      lsDestroy(values);
      return 1;
    }
  }
  if (expect(T_SEMI)) {
    lsDestroy(kinds);
    lsDestroy(values);
    return 1;
  }
  config_scanNext();
  // Takes over both lists, so they are not destroyed here. The option value is copied and serves
  // the next definition of the block too.
  propertyDefine(reader.view, name.c_str(), values, kinds, reader.optionValue);
  return 0;
}

// Skips the ";" that may follow a block.
void skipSemicolon() {
  if (config_scanPeek().kind == T_SEMI) config_scanNext();
}

// subview: "SUBVIEW" [ word ] "{" { definition } "}" [ ";" ]
int config_parsSubview() {
  config_scanNext();
  std::string name;
  bool named = config_scanPeek().kind == T_WORD;
  if (named) {
    name = config_scanPeek().text;
    config_scanNext();
  }
  if (expect(T_LBRACE)) return 1;
  config_scanNext();
  OptionValue *condition = nullptr;
  optionValueDuplicate(reader.optionValue, &condition);
  ViewConfig *parent = reader.view, *sub = nullptr;
  // An unnamed subview passes null, not an empty name. The condition is a copy of its own, because
  // the reader's value is destroyed when the OPTION block ends.
  viewConfigAdd(parent, VIEW_SUBVIEW, named ? name.c_str() : nullptr, nullptr, condition, &sub);
  // Definitions up to the closing brace go to the subview. After an error the parent is not put
  // back here; config_parsView resets the view on its way out.
  reader.view = sub;
  // The end of the file also ends this loop, since config_parsDefn fails on anything but a word.
  while (config_scanPeek().kind != T_RBRACE)
    if (config_parsDefn()) return 1;
  config_scanNext();
  skipSemicolon();
  reader.view = parent;
  return 0;
}

// option-head: "OPTION" string [ "[" { word [ "," ] } "]" ] [ "=" string ]
int config_parsOptionHead() {
  config_scanNext();
  if (expect(T_STRING)) return 1;
  char *name = config_scanString();
  config_scanNext();
  LsList *flags = lsCBNew(lsCBFree);
  char *value = nullptr;
  int failed = 0;
  if (config_scanPeek().kind == T_LBRACKET) {
    config_scanNext();
    // Commas are optional, so [a b] and [a, b] give the same flags.
    while (config_scanPeek().kind == T_WORD) {
      lsAdd(flags, LS_LAST, config_scanIdentifier());
      config_scanNext();
      if (config_scanPeek().kind == T_COMMA) config_scanNext();
    }
    failed = expect(T_RBRACKET);
    if (!failed) config_scanNext();
  }
  if (!failed && config_scanPeek().kind == T_EQUALS) {
    config_scanNext();
    failed = expect(T_STRING);
    if (!failed) {
      value = config_scanString();
      config_scanNext();
    }
  }
  // The value needs no release: reading it is the last step, so it is still null on failure.
  if (failed) {
    memFree(name, "config_parsOptionHead");
    lsDestroy(flags);
    return 1;
  }
  reader.optionValue = optionListAdd(reader.options, name, value, flags);
  return 0;
}

// OPTION statements: ";" or a block of definitions (and, inside a view, subviews).
int config_parsOption(bool inView) {
  if (config_parsOptionHead()) return 1;
  int failed = 0;
  if (config_scanPeek().kind == T_SEMI) {
    config_scanNext();
  } else if (!(failed = expect(T_LBRACE))) {
    config_scanNext();
    // Another OPTION is not accepted inside the block, so one reader.optionValue is enough.
    while (!failed && config_scanPeek().kind != T_RBRACE)
      failed = inView && config_scanPeek().kind == T_SUBVIEW ? config_parsSubview() : config_parsDefn();
    if (!failed) {
      config_scanNext();
      skipSemicolon();
    }
  }
  // Reached after success and failure alike, so the condition cannot leak into statements after
  // the block.
  optionValueDestroy(reader.optionValue);
  reader.optionValue = nullptr;
  return failed;
}

int config_parsViewOption() { return config_parsOption(true); }
int config_parsOptionStatement() { return config_parsOption(false); }

int config_parsViewStatement() {
  switch (config_scanPeek().kind) {
    case T_WORD: return config_parsDefn();
    case T_SUBVIEW: return config_parsSubview();
    case T_OPTION: return config_parsViewOption();
    default: return config_parsErrorSyntax();
  }
}

// view: kind-word "VIEW" string "{" { view-statement } "}" [ ";" ]
int config_parsView() {
  std::string word = config_scanPeek().text;
  static const struct {
    const char *name;
    int kind;
  } kinds[] = {{"Alias", VIEW_ALIAS}, {"Decl", VIEW_DECL}, {"List", VIEW_LIST}, {"Tree", VIEW_TREE}};
  int kind = -1;
  for (const auto &k : kinds)
    if (strICmp(k.name, word.c_str()) == 0) kind = k.kind;
  // Tested before the VIEW keyword: a top-level word without a colon after it lands here, so a
  // definition that lacks its colon is reported as an unknown view kind.
  if (kind < 0) return config_parsError_S("Unknown view kind '%s'", word.c_str());
  config_scanNext();
  if (expect(T_VIEW)) return 1;
  config_scanNext();
  if (expect(T_STRING)) return 1;
  char *name = config_scanString();
  config_scanNext();
  OptionList *saved = reader.options, *copy = nullptr;
  // The view starts from the file options declared so far. Its own OPTION statements add to the
  // copy, so they do not reach the file or later views, and file options declared later do not
  // reach this view.
  optionListDuplicate(saved, &copy);
  ViewConfig *view = nullptr;
  // The name is freed right after, but the copy is not: reader.options goes on adding to it while
  // the view is read.
  viewConfigAdd(nullptr, kind, name, copy, nullptr, &view);
  memFree(name, "config_parsView");
  reader.options = copy;
  reader.view = view;
  int failed = expect(T_LBRACE);
  if (!failed) {
    config_scanNext();
    while (!failed && config_scanPeek().kind != T_RBRACE) failed = config_parsViewStatement();
  }
  if (!failed) {
    config_scanNext();
    skipSemicolon();
  }
  // Restored on both outcomes; with a null view the definitions that follow belong to the file
  // level.
  reader.view = nullptr;
  reader.options = saved;
  return failed;
}

int config_parsStatement() {
  Token &token = config_scanPeek();
  if (token.kind == T_OPTION) return config_parsOptionStatement();
  if (token.kind != T_WORD) return config_parsErrorSyntax();
  // A definition and a view both start with a word, so the second token decides. This is the one
  // place that needs the lookahead.
  return config_scanPeek2().kind == T_COLON ? config_parsDefn() : config_parsView();
}

int config_parsFile() {
  while (config_scanPeek().kind != T_EOF)
    if (config_parsStatement()) return 1;
  config_scanNext();
  return 0;
}

}  // namespace

// Returns 1 only if the file cannot be loaded. A syntax error returns 0 and sets the error text,
// so callers must look at both.
int configAnalyze(const char *fileName, const char **error) {
  if (error) *error = nullptr;
  std::string relative = std::string("conf/qorvex/configs/") + (fileName ? fileName : "");
  char *full = nullptr;
  zothomeBuildFile(relative.c_str(), &full);
  reader.path = full ? full : relative;
  memFree(full, "configAnalyze");
  reader.line = 1;
  char *text = filIsFile(reader.path.c_str()) ? filLoad(reader.path.c_str()) : nullptr;
  if (!text) {
    formatMessage("unable to open config file '", reader.path, "", "", "'");
    if (error) *error = message;
    reader.path.clear();
    return 1;
  }
  // Waits until the file is loaded, so a missing file leaves the previous option list in place.
  // Otherwise pointers from configOptionListCurrent to the old list end here.
  optionListDestroy(reader.fileOptions);
  reader.fileOptions = optionListNew();
  reader.options = reader.fileOptions;
  reader.view = nullptr;
  reader.optionValue = nullptr;
  reader.nesting = 0;
  reader.data = text;
  reader.pos = 0;
  reader.current = Token();
  reader.lookahead = Token();
  // The parse must stay on the left, or it would be skipped when the caller wants no error text.
  if (config_parsFile() && error) *error = message;
  // Whatever the outcome, the next file starts clean.
  optionValueDestroy(reader.optionValue);
  reader.optionValue = nullptr;
  reader.view = nullptr;
  reader.options = reader.fileOptions;
  reader.current = Token();
  reader.lookahead = Token();
  reader.data = nullptr;
  memFree(text, "configAnalyze");
  reader.path.clear();
  return 0;
}

int configLoadForLanguages() {
  configInit();
  int bits = qdbDbLanguage();
  if (bits == lastBits) return lastResult;
  // Noted before loading, so a failed load is remembered too and the same languages are not tried
  // again until configForgetLanguages.
  lastBits = bits;
  attribSignalDbOpen();
  kindSignalDbOpen();
  // Old definitions must go before the files are read, since propertyDefine adds to what is there.
  propertyContextsReset();
  viewlogReset();
  haveLastError = false;
  lastError.clear();
  lastResult = 0;
  static const struct {
    int bit;
    const char *file;
  } files[] = {{1, "ada.cfg"}, {2, "c.cfg"}, {4, "fortran.cfg"}, {8, "java.cfg"}, {16, "jovial.cfg"}, {32, "pascal.cfg"}};
  // Bits 10, that is 2 + 8, read c.cfg and then java.cfg. File-level definitions of the same name
  // pile up in this order, and lookups take the first that fits.
  for (const auto &f : files) {
    if (!(bits & f.bit)) continue;
    const char *error = nullptr;
    int failed = configAnalyze(f.file, &error);
    // The first error text is kept: a later good file does not hide it.
    if (error && !haveLastError) {
      lastError = error;
      haveLastError = true;
    }
    // A file that cannot be loaded stops the loop, while a syntax error lets the remaining files
    // be read.
    if (failed) {
      lastResult = 1;
      break;
    }
  }
  // Syntax errors are not counted in failed, so they turn the result to 1 here.
  if (haveLastError) lastResult = 1;
  return lastResult;
}

// The text lasts until the next load that really reads files.
const char *configLoadError() { return haveLastError ? lastError.c_str() : nullptr; }

void configForgetLanguages() { lastBits = -1; }

int configInit() {
  if (registered) return 1;
  // Set before the rest because configLoadForLanguages calls back here and must find the work
  // marked as done.
  registered = true;
  propertyInit();
  viewlogInit();
  qdbListenerAdd(config_CBdbListener);
  // Covers a database opened before the listener was added, whose event it did not receive.
  if (qdbDbIsOpen()) configLoadForLanguages();
  return 1;
}

void config_CBdbListener(int event) {
  if (event == 2) configLoadForLanguages();
}

// Null before the first file is read. The list stays the reader's or the view's, so the caller
// must not destroy it.
OptionList *configOptionListCurrent() { return reader.options; }
