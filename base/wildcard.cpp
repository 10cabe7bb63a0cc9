// Wildcard patterns over the POSIX regular-expression library. The pattern is
// translated character by character into an anchored basic expression: the
// characters special to basic expressions are escaped, '*' and '?' become
// ".*" and ".". '+' is left alone on purpose: unescaped it is literal in a
// basic expression, while glibc reads "\+" as "one or more".
#include "base/wildcard.h"

#include <cstdio>

#include "base/allocstr.h"
#include "base/mem.h"
#include "base/debug.h"

namespace {

Allocstr *wildcard_Translate(const char *pattern) {
  Allocstr *expression = allocstrNew();
  allocstrAppendChar(expression, '^');
  for (const char *p = pattern ? pattern : ""; *p; p++) {
    switch (*p) {
      case '\\':
      case '[':
      case ']':
      case '.':
      case '^':
      case '$':
        allocstrAppendChar(expression, '\\');
        allocstrAppendChar(expression, *p);
        break;
      case '*':
        allocstrAppend(expression, ".*");
        break;
      case '?':
        allocstrAppendChar(expression, '.');
        break;
      default:
        allocstrAppendChar(expression, *p);
    }
  }
  allocstrAppendChar(expression, '$');
  return expression;
}

}  // namespace

void regcomp_simple(regex_t *compiled, const char *pattern, int caseSensitive) {
  Allocstr *expression = wildcard_Translate(pattern);
  int flags = REG_NOSUB | (caseSensitive ? 0 : REG_ICASE);
  int status = regcomp(compiled, allocstrText(expression), flags);
  allocstrDelete(expression);
  if (status == 0) return;
  // Every translated pattern is a valid expression, so only memory can run out.
  debugFatal("Fatal Error: Out of memory\n  on compiling the wildcard pattern %s\n", pattern ? pattern : "");
}

regex_t *simple_regex_compile(const char *pattern, int caseSensitive) {
  auto *compiled = static_cast<regex_t *>(memAlloc(sizeof(regex_t), "simple_regex_compile"));
  regcomp_simple(compiled, pattern, caseSensitive);
  return compiled;
}

int simple_regex_match(const regex_t *compiled, const char *text) {
  if (!compiled || !text) return 0;
  return regexec(compiled, text, 0, nullptr, 0) == 0;
}

void simple_regex_free(regex_t *compiled) {
  if (!compiled) return;
  regfree(compiled);
  memFree(compiled, "simple_regex_free");
}

int simple_regex_test(const char *text, const char *pattern, int caseSensitive) {
  regex_t *compiled = simple_regex_compile(pattern, caseSensitive);
  int matched = simple_regex_match(compiled, text);
  simple_regex_free(compiled);
  return matched;
}
