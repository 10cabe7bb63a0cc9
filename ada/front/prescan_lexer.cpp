/*
 * Serves the tokens of one source file from a preprocessed copy in memory. adalexSetFile only
 * notes the stream; the first yyadalex call loads it through adalexInput, so the stream must stay
 * open until then. Position, line and context live in the shared lex state and carry over from
 * token to token.
 */
#include "ada/front/prescan_lexer.h"

#include <climits>
#include <cstring>
#include <string>

#include "ada/front/host_messages.h"
#include "ada/front/preprocessor.h"
#include "ada/front/scanner_match.h"
#include "ada/front/scanner_tokens.h"
#include "base/mem.h"

namespace {

struct PrescanLexState {
  FILE *file = nullptr;
  std::string name;
  char *text = nullptr;
  size_t size = 0, pos = 0;
  bool loaded = false, atLineStart = true;
  int line = 1;
  int context = ADA_CONTEXT_START;
  bool ada95 = true;
  float fraction = 0;
};
PrescanLexState lex;

constexpr size_t kMaxText = size_t(INT_MAX);

void dropText() {
  memFree(lex.text, "adalexInput");
  lex.text = nullptr;
  lex.size = lex.pos = 0;
}

}  // namespace

void adalexSetFile(FILE *file, const char *name, int) {
  dropText();
  lex.file = file;
  lex.name = name ? name : "";
  lex.loaded = false;
  lex.atLineStart = true;
  lex.line = 1;
  lex.context = ADA_CONTEXT_START;
}

void adalexAda95Set(int on) { lex.ada95 = on != 0; }
void adalexFractionSet(float fraction) { lex.fraction = fraction; }
int adalexLine() { return lex.line; }

int adalexInput() {
  if (!lex.loaded) {
    // Set before the load so that a null result is not tried again on a stream already read.
    lex.loaded = true;
    lex.pos = 0;
    lex.text = lex.file ? ppAnalyze(lex.file) : nullptr;
    lex.size = lex.text ? std::strlen(lex.text) : 0;
    if (lex.size >= kMaxText) {
      qorada_MsgOrderError(lex.name.c_str(), lex.line, lex.fraction,
                           "Source file too large to scan (2 GiB or more): read as empty");
      dropText();
    }
  }
  return lex.text && lex.pos < lex.size ? 1 : 0;
}

int adayyadawrap() {
  dropText();
  lex.loaded = true;  // the end stays the end until a new input is set
  return 1;
}

void adalexError(const char *message) {
  std::string text = "ERROR: ";
  text += message ? message : "";
  text += ", file: ";
  text += lex.name;
  qorada_MsgOrderError(lex.name.c_str(), lex.line, lex.fraction, text.c_str());
}

int yyadalex() {
  // Cleared without freeing: the text of the previous token belongs to whoever took it.
  yyadalval = PrescanValue{};
  for (;;) {
    if (!adalexInput()) {
      adayyadawrap();
      return 0;
    }
    const char *p = lex.text + lex.pos;
    const AdaMatch m = adaMatch(p, lex.text + lex.size, lex.context, lex.atLineStart, lex.ada95);
    // A match of length 0 would never move pos and would loop forever, so it ends the input too.
    if (m.rule == ADA_RULE_END || m.length == 0) {
      adayyadawrap();
      return 0;
    }
    lex.pos += m.length;
    if (m.rule == ADA_RULE_TOKEN) {
      lex.atLineStart = false;
      const AdaToken *t = adaTokenOf(m.code);
      if (t) lex.context = t->context;
      if (m.code == ADA_TOK_IDENTIFIER || m.code == ADA_TOK_STRING) {
        // Copied because the file's text is freed at its end, while the parser may keep the name
        // longer.
        yyadalval.text = memStringN(p, uint32_t(m.length), "yyadalex");
      }
      return m.code;
    }
    if (m.rule == ADA_RULE_SKIP) {
      lex.atLineStart = false;
      continue;
    }
    // Lines are counted only here, so tokens and skipped matches must hold no newline. Two
    // newlines and a blank would add 2 and leave atLineStart false.
    for (const char *q = p; (q = static_cast<const char *>(std::memchr(q, '\n', size_t(p + m.length - q))));) {
      lex.line++;
      q++;
    }
    lex.atLineStart = p[m.length - 1] == '\n';
  }
}

void adalexEnd() {
  dropText();
  lex.file = nullptr;
  lex.loaded = false;
  lex.name.clear();
  lex.name.shrink_to_fit();
}
