// The preprocessor's four symbol tables and the expansion of condition texts.
// Every text is handled whole, however long: names, values and conditions come
// from project settings and source lines, so nothing is cut at a buffer size.
// Expansion copies a condition token by token, replacing only names, so the
// evaluator sees everything else (comments, strings, operators) unchanged.
#include "ada/front/preprocessor_macros.h"

#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "base/mem.h"

MacroState macroState;

namespace {

// The table's key is symbol->name itself, so the key argument is ignored: freeing it as well would
// release the same text twice. Both texts go before the record that points to them.
void freeSymbol(void *, void *data) {
  auto *symbol = static_cast<MacroSymbol *>(data);
  memFree(symbol->name, "macro_tblCBFreeMacro");
  memFree(symbol->value, "macro_tblCBFreeMacro");
  memFree(symbol, "macro_tblCBFreeMacro");
}

TblTable *newTable() { return tblCreate(1, tblCBCompareICase, freeSymbol); }

// Takes the pointer by reference so that it ends up null, the value by which addSymbol and
// findSymbol tell that a table does not exist.
void dropTable(TblTable *&table) {
  tblDestroy(table);
  table = nullptr;
}

// Takes over name and value on every path: they go into the table, or are freed when there is no
// table or no name.
void addSymbol(TblTable *table, char *name, char *value, const char *tag) {
  if (!table || !name) {
    memFree(name, tag);
    memFree(value, tag);
    return;
  }
  auto *symbol = static_cast<MacroSymbol *>(memAlloc(sizeof(MacroSymbol), tag));
  symbol->name = name;
  symbol->value = value;
  // Deleting first removes an earlier entry of the name together with its key; after the insertion
  // the same call would match the new entry too.
  tblDelete(table, name);
  tblInsert(table, symbol->name, symbol);
}

// The entry of a name in the first table that holds it (file before global), or null.
MacroSymbol *findSymbol(std::string_view name, TblTable *file, TblTable *global) {
  if (!file && !global) return nullptr;
  // The name is a view into a longer text, without a terminator of its own, while tblLookup takes
  // a C string.
  const std::string key(name);
  void *data = nullptr;
  if (tblLookup(file, key.c_str(), &data) == TBL_OK) return static_cast<MacroSymbol *>(data);
  if (tblLookup(global, key.c_str(), &data) == TBL_OK) return static_cast<MacroSymbol *>(data);
  return nullptr;
}

// A value goes in as it stands and is not expanded again: with A defined as B and B as 2, the text
// "A" becomes "B". Definitions that name each other therefore cannot loop.
void appendValue(std::string &out, std::string_view name, const MacroSymbol *symbol) {
  if (!symbol) out.append(name);
  else if (symbol->value) out.append(symbol->value);
  else out.push_back('1');
}

char *newText(const std::string &text, const char *tag) {
  return static_cast<char *>(memAllocCopy(text.c_str(), uint32_t(text.size() + 1), tag));
}

// ---- definition texts ----

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Splits "NAME[=]VALUE" into new texts; an empty value gives null (defined without a value).
void parseDefinition(const char *text, bool equalsAllowed, bool cForm, char **name, char **value,
                     const char *tag) {
  // With equalsAllowed, " LEVEL = 3 x" gives the name "LEVEL" and the value "3": blanks around '='
  // are passed over and the value ends at the next blank.
  const char *p = text ? text : "";
  auto ends = [cForm](char c) { return c == 0 || isBlank(c) || (cForm && c == '\n'); };
  while (isBlank(*p)) p++;
  const char *start = p;
  while (!ends(*p) && *p != '=') p++;
  *name = memStringN(start, uint32_t(p - start), tag);
  while (isBlank(*p)) p++;
  if (equalsAllowed && *p == '=') p++;
  while (isBlank(*p)) p++;
  start = p;
  while (!ends(*p)) p++;
  *value = p > start ? memStringN(start, uint32_t(p - start), tag) : nullptr;
}

// ---- condition tokens ----

struct Token {
  // A view into the scanned text, valid only as long as that text.
  std::string_view text;
  bool name;
};

// Where char is signed, bytes above 127 are negative, which isalpha does not accept; hence the
// cast.
bool isAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// strchr also finds the terminator of its set, so without the test for 0 the end of the text would
// pass for a delimiter.
bool isAdaDelimiter(char c) { return c != 0 && std::strchr("\t\n \"#'()*+,-./:;<=>[]_{|}", c); }
bool isCDelimiter(char c) { return c != 0 && std::strchr("\t\n !\"#'()*+,-./:;<=>[]_{|}", c); }
bool isCNameStart(char c) { return isAlpha(c) || c == '_' || c == '$'; }
bool isCNameChar(char c) { return isCNameStart(c) || isDigit(c); }

// Reads the token at p. Only the end of the text gives an empty one, so the loop in
// ppMacroExpandLine moves forward at each step.
Token adaToken(const char *p) {
  const char *s = p;
  const char c = *p;
  if (c == 0) return {{s, 0}, false};
  if (isAlpha(c) || c == '_') {
    // The apostrophe belongs to the name, so "Debug'Defined" arrives as one token for
    // endsWithDefined to recognise.
    for (p++; isAlpha(*p) || isDigit(*p) || *p == '_' || *p == '\''; p++) {}
    return {{s, size_t(p - s)}, true};
  }
  if (c == '-' && p[1] == '-') return {{s, std::strlen(s)}, false};
  if (c == '"') {
    for (p++; *p; p++) {
      if (*p != '"') continue;
      // In "a""b" the quote after a is followed by another, so both are passed over and the token
      // ends behind the last quote, six characters in all. An unclosed string runs to the end of
      // the text.
      if (p[1] != '"') {
        p++;
        break;
      }
      p++;  // a doubled quote stays inside
    }
    return {{s, size_t(p - s)}, false};
  }
  // Taking 'A' as one token keeps the A from being looked up as a name. p[1] is tested first
  // because p[2] would lie beyond the terminator if p[1] were 0.
  if (c == '\'' && p[1] && p[2] == '\'') return {{s, 3}, false};
  if (c == '-' || isAdaDelimiter(c)) return {{s, 1}, false};
  for (p++; *p && !isAdaDelimiter(*p); p++) {}
  return {{s, size_t(p - s)}, false};
}

// A C token; comments come back as non-name tokens that expansion drops (text empty, length kept
// in skip).
struct CToken {
  std::string_view text;
  size_t skip;
  bool name;
};

const char *skipCDigits(const char *p) {
  while (isDigit(*p)) p++;
  return p;
}

CToken cToken(const char *p) {
  const char *s = p;
  const char c = *p;
  if (c == 0) return {{s, 0}, 0, false};
  if (isCNameStart(c)) {
    while (isCNameChar(*p)) p++;
    return {{s, size_t(p - s)}, size_t(p - s), true};
  }
  if (c == '/' && p[1] == '*') {
    const char *end = std::strstr(p + 2, "*/");
    const size_t n = end ? size_t(end + 2 - s) : std::strlen(s);
    return {{}, n, false};
  }
  if (c == '/' && p[1] == '/') {
    // The newline is left for the next token, so it survives in the expanded text.
    const char *end = std::strchr(p, '\n');
    return {{}, end ? size_t(end - s) : std::strlen(s), false};
  }
  if (c == '"' || c == '\'') {
    // A backslash takes the next character with it, so '\'' is one token of four characters. The
    // p[1] test keeps a backslash at the very end from stepping over the terminator.
    for (p++; *p && *p != c; p += (*p == '\\' && p[1]) ? 2 : 1) {}
    if (*p == c) p++;
    return {{s, size_t(p - s)}, size_t(p - s), false};
  }
  // Must come before the plain numbers, which would split "0x1F" into the number 0 and a name x1F
  // open to replacement.
  if (c == '0' && (p[1] == 'x' || p[1] == 'X')) {
    for (p += 2; std::isxdigit(static_cast<unsigned char>(*p)); p++) {}
    while (*p && std::strchr("uUlL", *p)) p++;
    return {{s, size_t(p - s)}, size_t(p - s), false};
  }
  if (isDigit(c) || c == '.') {
    p = skipCDigits(p);
    // An integer suffix ends the number at once, as in "10UL", with no fraction or exponent tried.
    // *p is tested because strchr would also match the terminator.
    if (*p && std::strchr("uUlL", *p)) {
      while (*p && std::strchr("uUlL", *p)) p++;
    } else {
      if (*p == '.') p = skipCDigits(p + 1);
      if (*p == 'e' || *p == 'E') {
        // Looks ahead before accepting an exponent: "1.5e-3f" is one token, but in "2e+x" no digit
        // follows, so the number is "2" and e starts a name.
        const char *q = p + 1;
        if (*q == '+' || *q == '-') q++;
        if (isDigit(*q)) p = skipCDigits(q);
      }
      while (*p && std::strchr("fFlL", *p)) p++;
    }
    return {{s, size_t(p - s)}, size_t(p - s), false};
  }
  if (isCDelimiter(c)) return {{s, 1}, 1, false};
  for (p++; *p && !isCDelimiter(*p); p++) {}
  return {{s, size_t(p - s)}, size_t(p - s), false};
}

bool endsWithDefined(std::string_view name) {
  constexpr std::string_view suffix = "'defined";
  return name.size() > suffix.size() &&
         strncasecmp(name.data() + name.size() - suffix.size(), suffix.data(), suffix.size()) == 0;
}

// The name that a C "defined" form names, and the length of the form after the word "defined";
// 0 when what follows is none of the two forms.
size_t cDefinedOperand(const char *p, std::string_view *name) {
  auto nameAt = [](const char *q) {
    const char *s = q;
    if (isCNameStart(*q))
      while (isCNameChar(*q)) q++;
    return std::string_view(s, size_t(q - s));
  };
  // Lengths count from the character behind the word "defined": "(FOO)" gives 5 and " FOO" gives
  // 4, and macroCExpandLine moves on by that much.
  if (*p == '(') {
    const std::string_view n = nameAt(p + 1);
    if (!n.empty() && p[1 + n.size()] == ')') {
      *name = n;
      return n.size() + 2;
    }
  }
  if (isCDelimiter(*p)) {
    const std::string_view n = nameAt(p + 1);
    if (!n.empty()) {
      *name = n;
      return n.size() + 1;
    }
  }
  return 0;
}

}  // namespace

// Dropping an existing table first means a repeated call starts empty and does not leak the
// earlier one. The other three creating functions work the same way.
void ppMacroInit() {
  dropTable(macroState.global);
  macroState.global = newTable();
}
void macroTerm() { dropTable(macroState.global); }
void macroCInit() {
  dropTable(macroState.cGlobal);
  macroState.cGlobal = newTable();
}
void macroCTerm() { dropTable(macroState.cGlobal); }
void ppMacroFileBegin() {
  dropTable(macroState.file);
  macroState.file = newTable();
}
void ppMacroFileEnd() { dropTable(macroState.file); }
void macroCFileBegin() {
  dropTable(macroState.cFile);
  macroState.cFile = newTable();
}
void macroCFileEnd() { dropTable(macroState.cFile); }

void macroDefineText(const char *text, int equalsAllowed) {
  char *name, *value;
  parseDefinition(text, equalsAllowed != 0, false, &name, &value, "macro_DefineParse");
  macroDefineAdd(name, value);
}

void macroCDefineText(const char *text, int equalsAllowed) {
  // Leaves before any text is allocated. macroDefineText has no such test and relies on addSymbol
  // to free what it parsed.
  if (!macroState.cGlobal) return;
  char *name, *value;
  parseDefinition(text, equalsAllowed != 0, true, &name, &value, "macroC_DefineParse");
  macroCDefineAdd(macroState.cGlobal, name, value);
}

void macroDefineAdd(char *name, char *value) { addSymbol(macroState.global, name, value, "macroDefineAdd"); }

void macroCDefineAdd(TblTable *table, char *name, char *value) { addSymbol(table, name, value, "macroCDefineAdd"); }

void macroFileDefine(char *name, char *value) { addSymbol(macroState.file, name, value, "macroDefineAdd"); }

int macroIsDefined(const char *text) {
  const char *p = text ? text : "";
  while (isBlank(*p)) p++;
  const Token t = adaToken(p);
  // Only the first token is asked about: "DEBUG and X" gives the answer for DEBUG.
  return t.name && findSymbol(t.text, macroState.file, macroState.global) ? 1 : 0;
}

int macroCIsDefined(const char *text) {
  const char *p = text ? text : "";
  while (isBlank(*p)) p++;
  const CToken t = cToken(p);
  return t.name && findSymbol(t.text, macroState.cFile, macroState.cGlobal) ? 1 : 0;
}

char *ppMacroExpandLine(const char *text) {
  std::string out;
  const char *p = text ? text : "";
  while (*p) {
    const Token t = adaToken(p);
    p += t.text.size();
    if (!t.name) {
      out.append(t.text);
    } else if (endsWithDefined(t.text)) {
      // 8 is the length of the suffix with its apostrophe: "Debug'Defined" has 13 characters,
      // which leaves "Debug".
      const std::string_view name = t.text.substr(0, t.text.size() - 8);
      out.push_back(findSymbol(name, macroState.file, macroState.global) ? '1' : '0');
    } else {
      appendValue(out, t.text, findSymbol(t.text, macroState.file, macroState.global));
    }
  }
  return newText(out, "macroExpandLine");
}

char *macroCExpandLine(const char *text, int definedOn) {
  std::string out;
  const char *p = text ? text : "";
  while (*p) {
    const CToken t = cToken(p);
    p += t.skip;
    if (!t.name) {
      out.append(t.text);
      continue;
    }
    std::string_view operand;
    size_t length;
    // Tested before the general lookup so that the operand is asked about, not expanded: with FOO
    // defined as 0, "defined FOO" gives 1. If no operand fits, "defined" is treated like other
    // names.
    if (definedOn && t.text.size() == 7 && strncasecmp(t.text.data(), "defined", 7) == 0 &&
        (length = cDefinedOperand(p, &operand)) > 0) {
      out.push_back(findSymbol(operand, macroState.cFile, macroState.cGlobal) ? '1' : '0');
      p += length;
      continue;
    }
    appendValue(out, t.text, findSymbol(t.text, macroState.cFile, macroState.cGlobal));
  }
  return newText(out, "macroCExpandLine");
}

void macroCFileDefineText(const char *text) {
  if (!macroState.cFile) return;
  char *name, *value;
  parseDefinition(text, false, true, &name, &value, "macroC_DefineParse");
  macroCDefineAdd(macroState.cFile, name, value);
}

void macroCFileUndefine(const char *name) {
  if (macroState.cFile && name) tblDelete(macroState.cFile, name);
}

char *macroCExpand(const char **cursor) {
  if (!cursor || !*cursor) return nullptr;
  const CToken t = cToken(*cursor);
  if (!t.name) return nullptr;
  const MacroSymbol *symbol = findSymbol(t.text, macroState.cFile, macroState.cGlobal);
  if (!symbol) return nullptr;
  *cursor += t.skip;
  // With LEVEL defined as 3, "LEVEL+1" returns "3" and leaves the cursor at "+1". The result is a
  // copy, so the caller can free it without touching the table's value.
  return memString(symbol->value ? symbol->value : "1", "macroCExpand");
}
