// Wildcard patterns: "*" is any run of characters (also none), "?" exactly one
// character, every other character itself ('[', '.', '+', '\' ... included);
// the pattern must match the whole text. Patterns are translated into anchored
// POSIX basic regular expressions. A null pattern counts as empty. A case flag
// of 0 ignores letter case, any other value compares exactly.
#pragma once
#include <regex.h>

regex_t *simple_regex_compile(const char *pattern, int caseSensitive);  // never null; free with simple_regex_free
// Translates and compiles into a caller's record; release it with regfree.
void regcomp_simple(regex_t *compiled, const char *pattern, int caseSensitive);
int simple_regex_match(const regex_t *compiled, const char *text);  // 1 or 0; 0 for a null text
void simple_regex_free(regex_t *compiled);                           // null does nothing
int simple_regex_test(const char *text, const char *pattern, int caseSensitive);
