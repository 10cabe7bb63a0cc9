// The generic-unit pre-pass and its scanner. The file is read into memory
// whole; comments, character literals and string literals are passed over, so
// a generic keyword inside them is not taken.
#include "ada/front/generics.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "ada/front/source_open.h"
#include "ada/semantics/exp.h"
#include "base/mem.h"

namespace {

// The scanner's whole state, for one input at a time. Line and column run ahead to the next byte,
// while the token position stays at the last token's start. ident changes only with an identifier
// or a string, so a keyword leaves the previous text in place.
struct Pass1Lex {
  std::string text;
  size_t pos = 0;
  uint32_t line = 1;  // of the next byte
  uint32_t column = 1;
  uint32_t tokenLine = 1;
  uint16_t tokenColumn = 1;
  std::string ident;
};
Pass1Lex lex1;

// Bytes from 0xC0 up count as letters, so accented Latin-1 names stay in one piece.
bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0; }
bool isIdentChar(unsigned char c) { return isLetter(c) || c == '_' || (c >= '0' && c <= '9'); }

// Moves over n bytes of one line (no line feed among them).
void step(size_t n) {
  // A tab moves to the next stop of eight columns: from column 3 to 9, and from column 9 to 17.
  // The position advances only after the loop, which reads relative to it.
  for (size_t i = 0; i < n; i++)
    lex1.column = lex1.text[lex1.pos + i] == '\t' ? ((lex1.column - 1) / 8) * 8 + 9 : lex1.column + 1;
  lex1.pos += n;
}

int word(const char *p, size_t n) {
  static constexpr struct {
    const char *word;
    int code;
  } kWords[] = {{"generic", PASS1_GENERIC}, {"function", PASS1_FUNCTION}, {"package", PASS1_PACKAGE},
                {"procedure", PASS1_PROCEDURE}, {"type", PASS1_TYPE}, {"with", PASS1_WITH}};
  // The length is compared first because p is not terminated at n. Without that test "typ" would
  // match the first three letters of "type".
  for (const auto &w : kWords)
    if (std::strlen(w.word) == n && strncasecmp(w.word, p, n) == 0) return w.code;
  return PASS1_IDENTIFIER;
}

// A quoted literal at the position (a doubled quote stands inside): its length, or 0 when it is
// not closed on its line.
size_t stringLength(const std::string &t, size_t at) {
  // For "a""b" the pair in the middle is stepped over as one, and the length is 6 with both outer
  // quotes.
  for (size_t i = at + 1; i < t.size() && t[i] != '\n'; i++)
    if (t[i] == '"') {
      if (i + 1 < t.size() && t[i + 1] == '"') {
        i++;
        continue;
      }
      return i + 1 - at;
    }
  return 0;
}

// Frees the key along with the record, so it serves both the table's own clean-up and an entry
// that symInsert turned down.
void freeRecord(void *key, void *data) {
  auto *record = static_cast<GenericRecord *>(data);
  if (record) {
    lsDestroy(record->names);
    memFree(record->kind, "pass1_CBGenericFree");
    memFree(record, "pass1_CBGenericFree");
  }
  memFree(key, "pass1_CBGenericFree");
}

int compareLines(const void *a, const void *b) {
  const uint32_t x = *static_cast<const uint32_t *>(a), y = *static_cast<const uint32_t *>(b);
  return x == y ? 0 : (x < y ? 1 : 2);
}

// One name part: a reference to the token's text at the token's position.
void addPart(LsList *names) {
  expStringRefListAdd(names, LS_LAST, expStringRefCreate(lex1.ident.c_str(), lex1.tokenLine, lex1.tokenColumn));
}

}  // namespace

void lex1SetInput(FILE *file, int) {
  lex1 = Pass1Lex();
  lex1.text = srcReadAll(file);
}

uint32_t lex1Line() { return lex1.tokenLine; }
uint16_t lex1Column() { return lex1.tokenColumn; }
char *lex1IdentText() { return memString(lex1.ident.c_str(), "lex1IdentText"); }

// Returns the few tokens the pre-pass needs. Digits, operators and other characters are passed
// over without a token, and words such as "is" come back as plain identifiers.
int yy1lex() {
  const std::string &t = lex1.text;
  while (lex1.pos < t.size()) {
    const size_t at = lex1.pos;
    const unsigned char c = static_cast<unsigned char>(t[at]);
    lex1.tokenLine = lex1.line;
    // The column is capped at 65535, since a longer line would wrap around in 16 bits.
    lex1.tokenColumn = uint16_t(lex1.column > 65535 ? 65535 : lex1.column);
    if (c == '\n') {
      lex1.pos++;
      lex1.line++;
      lex1.column = 1;
      continue;
    }
    if (isLetter(c) || c == '_') {
      size_t n = 1;
      while (at + n < t.size() && isIdentChar(static_cast<unsigned char>(t[at + n]))) n++;
      const int code = word(t.data() + at, n);
      if (code == PASS1_IDENTIFIER) lex1.ident.assign(t, at, n);
      step(n);
      return code;
    }
    if (c == ';' || c == '.') {
      step(1);
      return c == ';' ? PASS1_SEMICOLON : PASS1_DOT;
    }
    if (c == '-' && at + 1 < t.size() && t[at + 1] == '-') {
      size_t n = 2;
      while (at + n < t.size() && t[at + n] != '\n' && t[at + n] != '\f') n++;
      step(n);
      continue;
    }
    // Requiring the closing quote two bytes on keeps attributes such as X'First from being read as
    // literals, and keeps '"' from opening a string.
    if (c == '\'' && at + 2 < t.size() && t[at + 1] != '\n' && t[at + 2] == '\'') {
      step(3);
      continue;
    }
    if (c == '"') {
      // An unclosed quote has length 0 and falls through to the single step below, so scanning
      // goes on right after it.
      if (const size_t n = stringLength(t, at)) {
        lex1.ident.assign(t, at, n);
        step(n);
        return PASS1_STRING;
      }
    }
    step(1);
  }
  lex1.tokenLine = lex1.line;
  lex1.tokenColumn = uint16_t(lex1.column > 65535 ? 65535 : lex1.column);
  return PASS1_END;
}

void pass1Process(const char *path, SymTable **table) {
  *table = symCMPNew(compareLines, freeRecord);
  FILE *file = srcOpen(path);
  if (!file) return;
  lex1SetInput(file, 0);
  std::fclose(file);
  int token = yy1lex();
  while (token != PASS1_END) {
    if (token != PASS1_GENERIC) {
      token = yy1lex();
      continue;
    }
    // The position of "generic" is saved now because the scanner moves on; the line becomes the
    // table's key.
    const uint32_t line = lex1Line();
    const uint16_t column = lex1Column();
    // The formal part, up to the unit's keyword: formal subprograms and packages ("with ...") and
    // access-to-subprogram types do not count.
    token = yy1lex();
    while (token != PASS1_END && token != PASS1_PACKAGE && token != PASS1_PROCEDURE && token != PASS1_FUNCTION) {
      // In "with procedure P" the token after "with" is dropped, so this "procedure" does not end
      // the loop. A type is skipped to its semicolon, which covers "type F is access function
      // return Integer;".
      if (token == PASS1_WITH) {
        yy1lex();
      } else if (token == PASS1_TYPE) {
        while (token != PASS1_END && token != PASS1_SEMICOLON) token = yy1lex();
      }
      if (token != PASS1_END) token = yy1lex();
    }
    if (token == PASS1_END) break;
    const char *kind = token == PASS1_PACKAGE ? "package" : token == PASS1_PROCEDURE ? "procedure" : "function";
    LsList *names = nullptr;
    expStringRefListCreate(&names);
    int parts = 0;
    token = yy1lex();
    // Collects a dotted name: "package A.B is" gives A and B and stops at "is", which no dot
    // precedes. A string is accepted only as the first part, for an operator such as "+".
    while (token == PASS1_IDENTIFIER || (token == PASS1_STRING && parts == 0)) {
      addPart(names);
      parts++;
      token = yy1lex();
      if (token != PASS1_DOT) break;
      token = yy1lex();
    }
    // The token that ended the name is still unread by the outer loop, so a "generic" in this
    // place is not lost.
    if (parts == 0) {
      lsDestroy(names);
      continue;
    }
    auto *record = static_cast<GenericRecord *>(memAlloc(sizeof(GenericRecord), "pass1Process"));
    *record = {column, memString(kind, "pass1Process"), names};
    auto *key = static_cast<uint32_t *>(memAlloc(sizeof(uint32_t), "pass1Process"));
    *key = line;
    if (symInsert(*table, key, record) != 0) freeRecord(key, record);  // the line's first generic stays
  }
  lex1.text = std::string();
}

// Matches by line alone; the column serves only the fallback. The kind is a copy, but the name
// list moves to the caller and the record keeps null, so it is not freed twice. A second lookup of
// the same line therefore gets a null list.
void pass1LookupGen(SymTable *table, uint32_t line, uint16_t column, char **kind, LsList **names) {
  void *data = nullptr;
  if (table && symLookup(table, &line, &data) == 0) {
    auto *record = static_cast<GenericRecord *>(data);
    *kind = memString(record->kind, "pass1LookupGen");
    *names = record->names;
    record->names = nullptr;
    return;
  }
  *kind = nullptr;
  *names = nullptr;
  // A miss still hands over a list, with one placeholder name at the position asked for, so the
  // caller owns a list here too.
  expStringRefListCreate(names);
  expStringRefListAdd(*names, LS_LAST, expStringRefCreate("unknown_generic", line, column));
}
