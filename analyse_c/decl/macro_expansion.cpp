// Macro expansions kept for writing, and the compact form of their texts:
// the preprocessor's expansions carry the layout of the macro's definition,
// which says nothing, so blanks are squeezed and empty lines dropped, while
// literals keep every character.
#include "analyse_c/decl/macro_expansion.h"

#include <cstring>
#include <string>

#include "base/mem.h"

char *declMacroExpansionCompact(const char *text) {
  if (!text) return nullptr;
  std::string out;
  out.reserve(strlen(text));
  bool lineHasText = false;  // the current output line holds something other than blanks
  for (const char *p = text; *p;) {
    char c = *p;
    if (c == ' ' || c == '\t') {
      while (*p == ' ' || *p == '\t') p++;
      if (lineHasText) out += ' ';
      continue;
    }
    if (c == '\n') {
      if (lineHasText) out += '\n';
      lineHasText = false;
      p++;
      continue;
    }
    lineHasText = true;
    if (c == '"' || c == '\'') {
      const char *close = strchr(p + 1, c);
      const char *end = close ? close + 1 : p + strlen(p);
      out.append(p, size_t(end - p));
      p = end;
      continue;
    }
    out += c;
    p++;
  }
  return memString(out.c_str(), "decl");
}

DeclMacroExpansion::DeclMacroExpansion(const char *name, const char *text, int line, int column)
    : name_(name ? memString(name, "decl") : nullptr),
      text_(declMacroExpansionCompact(text)),
      line_(line),
      column_(column) {}

DeclMacroExpansion::~DeclMacroExpansion() {
  memFree(name_, "decl");
  memFree(text_, "decl");
}
