// The Ada scanner around the matcher of scanner_match: the side effects of
// each match (positions, the semantic value, the token history, line kinds,
// comment copies, "Processing" notes, traces) and the input it reads. The
// input is the whole preprocessed text of the file, held in memory, so no
// read can fail in the middle of a token and no token is too long.
#include "ada/front/scanner.h"

#include <strings.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "ada/front/comments.h"
#include "ada/front/counters.h"
#include "ada/front/host_messages.h"
#include "ada/front/preprocessor.h"
#include "ada/front/scanner_match.h"
#include "ada/front/scanner_tokens.h"
#include "ada/semantics/exp.h"
#include "base/debug.h"
#include "base/mem.h"

AdaParseValue yylval;

namespace {

// One input: its file and, once read, the preprocessed text with the read position.
struct Input {
  FILE *file = nullptr;
  char *text = nullptr;
  size_t size = 0, pos = 0;
  bool loaded = false;
  bool atLineStart = true;
};

struct Suspended {
  Input input;
  char *name;
  ASYMHandle handle;
  SymTable *generics;
  uint32_t line;
};

struct LexState {
  int ada95 = 1;
  int trace = 0;
  uint32_t line = 1;
  uint16_t column = 1;
  int context = ADA_CONTEXT_START;
  int history[3] = {0, 0, 0};  // newest first
  long returned = 0;
  Input input;
  std::vector<Suspended> stack;
  std::string token;  // the current token's text, for lexError
  LexWrapHook wrap = nullptr;
};
LexState lex;

constexpr size_t kMaxText = size_t(INT_MAX);  // 2 GiB: positions beyond it are not scanned

void dropText(Input &in) {
  memFree(in.text, "yywrap");
  in.text = nullptr;
  in.size = in.pos = 0;
  in.loaded = false;
}

void load(Input &in) {
  in.loaded = true;
  in.pos = 0;
  in.text = in.file ? ppAnalyze(in.file) : nullptr;
  in.size = in.text ? std::strlen(in.text) : 0;
  if (in.size >= kMaxText) {
    qorada_MsgError(int(lex.line), 0.0f, "Source file too large to scan (2 GiB or more): read as empty");
    dropText(in);
    in.loaded = true;
  }
}

void advance(const char *p, size_t n) {
  uint32_t column = lex.column;
  for (size_t i = 0; i < n; i++) column = p[i] == '\t' ? ((column - 1) / 8) * 8 + 9 : column + 1;
  lex.column = uint16_t(column > 65535 ? 65535 : column);
}

void lineEnd() {
  lex.line++;
  if (lex.line % 100 == 0) qorada_MsgInfo(int(lex.line), 0.0f, "Processing");
  lex.column = 1;
}

char *copy(const char *p, size_t n) { return memStringN(p, uint32_t(n), "yylex"); }

// Comments and line ends: the counters first, then the line end, then the comment's copy.
void lineMatch(const AdaMatch &m, const char *p) {
  const uint16_t startColumn = lex.column;
  switch (m.rule) {
    case ADA_RULE_LINE_COMMENT:
      cntLineComment();
      lineEnd();
      cmmtParse(copy(p, m.length), lex.line - 1, startColumn);
      break;
    case ADA_RULE_LINE_COMMENT_OPEN:
      cntLineComment();
      cmmtParse(copy(p, m.length), lex.line, lex.column);
      break;
    case ADA_RULE_TRAILING_COMMENT:
      cntLineCodeComment(lex.line);
      lineEnd();
      cmmtParse(copy(p, m.length), lex.line - 1, startColumn);
      break;
    case ADA_RULE_TRAILING_COMMENT_OPEN:
      cntLineCodeComment(lex.line);
      cmmtParse(copy(p, m.length), lex.line, lex.column);
      break;
    case ADA_RULE_BLANK_LINE:
      cntLineBlank();
      lineEnd();
      break;
    case ADA_RULE_LINE_END:
      cntLineCode(lex.line);
      lineEnd();
      break;
    default: break;
  }
}

int tokenStep(const AdaMatch &m, const char *p) {
  const AdaToken *t = adaTokenOf(m.code);
  lex.input.atLineStart = false;
  lex.context = t->context;
  if (t->form == ADA_VALUE_TEXT) {
    yylval.text = copy(p, m.length);
    yylval.line = lex.line;
    yylval.column = lex.column;
  } else if (t->form == ADA_VALUE_POSITION) {
    yylval.line = lex.line;
    yylval.column = lex.column;
  }
  advance(p, m.length);
  lex.history[2] = lex.history[1];
  lex.history[1] = lex.history[0];
  lex.history[0] = m.code;
  lex.returned++;
  lex.token.assign(p, m.length);
  if (lex.trace) {
    const char *name = t->name;
    if (m.code == ADA_TOK_TICK) name = "\\";
    else if (m.code == ADA_TOK_IDENTIFIER && ((m.length == 9 && strncasecmp(p, "protected", 9) == 0) ||
                                              (m.length == 6 && strncasecmp(p, "tagged", 6) == 0)))
      name = "identifier_";  // an Ada 95 word read as a name in Ada 83
    debugPrint(stdout, "%s: %.*s\n", name, int(m.length), p);
  }
  return m.code;
}

}  // namespace

void lexWrapHookSet(LexWrapHook hook) { lex.wrap = hook; }

void lexInit(int isAda95) {
  lex.ada95 = isAda95 != 0;
  dropText(lex.input);
  lex.input = Input();
  lexFileStackDestroy();
  lex.line = 1;
  lex.column = 1;
  debugSwitch("lex", "trace", DEBUG_BOOL, &lex.trace);
}

// Without restart (the first file of a process) nothing has been read yet, so there is nothing
// to drop either way.
void lexSetInput(FILE *file, int) {
  dropText(lex.input);
  lex.input.file = file;
  lex.input.atLineStart = true;
  lex.input.loaded = false;
  lex.line = 1;
  lex.column = 1;
}

void lexResetPosition() {
  lex.line = 1;
  lex.column = 1;
}

uint32_t lexLine() { return lex.line; }
uint16_t lexColumn() { return lex.column; }
LexPosition lexPosition() { return {lex.line, lex.column}; }
int lexContext() { return lex.context; }
int lexTokenTwoBack() { return lex.returned >= 3 ? lex.history[2] : 0; }

void lexError(const char *message) {
  std::string text = message ? message : "";
  text += " - at token ";
  text += lex.token;
  if (text.size() > 1997) text.resize(1997);
  qorada_MsgError(int(lex.line), 0.0f, text.c_str());
}

void lexFilePush(char *name, ASYMHandle handle, SymTable *generics, FILE *file) {
  lex.stack.push_back({lex.input, name, handle, generics, lex.line});
  lex.input = Input();
  lex.input.file = file;
}

void lexFilePop(char **name, ASYMHandle *handle, SymTable **generics) {
  if (lex.stack.empty()) return;
  lexInputClose();
  dropText(lex.input);
  Suspended &s = lex.stack.back();
  if (name) *name = s.name;
  else memFree(s.name, "lexFilePop");
  if (handle) *handle = s.handle;
  if (generics) *generics = s.generics;
  lex.line = s.line;
  lex.input = s.input;
  lex.stack.pop_back();
}

int lexFileStackEmpty() { return lex.stack.empty() ? 1 : 0; }

void lexFileStackDestroy() {
  for (Suspended &s : lex.stack) {
    if (s.input.file) std::fclose(s.input.file);
    dropText(s.input);
    memFree(s.name, "lexFileStackDestroy");
    symDestroy(s.generics);
  }
  lex.stack.clear();
}

void lexInputClose() {
  if (lex.input.file) std::fclose(lex.input.file);
  lex.input.file = nullptr;
}

int yywrap() {
  cmmtDeclClear();
  expReset();
  dropText(lex.input);
  lex.input.loaded = true;  // read: the end stays the end until a new input is set
  return lex.wrap ? lex.wrap() : 1;
}

int yylex() {
  for (;;) {
    Input &in = lex.input;
    if (!in.loaded) load(in);
    const char *p = in.text ? in.text + in.pos : nullptr;
    const char *end = in.text ? in.text + in.size : nullptr;
    const AdaMatch m = adaMatch(p, end, lex.context, in.atLineStart, lex.ada95 != 0);
    if (m.rule == ADA_RULE_END) {
      if (yywrap()) {
        lex.token.clear();
        return 0;
      }
      continue;
    }
    in.pos += m.length;
    switch (m.rule) {
      case ADA_RULE_TOKEN: return tokenStep(m, p);
      case ADA_RULE_SKIP:
        in.atLineStart = false;
        advance(p, m.length);
        break;
      default:
        in.atLineStart = p[m.length - 1] == '\n';
        lineMatch(m, p);
        break;
    }
  }
}
