// The GUI's one compiled pattern, which the list choice matches its rows
// against: a wildcard ("*" any run, "?" one character, every other character
// itself) or a POSIX extended expression. A text matches when the whole of it
// does. Compiling again replaces the pattern.
#pragma once

int guiWildcardCompile(const char *pattern, int ignoreCase);  // 1 on success
int guiRegexCompile(const char *expression);                  // 1 on success; 0 leaves no pattern
// 1 when the whole text matches; for a null text, 1 when the pattern is empty or missing.
int guiWildcardMatch(const char *text);
