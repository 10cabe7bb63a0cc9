// The readers take tokens straight from the preprocessor (blanks, line ends
// and directive lines included) and never parse them: an identifier is a
// name, a string literal holds names, everything else only delimits.
#include "analyse_c/parse/inline_asm.h"

#include <cctype>
#include <cstring>
#include <string>

#include "analyse_c/analysis_stage.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/token_tables.h"
#include "analyse_c/pp/preprocessor.h"
#include "analyse_c/pp/record_ops.h"
#include "base/debug.h"
#include "base/str.h"

namespace {

enum { KIND_END = 0, KIND_NEWLINE = 1, KIND_BLANKS = 2, KIND_DIRECTIVE = 4, KIND_COMMENT = 5 };

struct Settings {
  bool underscore = false, pragmaBlocks = true, endasm = false;
};
Settings settings;
int trace = 0;
bool debugRead = false;

struct PpTok {
  int kind = 0, code = 0, line = 0, column = 0, length = 0;
  DeclFile *file = nullptr;
  const char *text = nullptr;
};

PpTok next() {
  if (!debugRead) {
    debugRead = true;
    debugSwitch("asm", "trace", DEBUG_BOOL, &trace);
  }
  PpTok t;
  StageScope stage(STAGE_PREPROCESSOR);
  ppSkipInactive();  // an #if group not taken inside a block is inactive text, not assembler
  t.kind = pp_Token(&t.code, &t.line, &t.column, &t.file, &t.text, &t.length);
  if (trace && t.kind != KIND_END) {
    if (t.kind == KIND_NEWLINE)
      debugPrint(stdout, "Asm: '\\n' [%lu, %lu]\n", (unsigned long)t.line, (unsigned long)t.column);
    else
      debugPrint(stdout, "Asm: '%.*s' [%lu,%lu]\n", t.length, t.text, (unsigned long)t.line,
                 (unsigned long)t.column);
  }
  return t;
}

void giveBack(const PpTok &t) { pp_tokenPushBack(t.kind, t.code, t.line, t.column, t.file, t.text, t.length); }

// Code-carrying tokens only: blanks, line ends, directives and comments have kinds below 6.
bool significant(const PpTok &t) { return t.kind > KIND_COMMENT; }

void record(const PpTok &t) {
  if (t.code == TOK_IDENTIFIER) asm_refId(t.text, t.length, t.line, t.column, t.file);
  else if (t.code == TOK_STRING_LITERAL) asm_refString(t.text, t.length, t.line, t.column, t.file);
}

// Reads to the token that closes the group opened just before, recording what lies inside.
void readGroup(int open, int close) {
  for (int depth = 1;;) {
    PpTok t = next();
    if (t.kind == KIND_END) return;
    if (!significant(t)) continue;
    if (t.code == open) depth++;
    else if (t.code == close && --depth == 0) return;
    else record(t);
  }
}

bool nameChar(char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }

// Whether the directive's text begins with the prefix, blanks and tabs left out, letter case ignored.
bool directiveStarts(const PpTok &t, const char *prefix) { return pp_directiveStarts(t.text, t.length, prefix); }

// Dotted and qualified names of inactive text.
struct InactiveName {
  std::string text;
  int line = 0, column = 0;
  DeclFile *file = nullptr;
  bool building = false;
  void finish(int store) {
    if (building && store) ppRecord.refInactive(text.c_str(), line, column, file);
    text.clear();
    building = false;
  }
};

// The recorder takes names as terminated texts: one buffer, reused, so reading allocates nothing.
std::string nameBuffer;

void recordAsm(const char *text, int length, int line, int column, DeclFile *file) {
  nameBuffer.assign(text, size_t(length));
  ppRecord.refAsm(DECL_REF_ASM, 0, nameBuffer.c_str(), line, column, file, 0);
}

}  // namespace

void asm_refId(const char *text, int length, int line, int column, DeclFile *file) {
  if (!text || length <= 0) return;
  if (settings.underscore) {
    if (text[0] != '_') return;
    text++;
    length--;
    if (length == 0) return;
  }
  recordAsm(text, length, line, column, file);
}

void asm_refString(const char *text, int length, int line, int column, DeclFile *file) {
  if (settings.underscore || !text) return;
  const char *open = static_cast<const char *>(memchr(text, '"', size_t(length)));
  if (!open) return;
  const char *end = text + length;
  if (end > open + 1 && end[-1] == '"') end--;
  for (const char *p = open + 1; p < end;) {
    if (*p == '\\') {  // an escape stands for one character, never part of a name
      p += 2;
      continue;
    }
    if (!nameChar(*p)) {
      p++;
      continue;
    }
    const char *start = p;
    while (p < end && nameChar(*p)) p++;
    recordAsm(start, int(p - start), line, column, file);
  }
}

void asmKeywordBlock() {
  if (settings.endasm) {
    for (;;) {
      PpTok t = next();
      if (t.kind == KIND_END) return;
      if (t.code == TOK_IDENTIFIER && t.length == 7 && memcmp(t.text, "_endasm", 7) == 0) {
        PpTok after = next();
        while (after.kind == KIND_BLANKS) after = next();
        return;
      }
      if (significant(t)) record(t);
    }
  }
  PpTok t;
  for (;;) {
    t = next();
    if (t.kind == KIND_END) return;
    if (!significant(t)) continue;
    if (t.code == TOK_RPAREN || t.code == TOK_RBRACE) {
      giveBack(t);
      return;
    }
    if (t.code == TOK_LPAREN || t.code == TOK_LBRACE || t.code == TOK_SEMICOLON) break;
    record(t);
  }
  if (t.code == TOK_SEMICOLON) return;
  if (t.code == TOK_LBRACE) {
    readGroup(TOK_LBRACE, TOK_RBRACE);
    return;
  }
  readGroup(TOK_LPAREN, TOK_RPAREN);
  for (;;) {
    PpTok after = next();
    if (after.kind == KIND_END) return;
    if (after.kind == KIND_BLANKS || after.kind == KIND_NEWLINE) continue;
    if (after.code == TOK_LBRACE) readGroup(TOK_LBRACE, TOK_RBRACE);
    else giveBack(after);
    return;
  }
}

void asmDirectiveBlock() {
  bool lineForm = false;  // after "(" or a string literal the block ends with its line
  for (;;) {
    PpTok t = next();
    if (t.kind == KIND_END) return;
    if (t.kind == KIND_DIRECTIVE && directiveStarts(t, "#endasm")) return;
    if (lineForm && t.kind == KIND_NEWLINE) return;
    if (lineForm && t.kind == KIND_COMMENT && t.length >= 2 && t.text[0] == '/' && t.text[1] == '/') return;
    if (!significant(t)) continue;
    if (t.code == TOK_LPAREN || t.code == TOK_STRING_LITERAL) lineForm = true;
    record(t);
  }
}

void asmPragmaBlock() {
  // Without pragma blocks the pragma covers the rest of its own line, which
  // the preprocessor has read with the directive, line end included.
  if (!settings.pragmaBlocks) return;
  for (;;) {
    PpTok t = next();
    if (t.kind == KIND_END) return;
    if (t.kind == KIND_DIRECTIVE && directiveStarts(t, "#pragmaendasm")) return;
    if (significant(t)) record(t);
  }
}

void parserInactive(int storeRefs) {
  static InactiveName name;  // finished at every return; its text keeps its room for the next region
  int line = 0, column = 0, length = 0, previous = 0;
  const char *text = nullptr;
  DeclFile *file = nullptr;
  for (int code; (code = ppTokenInactive(&line, &column, &text, &length, &file)) != 0; previous = code) {
    if (code == TOK_IDENTIFIER) {
      if (previous == TOK_IDENTIFIER) name.finish(storeRefs);
      if (!name.building) {
        name.building = true;
        name.line = line;
        name.column = column;
        name.file = file;
      }
      name.text.append(text, size_t(length));
    } else if (name.building && (code == TOK_SCOPE || code == TOK_DOT || code == TOK_ARROW)) {
      name.text += lexClassTexts[code];
    } else {
      name.finish(storeRefs);
    }
  }
  name.finish(storeRefs);
}

void asmSetOption(const char *value) {
  if (!value) return;
  if (strICmp(value, "asm()") == 0) settings.underscore = false;
  else if (strICmp(value, "asm(_)") == 0 || strcmp(value, "_") == 0) settings.underscore = true;
  else if (strICmp(value, "no_pragma_block") == 0) settings.pragmaBlocks = false;
}

void asmSetEndasm(const char *value) {
  if (value && strICmp(value, "_endasm") == 0) settings.endasm = true;
}

void asmReset() { settings = Settings{}; }
